// tembrel-pictures: draws the README's pictures from the program's real
// screens, the same on every run.
//
//   tembrel-pictures HISTORY OUTPUT-DIR
//
// writes OUTPUT-DIR/game.png, the game screen in the help's sample match (a
// fixed seed), and OUTPUT-DIR/statistics.png, the statistics screen on the
// history file HISTORY (tembrel-history-fill makes one from a seed). Each
// screen is shown at its own size, as it first opens, and grabbed. Exits 1
// when a screen could not be drawn as planned, 2 on wrong usage.

#include "ApplicationSetUp.h"
#include "HistoryStore.h"
#include "screens/HelpPictures.h"
#include "screens/frmGame.h"
#include "screens/frmStatistics.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {

bool save(QWidget &screen, const QString &file)
{
    screen.show();
    QCoreApplication::processEvents();
    const QPixmap picture = screen.grab();
    screen.hide();
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "tembrel-pictures: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s: %d x %d\n", qPrintable(file), picture.width(), picture.height());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: tembrel-pictures HISTORY OUTPUT-DIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    // The program's own style and icon, as the person sees the screens.
    tembrel::setUpApplication();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tembrel-pictures: cannot create %s\n", argv[2]);
        return 1;
    }

    tembrel::HelpPictures::SampleGame game;
    for (const QString &problem : game.problems())
        std::fprintf(stderr, "tembrel-pictures: %s\n", qPrintable(problem));
    if (!game.problems().isEmpty() || !save(game.screen(), folder + QStringLiteral("/game.png")))
        return 1;

    auto opened = tembrel::HistoryStore::open(argv[1]);
    if (!opened.store) {
        std::fprintf(stderr, "tembrel-pictures: %s\n", opened.fault->box().text.c_str());
        return 1;
    }
    if (opened.store->matches().empty()) {
        std::fprintf(stderr, "tembrel-pictures: %s holds no finished match\n", argv[1]);
        return 1;
    }
    tembrel::frmStatistics statistics(*opened.store);
    return save(statistics, folder + QStringLiteral("/statistics.png")) ? 0 : 1;
}
