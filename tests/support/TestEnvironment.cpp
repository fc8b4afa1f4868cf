/*
 * Gives a test its own database, a SQLite file or a PostgreSQL database copied from a template,
 * behind an ODBC data source of its own. PrepareOdbcEnvironment has to come first: it points the
 * driver manager at a temporary folder, where the data sources are then written. A BackendSession
 * makes the database, registers it under a fresh name and, if asked, opens it through OpenDb; its
 * destructor takes these away again. Failures are reported to the running test without stopping
 * it.
 */
#include "tests/support/TestEnvironment.h"

#include "app/Startup.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <odbcinst.h>

namespace qz::test {

namespace {
// Made on first use and deleted with its contents when the process ends.
QTemporaryDir& odbcDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Unique within this process only. One counter serves data sources, admin connections and
// databases, so the numbers of one kind may have gaps.
int nextId()
{
    static QAtomicInteger<int> n;
    return n.fetchAndAddRelaxed(1);
}

void writeDsn(const QString& dsn, const char* driver, const QList<QPair<const char*, QString>>& attrs)
{
    // The mode holds for the whole process: entries go to the system odbc.ini while it is set, and
    // lookups need both files again afterwards.
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    bool ok = SQLWriteDSNToIni(dsn.toLocal8Bit().constData(), driver);
    // After a first failure the remaining attributes are skipped, but the mode is still restored
    // before the failure is reported.
    for (const auto& [key, value] : attrs)
        ok = ok
            && SQLWritePrivateProfileString(dsn.toLocal8Bit().constData(), key, value.toLocal8Bit().constData(),
                                            "ODBC.INI");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    if (!ok)
        ADD_FAILURE() << "could not write data source " << dsn.toStdString();
}
} // namespace

std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::Desktop ? "Desktop" : "Server";
}

QString OdbcFolder()
{
    return odbcDir().path();
}

void PrepareOdbcEnvironment()
{
    const QString folder = OdbcFolder();
    // The section names are how drivers are found, so they must match those used by the data
    // sources and by the connection string in Admin.
    QFile inst(folder + QStringLiteral("/odbcinst.ini"));
    inst.open(QIODevice::WriteOnly | QIODevice::Truncate);
    inst.write(QStringLiteral("[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%1/libsqlite3odbc.so\n\n"
                              "[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver\nDriver=%1/psqlodbcw.so\n")
                   .arg(QStringLiteral(QZ_ODBC_DRIVER_DIR))
                   .toUtf8());
    inst.close();
    for (const char* name : {"/odbc.ini", "/odbc-user.ini"}) {
        QFile f(folder + QLatin1String(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    // The user file is redirected as well, so the data sources in the developer's home folder play
    // no part.
    qputenv("ODBCSYSINI", folder.toLocal8Bit());
    qputenv("ODBCINI", (folder + QStringLiteral("/odbc-user.ini")).toLocal8Bit());
}

QString BuiltDesktopDatabase()
{
    return QStringLiteral(QZ_BUILT_DESKTOP_DB);
}

QString SqlFile(Backend backend, const QString& name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/db/sql/%1/%2")
        .arg(backend == Backend::Desktop ? QStringLiteral("sqlite") : QStringLiteral("postgres"), name);
}

void AddSqliteDsn(const QString& dsn, const QString& file, int busyWaitMs)
{
    // With NoCreat a missing file is an error instead of a new empty database.
    writeDsn(dsn, "SQLite3",
             {{"Database", file},
              {"NoCreat", QStringLiteral("1")},
              {"BigInt", QStringLiteral("1")},
              {"Timeout", QString::number(busyWaitMs)}});
}

void AddPostgresDsn(const QString& dsn, const QString& database)
{
    const PgServer s = TestServer();
    // User and password are not stored here, so whoever connects has to supply them.
    writeDsn(dsn, "PostgreSQL Unicode",
             {{"Servername", s.host}, {"Port", s.port}, {"Database", database}, {"Protocol", QStringLiteral("7.4-1")}});
}

void RemoveDsn(const QString& dsn)
{
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    SQLRemoveDSNFromIni(dsn.toLocal8Bit().constData());
    SQLSetConfigMode(ODBC_BOTH_DSN);
}

PgServer TestServer()
{
    PgServer s;
    s.host = qEnvironmentVariable("QZ_TEST_PGHOST", QStringLiteral("127.0.0.1"));
    s.port = qEnvironmentVariable("QZ_TEST_PGPORT");
    s.templateDb = qEnvironmentVariable("QZ_TEST_PGTEMPLATE", QStringLiteral("qz_template"));
    s.user = qEnvironmentVariable("QZ_TEST_PGUSER", QStringLiteral("QZUser"));
    s.password = qEnvironmentVariable("QZ_DB_PASSWORD");
    // The incomplete settings are still returned, so a later connection attempt may fail too.
    if (s.port.isEmpty() || s.password.isEmpty())
        ADD_FAILURE() << "The test server is not configured (QZ_TEST_PGPORT, QZ_DB_PASSWORD): "
                         "run the tests through scripts/test.sh";
    return s;
}

bool PgDatabase::Admin(const QString& sql, QString* error)
{
    const PgServer s = TestServer();
    const QString name = QStringLiteral("qzadmin%1").arg(nextId());
    bool ok = false;
    {
        // The connection and its query live in this block because Qt wants every object using a
        // connection gone before removeDatabase. It goes to the postgres database, since a server
        // will not drop the database a session is connected to.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(
            QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=postgres;UID=%3;PWD=%4")
                .arg(s.host, s.port, s.user, s.password));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
        } else if (error) {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

PgDatabase::PgDatabase()
{
    // The process id keeps test programs running side by side on one server apart: process 4211
    // with id 3 gets qzt_4211_3.
    m_name = QStringLiteral("qzt_%1_%2").arg(QCoreApplication::applicationPid()).arg(nextId());
    QString error;
    if (!Admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, TestServer().templateDb), &error))
        ADD_FAILURE() << "could not create test database: " << error.toStdString();
}

PgDatabase::~PgDatabase()
{
    // FORCE ends sessions still connected, which would otherwise block the drop; IF EXISTS covers
    // a creation that failed.
    Admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
}

BackendSession::BackendSession(Backend backend, qz::UserInterface& ui, bool open) : m_backend(backend)
{
    ResetProgramValues();
    ProgramValues& g = G();
    g.programFolder = m_dir.path();
    g.settings = Settings();
    g.settings.loginPassword = qEnvironmentVariable("QZ_DB_PASSWORD");
    g.fileMaintenanceItems = FileMaintenanceMenuItems();
    m_dsn = QStringLiteral("QZRO_T%1").arg(nextId());
    if (backend == Backend::Desktop) {
        QFile::copy(BuiltDesktopDatabase(), databaseFile());
        // The copy takes over the permissions of the built file, which may be read-only.
        QFile(databaseFile()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        AddSqliteDsn(m_dsn, databaseFile());
    } else {
        m_pg = std::make_unique<PgDatabase>();
        AddPostgresDsn(m_dsn, m_pg->name());
    }
    g.gDsn = m_dsn;
    if (open) {
        QString error;
        // OpenDb returns true when it fails.
        if (OpenDb(ui, m_dsn, &error))
            ADD_FAILURE() << "OpenDb failed: " << error.toStdString();
    }
}

BackendSession::~BackendSession()
{
    // This body runs before the members are destroyed, so the program values are reset before m_pg
    // drops its database.
    ResetProgramValues();
    RemoveDsn(m_dsn);
}

QString BackendSession::databaseFile() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("QZ.db"));
}

} // namespace qz::test
