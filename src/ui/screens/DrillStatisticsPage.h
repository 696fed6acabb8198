#pragma once

#include "DrillStatistics.h"
#include "StatisticsFilter.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QChartView;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

namespace tembrel {

class HistoryStore;

// The statistics screen's page of the drills the person plays alone: one
// drill and its settings at a time, chosen among those played to the end,
// and one period (as the matches' page offers them). It shows the figures of
// the sessions in view (how many, their mean, the best and the latest with
// their dates), the sessions themselves newest first, and a chart of the
// figure over time. For checkout practice, the finishes made in each range
// stand beside what each level of the Kestro Player finishes of the same
// range, both in whole percent by one rule (FinishFigures::percent).
//
// The drills are read once, when the page is made; narrowing works on them
// in memory. An empty drill history shows one line instead. "Export drills
// to CSV..." asks the owner to export (exportRequested()), which knows the
// save dialog and the rules for a file that exists.
//
// The page is made at its design size; the screen it stands on scales it.
class DrillStatisticsPage : public QWidget {
    Q_OBJECT

public:
    // The page's size at scale 1. Its bottom right corner is left bare, for
    // the screen's own buttons.
    static constexpr QSize DesignSize{996, 672};

    explicit DrillStatisticsPage(const HistoryStore &store, QWidget *parent = nullptr);

    // Seconds since 1970: "the last 30 days" count back from it.
    void setClock(std::function<std::int64_t()> clock);

    const DrillStatistics &statistics() const { return m_statistics; }
    // The drill and settings chosen; none when no drill was played.
    const DrillFigures *shown() const;
    const StatisticsFilter &filter() const { return m_filter; }

signals:
    void exportRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    QDateEdit *sinceEdit();
    // Works the figures out afresh for the period chosen, and shows them.
    void narrow();
    void fill();
    void fillFigures(const DrillFigures *figures);
    void fillSessions(const DrillFigures *figures);
    void fillFinishes(const DrillFigures *figures);
    void makeChart(const DrillFigures *figures);
    // The settings the drill chooser shows; only while there are any.
    const DrillOptions &chosen() const;
    qreal scale() const;

    std::vector<DrillStatisticsRow> m_rows; // oldest first
    std::vector<DrillOptions> m_settings;   // the chooser's, in its order
    StatisticsFilter m_filter;
    DrillStatistics m_statistics;
    std::function<std::int64_t()> m_clock;

    QLabel *m_lblEmpty = nullptr;
    QComboBox *m_cboDrill = nullptr;
    QComboBox *m_cboPeriod = nullptr;
    QDateEdit *m_datSince = nullptr; // made when first needed
    QTableWidget *m_tblFigures = nullptr;
    QLabel *m_lblCompare = nullptr;
    QTreeWidget *m_lstSessions = nullptr;
    QChartView *m_chtFigure = nullptr;
    QLabel *m_lblNoSessions = nullptr;
    QLabel *m_lblMeaning = nullptr;
    QTableWidget *m_tblLevels = nullptr;
    QPushButton *m_cmdExport = nullptr;
};

} // namespace tembrel
