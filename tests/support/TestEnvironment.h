#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qz {
class UserInterface;
}

namespace qz::test {

enum class Backend { Desktop, Server };

// Name for parameterised test output.
std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// Folder of this test run's odbcinst.ini and odbc.ini (ODBCSYSINI); made by the test main.
QString OdbcFolder();
// Builds that folder and points unixODBC at it. Called once by the test main.
void PrepareOdbcEnvironment();

// Path of the desktop database the build made from the shipped schema and content.
QString BuiltDesktopDatabase();
// The shipped schema and content files of a back end.
QString SqlFile(Backend backend, const QString& name);

// Writes a system data source for a SQLite file (through the same installer calls as
// the program's own desktop data source); its connections wait `busyWaitMs` for a lock
// another connection holds.
void AddSqliteDsn(const QString& dsn, const QString& file, int busyWaitMs = 35000);
// Writes a system data source for a database of the test server.
void AddPostgresDsn(const QString& dsn, const QString& database);
void RemoveDsn(const QString& dsn);

// Connection values of the test server, from the environment the test script sets.
struct PgServer {
    QString host;
    QString port;
    QString templateDb;
    QString user;
    QString password;
};
// Fails the calling test (never skips) when the server settings are missing.
PgServer TestServer();

// A database of the test server made from the template that holds the shipped schema and
// content; dropped on destruction.
class PgDatabase {
public:
    PgDatabase();
    ~PgDatabase();
    QString name() const { return m_name; }

    // Runs an administrative statement on the server's maintenance database.
    static bool Admin(const QString& sql, QString* error = nullptr);

private:
    QString m_name;
};

// A temporary program folder. With a desktop back end it holds a copy of QZ.db.
// Sets up G(): programFolder, settings with the test login, gDsn, and opens gConn with
// OpenDb through `ui` (a failing open fails the test). Resets G() on destruction.
class BackendSession {
public:
    BackendSession(Backend backend, qz::UserInterface& ui, bool open = true);
    ~BackendSession();
    QString folder() const { return m_dir.path(); }
    QString dsn() const { return m_dsn; }
    Backend backend() const { return m_backend; }
    // Path of the desktop database file (desktop back end only).
    QString databaseFile() const;

private:
    Backend m_backend;
    QTemporaryDir m_dir;
    QString m_dsn;
    std::unique_ptr<PgDatabase> m_pg;
};

} // namespace qz::test
