#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>

class QSqlQuery;
class QThread;

namespace qz {

// The error of using a connection or recordset that is not open (the database's own wording).
inline const QString kClosedRecordset = QStringLiteral("Operation is not allowed when the object is closed.");

// Outcome of one statement: on failure `error` holds the database's own text.
struct ExecResult {
    bool ok = false;
    QString error;
    qint64 rowsAffected = -1;

    explicit operator bool() const { return ok; }
};

// One statement of a fixed series, with the values bound to its "?" markers.
struct SqlStatement {
    QString sql;
    QVariantList params;
    // When not empty, `sql` is a query, and each row it yields is written with this
    // statement, the row's values bound to its markers in order. A query may run where a
    // statement that writes may not (the server reads a table with several workers only for
    // a query).
    QString insertRows = {};
};

// The plain text that says a connection to the data source `dsn` has been lost (the
// server stopped, the network failed) and how to connect again.
QString LostConnectionText(const QString& dsn);

// One database connection through an ODBC data source. The program's connection is
// `gConn`; the object is replaced, not reopened, by every OpenDb. Values from files and
// users are passed as bound parameters in `params` ("?" markers in the text).
// A connection whose session the driver finds gone after a failing statement is lost: it
// no longer counts as open, and it and every later statement fail at once with
// LostConnectionText instead of the driver's own words; only a new connection (OpenDb)
// works again.
// Not thread-safe: a connection is used by one thread at a time, the thread that opened it
// or the one it was handed to with moveToThread(); gConn stays on the user-interface thread.
// Connections are opened one after another on one thread: the server's ODBC driver sets the
// process's locale and copies texts while it connects, which is not safe while another
// thread connects.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;

    // Opens the data source with the login. The connection string is kept as the caller
    // built it (`connectionString()`), but the open goes by name, user and password.
    // Returns false with the driver's text in `error` on failure.
    bool open(const QString& dsn, const QString& user, const QString& password, int connectTimeoutSeconds,
              QString* error);
    void close();
    // Open and not lost.
    bool isOpen() const;
    bool lost() const { return m_lost; }
    // Why a statement cannot run on a connection that is not open: the lost-connection
    // text when it was lost, else kClosedRecordset.
    QString closedText() const;
    // The text of a statement's error, for everything that runs statements on database():
    // the lost-connection text (and the connection marked lost) when the driver finds the
    // session gone, else `driverText`.
    QString failureText(const QString& driverText);

    // The lost-connection text is shown once per loss: true when `text` is this lost
    // connection's text and it has been asked about before; the first time it marks the
    // text as shown and gives false, as for every other text. The user-interface
    // implementations ask before they show a message, so that the steps after a failing one
    // do not repeat it.
    bool repeatsLostNotice(const QString& text);
    // Hands the connection over to `thread`, which alone uses it from then on (the database
    // layer serves a connection only to the thread its driver belongs to). Called on the
    // thread that has it now, while nothing uses it.
    void moveToThread(QThread* thread);

    ExecResult execute(const QString& sql, const QVariantList& params = {});
    // Runs the statements in order, each on its own, and stops at the first that fails:
    // the statements before it stay done, and its error is the result.
    ExecResult executeAll(const QVector<SqlStatement>& statements);

    // The Qt connection, for recordsets, models and the bulk paths.
    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }

    QString connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& text) { m_connectionString = text; }

    bool beginTransaction();
    bool commit();
    bool rollback();

private:
    ExecResult insertQueryRows(const SqlStatement& statement);
    bool sessionGone() const;

    QString m_name;
    QString m_connectionString;
    QString m_dsn;
    bool m_lost = false;
    bool m_lostNoticeShown = false;
};

// The rows of a query on a connection, read one at a time and in order, none of them held:
// the way to go through more rows than a Recordset (which fetches them all) should hold.
// The reader must go before its connection is closed.
class RowReader {
public:
    // Runs `sql`, `params` bound to its "?" markers. When the connection is not open or the
    // database refuses the statement, ok() is false and error() says why.
    RowReader(Connection& conn, const QString& sql, const QVariantList& params = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Moves to the next row: false after the last one, or when reading failed (ok() false).
    bool next();
    // The value of a column of the current row.
    QVariant value(int column) const;

    bool ok() const { return !m_failed; }
    // The database's text of the failure, or the connection's own when it is closed or was
    // lost (Connection::closedText, Connection::failureText).
    QString error() const { return m_errorText; }

    // The columns of the result: their number, and the lengths they are declared with (0
    // where none is known).
    int columnCount() const;
    int columnLength(int column) const;

private:
    friend class Connection;
    void fail(const QSqlError& error);

    Connection& m_conn;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_failed = false;
    QSqlError m_error;
    QString m_errorText;
};

// Rolls back on destruction unless committed; commit() may be called more than once to
// make the work so far durable and start again.
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits what was done and opens a new transaction. Returns false when the commit failed.
    bool commitAndContinue();
    // Commits and ends the transaction.
    bool commit();

private:
    Connection& m_conn;
    bool m_active = false;
};

// A series of statements whose writes are kept whatever happens. With `grouped` (where the
// back end's engine groups kept writes: the desktop database, whose file is then written
// once) they share one transaction, committed when the object goes (also after a failing
// statement, so the statements before it stay done, as they would each on its own).
// Otherwise every statement stays on its own: a failing statement on the server spoils the
// transaction it is in.
class KeptWrites {
public:
    KeptWrites(Connection& conn, bool grouped);
    ~KeptWrites();
    KeptWrites(const KeptWrites&) = delete;
    KeptWrites& operator=(const KeptWrites&) = delete;

    // Commits now; false with the database's text in `error` when the commit failed.
    bool commit(QString* error);

private:
    Connection& m_conn;
    bool m_active = false;
};

} // namespace qz
