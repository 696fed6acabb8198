#pragma once

#include "HistoryStatistics.h"

#include <QWidget>

#include <functional>

class QChartView;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;

namespace tembrel {

class HistoryStore;
class ImageButtonPair;
class PastMatchesModel;
class ScreenSkeleton;

// The person's statistics over every finished match of the history: a
// table per level and overall, the personal bests with their dates, the
// average and the darts per leg won over time as charts, and the list of
// past matches, newest first. An empty history shows a short invitation
// instead of empty axes.
//
// Double-click or Enter on a past match emits matchOpened(); the owner
// shows it on the results screen. "Export to CSV..." writes every turn of
// the history to a file chosen in a save dialog. OK, Esc and the close box
// close the window and emit closed().
//
// The screen lays out at its design size and scales with its window, like
// the program's other screens.
class frmStatistics : public QWidget {
    Q_OBJECT

public:
    // Asks where to save the export: a file name, empty when cancelled.
    using SaveFileName = std::function<QString(QWidget *parent, const QString &suggested)>;

    explicit frmStatistics(const HistoryStore &store, QWidget *parent = nullptr);

    // Who is asked for the export's file: a save dialog unless replaced.
    void setSaveFileName(SaveFileName ask) { m_saveFileName = std::move(ask); }

    const HistoryStatistics &statistics() const { return m_statistics; }

    // Asks for a file and writes the history's turns to it as CSV; a failure
    // is told in a message box. True when the file was written.
    bool exportCsv();

    // The default file name of the export.
    static QString defaultExportName() { return QStringLiteral("tembrel-history.csv"); }

signals:
    void matchOpened(qint64 id);
    void closed();

private:
    void buildControls();
    void fillLevels();
    void fillBests();
    void showEmpty(const QString &text);
    void rescaled(qreal scale);
    void openCurrentMatch();
    bool handleKey(QKeyEvent *key, QObject *receiver);

    const HistoryStore &m_store;
    HistoryStatistics m_statistics;
    SaveFileName m_saveFileName;
    ScreenSkeleton *m_skeleton;

    QLabel *m_lblEmpty = nullptr;
    QTableWidget *m_tblLevels = nullptr;
    QLabel *m_lblBests = nullptr;
    QLabel *m_lblBestValues[4] = {};
    QLabel *m_lblBestDates[4] = {};
    QLabel *m_lblMatches = nullptr;
    QTreeView *m_lstMatches = nullptr;
    PastMatchesModel *m_matches = nullptr;
    QChartView *m_chtAverage = nullptr;
    QChartView *m_chtDarts = nullptr;
    QPushButton *m_cmdExport = nullptr;
    QLabel *m_lblExported = nullptr; // says when the export's file is written
    ImageButtonPair *m_ok = nullptr;
};

} // namespace tembrel
