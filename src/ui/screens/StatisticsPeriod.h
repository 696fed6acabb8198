#pragma once

#include <cstdint>

class QComboBox;
class QDate;
class QDateEdit;
class QWidget;

namespace tembrel {

// The periods the statistics screen narrows its figures to, the same for
// matches and for drills: all time, the last RecentDays days, or the days
// since a date. What falls in one is StatisticsFilter::inPeriod's to say.
namespace StatisticsPeriod {

enum Period { AllTime, LastDays, SinceDate };

// The calendar days "the last days" cover, today the last of them.
constexpr int RecentDays = 30;

// Offers the periods in box, each with its Period as the item's data.
void offer(QComboBox *box);
// The editor of "Since...", at first on the first of the last days.
QDateEdit *makeDateEdit(QWidget *parent, std::int64_t now);
// Where period begins (a StatisticsFilter's since): 0 for all time, the
// local midnight that begins the first of the last RecentDays days (today
// the last), or the local midnight that begins day.
std::int64_t since(int period, std::int64_t now, const QDate &day);

} // namespace StatisticsPeriod

} // namespace tembrel
