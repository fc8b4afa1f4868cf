#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace qz {

class Connection;

// The program's one way beneath Qt's database layer to the ODBC driver of a connection:
// the session's own state, the SQLSTATE of a failed statement, and statements whose
// parameters are bound to arrays of values, many rows to an execution (the bulk loads).
// Everything else goes through Connection, RowReader and Recordset.

// Whether the driver finds the session of `db` gone (the server stopped, the network
// failed). False for a connection that is not open.
bool DriverSessionGone(const QSqlDatabase& db);

// The SQLSTATE of the first diagnostic of the failed statement `failed`, as its driver gave
// it; empty when there is none.
QString DriverSqlState(const QSqlQuery& failed);

// How a column's values are handed to the driver.
enum class BindKind { Integer, Real, Text, Date };

// What the database takes a bound text for.
enum class TextFor { Text, Number };

// A row's length in a parameter array: the length of its value, or one of the two marks.
using DriverLength = std::int64_t;
inline constexpr DriverLength kDriverNull = -1;      // the row's value is Null
inline constexpr DriverLength kDriverEndedText = -3; // the row's text ends at its first zero byte

// A date as the driver reads it from a parameter array.
struct DriverDate {
    std::int16_t year;
    std::uint16_t month;
    std::uint16_t day;
};

// The values of one parameter for the rows of an execution, as the driver reads them: per
// row an element of the array of the column's kind and its length in `indicator`. A text
// column is laid out by its user: the texts of a call one after another in `encoded`, then
// at one width in `text`.
struct ParameterColumn {
    std::vector<std::int64_t> ints;
    std::vector<double> reals;
    std::vector<DriverDate> dates;
    std::vector<char> text;      // UTF-8, one element of fixed width per row, each ended by a zero
    std::vector<char> encoded;   // the texts of a call one after another, before they get their width
    std::vector<qsizetype> ends; // where each row's text ends in `encoded`
    std::vector<DriverLength> indicator;
    qsizetype longest = 0; // the longest text of a call in `encoded`, in bytes

    // Room for `rows` values of kind `kind`; a text column starts empty.
    void sizeFor(BindKind kind, size_t rows)
    {
        indicator.resize(rows);
        switch (kind) {
        case BindKind::Integer:
            ints.resize(rows);
            break;
        case BindKind::Real:
            reals.resize(rows);
            break;
        case BindKind::Date:
            dates.resize(rows);
            break;
        case BindKind::Text:
            encoded.clear();
            ends.resize(rows);
            longest = 0;
            break;
        }
    }
    // Sets row i's integer, real or date: the value, or Null when there is none or it is
    // none of its kind. A value of the type the rows hold for its column is read in place;
    // any other goes through QVariant's conversion, which copies and checks value by value.
    void setValue(size_t i, BindKind kind, const QVariant& v)
    {
        bool ok = !v.isNull();
        const int type = ok ? v.typeId() : QMetaType::UnknownType;
        switch (kind) {
        case BindKind::Integer:
            ints[i] = !ok                     ? 0
                : type == QMetaType::LongLong ? *static_cast<const qlonglong*>(v.constData())
                : type == QMetaType::Int      ? *static_cast<const int*>(v.constData())
                                              : std::int64_t(v.toLongLong(&ok));
            indicator[i] = ok ? 0 : kDriverNull;
            break;
        case BindKind::Real:
            reals[i] = !ok                  ? 0
                : type == QMetaType::Double ? *static_cast<const double*>(v.constData())
                                            : v.toDouble(&ok);
            indicator[i] = ok ? 0 : kDriverNull;
            break;
        case BindKind::Date: {
            const QDate d = !ok            ? QDate()
                : type == QMetaType::QDate ? *static_cast<const QDate*>(v.constData())
                                           : v.toDate();
            int year = 0, month = 0, day = 0;
            d.getDate(&year, &month, &day);
            DriverDate& date = dates[i];
            date.year = std::int16_t(d.isValid() ? year : 0);
            date.month = std::uint16_t(d.isValid() ? month : 0);
            date.day = std::uint16_t(d.isValid() ? day : 0);
            indicator[i] = d.isValid() ? 0 : kDriverNull;
            break;
        }
        case BindKind::Text:
            break;
        }
    }
};

// A statement of its own on the driver session of a connection, its parameters bound to
// the caller's arrays by column. Every failure is worded by the connection
// (Connection::failureText): a lost session or a missing table or column says so, any other
// gives the driver's texts. Used on the thread that uses the connection; the statement must
// go before the connection is closed, and the arrays bound must stay where they are until
// the statement has run.
class DriverStatement {
public:
    explicit DriverStatement(Connection& conn);
    ~DriverStatement();
    DriverStatement(const DriverStatement&) = delete;
    DriverStatement& operator=(const DriverStatement&) = delete;

    // Prepares `sql` ("?" markers for its parameters); false with the failure's text.
    bool prepare(const QString& sql, QString* error);
    bool isPrepared() const { return m_handle != nullptr; }

    // Binds parameter `number` (from 1) to `column`'s integers, reals or dates, one a row.
    bool bindValues(int number, ParameterColumn& column, BindKind kind, QString* error);
    // Binds parameter `number` to UTF-8 texts at `data`, `width` bytes a row with the zero
    // that ends each where it has one, the longest `longest` bytes, their lengths at
    // `lengths`; the database takes each for what `textFor` says.
    bool bindText(int number, char* data, size_t width, qsizetype longest, DriverLength* lengths, TextFor textFor,
                  QString* error);
    // Binds parameter `number` to the whole of `text`, of any length; `length` receives its
    // length in bytes and stays where it is with the text.
    bool bindLongText(int number, QString& text, DriverLength* length, QString* error);
    // Binds parameter `number` to the whole number at `value`.
    bool bindInteger(int number, std::int32_t* value, QString* error);

    // Runs the statement once with the values bound; its results are closed.
    bool execute(QString* error);
    // Runs the statement for the first `rows` rows of the arrays bound. A row the database
    // refuses fails the execution with `*rowRefused` set; the rows of an execution succeed
    // or fail together as far as the caller can tell. Its results are closed.
    bool executeRows(int rows, bool* rowRefused, QString* error);

private:
    void release();
    // The connection's text of the failure the driver gave for `handle` (of type `handleType`).
    QString failureText(int handleType, void* handle);
    // Whether the bind that gave `result` succeeded; otherwise its failure in `*error`.
    bool bound(int result, QString* error);

    Connection& m_conn;
    void* m_handle = nullptr;
    std::vector<std::uint16_t> m_status; // of each row of the last executeRows
};

} // namespace qz
