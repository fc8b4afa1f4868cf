#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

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

// One database connection through an ODBC data source. The program's connection is
// `gConn`; the object is replaced, not reopened, by every OpenDb. Values from files and
// users are passed as bound parameters in `params` ("?" markers in the text).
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
    bool isOpen() const;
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

    QString m_name;
    QString m_connectionString;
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
