#pragma once

#include "practice/DrillOptions.h"
#include "practice/DrillTurn.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tembrel {

class Dialogs;
class DrillRecorder;

// A drill the person plays alone at the board: the rules that decide each
// turn, and the session's one memory, its list of kept turns.
//
// Every drill is driven the same way: the entry box's text goes to
// SubmitTurn, Ctrl+Z to UndoTurn, Esc to QuitDrill, and the screen shows
// prompt(), summary() and suggestion() after each. Questions go through
// Dialogs, the same boxes (and the same which-dart question) as in a match.
//
// A turn, once decided, is kept: added to turns(), applied to the drill's
// standing and told to the recorder, in that order, before the operation
// returns. Everything else follows from the kept turns: the standing after
// any of them, what undo goes back to, what a resume loads. Deciding a turn
// changes nothing, so an exception from Dialogs leaves the drill as it was.
//
// A subclass gives the rules: what an entry may be, how many darts a turn
// used, the turn an entry makes where the drill stands, and how a kept turn
// moves the drill on.
class Drill {
public:
    enum class Phase { Playing, Finished, Quit };
    // What the entry box takes: the darts that hit (one digit), or a
    // three-dart total (up to three digits, as in a match).
    enum class EntryKind { Hits, Total };

    // A new drill for options, or null when they are not valid().
    static std::unique_ptr<Drill> create(const DrillOptions &options, Dialogs &dialogs);

    virtual ~Drill() = default;
    Drill(const Drill &) = delete;
    Drill &operator=(const Drill &) = delete;

    // --- Operations --------------------------------------------------------

    // The person submits the entry box's text: digits only. Anything else,
    // a value the drill cannot take (a fourth hit) or a withdrawn question
    // is refused with its box, nothing kept, and the text stays in entry().
    // Does nothing once the drill has ended.
    void SubmitTurn(std::string_view entry);
    // Takes back the last turn, also the one that ended the drill: the drill
    // stands where it stood before it, with its entry back in entry(). False,
    // and nothing changes, without a turn or after a quit.
    bool UndoTurn();
    bool canUndo() const;
    // Asks "Are you sure you want to quit this game ?"; on Yes the drill
    // ends with phase() Quit.
    void QuitDrill();

    // From now on every kept turn, every undo and a quit are told to
    // recorder; null tells no one. The recorder must outlive the drill.
    void setRecorder(DrillRecorder *recorder) { m_recorder = recorder; }
    // Takes up a drill from its kept turns (an earlier run's), in a new
    // drill of the same options: it stands where the turns left it, without
    // a question or a word to the recorder. False, and the drill stays as it
    // was, when a turn is not the one the rules make of its entry and darts
    // at that point, or the turns are not numbered 1, 2, ... in order.
    bool Resume(std::span<const DrillTurn> turns);

    // --- State for the screen ----------------------------------------------

    const DrillOptions &options() const { return m_options; }
    // The session's memory: every kept turn, in order.
    const std::vector<DrillTurn> &turns() const { return m_turns; }
    Phase phase() const;
    bool finished() const { return phase() == Phase::Finished; }
    // The text left in the entry box after the last operation.
    const std::string &entry() const { return m_entry; }

    virtual EntryKind entryKind() const = 0;
    // What to throw at now: "Double 16", the rest, "Turn 3 of 10"; empty
    // once the drill is over.
    virtual std::string prompt() const = 0;
    // The checkout advice for a rest, where the drill has one.
    virtual std::string_view suggestion() const { return {}; }
    // What the caller says where the drill stands: the last turn where it
    // matters, then the next target or the result.
    virtual std::string call() const = 0;
    // The running figures, and at the end the session's.
    virtual DrillSummary summary() const = 0;

protected:
    Drill(const DrillOptions &options, Dialogs &dialogs);

    Dialogs &dialogs() const { return *m_dialogs; }
    // The number the next kept turn takes.
    int nextNumber() const { return static_cast<int>(m_turns.size()) + 1; }
    const DrillTurn *lastTurn() const { return m_turns.empty() ? nullptr : &m_turns.back(); }

    // --- The rules of a drill ------------------------------------------------

    // The most darts that can hit in the coming turn (a Hits drill).
    virtual int mostHits() const { return 3; }
    // The darts the coming turn of entered used: 3, unless a question says
    // fewer; 0 when the person withdraws the entry. May ask through dialogs().
    virtual int dartsUsed(int /*entered*/) const { return 3; }
    // The turn that entered with darts makes where the drill stands now,
    // numbered nextNumber(); empty when the rules do not allow it.
    virtual std::optional<DrillTurn> turnOf(int entered, int darts) const = 0;
    // The standing of a drill without turns.
    virtual void restart() = 0;
    // The standing after turn, which turnOf made where the drill stood.
    virtual void apply(const DrillTurn &turn) = 0;

private:
    // The entry's value once its boxes are answered, or empty.
    std::optional<int> checkedEntry(std::string_view entry) const;
    void keep(const DrillTurn &turn);
    // The standing after the kept turns, worked out afresh.
    void rebuild();

    const DrillOptions m_options;
    Dialogs *m_dialogs;
    DrillRecorder *m_recorder = nullptr;
    std::vector<DrillTurn> m_turns;
    std::string m_entry;
    bool m_quit = false;
};

} // namespace tembrel
