#pragma once

#include <QString>

#include <array>

namespace tembrel {

// The player's own settings from the options screen's Settings menu: the
// caller on or off, the Kestro Player's pace, and whether darts at a double
// are counted; and the folder the history was last exported to. They are
// kept between runs in the settings file of the window sizes
// (WindowSize::keptIn()); with no file (the tests' default) they hold for
// the run only. A value in the file
// that is not one of these choices reads as the default and stays there
// until the player chooses anew.
namespace PlayerSettings {

// One choice of the Kestro Player's pace.
struct Pace {
    int interval;        // ms between two darts
    const char *caption; // the menu item
};

// The usual pace first; the last throws as fast as a dart can be followed
// by eye, still one at a time.
inline constexpr int DefaultPace = 1500;
inline constexpr std::array<Pace, 4> Paces{{{1500, "1.5 seconds a dart"},
                                            {1000, "1 second a dart"},
                                            {500, "0.5 seconds a dart"},
                                            {200, "As fast as you can follow"}}};

bool caller();
void setCaller(bool on);

// Whether the person's darts at a double are counted (asked after a turn
// where more than one count fits): off unless chosen.
bool countDartsAtDouble();
void setCountDartsAtDouble(bool on);

// The dart timer's interval in ms: one of Paces.
int pace();
void setPace(int interval);

// The folder of the last export, where the next one's save dialog opens;
// empty until an export is written.
QString exportFolder();
void setExportFolder(const QString &folder);

// Forgets the values of the run that are kept in no file (tests).
void resetForRun();

} // namespace PlayerSettings

} // namespace tembrel
