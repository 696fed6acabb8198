// Compiled with the core's settings by the test
// core_rejects_qt_include, which passes only when this include is not found.
#include <QObject>
