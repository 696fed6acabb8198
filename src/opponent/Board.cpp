#include "opponent/Board.h"

#include "app/ProgramTables.h"

#include <array>
#include <stdexcept>
#include <string>

namespace tembrel {

namespace {

// For each sector 1 to 20, its position in BoardOrder, found by searching from
// position 1 upward. Starting at 1 finds 20 at position 1 and 5 at position
// 20, so both neighbour positions always lie inside the table. Built once at
// compile time: a simulated dart looks its sector up instead of searching.
constexpr std::array<int, 21> boardPositions()
{
    std::array<int, 21> position{};
    for (int p = 20; p >= 1; --p)
        position[BoardOrder[p]] = p;
    return position;
}

constexpr std::array<int, 21> BoardPosition = boardPositions();

constexpr bool everySectorOnTheBoard()
{
    for (int n = 1; n <= 20; ++n)
        if (BoardPosition[n] == 0)
            return false;
    return true;
}
static_assert(everySectorOnTheBoard(),
              "BoardOrder must hold every sector 1 to 20 at positions 1 to 20");

} // namespace

Neighbours SectorNeighbours(int n)
{
    if (n < 1 || n > 20)
        throw std::out_of_range("SectorNeighbours: no sector " + std::to_string(n));
    const int p = BoardPosition[n];
    return {BoardOrder[p - 1], BoardOrder[p + 1]};
}

} // namespace tembrel
