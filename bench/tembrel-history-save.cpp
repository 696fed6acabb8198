// What keeping a turn in the history costs the person: a whole match is
// played through the engine into a new history file, and every write of a
// turn is timed, with each turn synced to the disk (the program's setting)
// and without.
//
//   tembrel-history-save [--folder DIR] [--table]
//
// Prints the median and the worst write of each; with --table, the row of
// the program's performance table (figure, goal, measured, ratio,
// tab-separated). The file goes into DIR (default: a new folder under
// /tmp), the disk the history would be on matters.
#include "HistoryStore.h"
#include "advice/CheckoutAdvice.h"
#include "match/Match.h"
#include "match/ProgramTables.h"
#include "opponent/SeededRandom.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace tembrel;

namespace {

constexpr double GoalMs = 5.0;

// Answers every box with its first button and every checkout with 2 darts.
class Answers final : public Dialogs {
public:
    Answer show(const MessageBox &box) override
    {
        return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    int askNumberOfDarts(int) override { return 2; }
};

// Times each call to the history.
class TimedHistory final : public MatchRecorder {
public:
    explicit TimedHistory(HistoryStore &store) : m_store(store) {}
    void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &tally) override
    {
        const auto start = std::chrono::steady_clock::now();
        m_store.turnPlayed(turn, tally);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
    }
    void turnsTakenBack(int turnsKept, const PerPlayer<MatchTally> &tally) override
    {
        m_store.turnsTakenBack(turnsKept, tally);
    }
    void matchQuit() override { m_store.matchQuit(); }

    std::vector<double> ms;

private:
    HistoryStore &m_store;
};

struct Times {
    double median = 0;
    double worst = 0;
    std::size_t turns = 0;
    bool fault = false;
};

// A best of 3 sets of best of 5 legs from 501 at level 4, played to its end.
Times saveMatch(const std::filesystem::path &file, bool syncEveryTurn)
{
    HistoryStore::Settings settings;
    settings.syncEveryTurn = syncEveryTurn;
    HistoryStore::Opened opened = HistoryStore::open(file.string(), settings);
    if (!opened.store) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), opened.fault->detail.c_str());
        return {0, 0, 0, true};
    }
    const MatchOptions options{3, 2, 4, 501};
    opened.store->beginMatch(options, false, 1);
    TimedHistory timed(*opened.store);
    Answers answers;
    SeededRandom random(1);
    std::mt19937 person(2);
    Match match(options, false, answers, random);
    match.setRecorder(&timed);
    while (match.phase() == Match::Phase::Playing) {
        if (match.dartTimerEnabled()) {
            match.DartTick();
            continue;
        }
        const int rest = match.restScore(Player::You);
        int score = HasCheckout(rest) && person() % 2
                        ? rest
                        : std::uniform_int_distribution<int>(20, std::min(100, rest - 2))(person);
        while (isImpossibleScore(score))
            --score;
        match.SubmitTurn(std::to_string(score));
    }
    std::vector<double> ms = timed.ms;
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back(), ms.size(), opened.store->fault().has_value()};
}

} // namespace

int main(int argc, char *argv[])
{
    bool table = false;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0) {
            table = true;
        } else if (std::strcmp(argv[i], "--folder") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else {
            std::fprintf(stderr, "Usage: tembrel-history-save [--folder DIR] [--table]\n");
            return 2;
        }
    }
    const bool ownFolder = folder.empty();
    if (ownFolder) {
        char name[] = "/tmp/tembrel-history-save.XXXXXX";
        if (!mkdtemp(name)) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = name;
    }
    const Times synced = saveMatch(folder / "synced.sqlite", true);
    const Times unsynced = saveMatch(folder / "unsynced.sqlite", false);
    if (ownFolder)
        std::filesystem::remove_all(folder);
    if (synced.fault || unsynced.fault)
        return 1;

    if (table) {
        std::printf("Saving a turn to the history (each turn synced to the disk), %zu turns\t"
                    "median under %.0f ms\t%.2f ms median, %.2f ms worst (not synced: %.2f / "
                    "%.2f ms)\t%.2f %s\n",
                    synced.turns, GoalMs, synced.median, synced.worst, unsynced.median,
                    unsynced.worst, synced.median / GoalMs,
                    synced.median <= GoalMs ? "met" : "missed");
    } else {
        std::printf("a whole match, %zu turns kept\n", synced.turns);
        std::printf("  each turn synced to the disk: median %.2f ms, worst %.2f ms\n",
                    synced.median, synced.worst);
        std::printf("  not synced:                   median %.2f ms, worst %.2f ms\n",
                    unsynced.median, unsynced.worst);
    }
    return 0;
}
