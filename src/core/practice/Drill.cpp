/*
 * Drives any drill through the same steps. SubmitTurn checks the entry, asks how many darts were
 * used, lets the subclass rule the turn and then keeps it. Undo and resume work the standing out
 * afresh from the kept turns with restart and apply. The phase depends only on the kept turns and
 * the quit flag, and m_entry holds the text handed back to the entry box.
 */
#include "practice/Drill.h"

#include "Dialogs.h"
#include "match/PersonEntry.h"
#include "match/ScoreEntry.h"
#include "practice/AroundTheClock.h"
#include "practice/CheckoutPractice.h"
#include "practice/DoublesGame.h"
#include "practice/DrillRecorder.h"
#include "practice/ScoringRound.h"

#include <algorithm>

namespace tembrel {

namespace {

bool digitsOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::unique_ptr<Drill> Drill::create(const DrillOptions &options, Dialogs &dialogs)
{
    if (!options.valid())
        return nullptr;
    switch (options.kind) {
    case DrillKind::AroundTheClock: return std::make_unique<AroundTheClock>(options, dialogs);
    case DrillKind::DoublesGame: return std::make_unique<DoublesGame>(options, dialogs);
    case DrillKind::CheckoutPractice: return std::make_unique<CheckoutPractice>(options, dialogs);
    case DrillKind::ScoringRound: return std::make_unique<ScoringRound>(options, dialogs);
    }
    return nullptr;
}

Drill::Drill(const DrillOptions &options, Dialogs &dialogs)
    : m_options(options), m_dialogs(&dialogs)
{
}

Drill::Phase Drill::phase() const
{
    if (m_quit)
        return Phase::Quit;
    return !m_turns.empty() && m_turns.back().ends ? Phase::Finished : Phase::Playing;
}

// --- A turn -------------------------------------------------------------------

void Drill::SubmitTurn(std::string_view entry)
{
    if (phase() != Phase::Playing)
        return;
    // Nothing changes until the questions are answered: a box that throws
    // leaves the drill, its entry box included, as it was.
    std::optional<DrillTurn> turn;
    if (const std::optional<int> entered = checkedEntry(entry)) {
        // dartsUsed gives 0 when the person withdraws, and that is refused like any other entry.
        if (const int darts = dartsUsed(*entered); darts > 0)
            turn = turnOf(*entered, darts);
    }
    if (!turn) {
        // A refused entry stays in the box so the person can correct it.
        m_entry.assign(entry);
        return;
    }
    m_entry.clear();
    keep(*turn);
}

std::optional<int> Drill::checkedEntry(std::string_view entry) const
{
    if (entryKind() == EntryKind::Total) {
        // The match's entry box lets nothing else in; text that arrives
        // past it is no score.
        if (!digitsOnly(entry) || entry.size() > ScoreEntry::MaxLength) {
            m_dialogs->show(noValidScoreBox());
            return std::nullopt;
        }
        return checkedScore(entry, *m_dialogs);
    }

    const int most = mostHits();
    if (entry.empty()) {
        // An empty Hits entry is taken as no hit only once it is confirmed; No refuses it.
        const MessageBox box{"No hit, correct ?", "For sure", Buttons::YesNo, Icon::None};
        if (m_dialogs->show(box) == Answer::No)
            return std::nullopt;
        return 0;
    }
    const int hits = ScoreEntry::value(entry);
    // Example: when three darts can hit, "4" shows "Enter the darts that hit: 0 to 3".
    if (!digitsOnly(entry) || entry.size() > ScoreEntry::MaxLength || hits > most) {
        m_dialogs->show(errorBox("Enter the darts that hit: 0 to " + std::to_string(most)));
        return std::nullopt;
    }
    return hits;
}

void Drill::keep(const DrillTurn &turn)
{
    m_turns.push_back(turn);
    // apply gets the kept copy, and the recorder is told afterwards, so summary() already includes
    // this turn.
    apply(m_turns.back());
    if (m_recorder)
        m_recorder->turnPlayed(m_turns.back(), summary());
}

// --- Memory -------------------------------------------------------------------

void Drill::rebuild()
{
    restart();
    for (const DrillTurn &turn : m_turns)
        apply(turn);
}

bool Drill::Resume(std::span<const DrillTurn> turns)
{
    std::vector<DrillTurn> before = std::move(m_turns);
    m_turns.clear();
    restart();
    for (const DrillTurn &turn : turns) {
        const std::optional<DrillTurn> ruled =
            phase() == Phase::Playing ? turnOf(turn.entered, turn.darts) : std::nullopt;
        if (!ruled || *ruled != turn) {
            // On a mismatch the turns held before come back, and their standing is worked out
            // again.
            m_turns = std::move(before);
            rebuild();
            return false;
        }
        m_turns.push_back(turn);
        apply(turn);
    }
    return true;
}

bool Drill::canUndo() const
{
    return !m_quit && !m_turns.empty();
}

bool Drill::UndoTurn()
{
    if (!canUndo())
        return false;
    // The taken-back turn's entry returns to the box as digits, for example "60".
    const std::string entry = std::to_string(m_turns.back().entered);
    m_turns.pop_back();
    // The standing is rebuilt from the first turn, since apply cannot be reversed one step at a
    // time.
    rebuild();
    m_entry = entry;
    if (m_recorder)
        m_recorder->turnsTakenBack(static_cast<int>(m_turns.size()), summary());
    return true;
}

void Drill::QuitDrill()
{
    if (phase() != Phase::Playing)
        return;
    if (m_dialogs->show(quitBox()) == Answer::No)
        return;
    m_quit = true;
    if (m_recorder)
        m_recorder->drillQuit();
}

} // namespace tembrel
