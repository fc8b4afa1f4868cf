#include "import/ExtractDates.h"

namespace qz {

namespace {

// The number of the leading digits of a text; 0 when it starts with no digit.
int leadingNumber(QStringView text)
{
    int value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        if (value > 100000000)
            break; // far beyond any valid part; stops growth without changing the outcome
        value = value * 10 + (ch.unicode() - '0');
    }
    return value;
}

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QDate ZeroDate()
{
    return QDate(1899, 12, 30);
}

QDate DateFromYyyymmdd(QStringView text)
{
    const int year = leadingNumber(text.left(4));
    const int month = leadingNumber(text.mid(4, 2));
    const int day = leadingNumber(text.right(2));
    if (year < kFirstDateYear || year > kLastDateYear || month < 1 || month > 12 || day < 1 || day > 31)
        return ZeroDate();
    return QDate(year, month, 1).addDays(day - 1);
}

int AgeInYears(const QDate& birth, const QDate& reference)
{
    int age = reference.year() - birth.year();
    if (birth.month() > reference.month() || (birth.month() == reference.month() && birth.day() > reference.day()))
        --age;
    return age;
}

std::optional<QDate> CarriedDate(int year, int month, int day)
{
    // Months first, as whole years and a remainder, then days from the first of that month.
    const int monthsFromJanuary = month - 1;
    int y = year + monthsFromJanuary / 12;
    int m = monthsFromJanuary % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    const QDate first(y, m + 1, 1);
    if (!first.isValid())
        return std::nullopt;
    const QDate result = first.addDays(day - 1);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QDate StrictUsDate(QStringView text)
{
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return QDate();
    const QStringView mm = text.mid(0, 2), dd = text.mid(3, 2), yyyy = text.mid(6, 4);
    if (!allDigits(mm) || !allDigits(dd) || !allDigits(yyyy))
        return QDate();
    const QDate date(leadingNumber(yyyy), leadingNumber(mm), leadingNumber(dd));
    return date.isValid() && date.year() >= 1 ? date : QDate();
}

} // namespace qz
