#pragma once

#include "match/MatchOptions.h"
#include "match/Player.h"

#include <QWidget>

#include <array>
#include <utility>

#include <vector>

class QChartView;
class QLabel;
class QListWidget;

namespace tembrel {

class ImageButtonPair;
class ScreenScale;
class ScreenSkeleton;
struct ResultsSheet;

// The results screen of a match: the list of legs (with the leg a match was
// quit in, as far as it was played), the turns of the
// selected leg for both players with the rest after each, the match
// statistics, and below them the match as a chart (the running averages
// turn by turn, the darts per leg). OK, Enter or the close box emit okClicked(); the owner then
// closes it and shows the options screen. Ctrl+Z emits undoRequested(): the
// owner takes the match-winning turn back on the game screen. The screen
// answers once, with one or the other. F11 shows it full screen.
class frmViewResults : public QWidget {
    Q_OBJECT

public:
    frmViewResults(const ResultsSheet &results, const MatchOptions &options,
                   QWidget *parent = nullptr);

    // Shows a past match from the history: context (its date, format, level
    // and result) heads the screen, nothing can be taken back, and Esc
    // closes it as OK does.
    void showAsPastMatch(const QString &context);

    // The finer figures below each player's average, in the order shown.
    static constexpr std::size_t FigureCount = 6;
    static constexpr std::size_t FinishingFigure = 1;
    static constexpr std::size_t CheckoutPercentFigure = 2;
    static constexpr std::size_t FastLegsFigure = 5;

signals:
    void okClicked();
    void undoRequested();

private:
    // What the screen keeps of one leg (leg k at position k - 1).
    struct Leg {
        bool kestroStarted = false;
        int darts = 0; // the winner's; 0 in a leg never finished
        std::vector<int> youScores;
        std::vector<int> kestroScores;
    };

    void buildControls();
    void fillLegLists(const ResultsSheet &results);
    void fitFonts();
    void showStatistics(const ResultsSheet &results);
    void showFigures(const ResultsSheet &results);
    void showLeg(int leg);
    void ok();
    void answer(void (frmViewResults::*signal)());

    int m_start;
    std::vector<Leg> m_legs;
    bool m_answered = false;
    bool m_undoable = true;
    bool m_past = false;

    ScreenSkeleton *m_skeleton;
    ScreenScale *m_layout = nullptr;

    QListWidget *m_lstLegs = nullptr;
    QListWidget *m_lstSetsCount = nullptr;
    QListWidget *m_lstLegsCount = nullptr;
    QLabel *m_lblDartsCheck = nullptr;
    QLabel *m_lblPastMatch = nullptr;
    QLabel *m_imgThrow = nullptr;
    QLabel *m_lblRestscore = nullptr;
    QLabel *m_lblScoreListYou = nullptr;
    QLabel *m_lblListYou = nullptr;
    QLabel *m_lblListKestro = nullptr;
    QLabel *m_lblScoreListV = nullptr;
    // Per player (0 the person, 1 the Kestro Player).
    // The 180, 140+, 120+ and 100+ counts.
    PerPlayer<std::array<QLabel *, 4>> m_lblBandScore{};
    PerPlayer<QLabel *> m_lblAVG{};
    // Each figure's caption and value.
    PerPlayer<std::array<std::pair<QLabel *, QLabel *>, FigureCount>> m_lblFigure{};
    ImageButtonPair *m_ok = nullptr;
    // Below the results: the running averages and the darts per leg.
    QChartView *m_chtMatch = nullptr;
};

} // namespace tembrel
