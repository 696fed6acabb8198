/*
 * Sets up the game screen's small questions and resizes one to follow the scale of the screen that
 * owns it. setUpQuestion() gives the dialog its flags, icon, design size and a ScreenSkeleton
 * whose key handler matches Esc; growWithOwner() compares the question's ScreenScale with the one
 * found directly under the owner window.
 */
#include "widgets/QuestionWindow.h"

#include "artwork/Artwork.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"

#include <QDialog>
#include <QKeyEvent>
#include <QScreen>

namespace tembrel {

void setUpQuestion(QDialog *question, const char *name, const QString &title, QSize designSize)
{
    question->setObjectName(name);
    question->setWindowTitle(title);
    // A fixed-size dialog with a title, a system menu and a close box, but no minimise or maximise
    // button.
    question->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    question->setWindowIcon(Artwork::programIcon());
    ScreenWindow::showKeyboardFocus(question);
    question->setModal(true);
    question->resize(designSize);

    auto *skeleton = new ScreenSkeleton(question);
    // True only for Esc with no modifier; Shift+Esc or Ctrl+Esc is not matched.
    skeleton->onKey([](QKeyEvent *key, QObject *) {
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
    });
}

void growWithOwner(QWidget *question, ScreenScale &layout)
{
    // The owner is the window of the question's parent; a question without a parent keeps its
    // size.
    const QWidget *owner = question->parentWidget() ? question->parentWidget()->window() : nullptr;
    const auto *ownerLayout =
        owner ? owner->findChild<ScreenScale *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // Only grows: nothing changes unless the owner has its own ScreenScale at a larger scale and a
    // screen to measure.
    if (!ownerLayout || ownerLayout->scale() <= layout.scale() || !owner->screen())
        return;
    const QSize design = layout.designSize();
    // The owner's scale, cut to what its screen has room for: a 400×300 design at owner scale 2
    // needs 800×600; with 1024×500 available, fitting gives 500/600 ≈ 0.83, so the scale is about
    // 1.67.
    const qreal scale =
        ownerLayout->scale() * ScreenScale::fitting(design * ownerLayout->scale(),
                                                    owner->screen()->availableGeometry().size());
    question->resize(design * scale);
    // Centres the resized question on the owner window.
    question->move(owner->geometry().center() - question->rect().center());
}

} // namespace tembrel
