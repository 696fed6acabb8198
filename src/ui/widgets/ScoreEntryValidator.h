#pragma once

#include <QValidator>

namespace tembrel {

// Keeps the score entry to at most three digits, whatever way text arrives:
// typed, pasted or dropped. Instead of refusing a paste such as "12a3" or
// "4567" outright, it keeps the pasted digits that fit: non-digits are
// dropped, and when the text grows beyond three characters the digits just
// before the cursor (the ones that arrived last) give way, so the text that
// was there before stays as it was.
class ScoreEntryValidator : public QValidator {
    Q_OBJECT

public:
    static constexpr int MaxLength = 3;

    explicit ScoreEntryValidator(QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

} // namespace tembrel
