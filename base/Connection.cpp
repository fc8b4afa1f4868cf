#include "base/Connection.h"

#include "base/DriverAccess.h"

#include <QAbstractEventDispatcher>
#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <optional>
#include <span>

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

// A table (or view) or column that a failed statement names and the database lacks.
struct MissingName {
    QString name;
    QString table; // of a column, where the database named its table
    bool isTable = false;
};

// What the database's text of a failure says is missing: the server with its SQLSTATE of
// an undefined table (42P01) or column (42703), the desktop database by its words.
std::optional<MissingName> missingName(const QString& state, const QString& text)
{
    // Each of the database's wordings, with the groups that hold the missing name and, for
    // a column, its table (0: not named).
    struct Wording {
        const char* pattern;
        bool isTable;
        int name;
        int table;
    };
    static const Wording server[] = {
        {R"re(column "([^"]+)" of relation "([^"]+)" does not exist)re", false, 1, 2},
        {R"re(column "?([^"\s]+)"? does not exist)re", false, 1, 0},
        {R"re(relation "([^"]+)" does not exist)re", true, 1, 0},
    };
    static const Wording desktop[] = {
        {R"re(table (\S+) has no column named ([^\s(]+))re", false, 2, 1},
        {R"re(no such column: ([^\s(]+))re", false, 1, 0},
        {R"re(no such table: ([^\s(]+))re", true, 1, 0},
    };
    const bool undefinedTable = state == QLatin1String("42P01");
    const bool serverState = undefinedTable || state == QLatin1String("42703");
    for (const Wording& w : serverState ? std::span<const Wording>(server) : std::span<const Wording>(desktop)) {
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(w.pattern)).match(text);
        if (m.hasMatch())
            return MissingName{m.captured(w.name), w.table ? m.captured(w.table) : QString(), w.isTable};
    }
    // The server's code says what is missing even in words not foreseen here.
    if (serverState)
        return MissingName{text.section(QLatin1Char('\n'), 0, 0).trimmed(), QString(), undefinedTable};
    return std::nullopt;
}
} // namespace

QString LostConnectionText(const QString& dsn)
{
    return QStringLiteral("The connection to the data source %1 has been lost: the database cannot be reached. "
                          "Choose Utilities > Switch Database and switch to %1 to connect again.")
        .arg(dsn);
}

QString MissingSchemaText(const QString& dsn, const QString& name, bool isTable, const QString& table)
{
    const QString what = isTable ? QStringLiteral("table or view %1").arg(name)
        : table.isEmpty()        ? QStringLiteral("column %1").arg(name)
                                 : QStringLiteral("column %1 in the table %2").arg(name, table);
    return QStringLiteral("The database of the data source %1 has no %2: it was set up from another version of the "
                          "schema than this program's. Set the database up again from the schema that comes with "
                          "the program, or add the missing %3 to it.")
        .arg(dsn, what, isTable ? QStringLiteral("table or view") : QStringLiteral("column"));
}

Connection::Connection() : m_name(nextConnectionName()) {}

Connection::~Connection()
{
    stopWatchingIdle();
    close();
}

// What was shown since the user's last action is not carried over: it belongs to the object
// that watched for the action's end.
Connection::Connection(Connection&& other) noexcept
    : m_name(std::move(other.m_name)), m_connectionString(std::move(other.m_connectionString)),
      m_dsn(std::move(other.m_dsn)), m_lost(other.m_lost), m_lostHandler(std::move(other.m_lostHandler)),
      m_schemaNotices(std::move(other.m_schemaNotices))
{
    other.stopWatchingIdle();
    other.m_noticesShown.clear();
    other.m_name = nextConnectionName();
    other.m_lost = false;
}

Connection& Connection::operator=(Connection&& other) noexcept
{
    if (this != &other) {
        close();
        stopWatchingIdle();
        other.stopWatchingIdle();
        m_noticesShown.clear();
        other.m_noticesShown.clear();
        m_name = std::move(other.m_name);
        m_connectionString = std::move(other.m_connectionString);
        m_dsn = std::move(other.m_dsn);
        m_lost = other.m_lost;
        m_lostHandler = std::move(other.m_lostHandler);
        m_schemaNotices = std::move(other.m_schemaNotices);
        other.m_name = nextConnectionName();
        other.m_lost = false;
    }
    return *this;
}

bool Connection::open(const QString& dsn, const QString& user, const QString& password, int connectTimeoutSeconds,
                      QString* error)
{
    close();
    m_dsn = dsn;
    m_lost = false;
    m_schemaNotices.clear();
    m_noticesShown.clear();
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

QString Connection::failureText(const QString& driverText)
{
    if (!m_lost && DriverSessionGone(database())) {
        m_lost = true;
        if (m_lostHandler)
            m_lostHandler();
    }
    return m_lost ? LostConnectionText(m_dsn) : driverText;
}

QString Connection::failureText(const QSqlQuery& failed, const QString& driverText)
{
    return failureText(DriverSqlState(failed), failed.lastError().databaseText(), driverText);
}

QString Connection::failureText(const QString& sqlState, const QString& databaseText, const QString& driverText)
{
    const QString text = failureText(driverText);
    if (m_lost)
        return text;
    const std::optional<MissingName> missing = missingName(sqlState, databaseText);
    if (!missing)
        return text;
    const QString notice = MissingSchemaText(m_dsn, missing->name, missing->isTable, missing->table);
    if (!m_schemaNotices.contains(notice))
        m_schemaNotices << notice;
    return notice;
}

bool Connection::repeatsOwnNotice(const QString& text)
{
    const bool own = (m_lost && text == LostConnectionText(m_dsn)) || m_schemaNotices.contains(text);
    if (!own)
        return false;
    if (m_noticesShown.contains(text))
        return true;
    m_noticesShown << text;
    forgetNoticesWhenIdle();
    return false;
}

void Connection::forgetNoticesWhenIdle()
{
    QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
    if (m_idleWatch || !dispatcher)
        return;
    // The level of the event loop the user's action runs from: a message box shown by the
    // action runs a loop of its own above it, and waiting there does not end the action.
    // Before the program's loop runs (start-up) the action ends when the loop first waits.
    QThread* const thread = QThread::currentThread();
    const int level = qMax(thread->loopLevel(), 1);
    m_idleWatch = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, thread, level] {
        if (thread->loopLevel() > level)
            return;
        m_noticesShown.clear();
        stopWatchingIdle();
    });
}

void Connection::stopWatchingIdle()
{
    if (m_idleWatch)
        QObject::disconnect(m_idleWatch);
    m_idleWatch = QMetaObject::Connection();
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
        r.error = failureText(q, errorText(q.lastError()));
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
            r.error = reader.error();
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

ExecResult Connection::transactionResult(bool ok)
{
    ExecResult r;
    r.ok = ok;
    if (!ok)
        r.error = failureText(errorText(database().lastError()));
    return r;
}

ExecResult Connection::beginTransaction()
{
    if (!isOpen())
        return {false, closedText()};
    return transactionResult(database().transaction());
}

ExecResult Connection::commit()
{
    if (!isOpen())
        return {false, closedText()};
    const ExecResult committed = transactionResult(database().commit());
    // A commit that failed leaves the work open: it goes, as the failure says. A rollback
    // fails only where the session, and the work with it, is gone.
    if (!committed)
        (void)rollback();
    return committed;
}

ExecResult Connection::rollback()
{
    if (!isOpen())
        return {false, closedText()};
    return transactionResult(database().rollback());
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
        m_errorText =
            m_conn.failureText(*m_query, error.databaseText().isEmpty() ? error.text() : error.databaseText());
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

QString RowReader::columnName(int column) const
{
    return m_query ? m_query->record().fieldName(column) : QString();
}

int RowReader::columnType(int column) const
{
    return m_query ? m_query->record().field(column).typeID() : 0;
}

int RowReader::columnLength(int column) const
{
    if (!m_query)
        return 0;
    const int length = m_query->record().field(column).length();
    return length > 0 ? length : 0;
}

Transaction::Transaction(Connection& conn) : m_conn(conn), m_begun(conn.beginTransaction())
{
    m_active = m_begun.ok;
}

Transaction::~Transaction()
{
    // A rollback fails only where the session is gone, and its transaction with it.
    if (m_active)
        (void)m_conn.rollback();
}

ExecResult Transaction::finish()
{
    m_active = false;
    return m_conn.commit();
}

ExecResult Transaction::commitAndContinue()
{
    if (!m_active)
        return m_begun.ok ? ExecResult{false, kClosedRecordset} : m_begun;
    const ExecResult committed = finish();
    m_begun = m_conn.beginTransaction();
    m_active = m_begun.ok;
    return committed ? m_begun : committed;
}

ExecResult Transaction::commit()
{
    if (!m_active)
        return m_begun.ok ? ExecResult{false, kClosedRecordset} : m_begun;
    return finish();
}

KeptWrites::KeptWrites(Connection& conn, bool grouped) : m_conn(conn)
{
    // Without the transaction every statement keeps its writes on its own, as on the
    // server: the writes are kept all the same, only written to the file more often.
    m_active = grouped && m_conn.beginTransaction().ok;
}

KeptWrites::~KeptWrites()
{
    // A caller that reports the commit's failure commits itself; here the writes of a job
    // that already stopped on a failure of its own are only ended.
    QString error;
    commit(&error);
}

bool KeptWrites::commit(QString* error)
{
    if (!m_active)
        return true;
    m_active = false;
    const ExecResult committed = m_conn.commit();
    if (!committed)
        *error = committed.error;
    return committed.ok;
}

} // namespace qz
