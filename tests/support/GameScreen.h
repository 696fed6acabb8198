#pragma once

#include "Dialogs.h"
#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "match/Match.h"
#include "screens/frmGame.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace tembrel::test {

// Answers like RecordingDialogs and lets a test look at the screen while a
// question is open.
class ProbeDialogs final : public Dialogs {
public:
    RecordingDialogs recorded;
    std::function<void(const MessageBox &)> onBox;
    std::function<void(int)> onDarts;
    std::function<void(const DoubleDartCounts &)> onDoubles;

    Answer show(const MessageBox &box) override
    {
        if (onBox)
            onBox(box);
        return recorded.show(box);
    }
    int askNumberOfDarts(int restScore) override
    {
        if (onDarts)
            onDarts(restScore);
        return recorded.askNumberOfDarts(restScore);
    }
    int askDartsAtDouble(const DoubleDartCounts &counts) override
    {
        if (onDoubles)
            onDoubles(counts);
        return recorded.askDartsAtDouble(counts);
    }
};

// The game-screen tests' one fixture: a game screen with scripted chance,
// and either scripted answers (ProbeDialogs) or the real message boxes and
// which-dart dialog. The dart timer's interval is the test's: 0 runs it as
// soon as the event loop does, NeverByItself leaves every dart to tick().
struct GameScreen {
    // Long enough that the dart timer never fires by itself during a test.
    static constexpr int NeverByItself = 3'600'000;
    // Level 4 ("4 - Normal"): a draw of L = 1 hits whatever the dart aims at.
    static constexpr int Level = 4;
    static constexpr float NoBouncer = 0.5f;
    static constexpr float Bouncer = 0.99f;

    struct Format {
        int legs = 1; // option indexes: 1 single, 2 best of 3, ...
        int sets = 1;
        int start = 501;
        int level = Level;
    };

    ScriptedRandom random;
    ProbeDialogs dialogs;
    std::unique_ptr<frmGame> screen;

    GameScreen(bool kestroStart, Format format, bool realBoxes = false, int dartInterval = 0);

    QString text(const char *name) const;
    const Match &match() const { return screen->match(); }
    QLineEdit *entry() const { return screen->findChild<QLineEdit *>("txtScore"); }
    QTimer *timer() const { return screen->findChild<QTimer *>("tmrDarts"); }
    QLabel *marker() const { return screen->findChild<QLabel *>("imgThrow"); }
    const std::vector<MessageBox> &boxes() const { return dialogs.recorded.boxes(); }

    // Shown and active, as the person meets it.
    void showActive() const;
    void tick() const { screen->tmrDarts_Timer(); }
    // The draws of a dart that lands where it is aimed.
    void pushHit()
    {
        random.push(NoBouncer);
        random.pushDraw(1);
    }
    void type(const QString &digits) const;
    void pressEnter() const;
    // Hover the OK or Cancel picture, then click the lit picture.
    void clickImage(const char *plain, const char *lit) const;
    // A dart that lands where it is aimed, thrown.
    void hit()
    {
        pushHit();
        tick();
    }
};

} // namespace tembrel::test
