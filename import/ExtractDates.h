#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

namespace qz {

// The years an extract date may lie in.
inline constexpr int kFirstDateYear = 1;
inline constexpr int kLastDateYear = 3000;

// The "zero date" (serial day 0, 30 December 1899) that stands for no date.
QDate ZeroDate();
inline bool IsZeroDate(const QDate& date)
{
    return date == ZeroDate();
}

// The date of an extract's yyyymmdd text: year = the leading digits of the first four
// characters, month = of characters 5 and 6, day = of the last two characters (no digits
// count as 0). With 1 <= year <= 3000, 1 <= month <= 12 and 1 <= day <= 31 the calendar date,
// a day beyond the month's end carrying over into the next month (31 February 2004 gives
// 2 March 2004); otherwise the zero date.
QDate DateFromYyyymmdd(QStringView text);

// Whole years from `birth` to `reference`: the difference of the years, less one when the
// birthday of the reference year is still to come.
int AgeInYears(const QDate& birth, const QDate& reference);

// The date `day` days into `month` months into `year` counted from 1 January, so that any
// month or day out of range carries over (month 13 is January of the next year, day 0 the
// last day of the month before). Empty when the result leaves the calendar.
std::optional<QDate> CarriedDate(int year, int month, int day);

// The date of a text that must read exactly mm/dd/yyyy with a real calendar date, or an
// invalid QDate.
QDate StrictUsDate(QStringView text);

} // namespace qz
