#include "screens/StatisticsPeriod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLocale>

namespace tembrel::StatisticsPeriod {

namespace {

// The first of the last RecentDays calendar days, today the last of them:
// "the last 30 days" count whole days, as "Since..." does.
QDate firstRecentDay(std::int64_t now)
{
    return QDateTime::fromSecsSinceEpoch(now).date().addDays(-(RecentDays - 1));
}

} // namespace

void offer(QComboBox *box)
{
    box->addItem(QStringLiteral("All time"), AllTime);
    box->addItem(QStringLiteral("The last %1 days").arg(RecentDays), LastDays);
    box->addItem(QStringLiteral("Since..."), SinceDate);
}

QDateEdit *makeDateEdit(QWidget *parent, std::int64_t now)
{
    auto *edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    edit->setDate(firstRecentDay(now));
    return edit;
}

std::int64_t since(int period, std::int64_t now, const QDate &day)
{
    switch (period) {
    case LastDays: return firstRecentDay(now).startOfDay().toSecsSinceEpoch();
    case SinceDate: return day.startOfDay().toSecsSinceEpoch(); // the local midnight
    default: return 0;
    }
}

} // namespace tembrel::StatisticsPeriod
