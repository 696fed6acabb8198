/*
 * Answers each modal window a test opens with the next queued step. A zero-interval timer runs
 * poll() over and over, also inside the nested event loop a modal window runs. Each visible modal
 * window is handed to the step at the front, so a step must close or answer its window, or the
 * next poll gives the same window to the step after it.
 */
#include "ModalScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace tembrel::test {

ModalScript::ModalScript()
{
    // Interval 0 fires whenever the event loop is idle, so a window is answered as soon as it is
    // shown.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
    m_timer.start();
}

void ModalScript::expect(Step step)
{
    m_steps.push_back(std::move(step));
}

void ModalScript::expectBox(const QString &text, const QString &title, int buttons, int icon,
                            int answer)
{
    // Captures by copy because the step runs later, after the caller's strings are gone.
    expect([=](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // A window of another kind is closed after the error is noted, so the test does not wait
        // on it forever.
        if (!box) {
            errors << QString("expected a message box \"%1\", got %2")
                          .arg(text, modal->metaObject()->className());
            modal->close();
            return;
        }
        if (box->text() != text)
            errors << QString("text \"%1\", expected \"%2\"").arg(box->text(), text);
        if (box->windowTitle() != title)
            errors << QString("title \"%1\", expected \"%2\"").arg(box->windowTitle(), title);
        if (int(box->standardButtons()) != buttons)
            errors
                << QString("buttons %1, expected %2").arg(int(box->standardButtons())).arg(buttons);
        if (int(box->icon()) != icon)
            errors << QString("icon %1, expected %2").arg(int(box->icon())).arg(icon);
        // Checks go on after a mismatch; only a missing answer button ends the step early, closing
        // the box instead.
        QAbstractButton *button = box->button(QMessageBox::StandardButton(answer));
        if (!button) {
            errors << QString("no button %1 on \"%2\"").arg(answer).arg(text);
            box->close();
            return;
        }
        button->click();
    });
}

void ModalScript::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget that is not shown yet is left for a later poll.
    if (!modal || !modal->isVisible())
        return;
    if (m_steps.empty()) {
        m_errors << QString("unexpected modal window \"%1\"").arg(modal->windowTitle());
        modal->close();
        return;
    }
    // Popped before the call, so a step that opens another modal window meets the following step.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    ++m_handled;
    step(modal, m_errors);
}

} // namespace tembrel::test
