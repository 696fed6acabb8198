#pragma once

#include "practice/CheckoutRange.h"
#include "practice/DrillOptions.h"
#include "practice/FinishFigures.h"

#include <QString>

namespace tembrel::DrillTexts {

// How the drills' figures are written on every screen that shows them: in
// the default locale, without group separators.

// "Around the clock, Doubles only"; the doubles game alone by its name.
QString name(const DrillOptions &options);
// A drill's figure to the decimals its kind shows: "45", "-3", "40.0".
QString figure(DrillKind kind, double value);
// A share in whole percent, as the levels' finishes are rounded: "41 %".
QString wholePercent(int percent);
// The person's finishes of a range beside the levels of the Kestro Player
// that finish it nearest, both rounded by one rule:
// "You finish 41 % of 41–100; level 5 finishes 38 %, level 6 44 %."
// Empty before a rest of the range was tried.
QString besideLevels(CheckoutRange range, const FinishFigures &yours);

} // namespace tembrel::DrillTexts
