#pragma once

// What a child of tembrel-startup reports, shared by every program it starts:
// Tembrel's own start-up and the plain form. The child writes one line to a
// pipe when its window has been painted and flushed once, then ends.

#include <QObject>

#include <functional>
#include <string>

class QWidget;

namespace tembrel::startup {

// The peak resident memory so far, in KiB: VmHWM of /proc/self/status.
long peakMemoryKiB();

// The CPU time the process has used so far, all threads, in ms: from the
// fork, so the program's loading counts too.
double processCpuMs();

// "memory KIB cpu MS": what every child reports at its first paint. With
// TEMBREL_STARTUP_SMAPS set to a folder, the child also saves its
// /proc/self/smaps there as smaps.PID.
std::string figures();

// Writes message and a newline to fd and closes it.
void report(int fd, const std::string &message);

// Calls done() once the widget has been painted for the first time: the
// paint event arrives while the window's contents are being drawn; the
// zero timer fires once that drawing, the children's included, has been
// flushed to the window.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *widget, std::function<void()> done);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
    std::function<void()> m_done;
};

// For a FirstPaint: reports figures() to fd and ends the process at once,
// so nothing after the first paint counts.
std::function<void()> reportAndEnd(int fd);

} // namespace tembrel::startup
