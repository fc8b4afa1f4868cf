#include "db/Dialect.h"

#include "app/ProgramValues.h"

#include <QRegularExpression>

namespace qz {

Dialect Dialect::current()
{
    return forType(G().gDbType);
}

QString Dialect::dateLiteral(const QDate& date) const
{
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString Dialect::iif(const QString& condition, const QString& ifTrue, const QString& ifFalse) const
{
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
    return m_server ? QStringLiteral("TRUNCATE TABLE ") + table : QStringLiteral("delete from ") + table;
}

QString Dialect::name(const QString& identifier) const
{
    static const QRegularExpression special(QStringLiteral("[/\\-+& ]"));
    static const QStringList reserved = {QStringLiteral("desc"), QStringLiteral("order"),
                                         QStringLiteral("group"), QStringLiteral("user"),
                                         QStringLiteral("position"), QStringLiteral("percent")};
    const bool needsQuotes = identifier.contains(special) || identifier.isEmpty()
                             || identifier.front().isDigit()
                             || reserved.contains(identifier.toLower());
    if (!needsQuotes)
        return identifier;
    if (m_server)
        return QLatin1Char('"') + identifier.toLower() + QLatin1Char('"');
    return QLatin1Char('[') + identifier + QLatin1Char(']');
}

QString Dialect::limit(int rows) const
{
    return QStringLiteral(" limit %1").arg(rows);
}

QString Dialect::realDivide(const QString& numerator, const QString& base) const
{
    if (m_server)
        return QStringLiteral("(%1)::numeric / (%2)").arg(numerator, base);
    return QStringLiteral("(%1) * 1.0 / (%2)").arg(numerator, base);
}

QString Dialect::text(const QString& value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace qz
