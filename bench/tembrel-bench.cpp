// tembrel-bench: what the engine costs, against the cost of the random
// numbers it draws. A Kestro Player dart needs two or three uniform draws
// (the bouncer draw, the band draw, now and then a second one), so one draw
// is the floor the dart is measured in.
//
// After the usual table it prints how many draws one dart costs; with
// --table, instead of both, only that figure as a row of the program's
// performance table (tab-separated: figure, goal, measured, ratio).

#include "Dialogs.h"
#include "advice/CheckoutAdvice.h"
#include "match/Match.h"
#include "match/MatchOptions.h"
#include "opponent/ClockSeededRandom.h"
#include "opponent/LevelCalibration.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace tembrel;

namespace {

// A plain turn of the person shows no box at all.
class SilentDialogs final : public Dialogs {
public:
    Answer show(const MessageBox &) override
    {
        ++boxes;
        return Answer::No;
    }
    int askNumberOfDarts(int) override
    {
        ++boxes;
        return 0;
    }
    int boxes = 0;
};

// The floor: one uniform value from the program's random source, called
// through the interface as the engine calls it.
void UniformDraw(benchmark::State &state)
{
    ClockSeededRandom random;
    RandomSource *source = &random;
    benchmark::DoNotOptimize(source); // no devirtualising: the engine cannot either
    for (auto _ : state)
        benchmark::DoNotOptimize(source->next());
}
BENCHMARK(UniformDraw);

// One dart of the Kestro Player through the match engine's tick, target
// choice, bouncer draw, throw, scoring and rules included. Each iteration
// is a whole solo leg from 501, as tembrel-sim plays it, so every rest score
// on the way down is visited; the reporter divides by the darts of a leg.
void KestroDart(benchmark::State &state)
{
    const auto level = static_cast<std::int16_t>(state.range(0));
    const MatchOptions options{1, 1, level, 501};
    ClockSeededRandom random;
    SoloLegDialogs dialogs;

    std::int64_t darts = 0;
    for (auto _ : state) {
        Match match(options, true, dialogs, random);
        darts += playSolo(match);
    }
    state.counters["darts_per_leg"] =
        benchmark::Counter(static_cast<double>(darts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(KestroDart)->DenseRange(1, 10);

// The checkout advice for every rest score the person can have.
void GetSuggestionAllRests(benchmark::State &state)
{
    constexpr int HighestRest = 1001;
    for (auto _ : state) {
        for (int rest = 0; rest <= HighestRest; ++rest)
            benchmark::DoNotOptimize(GetSuggestion(rest));
    }
    state.SetItemsProcessed(state.iterations() * (HighestRest + 1));
}
BENCHMARK(GetSuggestionAllRests);

// The person enters a plain 60 with 501 left: validation, the rest, the
// list, the statistics and the start of the Kestro Player's turn. A match
// takes one such entry, so each batch gets fresh matches, made untimed.
void SubmitTurn(benchmark::State &state)
{
    constexpr int Batch = 256;
    const MatchOptions options{1, 1, 4, 501};
    ClockSeededRandom random;
    SilentDialogs dialogs;
    std::vector<std::unique_ptr<Match>> matches(Batch);

    while (state.KeepRunningBatch(Batch)) {
        state.PauseTiming();
        for (int i = 0; i < Batch; ++i) {
            matches[i].reset();
            matches[i] = std::make_unique<Match>(options, false, dialogs, random);
        }
        state.ResumeTiming();
        for (auto &match : matches)
            match->SubmitTurn("60");
    }
    if (dialogs.boxes != 0 || matches.front()->restScore(Player::You) != 441)
        state.SkipWithError("the entry of 60 was not counted as a plain turn");
}
BENCHMARK(SubmitTurn);

// The console table, plus the cost of a dart in draws: a column "draws" on
// every dart line and a closing line over all levels.
class DrawRatioReporter final : public benchmark::ConsoleReporter {
public:
    explicit DrawRatioReporter(bool tableRow) : ConsoleReporter(OO_Tabular), m_tableRow(tableRow) {}

    bool ReportContext(const Context &context) override
    {
        return m_tableRow || ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> shown = runs;
        for (Run &run : shown) {
            if (run.error_occurred || !counts(run))
                continue;
            const std::string &name = run.run_name.function_name;
            if (name == "UniformDraw") {
                m_drawNs = nanoseconds(run);
            } else if (name == "KestroDart" && run.counters.count("darts_per_leg") != 0) {
                const double perLeg = run.counters.at("darts_per_leg").value;
                if (perLeg <= 0)
                    continue;
                const double dartNs = nanoseconds(run) / perLeg;
                run.counters["ns_per_dart"] = benchmark::Counter(dartNs);
                m_legNs += nanoseconds(run);
                m_legDarts += perLeg;
                if (m_drawNs > 0) {
                    const double draws = dartNs / m_drawNs;
                    run.counters["draws"] = benchmark::Counter(draws);
                    m_lowest = std::min(m_lowest, draws);
                    m_highest = std::max(m_highest, draws);
                    m_lowestNs = std::min(m_lowestNs, dartNs);
                    m_highestNs = std::max(m_highestNs, dartNs);
                    ++m_levels;
                }
            }
        }
        if (!m_tableRow)
            ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override
    {
        if (m_tableRow) {
            if (m_levels > 0)
                std::printf("One Kestro Player dart through the match engine, whole solo legs "
                            "from 501, %d level(s)\tnone: the goal of at most 4 draws is "
                            "retired\t%.1f to %.1f ns (a draw: %.2f ns)\t%.2f to %.2f draws\n",
                            m_levels, m_lowestNs, m_highestNs, m_drawNs, m_lowest, m_highest);
            std::fflush(stdout);
            return;
        }
        ConsoleReporter::Finalize();
        if (m_levels == 0)
            return;
        std::printf("\nOne uniform draw: %.2f ns (CPU time)\n", m_drawNs);
        std::printf("One Kestro Player dart costs %.2f to %.2f uniform draws over %d level(s)\n",
                    m_lowest, m_highest, m_levels);
        // As tembrel-sim spends it: one leg of each level, all darts together.
        std::printf("A dart of a calibration run (one leg of each level): %.2f ns, %.2f draws\n",
                    m_legNs / m_legDarts, m_legNs / m_legDarts / m_drawNs);
        std::fflush(stdout);
    }

private:
    // A single run, or the median of repeated runs.
    static bool counts(const Run &run)
    {
        if (run.repetitions > 1)
            return run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        return run.run_type == Run::RT_Iteration;
    }
    static double nanoseconds(const Run &run)
    {
        return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }

    double m_drawNs = 0;
    double m_legNs = 0;    // the levels' legs, one of each
    double m_legDarts = 0; // and their darts
    double m_lowest = 1e300;
    double m_highest = 0;
    double m_lowestNs = 1e300;
    double m_highestNs = 0;
    int m_levels = 0;
    bool m_tableRow;
};

} // namespace

int main(int argc, char **argv)
{
    // --table is this program's own; the rest are Google Benchmark's.
    const auto end = std::remove_if(argv + 1, argv + argc,
                                    [](const char *arg) { return std::string(arg) == "--table"; });
    const bool tableRow = end != argv + argc;
    argc = static_cast<int>(end - argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    DrawRatioReporter reporter(tableRow);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
