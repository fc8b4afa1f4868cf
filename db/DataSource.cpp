/*
 * Finds, creates and lists ODBC data sources. The installer functions read and write the ini
 * entries, while the driver manager enumerates the names. EnsureDsn looks first and creates a
 * source only when none is found. Each installer read or write runs while a SystemConfigMode
 * object lives, because the mode decides whether user or system entries are addressed.
 */
#include "db/DataSource.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"

#include <QDir>

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

namespace qz {

namespace {

// Puts the installer back into its normal mode whatever happens in between.
class SystemConfigMode {
public:
    // The mode belongs to the whole process, not to this object, so it has to be put back before
    // other code uses the installer.
    SystemConfigMode() { m_ok = SQLSetConfigMode(ODBC_SYSTEM_DSN); }
    ~SystemConfigMode() { SQLSetConfigMode(ODBC_BOTH_DSN); }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

bool writeAttribute(const QString& dsn, const char* key, const QString& value)
{
    // The temporary byte arrays live until the call returns, so the pointers into them stay valid
    // for it.
    return SQLWritePrivateProfileString(dsn.toLocal8Bit().constData(), key, value.toLocal8Bit().constData(),
                                        "ODBC.INI");
}

} // namespace

bool SystemDataSourceExists(const QString& dsn, bool* installerMissing)
{
    SystemConfigMode mode;
    if (installerMissing)
        *installerMissing = !mode.ok();
    if (!mode.ok())
        return false;
    char buf[4096] = {};
    // A null key asks for the names of all keys in the section. Only their presence counts, so a
    // list cut off at the buffer size still answers yes, and a section without keys counts as
    // absent.
    const int n = SQLGetPrivateProfileString(dsn.toLocal8Bit().constData(), nullptr, "", buf, sizeof buf, "ODBC.INI");
    return n > 0;
}

void EnsureDsn(UserInterface& ui)
{
    const ProgramValues& g = G();
    bool installerMissing = false;
    if (SystemDataSourceExists(g.gDsn, &installerMissing))
        return;
    // False from the check has two causes; the flag separates an installer that does not answer
    // from a source that is merely absent.
    if (installerMissing) {
        ui.showMessage(QStringLiteral("ODBC not installed."), MessageIcon::None);
        return;
    }
    CreateDesktopDsn(ui, g.gDsn, QDir(g.programFolder).filePath(g.settings.desktopDatabaseFile));
}

bool CreateDesktopDsn(UserInterface& ui, const QString& dsn, const QString& databaseFile)
{
    bool ok;
    {
        // The inner block ends the system mode before a message can be shown. The section is
        // written ahead of its attributes, and the first refusal skips the rest, leaving what was
        // already written in place.
        SystemConfigMode mode;
        ok = mode.ok()
            && SQLWriteDSNToIni(dsn.toLocal8Bit().constData(), G().settings.desktopDriver.toLocal8Bit().constData())
            && writeAttribute(dsn, "Database", QDir::cleanPath(QDir(databaseFile).absolutePath()))
            // A missing file must fail to open rather than come back as an empty database.
            && writeAttribute(dsn, "NoCreat", QStringLiteral("1"))
            // Without it the driver reads integers and sums as 32 bits and large values wrap.
            && writeAttribute(dsn, "BigInt", QStringLiteral("1"))
            && writeAttribute(dsn, "Timeout", QStringLiteral("35000"));
    }
    if (!ok)
        ui.showMessage(QStringLiteral("DSN Creation Failed"), MessageIcon::None);
    return ok;
}

QStringList ListDataSources(const QString& prefix)
{
    QStringList names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    // The driver manager refuses to list sources on an environment whose ODBC version has not been
    // set.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[512];
    SQLSMALLINT nameLen = 0, descLen = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(
        SQLDataSources(env, direction, name, sizeof name, &nameLen, description, sizeof description, &descLen))) {
        const QString dsn = QString::fromLocal8Bit(reinterpret_cast<char*>(name), nameLen);
        if (dsn.startsWith(prefix, Qt::CaseSensitive))
            names << dsn;
        // Without this step every pass would fetch the first source again and the loop would not
        // end.
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}

} // namespace qz
