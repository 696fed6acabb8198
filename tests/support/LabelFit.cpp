/*
 * Measures a label's text in the label's own font against its contents rectangle, and returns a
 * description of the overflow, or an empty string when the text fits or is not measured.
 */
#include "LabelFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace tembrel::test {

QString overflowOf(const QLabel *label)
{
    const QString text = label->text();
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    if (text.isEmpty())
        return {};
    if (label->wordWrap()) {
        // Wrapped text is laid out at the room's width with the label's alignment, so only its
        // height can overflow.
        const int height =
            metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text).height();
        if (height <= room.height())
            return {};
        return QString("%1: \"%2\" wraps to %3 px in %4 px")
            .arg(label->objectName(), text)
            .arg(height)
            .arg(room.height());
    }
    if (text.contains(u'\n'))
        return {};
    const int width = metrics.horizontalAdvance(text);
    if (width <= room.width())
        return {};
    return QString("%1: \"%2\" is %3 px wide in %4 px")
        .arg(label->objectName(), text)
        .arg(width)
        .arg(room.width());
}

} // namespace tembrel::test
