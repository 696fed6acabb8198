/*
 * Drives a Match for tests: it starts matches with chosen options, plays the person's turns by
 * submitting entries, and steers the Kestro Player's darts by pushing chosen values into the
 * fixture's random source before each timer tick. To land a wanted dart, the throw functions are
 * sampled over a grid of values, and the values that land each dart are remembered; outcomesOf
 * caches these per aim for the current match. kestroTo searches for a shortest chain of darts to a
 * goal rest and plays it, passing the person's turns with "0". state and historyText render the
 * screen and the results as text.
 */
#include "MatchFixture.h"

#include "match/ProgramTables.h"
#include "opponent/DartSimulation.h"
#include "opponent/KestroTarget.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <map>
#include <queue>
#include <string>

namespace tembrel::test {

namespace {

// Picks the throw function by the aim's ring and hands it the level's percentages, which are
// indexed by the 1-based constants minus 1. Any ring other than treble, double or single is thrown
// at the bull.
Dart throwAt(const LevelPercentages &p, Dart aim, RandomSource &random)
{
    switch (aim.ring) {
    case Dart::Ring::Treble:
        return ThrowAtTreble(aim.sector, p[TrebleHit - 1], p[NearMiss - 1], random);
    case Dart::Ring::Double:
        return ThrowAtDouble(aim.sector, p[DoubleHit - 1], p[NearMiss - 1], random);
    case Dart::Ring::Single: return ThrowAtSingle(aim.sector, p[SingleHit - 1], random);
    default: return ThrowAtBull(p[BullsEyeHit - 1], random);
    }
}

// Every dart a throw at aim can land, with the values that land it.
std::vector<std::pair<Dart, std::vector<float>>> outcomes(const LevelPercentages &p, Dart aim)
{
    std::vector<std::pair<Dart, std::vector<float>>> found;
    // The first value runs over 99 midpoints, from 0.5/99 ≈ 0.005 up to 98.5/99 ≈ 0.995, and the
    // second over 20 midpoints, from 0.025 up to 0.975.
    for (int l = 1; l <= 99; ++l) {
        const float u = (static_cast<float>(l) - 0.5f) / 99.0f;
        // The second value, where one is taken, picks a sector for a bull's
        // miss and the ring for a double's near miss (below 0.5 the single).
        for (int k = 1; k <= 20; ++k) {
            const float v = (static_cast<float>(k) - 0.5f) / 20.0f;
            ScriptedRandom r{u, v};
            const Dart dart = throwAt(p, aim, r);
            // Only the first pair of values found for a dart is kept, so later values that land
            // the same dart are dropped.
            const bool known = std::any_of(found.begin(), found.end(),
                                           [&](const auto &f) { return f.first == dart; });
            if (!known)
                found.push_back(
                    {dart, r.drawn() == 1 ? std::vector<float>{u} : std::vector<float>{u, v}});
            // If the throw drew only one value, the second value cannot change the dart, so the
            // other 19 second values are skipped.
            if (r.drawn() == 1)
                break;
        }
    }
    return found;
}

} // namespace

// The explicit length means the view need not be null-terminated.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Unlike outcomesOf, this recomputes the whole grid on each call; it returns nullopt when no grid
// value thrown at aim lands wanted.
std::optional<std::vector<float>> drawsFor(const LevelPercentages &percent, Dart aim, Dart wanted)
{
    for (const auto &[dart, draws] : outcomes(percent, aim))
        if (dart == wanted)
            return draws;
    return std::nullopt;
}

// The options take the order legs, sets, level, start, which differs from the parameter order. The
// cached outcomes are cleared because they depend on the level's percentages.
Match &MatchFixture::start(int legs, int sets, int start, bool kestroStart, int level)
{
    const MatchOptions options{static_cast<std::int16_t>(legs), static_cast<std::int16_t>(sets),
                               static_cast<std::int16_t>(level), static_cast<std::int16_t>(start)};
    m_match.reset();
    m_outcomes.clear();
    m_match = std::make_unique<Match>(options, kestroStart, *seam, random);
    return *m_match;
}

// Refuses while the dart timer runs, that is, while the Kestro Player is on throw. The entry
// counts only if no dialog box appeared and the person's turns grew by exactly one, so an entry
// that raises a question returns false.
bool MatchFixture::you(const char *entry)
{
    if (m_match->dartTimerEnabled()) {
        qWarning() << "the person is not on throw for" << entry;
        return false;
    }
    const auto boxes = dialogs.boxes().size();
    const int turns = m_match->YouTurns();
    m_match->SubmitTurn(entry);
    if (dialogs.boxes().size() != boxes || m_match->YouTurns() != turns + 1) {
        qWarning() << "the entry" << entry << "did not count as a plain turn";
        return false;
    }
    return true;
}

// Any Kestro turns met on the way are bounced away. Each step submits the difference to the
// target, capped at 180 and lowered past impossible scores. A target above the current rest gives
// a score of 0 or less, which returns false.
bool MatchFixture::youTo(int rest)
{
    while (m_match->restScore(Player::You) != rest || m_match->dartTimerEnabled()) {
        if (m_match->dartTimerEnabled()) {
            if (!kestroBounceTurn())
                return false;
            continue;
        }
        int score = std::min(180, m_match->restScore(Player::You) - rest);
        while (isImpossibleScore(score))
            --score;
        if (score <= 0 || !you(std::to_string(score).c_str()))
            return false;
    }
    return true;
}

// A rest above 180 is first brought down to max(40, rest − 180); for example, 501 goes to 321,
// then to 141. The rest is then submitted as a checkout, with 3 queued as the answer to the darts
// question. Success means exactly one more leg was played.
bool MatchFixture::youWinLeg()
{
    const int legsPlayed = m_match->LegsPlayed();
    while (m_match->LegsPlayed() == legsPlayed && m_match->phase() == Match::Phase::Playing) {
        if (m_match->dartTimerEnabled()) {
            if (!kestroBounceTurn())
                return false;
        } else if (m_match->restScore(Player::You) > 180) {
            if (!youTo(std::max(40, m_match->restScore(Player::You) - 180)))
                return false;
        } else {
            dialogs.answerDarts(3);
            m_match->SubmitTurn(std::to_string(m_match->restScore(Player::You)));
        }
    }
    return m_match->LegsPlayed() == legsPlayed + 1;
}

// Brings the Kestro Player to 40, then finishes the leg with double 20.
bool MatchFixture::kestroWinsLeg()
{
    const int legsPlayed = m_match->LegsPlayed();
    if (!kestroTo(40) || !kestroThrows(Dart::double_(20)))
        return false;
    return m_match->LegsPlayed() == legsPlayed + 1;
}

const MatchFixture::Outcomes &MatchFixture::outcomesOf(Dart aim)
{
    // The key is the aim's ring and sector, so each aim's grid is sampled at most once per match.
    const auto key = std::make_pair(static_cast<int>(aim.ring), static_cast<int>(aim.sector));
    auto found = m_outcomes.find(key);
    if (found == m_outcomes.end())
        found = m_outcomes.emplace(key, outcomes(m_match->LevelPercent(), aim)).first;
    return found->second;
}

bool MatchFixture::kestroThrows(Dart wanted)
{
    // The queue must start empty so that the tick consumes exactly the values pushed here; true is
    // returned only if every one of them was drawn.
    if (!m_match->dartTimerEnabled() || !random.empty()) {
        qWarning() << "the Kestro Player is not on throw, or draws are left over";
        return false;
    }
    const Dart aim = ChooseTarget(m_match->restScore(Player::Kestro));
    const std::vector<float> *draws = nullptr;
    for (const auto &[dart, values] : outcomesOf(aim))
        if (dart == wanted)
            draws = &values;
    if (!draws) {
        qWarning() << "no draw at aim" << aim.code().c_str() << "lands" << wanted.code().c_str();
        return false;
    }
    random.push(0.5f); // not a bouncer
    for (float u : *draws)
        random.push(u);
    m_match->DartTick();
    return random.empty();
}

bool MatchFixture::kestroBounces()
{
    if (!m_match->dartTimerEnabled() || !random.empty())
        return false;
    // The first draw decides whether the dart bounces: kestroThrows pushes 0.5 for a dart that
    // does not bounce, and this pushes 0.99.
    random.push(0.99f);
    m_match->DartTick();
    return random.empty();
}

bool MatchFixture::kestroBounceTurn()
{
    while (m_match->dartTimerEnabled())
        if (!kestroBounces())
            return false;
    return true;
}

// Runs a breadth-first search, so the chain has the fewest darts. Darts scoring 0 are skipped, and
// no dart may leave a rest below 2 or below the goal, which rules out a bust, a finish and an
// overshoot. The starting rest's entry only serves as the stop for walking the path back.
bool MatchFixture::kestroTo(int goal, int minTurns)
{
    // The shortest chain of darts from the present rest to the goal, each
    // dart one that the aim of its rest can land, none of them a bust.
    const int from = m_match->restScore(Player::Kestro);
    std::map<int, std::pair<int, Dart>> cameFrom; // rest -> (previous rest, dart)
    std::queue<int> open;
    open.push(from);
    cameFrom[from] = {0, {}};
    while (!open.empty() && !cameFrom.count(goal)) {
        const int rest = open.front();
        open.pop();
        const Dart aim = ChooseTarget(rest);
        for (const auto &[dart, draws] : outcomesOf(aim)) {
            const int next = rest - dart.points();
            if (dart.points() > 0 && next >= 2 && next >= goal && !cameFrom.count(next)) {
                cameFrom[next] = {rest, dart};
                open.push(next);
            }
        }
    }
    if (!cameFrom.count(goal)) {
        qWarning() << "the Kestro Player cannot get from" << from << "to" << goal;
        return false;
    }
    std::vector<Dart> path;
    for (int rest = goal; rest != from; rest = cameFrom[rest].first)
        path.push_back(cameFrom[rest].second);
    std::reverse(path.begin(), path.end());

    // The person passes with "0" whenever the Kestro Player is not on throw. After the chain, a
    // turn that is partly thrown is bounced to its end. The loop then ends with the Kestro Player
    // on throw after at least minTurns turns, so success means the rest is the goal and the next
    // dart is its first.
    for (const Dart &dart : path) {
        if (!m_match->dartTimerEnabled() && !you("0"))
            return false;
        if (!kestroThrows(dart))
            return false;
    }
    if (m_match->dartTimerEnabled() && m_match->KestroDart() > 1 && !kestroBounceTurn())
        return false;
    while (!m_match->dartTimerEnabled() || m_match->KestroTurns() < minTurns) {
        if (m_match->dartTimerEnabled() ? !kestroBounceTurn() : !you("0"))
            return false;
    }
    return m_match->restScore(Player::Kestro) == goal && m_match->KestroDart() == 1;
}

QString MatchFixture::state() const
{
    const Match &m = *m_match;
    // Writes one line per player, then the seven dart boxes, then the game variables; the "\r\n"
    // breaks of a turn list become commas.
    QStringList lines;
    for (Player p : {Player::You, Player::Kestro}) {
        lines << QString("player %1: rest %2 legs %3 sets %4 count %5 bands %6/%7/%8/%9 "
                         "points %10 darts %11 list [%12]")
                     .arg(int(p))
                     .arg(m.restScore(p))
                     .arg(m.legsWon(p))
                     .arg(m.setsWon(p))
                     .arg(m.dartCount(p))
                     .arg(m.bandCount(p, Band::B180))
                     .arg(m.bandCount(p, Band::B140))
                     .arg(m.bandCount(p, Band::B120))
                     .arg(m.bandCount(p, Band::B100))
                     .arg(m.PointsScored(p))
                     .arg(m.DartsThrown(p))
                     .arg(toQString(m.turnList(p).text()).replace("\r\n", ","));
    }
    QStringList darts;
    for (int i = 1; i <= 7; ++i)
        darts << toQString(m.dartScore(i).text());
    lines << "darts: " + darts.join("|");
    lines << QString("phase %1 timer %2 kestroStart %3 turns %4/%5 legsPlayed %6 "
                     "kestroDart %7 turnScore %8")
                 .arg(int(m.phase()))
                 .arg(m.dartTimerEnabled())
                 .arg(m.KestroStart())
                 .arg(m.YouTurns())
                 .arg(m.KestroTurns())
                 .arg(m.LegsPlayed())
                 .arg(m.KestroDart())
                 .arg(m.KestroTurnScore());
    lines << "suggestion: " + toQString(m.suggestion());
    lines << "entry: " + toQString(m.entry());
    return lines.join('\n');
}

ResultsSheet MatchFixture::results() const
{
    return m_match->results();
}

QString MatchFixture::historyText() const
{
    const ResultsSheet history = results();
    // Lists the leg records, then each leg's scores for the person and for the Kestro Player, then
    // one summary line per player with the average shown to six decimals.
    QStringList lines;
    for (const LegRecord &r : history.LegRecords)
        lines << "leg " + toQString(r.text());
    for (const auto &scores : history.YouLegScores)
        lines << "you " + toQString(ResultsSheet::scoresText(scores));
    for (const auto &scores : history.KestroLegScores)
        lines << "kestro " + toQString(ResultsSheet::scoresText(scores));
    for (const PlayerTotals &t : history.MatchSummary)
        lines << QString("summary %1 %2 %3 %4 %5")
                     .arg(t.count180)
                     .arg(t.count140)
                     .arg(t.count120)
                     .arg(t.count100)
                     .arg(t.average, 0, 'f', 6);
    return lines.join('\n');
}

} // namespace tembrel::test
