#pragma once

#include <QMetaObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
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

// The plain text that says the database of the data source `dsn` lacks a table (or view)
// or a column this program uses, named `name` as the database gave it (of the table
// `table` where the database named it), because it was set up from another version of the
// schema.
QString MissingSchemaText(const QString& dsn, const QString& name, bool isTable, const QString& table = QString());

// One database connection through an ODBC data source. The program's connection is
// `gConn`; the object is replaced, not reopened, by every OpenDb. Values from files and
// users are passed as bound parameters in `params` ("?" markers in the text).
// A connection whose session the driver finds gone after a failing statement is lost: it
// no longer counts as open, and it and every later statement fail at once with
// LostConnectionText instead of the driver's own words; only a new connection (OpenDb)
// works again. A statement that fails because the database lacks a table or column it
// names fails with MissingSchemaText. Beginning, committing and rolling back a transaction
// fail the same way as a statement.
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
    // The text of a failure on database() whose own words are `driverText`, for everything
    // that runs statements or transactions there: the lost-connection text (and the
    // connection marked lost) when the driver finds the session gone, else `driverText`.
    QString failureText(const QString& driverText);
    // The same for the statement `failed` (run on database()): besides, a table or column
    // the database does not have gives MissingSchemaText.
    QString failureText(const QSqlQuery& failed, const QString& driverText);
    // The same for a statement that failed with the SQLSTATE `sqlState` and the database's
    // text `databaseText` (a DriverStatement's).
    QString failureText(const QString& sqlState, const QString& databaseText, const QString& driverText);

    // Called once, on the thread that uses the connection, when a failure finds its session
    // gone, before the failure's text reaches anyone: what needs the connection can be
    // switched off at once, wherever the loss is noticed. The connection that replaces this
    // one (OpenDb) is given the same handler.
    void setLostHandler(std::function<void()> handler) { m_lostHandler = std::move(handler); }
    const std::function<void()>& lostHandler() const { return m_lostHandler; }

    // The texts the connection words itself (the lost connection, a missing table or
    // column) are shown once for each thing the user does: true when `text` is one of them
    // and has been asked about since the user's last action; the first time it is noted as
    // shown and gives false, as for every other text. The user-interface implementations ask
    // before they show a message, so that the steps after a failing one do not repeat it,
    // while the next thing the user tries is answered again. The user's action ends when
    // the thread's event loop waits for the user again (at the level the text was shown
    // from, not inside a message box's loop); without an event loop a text is shown once.
    bool repeatsOwnNotice(const QString& text);
    // Hands the connection over to `thread`, which alone uses it from then on (the database
    // layer serves a connection only to the thread its driver belongs to). Called on the
    // thread that has it now, while nothing uses it.
    void moveToThread(QThread* thread);

    ExecResult execute(const QString& sql, const QVariantList& params = {});
    // Runs the statements in order, each on its own, and stops at the first that fails:
    // the statements before it stay done, and its error is the result.
    ExecResult executeAll(const QVector<SqlStatement>& statements);

    // The Qt connection, for recordsets, models and the driver beneath it (DriverAccess).
    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }

    QString connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& text) { m_connectionString = text; }

    // A transaction on the connection, each with the outcome of a statement (its failure
    // worded by failureText). A commit that fails rolls the work back.
    [[nodiscard]] ExecResult beginTransaction();
    [[nodiscard]] ExecResult commit();
    [[nodiscard]] ExecResult rollback();

private:
    ExecResult insertQueryRows(const SqlStatement& statement);
    ExecResult transactionResult(bool ok);
    void forgetNoticesWhenIdle();
    void stopWatchingIdle();

    QString m_name;
    QString m_connectionString;
    QString m_dsn;
    bool m_lost = false;
    std::function<void()> m_lostHandler;
    // The connection's own texts worded for a missing table or column, and those of its
    // own texts shown since the user's last action.
    QStringList m_schemaNotices;
    QStringList m_noticesShown;
    QMetaObject::Connection m_idleWatch;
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

    // The columns of the result: their number, their names, the driver's codes of their
    // types (ODBC SQL types), and the lengths they are declared with (0 where none is known).
    int columnCount() const;
    QString columnName(int column) const;
    int columnType(int column) const;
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

// Begins on construction and rolls back on destruction unless committed; commit() may be
// called more than once to make the work so far durable and start again. Work that must be
// one piece does not start when the transaction did not (begun()).
class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The outcome of the begin: on failure the connection's text of it.
    const ExecResult& begun() const { return m_begun; }
    // Commits what was done and opens a new transaction: the failure of either, the
    // commit's first. A commit that fails rolls the work back.
    [[nodiscard]] ExecResult commitAndContinue();
    // Commits and ends the transaction; a commit that fails rolls the work back. Without a
    // transaction begun, the failure of the begin.
    [[nodiscard]] ExecResult commit();

private:
    ExecResult finish();

    Connection& m_conn;
    ExecResult m_begun;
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

    // Commits now; false with the connection's text of the failure in `error` when the
    // commit failed (its writes are then rolled back). A begin that failed leaves each
    // statement on its own, which keeps its writes as well: only the commit is reported.
    bool commit(QString* error);

private:
    Connection& m_conn;
    bool m_active = false;
};

} // namespace qz
