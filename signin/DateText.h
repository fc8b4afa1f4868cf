#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace qz {

class UserInterface;

// Short date of the program's fixed United States locale: month/day/four-digit year
// without leading zeros ("7/1/2002"). An invalid date gives the empty text.
QString ShortDateText(const QDate& date);

// The date a user's text stands for under the United States locale: month/day/year with
// slashes or dashes (a two-digit year falls in 1930 to 2029), month names ("Jan 15, 2003",
// "15 January 2003"), the ISO form yyyy-mm-dd; a trailing time of day is dropped.
// An invalid QDate when the text is no date.
QDate ParseDateText(const QString& text);

// The date of a stored date value: a QDate or date-time from the driver, or a text in
// the ISO or the short-date form. An invalid QDate for Null and anything else.
QDate DateFromValue(const QVariant& value);

// Checks a date box's text and rewrites it in place: a date becomes its short-date text,
// anything else the empty text. Returns true when the text is NOT a date. An empty text
// is accepted as it is (false) and touches nothing else; otherwise the default pointer
// is restored and status panel 1 emptied at the end. A run of at least four digits reads
// as MMDD followed by an optional year (two digits or more; a year below 100 is 2000 for
// 0 and 1900 plus the number otherwise; the current year when it is missing).
bool CheckDateText(QString& value, UserInterface& ui);

} // namespace qz
