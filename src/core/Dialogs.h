#pragma once

#include "match/DoubleDartCounts.h"

#include <string>
#include <utility>

namespace tembrel {

// The seam through which the logic talks to the person. The logic never opens
// a window: it describes a message box as data and hands it to Dialogs, which
// the screens implement with real message boxes and tests with a scripted fake.

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Critical };
enum class Answer { Ok, Yes, No };

struct MessageBox {
    std::string text; // lines separated by "\r\n"
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // The answer Enter gives in a Yes/No box.
    Answer defaultAnswer = Answer::Yes;

    bool operator==(const MessageBox &) const = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows a modal message box and returns the button the person chose.
    virtual Answer show(const MessageBox &box) = 0;

    // Asks how many darts the person used for a checkout of restScore: 1 to 3,
    // or 0 when the person withdraws the checkout ("Sorry, no check").
    virtual int askNumberOfDarts(int restScore) = 0;

    // Asks how many of the turn's darts were thrown at a double, one of
    // counts. Only a match that counts them asks; whoever never plays one
    // answers as Enter does.
    virtual int askDartsAtDouble(const DoubleDartCounts &counts) { return counts.likeliest(); }
};

// An internal error that the person cannot cause: a critical box titled
// "Error" with one OK button, after which play goes on.
inline MessageBox errorBox(std::string text)
{
    return {std::move(text), "Error", Buttons::Ok, Icon::Critical};
}

// "Are you sure you want to quit this game ?", for a match and a drill alike.
// No is the default: Esc and then Enter, an easy slip while typing scores,
// must not throw the game away.
inline MessageBox quitBox()
{
    return {"Are you sure you want to quit this game ?", "Quit", Buttons::YesNo, Icon::None,
            Answer::No};
}

} // namespace tembrel
