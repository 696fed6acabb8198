#pragma once

namespace tembrel {

// What the program tells the desktop before its first window: the id of its
// desktop entry, its version and its icon, which the message boxes use too;
// and the style of its windows, the desktop's own (ProgramStyle).
// main() calls it right after making the application object, and so does
// the start-up comparison bench/tembrel-startup, to start as the program does.
void setUpApplication();

} // namespace tembrel
