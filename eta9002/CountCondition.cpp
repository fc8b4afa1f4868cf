/*
 * Builds the tests of a count query as conditions that turn into SQL text only when rendered. Each
 * function captures its arguments by value, and the column quoting, date literals and window dates
 * come from the CountContext passed in later, so one condition can serve different databases and
 * periods. An empty text means no restriction: All leaves such a part out, while Any becomes empty
 * as a whole. All and SqlText mark their result as compound, which tells Any to put it in
 * brackets.
 */
#include "eta9002/CountCondition.h"

#include <QVector>

namespace qz {

namespace {

// Both end dates belong to the window. The arg call with several strings replaces them in one
// pass, so a percent sign inside a name or literal is not taken for a placeholder.
QString windowTest(const CountContext& c, const QString& column, const QDate& start, const QDate& end)
{
    const QString name = c.dialect.name(column);
    return QStringLiteral("(%1 >= %2 and %1 <= %3)")
        .arg(name, c.dialect.dateLiteral(start), c.dialect.dateLiteral(end));
}

} // namespace

// The operator goes into the SQL as it stands, so it must be a valid comparison such as ">=" or
// "<>".
Condition Compare(const QString& column, const char* op, int value)
{
    const QString o = QLatin1String(op);
    return Condition([=](const CountContext& c) {
        return QStringLiteral("%1 %2 %3").arg(c.dialect.name(column), o).arg(value);
    });
}

Condition Equals(const QString& column, const QString& text)
{
    return Condition([=](const CountContext& c) { return c.dialect.name(column) + QStringLiteral(" = ") + Dialect::text(text); });
}

// In SQL a Null column does not meet this test. A caller that wants those rows too joins it with
// IsNull in an Any.
Condition NotEquals(const QString& column, const QString& text)
{
    return Condition([=](const CountContext& c) { return c.dialect.name(column) + QStringLiteral(" <> ") + Dialect::text(text); });
}

Condition In(const QString& column, std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    // Joined now rather than at rendering, because the values of an initializer list do not
    // outlive the call. The list needs at least one value, as an empty one would give "in ()".
    const QString joined = list.join(QStringLiteral(", "));
    return Condition([=](const CountContext& c) { return QStringLiteral("%1 in (%2)").arg(c.dialect.name(column), joined); });
}

Condition InTexts(const QString& column, const QStringList& values)
{
    QStringList list;
    for (const QString& v : values)
        list << Dialect::text(v);
    const QString joined = list.join(QStringLiteral(", "));
    return Condition([=](const CountContext& c) { return QStringLiteral("%1 in (%2)").arg(c.dialect.name(column), joined); });
}

// Includes both ends and compares as text, so "10" sorts before "9".
Condition TextRange(const QString& column, const QString& low, const QString& high)
{
    return Condition([=](const CountContext& c) {
        const QString name = c.dialect.name(column);
        return QStringLiteral("(%1 >= %2 and %1 <= %3)").arg(name, Dialect::text(low), Dialect::text(high));
    });
}

Condition InWindow(const QString& column, CountWindow window)
{
    return Condition([=](const CountContext& c) {
        const CountWindowDates& w = c.windows;
        switch (window) {
        case CountWindow::AB:
            return windowTest(c, column, w.abStart, w.abEnd);
        case CountWindow::CdEer:
            return windowTest(c, column, w.eerStart, w.eerEnd);
        case CountWindow::Retention:
            break;
        }
        // Without retention dates the text is empty, which counts as no restriction.
        return w.hasRetention() ? windowTest(c, column, w.retentionStart, w.retentionEnd) : QString();
    });
}

Condition IsNull(const QString& column)
{
    return Condition([=](const CountContext& c) { return c.dialect.isNull(c.dialect.name(column)); });
}

Condition NotNull(const QString& column)
{
    return Condition([=](const CountContext& c) { return c.dialect.name(column) + QStringLiteral(" is not null"); });
}

Condition All(std::initializer_list<Condition> conditions)
{
    QVector<Condition> parts;
    for (const Condition& part : conditions)
        if (!part.holdsAlways())
            parts << part;
    if (parts.isEmpty())
        return Condition();
    // A single part is returned unchanged and keeps its own compound mark.
    if (parts.size() == 1)
        return parts.front();
    return Condition(
        [parts](const CountContext& c) {
            QStringList texts;
            for (const Condition& part : parts) {
                // Some parts turn out empty only here, once the window dates are known, so they
                // are skipped a second time.
                const QString text = part.render(c);
                if (!text.isEmpty())
                    texts << text;
            }
            return texts.join(QStringLiteral(" and "));
        },
        true);
}

Condition Any(std::initializer_list<Condition> conditions)
{
    QVector<Condition> parts;
    for (const Condition& part : conditions) {
        // One part without a restriction makes the whole "or" true, whatever the others say.
        if (part.holdsAlways())
            return Condition();
        parts << part;
    }
    if (parts.size() == 1)
        return parts.front();
    return Condition([parts](const CountContext& c) {
        QStringList texts;
        for (const Condition& part : parts) {
            const QString text = part.render(c);
            if (text.isEmpty()) // a part that renders as nothing holds always
                return QString();
            texts << (part.compound() ? QLatin1Char('(') + text + QLatin1Char(')') : text);
        }
        // The outer brackets let the result stand beside other tests in an All, as in "a and (b or
        // c)"; without them "and" would bind first.
        return QLatin1Char('(') + texts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    });
}

Condition SqlText(const QString& text)
{
    return Condition([text](const CountContext&) { return text; }, true);
}

} // namespace qz
