/*
 * Writes fragments of SQL in one of two syntaxes, PostgreSQL for a server and SQLite for the
 * desktop database. The database type given at construction settles which, and current() takes it
 * from gDbType, so the back end must have been detected first. Methods return text that callers
 * nest in larger statements. Expressions are inserted as they stand; only name() and textLiteral()
 * quote what they are given.
 */
#include "db/Dialect.h"

#include "base/ProgramValues.h"

#include <QRegularExpression>

#include <algorithm>

namespace qz {

Dialect Dialect::forType(const QString& dbType)
{
    return Dialect(ProgramValues::serverType(dbType));
}

Dialect Dialect::current()
{
    return forType(G().gDbType);
}

QString Dialect::dateLiteral(const QDate& date) const
{
    // An invalid date has no text form and yields an empty literal, so callers must pass real
    // dates.
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString Dialect::iif(const QString& condition, const QString& ifTrue, const QString& ifFalse) const
{
    // All three parts are filled in one pass, so a "%1" inside a condition or value is left alone.
    if (m_server)
        return QStringLiteral("case when %1 then %2 else %3 end").arg(condition, ifTrue, ifFalse);
    return QStringLiteral("iif(%1, %2, %3)").arg(condition, ifTrue, ifFalse);
}

QString Dialect::isNull(const QString& expr) const
{
    return expr + QStringLiteral(" is null");
}

QString Dialect::emptyTable(const QString& table) const
{
    // SQLite has no TRUNCATE statement, hence the plain delete.
    return m_server ? QStringLiteral("TRUNCATE TABLE ") + table : QStringLiteral("delete from ") + table;
}

QString Dialect::name(const QString& identifier, Quote quote) const
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Compared in lower case. A column named after another SQL keyword needs an entry here, or it
    // goes out unquoted.
    static const QStringList reserved = {QStringLiteral("desc"), QStringLiteral("order"),    QStringLiteral("group"),
                                         QStringLiteral("user"), QStringLiteral("position"), QStringLiteral("percent")};
    if (quote == Quote::WhenNeeded && plain.match(identifier).hasMatch() && !reserved.contains(identifier.toLower()))
        return identifier;
    const auto inQuotes = [](QString text) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
    // PostgreSQL folds unquoted names to lower case, so a quoted one must be lowered to meet the
    // same column: Desc becomes "desc" here and [Desc] on the desktop.
    if (m_server)
        return inQuotes(identifier.toLower());
    // Brackets cannot hold a closing bracket; SQLite reads double quotes as well.
    if (identifier.contains(QLatin1Char(']')))
        return inQuotes(identifier);
    return QLatin1Char('[') + identifier + QLatin1Char(']');
}

QString Dialect::rowKey() const
{
    // PostgreSQL gives a row a new ctid when it is updated, so a key read earlier no longer finds
    // the row after that.
    return m_server ? QStringLiteral("ctid") : QStringLiteral("rowid");
}

QString Dialect::rowKeyParameter() const
{
    // The key is bound as a plain value, and the cast gives it the type that ctid is compared
    // with.
    return m_server ? QStringLiteral("cast(? as tid)") : QStringLiteral("?");
}

QString Dialect::limit(int rows) const
{
    return QStringLiteral(" limit %1").arg(rows);
}

QString Dialect::subqueryFence() const
{
    // Neither clause removes a row: offset 0 skips none and limit -1 means no limit. Their
    // presence keeps the planner from merging the subquery into the outer query.
    return m_server ? QStringLiteral(" offset 0") : QStringLiteral(" limit -1");
}

QString Dialect::realDivide(const QString& numerator, const QString& base) const
{
    // Dividing two integers would drop the fraction, 1 / 3 giving 0, so the numerator is made
    // fractional first. The parentheses keep a sum passed as either part together.
    if (m_server)
        return QStringLiteral("(%1)::numeric / (%2)").arg(numerator, base);
    return QStringLiteral("(%1) * 1.0 / (%2)").arg(numerator, base);
}

QString Dialect::rate(const QString& numerator, const QString& base) const
{
    // 3 of 4 gives 75. A zero base gives null on the server and 0 on the desktop, and neither
    // attempts the division.
    if (m_server)
        return QStringLiteral("case when %2 <> 0 then %1 end * 100").arg(realDivide(numerator, base), base);
    return QStringLiteral("iif(%2 = 0, 0, %1) * 100").arg(realDivide(numerator, base), base);
}

QString Dialect::textDate(const QString& expr) const
{
    if (m_server) {
        // One pattern of the eight digits of a real date from the year 0001 on (the days
        // each month has, 29 February in leap years only) keeps to_date from ever failing;
        // it costs the planner little, so that a statement of many such dates stays cheap.
        static const QString realDate = QStringLiteral(
            "^(?!0000)([0-9]{4}((0[13578]|1[02])(0[1-9]|[12][0-9]|3[01])|(0[469]|11)(0[1-9]|[12][0-9]|30)"
            "|02(0[1-9]|1[0-9]|2[0-8]))|([0-9]{2}(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)0229)$");
        const QString t = QStringLiteral("(%1)::text").arg(expr);
        // Text that does not match falls through to null: 20240229 becomes a date, while 20230229
        // and 19000229 do not.
        return QStringLiteral("case when %1 ~ '%2' then to_date(%1, 'YYYYMMDD') end").arg(t, realDate);
    }
    // SQLite's date() takes any day up to 31 as it stands; moved by no days it carries an
    // impossible day into the next month, so only a real date reads back unchanged.
    const QString iso =
        QStringLiteral("substr(%1, 1, 4) || '-' || substr(%1, 5, 2) || '-' || substr(%1, 7, 2)").arg(expr);
    // For 20230230 the shifted date reads 2023-03-02, which differs from 2023-02-30, so the result
    // is null.
    return QStringLiteral(
               "case when length(%1) = 8 and substr(%1, 1, 4) <> '0000' and date(%2, '+0 days') = %2 then %2 end")
        .arg(expr, iso);
}

QString Dialect::dateWithin(const QString& value, const QDate& start, const QDate& end) const
{
    // Both ends count as inside. PostgreSQL raises an error for a range whose start is later than
    // its end, where the desktop's between simply matches nothing.
    if (m_server)
        return QStringLiteral("(%1 <@ daterange(%2, %3, '[]'))").arg(value, dateLiteral(start), dateLiteral(end));
    // The desktop compares text, which follows the calendar only when the value is written
    // yyyy-MM-dd, as textDate() returns it.
    return QStringLiteral("(%1 between %2 and %3)").arg(value, dateLiteral(start), dateLiteral(end));
}

QString Dialect::textLiteral(const QString& value) const
{
    const bool beyond16Bits = std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isSurrogate(); });
    // A character outside the 16-bit range is held as two surrogates. Such text goes to SQLite as
    // the hex of its UTF-8 bytes, U+1F600 as X'F09F9880', and needs no quote doubling.
    if (!m_server && beyond16Bits)
        return QStringLiteral("CAST(X'") + QString::fromLatin1(value.toUtf8().toHex().toUpper())
            + QStringLiteral("' AS TEXT)");
    QString doubled = value;
    // Doubling keeps a quote from ending the literal: it's becomes 'it''s'.
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString Dialect::text(const QString& value)
{
    return current().textLiteral(value);
}

} // namespace qz
