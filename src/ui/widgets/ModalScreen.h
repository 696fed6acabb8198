#pragma once

#include <QDialog>

class QKeyEvent;

namespace tembrel {

class ImageButtonPair;
class ScreenScale;
class ScreenSkeleton;

// What the help and about screens share: a window with the program icon and
// a close box only, centred on the screen, drawn on the shared light-grey
// background, with an OK pair that closes it. Its layout scales with the
// window (scaleLayout()).
//
// Enter runs OK and Esc closes the screen, whichever control has the focus;
// every other key does nothing here. The mouse over the background sets the pair
// back to plain. Callers open the screen with exec() and let it go
// afterwards, so every opening builds it anew.
class ModalScreen : public QDialog {
    Q_OBJECT

public:
    // clientSize and okTopLeft in twips.
    ModalScreen(const QString &caption, QSize clientSize, QPoint okTopLeft,
                QWidget *parent = nullptr);

    ImageButtonPair *okPair() const { return m_ok; }

protected:
    // Lays the screen out at any size from the controls made so far, the
    // design; the subclass calls it at the end of its constructor. Its
    // pictures are drawn afresh for a new scale by rescaled().
    ScreenScale *scaleLayout();
    virtual void rescaled(qreal scale);
    // Lets this screen see the keys of control before the control does.
    void seeKeysBefore(QWidget *control);
    // The mouse moved over the background; the OK pair is plain again.
    virtual void backgroundHovered() {}

private:
    // Enter or the lit OK picture clicked.
    void ok();
    // Enter runs OK, Esc closes; every other key sent to the window itself
    // is taken and does nothing. True when the screen took the key.
    bool handleKey(QKeyEvent *event, QObject *receiver);

    ScreenSkeleton *m_skeleton;
    ImageButtonPair *m_ok;
    QSize m_designSize;
};

} // namespace tembrel
