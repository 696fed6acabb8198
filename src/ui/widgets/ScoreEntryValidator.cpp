#include "widgets/ScoreEntryValidator.h"

#include "match/ScoreEntry.h"

#include <string>

namespace tembrel {

ScoreEntryValidator::ScoreEntryValidator(QObject *parent) : QValidator(parent) {}

QValidator::State ScoreEntryValidator::validate(QString &input, int &pos) const
{
    // One character for each UTF-16 unit, so that positions stay the same;
    // anything beyond ASCII is no digit and is dropped by the rule.
    std::string text;
    text.reserve(input.size());
    for (const QChar c : input)
        text += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';

    const ScoreEntry::Edit kept = ScoreEntry::FilterPastedEntry(text, pos);
    input = QString::fromStdString(kept.text);
    pos = kept.cursor;
    return Acceptable;
}

} // namespace tembrel
