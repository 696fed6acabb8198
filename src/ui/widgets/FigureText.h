#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace tembrel::FigureText {

// How the figures of a match or of the history are written, on every screen
// that shows them: in the default locale, without group separators, and a
// dash where there is nothing to count yet.

// The locale every figure is written in: the default, without group
// separators.
QLocale numbers();
// The dash that stands for a figure with nothing to count.
QString none();
// A ratio with its decimals and unit: "85.00", "7.5 darts".
QString ratio(std::optional<double> value, int decimals, const QString &unit = {});
// A share in percent, one decimal: "50.0 %".
QString percent(std::optional<double> value);
// A whole count: "110".
QString count(std::optional<int> value);

} // namespace tembrel::FigureText
