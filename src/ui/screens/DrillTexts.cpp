/*
 * Writes drill names, figures and finish shares in FigureText's number format. besideLevels asks
 * levelsAround for the levels nearest the person's share of a range and reads each one's share
 * from levelFinishes.
 */
#include "screens/DrillTexts.h"

#include "practice/FinishTable.h"
#include "widgets/FigureText.h"

#include <QLocale>
#include <QStringList>

namespace tembrel::DrillTexts {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QString name(const DrillOptions &options)
{
    const std::string settings = settingsCaption(options);
    // When the settings have no caption of their own, the kind's caption stands alone.
    return settings.empty()
               ? fromUtf8(caption(options.kind))
               : QStringLiteral("%1, %2").arg(fromUtf8(caption(options.kind)), fromUtf8(settings));
}

QString figure(DrillKind kind, double value)
{
    return FigureText::numbers().toString(value, 'f', figureCaption(kind).decimals);
}

QString wholePercent(int percent)
{
    return QStringLiteral("%1 %").arg(FigureText::numbers().toString(percent));
}

QString besideLevels(CheckoutRange range, const FinishFigures &yours)
{
    // With nothing attempted there is no share to compare, so the text is empty.
    if (yours.attempts == 0)
        return {};
    const NearestLevels nearest = levelsAround(range, yours.percent());
    QStringList levels;
    // Levels the finish table lacks are skipped; only the first level found gets "finishes", as in
    // "level 5 finishes 38 %, level 6 44 %".
    for (const int level : {nearest.atOrBelow, nearest.above})
        if (const FinishFigures *theirs = levelFinishes(level, range))
            levels << QStringLiteral("level %1 %2%3")
                          .arg(level)
                          .arg(levels.isEmpty() ? QStringLiteral("finishes ") : QString())
                          .arg(wholePercent(theirs->percent()));
    QString text = QStringLiteral("You finish %1 of %2")
                       .arg(wholePercent(yours.percent()), fromUtf8(checkoutRangeName(range)));
    if (!levels.isEmpty())
        text += QStringLiteral("; ") + levels.join(QStringLiteral(", "));
    return text + QLatin1Char('.');
}

} // namespace tembrel::DrillTexts
