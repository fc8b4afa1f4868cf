#pragma once

#include <QDate>
#include <QString>

namespace qz {

// First and last day of a report quarter YYYYQQ, as short-date texts, in the calendar
// year YYYY written in the text: 01 July-September, 02 October-December, 03 January-
// March, 04 April-June. Returns false (texts emptied) for any other QQ, for a YYYY that is
// not a four-digit year, and for a text that is not six characters long.
bool GetQuarterDates(const QString& quarter, QString* start, QString* end);

// The reporting period of a quarter under the program-year rule: a program year YYYY runs
// from July of YYYY to June of YYYY+1, so quarters 03 and 04 lie one year after the
// calendar year GetQuarterDates uses.
struct ReportingPeriod {
    QDate start;
    QDate end;
    QString startText; // short-date texts
    QString endText;
    QString endYmd; // yyyymmdd
};
// False for a quarter GetQuarterDates rejects.
bool GetReportingPeriod(const QString& quarter, ReportingPeriod* period);

} // namespace qz
