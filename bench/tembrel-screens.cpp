// How fast the game screen draws when it is large: a whole repaint at
// 3840 x 2160, and the time from F11 to the first paint full screen.
//
//   tembrel-screens [--rounds N] [--table]
//
// Prints the median and the slowest of N rounds (default 15); with --table,
// the two rows of the program's performance table instead (tab-separated:
// figure, goal, measured, ratio). Run it on the display to measure: under
// Xvfb with a 3840 x 2160 screen the full screen is 4K as well; on Qt's
// offscreen platform the full screen is that platform's screen.

#include "ParseNumber.h"
#include "match/MatchOptions.h"
#include "opponent/SeededRandom.h"
#include "screens/frmGame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tembrel::frmGame;

constexpr double RepaintGoalMs = 16.0; // one frame at 60 Hz

struct Spread {
    double median = 0;
    double slowest = 0;
};

Spread spreadOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    return {n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2, ms.back()};
}

// Sees the window's paint events, with the size it was painted at.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    QSize lastPainted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint)
            m_painted = m_window->size();
        return false;
    }

private:
    QWidget *m_window;
    QSize m_painted;
};

// A whole repaint of the game screen at 3840 x 2160: its background, every
// label and picture, drawn into the window and flushed.
std::vector<double> repaints(frmGame &game, int rounds)
{
    game.resize(3840, 2160);
    QApplication::processEvents();
    game.repaint(); // the pictures for the size are drawn once, here
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        game.repaint();
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}

// F11 on the game screen at its design size, until the window has been
// painted at full-screen size; then F11 back.
std::vector<double> fullScreens(frmGame &game, int rounds)
{
    PaintWatch watch(&game);
    std::vector<double> ms;
    const QSize whole = game.screen()->geometry().size();
    for (int i = 0; i < rounds; ++i) {
        game.showNormal();
        game.resize(game.minimumSizeHint().expandedTo(QSize(695, 507)));
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
        QApplication::sendEvent(&game, &f11);
        while (watch.lastPainted() != whole && clock.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ms.push_back(clock.nsecsElapsed() / 1e6);
        QApplication::sendEvent(&game, &f11);
        QApplication::processEvents();
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 15;
    bool table = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            const auto n = tembrel::parseNumber<int>(argv[++i]);
            if (!n || *n < 1 || *n > 1000) {
                std::fprintf(stderr, "tembrel-screens: --rounds takes 1 to 1000\n");
                return 2;
            }
            rounds = *n;
        } else if (std::strcmp(argv[i], "--table") == 0) {
            table = true;
        } else {
            std::fprintf(stderr, "Usage: tembrel-screens [--rounds N] [--table]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);
    tembrel::SeededRandom random(1);
    frmGame game({1, 1, 4, 501}, false, random);
    game.show();
    QApplication::processEvents();

    const Spread repaint = spreadOf(repaints(game, rounds));
    const Spread f11 = spreadOf(fullScreens(game, rounds));
    const QSize whole = game.screen()->geometry().size();
    const QString platform = QGuiApplication::platformName();
    if (table) {
        std::printf(
            "A whole repaint of the game screen at 3840 × 2160 (%s)\tunder %.0f ms\t%.1f ms "
            "(slowest %.1f)\t%.2f of the goal\n",
            qPrintable(platform), RepaintGoalMs, repaint.median, repaint.slowest,
            repaint.median / RepaintGoalMs);
        std::printf("F11 to the first full-screen paint of the game screen, %d × %d (%s)\tnone\t"
                    "%.1f ms (slowest %.1f)\t–\n",
                    whole.width(), whole.height(), qPrintable(platform), f11.median, f11.slowest);
        return 0;
    }
    std::printf("platform %s, %d rounds\n", qPrintable(platform), rounds);
    std::printf("repaint at 3840 x 2160: median %.2f ms, slowest %.2f ms (goal under %.0f ms)\n",
                repaint.median, repaint.slowest, RepaintGoalMs);
    std::printf("F11 to the first paint at %d x %d: median %.2f ms, slowest %.2f ms\n",
                whole.width(), whole.height(), f11.median, f11.slowest);
    return 0;
}
