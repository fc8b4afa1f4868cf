/*
 * Turns a YYYYQQ quarter into dates in two layers. A table lookup gives the quarter's first and
 * last day in the year as written, and the reporting period builds on those texts, parsing them
 * back into dates and moving some of them on by a year. A quarter the lookup rejects leaves the
 * caller's ReportingPeriod untouched.
 */
#include "signin/QuarterDates.h"

#include "signin/DateText.h"

#include <QRegularExpression>

namespace qz {

namespace {

struct QuarterMonths {
    const char* qq;
    int firstMonth;
    int lastMonth;
    int lastDay;
};

// No quarter ends in February, so the fixed last days hold in leap years too.
constexpr QuarterMonths kQuarters[] = {
    {"01", 7, 9, 30},
    {"02", 10, 12, 31},
    {"03", 1, 3, 31},
    {"04", 4, 6, 30},
};

bool quarterDays(const QString& quarter, QDate* first, QDate* last)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString yyyy = quarter.left(4);
    const QString qq = quarter.mid(4, 2);
    if (quarter.size() != 6 || !fourDigits.match(yyyy).hasMatch())
        return false;
    const int year = yyyy.toInt();
    for (const QuarterMonths& q : kQuarters) {
        if (qq != QLatin1String(q.qq))
            continue;
        *first = QDate(year, q.firstMonth, 1);
        *last = QDate(year, q.lastMonth, q.lastDay);
        // Year 0000 passes the four-digit test but QDate has no year 0, so it is rejected here,
        // after both dates have been written.
        return first->isValid() && last->isValid();
    }
    return false;
}

} // namespace

bool GetQuarterDates(const QString& quarter, QString* start, QString* end)
{
    QDate first, last;
    const bool valid = quarterDays(quarter, &first, &last);
    *start = valid ? ShortDateText(first) : QString();
    *end = valid ? ShortDateText(last) : QString();
    return valid;
}

bool GetReportingPeriod(const QString& quarter, ReportingPeriod* period)
{
    QString startText, endText;
    if (!GetQuarterDates(quarter, &startText, &endText))
        return false;
    QDate start = ParseDateText(startText);
    QDate end = ParseDateText(endText);
    const QString qq = quarter.right(2);
    // "202303" arrives as January to March 2023 and becomes January to March 2024; "202302" stays
    // October to December 2023.
    if (qq != QLatin1String("01") && qq != QLatin1String("02")) {
        start = start.addYears(1);
        end = end.addYears(1);
    }
    period->start = start;
    period->end = end;
    period->startText = ShortDateText(start);
    period->endText = ShortDateText(end);
    period->endYmd = end.toString(QStringLiteral("yyyyMMdd"));
    return true;
}

} // namespace qz
