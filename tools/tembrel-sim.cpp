// tembrel-sim: plays solo legs of the Kestro Player through the match engine
// and prints, per level, how many darts a leg takes and the three-dart
// average, to check that the levels rise in strength.

#include "match/OptionCaptions.h"
#include "opponent/LevelCalibration.h"

#include "ParseNumber.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

using namespace tembrel;

namespace {

// Printed to standard output for --help, and to standard error after the message when an argument
// is rejected.
constexpr const char *Usage =
    "Usage: tembrel-sim [--legs N] [--start S] [--level L] [--seed X] [--threads N]\n"
    "                   [--tsv]\n"
    "\n"
    "Plays legs of the Kestro Player alone, through the match engine, and prints\n"
    "per level the legs played, the mean darts per leg, the three-dart average\n"
    "and the shortest and longest leg.\n"
    "\n"
    "  --legs N    legs per level, 1 to 1000000000 (default 10000)\n"
    "  --start S   start score: 170, 301, 501, 701 or 1001 (default 501)\n"
    "  --level L   one level, 1 to 10 (default all ten)\n"
    "  --seed X    seed, 0 to 18446744073709551615: the same seed gives the same\n"
    "              output, whatever the number of threads (default: from the clock)\n"
    "  --threads N threads to play on, 1 to 1024 (default: one per core)\n"
    "  --tsv       tab-separated output with a header line\n"
    "  --help      this text\n";

// The parser keeps each field within the ranges the usage text gives; an empty seed makes main
// take one from the clock. When an option is given twice, the last one wins.
struct Settings {
    long long legs = 10000;
    int start = 501;
    int level = 0; // 0: all
    std::optional<std::uint64_t> seed;
    int threads = 0; // 0: one per core
    bool tsv = false;
};

// Thrown by parseArguments and caught in main, which prints the message and the usage text and
// exits with 2.
struct BadArgument {
    std::string message;
};

// Help is reported through the flag rather than by returning at once, so the remaining arguments
// are still checked: "--help --legs 0" still fails with exit 2.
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
        // Only an argument that starts with "--" and holds '=' is split. So "--tsv=1" gives the
        // name "--tsv", which is not among the five options that take a value, and it is rejected
        // as unknown.
        if (const auto equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (name != "--legs" && name != "--start" && name != "--level" && name != "--seed" &&
            name != "--threads")
            throw BadArgument{"unknown argument \"" + std::string(arg) + "\""};
        // The next argument is always taken as the value, even when it looks like an option:
        // "--legs --tsv" uses "--tsv" as the leg count and fails.
        if (!value) {
            if (i + 1 >= argc)
                throw BadArgument{std::string(name) + " needs a value"};
            value = argv[++i];
        }
        // The value in quotes, for the error messages below.
        std::string quoted = "\"";
        quoted.append(*value).append("\"");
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
        } else if (name == "--threads") {
            const auto threads = parseNumber<int>(*value);
            if (!threads || *threads < 1 || *threads > 1024)
                throw BadArgument{"--threads must be a whole number from 1 to 1024, not " + quoted};
            settings.threads = *threads;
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

// One level's figures, summed over its chunks.
struct LevelResult {
    int level = 0;
    LevelFigures figures;
};

// A bar on the terminal (standard error) for a run that takes more than a
// second; nothing at all when standard error is not a terminal. The threads
// report each finished chunk.
class Progress {
public:
    // Whether standard error is a terminal is checked once, here, and fixes the behaviour for the
    // whole run.
    explicit Progress(long long legs)
        : m_legs(legs), m_terminal(isatty(STDERR_FILENO) == 1), m_begin(Clock::now())
    {
    }
    // Blanks the bar's line and returns the cursor, so the results printed after it start on a
    // clean line.
    ~Progress()
    {
        if (m_drawn)
            std::fprintf(stderr, "\r%*s\r", LineWidth, "");
    }

    // Called from every playing thread; the mutex guards the count and the drawing times.
    void legsPlayed(long long legs)
    {
        if (!m_terminal)
            return;
        const std::lock_guard lock(m_mutex);
        m_played += legs;
        const auto now = Clock::now();
        // Draws nothing in the first second, then redraws at most every 100 ms.
        if (now - m_begin < std::chrono::seconds(1) ||
            (m_drawn && now - m_lastDrawn < std::chrono::milliseconds(100)))
            return;
        constexpr int BarWidth = 40;
        // For example, 25000 of 100000 legs gives 0.25, so 10 of the 40 marks are filled and it
        // shows " 25 %".
        const double done = static_cast<double>(m_played) / static_cast<double>(m_legs);
        const int filled = static_cast<int>(done * BarWidth);
        std::fprintf(stderr, "\r[%s%s] %3d %% of %lld legs", std::string(filled, '#').c_str(),
                     std::string(BarWidth - filled, '.').c_str(), static_cast<int>(done * 100),
                     m_legs);
        std::fflush(stderr);
        m_drawn = true;
        m_lastDrawn = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    // Wide enough to blank the longest bar line: 68 characters when the total is 10000000000 legs
    // (ten levels of the most legs allowed).
    static constexpr int LineWidth = 72;

    const long long m_legs;
    const bool m_terminal;
    const Clock::time_point m_begin;
    std::mutex m_mutex;
    long long m_played = 0;
    bool m_drawn = false;
    Clock::time_point m_lastDrawn;
};

// Plays every level's legs, chunk by chunk, on the given number of threads:
// each takes the next chunk not yet taken until none is left. The levels
// come in order, so the long legs of the low levels go first and the short
// ones of the high levels even out the threads' ends.
std::vector<LevelResult> playLevels(const std::vector<int> &levels, const Settings &settings,
                                    std::uint64_t seed, int threads)
{
    // Rounds up. A leg count worth two and a half chunks makes three chunks, and the last one
    // plays only the remainder.
    const long long chunksPerLevel =
        (settings.legs + CalibrationChunkLegs - 1) / CalibrationChunkLegs;
    const long long chunks = chunksPerLevel * static_cast<long long>(levels.size());
    // Each fetch-and-increment hands out an index no other thread receives, so every chunk is
    // played exactly once.
    std::atomic<long long> nextChunk = 0;
    Progress progress(settings.legs * static_cast<long long>(levels.size()));

    const auto work = [&](std::vector<LevelResult> &results) {
        for (long long chunk = nextChunk++; chunk < chunks; chunk = nextChunk++) {
            // Chunk k belongs to levels[k / chunksPerLevel] and is number k % chunksPerLevel
            // within that level.
            const auto levelIndex = static_cast<std::size_t>(chunk / chunksPerLevel);
            const long long inLevel = chunk % chunksPerLevel;
            const long long legs =
                std::min(CalibrationChunkLegs, settings.legs - inLevel * CalibrationChunkLegs);
            const int level = levels[levelIndex];
            // The chunk's seed depends only on the run's seed, the level and the chunk's place in
            // that level, never on which thread plays it. This is what keeps the output the same
            // whatever the thread count. Each thread adds only into its own results, so no lock is
            // needed here.
            results[levelIndex].figures += playSoloLegs(level, settings.start, legs,
                                                        calibrationChunkSeed(seed, level, inLevel));
            progress.legsPlayed(legs);
        }
    };

    // This thread plays too: one thread in all plays without starting any.
    std::vector<LevelResult> none;
    for (const int level : levels)
        none.push_back(LevelResult{level, {}});
    // One zeroed copy of the level list per thread; slot 0 belongs to this thread.
    std::vector<std::vector<LevelResult>> results(static_cast<std::size_t>(threads), none);
    std::vector<std::thread> helpers;
    try {
        // Starts at 1 because slot 0 is played by this thread, not by a helper.
        for (std::size_t i = 1; i < results.size(); ++i)
            helpers.emplace_back(work, std::ref(results[i]));
    } catch (const std::system_error &) {
        // No more threads to spare: those started share out every chunk.
    }
    // If some helpers failed to start, their slots stay zero and add nothing when merged.
    work(results[0]);
    for (std::thread &helper : helpers)
        helper.join();
    // Merges every thread's figures into slot 0, level by level, once all helpers have joined.
    for (std::size_t i = 1; i < results.size(); ++i)
        for (std::size_t level = 0; level < levels.size(); ++level)
            results[0][level].figures += results[i][level].figures;
    return results[0];
}

// Joins two 32-bit draws from random_device into 64 bits, then XORs in the clock's tick count.
std::uint64_t seedFromClock()
{
    std::random_device device;
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return (static_cast<std::uint64_t>(device()) << 32 | device()) ^ ticks;
}

// The plain form also prints the seed, so the run can be repeated with --seed.
void print(const std::vector<LevelResult> &results, const Settings &settings, std::uint64_t seed)
{
    if (settings.tsv) {
        std::printf("level\tlegs\tdarts_per_leg\tthree_dart_average\tmin_darts\tmax_darts\n");
        for (const auto &[level, r] : results)
            std::printf("%d\t%lld\t%.2f\t%.2f\t%d\t%d\n", level, r.legs, r.dartsPerLeg(),
                        r.average(), r.shortest, r.longest);
        return;
    }
    std::printf("Kestro Player alone, %lld legs from %d per level, seed %llu\n\n", settings.legs,
                settings.start, static_cast<unsigned long long>(seed));
    std::printf("%-18s %10s %10s %11s %9s %8s\n", "Level", "Legs", "Darts/leg", "3-dart avg",
                "Shortest", "Longest");
    for (const auto &[level, r] : results) {
        // The level's caption, as LevelOptions gives it.
        const std::string caption(LevelOptions.caption(level));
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

    // The seed is chosen once, and the same value drives both the play and the printed heading.
    const std::uint64_t seed = settings.seed ? *settings.seed : seedFromClock();
    std::vector<int> levels;
    // All ten levels in order, or only the one asked for.
    for (int level = 1; level <= 10; ++level)
        if (settings.level == 0 || settings.level == level)
            levels.push_back(level);

    int threads = settings.threads;
    // hardware_concurrency may report 0; the max makes sure at least one thread plays.
    if (threads == 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<LevelResult> results = playLevels(levels, settings, seed, threads);
    print(results, settings, seed);
    return 0;
}
