#pragma once

#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "match/ResultsSheet.h"
#include "opponent/Dart.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tembrel::test {

// The uniform values that make one throw at aim land on wanted with the
// level's percentages (the draw of L, and a second value where the throw
// takes one), or nothing when no draw lands there. Found by asking the dart
// simulation itself, so tests name outcomes instead of band limits.
std::optional<std::vector<float>> drawsFor(const LevelPercentages &percent, Dart aim, Dart wanted);

// A match with everything around it: a scripted
// person in front of the message boxes and a scripted random source, plus
// steps that play it into the state a test needs.
class MatchFixture {
public:
    RecordingDialogs dialogs;
    ScriptedRandom random;
    // The seam the next match is built with; the recording fake by default.
    Dialogs *seam = &dialogs;

    // A new match; legs and sets are option indexes (1 "Single leg", 2 "Best
    // of 3", ...). The Kestro Player plays at level 4 unless told otherwise.
    Match &start(int legs, int sets, int start, bool kestroStart, int level = 4);
    Match &match() { return *m_match; }

    // The person's turn of entry, which must count (or bust) without a box.
    bool you(const char *entry);
    // Turns of the person (the Kestro Player bouncing in between) until the
    // person is on throw with the given rest score.
    bool youTo(int rest);
    // Plays on until the person checks out with three darts; every box is
    // answered with its first button.
    bool youWinLeg();
    // Plays on until the Kestro Player checks out with D20 from 40.
    bool kestroWinsLeg();
    // One dart of the Kestro Player at its own aim, landing on wanted.
    bool kestroThrows(Dart wanted);
    // One dart that bounces off the board.
    bool kestroBounces();
    // Bouncers until the Kestro Player's turn is over.
    bool kestroBounceTurn();
    // Plays on, the person scoring 0 in every turn, until the Kestro Player is
    // about to throw the first dart of a turn with the given rest score and
    // has finished at least minTurns turns in the leg.
    bool kestroTo(int rest, int minTurns = 0);

    // Everything the game screen shows, and the game-screen variables, as
    // text: two states compare equal exactly when nothing changed.
    QString state() const;
    // The results worked out from the match's kept turns.
    ResultsSheet results() const;
    // The results as text, for the same purpose.
    QString historyText() const;

private:
    using Outcomes = std::vector<std::pair<Dart, std::vector<float>>>;
    const Outcomes &outcomesOf(Dart aim);

    std::unique_ptr<Match> m_match;
    std::map<std::pair<int, int>, Outcomes> m_outcomes; // by aim, for the level in play
};

QString toQString(std::string_view text);

} // namespace tembrel::test
