#include "widgets/ScoreEntryValidator.h"

#include "match/ScoreEntry.h"

#include <QKeyEvent>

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

bool ScoreEntryValidator::refusesKey(const QString &text, const QKeyEvent *key)
{
    const QString typed = key->text();
    const bool backspace = typed == QStringLiteral("\b");
    if (!backspace && (typed.isEmpty() || !typed.at(0).isPrint()))
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    std::string entry = text.toStdString();
    for (const QChar c : typed) {
        // A character beyond ASCII is neither a digit nor backspace.
        const int code = c.unicode() < 0x80 ? c.unicode() : -1;
        if (!ScoreEntry::FilterEntry(entry, code))
            return true;
        entry += static_cast<char>(code);
    }
    return false;
}

} // namespace tembrel
