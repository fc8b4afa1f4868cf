#pragma once

#include "db/Dialect.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

#include <QVector>

namespace qz {

// The date windows a count statement can test, as the user signed in with them.
enum class CountWindow {
    AB,        // "ETA9002 A,B and E"
    CdEer,     // "ETA9002 C/D EER"
    Retention, // "ETA9002 C/D Retention"; no test at all when no start was given
};

// The windows of one run as dates. Every window test is a closed range.
struct CountWindowDates {
    QDate abStart, abEnd;
    QDate eerStart, eerEnd;
    QDate retentionStart, retentionEnd; // both invalid: no retention test

    bool hasRetention() const { return retentionStart.isValid(); }
};

// What the statements of a run are rendered with: the dialect, the dates of the windows,
// the record filter (gRecFilter: a condition on the filter columns, empty for none) and
// the workstation id.
struct CountContext {
    Dialect dialect{false};
    CountWindowDates windows;
    QString recordFilter;
    QString workstation;
};

// A condition of a count statement, kept as data until it is rendered in a dialect. The
// default condition holds always and renders as nothing.
class Condition {
public:
    using Render = std::function<QString(const CountContext&)>;

    Condition() = default;
    explicit Condition(Render render, bool compound = false) : m_render(std::move(render)), m_compound(compound) {}

    // True for the condition that holds always.
    bool holdsAlways() const { return !m_render; }
    // The SQL text; empty when the condition holds always (and for a retention test
    // without a retention window).
    QString render(const CountContext& context) const { return m_render ? m_render(context) : QString(); }
    // True when the text joins several tests at its top level (an "or" needs parentheses).
    bool compound() const { return m_compound; }
    // The tests that All joined into this condition, each split again where it is such a
    // join itself; the condition alone when it is none, nothing when it holds always.
    QVector<Condition> conjuncts() const;

private:
    friend Condition All(const QVector<Condition>& conditions);

    Render m_render;
    bool m_compound = false;
    QVector<Condition> m_parts; // the tests of a condition made by All
};

// column op number: Compare("age", ">=", 19).
Condition Compare(const QString& column, const char* op, int value);
// column = 'text' (the text is a literal with its apostrophes doubled).
Condition Equals(const QString& column, const QString& text);
// column <> 'text'.
Condition NotEquals(const QString& column, const QString& text);
// column in (a, b, ...).
Condition In(const QString& column, std::initializer_list<int> values);
// column in ('a', 'b', ...).
Condition InTexts(const QString& column, const QStringList& values);
// low <= column <= high, comparing texts.
Condition TextRange(const QString& column, const QString& low, const QString& high);
// The date column lies in the window, both ends included.
Condition InWindow(const QString& column, CountWindow window);
// The column's yyyymmdd value (a text or a whole number), read as a date, lies in the
// window, both ends included; a value that is no real date never does.
Condition TextDateInWindow(const QString& column, CountWindow window);
Condition IsNull(const QString& column);
Condition NotNull(const QString& column);
// Every condition holds; conditions that hold always drop out.
Condition All(std::initializer_list<Condition> conditions);
Condition All(const QVector<Condition>& conditions);
// At least one holds; one that holds always makes the whole hold always.
Condition Any(std::initializer_list<Condition> conditions);
Condition Any(const QVector<Condition>& conditions);

} // namespace qz
