// Compiled with the core's settings by the test core_rejects_ui_include,
// which passes only when this screen header is not found.
#include "widgets/ScreenWindow.h"
