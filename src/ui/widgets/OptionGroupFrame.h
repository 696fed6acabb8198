#pragma once

#include "match/OptionCaptions.h"

#include <QFrame>

#include <functional>

class QButtonGroup;
class QRadioButton;

namespace tembrel {

// One group of the options screen: a light-grey frame holding option buttons
// of which exactly one is selected, numbered from 1 as in MatchOptions.
//
// The keyboard works as in a classic dialog: Tab enters the group on its
// selected option and leaves it for the next group; the arrow keys move the
// selection through the options in index order, wrapping round at the ends.
// Index order matters in the two-column Level group, where Qt's own arrow
// handling would move by position instead.
class OptionGroupFrame : public QFrame {
    Q_OBJECT

public:
    // Creates one option button per caption of group, named optionName with
    // its index appended ("optLegs1"), at the place geometry(index) gives.
    OptionGroupFrame(const OptionGroup &group, const QString &frameName, const QString &optionName,
                     const std::function<QRect(int)> &geometry, QWidget *parent = nullptr);

    int count() const;
    QRadioButton *option(int index) const;
    int selectedIndex() const;
    void select(int index);

signals:
    // Another option is selected, by the person or by select().
    void selected(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Only the selected option takes Tab focus, so Tab moves between groups.
    void updateTabStops();

    QButtonGroup *m_buttons;
};

} // namespace tembrel
