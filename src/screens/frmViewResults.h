#pragma once

#include "app/MatchOptions.h"

#include <QWidget>

namespace tembrel {

struct MatchHistory;

// The results screen of a won match: the list of legs, the turns of the
// selected leg for both players with the rest after each, and the match
// statistics. OK, Enter or the close box emit okClicked(); the owner then
// closes it and shows the options screen.
class frmViewResults : public QWidget {
    Q_OBJECT

public:
    frmViewResults(const MatchHistory &history, const MatchOptions &options,
                   QWidget *parent = nullptr);

signals:
    void okClicked();
};

} // namespace tembrel
