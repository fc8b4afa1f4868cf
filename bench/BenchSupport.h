#pragma once

// What the benchmark programs share: a user interface that prints messages and answers
// every question alike, and a private unixODBC configuration.

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Database.h"
#include "signin/SourceLayout.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <odbcinst.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qz::bench {

// The desktop database that the build staged in the program folder.
inline QString ShippedDesktopDatabase()
{
    return QStringLiteral(QZ_PROGRAM_DIR "/QZ.db");
}

class ConsoleUserInterface : public UserInterface {
public:
    // `answer`: what every question gets; nothing answers it by default.
    explicit ConsoleUserInterface(std::optional<Answer> answer = std::nullopt) : m_answer(answer) {}
    void showMessage(const QString& text, MessageIcon, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    Answer ask(const QString&, const QString&, Buttons, Answer defaultAnswer, MessageIcon) override
    {
        return m_answer.value_or(defaultAnswer);
    }
    void setBusy(bool) override {}
    void setStatusText(int, const QString&) override {}
    void setMenuEnabled(const QString&, bool) override {}
    void setMenuChecked(const QString&, bool) override {}
    void processEvents() override {}
    [[noreturn]] void endProgram(int exitCode) override { std::exit(exitCode); }

private:
    std::optional<Answer> m_answer;
};

// Path of an ODBC driver file in the usual driver folders, or empty.
inline QString DriverPath(const char* file)
{
    for (const char* dir :
         {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc", "/usr/lib64/odbc"})
        if (QFile::exists(QString::fromLatin1(dir) + QLatin1Char('/') + QLatin1String(file)))
            return QString::fromLatin1(dir) + QLatin1Char('/') + QLatin1String(file);
    return QString();
}

// A private unixODBC configuration in `folder` with both drivers, so that nothing outside
// the run is touched. False when the folder cannot be written.
inline bool PrepareOdbc(const QString& folder)
{
    QFile ini(folder + QStringLiteral("/odbcinst.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[SQLite3]\nDriver=%1\n\n[PostgreSQL Unicode]\nDriver=%2\n")
                  .arg(DriverPath("libsqlite3odbc.so"), DriverPath("psqlodbcw.so"))
                  .toUtf8());
    ini.close();
    for (const char* name : {"/odbc.ini", "/odbc-user.ini"}) {
        QFile f(folder + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    qputenv("ODBCSYSINI", folder.toLocal8Bit());
    qputenv("ODBCINI", (folder + QStringLiteral("/odbc-user.ini")).toLocal8Bit());
    return true;
}

[[noreturn]] inline void Die(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

// Prints one figure as "name: value".
inline void Figure(const QByteArray& name, double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::printf("%s: %.0f\n", name.constData(), value);
    else
        std::printf("%s: %.3f\n", name.constData(), value);
    std::fflush(stdout);
}

// Writes a system data source into the private configuration.
inline void WriteDsn(const QString& dsn, const char* driver, const QList<QPair<const char*, QString>>& attributes)
{
    SQLSetConfigMode(ODBC_SYSTEM_DSN);
    bool ok = SQLWriteDSNToIni(dsn.toLocal8Bit().constData(), driver);
    for (const auto& [key, value] : attributes)
        ok = ok
            && SQLWritePrivateProfileString(dsn.toLocal8Bit().constData(), key, value.toLocal8Bit().constData(),
                                            "ODBC.INI");
    SQLSetConfigMode(ODBC_BOTH_DSN);
    if (!ok)
        Die(QStringLiteral("cannot write data source ") + dsn);
}

// A desktop data source on a fresh copy of the shipped database in `folder`.
inline void CopyDesktopDatabase(const QString& folder, const QString& dsn)
{
    const QString file = folder + QStringLiteral("/QZ.db");
    if (!QFile::copy(ShippedDesktopDatabase(), file))
        Die(QStringLiteral("cannot copy ") + ShippedDesktopDatabase());
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    WriteDsn(dsn, "SQLite3",
             {{"Database", file},
              {"NoCreat", QStringLiteral("1")},
              {"BigInt", QStringLiteral("1")},
              {"Timeout", QStringLiteral("35000")}});
}

// The test server, from the variables the test script sets (QZ_TEST_PGHOST, QZ_TEST_PGPORT,
// QZ_TEST_PGTEMPLATE, QZ_TEST_PGUSER, QZ_DB_PASSWORD).
struct PgServer {
    QString host, port, templateDb, user, password;
    bool given() const { return !port.isEmpty() && !password.isEmpty(); }
};

inline PgServer TestServer()
{
    return {qEnvironmentVariable("QZ_TEST_PGHOST", QStringLiteral("127.0.0.1")), qEnvironmentVariable("QZ_TEST_PGPORT"),
            qEnvironmentVariable("QZ_TEST_PGTEMPLATE", QStringLiteral("qz_template")),
            qEnvironmentVariable("QZ_TEST_PGUSER", QStringLiteral("QZUser")), qEnvironmentVariable("QZ_DB_PASSWORD")};
}

// Runs a statement on the server's maintenance database.
inline bool AdminStatement(const PgServer& s, const QString& sql)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("benchadmin"));
        db.setDatabaseName(
            QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=postgres;UID=%3;PWD=%4")
                .arg(s.host, s.port, s.user, s.password));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchadmin"));
    return ok;
}

// A fresh server database from the template with the shipped schema and content, and a
// data source for it.
inline void CreateServerDatabase(const PgServer& s, const QString& database, const QString& dsn)
{
    if (!AdminStatement(s, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(database, s.templateDb)))
        Die(QStringLiteral("cannot create the server database ") + database);
    WriteDsn(dsn, "PostgreSQL Unicode",
             {{"Servername", s.host}, {"Port", s.port}, {"Database", database}, {"Protocol", QStringLiteral("7.4-1")}});
}

// Signs in on a data source the way the program does: the connection, the population, the
// state, the report and sample windows of report quarter 200403 (January to March 2005,
// against the generator's registrations of 2003 and 2004) and the extract layout.
inline void SignIn(UserInterface& ui, const QString& folder, const QString& dsn, int population)
{
    ResetProgramValues();
    ProgramValues& g = G();
    g.programFolder = folder;
    g.settings.loginPassword = qEnvironmentVariable("QZ_DB_PASSWORD");
    g.gDsn = dsn;
    QString error;
    if (OpenDb(ui, dsn, &error))
        Die(QStringLiteral("cannot open ") + dsn + QStringLiteral(": ") + error);
    g.gPopType = QString::number(population);
    g.gState = QStringLiteral("NJ");
    g.gWSID = QStringLiteral("BENCH");
    g.gRptABStart = QDate(2004, 1, 1);
    g.gRptABEnd = QDate(2004, 12, 31);
    g.gRptCDStart = QStringLiteral("7/1/2003");
    g.gRptCDEnd = QStringLiteral("6/30/2004");
    g.gRptCDRetStart = QStringLiteral("1/1/2003");
    g.gRptCDRetEnd = QStringLiteral("12/31/2003");
    const QDate quarters[4] = {QDate(2004, 1, 1), QDate(2004, 4, 1), QDate(2004, 7, 1), QDate(2004, 10, 1)};
    g.gQtr1Start = quarters[0], g.gQtr1End = quarters[0].addMonths(3).addDays(-1);
    g.gQtr2Start = quarters[1], g.gQtr2End = quarters[1].addMonths(3).addDays(-1);
    g.gQtr3Start = quarters[2], g.gQtr3End = quarters[2].addMonths(3).addDays(-1);
    g.gQtr4Start = quarters[3], g.gQtr4End = quarters[3].addMonths(3).addDays(-1);
    if (!LoadSourceFields(&error))
        Die(error);
}

// Seconds a call takes, the best of `runs`.
template <typename F>
double BestSeconds(int runs, F&& call)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        call();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace qz::bench
