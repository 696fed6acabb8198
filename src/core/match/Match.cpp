#include "match/Match.h"

#include "Dialogs.h"
#include "advice/CheckoutAdvice.h"
#include "match/MatchHistory.h"
#include "match/MatchRecorder.h"
#include "match/OptionCaptions.h"
#include "match/ProgramTables.h"
#include "opponent/DartSimulation.h"
#include "opponent/KestroTarget.h"
#include "opponent/RandomSource.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace tembrel {

namespace {

constexpr int YouMarkerLeft = 2520;
constexpr int KestroMarkerLeft = 6960;

// A bouncer comes with a uniform draw above this value: 2 percent of darts.
constexpr float BouncerAbove = 0.98f;

// The value of an entry: its leading digits. The entry box admits at most
// three, so anything longer is far above 180 and the cap keeps it there.
int entryValue(std::string_view entry)
{
    int value = 0;
    for (char c : entry) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 9999)
            break;
    }
    return value;
}

// The boxes that end a leg, a set and the match, for their winner.
MessageBox checkBox(Player winner, int darts)
{
    std::string text =
        winner == Player::Kestro ? "CHECK for Kestro Player with " : "CHECK for you with ";
    text += std::to_string(darts);
    text += " darts";
    return {std::move(text), "Game", Buttons::Ok, Icon::None};
}

MessageBox setBox(Player winner)
{
    return {winner == Player::Kestro ? "SET for Kestro Player" : "SET for you", "Set", Buttons::Ok,
            Icon::None};
}

MessageBox matchBox(Player winner)
{
    return {winner == Player::Kestro ? "Kestro Player did win !!"
                                     : "You did win, Congratiulations !!",
            "Match", Buttons::Ok, Icon::None};
}

} // namespace

Match::Match(const MatchOptions &options, bool kestroStart, MatchHistory &history, Dialogs &dialogs,
             RandomSource &random)
    : m_options(options), m_history(history), m_dialogs(&dialogs), m_random(random),
      m_levelPercent(levelPercentages(options.Level)),
      m_darts(DartSimulation::forLevel(options.Level))
{
    // The dart displays, the entry and the advice start empty (m_s's
    // defaults); the captions are looked up when the screen asks. The
    // level's percentages are the skill table's (GetPercentage's) row.
    m_s.rest[Player::Kestro] = options.Start;
    m_s.rest[Player::You] = options.Start;
    m_history.ResetLegScores();
    refreshSuggestion();

    m_s.kestroStart = kestroStart;
    if (kestroStart)
        StartKestroTurn();
}

template <typename Step> void Match::undoOnFailure(Step step)
{
    // The state is small and copied whole. The history is not: until the
    // last box of an operation has been answered, the operation only appends
    // a turn's points to it (the leg's record, the next leg's score lists
    // and the summary come after that box), so the ends of the score lists
    // are all it takes to put it back.
    State savedState = m_s;
    const MatchHistory::ScoresEnd savedScores = m_history.scoresEnd();
    try {
        step();
    } catch (...) {
        m_s = std::move(savedState);
        m_history.cutScoresBackTo(savedScores);
        throw;
    }
}

bool Match::FilterEntry(std::string_view text, int key)
{
    constexpr int Backspace = 8;
    if (text.size() >= EntryMaxLength && key != Backspace)
        return false;
    return key == Backspace || (key >= '0' && key <= '9');
}

Match::EntryEdit Match::FilterPastedEntry(std::string_view text, int cursor)
{
    EntryEdit kept;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            kept.text += text[i];
            if (i < cursor)
                ++kept.cursor;
        }
    }
    const int excess = static_cast<int>(kept.text.size()) - EntryMaxLength;
    if (excess > 0) {
        // The digits right before the cursor are the newest ones; with the
        // cursor at the very start nothing was inserted, and the end goes.
        const int removed = std::min(excess, kept.cursor);
        kept.cursor -= removed;
        kept.text.erase(kept.cursor, removed);
        kept.text.resize(EntryMaxLength); // at least three are left: only cuts
    }
    return kept;
}

// --- The person's turn ------------------------------------------------------

void Match::SubmitTurn(std::string_view entry)
{
    if (m_s.dartTimerEnabled || m_s.phase != Phase::Playing)
        return;
    UndoPoint before{m_s, m_history.scoresEnd(), m_history.MatchSummary, m_random.mark(),
                     std::string(entry)};
    bool counted = false;
    m_report.reset();
    undoOnFailure([&] { counted = submitTurn(entry); });
    if (counted) {
        m_undo.push_back(std::move(before));
        sendReport();
    }
}

bool Match::UndoTurn()
{
    if (!canUndo())
        return false;
    UndoPoint &point = m_undo.back();
    m_s = std::move(point.state);
    m_s.entry = std::move(point.entry);
    // Legs recorded since are cut off with the turns.
    m_history.cutScoresBackTo(point.scores);
    m_history.LegRecords.resize(static_cast<std::size_t>(m_s.legsPlayed));
    m_history.MatchSummary = point.summary;
    m_random.rewind(point.randomMark);
    m_undo.pop_back();
    if (m_recorder)
        m_recorder->turnsTakenBack(m_s.turnsPlayed, tally());
    return true;
}

int Match::Replay(std::span<const PlayedTurn> turns)
{
    // The questions the kept turns asked, answered as they were: every box
    // with Yes or OK (a kept turn was not refused), the which-dart dialog
    // with the darts the turn was kept with.
    class KeptAnswers final : public Dialogs {
    public:
        Answer show(const MessageBox &box) override
        {
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        }
        int askNumberOfDarts(int) override { return darts; }
        int darts = 3;
    };
    // The turn each step played, to hold against the kept one.
    class LastTurn final : public MatchRecorder {
    public:
        void turnPlayed(const PlayedTurn &turn, const PerPlayer<MatchTally> &) override
        {
            played = turn;
        }
        void turnsTakenBack(int, const PerPlayer<MatchTally> &) override {}
        void matchQuit() override {}
        std::optional<PlayedTurn> played;
    };
    const auto sameTurn = [](const PlayedTurn &a, const PlayedTurn &b) {
        return a.player == b.player && a.number == b.number && a.score == b.score &&
               a.bust == b.bust && a.darts == b.darts && a.restAfter == b.restAfter &&
               a.throws == b.throws;
    };

    KeptAnswers answers;
    LastTurn last;
    Dialogs *const dialogs = std::exchange(m_dialogs, &answers);
    MatchRecorder *const recorder = std::exchange(m_recorder, &last);
    int replayed = 0;
    for (const PlayedTurn &kept : turns) {
        last.played.reset();
        if (kept.player == Player::You) {
            answers.darts = kept.darts;
            SubmitTurn(std::to_string(kept.score));
        } else {
            for (const KestroThrow &dart : kept.throws) {
                if (!m_s.dartTimerEnabled || m_s.phase != Phase::Playing ||
                    dart.target != m_s.kestroTarget)
                    break;
                m_report.reset();
                throwKestroDart(dart);
                sendReport();
            }
        }
        if (!last.played || !sameTurn(*last.played, kept))
            break;
        ++replayed;
    }
    m_dialogs = dialogs;
    m_recorder = recorder;
    return replayed;
}

PerPlayer<MatchTally> Match::tally() const
{
    PerPlayer<MatchTally> tally;
    for (Player p : Players)
        tally[p] = {m_s.points[p], m_s.darts[p], m_s.bands[p], 0, m_s.sets[p]};
    const auto legs = static_cast<std::size_t>(m_s.legsPlayed);
    for (std::size_t i = 0; i < legs && i < m_history.LegRecords.size(); ++i)
        ++tally[m_history.LegRecords[i].winner].legsWon;
    return tally;
}

bool Match::submitTurn(std::string_view entry)
{
    m_s.entry.assign(entry);
    int score = entryValue(entry);

    if (entry.empty()) {
        const MessageBox box{"No score, correct ?", "For sure", Buttons::YesNo, Icon::None};
        if (m_dialogs->show(box) == Answer::No)
            return false;
        score = 0;
    }
    if (score > 180) {
        m_dialogs->show({"No valid score", "Error", Buttons::Ok, Icon::Critical});
        return false;
    }
    if (isImpossibleScore(score)) {
        const MessageBox box{"Really ?!?!\r\nAs far as I know " + std::to_string(score) +
                                 " is not possible with 3 darts !!!\r\nContinue anyway ?",
                             "Mmmh.....", Buttons::YesNo, Icon::None};
        if (m_dialogs->show(box) != Answer::Yes)
            return false;
    }

    auto &turns = m_s.turns[Player::You];
    auto &count = m_s.dartCount[Player::You];
    const int rest = m_s.rest[Player::You];
    ++turns;
    count = 3 * turns;

    // Only a rest that three darts can finish is checked out; entering a
    // rest without a finish (163, 180, ...) is a bust like any other.
    if (score == rest && HasCheckout(rest)) {
        int darts = m_dialogs->askNumberOfDarts(rest);
        if (darts < 0 || darts > 3)
            darts = 3; // as when the dialog is closed by its close box
        if (darts == 0) {
            // "Sorry, no check": as if nothing had been submitted.
            --turns;
            count = 3 * turns;
            m_s.dartTimerEnabled = false;
            return false;
        }
        RecordTurn(Player::You, darts, score);
        reportTurn(Player::You, turns, score, false, darts, 0);
        checkLeg(Player::You, 3 * turns - (3 - darts));
        return true;
    }

    if (rest - 1 > score) {
        setYouRestScore(rest - score);
        m_s.lists[Player::You].add(score, turns);
        RecordTurn(Player::You, 3, score);
        reportTurn(Player::You, turns, score, false, 3, rest - score);
    } else {
        // A bust: the rest stays, the turn counts as 0 with three darts.
        m_s.lists[Player::You].add(0, turns);
        RecordTurn(Player::You, 3, 0);
        reportTurn(Player::You, turns, score, true, 3, rest);
    }
    // The entered score is banded even when it busted.
    countInBand(Player::You, score);
    m_s.entry.clear();
    StartKestroTurn();
    return true;
}

// --- Who is on throw --------------------------------------------------------

void Match::StartKestroTurn()
{
    m_s.kestroTurnScore = 0;
    m_s.kestroDart = 1;
    m_s.dartScore = {};
    AnnounceDart();
    HandOverToKestro();
}

void Match::HandOverToKestro()
{
    m_s.dartTimerEnabled = true;
    m_s.throwMarkerLeft = KestroMarkerLeft;
}

void Match::HandOverToYou()
{
    m_s.dartTimerEnabled = false;
    m_s.throwMarkerLeft = YouMarkerLeft;
}

// --- The Kestro Player's turn -----------------------------------------------

void Match::AnnounceDart()
{
    m_s.comment = CommentKind::ThrowingDart;
    m_s.commentDart = m_s.kestroDart;
    m_s.kestroTarget = ChooseTarget(m_s.rest[Player::Kestro]);
    m_s.dartScore[m_s.kestroDart + 3] = {DartDisplay::Kind::Target, m_s.kestroTarget, 0};
}

void Match::DartTick()
{
    if (!m_s.dartTimerEnabled || m_s.phase != Phase::Playing)
        return;

    // Every draw of the dart is taken before anything changes, so a failing
    // random source leaves the turn where it was.
    KestroThrow dart{m_s.kestroTarget, {}, false};
    if (m_random.next() > BouncerAbove) [[unlikely]]
        dart.bounced = true;
    else // the dart goes for the target announced for it
        dart.landed = m_darts.throwAt(m_s.kestroTarget, m_random);
    m_report.reset();
    throwKestroDart(dart);
    sendReport();
}

void Match::throwKestroDart(const KestroThrow &dart)
{
    m_s.kestroThrows[m_s.kestroDart - 1] = dart;
    if (dart.bounced) [[unlikely]] {
        kestroDartBounces();
        return;
    }
    const Dart thrown = dart.landed;
    const int points = thrown.points();
    const int rest = m_s.rest[Player::Kestro];

    if (rest - 2 >= points) [[likely]] {
        m_s.dartScore[m_s.kestroDart - 1] = {DartDisplay::Kind::Thrown, thrown, 0};
        m_s.kestroTurnScore += points;
        m_s.rest[Player::Kestro] = rest - points;
        nextKestroDart();
        return;
    }
    // Less than 2 left: only a dart that lands in a double or the bull's eye
    // and leaves exactly 0 wins the leg, wherever it was aimed; anything
    // else, a single that leaves 0 among them, is a bust.
    if (thrown.isFinishing() && points == rest)
        kestroChecksOut(thrown);
    else
        kestroBusts(thrown);
}

void Match::kestroDartBounces()
{
    // Off the board: no points, and the points so far stand.
    m_s.dartScore[m_s.kestroDart - 1] = {DartDisplay::Kind::Bouncer, {}, 0};
    nextKestroDart();
}

void Match::nextKestroDart()
{
    ++m_s.kestroDart;
    if (m_s.kestroDart <= 3)
        AnnounceDart();
    else
        kestroTurnEnds(false, m_s.kestroTurnScore);
}

void Match::kestroBusts(Dart thrown)
{
    // The rest goes back to where the turn began.
    m_s.dartScore[m_s.kestroDart - 1] = {DartDisplay::Kind::Dead, thrown, 0};
    m_s.rest[Player::Kestro] += m_s.kestroTurnScore;
    kestroTurnEnds(true, m_s.kestroTurnScore + thrown.points());
}

void Match::kestroChecksOut(Dart thrown)
{
    // The leg's end shows boxes, which may fail.
    undoOnFailure([&] {
        const int dart = m_s.kestroDart;
        const int score = m_s.kestroTurnScore + m_s.rest[Player::Kestro];
        m_s.dartScore[dart - 1] = {DartDisplay::Kind::Thrown, thrown, 0};
        RecordTurn(Player::Kestro, dart, score);
        reportTurn(Player::Kestro, m_s.turns[Player::Kestro] + 1, score, false, dart, 0);
        checkLeg(Player::Kestro, 3 * m_s.turns[Player::Kestro] + dart);
    });
}

void Match::kestroTurnEnds(bool bust, int score)
{
    auto &turns = m_s.turns[Player::Kestro];
    const int total = bust ? 0 : m_s.kestroTurnScore;
    ++turns;
    m_s.dartCount[Player::Kestro] = 3 * turns;
    m_s.lists[Player::Kestro].add(total, turns);
    RecordTurn(Player::Kestro, 3, total);
    reportTurn(Player::Kestro, turns, score, bust, 3, m_s.rest[Player::Kestro]);
    if (!bust)
        m_s.dartScore[3] = {DartDisplay::Kind::Total, {}, total};
    m_s.comment = CommentKind::Ready;
    HandOverToYou();
    if (!bust)
        countInBand(Player::Kestro, total);
}

// --- Legs, sets and the match ---------------------------------------------

void Match::Check(Player winner, int darts)
{
    undoOnFailure([&] { checkLeg(winner, darts); });
}

void Match::checkLeg(Player winner, int darts)
{
    m_s.dartCount[winner] = darts;
    m_dialogs->show(checkBox(winner, darts));
    ++m_s.legs[winner];

    if (m_s.legs[winner] == m_options.Legs) {
        m_dialogs->show(setBox(winner));
        ++m_s.sets[winner];
        m_s.legs = {0, 0};
        if (m_s.sets[winner] == m_options.Sets) {
            EndMatch(winner);
            // Recorded once the last box is answered, as the history is only
            // appended to before it (see undoOnFailure).
            RecordLeg(winner, darts);
            return;
        }
    }

    // The next leg.
    RecordLeg(winner, darts);
    m_history.OpenLegScores();
    m_s.rest[Player::Kestro] = m_options.Start;
    setYouRestScore(m_options.Start);
    m_s.dartScore.fill(DartDisplay{});
    // The advice line starts the leg afresh: empty, or at a start score of
    // 170 the route for 170, as in the first leg.
    m_s.suggestion = {};
    refreshSuggestion();
    m_s.entry.clear();
    m_s.lists[Player::Kestro].clear();
    m_s.lists[Player::You].clear();
    m_s.turns = {0, 0};
    m_s.dartCount = {0, 0};
    m_s.kestroStart = !m_s.kestroStart;
    if (m_s.kestroStart)
        StartKestroTurn();
    else
        HandOverToYou();
}

void Match::EndMatch(Player winner)
{
    m_dialogs->show(matchBox(winner));
    m_s.dartTimerEnabled = false;
    SaveMatchSummary();
    m_s.phase = Phase::Won;
}

void Match::SaveMatchSummary()
{
    for (Player p : Players) {
        m_history.MatchSummary[p] = {bandCount(p, Band::B180), bandCount(p, Band::B140),
                                     bandCount(p, Band::B120), bandCount(p, Band::B100),
                                     average(p)};
    }
}

void Match::QuitMatch()
{
    if (m_s.phase != Phase::Playing)
        return;
    // No is the default: Esc and then Enter, an easy slip while typing
    // scores, must not throw the match away.
    const MessageBox box{"Are you sure you want to quit this game ?", "Quit", Buttons::YesNo,
                         Icon::None, Answer::No};
    if (m_dialogs->show(box) == Answer::No)
        return;
    m_s.dartTimerEnabled = false;
    m_s.phase = Phase::Quit;
    if (m_recorder)
        m_recorder->matchQuit();
}

// --- Statistics and records -------------------------------------------------

void Match::RecordTurn(Player p, int darts, int points)
{
    auto &legScores = p == Player::You ? m_history.YouLegScores : m_history.KestroLegScores;
    if (legScores.empty())
        legScores.emplace_back();
    legScores.back().push_back(points);
    m_s.darts[p] += darts;
    m_s.points[p] += points;
}

void Match::reportTurn(Player p, int turnInLeg, int score, bool bust, int darts, int restAfter)
{
    PlayedTurn turn;
    turn.player = p;
    turn.set = m_s.sets[Player::You] + m_s.sets[Player::Kestro] + 1;
    turn.leg = m_s.legsPlayed + 1;
    turn.turnInLeg = turnInLeg;
    turn.score = score;
    turn.bust = bust;
    turn.darts = darts;
    turn.restAfter = restAfter;
    if (p == Player::Kestro) {
        const auto thrown = static_cast<std::size_t>(std::min(m_s.kestroDart, 3));
        turn.throws.assign(m_s.kestroThrows.begin(), m_s.kestroThrows.begin() + thrown);
    }
    m_report = std::move(turn);
}

void Match::sendReport()
{
    if (!m_report)
        return;
    PlayedTurn &turn = *m_report;
    turn.number = ++m_s.turnsPlayed;
    if (m_s.legsPlayed >= turn.leg)
        turn.legWon = m_history.LegRecords.at(static_cast<std::size_t>(turn.leg - 1));
    turn.matchWon = m_s.phase == Phase::Won;
    if (m_recorder)
        m_recorder->turnPlayed(turn, tally());
    m_report.reset();
}

void Match::RecordLeg(Player winner, int darts)
{
    ++m_s.legsPlayed;
    auto &records = m_history.LegRecords;
    records.resize(static_cast<std::size_t>(m_s.legsPlayed));
    records.back() = {m_s.kestroStart,
                      winner,
                      darts,
                      m_s.sets[Player::You],
                      m_s.sets[Player::Kestro],
                      m_s.legs[Player::You],
                      m_s.legs[Player::Kestro]};
}

void Match::countInBand(Player p, int score)
{
    if (const auto band = bandOf(score))
        ++m_s.bands[p][static_cast<std::size_t>(*band)];
}

double Match::average(Player p) const
{
    return threeDartAverage(m_s.points[p], m_s.darts[p]);
}

// --- The advice line ----------------------------------------------------

void Match::setYouRestScore(int rest)
{
    // The advice follows changes of the rest: writing the same value again
    // (a turn of 0) leaves the line as it is.
    if (m_s.rest[Player::You] == rest)
        return;
    m_s.rest[Player::You] = rest;
    refreshSuggestion();
}

void Match::refreshSuggestion()
{
    const int rest = m_s.rest[Player::You];
    if (rest >= 171)
        return; // above any checkout the line keeps what it shows
    m_s.suggestion = HasCheckout(rest) ? GetSuggestion(rest) : std::string_view{};
}

// --- Texts for the screen -------------------------------------------------

std::string Match::comment() const
{
    switch (m_s.comment) {
    case CommentKind::LetsPlay: return "Let's Play Darts !!!";
    case CommentKind::ThrowingDart:
        return "Kestro Players throws dart number " + std::to_string(m_s.commentDart);
    case CommentKind::Ready: return "Ready, your turn";
    }
    return {};
}

std::string_view Match::legsCaption() const
{
    return LegsOptions.caption(m_options.Legs);
}

std::string_view Match::setsCaption() const
{
    return SetsOptions.caption(m_options.Sets);
}

std::string_view Match::levelCaption() const
{
    return LevelOptions.caption(m_options.Level);
}

} // namespace tembrel
