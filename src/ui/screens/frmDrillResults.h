#pragma once

#include "practice/DrillOptions.h"

#include <QWidget>

#include <optional>
#include <vector>

class QChartView;
class QLabel;

namespace tembrel {

class Drill;
class ImageButtonPair;
class ScreenScale;
class ScreenSkeleton;

// The results screen of a drill played to its end: the drill's name and
// settings, its figures (a row each: what it counts and the value), the
// person's best of the same drill played alike, and a chart of the session
// where one reads well: the hit rate per target around the clock, the points
// and hits round by round in the 27 game, what each level of the Kestro
// Player finishes of checkout practice's range beside the person, the score
// per turn of a scoring round.
//
// Everything is read from the drill when the screen is made; the screen
// keeps no reference to it. OK, Enter, Esc and the close box emit okClicked()
// once; the owner then closes it and shows the options screen. F11 shows it
// full screen; at any size it keeps its layout, scaled.
class frmDrillResults : public QWidget {
    Q_OBJECT

public:
    // earlierBest: the person's best figure of the same drill played alike
    // before this session, if any. Without a history (historyKept false)
    // nothing is said of a best.
    frmDrillResults(const Drill &drill, std::optional<double> earlierBest, bool historyKept = true,
                    QWidget *parent = nullptr);

    // Whether this session beat every earlier one of its kind and settings.
    bool newBest() const { return m_newBest; }

    // The most figure rows a drill shows.
    static constexpr int FigureRows = 6;

signals:
    void okClicked();

private:
    struct Row {
        QString caption;
        QString value;
    };

    void buildControls();
    void showRows(const std::vector<Row> &rows, qreal scale);
    void showBest(DrillKind kind, double figure, std::optional<double> earlierBest,
                  bool historyKept);
    void rescale(qreal scale);
    void ok();

    ScreenSkeleton *m_skeleton;
    ScreenScale *m_layout = nullptr;
    bool m_newBest = false;
    bool m_answered = false;

    QLabel *m_lblDrill = nullptr;
    QLabel *m_lblSettings = nullptr;
    std::vector<std::pair<QLabel *, QLabel *>> m_lblRows; // caption, value
    QLabel *m_lblBest = nullptr;
    QLabel *m_lblNewBest = nullptr;
    QLabel *m_lblLevels = nullptr;
    QChartView *m_chtDrill = nullptr;
    ImageButtonPair *m_ok = nullptr;
};

} // namespace tembrel
