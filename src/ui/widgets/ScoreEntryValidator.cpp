#include "widgets/ScoreEntryValidator.h"

namespace tembrel {

ScoreEntryValidator::ScoreEntryValidator(QObject *parent) : QValidator(parent) {}

QValidator::State ScoreEntryValidator::validate(QString &input, int &pos) const
{
    QString digits;
    int cursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            if (i < pos)
                ++cursor;
        }
    }

    const int excess = digits.size() - MaxLength;
    if (excess > 0) {
        // The characters right before the cursor are the newest ones.
        const int from = qMax(0, cursor - excess);
        const int removed = qMin(excess, cursor);
        digits.remove(from, removed);
        cursor = from;
        // A cursor at the very start cannot have inserted anything; cut the end.
        if (digits.size() > MaxLength)
            digits.truncate(MaxLength);
    }

    input = digits;
    pos = qMin(cursor, static_cast<int>(input.size()));
    return Acceptable;
}

} // namespace tembrel
