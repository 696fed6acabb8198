// Fills a history file with whole matches against the Kestro Player, for
// measuring the statistics screen on a long history.
//
//   tembrel-history-fill --matches N [--seed S] [--days D] FILE
//
// Every match is played through the engine and kept by the real history
// store, turn by turn, as the game screen keeps it. A seeded person enters
// plausible scores: a three-dart average of their own in each match, some
// checkouts missed, now and then a bust, and one match in thirty quit. The
// matches run through every level and format, one after the other over D
// days (default 730) before a fixed date, so a seed always makes the same
// file.

#include "Dialogs.h"
#include "HistoryStore.h"
#include "ParseNumber.h"
#include "advice/CheckoutAdvice.h"
#include "match/Match.h"
#include "match/ProgramTables.h"
#include "match/WhichDartRule.h"
#include "opponent/SeededRandom.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace tembrel;

// The last match starts before 2025-01-01 00:00 UTC.
constexpr std::int64_t EndOfFill = 1735689600;

// The person in front of the boxes: OK where there is nothing to choose,
// Yes only to quitting when the person means to quit, and for a checkout
// one of the dart counts the dialog offers.
class Person final : public Dialogs {
public:
    explicit Person(std::mt19937_64 &engine) : m_engine(engine) {}

    bool wantsToQuit = false;

    Answer show(const MessageBox &box) override
    {
        if (box.buttons == Buttons::Ok)
            return Answer::Ok;
        if (box.title == "Quit")
            return wantsToQuit ? Answer::Yes : Answer::No;
        return Answer::Yes;
    }

    int askNumberOfDarts(int restScore) override
    {
        const DartsOffered offered = WhichDartRule(restScore);
        std::vector<int> darts;
        if (offered.one)
            darts.push_back(1);
        if (offered.two)
            darts.push_back(2);
        darts.push_back(3);
        return darts[std::uniform_int_distribution<std::size_t>(0, darts.size() - 1)(m_engine)];
    }

private:
    std::mt19937_64 &m_engine;
};

// The person's entry for a turn: a checkout now and then where there is
// one, else a score around their average.
std::string entryFor(int rest, double average, std::mt19937_64 &engine)
{
    std::uniform_real_distribution<double> uniform;
    const double checkoutChance = std::clamp(average / 150.0, 0.1, 0.6);
    if (rest <= 170 && HasCheckout(rest) && uniform(engine) < checkoutChance)
        return std::to_string(rest);
    std::normal_distribution<double> scores(average, average / 2.5);
    int score = std::clamp(static_cast<int>(std::lround(scores(engine))), 0, 180);
    while (isImpossibleScore(score))
        --score;
    // Mostly a score that leaves something to check out; sometimes a bust.
    if (score >= rest - 1 && uniform(engine) < 0.8)
        score = std::max(0, std::min(score, rest - 2 - static_cast<int>(rest % 2)));
    while (isImpossibleScore(score))
        --score;
    return std::to_string(score);
}

bool playMatch(HistoryStore &store, long long index, std::int64_t &now, std::mt19937_64 &engine)
{
    std::uniform_real_distribution<double> uniform;
    MatchOptions options;
    options.Level = static_cast<std::int16_t>(1 + index % 10);
    options.Legs = static_cast<std::int16_t>(1 + (index / 10) % 3);
    options.Sets = static_cast<std::int16_t>(index % 7 == 0 ? 2 : 1);
    options.Start = static_cast<std::int16_t>(index % 5 == 0 ? 301 : 501);
    const bool kestroStart = uniform(engine) < 0.5;
    const double average = 25 + 60 * uniform(engine);
    const bool quits = uniform(engine) < 1.0 / 30;

    Person person(engine);
    const std::uint64_t seed = engine();
    SeededRandom darts(seed);
    Match match(options, kestroStart, person, darts);
    store.beginMatch(options, kestroStart, seed);
    match.setRecorder(&store);
    for (int step = 0; match.phase() == Match::Phase::Playing; ++step) {
        if (step > 20000)
            return false; // a match that never ends: the person's entries are wrong
        now += 7;
        if (quits && step == 12) {
            person.wantsToQuit = true;
            match.QuitMatch();
        } else if (match.dartTimerEnabled()) {
            match.DartTick();
        } else {
            match.SubmitTurn(entryFor(match.restScore(Player::You), average, engine));
        }
    }
    return !store.fault();
}

} // namespace

int main(int argc, char *argv[])
{
    long long matches = 0;
    std::uint64_t seed = 1;
    long long days = 730;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--matches") == 0 && hasValue) {
            matches = tembrel::parseNumber<long long>(argv[++i]).value_or(0);
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            seed = tembrel::parseNumber<std::uint64_t>(argv[++i]).value_or(0);
        } else if (std::strcmp(argv[i], "--days") == 0 && hasValue) {
            days = tembrel::parseNumber<long long>(argv[++i]).value_or(0);
        } else if (argv[i][0] != '-' && path.empty()) {
            path = argv[i];
        } else {
            path.clear();
            break;
        }
    }
    if (matches < 1 || days < 1 || path.empty()) {
        std::fprintf(stderr, "Usage: tembrel-history-fill --matches N [--seed S] [--days D] FILE\n"
                             "  N and D at least 1; FILE gets N more matches.\n");
        return 2;
    }

    std::int64_t now = EndOfFill - days * 24 * 60 * 60;
    const std::int64_t spacing = days * 24 * 60 * 60 / matches;
    HistoryStore::Settings settings;
    settings.clock = [&now] { return now; };
    HistoryStore::Opened opened = HistoryStore::open(path, settings);
    if (!opened.store) {
        std::fprintf(stderr, "tembrel-history-fill: %s\n", opened.fault->box().text.c_str());
        return 1;
    }
    std::mt19937_64 engine(seed);
    for (long long i = 0; i < matches; ++i) {
        const std::int64_t start = EndOfFill - days * 24 * 60 * 60 + i * spacing;
        now = std::max(now, start);
        if (!playMatch(*opened.store, i, now, engine)) {
            std::fprintf(stderr, "tembrel-history-fill: match %lld: %s\n", i,
                         opened.store->fault() ? opened.store->fault()->box().text.c_str()
                                               : "did not end");
            return 1;
        }
    }
    opened.store.reset();
    std::printf("%lld matches kept in %s (%ju bytes)\n", matches, path.c_str(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
    return 0;
}
