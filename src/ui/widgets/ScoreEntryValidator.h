#pragma once

#include <QValidator>

namespace tembrel {

// Applies the match's rule for text that arrives in the score entry whole,
// whatever way it comes: pasted or dropped (ScoreEntry::FilterPastedEntry): the
// digits that fit in three are kept, the rest is dropped.
class ScoreEntryValidator : public QValidator {
    Q_OBJECT

public:
    explicit ScoreEntryValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

} // namespace tembrel
