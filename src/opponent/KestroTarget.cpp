#include "opponent/KestroTarget.h"

#include "advice/CheckoutAdvice.h"

#include <array>
#include <atomic>

namespace tembrel {

namespace {

constexpr Dart DefaultTarget = Dart::treble(20);

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A dart code as the advice writes it: "T20", "D8", "S1", "BE", "B".
Dart parseCode(std::string_view code)
{
    if (code == "BE")
        return Dart::bullsEye();
    if (code == "B")
        return Dart::outerBull();
    if (code.size() < 2 || code.size() > 3)
        return DefaultTarget;
    int sector = 0;
    for (char c : code.substr(1)) {
        if (c < '0' || c > '9')
            return DefaultTarget;
        sector = sector * 10 + (c - '0');
    }
    if (sector < 1 || sector > 20)
        return DefaultTarget;
    switch (code.front()) {
    case 'T': return Dart::treble(sector);
    case 'D': return Dart::double_(sector);
    case 'S': return Dart::single(sector);
    default: return DefaultTarget;
    }
}

// Rests up to the highest start score are answered from a table, so a dart
// of the Kestro Player costs no text handling.
constexpr int TableSize = 1002;

using TargetTable = std::array<Dart, TableSize>;

TargetTable buildTargetTable()
{
    TargetTable table{};
    for (int rest = 0; rest < TableSize; ++rest)
        table[rest] = TargetFromAdvice(GetSuggestion(rest));
    return table;
}

// The table once it is built. A lookup only reads this pointer; the first
// one, and any rest beyond the table, goes the slow way, which builds it.
std::atomic<const TargetTable *> builtTable{nullptr};

[[gnu::noinline]] Dart chooseTargetSlowly(int rest)
{
    static const TargetTable table = buildTargetTable();
    builtTable.store(&table, std::memory_order_release);
    if (rest >= 0 && rest < TableSize)
        return table[rest];
    return TargetFromAdvice(GetSuggestion(rest));
}

} // namespace

Dart TargetFromAdvice(std::string_view advice)
{
    if (!advice.empty() && advice.front() == 'N')
        return DefaultTarget;
    const auto dash = advice.find('-');
    return parseCode(trimmed(dash == std::string_view::npos ? advice : advice.substr(0, dash)));
}

Dart ChooseTarget(int rest)
{
    // Kept free of calls but the last, so a lookup saves no registers.
    const TargetTable *table = builtTable.load(std::memory_order_acquire);
    if (table != nullptr && rest >= 0 && rest < TableSize) [[likely]]
        return (*table)[rest];
    return chooseTargetSlowly(rest);
}

} // namespace tembrel
