// How fast the statistics screen opens on a long history: from the moment
// it is asked for until its window, charts included, has been painted and
// flushed once.
//
//   tembrel-statistics [--rounds N] [--table] FILE
//
// FILE is a history (tembrel-history-fill makes one). Opens it as the
// program does at start-up, then opens the screen on it N times (default
// 15) in one process, each time anew, and prints the median and the
// slowest; the first opening pays for what is loaded once per run (Qt
// Charts' and the fonts' first use), so it is the first time a person opens
// the screen. With --table, rows of the program's performance table
// instead (tab-separated: figure, goal, measured, ratio). It then exports
// the history to CSV beside FILE, times it and removes the file.
//
// The opening at start-up is in the background once a screen is painted;
// it gives the longest time the screens' thread was kept from its events
// meanwhile, beside the time the opening itself takes (the statistics'
// rows are read in it).
//
// It also times what the screen does with the history: the one query that
// reads every finished match's row, the narrowing of those rows in memory
// (HistoryStatistics::of: by start score, level and period), and the
// screen narrowed through its controls, tables, charts and list made anew
// and painted.

#include "FirstPaintReport.h"
#include "HistorySession.h"
#include "HistoryStore.h"
#include "ParseNumber.h"
#include "screens/frmStatistics.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double GoalMs = 150.0;
constexpr double ExportGoalMs = 2000.0;
constexpr double StallGoalMs = 50.0;

struct Opening {
    double stallMs = 0; // the longest gap between two turns of the event loop
    double openMs = 0;  // from the paint until the history was open
};

// The history opened as the program opens it at start-up: in a thread of
// its own once a screen is painted, the statistics' rows read there too. A
// timer due every millisecond measures how long the screens' thread goes
// without handling its events.
Opening openAsAtStartUp(tembrel::HistorySession &session)
{
    QWidget screen;
    screen.resize(600, 400);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop settled;
    QObject::connect(&session, &tembrel::HistorySession::settled, &settled, &QEventLoop::quit);
    session.openWhenPainted(&screen);
    screen.show();
    clock.start();
    beat.start();
    settled.exec();
    return {static_cast<double>(longest) / 1e6, static_cast<double>(clock.nsecsElapsed()) / 1e6};
}

constexpr double NarrowGoalMs = 100.0;

double msSince(const QElapsedTimer &clock)
{
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The median and the slowest of ms, which it sorts.
std::pair<double, double> medianAndSlowest(std::vector<double> &ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    return {n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2, ms.back()};
}

// The filters a person narrows to, one after the other: each start score,
// a level, the last 30 days of the history and a date, and all at once.
std::vector<tembrel::StatisticsFilter> filtersOver(const std::vector<tembrel::StatisticsRow> &rows)
{
    const std::int64_t newest = rows.empty() ? 0 : rows.back().match.started;
    const std::int64_t month = std::int64_t{30} * 24 * 60 * 60;
    std::vector<tembrel::StatisticsFilter> filters{{}};
    for (int start : {170, 301, 501, 701, 1001})
        filters.push_back({start, 0, 0});
    filters.push_back({0, 5, 0});
    filters.push_back({0, 0, newest - month});
    filters.push_back({0, 0, newest - 12 * month});
    filters.push_back({501, 5, newest - 12 * month});
    return filters;
}

// From the request to the first paint, flushed: the screen reads the
// history, builds its table, list and charts, lays out and paints.
double openOnce(const tembrel::HistoryStore &store)
{
    QElapsedTimer clock;
    clock.start();
    tembrel::frmStatistics screen(store);
    QEventLoop painted;
    tembrel::startup::FirstPaint watch(&screen, [&painted] { painted.quit(); });
    screen.show();
    painted.exec();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    screen.hide();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 15;
    bool table = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = tembrel::parseNumber<int>(argv[++i]).value_or(0);
        } else if (std::strcmp(argv[i], "--table") == 0) {
            table = true;
        } else if (argv[i][0] != '-' && path.empty()) {
            path = argv[i];
        } else {
            path.clear();
            break;
        }
    }
    if (path.empty() || rounds < 1 || rounds > 1000) {
        std::fprintf(stderr, "Usage: tembrel-statistics [--rounds 1..1000] [--table] FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    // The statistics screen opens on the store the program opened at
    // start-up, as the person meets it.
    std::string fault;
    tembrel::HistorySession session(
        path,
        [&fault](const tembrel::MessageBox &box) {
            fault = box.text;
            return box.defaultAnswer;
        },
        [](const tembrel::KeptMatch &, const std::vector<tembrel::PlayedTurn> &) { return true; });
    const Opening atStartUp = openAsAtStartUp(session);
    tembrel::HistoryStore *store = session.store();
    if (!store) {
        std::fprintf(stderr, "tembrel-statistics: %s\n", fault.c_str());
        return 1;
    }
    const std::size_t matches = store->matches().size();

    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i)
        ms.push_back(openOnce(*store));
    // The first opening in this fresh process: the one a person waits for.
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());

    // The export of the whole history, into a file beside it.
    const std::string csv = path + ".bench.csv";
    QElapsedTimer exportClock;
    exportClock.start();
    store->exportCsv(csv);
    const double exportMs = static_cast<double>(exportClock.nsecsElapsed()) / 1e6;
    const double csvMegabytes = static_cast<double>(std::filesystem::file_size(csv)) / 1e6;
    std::filesystem::remove(csv);
    const std::size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    const double slowest = ms.back();

    // The one query of the rows the screen narrows, as the opening makes
    // it in the background: each round on the history opened anew.
    std::vector<double> readMs;
    std::vector<tembrel::StatisticsRow> rows;
    for (int i = 0; i < rounds; ++i) {
        const auto fresh = tembrel::HistoryStore::open(path);
        if (!fresh.store)
            return 1;
        QElapsedTimer clock;
        clock.start();
        rows = fresh.store->statisticsRows();
        readMs.push_back(msSince(clock));
    }
    const auto [readMedian, readSlowest] = medianAndSlowest(readMs);

    // Narrowing in memory: each filter in turn, the slowest of a round
    // counted.
    const std::vector<tembrel::StatisticsFilter> filters = filtersOver(rows);
    std::vector<double> narrowMs;
    for (int i = 0; i < rounds; ++i) {
        double slowestFilter = 0;
        for (const tembrel::StatisticsFilter &filter : filters) {
            QElapsedTimer clock;
            clock.start();
            const tembrel::HistoryStatistics statistics =
                tembrel::HistoryStatistics::of(rows, filter);
            slowestFilter = std::max(slowestFilter, msSince(clock));
        }
        narrowMs.push_back(slowestFilter);
    }
    const auto [narrowMedian, narrowSlowest] = medianAndSlowest(narrowMs);

    // The screen narrowed by its start score control: every figure, both
    // charts and the list made anew, then painted.
    std::vector<double> screenMs;
    {
        tembrel::frmStatistics screen(*store);
        screen.show();
        QEventLoop painted;
        tembrel::startup::FirstPaint watch(&screen, [&painted] { painted.quit(); });
        painted.exec();
        auto *start = screen.findChild<QComboBox *>(QStringLiteral("cboStart"));
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer clock;
            clock.start();
            start->setCurrentIndex((start->currentIndex() + 1) % start->count());
            screen.repaint();
            screenMs.push_back(msSince(clock));
        }
    }
    const auto [screenMedian, screenSlowest] = medianAndSlowest(screenMs);
    const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    const QString platform = QGuiApplication::platformName();
    if (table) {
        std::printf("The statistics screen with %zu matches, first opened in a fresh process, to "
                    "its first paint (%s; the file %.1f MB)\tunder %.0f ms\t%.1f ms\t%.2f of the "
                    "goal\n",
                    matches, qPrintable(platform), megabytes, GoalMs, first, first / GoalMs);
        std::printf("The statistics screen with %zu matches, opened again, to its first paint "
                    "(%s)\tunder %.0f ms\t%.1f ms (slowest %.1f)\t%.2f of the goal\n",
                    matches, qPrintable(platform), GoalMs, median, slowest, median / GoalMs);
        std::printf("Opening the history of %zu matches at start-up: the longest the screens "
                    "waited for their events (the opening took %.0f ms)\tunder %.0f ms\t%.1f "
                    "ms\t%.2f of the goal\n",
                    matches, atStartUp.openMs, StallGoalMs, atStartUp.stallMs,
                    atStartUp.stallMs / StallGoalMs);
        std::printf("Export of %zu matches to CSV (%.1f MB)\tunder %.0f ms\t%.1f ms\t%.2f of "
                    "the goal\n",
                    matches, csvMegabytes, ExportGoalMs, exportMs, exportMs / ExportGoalMs);
        std::printf("The statistics' read of %zu finished matches' rows, one query, made as the "
                    "history opens in the background\tnone: part of the opening\t%.1f ms (slowest "
                    "%.1f)\t–\n",
                    rows.size(), readMedian, readSlowest);
        std::printf("Narrowing %zu matches in memory (start score, level, period; the slowest of "
                    "%zu filters)\tunder %.0f ms\t%.2f ms (slowest %.2f)\t%.3f of the goal\n",
                    rows.size(), filters.size(), NarrowGoalMs, narrowMedian, narrowSlowest,
                    narrowMedian / NarrowGoalMs);
        std::printf("The statistics screen narrowed to another start score, %zu matches: figures, "
                    "charts and list anew, painted (%s)\tunder %.0f ms\t%.1f ms (slowest "
                    "%.1f)\t%.2f of the goal\n",
                    rows.size(), qPrintable(platform), NarrowGoalMs, screenMedian, screenSlowest,
                    screenMedian / NarrowGoalMs);
        return 0;
    }
    std::printf("platform %s, %d rounds, %zu finished matches, file %.1f MB\n",
                qPrintable(platform), rounds, matches, megabytes);
    std::printf("to the first paint: first %.1f ms, median %.1f ms, slowest %.1f ms (goal under "
                "%.0f ms)\n",
                first, median, slowest, GoalMs);
    std::printf("opening the history at start-up: %.1f ms, the screens' longest wait %.1f ms "
                "(goal under %.0f ms)\n",
                atStartUp.openMs, atStartUp.stallMs, StallGoalMs);
    std::printf("export to CSV: %.1f ms, %.1f MB (goal under %.0f ms)\n", exportMs, csvMegabytes,
                ExportGoalMs);
    std::printf("statistics rows read (in the background as the history opens): median %.1f ms, "
                "slowest %.1f ms (%zu rows)\n",
                readMedian, readSlowest, rows.size());
    std::printf("narrowing in memory, slowest of %zu filters: median %.2f ms, slowest %.2f ms "
                "(goal under %.0f ms)\n",
                filters.size(), narrowMedian, narrowSlowest, NarrowGoalMs);
    std::printf("the screen narrowed, painted: median %.1f ms, slowest %.1f ms (goal under %.0f "
                "ms)\n",
                screenMedian, screenSlowest, NarrowGoalMs);
    return 0;
}
