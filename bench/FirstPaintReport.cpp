/*
 * Measures what starting a window costs a child process and reports it once the window is first
 * painted. FirstPaint watches one widget's events and, on its first paint, removes itself and
 * queues the callback behind a zero timer. The callback from reportAndEnd gathers peak memory and
 * CPU time through figures(), writes them as one line to the pipe, and ends the process.
 */
#include "FirstPaintReport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace tembrel::startup {

long peakMemoryKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind at position 0 matches only a line starting with the tag, and strtol skips the
        // blanks after its six characters: "VmHWM:   12345 kB" gives 12345.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    // -1 when the file cannot be read or lacks the line.
    return -1;
}

double processCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string figures()
{
    // Where the memory went, mapping by mapping, for a closer look.
    if (const char *folder = std::getenv("TEMBREL_STARTUP_SMAPS")) {
        std::ifstream smaps("/proc/self/smaps");
        std::ofstream(std::string(folder) + "/smaps." + std::to_string(::getpid()))
            << smaps.rdbuf();
    }
    return "memory " + std::to_string(peakMemoryKiB()) + " cpu " + std::to_string(processCpuMs());
}

void report(int fd, const std::string &message)
{
    const std::string line = message + "\n";
    [[maybe_unused]] const auto written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

std::function<void()> reportAndEnd(int fd)
{
    return [fd] {
        report(fd, figures());
        // _Exit runs no destructors or exit handlers, so nothing after the report adds to the
        // figures.
        std::_Exit(0);
    };
}

FirstPaint::FirstPaint(QWidget *widget, std::function<void()> done)
    : m_widget(widget), m_done(std::move(done))
{
    widget->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Paint && m_done) {
        m_widget->removeEventFilter(this);
        // Moving m_done out leaves it empty, so the check above stops any later paint from queuing
        // the callback again.
        QTimer::singleShot(0, this, [done = std::move(m_done)] { done(); });
    }
    return false;
}

} // namespace tembrel::startup
