#include "base/Connection.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sql.h>
#include <sqlext.h>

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

QString LostConnectionText(const QString& dsn)
{
    return QStringLiteral("The connection to the data source %1 has been lost: the database cannot be reached. "
                          "Choose Utilities > Switch Database and switch to %1 to connect again.")
        .arg(dsn);
}

Connection::Connection() : m_name(nextConnectionName()) {}

Connection::~Connection()
{
    close();
}

Connection::Connection(Connection&& other) noexcept
    : m_name(std::move(other.m_name)), m_connectionString(std::move(other.m_connectionString)),
      m_dsn(std::move(other.m_dsn)), m_lost(other.m_lost), m_lostNoticeShown(other.m_lostNoticeShown)
{
    other.m_name = nextConnectionName();
    other.m_lost = other.m_lostNoticeShown = false;
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        close();
        m_name = std::move(other.m_name);
        m_connectionString = std::move(other.m_connectionString);
        m_dsn = std::move(other.m_dsn);
        m_lost = other.m_lost;
        m_lostNoticeShown = other.m_lostNoticeShown;
        other.m_name = nextConnectionName();
        other.m_lost = other.m_lostNoticeShown = false;
    }
    return *this;
}

bool Connection::open(const QString& dsn, const QString& user, const QString& password, int connectTimeoutSeconds,
                      QString* error)
{
    close();
    m_dsn = dsn;
    m_lost = m_lostNoticeShown = false;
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
    return !m_lost && QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

QString Connection::closedText() const
{
    return m_lost ? LostConnectionText(m_dsn) : kClosedRecordset;
}

bool Connection::sessionGone() const
{
    const QSqlDatabase db = database();
    if (!db.isOpen() || !db.driver())
        return false;
    // The ODBC connection handle: the driver knows whether its session has ended.
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return false;
    const SQLHANDLE hdbc = *static_cast<const SQLHANDLE*>(handle.constData());
    SQLUINTEGER dead = SQL_CD_FALSE;
    SQLINTEGER length = 0;
    const SQLRETURN r = SQLGetConnectAttr(hdbc, SQL_ATTR_CONNECTION_DEAD, &dead, sizeof dead, &length);
    return SQL_SUCCEEDED(r) && dead == SQL_CD_TRUE;
}

QString Connection::failureText(const QString& driverText)
{
    if (!m_lost && sessionGone())
        m_lost = true;
    return m_lost ? LostConnectionText(m_dsn) : driverText;
}

bool Connection::repeatsLostNotice(const QString& text)
{
    if (!m_lost || text != LostConnectionText(m_dsn))
        return false;
    if (m_lostNoticeShown)
        return true;
    m_lostNoticeShown = true;
    return false;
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
        r.error = closedText();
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
        r.error = failureText(errorText(q.lastError()));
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
    if (!isOpen()) {
        r.error = closedText();
        return r;
    }
    QVector<QVariantList> rows;
    {
        RowReader reader(*this, statement.sql, statement.params);
        const int columns = reader.columnCount();
        while (reader.next()) {
            QVariantList row;
            for (int i = 0; i < columns; ++i)
                row << reader.value(i);
            rows << row;
        }
        if (!reader.ok()) {
            r.error = failureText(errorText(reader.m_error));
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

RowReader::RowReader(Connection& conn, const QString& sql, const QVariantList& params) : m_conn(conn)
{
    if (!conn.isOpen()) {
        fail(QSqlError());
        return;
    }
    m_query = std::make_unique<QSqlQuery>(conn.database());
    m_query->setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = m_query->exec(sql);
    } else {
        ok = m_query->prepare(sql);
        for (const QVariant& v : params)
            m_query->addBindValue(v);
        ok = ok && m_query->exec();
    }
    if (!ok)
        fail(m_query->lastError());
}

void RowReader::fail(const QSqlError& error)
{
    m_failed = true;
    m_error = error;
    if (error.type() == QSqlError::NoError)
        m_errorText = m_conn.closedText();
    else
        m_errorText = m_conn.failureText(error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

RowReader::~RowReader() = default;

bool RowReader::next()
{
    if (m_failed)
        return false;
    if (m_query->next())
        return true;
    if (m_query->lastError().isValid())
        fail(m_query->lastError());
    return false;
}

QVariant RowReader::value(int column) const
{
    return m_failed ? QVariant() : m_query->value(column);
}

int RowReader::columnCount() const
{
    return m_query ? m_query->record().count() : 0;
}

int RowReader::columnLength(int column) const
{
    if (!m_query)
        return 0;
    const int length = m_query->record().field(column).length();
    return length > 0 ? length : 0;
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
