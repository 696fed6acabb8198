#pragma once

#include <QString>

class QLabel;

namespace tembrel::test {

// Why a label's text does not fit its room, e.g. "lblRestscore: "1001" is 89
// px wide in 81 px", or empty when it fits. One line must fit the room's
// width; a word-wrapped text, wrapped at that width, its height. Texts of
// several lines are not measured.
QString overflowOf(const QLabel *label);

} // namespace tembrel::test
