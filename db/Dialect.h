#pragma once

#include <QDate>
#include <QString>

namespace qz {

// The SQL forms that differ between the desktop database (SQLite) and the database
// server (PostgreSQL). A statement builder asks the dialect for each such form instead of
// writing either one; the choice of dialect is made once, from gDbType. What the back ends
// do differently beyond the forms of statements is Engine's.
class Dialect {
public:
    explicit Dialect(bool server) : m_server(server) {}

    // "MSQL" selects the server dialect; every other kind, empty included, the desktop one.
    static Dialect forType(const QString& dbType);
    // The dialect of the program's current back end (gDbType).
    static Dialect current();

    bool isServer() const { return m_server; }

    // A date constant that compares with a date column: 'yyyy-mm-dd'.
    QString dateLiteral(const QDate& date) const;
    // A conditional value.
    QString iif(const QString& condition, const QString& ifTrue, const QString& ifFalse) const;
    // A null test.
    QString isNull(const QString& expr) const;
    // The statement that empties a whole table.
    QString emptyTable(const QString& table) const;
    // A table or column name. With Quote::WhenNeeded it is quoted where it holds anything but
    // letters, digits and underscores (/ - + & or a blank), begins with a digit (the
    // sub-population views, "1stQTRPriorRegAmt") or is reserved; Quote::Always quotes any
    // name, such as one a database reported. Quoted, the server's form is in lower case (the
    // case its schema uses) and the desktop's is in brackets; quote characters inside a name
    // are doubled.
    enum class Quote { WhenNeeded, Always };
    QString name(const QString& identifier, Quote quote = Quote::WhenNeeded) const;
    // The key of a row within its table, which orders the rows of a table totally, and the
    // marker that binds a value of it read before.
    QString rowKey() const;
    QString rowKeyParameter() const;
    // A row limit clause, appended at the end of a SELECT.
    QString limit(int rows) const;
    // A clause that ends a subquery, limits nothing and keeps the database from merging the
    // subquery into the query around it (so its computed columns are computed once).
    QString subqueryFence() const;
    // True where a GROUP BY sorts every row it groups (the desktop database), so that rows
    // no group needs are best left out before; the server hashes them, with several workers.
    bool groupsBySorting() const { return !m_server; }
    // A column of a join's condition that the database is not to find the joined rows by:
    // the desktop database takes any index of a compared column and may pick one that reads
    // the rows in random order (unary plus hides the column from that choice; the value and
    // the comparison are unchanged); the server plans its joins from its statistics and gets
    // the column as it is.
    QString notLookedUpBy(const QString& column) const { return m_server ? column : QStringLiteral("+") + column; }
    // A division that keeps its fraction.
    QString realDivide(const QString& numerator, const QString& base) const;
    // A rate in percent, numerator over base times 100 with its full fraction: over a base
    // of 0 it is 0 on the desktop database and Null on the server; over a Null base Null.
    QString rate(const QString& numerator, const QString& base) const;
    // A date kept as its eight characters yyyymmdd (a text, or a whole number such as the
    // master table's service dates) read as a date that compares with dateLiteral. Null for
    // Null and for any value that is not a real date (0, too few or too many digits, a
    // thirteenth month, a 30 February), so that such a value never lies in a window; the
    // same values are real dates on both back ends and reading one never fails.
    QString textDate(const QString& expr) const;
    // The date `value` lies from `start` to `end`, both included, the value computed once
    // (the server evaluates a between's value twice), for a value that takes computing.
    QString dateWithin(const QString& value, const QDate& start, const QDate& end) const;

    // A text constant that the database reads as exactly `value`, for the statement shapes
    // that must carry a value as text; everything else binds parameters. It is the value
    // between apostrophes with every apostrophe doubled, except where the desktop driver
    // would not pass the statement text through unchanged: it garbles a character beyond
    // the 16-bit range (an emoji, written as two UTF-16 units), so a value holding one is
    // written as its UTF-8 bytes cast to text, CAST(X'..' AS TEXT), which compares and
    // sorts as the plain constant would.
    QString textLiteral(const QString& value) const;
    // textLiteral in the dialect of the program's current back end (gDbType).
    static QString text(const QString& value);

private:
    bool m_server;
};

} // namespace qz
