// tembrel-sim: plays solo legs of the Kestro Player through the match engine
// and prints, per level, how many darts a leg takes and the three-dart
// average, to check that the levels rise in strength.

#include "Dialogs.h"
#include "match/Match.h"
#include "match/MatchHistory.h"
#include "match/MatchOptions.h"
#include "match/OptionCaptions.h"
#include "opponent/SeededRandom.h"

#include "ParseNumber.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace tembrel;

namespace {

constexpr const char *Usage =
    "Usage: tembrel-sim [--legs N] [--start S] [--level L] [--seed X] [--tsv]\n"
    "\n"
    "Plays legs of the Kestro Player alone, through the match engine, and prints\n"
    "per level the legs played, the mean darts per leg, the three-dart average\n"
    "and the shortest and longest leg.\n"
    "\n"
    "  --legs N    legs per level, 1 to 1000000000 (default 10000)\n"
    "  --start S   start score: 170, 301, 501, 701 or 1001 (default 501)\n"
    "  --level L   one level, 1 to 10 (default all ten)\n"
    "  --seed X    seed, 0 to 18446744073709551615: the same seed gives the same\n"
    "              output (default: from the clock)\n"
    "  --tsv       tab-separated output with a header line\n"
    "  --help      this text\n";

struct Settings {
    long long legs = 10000;
    int start = 501;
    int level = 0; // 0: all
    std::optional<std::uint64_t> seed;
    bool tsv = false;
};

struct BadArgument {
    std::string message;
};

Settings parseArguments(int argc, char **argv, bool &help)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--tsv") {
            settings.tsv = true;
            continue;
        }
        // "--name value" or "--name=value".
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (name != "--legs" && name != "--start" && name != "--level" && name != "--seed")
            throw BadArgument{"unknown argument \"" + std::string(arg) + "\""};
        if (!value) {
            if (i + 1 >= argc)
                throw BadArgument{std::string(name) + " needs a value"};
            value = argv[++i];
        }
        const std::string quoted = "\"" + std::string(*value) + "\"";
        if (name == "--legs") {
            const auto legs = parseNumber<long long>(*value);
            if (!legs || *legs < 1 || *legs > 1000000000)
                throw BadArgument{"--legs must be a whole number from 1 to 1000000000, not " +
                                  quoted};
            settings.legs = *legs;
        } else if (name == "--start") {
            const auto start = parseNumber<int>(*value);
            if (!start || (*start != 170 && *start != 301 && *start != 501 && *start != 701 &&
                           *start != 1001))
                throw BadArgument{"--start must be 170, 301, 501, 701 or 1001, not " + quoted};
            settings.start = *start;
        } else if (name == "--level") {
            const auto level = parseNumber<int>(*value);
            if (!level || *level < 1 || *level > 10)
                throw BadArgument{"--level must be a whole number from 1 to 10, not " + quoted};
            settings.level = *level;
        } else {
            const auto seed = parseNumber<std::uint64_t>(*value);
            if (!seed)
                throw BadArgument{"--seed must be a whole number from 0 to "
                                  "18446744073709551615, not " +
                                  quoted};
            settings.seed = *seed;
        }
    }
    return settings;
}

// Every box of a solo leg is a plain announcement: OK it and play on.
class AnsweringDialogs final : public Dialogs {
public:
    Answer show(const MessageBox &box) override
    {
        return box.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    int askNumberOfDarts(int) override { return 3; }
};

struct LevelResult {
    int level = 0;
    long long legs = 0;
    long long darts = 0;           // in all legs, as the legs' records count them
    std::int64_t points = 0;       // counted for the average
    std::int64_t averageDarts = 0; // counted for the average: a bust 3, a checkout as thrown
    int shortest = std::numeric_limits<int>::max();
    int longest = 0;

    double dartsPerLeg() const { return static_cast<double>(darts) / static_cast<double>(legs); }
    double average() const
    {
        return static_cast<double>(points) / static_cast<double>(averageDarts) * 3.0;
    }
};

// Each level draws from its own generator, derived from the seed and the
// level, so a level's line is the same whether it runs alone or with others.
std::uint64_t levelSeed(std::uint64_t seed, int level)
{
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(level);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Progress {
public:
    explicit Progress(int levels) : m_levels(levels), m_shown(isatty(STDERR_FILENO) == 1) {}
    ~Progress()
    {
        if (m_shown)
            std::fprintf(stderr, "\r%*s\r", 60, "");
    }
    void update(int levelIndex, int level, long long leg, long long legs)
    {
        if (m_shown)
            std::fprintf(stderr, "\rlevel %d (%d of %d): %lld of %lld legs", level, levelIndex,
                         m_levels, leg, legs);
    }

private:
    int m_levels;
    bool m_shown;
};

// Plays the legs of one level. Each leg is a match of a single leg and a
// single set that the Kestro Player starts; whenever the throw passes to
// the person, the Kestro Player simply takes the next turn.
LevelResult playLevel(int level, const Settings &settings, std::uint64_t seed, Progress &progress,
                      int levelIndex)
{
    SeededRandom random(levelSeed(seed, level));
    AnsweringDialogs dialogs;
    MatchHistory history;
    const MatchOptions options{1, 1, static_cast<std::int16_t>(level),
                               static_cast<std::int16_t>(settings.start)};

    LevelResult result;
    result.level = level;
    for (long long leg = 0; leg < settings.legs; ++leg) {
        if (leg % 1000 == 0)
            progress.update(levelIndex, level, leg, settings.legs);
        Match match(options, true, history, dialogs, random);
        while (match.phase() == Match::Phase::Playing) {
            if (match.dartTimerEnabled())
                match.DartTick();
            else
                match.StartKestroTurn();
        }
        const int darts = history.LegRecords.back().darts;
        ++result.legs;
        result.darts += darts;
        result.points += match.PointsScored(Player::Kestro);
        result.averageDarts += match.DartsThrown(Player::Kestro);
        result.shortest = std::min(result.shortest, darts);
        result.longest = std::max(result.longest, darts);
    }
    return result;
}

std::uint64_t seedFromClock()
{
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 | device()) ^ ticks;
}

void print(const std::vector<LevelResult> &results, const Settings &settings, std::uint64_t seed)
{
    if (settings.tsv) {
        std::printf("level\tlegs\tdarts_per_leg\tthree_dart_average\tmin_darts\tmax_darts\n");
        for (const LevelResult &r : results)
            std::printf("%d\t%lld\t%.2f\t%.2f\t%d\t%d\n", r.level, r.legs, r.dartsPerLeg(),
                        r.average(), r.shortest, r.longest);
        return;
    }
    std::printf("Kestro Player alone, %lld legs from %d per level, seed %llu\n\n", settings.legs,
                settings.start, static_cast<unsigned long long>(seed));
    std::printf("%-18s %10s %10s %11s %9s %8s\n", "Level", "Legs", "Darts/leg", "3-dart avg",
                "Shortest", "Longest");
    for (const LevelResult &r : results) {
        const std::string caption(LevelOptions.caption(r.level));
        std::printf("%-18s %10lld %10.2f %11.2f %9d %8d\n", caption.c_str(), r.legs,
                    r.dartsPerLeg(), r.average(), r.shortest, r.longest);
    }
}

} // namespace

int main(int argc, char **argv)
{
    Settings settings;
    bool help = false;
    try {
        settings = parseArguments(argc, argv, help);
    } catch (const BadArgument &bad) {
        std::fprintf(stderr, "tembrel-sim: %s\n\n%s", bad.message.c_str(), Usage);
        return 2;
    }
    if (help) {
        std::fputs(Usage, stdout);
        return 0;
    }

    const std::uint64_t seed = settings.seed ? *settings.seed : seedFromClock();
    std::vector<int> levels;
    for (int level = 1; level <= 10; ++level)
        if (settings.level == 0 || settings.level == level)
            levels.push_back(level);

    std::vector<LevelResult> results;
    {
        Progress progress(static_cast<int>(levels.size()));
        for (std::size_t i = 0; i < levels.size(); ++i)
            results.push_back(
                playLevel(levels[i], settings, seed, progress, static_cast<int>(i) + 1));
    }
    print(results, settings, seed);
    return 0;
}
