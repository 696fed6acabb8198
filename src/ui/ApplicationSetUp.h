#pragma once

namespace tembrel {

// What the program tells the desktop before its first window: the id of its
// desktop entry, its version and its icon, which the message boxes use too;
// and the style of its windows, the desktop's own (ProgramStyle).
// main() calls it right after making the application object, and so does
// the start-up comparison bench/tembrel-startup, to start as the program does.
void setUpApplication();

// Keeps each window's size and full-screen state between runs, in the
// user's configuration folder (~/.config/tembrel/tembrel.conf, or
// $XDG_CONFIG_HOME/tembrel/ when that is an absolute path). The
// program's own start only, after setUpApplication(): tests keep nothing, or
// keep it in a file of their own (WindowSize::keepIn()).
void keepWindowSizes();

} // namespace tembrel
