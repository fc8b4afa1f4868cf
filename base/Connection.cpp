#include "base/Connection.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qz {

namespace {
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("qz%1").arg(counter.fetchAndAddRelaxed(1));
}

QString errorText(const QSqlError& e)
{
    QString text = e.driverText();
    const QString db = e.databaseText();
    if (!db.isEmpty())
        text = text.isEmpty() ? db : text + QStringLiteral(" ") + db;
    return text.isEmpty() ? e.text() : text;
}
} // namespace

Connection::Connection() : m_name(nextConnectionName()) {}

Connection::~Connection()
{
    close();
}

Connection::Connection(Connection&& other) noexcept
    : m_name(std::move(other.m_name)), m_connectionString(std::move(other.m_connectionString))
{
    other.m_name = nextConnectionName();
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        close();
        m_name = std::move(other.m_name);
        m_connectionString = std::move(other.m_connectionString);
        other.m_name = nextConnectionName();
    }
    return *this;
}

bool Connection::open(const QString& dsn, const QString& user, const QString& password, int connectTimeoutSeconds,
                      QString* error)
{
    close();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        // Qt's ODBC driver would prefix "DSN=" to a string without DRIVER= or SERVER=,
        // so the data source goes by its bare name with the login set apart.
        db.setDatabaseName(dsn);
        db.setUserName(user);
        db.setPassword(password);
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(connectTimeoutSeconds));
        if (db.open())
            return true;
        if (error)
            *error = errorText(db.lastError());
    }
    close();
    return false;
}

void Connection::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

void Connection::moveToThread(QThread* thread)
{
    const QSqlDatabase db = database();
    if (db.isValid() && db.driver())
        db.driver()->moveToThread(thread);
}

QSqlDatabase Connection::database() const
{
    if (!QSqlDatabase::contains(m_name))
        return QSqlDatabase();
    return QSqlDatabase::database(m_name, false);
}

ExecResult Connection::execute(const QString& sql, const QVariantList& params)
{
    ExecResult r;
    if (!isOpen()) {
        r.error = kClosedRecordset;
        return r;
    }
    QSqlQuery q(database());
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& v : params)
                q.addBindValue(v);
            ok = q.exec();
        }
    }
    if (!ok) {
        r.error = errorText(q.lastError());
        return r;
    }
    r.ok = true;
    r.rowsAffected = q.numRowsAffected();
    return r;
}

ExecResult Connection::executeAll(const QVector<SqlStatement>& statements)
{
    ExecResult last;
    last.ok = true;
    for (const SqlStatement& statement : statements) {
        last = statement.insertRows.isEmpty() ? execute(statement.sql, statement.params) : insertQueryRows(statement);
        if (!last)
            return last;
    }
    return last;
}

ExecResult Connection::insertQueryRows(const SqlStatement& statement)
{
    ExecResult r;
    QVector<QVariantList> rows;
    {
        QSqlQuery q(database());
        q.setForwardOnly(true);
        bool ok;
        if (statement.params.isEmpty()) {
            ok = q.exec(statement.sql);
        } else {
            ok = q.prepare(statement.sql);
            for (const QVariant& v : statement.params)
                q.addBindValue(v);
            ok = ok && q.exec();
        }
        if (!ok) {
            r.error = errorText(q.lastError());
            return r;
        }
        const int columns = q.record().count();
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < columns; ++i)
                row << q.value(i);
            rows << row;
        }
        if (q.lastError().isValid()) {
            r.error = errorText(q.lastError());
            return r;
        }
    }
    r.ok = true;
    r.rowsAffected = 0;
    for (const QVariantList& row : rows) {
        const ExecResult written = execute(statement.insertRows, row);
        if (!written)
            return written;
        ++r.rowsAffected;
    }
    return r;
}

bool Connection::beginTransaction()
{
    return isOpen() && database().transaction();
}

bool Connection::commit()
{
    return isOpen() && database().commit();
}

bool Connection::rollback()
{
    return isOpen() && database().rollback();
}

Transaction::Transaction(Connection& conn) : m_conn(conn)
{
    m_active = m_conn.beginTransaction();
}

Transaction::~Transaction()
{
    if (m_active)
        m_conn.rollback();
}

bool Transaction::commitAndContinue()
{
    if (!m_active)
        return false;
    const bool ok = m_conn.commit();
    m_active = m_conn.beginTransaction();
    return ok;
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_conn.commit();
}

KeptWrites::KeptWrites(Connection& conn, bool grouped) : m_conn(conn)
{
    m_active = grouped && m_conn.beginTransaction();
}

KeptWrites::~KeptWrites()
{
    QString error;
    commit(&error);
}

bool KeptWrites::commit(QString* error)
{
    if (!m_active)
        return true;
    m_active = false;
    if (m_conn.commit())
        return true;
    *error = m_conn.database().lastError().text();
    m_conn.rollback();
    return false;
}

} // namespace qz
