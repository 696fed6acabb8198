#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace tembrel {

class Dialogs;
class RandomSource;
class ScreenScale;
class ScreenSkeleton;
struct MatchOptions;

// The bull-off: the person clicks where their dart landed on a picture of a
// dartboard, the Kestro Player's distance is drawn at random for its level,
// and the nearer player throws first. The first press on the picture
// decides, shows both distances in a "Bulls score" box, hides the screen and
// emits decided(). Esc hides it and emits cancelled(); the close box does the
// same and then emits closed(), after which the owner discards the screen.
class frmGoForBull : public QWidget {
    Q_OBJECT

public:
    // options: read for the level at the moment of the press. dialogs: null
    // for real message boxes; tests hand in a scripted stand-in.
    frmGoForBull(const MatchOptions &options, RandomSource &random, Dialogs *dialogs = nullptr,
                 QWidget *parent = nullptr);
    ~frmGoForBull() override;

    // Who throws first according to the last decision; false before one.
    bool kestroStart() const { return m_kestroStart; }

signals:
    void decided(bool kestroStart);
    void cancelled();
    void closed();

protected:
    // The press on the dartboard.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void decide(QPointF pressPixels);
    void cancel();

    const MatchOptions &m_options;
    RandomSource &m_random;
    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs *m_dialogs;
    ScreenSkeleton *m_skeleton;
    QLabel *m_dartboard;
    ScreenScale *m_layout = nullptr;
    int m_centreX = 0; // twips
    int m_centreY = 0;
    bool m_kestroStart = false;
    bool m_pressed = false; // this showing's decision is taken
};

} // namespace tembrel
