#include "signin/DateText.h"

#include "base/UserInterface.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace qz {

namespace {

const QLocale& usLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Month number of an English month name or its abbreviation ("Jan", "Sept", "January"),
// 0 when the word is no month.
int monthFromName(const QString& word)
{
    const QString w = word.toLower();
    if (w.size() < 3)
        return 0;
    for (int m = 1; m <= 12; ++m) {
        const QString full = usLocale().monthName(m, QLocale::LongFormat).toLower();
        if (full.startsWith(w))
            return m;
    }
    return 0;
}

// A two-digit year falls in 1930 to 2029, as the locale's parser places it.
int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

QString ShortDateText(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

QDate ParseDateText(const QString& input)
{
    static const QRegularExpression timeOfDay(
        QStringLiteral("^(.*\\S)\\s+[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?\\s*([AaPp][Mm])?$"));
    static const QRegularExpression monthDayYear(QStringLiteral("^([0-9]{1,2})([/-])([0-9]{1,2})\\2([0-9]{1,4})$"));
    static const QRegularExpression monthDay(QStringLiteral("^([0-9]{1,2})[/-]([0-9]{1,2})$"));
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    static const QRegularExpression nameDayYear(
        QStringLiteral("^([A-Za-z]+)\\.?[\\s-]+([0-9]{1,2}),?[\\s-]+([0-9]{2,4})$"));
    static const QRegularExpression dayNameYear(
        QStringLiteral("^([0-9]{1,2})[\\s-]+([A-Za-z]+)\\.?,?[\\s-]+([0-9]{2,4})$"));

    QString text = input.trimmed();
    if (const auto m = timeOfDay.match(text); m.hasMatch())
        text = m.captured(1);

    if (const auto m = monthDayYear.match(text); m.hasMatch())
        return QDate(fullYear(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt());
    if (const auto m = monthDay.match(text); m.hasMatch())
        return QDate(QDate::currentDate().year(), m.captured(1).toInt(), m.captured(2).toInt());
    if (const auto m = iso.match(text); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (const auto m = nameDayYear.match(text); m.hasMatch()) {
        const int month = monthFromName(m.captured(1));
        return month ? QDate(fullYear(m.captured(3)), month, m.captured(2).toInt()) : QDate();
    }
    if (const auto m = dayNameYear.match(text); m.hasMatch()) {
        const int month = monthFromName(m.captured(2));
        return month ? QDate(fullYear(m.captured(3)), month, m.captured(1).toInt()) : QDate();
    }
    return QDate();
}

QDate DateFromValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QDate();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default:
        return ParseDateText(value.toString());
    }
}

bool CheckDateText(QString& value, UserInterface& ui)
{
    if (value.isEmpty())
        return false;

    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    QDate date;
    if (value.size() >= 4 && digitsOnly.match(value).hasMatch()) {
        const int month = value.mid(0, 2).toInt();
        const int day = value.mid(2, 2).toInt();
        const QString yearDigits = value.mid(4, 4);
        int year = QDate::currentDate().year();
        if (yearDigits.size() >= 2) {
            year = yearDigits.toInt();
            if (year < 100)
                year = year <= 0 ? 2000 : 1900 + year;
        }
        date = QDate(year, month, day);
    } else {
        date = ParseDateText(value);
    }

    const bool notADate = !date.isValid();
    value = notADate ? QString() : ShortDateText(date);
    ui.restoreIdle();
    return notADate;
}

} // namespace qz
