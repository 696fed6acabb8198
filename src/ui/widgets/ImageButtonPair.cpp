#include "widgets/ImageButtonPair.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace tembrel {

namespace {

QLabel *makePicture(QWidget *screen, const QString &name, const QString &accessibleName,
                    const QPixmap &picture, QPoint topLeft)
{
    auto *label = new QLabel(screen);
    label->setObjectName(name);
    label->setAccessibleName(accessibleName);
    label->setPixmap(picture);
    label->setGeometry(QRect(topLeft, QSize(100, 35)));
    return label;
}

} // namespace

ImageButtonPair::ImageButtonPair(Artwork::ButtonKind kind, QWidget *screen, QPoint topLeft,
                                 const QString &plainName, const QString &litName)
    : QObject(screen), m_kind(kind)
{
    const QString accessibleName =
        kind == Artwork::ButtonKind::Ok ? QStringLiteral("OK") : QStringLiteral("Cancel");
    m_plain = makePicture(screen, plainName, accessibleName, Artwork::button(kind, false), topLeft);
    // The lit picture is drawn when the pair is first lit: most screens
    // open without the mouse over a button.
    m_lit = makePicture(screen, litName, accessibleName, QPixmap(), topLeft);
    m_lit->hide();

    // The plain picture must see the mouse pass over it without a button held.
    m_plain->setMouseTracking(true);
    m_plain->installEventFilter(this);
    m_lit->installEventFilter(this);
}

bool ImageButtonPair::isLit() const
{
    return !m_lit->isHidden();
}

void ImageButtonPair::setAccessibleDescription(const QString &description)
{
    m_plain->setAccessibleDescription(description);
    m_lit->setAccessibleDescription(description);
}

void ImageButtonPair::setScale(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_plain->setPixmap(Artwork::button(m_kind, false, scale));
    // The lit one again when it is next lit, unless it shows now.
    m_lit->setPixmap(isLit() ? Artwork::button(m_kind, true, scale) : QPixmap());
}

void ImageButtonPair::setVisible(bool visible)
{
    if (visible == !m_hidden)
        return;
    m_hidden = !visible;
    m_lit->hide();
    m_plain->setVisible(visible);
    m_pressed = false;
}

void ImageButtonPair::light()
{
    if (m_hidden)
        return;
    if (m_lit->pixmap().isNull())
        m_lit->setPixmap(Artwork::button(m_kind, true, m_scale));
    m_plain->hide();
    m_lit->show();
}

void ImageButtonPair::reset()
{
    m_lit->hide();
    m_plain->setVisible(!m_hidden);
    m_pressed = false;
}

bool ImageButtonPair::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves over either picture stop here: the screen's own
    // mouse-move handler would otherwise take them for its background and
    // set the pair back to plain. The lit picture keeps its clicks too.
    if (watched == m_plain) {
        switch (event->type()) {
        case QEvent::MouseMove:
            event->accept();
            if (!isLit()) {
                light();
                emit hovered();
            }
            return true;
        default: return false;
        }
    }
    if (watched == m_lit) {
        switch (event->type()) {
        case QEvent::MouseMove: event->accept(); return true;
        case QEvent::MouseButtonPress:
            event->accept();
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            return true;
        case QEvent::MouseButtonDblClick:
            // A double click is one click, already counted at its first release.
            event->accept();
            m_pressed = false;
            return true;
        case QEvent::MouseButtonRelease: {
            event->accept();
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool click = m_pressed && mouse->button() == Qt::LeftButton &&
                               m_lit->rect().contains(mouse->position().toPoint());
            m_pressed = false;
            if (click)
                emit clicked(); // last: the action may close the screen
            return true;
        }
        default: return false;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tembrel
