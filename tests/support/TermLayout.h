#pragma once

// The layout of the reference renderings: one term of a statement per line, so that a
// change to one term is one line of difference.

#include <QString>
#include <QVector>

namespace qz::test {

namespace term_layout {

enum class Mode { Plain, List, Condition };

// What one parenthesis level (or the statement itself) is reading.
struct Level {
    Mode mode = Mode::Plain;
    bool inlined = false; // a part of one term: nothing in it starts a line
    int openCases = 0;    // case expressions begun and not yet ended
    bool between = false; // the next "and" belongs to a "between"
};

inline bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The word that starts at `from`, lower case; empty when none does.
inline QString wordAt(const QString& sql, qsizetype from)
{
    qsizetype end = from;
    while (end < sql.size() && isWordChar(sql[end]))
        ++end;
    return sql.mid(from, end - from).toLower();
}

// The word that ends just before `end`, skipping spaces before it, and where it starts.
inline QString wordBefore(const QString& sql, qsizetype end, qsizetype* start = nullptr)
{
    while (end > 0 && sql[end - 1] == QLatin1Char(' '))
        --end;
    qsizetype begin = end;
    while (begin > 0 && isWordChar(sql[begin - 1]))
        --begin;
    if (start)
        *start = begin;
    return sql.mid(begin, end - begin).toLower();
}

// The level of a parenthesis opened at `at` within `outer`. Within a list a parenthesis
// is part of one item (a row of values, a scalar subquery, a function's arguments), and so
// is everything a function's arguments hold.
inline Level levelOfParenthesis(const QString& sql, qsizetype at, const Level& outer)
{
    const bool function = at > 0 && isWordChar(sql[at - 1]);
    Level level;
    level.inlined = outer.inlined || outer.openCases > 0 || outer.mode == Mode::List || function;
    qsizetype start = 0;
    const QString word = wordBefore(sql, at, &start);
    if (!function && wordBefore(sql, start) == QLatin1String("into"))
        level.mode = Mode::List; // the columns of an insert
    else if (!function && word != QLatin1String("in") && outer.mode == Mode::Condition)
        level.mode = Mode::Condition; // a group of conditions
    return level;
}

} // namespace term_layout

// Lays a statement out one term per line: each item of a select list, of a group by and of
// the columns of an insert, each row of values, each summand of a select item, each
// conjunct and disjunct of a where, having or on condition (within its parentheses too),
// and each clause from from on. An item's parentheses and case expressions stay on its
// line. Per level of parentheses a clause is indented by two spaces and a term by four.
// Only a single space between two terms becomes a line break, so JoinTerms gives the
// statement back exactly as long as no line of the statement itself starts with a space.
inline QString TermsPerLine(const QString& sql)
{
    using namespace term_layout;
    QString out;
    out.reserve(sql.size() + sql.size() / 8);
    QVector<Level> levels(1);
    QChar quote; // the character that closes the quoted text being read, or null
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        Level& level = levels.last();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            quote = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            levels.append(levelOfParenthesis(sql, i, level));
        } else if (c == QLatin1Char(')')) {
            if (levels.size() > 1)
                levels.removeLast();
        } else if (isWordChar(c) && (i == 0 || !isWordChar(sql[i - 1]))) {
            const QString word = wordAt(sql, i);
            if (word == QLatin1String("select") || word == QLatin1String("values") || word == QLatin1String("group")
                || word == QLatin1String("order") || word == QLatin1String("set"))
                level.mode = Mode::List;
            else if (word == QLatin1String("where") || word == QLatin1String("having") || word == QLatin1String("on"))
                level.mode = Mode::Condition;
            else if (word == QLatin1String("from") || word == QLatin1String("limit") || word == QLatin1String("union"))
                level.mode = Mode::Plain;
            else if (word == QLatin1String("case"))
                ++level.openCases;
            else if (word == QLatin1String("end") && level.openCases > 0)
                --level.openCases;
            else if (word == QLatin1String("between") && level.mode == Mode::Condition && level.openCases == 0)
                level.between = true;
        } else if (c == QLatin1Char(' ') && i > 0 && i + 1 < sql.size() && sql[i - 1] != QLatin1Char(' ')
                   && sql[i + 1] != QLatin1Char(' ') && sql[i + 1] != QLatin1Char('\n') && !level.inlined
                   && level.openCases == 0) {
            const QString next = wordAt(sql, i + 1);
            const bool clause = next == QLatin1String("where") || next == QLatin1String("group")
                || next == QLatin1String("order") || next == QLatin1String("having") || next == QLatin1String("limit")
                || (next == QLatin1String("from") && level.mode == Mode::List);
            bool term = false;
            if (level.mode == Mode::List)
                term = sql[i - 1] == QLatin1Char(',')
                    || (sql[i + 1] == QLatin1Char('+') && i + 2 < sql.size() && sql[i + 2] == QLatin1Char(' '));
            else if (level.mode == Mode::Condition && (next == QLatin1String("and") || next == QLatin1String("or"))) {
                if (next == QLatin1String("and") && level.between)
                    level.between = false;
                else
                    term = true;
            }
            if (clause || term) {
                const qsizetype depth = levels.size() - 1;
                out += QLatin1Char('\n') + QString(4 * depth + (clause ? 2 : 4), QLatin1Char(' '));
                continue;
            }
        }
        out += c;
    }
    return out;
}

// The statement a layout of TermsPerLine stands for: every line break followed by spaces
// is the single space it replaced.
inline QString JoinTerms(const QString& laidOut)
{
    QString out;
    out.reserve(laidOut.size());
    for (qsizetype i = 0; i < laidOut.size(); ++i) {
        if (laidOut[i] == QLatin1Char('\n') && i + 1 < laidOut.size() && laidOut[i + 1] == QLatin1Char(' ')) {
            while (i + 1 < laidOut.size() && laidOut[i + 1] == QLatin1Char(' '))
                ++i;
            out += QLatin1Char(' ');
            continue;
        }
        out += laidOut[i];
    }
    return out;
}

} // namespace qz::test
