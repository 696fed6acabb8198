/*
 * Turns optional figures into text in the shared locale, with the dash from none() when the value
 * is empty.
 */
#include "widgets/FigureText.h"

#include <QLocale>

namespace tembrel::FigureText {

QLocale numbers()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString none()
{
    return QStringLiteral("–");
}

QString ratio(std::optional<double> value, int decimals, const QString &unit)
{
    // An empty value gives the bare dash, without the unit.
    return value ? numbers().toString(*value, 'f', decimals) + unit : none();
}

QString percent(std::optional<double> value)
{
    return ratio(value, 1, QStringLiteral(" %"));
}

QString count(std::optional<int> value)
{
    return value ? numbers().toString(*value) : none();
}

} // namespace tembrel::FigureText
