/*
 * Raises the std::out_of_range error that SectorNeighbours gives for any sector outside 1 to 20.
 */
#include "opponent/Board.h"

#include <stdexcept>
#include <string>

namespace tembrel::detail {

void throwNoSector(int n)
{
    throw std::out_of_range("SectorNeighbours: no sector " + std::to_string(n));
}

} // namespace tembrel::detail
