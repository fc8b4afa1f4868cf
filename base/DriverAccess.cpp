/*
 * Runs prepared statements directly on the ODBC handle beneath an open Qt connection, with
 * parameters bound to memory the caller owns. A statement goes through prepare, then a bind for
 * its parameters, then execute or executeRows, and these steps share m_handle. When a call fails,
 * its diagnostics are read from the ODBC handle and the connection turns them into the error text.
 * Two free functions need no statement of their own: they ask the driver about a session or about
 * a failed Qt query.
 */
#include "base/DriverAccess.h"

#include "base/Connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QStringList>

#include <cstddef>
#include <type_traits>

#include <sql.h>
#include <sqlext.h>

namespace qz {

// The arrays are handed to the driver as they lie: their elements are the driver's own.
static_assert(std::is_same_v<DriverLength, SQLLEN>);
static_assert(kDriverNull == SQL_NULL_DATA && kDriverEndedText == SQL_NTS);
static_assert(sizeof(std::int64_t) == sizeof(SQLBIGINT));
// The driver reads a date by offset, so equal size is not enough: each field must also lie where
// SQL_DATE_STRUCT has it.
static_assert(sizeof(DriverDate) == sizeof(SQL_DATE_STRUCT)
              && offsetof(DriverDate, year) == offsetof(SQL_DATE_STRUCT, year)
              && offsetof(DriverDate, month) == offsetof(SQL_DATE_STRUCT, month)
              && offsetof(DriverDate, day) == offsetof(SQL_DATE_STRUCT, day));
static_assert(std::is_same_v<std::uint16_t, SQLUSMALLINT>);
static_assert(std::is_same_v<std::int32_t, SQLINTEGER>);
static_assert(sizeof(SQLWCHAR) == sizeof(QChar));

namespace {

// The ODBC connection handle beneath an open Qt connection.
SQLHDBC sessionHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    // The type of this QVariant depends on Qt's driver plugin. The cast below is valid only if it
    // holds an SQLHANDLE, so a connection through another plugin gives null.
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE*>(handle.constData());
}

// The texts of every diagnostic of `handle`, and in `state` the SQLSTATE of the first.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle, QString* state)
{
    QStringList texts;
    SQLWCHAR code[6];
    SQLWCHAR message[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Diagnostic records are numbered from 1, and the first call that finds none ends the loop.
    // With no record at all `state` stays as the caller passed it.
    for (SQLSMALLINT i = 1;; ++i) {
        const SQLRETURN r = SQLGetDiagRecW(type, handle, i, code, &native, message,
                                           SQLSMALLINT(sizeof(message) / sizeof(SQLWCHAR)), &length);
        if (!SQL_SUCCEEDED(r))
            break;
        if (i == 1)
            *state = QString::fromUtf16(reinterpret_cast<const char16_t*>(code), 5);
        // `length` is the full length of the message even when the buffer cut it short: a text of
        // 1500 characters gives n = 1023, the last element being the closing zero.
        const int n = qMin<int>(length, int(sizeof(message) / sizeof(SQLWCHAR)) - 1);
        texts << QString::fromUtf16(reinterpret_cast<const char16_t*>(message), n);
    }
    return texts.isEmpty() ? QStringLiteral("The driver reported an error without a text.")
                           : texts.join(QLatin1Char(' '));
}

} // namespace

bool DriverSessionGone(const QSqlDatabase& db)
{
    const SQLHDBC hdbc = sessionHandle(db);
    if (!hdbc)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    SQLINTEGER length = 0;
    const SQLRETURN r = SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, sizeof dead, &length);
    // A driver that cannot answer the question counts as a session still there.
    return SQL_SUCCEEDED(r) && dead == SQL_CD_TRUE;
}

QString DriverSqlState(const QSqlQuery& failed)
{
    const QSqlResult* result = failed.result();
    // Without a result the QVariant is empty, and the type check below turns it away like a
    // foreign handle.
    const QVariant handle = result ? result->handle() : QVariant();
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return QString();
    const SQLHANDLE hstmt = *static_cast<const SQLHANDLE*>(handle.constData());
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!hstmt || !SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, hstmt, 1, state, &native, nullptr, 0, &length)))
        return QString();
    return QString::fromLatin1(reinterpret_cast<const char*>(state));
}

DriverStatement::DriverStatement(Connection& conn) : m_conn(conn) {}

DriverStatement::~DriverStatement()
{
    release();
}

// Clears the handle after freeing it, so a second call, from prepare or the destructor, does
// nothing.
void DriverStatement::release()
{
    if (m_handle)
        SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
    m_handle = nullptr;
}

QString DriverStatement::failureText(int handleType, void* handle)
{
    QString state;
    const QString text = diagnostics(SQLSMALLINT(handleType), handle, &state);
    return m_conn.failureText(state, text, text);
}

// Common end of the bind methods: the diagnostics are fetched at once, before another call on the
// statement replaces them.
bool DriverStatement::bound(int result, QString* error)
{
    if (SQL_SUCCEEDED(result))
        return true;
    const QString text = failureText(SQL_HANDLE_STMT, m_handle);
    if (error)
        *error = text;
    return false;
}

bool DriverStatement::prepare(const QString& sql, QString* error)
{
    // Freeing the old statement drops its bindings too, so parameters must be bound again after
    // each prepare.
    release();
    const SQLHDBC dbc = m_conn.isOpen() ? sessionHandle(m_conn.database()) : nullptr;
    QString failure;
    if (!dbc) {
        failure = m_conn.closedText();
    } else if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_handle))) {
        // No statement exists here, so the handle goes back to null for isPrepared, and the
        // diagnostics come from the connection handle instead.
        m_handle = nullptr;
        failure = failureText(SQL_HANDLE_DBC, dbc);
    } else {
        const std::u16string text = sql.toStdU16String();
        // The length is passed in UTF-16 units, so the driver does not look for a closing zero.
        // The cast is there because ODBC declares the text non-const.
        if (SQL_SUCCEEDED(SQLPrepareW(m_handle, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data())),
                                      SQLINTEGER(text.size())))) {
            SQLSetStmtAttr(m_handle, SQL_ATTR_PARAM_BIND_TYPE, SQLPOINTER(SQL_PARAM_BIND_BY_COLUMN), 0);
            return true;
        }
        // Must come before release(), which frees the diagnostics along with the statement.
        failure = failureText(SQL_HANDLE_STMT, m_handle);
        release();
    }
    if (error)
        *error = failure;
    return false;
}

bool DriverStatement::bindValues(int number, ParameterColumn& column, BindKind kind, QString* error)
{
    // Stays an error for BindKind::Text, which is not bound here but by bindText.
    SQLRETURN r = SQL_ERROR;
    const SQLUSMALLINT n = SQLUSMALLINT(number);
    switch (kind) {
    case BindKind::Integer:
        r = SQLBindParameter(m_handle, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, column.ints.data(), 0,
                             column.indicator.data());
        break;
    case BindKind::Real:
        r = SQLBindParameter(m_handle, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, column.reals.data(), 0,
                             column.indicator.data());
        break;
    case BindKind::Date:
        r = SQLBindParameter(m_handle, n, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, column.dates.data(),
                             0, column.indicator.data());
        break;
    case BindKind::Text:
        break;
    }
    return bound(r, error);
}

// The driver finds row i's text at data + i * width. `longest` becomes the declared size of the
// parameter and is raised to at least 1, so that a column of only empty or Null texts is not
// declared with size 0.
bool DriverStatement::bindText(int number, char* data, size_t width, qsizetype longest, DriverLength* lengths,
                               TextFor textFor, QString* error)
{
    const SQLRETURN r = SQLBindParameter(m_handle, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_CHAR,
                                         textFor == TextFor::Number ? SQL_DOUBLE : SQL_VARCHAR,
                                         SQLULEN(qMax<qsizetype>(longest, 1)), 0, data, SQLLEN(width), lengths);
    return bound(r, error);
}

bool DriverStatement::bindLongText(int number, QString& text, DriverLength* length, QString* error)
{
    *length = DriverLength(text.size()) * DriverLength(sizeof(SQLWCHAR));
    // The length is in bytes: 5 characters give 10. The driver reads the text only at execution,
    // so changing `text` after this call could leave it with a stale pointer.
    const SQLRETURN r =
        SQLBindParameter(m_handle, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR,
                         SQLULEN(text.size()), 0, reinterpret_cast<SQLWCHAR*>(text.data()), *length, length);
    return bound(r, error);
}

bool DriverStatement::bindInteger(int number, std::int32_t* value, QString* error)
{
    // With no indicator array the value cannot be Null.
    const SQLRETURN r = SQLBindParameter(m_handle, SQLUSMALLINT(number), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0,
                                         0, value, 0, nullptr);
    return bound(r, error);
}

bool DriverStatement::execute(QString* error)
{
    const SQLRETURN r = SQLExecute(m_handle);
    // SQL_NO_DATA is what an update or delete that touched no row returns, which is not a failure.
    const bool ok = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
    if (!ok) {
        const QString text = failureText(SQL_HANDLE_STMT, m_handle);
        if (error)
            *error = text;
    }
    // SQL_CLOSE drops only the results; the prepared text and the bindings stay, so the statement
    // can run again.
    SQLFreeStmt(m_handle, SQL_CLOSE);
    return ok;
}

bool DriverStatement::executeRows(int rows, bool* rowRefused, QString* error)
{
    *rowRefused = false;
    // Each row starts as unused, so one the driver does not report on is not taken for refused.
    // The assignment may move the array, which is why its address is set again for every run.
    m_status.assign(size_t(rows), SQL_PARAM_UNUSED);
    // The attribute's value travels in the pointer argument itself; it is not an address.
    SQLSetStmtAttr(m_handle, SQL_ATTR_PARAMSET_SIZE, SQLPOINTER(SQLULEN(rows)), 0);
    SQLSetStmtAttr(m_handle, SQL_ATTR_PARAM_STATUS_PTR, m_status.data(), 0);
    const SQLRETURN r = SQLExecute(m_handle);
    bool ok = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
    const QString text = ok ? QString() : failureText(SQL_HANDLE_STMT, m_handle);
    // The execution as a whole can succeed while single rows are refused, so the status of each is
    // looked at until the first refused one.
    for (int i = 0; ok && i < rows; ++i) {
        if (m_status[size_t(i)] == SQL_PARAM_ERROR) {
            ok = false;
            *rowRefused = true;
        }
    }
    SQLFreeStmt(m_handle, SQL_CLOSE);
    if (!ok && error)
        *error = text;
    return ok;
}

} // namespace qz
