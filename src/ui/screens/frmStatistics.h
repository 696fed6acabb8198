#pragma once

#include "HistoryStatistics.h"
#include "StatisticsFilter.h"
#include "StatisticsRow.h"
#include "screens/StatisticsPeriod.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeView;

namespace tembrel {

class DrillStatisticsPage;
class HistoryStore;
class ImageButtonPair;
class PastMatchesModel;
class ScreenScale;
class ScreenSkeleton;

// The person's statistics over the finished matches of the history: a
// table per level and overall, the person's figures beside the Kestro
// Player's with the personal bests and their dates, the average and the
// darts per leg won over time as charts, and the list of past matches,
// newest first. An empty history shows a short invitation instead of empty
// axes.
//
// Everything shown follows the matches in view: one start score or all (at
// first the newest match's, so that averages from different start scores do
// not mix), one level or all, and all time, the last 30 days or the days
// since a date. The history is read once, when the screen opens; narrowing
// works on the rows in memory.
//
// Double-click or Enter on a past match emits matchOpened(); the owner
// shows it on the results screen. "Export to CSV..." writes every turn of
// the matches in view to a file chosen in a save dialog. OK, Esc and the close box
// close the window and emit closed().
//
// "Drills" in the chooser at the top right shows the drills the person
// plays alone (DrillStatisticsPage) in place of all the above; "Export
// drills to CSV..." there goes through the same dialog and rules.
//
// The screen lays out at its design size and scales with its window, like
// the program's other screens; its parts (the figures per level, the
// person's beside the Kestro Player's, the charts, the past matches) are on
// tabs whose texts never shrink below their size at scale 1: on a small
// display a table or the list scrolls rather than shrinks.
class frmStatistics : public QWidget {
    Q_OBJECT

public:
    // Asks where to save the export: a file name, empty when cancelled.
    using SaveFileName = std::function<QString(QWidget *parent, const QString &suggested)>;

    explicit frmStatistics(const HistoryStore &store, QWidget *parent = nullptr);

    // Who is asked for the export's file: a save dialog unless replaced.
    void setSaveFileName(SaveFileName ask) { m_saveFileName = std::move(ask); }

    // Seconds since 1970: "the last 30 days" count back from it. The
    // system clock unless replaced.
    void setClock(std::function<std::int64_t()> clock);

    const HistoryStatistics &statistics() const { return m_statistics; }
    // Which matches are in view, as the controls choose them.
    const StatisticsFilter &filter() const { return m_filter; }

    // The days "the last days" reaches back.
    static constexpr int RecentDays = StatisticsPeriod::RecentDays;

    // Asks for a file and writes the turns of the matches in view to it as
    // CSV; a failure
    // is told in a message box. An existing file is replaced only when the
    // person says so, a read-only one never: the person chooses again. True
    // when the file was written.
    bool exportCsv();

    // The export's file name offered in the save dialog: the matches in view
    // named after their narrowing, e.g. tembrel-history-501-level-6-last-30-days.csv;
    // tembrel-history.csv for them all.
    QString exportName() const;
    // The folder the save dialog opens in: the last export's while it is
    // there, else the person's home.
    static QString exportFolder();
    // Likewise every turn of the drill sessions, by the same rules.
    bool exportDrillsCsv();
    static QString defaultDrillsExportName() { return QStringLiteral("tembrel-drills.csv"); }

    // The drills' page, shown in place of the matches' when chosen.
    DrillStatisticsPage *drillsPage() const { return m_drills; }

signals:
    void matchOpened(qint64 id);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Asks before path is replaced, and tells why a read-only file is not;
    // true when the export may go there.
    bool mayExportTo(const QString &path);
    // The exports' one way: asks for a file, suggesting name, and writes
    // what ("history", "drills") to it through write.
    bool exportTo(const QString &name, const QString &what,
                  const std::function<void(const std::string &path)> &write);
    // The drills' page in place of everything the matches show, or back.
    void showDrills(bool drills);
    void buildControls();
    void buildFilters();
    // Works the figures out afresh for the matches the controls choose, and
    // shows them.
    void narrow();
    void fillLevels();
    void fillFigures();
    void fillMatches();
    // The date of "Since...", made when first chosen.
    QDateEdit *sinceEdit();
    void placeSinceEdit();
    void fitMatchColumns();
    void showEmpty(const QString &text);
    void rescaled(qreal scale);
    // The scale of the tabs' texts and charts: the screen's, but never below 1.
    qreal partScale() const { return std::max<qreal>(m_scale, 1); }
    // Both charts made anew from the figures, at the screen's scale.
    void makeCharts();
    void openCurrentMatch();
    bool handleKey(QKeyEvent *key, QObject *receiver);

    const HistoryStore &m_store;
    std::vector<StatisticsRow> m_rows; // every finished match, oldest first
    StatisticsFilter m_filter;
    HistoryStatistics m_statistics;
    std::function<std::int64_t()> m_clock;
    qreal m_scale = 1;
    SaveFileName m_saveFileName;
    ScreenSkeleton *m_skeleton;
    ScreenScale *m_layout = nullptr;

    QLabel *m_lblEmpty = nullptr;
    QComboBox *m_cboStart = nullptr;
    QComboBox *m_cboLevel = nullptr;
    QComboBox *m_cboPeriod = nullptr;
    QDateEdit *m_datSince = nullptr;  // made when first needed
    QTabWidget *m_tabParts = nullptr; // the parts below, one to a tab
    QTableWidget *m_tblLevels = nullptr;
    QTableWidget *m_tblFigures = nullptr;
    QLabel *m_lblFinishing = nullptr; // what the finishing rate counts
    QLabel *m_lblMatches = nullptr;
    QTreeView *m_lstMatches = nullptr;
    PastMatchesModel *m_matches = nullptr;
    QChartView *m_chtAverage = nullptr;
    QChartView *m_chtDarts = nullptr;
    QLabel *m_lblNoMatch = nullptr; // in the charts' place when no match is in view
    QPushButton *m_cmdExport = nullptr;
    QLabel *m_lblExported = nullptr; // says when the export's file is written
    ImageButtonPair *m_ok = nullptr;
    QComboBox *m_cboShow = nullptr; // matches or drills
    DrillStatisticsPage *m_drills = nullptr;
    std::vector<QPointer<QWidget>> m_matchPage; // hidden while the drills show
};

} // namespace tembrel
