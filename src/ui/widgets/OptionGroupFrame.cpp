/*
 * Builds a grey sunken frame holding one radio button per option of an OptionGroup, registered in
 * an exclusive QButtonGroup under ids 1 to count, placed by the geometry callback. Only the
 * checked button takes Tab focus, so Tab enters and leaves the group at its selection. Arrow keys
 * on a button move the selection round the group, and every new selection re-sets the tab stops
 * and emits selected().
 */
#include "widgets/OptionGroupFrame.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

namespace tembrel {

OptionGroupFrame::OptionGroupFrame(const OptionGroup &group, const QString &frameName,
                                   const QString &optionName,
                                   const std::function<QRect(int)> &geometry, QWidget *parent)
    : QFrame(parent), m_buttons(new QButtonGroup(this))
{
    setObjectName(frameName);
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    grey.setColor(QPalette::WindowText, Qt::black);
    grey.setColor(QPalette::ButtonText, Qt::black);
    setPalette(grey);

    m_buttons->setExclusive(true);
    // Ids start at 1, so a group with nothing checked (checkedId -1) and a foreign widget (id -1)
    // never match an option.
    for (int index = 1; index <= group.count(); ++index) {
        const std::string_view caption = group.caption(index);
        auto *button = new QRadioButton(
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), this);
        button->setObjectName(optionName + QString::number(index));
        button->setGeometry(geometry(index));
        button->installEventFilter(this);
        m_buttons->addButton(button, index);
    }
    // The default is checked before the connection below, so building the frame emits no
    // selected().
    select(group.defaultIndex);
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // idToggled also fires for the button that loses its check; only the newly checked one
        // counts.
        if (checked) {
            updateTabStops();
            emit selected(index);
        }
    });
}

int OptionGroupFrame::count() const
{
    return static_cast<int>(m_buttons->buttons().size());
}

QRadioButton *OptionGroupFrame::option(int index) const
{
    return qobject_cast<QRadioButton *>(m_buttons->button(index));
}

int OptionGroupFrame::selectedIndex() const
{
    return m_buttons->checkedId();
}

void OptionGroupFrame::select(int index)
{
    // An index without a button changes nothing but the tab stops are still refreshed.
    if (QRadioButton *button = option(index))
        button->setChecked(true);
    updateTabStops();
}

bool OptionGroupFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto *button = qobject_cast<QRadioButton *>(watched);
    const int current = button ? m_buttons->id(button) : -1;
    if (current < 1)
        return QFrame::eventFilter(watched, event);

    int step = 0;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    default: return QFrame::eventFilter(watched, event);
    }
    // Wraps both ways; adding count keeps the left side non-negative. With 4 options, Down on 4
    // gives (3+1+4)%4+1 = 1, and Up on 1 gives (0-1+4)%4+1 = 4.
    const int next = (current - 1 + step + count()) % count() + 1;
    QRadioButton *target = option(next);
    target->setChecked(true);
    target->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The key is taken here, so the radio button's own arrow handling never runs.
    return true;
}

void OptionGroupFrame::updateTabStops()
{
    for (QAbstractButton *button : m_buttons->buttons())
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace tembrel
