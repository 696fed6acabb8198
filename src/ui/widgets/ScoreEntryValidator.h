#pragma once

#include <QValidator>

class QKeyEvent;

namespace tembrel {

// Applies the match's rule for text that arrives in the score entry whole,
// whatever way it comes: pasted or dropped (ScoreEntry::FilterPastedEntry): the
// digits that fit in three are kept, the rest is dropped.
class ScoreEntryValidator : public QValidator {
    Q_OBJECT

public:
    explicit ScoreEntryValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    // The match's key filter for a typed character: true when key, typed
    // into an entry box that holds text, is to be discarded. Keys that type
    // no character (cursor keys, Delete, shortcuts) are editing, not
    // characters, and pass; whatever they bring in is kept by validate().
    static bool refusesKey(const QString &text, const QKeyEvent *key);
};

} // namespace tembrel
