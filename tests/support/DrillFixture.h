#pragma once

#include "KeptDrillTurns.h"
#include "RecordingDialogs.h"
#include "practice/AroundTheClock.h"
#include "practice/CheckoutPractice.h"
#include "practice/DoublesGame.h"
#include "practice/Drill.h"
#include "practice/ScoringRound.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace tembrel::test {

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Everything a screen shows of a drill and every figure it has, as text:
// two texts compare equal exactly when the drills stand alike.
inline QString stateOf(const Drill &drill)
{
    const DrillSummary s = drill.summary();
    QStringList lines{
        QString("phase %1, prompt \"%2\", advice \"%3\", entry \"%4\", turns %5, undo %6")
            .arg(static_cast<int>(drill.phase()))
            .arg(toQString(drill.prompt()), toQString(drill.suggestion()), toQString(drill.entry()))
            .arg(drill.turns().size())
            .arg(drill.canUndo()),
        "call: " + toQString(drill.call()),
        QString("summary: completed %1, turns %2, darts %3, figure %4")
            .arg(s.completed)
            .arg(s.turns)
            .arg(s.darts)
            .arg(s.figure, 0, 'f', 4)};
    auto counts = [&](const auto &targets) {
        QString line;
        for (const TargetCount &t : targets)
            line += QString(" %1:%2/%3").arg(t.number).arg(t.hits).arg(t.darts);
        return line;
    };
    if (const auto *clock = dynamic_cast<const AroundTheClock *>(&drill)) {
        const auto f = clock->figures();
        lines << QString("clock: place %1, completed %2, darts %3")
                     .arg(clock->place())
                     .arg(f.completed)
                     .arg(f.darts)
              << counts(f.targets);
    } else if (const auto *game = dynamic_cast<const DoublesGame *>(&drill)) {
        const auto f = game->figures();
        lines << QString("doubles: round %1, points %2, lost %3, ended at %4")
                     .arg(game->round())
                     .arg(f.points)
                     .arg(f.lost)
                     .arg(f.endedAt)
              << counts(f.doubles);
    } else if (const auto *checkout = dynamic_cast<const CheckoutPractice *>(&drill)) {
        const auto f = checkout->figures();
        QString line = QString("checkout: place %1, rest %2, turn %3")
                           .arg(checkout->place())
                           .arg(checkout->rest())
                           .arg(checkout->turnAtRest());
        for (const auto &finishes : {f.all, f.byRange[0], f.byRange[1], f.byRange[2]})
            line += QString(" | %1 of %2, %3 darts, share %4, per finish %5")
                        .arg(finishes.finishes)
                        .arg(finishes.attempts)
                        .arg(finishes.darts)
                        .arg(finishes.share(), 0, 'f', 4)
                        .arg(finishes.dartsPerFinish(), 0, 'f', 2);
        lines << line;
    } else if (const auto *round = dynamic_cast<const ScoringRound *>(&drill)) {
        const auto f = round->figures();
        lines << QString("scoring: %1 points, %2 darts, bands %3 %4 %5 %6")
                     .arg(f.points)
                     .arg(f.darts)
                     .arg(f.bands[0])
                     .arg(f.bands[1])
                     .arg(f.bands[2])
                     .arg(f.bands[3]);
    }
    return lines.join('\n');
}

// The state without its entry box, which a resume does not bring back.
inline QString stateWithoutEntry(const Drill &drill)
{
    QString state = stateOf(drill);
    const qsizetype from = state.indexOf(", entry \"");
    const qsizetype to = state.indexOf("\", turns ", from);
    return state.remove(from, to + 1 - from);
}

// A seed whose session in range starts at rest, so that a test can name the
// rest it plays.
inline std::uint64_t seedFor(CheckoutRange range, int rest)
{
    for (std::uint64_t seed = 1; seed < 100000; ++seed)
        if (CheckoutPractice::drawRests(range, seed, 1).front() == rest)
            return seed;
    throw std::logic_error("no seed starts at rest " + std::to_string(rest));
}

// An entry the person might type in a drill: mostly one the drill can
// take, now and then one it refuses or one that asks a question.
inline std::string randomEntry(const Drill &drill, std::mt19937 &engine)
{
    auto pick = [&](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); };
    switch (pick(12)) {
    case 0: return "";
    case 1: return "x";
    case 2: return "1000";
    default: break;
    }
    if (drill.entryKind() == Drill::EntryKind::Hits)
        return std::to_string(pick(5)); // 4, and more than the targets left, are refused
    if (const auto *practice = dynamic_cast<const CheckoutPractice *>(&drill)) {
        const int rest = practice->rest();
        switch (pick(4)) {
        case 0: return std::to_string(rest); // a checkout, or a bust
        case 1: return std::to_string(rest - 1);
        default: return std::to_string(pick(std::min(rest, 181)));
        }
    }
    return std::to_string(pick(182));
}

// A drill with a scripted person in front of its boxes and a recorder that
// keeps its turns.
struct DrillFixture {
    RecordingDialogs dialogs;
    KeptDrillTurns kept;
    std::unique_ptr<Drill> drill;

    Drill &start(const DrillOptions &options)
    {
        drill = Drill::create(options, dialogs);
        if (!drill)
            throw std::logic_error("options the drills refuse");
        drill->setRecorder(&kept);
        return *drill;
    }
    // Submits entry, which must be kept without a box or a question.
    bool play(const QString &entry)
    {
        const std::size_t turns = drill->turns().size();
        dialogs.clear();
        drill->SubmitTurn(entry.toStdString());
        return drill->turns().size() == turns + 1 && dialogs.boxes().empty() &&
               dialogs.dartQuestions().empty();
    }
    bool play(const QStringList &entries)
    {
        for (const QString &entry : entries)
            if (!play(entry))
                return false;
        return true;
    }
};

} // namespace tembrel::test
