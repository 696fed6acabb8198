#include "screens/StatisticsPeriod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLocale>

namespace tembrel::StatisticsPeriod {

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
    edit->setDate(QDateTime::fromSecsSinceEpoch(now).date().addDays(-RecentDays));
    return edit;
}

std::int64_t since(int period, std::int64_t now, const QDate &day)
{
    switch (period) {
    case LastDays: return now - std::int64_t{RecentDays} * 24 * 60 * 60;
    case SinceDate: return day.startOfDay().toSecsSinceEpoch(); // the local midnight
    default: return 0;
    }
}

} // namespace tembrel::StatisticsPeriod
