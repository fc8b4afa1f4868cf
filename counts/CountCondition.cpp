/*
 * Builds the tests of a count statement's where clause as values that become SQL text only when
 * rendered. Each factory captures its column and values in a closure; the CountContext passed to
 * render supplies the dialect's spelling of names and literals and the dates of the run. One
 * Condition can therefore be rendered for different dialects and windows. All and Any nest
 * conditions, and an empty text means "no restriction": All skips it, while Any becomes empty as a
 * whole.
 */
#include "counts/CountCondition.h"

#include <QVector>

namespace qz {

namespace {

// The three-argument arg call substitutes in a single pass, so a percent sign inside a name or
// literal is not taken for a placeholder.
QString windowTest(const CountContext& c, const QString& column, const QDate& start, const QDate& end)
{
    const QString name = c.dialect.name(column);
    return QStringLiteral("(%1 >= %2 and %1 <= %3)")
        .arg(name, c.dialect.dateLiteral(start), c.dialect.dateLiteral(end));
}

// The dates of a window in this run; false for a retention window without a start.
bool windowDates(const CountWindowDates& w, CountWindow window, QDate* start, QDate* end)
{
    switch (window) {
    case CountWindow::AB:
        *start = w.abStart;
        *end = w.abEnd;
        return true;
    case CountWindow::CdEer:
        *start = w.eerStart;
        *end = w.eerEnd;
        return true;
    case CountWindow::Retention:
        break;
    }
    *start = w.retentionStart;
    *end = w.retentionEnd;
    return w.hasRetention();
}

} // namespace

Condition Compare(const QString& column, const char* op, int value)
{
    // Copied into a QString because the closure may outlive the buffer that op points to.
    const QString o = QLatin1String(op);
    return Condition([=](const CountContext& c) {
        return QStringLiteral("%1 %2 %3").arg(c.dialect.name(column), o, QString::number(value));
    });
}

Condition Equals(const QString& column, const QString& text)
{
    return Condition([=](const CountContext& c) {
        return c.dialect.name(column) + QStringLiteral(" = ") + c.dialect.textLiteral(text);
    });
}

Condition NotEquals(const QString& column, const QString& text)
{
    // In SQL a null column makes this test unknown, so rows with null are not matched either.
    return Condition([=](const CountContext& c) {
        return c.dialect.name(column) + QStringLiteral(" <> ") + c.dialect.textLiteral(text);
    });
}

Condition In(const QString& column, std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    // Numbers are written alike in any dialect, so the list is joined once here; InTexts has to
    // wait for the context to quote its values.
    const QString joined = list.join(QStringLiteral(", "));
    return Condition(
        [=](const CountContext& c) { return QStringLiteral("%1 in (%2)").arg(c.dialect.name(column), joined); });
}

Condition InTexts(const QString& column, const QStringList& values)
{
    return Condition([=](const CountContext& c) {
        QStringList list;
        for (const QString& v : values)
            list << c.dialect.textLiteral(v);
        return QStringLiteral("%1 in (%2)").arg(c.dialect.name(column), list.join(QStringLiteral(", ")));
    });
}

Condition TextRange(const QString& column, const QString& low, const QString& high)
{
    // Text order is not number order: '10' sorts before '9', so digits compare as expected only at
    // equal width.
    return Condition([=](const CountContext& c) {
        const QString name = c.dialect.name(column);
        return QStringLiteral("(%1 >= %2 and %1 <= %3)")
            .arg(name, c.dialect.textLiteral(low), c.dialect.textLiteral(high));
    });
}

Condition InWindow(const QString& column, CountWindow window)
{
    // Whether the window exists is known only at render time, so holdsAlways() is false here even
    // when the text turns out empty.
    return Condition([=](const CountContext& c) {
        QDate start, end;
        return windowDates(c.windows, window, &start, &end) ? windowTest(c, column, start, end) : QString();
    });
}

Condition TextDateInWindow(const QString& column, CountWindow window)
{
    return Condition([=](const CountContext& c) {
        QDate start, end;
        if (!windowDates(c.windows, window, &start, &end))
            return QString();
        return c.dialect.dateWithin(c.dialect.textDate(c.dialect.name(column)), start, end);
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
    return All(QVector<Condition>(conditions));
}

Condition All(const QVector<Condition>& conditions)
{
    QVector<Condition> parts;
    for (const Condition& part : conditions)
        if (!part.holdsAlways())
            parts << part;
    if (parts.isEmpty())
        return Condition();
    // A lone part is returned unchanged and keeps its own compound flag, so Any adds no needless
    // parentheses around it.
    if (parts.size() == 1)
        return parts.front();
    Condition all(
        [parts](const CountContext& c) {
            QStringList texts;
            for (const Condition& part : parts) {
                const QString text = part.render(c);
                // A retention test without a window drops out here, which leaves no dangling
                // "and".
                if (!text.isEmpty())
                    texts << text;
            }
            return texts.join(QStringLiteral(" and "));
        },
        true);
    // The closure's copy of the parts cannot be read back, so conjuncts() needs this one.
    all.m_parts = parts;
    return all;
}

QVector<Condition> Condition::conjuncts() const
{
    if (holdsAlways())
        return {};
    // A single test or an Any has no parts and counts as one indivisible test.
    if (m_parts.isEmpty())
        return {*this};
    // The recursion flattens nested joins in order: All({a, All({b, c})}) gives a, b, c.
    QVector<Condition> tests;
    for (const Condition& part : m_parts)
        tests += part.conjuncts();
    return tests;
}

Condition Any(std::initializer_list<Condition> conditions)
{
    return Any(QVector<Condition>(conditions));
}

Condition Any(const QVector<Condition>& conditions)
{
    QVector<Condition> parts;
    for (const Condition& part : conditions) {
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
            // Skipping the part, as All does, would narrow the result: "x or always" must not
            // become "x".
            if (text.isEmpty()) // a part that renders as nothing holds always
                return QString();
            texts << (part.compound() ? QLatin1Char('(') + text + QLatin1Char(')') : text);
        }
        // The outer parentheses let the text stand inside an "and" join, so compound stays false.
        // With a compound second part, the result reads (a or (b and c)).
        return QLatin1Char('(') + texts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    });
}

} // namespace qz
