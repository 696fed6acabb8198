/*
 * Follows a live Match step by step and holds each step against rules worked out on the side. A
 * MatchSnapshot captures what the screen and counters show. Each after-call swaps the before and
 * after snapshots, takes a new one, runs checkState for the rules that hold in any state, and then
 * runs a check for what that kind of step should have done. Progress keeps the standings and
 * totals of finished legs, and m_records and the leg score copies keep each finished leg.
 * m_counted stacks the state before each counted turn so that undo can be checked. Only the first
 * violation is kept, with both snapshots as text.
 */
#include "MatchChecker.h"

#include "advice/CheckoutAdvice.h"
#include "match/ProgramTables.h"
#include "match/ScoreEntry.h"
#include "opponent/KestroTarget.h"

#include <algorithm>
#include <numeric>

namespace tembrel::test {

namespace {

// The band a turn of score falls in: 0 for 180, 1 for 140 to 179, 2 for 120
// to 139, 3 for 100 to 119, -1 for none.
int bandOf(int score)
{
    // The tests run in order, so each lower bound is enough: 125 fails the 140 test and falls to
    // ">= 120", which gives band 2.
    if (score == 180)
        return 0;
    if (score >= 140 && score <= 179)
        return 1;
    if (score >= 120)
        return 2;
    if (score >= 100)
        return 3;
    return -1;
}

std::int64_t sum(const std::vector<int> &scores)
{
    // Starts from a 64-bit zero so that the sum is accumulated in 64 bits, not in int.
    return std::accumulate(scores.begin(), scores.end(), std::int64_t{0});
}

std::string join(const std::vector<int> &scores)
{
    // Uses the results sheet's own format, so scores in failure texts read as the program shows
    // them.
    return ResultsSheet::scoresText(scores);
}

std::string join(const std::deque<int> &lines)
{
    return join(std::vector<int>(lines.begin(), lines.end()));
}

std::string boxText(const DialogExchange &e)
{
    // A which-dart exchange carries no box, so it is described by its rest and answer instead.
    if (e.dartQuestion)
        return "which-dart question for " + std::to_string(e.restScore) + " answered " +
               std::to_string(e.darts);
    return "box \"" + e.box.text + "\" titled \"" + e.box.title + "\"";
}

// A turn list shows the latest 30 turns of the leg, oldest first.
bool showsLatest(const std::deque<int> &lines, const std::vector<int> &turns)
{
    // Example: 45 turns keep 30, compared against turns 16 to 45; with 5 turns all 5 must show.
    // The line count must match too, so an extra stale line also fails.
    const std::size_t keep = std::min<std::size_t>(30, turns.size());
    return lines.size() == keep && std::equal(lines.begin(), lines.end(), turns.end() - keep);
}

bool isEntryBoxText(std::string_view entry)
{
    // An empty string passes, because all_of is true on an empty range, so an empty submission is
    // checked as a person's turn, which asks "No score, correct ?".
    return entry.size() <= 3 &&
           std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const char *phaseName(Match::Phase phase)
{
    switch (phase) {
    case Match::Phase::Playing: return "playing";
    case Match::Phase::Won: return "won";
    case Match::Phase::Quit: return "quit";
    }
    // Reached only for a value outside the three listed phases.
    return "?";
}

} // namespace

MatchSnapshot MatchSnapshot::of(const Match &m)
{
    MatchSnapshot s;
    s.take(m);
    return s;
}

// Fills an existing snapshot in place, so nextStep can reuse its vectors and deques instead of
// allocating new ones on every step.
void MatchSnapshot::take(const Match &m)
{
    MatchSnapshot &s = *this;
    s.phase = m.phase();
    s.timer = m.dartTimerEnabled();
    s.kestroStart = m.KestroStart();
    for (Player p : Players) {
        s.rest[p] = m.restScore(p);
        s.legs[p] = m.legsWon(p);
        s.sets[p] = m.setsWon(p);
        s.dartCount[p] = m.dartCount(p);
        for (Band b : {Band::B180, Band::B140, Band::B120, Band::B100})
            s.bands[p][static_cast<std::size_t>(b)] = m.bandCount(p, b);
        s.points[p] = m.PointsScored(p);
        s.darts[p] = m.DartsThrown(p);
        const auto &lines = m.turnList(p).lines();
        s.lists[p].assign(lines.begin(), lines.end());
    }
    s.turns = {m.YouTurns(), m.KestroTurns()};
    s.legsPlayed = m.LegsPlayed();
    s.kestroDart = m.KestroDart();
    s.kestroTurnScore = m.KestroTurnScore();
    // Dart display slots 1 to 7 are stored at indices 0 to 6.
    for (int i = 1; i <= 7; ++i)
        s.dartScore[i - 1] = m.dartScore(i);
    s.suggestion = m.suggestion();
    s.entry = m.entry();
    // The results' sizes and newest leg, read from the end of the kept turns
    // as the results sheet makes them (a whole sheet each step would make a
    // long match's check quadratic; finishLeg and finalCheck hold the whole
    // sheet against the rules).
    const std::vector<PlayedTurn> &turns = m.turns();
    // The match is over exactly when the last kept turn is flagged as winning it.
    const bool matchOver = !turns.empty() && turns.back().matchWon;
    s.records = static_cast<std::size_t>(m.LegsPlayed());
    // One score list per leg begun: two legs played with a third in play gives 2 records and 3
    // lists; a match won in its third leg gives 3 and 3.
    s.youLegs = s.kestroLegs = s.records + (matchOver ? 0 : 1);
    s.youNewest.clear();
    s.kestroNewest.clear();
    // Legs in the kept turns are numbered from 1, so the newest leg's number equals the list
    // count. The loop walks back from the last turn while the leg matches, and the reversals put
    // the scores oldest first.
    const int newestLeg = static_cast<int>(s.youLegs);
    for (auto t = turns.rbegin(); t != turns.rend() && t->leg == newestLeg; ++t)
        (t->player == Player::You ? s.youNewest : s.kestroNewest).push_back(t->points());
    std::reverse(s.youNewest.begin(), s.youNewest.end());
    std::reverse(s.kestroNewest.begin(), s.kestroNewest.end());
    // The summary as the results screen shows it once the match is won.
    s.summary = s.phase == Match::Phase::Won ? m.results().MatchSummary : PerPlayer<PlayerTotals>{};
}

std::string MatchSnapshot::text() const
{
    // One line of match-wide fields, one line per player, then the seven dart displays and the
    // entry and list sizes; fail appends this for both snapshots.
    std::string t = std::string("phase ") + phaseName(phase) + " timer " + std::to_string(timer) +
                    " kestroStart " + std::to_string(kestroStart) + " legsPlayed " +
                    std::to_string(legsPlayed) + " kestroDart " + std::to_string(kestroDart) +
                    " turnScore " + std::to_string(kestroTurnScore) + "\n";
    for (Player p : Players) {
        const bool you = p == Player::You;
        t += std::string(you ? "you   " : "kestro") + ": rest " + std::to_string(rest[p]) +
             " legs " + std::to_string(legs[p]) + " sets " + std::to_string(sets[p]) + " count " +
             std::to_string(dartCount[p]) + " turns " + std::to_string(turns[p]) + " bands " +
             std::to_string(bands[p][0]) + "/" + std::to_string(bands[p][1]) + "/" +
             std::to_string(bands[p][2]) + "/" + std::to_string(bands[p][3]) + " points " +
             std::to_string(points[p]) + " darts " + std::to_string(darts[p]) + " list " +
             join(lists[p]) + " newest leg " + join(you ? youNewest : kestroNewest) + "\n";
    }
    t += "darts:";
    for (const DartDisplay &d : dartScore)
        t += " [" + d.text() + "]";
    t += "\nsuggestion \"" + suggestion + "\" entry \"" + entry + "\" records " +
         std::to_string(records) + " leg lists " + std::to_string(youLegs) + "/" +
         std::to_string(kestroLegs);
    return t;
}

MatchChecker::MatchChecker(const Match &match, bool kestroStart)
    : m_match(&match), m_options(match.options()), m_firstStarter(kestroStart)
{
    // Before and after start equal, so a failure in the constructor prints the same state twice.
    m_cur = MatchSnapshot::of(*m_match);
    m_prev = m_cur;
    const MatchSnapshot &s = m_cur;
    const int start = m_options.Start;
    if (s.phase != Match::Phase::Playing || s.legsPlayed != 0 || s.records != 0) {
        fail("a new match is not at its first leg");
        return;
    }
    for (Player p : Players) {
        if (s.rest[p] != start || s.legs[p] || s.sets[p] || s.turns[p] || s.dartCount[p] ||
            s.points[p] || s.darts[p] || !s.lists[p].empty() ||
            s.bands[p] != std::array<int, 4>{}) {
            fail("a new match does not start from zero at the start score");
            return;
        }
    }
    if (s.youLegs != 1 || s.kestroLegs != 1 || !s.youNewest.empty() || !s.kestroNewest.empty()) {
        fail("a new match does not start with one empty score list per player");
        return;
    }
    // The dart timer runs exactly while the Kestro Player is on throw, so at the first leg both it
    // and KestroStart must match the bull-off's winner.
    if (s.kestroStart != kestroStart || s.timer != kestroStart) {
        fail("the first leg is not started by the bull-off's winner");
        return;
    }
    // When the person starts, all seven dart displays must still be default-constructed.
    if (!kestroStart && s.dartScore != std::array<DartDisplay, 7>{}) {
        fail("the person starts, yet the screen does not show it");
        return;
    }
    // Seeds who is on throw, which checkState falls back on once a quit has stopped the timer.
    m_progress.kestroOnThrow = s.timer;
    checkState();
}

void MatchChecker::nextStep()
{
    // Reuses the buffers of the state before the last step.
    std::swap(m_prev, m_cur);
    m_cur.take(*m_match);
}

bool MatchChecker::follow(const Match &resumed)
{
    if (!ok())
        return false;
    // The resumed match must stand exactly where the followed one did, except for the entry box
    // text. The new match's entry is kept, and m_prev is reset so the next step compares against
    // the resumed state.
    MatchSnapshot taken = MatchSnapshot::of(resumed);
    const std::string entry = taken.entry;
    taken.entry = m_cur.entry;
    if (taken != m_cur)
        return fail("the match taken up stands elsewhere:\n" + taken.text());
    m_match = &resumed;
    m_cur.entry = entry;
    m_prev = m_cur;
    return true;
}

bool MatchChecker::fail(const std::string &what)
{
    // Only the first violation is recorded, since later checks read state that is already wrong;
    // returning false lets callers write "return fail(...)".
    if (m_violation.empty())
        m_violation =
            what + "\nbefore the step:\n" + m_prev.text() + "\nafter the step:\n" + m_cur.text();
    return false;
}

Player MatchChecker::starterOfLeg(int leg) const
{
    // Legs count from 0 across sets: with the Kestro Player winning the bull-off, legs 0 and 2 are
    // its own and leg 1 is the person's.
    const Player first = m_firstStarter ? Player::Kestro : Player::You;
    return leg % 2 == 0 ? first : opponentOf(first);
}

// --- Rules that hold whatever the step was -----------------------------------

bool MatchChecker::checkState()
{
    // Runs after every step. m_progress is updated here through finishLeg, so it must run before
    // step checks that read m_records or lastLegEnd.
    const MatchSnapshot &s = m_cur;
    const int start = m_options.Start;
    const int n = s.legsPlayed;

    // A step can finish at most one leg; an undo restores m_progress before calling this, so a
    // taken-back checkout compares against the restored count.
    if (n < m_progress.legsSeen || n > m_progress.legsSeen + 1)
        return fail("LegsPlayed went from " + std::to_string(m_progress.legsSeen) + " to " +
                    std::to_string(n) + " in one step");
    if (s.records != static_cast<std::size_t>(n))
        return fail("LegRecords holds " + std::to_string(s.records) + " legs, LegsPlayed is " +
                    std::to_string(n));
    // Once the match is won there is no list for a further leg; otherwise the leg in play has its
    // own, possibly empty, list.
    const std::size_t lists = s.phase == Match::Phase::Won ? n : n + 1;
    if (s.youLegs != lists || s.kestroLegs != lists)
        return fail("the per-leg score lists do not hold one list per leg begun");
    // finishLeg takes the 0-based index of the leg just ended and advances the standings, so it
    // has to run before the standings are compared below.
    if (n == m_progress.legsSeen + 1 && !finishLeg(n - 1))
        return false;

    // The standing shown is the standing after the legs recorded.
    if (s.legs != m_progress.standingLegs || s.sets != m_progress.standingSets)
        return fail("the legs and sets shown are not those the finished legs give");
    const bool decided = m_progress.standingSets[Player::You] == m_options.Sets ||
                         m_progress.standingSets[Player::Kestro] == m_options.Sets;
    if (decided != (s.phase == Match::Phase::Won))
        return fail(decided ? "a player has the sets needed, yet the match goes on"
                            : "the match is over before a player has the sets needed");
    // A leg count that reaches Legs should have been turned into a set and reset to 0, so showing
    // Legs or more means the reset did not happen.
    for (Player p : Players)
        if (s.legs[p] >= m_options.Legs || s.sets[p] > m_options.Sets)
            return fail("legs or sets beyond what the format allows");

    for (Player p : Players)
        if (s.lists[p].size() > 30)
            return fail("a turn list holds more than 30 lines");

    if (s.phase == Match::Phase::Won) {
        if (s.timer)
            return fail("the dart timer runs after the match");
        // After the last leg, KestroStart still names that leg's starter, leg n - 1, and not the
        // starter of a leg that never begins.
        if (s.kestroStart != (starterOfLeg(n - 1) == Player::Kestro))
            return fail("KestroStart changed after the last leg, as if a next leg began");
        // The winner's count is the recorded darts of the last leg, which can be one or two below
        // three per turn.
        if (s.dartCount[m_progress.lastLegEnd.winner] != m_records.back().darts)
            return fail("the winner's dart count does not show the darts of the last leg");
        for (Player p : Players) {
            const auto &legs = p == Player::You ? m_youLegs : m_kestroLegs;
            std::vector<int> shown(legs.back());
            // The winner's final turn brings the rest to 0 and is not listed, so only the turns
            // before it must show.
            if (p == m_progress.lastLegEnd.winner)
                shown.pop_back(); // the checkout is not listed
            if (!showsLatest(s.lists[p], shown))
                return fail("a turn list does not show the last leg's turns");
        }
    } else {
        if (s.phase == Match::Phase::Quit && s.timer)
            return fail("the dart timer runs after a quit");
        // A quit stops the timer, so the last value seen while playing decides whether an
        // unfinished Kestro turn is still taken off its rest.
        const bool kestroOnThrow =
            s.phase == Match::Phase::Playing ? s.timer : m_progress.kestroOnThrow;
        if (s.kestroStart != (starterOfLeg(n) == Player::Kestro))
            return fail("KestroStart does not name the starter of the leg in play");
        for (Player p : Players) {
            const std::vector<int> &scores = p == Player::You ? s.youNewest : s.kestroNewest;
            if (s.turns[p] != static_cast<int>(scores.size()))
                return fail("the turns of the leg are not the turns recorded for it");
            if (s.dartCount[p] != 3 * s.turns[p])
                return fail("the dart count is not three darts a turn");
            for (int score : scores)
                if (score < 0 || score > 180)
                    return fail("a recorded turn outside 0 to 180");
            // The Kestro Player's rest already drops by each dart of its unfinished turn, which is
            // not yet a recorded turn. Example: start 501, recorded 100 and 60, 40 in play gives a
            // rest of 301.
            const std::int64_t inPlay =
                p == Player::Kestro && kestroOnThrow ? s.kestroTurnScore : 0;
            if (s.rest[p] != start - sum(scores) - inPlay)
                return fail("a rest score is not the start score less the leg's turns");
            // A rest of 1 or 0 cannot stand in play, because it either ends the leg or busts the
            // turn.
            if (s.rest[p] < 2)
                return fail("a rest score of " + std::to_string(s.rest[p]) + " in play");
            const std::size_t keep = std::min<std::size_t>(30, scores.size());
            if (s.lists[p] != std::deque<int>(scores.end() - static_cast<long>(keep), scores.end()))
                return fail("a turn list does not show the leg's latest turns");
        }
        // The throw alternates: the starter is never a turn behind, nor two ahead.
        const Player starter = starterOfLeg(n);
        // Example: the starter has thrown 4 turns and the other player 3, so ahead is 1, which is
        // right only when the other player is on throw.
        const int ahead = s.turns[starter] - s.turns[opponentOf(starter)];
        if (s.phase == Match::Phase::Playing) {
            const Player onThrow = s.timer ? Player::Kestro : Player::You;
            if (ahead != (onThrow == starter ? 0 : 1))
                return fail("the throw does not alternate within the leg");
            // kestroDart is the dart about to be thrown, 1 to 3, and each earlier dart scores at
            // most 60: before dart 3 the turn can hold at most 120.
            if (s.timer && (s.kestroDart < 1 || s.kestroDart > 3 || s.kestroTurnScore < 0 ||
                            s.kestroTurnScore > 60 * (s.kestroDart - 1)))
                return fail("the Kestro Player's turn in play is out of bounds");
            m_progress.kestroOnThrow = s.timer;
        } else if (ahead != 0 && ahead != 1) {
            return fail("the throw does not alternate within the leg");
        }
        // The advice line follows the person's rest; a new leg starts it empty.
        if (s.phase == Match::Phase::Playing) {
            const int rest = s.rest[Player::You];
            // No advice is expected above 170, and an advice text that begins with 'N' is expected
            // to show as an empty line.
            std::string_view advice = rest <= 170 ? GetSuggestion(rest) : std::string_view{};
            if (!advice.empty() && advice.front() == 'N')
                advice = {};
            // At a later leg's start, with the rest still at the start score, an empty advice line
            // is accepted as well.
            const bool newLegAt170 = n > 0 && rest == start && s.suggestion.empty();
            if (s.suggestion != advice && !newLegAt170)
                return fail("the advice line does not show the advice for the person's rest");
        }
    }

    // Averages and band counters over the recorded turns.
    const bool inPlay = s.phase != Match::Phase::Won;
    for (Player p : Players) {
        const std::vector<int> &scores = p == Player::You ? s.youNewest : s.kestroNewest;
        const std::int64_t points = m_progress.finishedPoints[p] + (inPlay ? sum(scores) : 0);
        const std::int64_t darts = m_progress.finishedDarts[p] +
                                   (inPlay ? 3 * static_cast<std::int64_t>(scores.size()) : 0);
        if (s.points[p] != points || s.darts[p] != darts)
            return fail("the points or darts counted are not those of the recorded turns");
        const double average =
            darts == 0 ? 0.0 : static_cast<double>(points) / static_cast<double>(darts) * 3.0;
        if (m_match->average(p) != average)
            return fail("an average is not points / darts * 3 of the recorded turns");
    }
    // Finished legs contribute bands without the Kestro Player's checkout turn; turns of the leg
    // in play all count.
    std::array<int, 4> kestroBands = m_progress.finishedKestroBands;
    if (inPlay)
        for (int score : s.kestroNewest)
            if (bandOf(score) >= 0)
                ++kestroBands[bandOf(score)];
    if (s.bands[Player::Kestro] != kestroBands)
        return fail("the Kestro Player's band counters do not count its recorded turns");
    // The person's bands are tracked from the entered scores in checkSubmit, not from the recorded
    // turns.
    if (s.bands[Player::You] != m_progress.youBands)
        return fail("the person's band counters do not count the entered scores");

    if (s.phase == Match::Phase::Won) {
        for (Player p : Players) {
            const PlayerTotals totals{s.bands[p][0], s.bands[p][1], s.bands[p][2], s.bands[p][3],
                                      m_match->average(p)};
            if (s.summary[p] != totals)
                return fail("MatchSummary does not hold the match's counters and averages");
        }
    }
    return true;
}

// A leg has just ended: it must have ended exactly at 0 and be recorded with
// the standing it left.
bool MatchChecker::finishLeg(int leg)
{
    // Reads the whole results sheet; only here and in finalCheck is it read, which keeps each
    // step's cost independent of the match length.
    const int start = m_options.Start;
    const ResultsSheet results = m_match->results();
    const LegRecord &record = results.LegRecords.at(static_cast<std::size_t>(leg));
    const std::vector<int> &you = results.YouLegScores.at(static_cast<std::size_t>(leg));
    const std::vector<int> &kestro = results.KestroLegScores.at(static_cast<std::size_t>(leg));
    const Player winner = record.winner;
    const std::vector<int> &won = winner == Player::You ? you : kestro;
    const std::vector<int> &lost = winner == Player::You ? kestro : you;

    // The winner's turns must add up to exactly the start score, so the final turn took the rest
    // to 0.
    if (won.empty() || sum(won) != start)
        return fail("the winner's turns of leg " + std::to_string(leg + 1) + " add up to " +
                    std::to_string(sum(won)) + ", not to the start score");
    // Before the checkout turn the winner's rest had to be at least 2. Example: 501 with a final
    // 40 means a rest of 40 before it.
    if (start - (sum(won) - won.back()) < 2)
        return fail("the winner's rest was 1 or below before the checkout");
    // The loser must be left with a rest of 2 or more.
    if (sum(lost) > start - 2)
        return fail("the loser's turns of a leg add up to more than the start score minus 2");
    for (int score : won)
        if (score < 0 || score > 180)
            return fail("a recorded turn outside 0 to 180");
    for (int score : lost)
        if (score < 0 || score > 180)
            return fail("a recorded turn outside 0 to 180");
    const int turns = static_cast<int>(won.size());
    // All turns but the last use three darts and the last uses 1 to 3: five turns give 13 to 15
    // darts.
    if (record.darts < 3 * (turns - 1) + 1 || record.darts > 3 * turns)
        return fail("the winner's darts of a leg do not fit its turns");
    const Player starter = starterOfLeg(leg);
    if (record.kestroStarted != (starter == Player::Kestro))
        return fail("the starter does not alternate leg by leg");
    // The starter throws first, so the starter is one turn ahead after winning and level after
    // losing.
    const int ahead = static_cast<int>((starter == Player::You ? you : kestro).size()) -
                      static_cast<int>((starter == Player::You ? kestro : you).size());
    if (ahead != (winner == starter ? 1 : 0))
        return fail("the throw did not alternate within the leg");

    LegEnd end{winner, false, false};
    // Winning the Legs-th leg wins a set and resets both leg counts; the match is won at Sets
    // sets. Example: with Legs 2 and Sets 1, a second leg won ends the match.
    if (++m_progress.standingLegs[winner] == m_options.Legs) {
        end.setWon = true;
        ++m_progress.standingSets[winner];
        m_progress.standingLegs = {0, 0};
        end.matchWon = m_progress.standingSets[winner] == m_options.Sets;
    }
    // The record must name the leg's starter and carry the standing after this leg.
    const LegRecord expected{starter == Player::Kestro,
                             record.winner,
                             record.darts,
                             m_progress.standingSets[Player::You],
                             m_progress.standingSets[Player::Kestro],
                             m_progress.standingLegs[Player::You],
                             m_progress.standingLegs[Player::Kestro]};
    if (record != expected)
        return fail("leg record " + record.text() + " should read " + expected.text());

    m_progress.lastLegEnd = end;
    m_records.push_back(record);
    m_youLegs.push_back(you);
    m_kestroLegs.push_back(kestro);
    for (Player p : Players) {
        const std::vector<int> &scores = p == Player::You ? you : kestro;
        m_progress.finishedPoints[p] += sum(scores);
        // The loser's darts are counted as three per turn and the winner's as the recorded darts.
        m_progress.finishedDarts[p] +=
            p == winner ? record.darts : 3 * static_cast<std::int64_t>(scores.size());
    }
    // The Kestro Player's finishing turn is left out of its bands, as checkSubmit leaves out the
    // person's checkout entry.
    for (std::size_t t = 0; t < kestro.size(); ++t) {
        const bool checkout = winner == Player::Kestro && t + 1 == kestro.size();
        if (!checkout && bandOf(kestro[t]) >= 0)
            ++m_progress.finishedKestroBands[bandOf(kestro[t])];
    }
    // Advanced last, so a failed leg leaves legsSeen behind and the mismatch shows again on the
    // next check.
    ++m_progress.legsSeen;
    return true;
}

// --- What each step should have done -----------------------------------------

bool MatchChecker::unchangedBut(MatchSnapshot expected, const std::vector<DialogExchange> &log,
                                std::size_t used, const char *what)
{
    // Exactly used exchanges must have happened; the first one beyond them is named in the
    // failure.
    if (log.size() != used)
        return fail(std::string(what) + ", yet it also showed the " + boxText(log[used]));
    if (m_cur != expected)
        return fail(std::string(what) + ", yet the match changed");
    return true;
}

bool MatchChecker::checkLegEndBoxes(const std::vector<DialogExchange> &log, std::size_t from)
{
    // The expected boxes come in order: CHECK with the leg's darts, then SET if a set was won,
    // then the match box if the match was won.
    const bool kestro = m_progress.lastLegEnd.winner == Player::Kestro;
    std::vector<MessageBox> boxes{
        {(kestro ? "CHECK for Kestro Player with " : "CHECK for you with ") +
             std::to_string(m_records.back().darts) + " darts",
         "Game", Buttons::Ok, Icon::None}};
    if (m_progress.lastLegEnd.setWon)
        boxes.push_back(
            {kestro ? "SET for Kestro Player" : "SET for you", "Set", Buttons::Ok, Icon::None});
    if (m_progress.lastLegEnd.matchWon)
        boxes.push_back({kestro ? "Kestro Player did win !!" : "You did win, Congratiulations !!",
                         "Match", Buttons::Ok, Icon::None});
    // Every box from index from onward must be accounted for, with none extra and none missing.
    if (log.size() != from + boxes.size())
        return fail("the end of a leg showed " + std::to_string(log.size() - from) +
                    " boxes, not " + std::to_string(boxes.size()));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (log[from + i].dartQuestion || log[from + i].box != boxes[i])
            return fail("the end of a leg showed the " + boxText(log[from + i]) + ", not \"" +
                        boxes[i].text + "\"");
    return true;
}

// Predicts one entry's effect from the state before it. nextBox consumes the dialog log in order,
// and each refusal ends the check with the match unchanged except for the text left in the entry
// box.
bool MatchChecker::checkPersonTurn(std::string_view entry, const std::vector<DialogExchange> &log)
{
    const MatchSnapshot &before = m_prev;
    MatchSnapshot refused = before;
    refused.entry = std::string(entry);
    std::size_t used = 0;
    auto nextBox = [&](const MessageBox &box) {
        if (used >= log.size() || log[used].dartQuestion || log[used].box != box)
            return fail("the entry \"" + std::string(entry) + "\" should show the box \"" +
                        box.text + "\"" +
                        (used < log.size() ? ", not the " + boxText(log[used]) : std::string{}));
        ++used;
        return true;
    };

    int score = 0;
    // The entry is all digits here, so it parses directly; an empty entry gives 0.
    for (char c : entry)
        score = score * 10 + (c - '0');
    if (entry.empty()) {
        if (!nextBox({"No score, correct ?", "For sure", Buttons::YesNo, Icon::None}))
            return false;
        // Answering Yes to the empty entry falls through and is checked as a score of 0.
        if (log[used - 1].answer == Answer::No)
            return unchangedBut(refused, log, used, "an empty entry was refused");
    }
    // Above 180 is refused before the impossible-score question is asked.
    if (score > 180) {
        if (!nextBox({"No valid score", "Error", Buttons::Ok, Icon::Critical}))
            return false;
        return unchangedBut(refused, log, used, "an entry above 180 was refused");
    }
    if (isImpossibleScore(score)) {
        const MessageBox box{"Really ?!?!\r\nAs far as I know " + std::to_string(score) +
                                 " is not possible with 3 darts !!!\r\nContinue anyway ?",
                             "Mmmh.....", Buttons::YesNo, Icon::None};
        if (!nextBox(box))
            return false;
        if (log[used - 1].answer != Answer::Yes)
            return unchangedBut(refused, log, used, "an impossible score was refused");
    }

    const int rest = before.rest[Player::You];
    const int turns = before.turns[Player::You] + 1;
    // Only a score equal to the rest with a known checkout finishes. Other scores equal to the
    // rest fall through as busts.
    if (score == rest && HasCheckout(rest)) {
        if (used >= log.size() || !log[used].dartQuestion || log[used].restScore != rest)
            return fail("a checkout of " + std::to_string(rest) + " should ask for the darts used");
        const int darts = log[used++].darts;
        // An answer of 0 darts withdraws the checkout, and nothing but the entry text may remain.
        if (darts == 0)
            return unchangedBut(refused, log, used, "the checkout was withdrawn");
        if (m_cur.legsPlayed != before.legsPlayed + 1 ||
            m_progress.lastLegEnd.winner != Player::You)
            return fail("a confirmed checkout of the person did not end the leg");
        // Example: finishing in the fifth turn with the second dart gives 15 - 1 = 14 darts.
        if (m_records.back().darts != 3 * turns - (3 - darts))
            return fail("the person's darts of the leg are not counted from the answer");
        std::vector<int> leg = before.youNewest;
        leg.push_back(score);
        if (m_youLegs.back() != leg || m_kestroLegs.back() != before.kestroNewest)
            return fail("the leg's recorded turns are not the turns played");
        return checkLegEndBoxes(log, used);
    }

    // A plain turn may show only the boxes already consumed by the empty or impossible-score
    // questions.
    if (used != log.size())
        return fail("a plain turn showed the " + boxText(log[used]));
    // A score leaving less than 2 is a bust: it is recorded as 0 and the rest stays. Example: rest
    // 40, entry 39.
    const bool counts = score <= rest - 2;
    // Starts from the state actually reached, whose totals checkState has already verified, and
    // overrides only the fields this turn decides.
    MatchSnapshot expected = m_cur;
    expected.rest[Player::You] = counts ? rest - score : rest;
    expected.turns[Player::You] = turns;
    expected.youNewest = before.youNewest;
    expected.youNewest.push_back(counts ? score : 0);
    expected.entry.clear();
    // The Kestro Player takes over at dart 1 with a zero turn score. The display is cleared except
    // slot index 4, which announces the target for its rest.
    expected.timer = true;
    expected.kestroDart = 1;
    expected.kestroTurnScore = 0;
    expected.dartScore = {};
    expected.dartScore[4] = {DartDisplay::Kind::Target, ChooseTarget(before.rest[Player::Kestro]),
                             0};
    expected.rest[Player::Kestro] = before.rest[Player::Kestro];
    expected.turns[Player::Kestro] = before.turns[Player::Kestro];
    expected.kestroNewest = before.kestroNewest;
    expected.bands = before.bands;
    // Bands count the entered score even for a bust, matching checkSubmit.
    if (bandOf(score) >= 0)
        ++expected.bands[Player::You][bandOf(score)];
    expected.legsPlayed = before.legsPlayed;
    if (m_cur != expected)
        return fail("the turn of \"" + std::string(entry) + "\" with the rest " +
                    std::to_string(rest) + " did not count as it should");
    return true;
}

bool MatchChecker::checkRawPersonTurn(const std::vector<DialogExchange> &log)
{
    // Text the entry box would not admit: no prediction of its value, but at
    // most one turn of the person, shown with boxes the turn can show.
    const MatchSnapshot &before = m_prev;
    // Every box shown must come from the set a person's turn can raise.
    for (const DialogExchange &e : log) {
        const bool known = e.dartQuestion || e.box.title == "For sure" || e.box.title == "Error" ||
                           e.box.title == "Mmmh....." || e.box.title == "Game" ||
                           e.box.title == "Set" || e.box.title == "Match";
        if (!known)
            return fail("a submitted text showed the " + boxText(e));
    }
    // A finished leg is fully checked by checkState and finishLeg; here it only has to have been
    // the person's.
    if (m_cur.legsPlayed == before.legsPlayed + 1) {
        if (m_progress.lastLegEnd.winner != Player::You)
            return fail("the person's submission ended a leg for the Kestro Player");
        return true;
    }
    if (m_cur.turns[Player::You] != before.turns[Player::You] &&
        m_cur.turns[Player::You] != before.turns[Player::You] + 1)
        return fail("one submission counted more than one turn");
    // Whatever the text did, it cannot touch the Kestro Player's leg.
    if (m_cur.turns[Player::Kestro] != before.turns[Player::Kestro] ||
        m_cur.rest[Player::Kestro] != before.rest[Player::Kestro])
        return fail("the person's submission changed the Kestro Player's leg");
    return true;
}

bool MatchChecker::checkDart(const std::vector<DialogExchange> &log)
{
    const MatchSnapshot &before = m_prev;
    const MatchSnapshot &after = m_cur;
    // d is the dart being thrown, and its display sits at index d - 1.
    const int d = before.kestroDart;
    const int rest = before.rest[Player::Kestro];

    if (after.legsPlayed == before.legsPlayed + 1) {
        if (m_progress.lastLegEnd.winner != Player::Kestro)
            return fail("a dart of the Kestro Player ended a leg for the person");
        // Example: 4 recorded turns finished with dart 2 gives 14 darts; the recorded checkout
        // turn is the turn score so far plus the rest.
        if (m_records.back().darts != 3 * before.turns[Player::Kestro] + d)
            return fail("the Kestro Player's darts of the leg are miscounted");
        std::vector<int> leg = before.kestroNewest;
        leg.push_back(before.kestroTurnScore + rest);
        if (m_kestroLegs.back() != leg || m_youLegs.back() != before.youNewest)
            return fail("the leg's recorded turns are not the turns played");
        // The finishing dart stays on show once the match is won.
        if (after.phase == Match::Phase::Won) {
            const DartDisplay &finish = after.dartScore[d - 1];
            if (finish.kind != DartDisplay::Kind::Thrown || finish.dart.points() != rest)
                return fail("the finishing dart is not shown");
            if (!finish.dart.isFinishing())
                return fail("the Kestro Player checked out with a dart not in a double");
        }
        return checkLegEndBoxes(log, 0);
    }
    if (!log.empty())
        return fail("a dart that did not end the leg showed the " + boxText(log[0]));

    // The person's side does not move.
    if (after.rest[Player::You] != before.rest[Player::You] ||
        after.turns[Player::You] != before.turns[Player::You] ||
        after.youNewest != before.youNewest ||
        after.lists[Player::You] != before.lists[Player::You] || after.entry != before.entry ||
        after.suggestion != before.suggestion)
        return fail("a dart of the Kestro Player changed the person's side");

    const DartDisplay &shown = after.dartScore[d - 1];
    const bool bouncer = shown.kind == DartDisplay::Kind::Bouncer;
    const int points = shown.dart.points();
    // A dead dart is a bust: it would leave 1 or less, or reach 0 without a finishing dart. The
    // rest goes back to the turn's start, the turn is recorded as 0 and the throw passes to the
    // person.
    if (shown.kind == DartDisplay::Kind::Dead) {
        if (points <= rest - 2 || (points == rest && shown.dart.isFinishing()))
            return fail("a dart of " + std::to_string(points) + " at the rest " +
                        std::to_string(rest) + " was shown as a bust");
        std::vector<int> leg = before.kestroNewest;
        leg.push_back(0);
        if (after.rest[Player::Kestro] != rest + before.kestroTurnScore ||
            after.kestroNewest != leg ||
            after.turns[Player::Kestro] != before.turns[Player::Kestro] + 1 || after.timer ||
            after.dartScore[3].kind != DartDisplay::Kind::Empty)
            return fail("a bust of the Kestro Player was not handled as a bust");
        return true;
    }
    // A bouncer is shown but scores 0, so it never busts.
    if (!bouncer && shown.kind != DartDisplay::Kind::Thrown)
        return fail("a dart of the Kestro Player is not shown");
    if (!bouncer && (points > rest - 2))
        return fail("a dart that leaves less than 2 was counted");
    const int turnScore = before.kestroTurnScore + (bouncer ? 0 : points);
    if (after.kestroTurnScore != turnScore ||
        after.rest[Player::Kestro] != rest - (bouncer ? 0 : points))
        return fail("a dart of the Kestro Player was not counted as thrown");
    // Before dart 3 the timer keeps running and the next target is announced. Example: after dart
    // 1, the target for dart 2 is at index 5.
    if (d < 3) {
        const DartDisplay target{DartDisplay::Kind::Target,
                                 ChooseTarget(after.rest[Player::Kestro]), 0};
        if (!after.timer || after.kestroDart != d + 1 ||
            after.turns[Player::Kestro] != before.turns[Player::Kestro] ||
            after.dartScore[d + 4] != target)
            return fail("the next dart of the Kestro Player is not announced");
        return true;
    }
    // The third dart ends the turn: the timer stops and the turn total shows at index 3.
    std::vector<int> leg = before.kestroNewest;
    leg.push_back(turnScore);
    const DartDisplay total{DartDisplay::Kind::Total, {}, turnScore};
    if (after.timer || after.turns[Player::Kestro] != before.turns[Player::Kestro] + 1 ||
        after.kestroNewest != leg || after.dartScore[3] != total)
        return fail("the Kestro Player's third dart did not end its turn");
    return true;
}

bool MatchChecker::afterSubmit(std::string_view entry, const std::vector<DialogExchange> &log)
{
    if (!ok())
        return false;
    // Progress is saved before the step, so an undo of this turn can restore the standings as well
    // as the snapshot.
    const Progress progressBefore = m_progress;
    nextStep();
    if (!checkSubmit(entry, log))
        return false;
    // A turn counts when its darts do; only such a turn can be taken back.
    if (m_cur.darts[Player::You] != m_prev.darts[Player::You])
        m_counted.push_back({m_prev, progressBefore, std::string(entry)});
    return true;
}

bool MatchChecker::checkSubmit(std::string_view entry, const std::vector<DialogExchange> &log)
{
    const bool known = isEntryBoxText(entry);
    // Band bookkeeping happens before checkState, which compares the person's bands to
    // m_progress.youBands.
    const bool onThrow = m_prev.phase == Match::Phase::Playing && !m_prev.timer;
    if (onThrow && !known) {
        // Adopt the counters; checkRawPersonTurn bounds how far they moved.
        int moved = 0;
        // For text the entry box would not admit, the counters are adopted, but they may move by
        // at most one band and only with one counted turn.
        for (int b = 0; b < 4; ++b)
            moved += m_cur.bands[Player::You][b] - m_prev.bands[Player::You][b];
        if (moved < 0 || moved > 1 ||
            (moved == 1 && m_cur.turns[Player::You] != m_prev.turns[Player::You] + 1))
            return fail("the person's band counters moved without one counted turn");
        m_progress.youBands = m_cur.bands[Player::You];
    } else if (onThrow && m_cur.turns[Player::You] == m_prev.turns[Player::You] + 1 &&
               m_cur.legsPlayed == m_prev.legsPlayed) {
        int score = 0;
        for (char c : entry)
            score = score * 10 + (c - '0');
        if (bandOf(score) >= 0)
            ++m_progress.youBands[bandOf(score)];
    }
    if (!checkState())
        return false;
    // When the person is not on throw, a submission must change nothing and show nothing.
    if (!onThrow)
        return unchangedBut(m_prev, log, 0, "a submission while the person is not on throw");
    return known ? checkPersonTurn(entry, log) : checkRawPersonTurn(log);
}

bool MatchChecker::afterTick(const std::vector<DialogExchange> &log)
{
    if (!ok())
        return false;
    nextStep();
    if (!checkState())
        return false;
    // A tick only throws a dart while the Kestro Player is on throw in a match still being played.
    if (m_prev.phase != Match::Phase::Playing || !m_prev.timer)
        return unchangedBut(m_prev, log, 0, "a tick while the Kestro Player is not on throw");
    return checkDart(log);
}

bool MatchChecker::afterQuit(const std::vector<DialogExchange> &log)
{
    if (!ok())
        return false;
    nextStep();
    if (!checkState())
        return false;
    if (m_prev.phase != Match::Phase::Playing)
        return unchangedBut(m_prev, log, 0, "a quit after the match");
    // The quit question is expected to default to No; Yes moves the match to Quit with the timer
    // stopped, and No changes nothing.
    const MessageBox question{"Are you sure you want to quit this game ?", "Quit", Buttons::YesNo,
                              Icon::None, Answer::No};
    if (log.empty() || log[0].dartQuestion || log[0].box != question)
        return fail("a quit did not ask \"Are you sure you want to quit this game ?\"");
    MatchSnapshot expected = m_prev;
    if (log[0].answer == Answer::Yes) {
        expected.phase = Match::Phase::Quit;
        expected.timer = false;
    }
    return unchangedBut(expected, log, 1,
                        log[0].answer == Answer::Yes ? "the match was quit" : "a quit was refused");
}

bool MatchChecker::afterUndo(const std::vector<DialogExchange> &log)
{
    if (!ok())
        return false;
    nextStep();
    // With no counted turn, or after a quit, an undo must leave everything as it was.
    if (m_counted.empty() || m_prev.phase == Match::Phase::Quit) {
        if (!checkState())
            return false;
        return unchangedBut(m_prev, log, 0, "an undo with no turn to take back");
    }
    // Turns are taken back newest first, matching the order in which afterSubmit stacked them.
    CountedTurn turn = std::move(m_counted.back());
    m_counted.pop_back();
    if (!log.empty())
        return fail("an undo showed the " + boxText(log.front()));
    MatchSnapshot expected = std::move(turn.before);
    // The entry box gets the turn's score back.
    expected.entry = std::to_string(ScoreEntry::value(turn.entry));
    if (m_cur != expected)
        return fail("an undo did not put the match back to before the turn \"" + turn.entry +
                    "\"\nexpected:\n" + expected.text());
    // Restoring progress and trimming the finished-leg copies to legsSeen drops a leg that the
    // undone checkout had finished.
    m_progress = turn.progress;
    const auto legs = static_cast<std::size_t>(m_progress.legsSeen);
    m_records.resize(legs);
    m_youLegs.resize(legs);
    m_kestroLegs.resize(legs);
    return checkState();
}

bool MatchChecker::afterOther(const std::vector<DialogExchange> &log)
{
    if (!ok())
        return false;
    nextStep();
    if (!checkState())
        return false;
    // A step that is neither a turn, tick, quit nor undo must change nothing and show no dialog.
    return unchangedBut(m_prev, log, 0, "a step that is no turn");
}

bool MatchChecker::finalCheck()
{
    if (!ok())
        return false;
    // Finished legs must still read as they did when each leg ended, so a later step cannot
    // rewrite an earlier record or its scores.
    const ResultsSheet results = m_match->results();
    if (results.LegRecords != m_records)
        return fail("a leg record changed after its leg");
    for (std::size_t leg = 0; leg < m_records.size(); ++leg)
        if (results.YouLegScores.at(leg) != m_youLegs[leg] ||
            results.KestroLegScores.at(leg) != m_kestroLegs[leg])
            return fail("the scores of leg " + std::to_string(leg + 1) + " changed after it");
    return true;
}

} // namespace tembrel::test
