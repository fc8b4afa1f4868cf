/*
 * Opens the program's connection and finds out which kind of database is behind it. OpenDb
 * replaces gConn and, once it is open, calls DetectBackEnd. That makes a second, short-lived ODBC
 * connection to ask for the driver's file name, which BackEndKindForDriver turns into the kind
 * kept in gDbType. The detection connects to gDsn rather than to OpenDb's argument, so gDsn must
 * already name the same source.
 */
#include "db/Database.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Engine.h"
#include "db/Maintenance.h"

#include <sql.h>
#include <sqlext.h>

namespace qz {

namespace {
// Applies to opening gConn; the detection's own connection does not set it.
constexpr int kConnectTimeoutSeconds = 35;
}

std::optional<QString> BackEndKindForDriver(const QString& driverFileName)
{
    // The whole name is compared, so "psqlodbcw.so" is recognised but the same file with its
    // folder in front is not.
    const QString upper = driverFileName.toUpper();
    if (upper == QLatin1String("SQLSRV32.DLL"))
        return QStringLiteral("MSQL");
    if (upper == QLatin1String("WOD50T.DLL") || upper == QLatin1String("DBODBC7.DLL"))
        return QStringLiteral("SYB5");
    if (upper == QLatin1String("ODBCJT32.DLL"))
        return QStringLiteral("ODBCJT32.DLL");
    // The drivers of this platform: SQLite for the desktop database, PostgreSQL as server.
    if (upper == QLatin1String("SQLITE3ODBC.SO"))
        return QStringLiteral("SQLITE3ODBC.SO");
    // PostgreSQL shares its kind with SQLSRV32.DLL, so gDbType does not tell the two apart;
    // gOdbcDriverName does.
    if (upper == QLatin1String("PSQLODBCW.SO") || upper == QLatin1String("PSQLODBCA.SO"))
        return QStringLiteral("MSQL");
    return std::nullopt;
}

void FreeOdbcHandles(void* connectionHandle, void* environmentHandle)
{
    if (connectionHandle) {
        // ODBC requires this order: disconnect, free the connection, then free its environment. On
        // a handle that never connected the disconnect merely returns an error, which is ignored.
        SQLDisconnect(static_cast<SQLHDBC>(connectionHandle));
        SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(connectionHandle));
    }
    if (environmentHandle)
        SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(environmentHandle));
}

void DetectBackEnd(UserInterface& ui)
{
    ProgramValues& g = G();
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env) != SQL_ERROR) {
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc) != SQL_ERROR) {
            // The three byte arrays are named variables because SQLConnect receives bare pointers
            // into them.
            const QByteArray dsn = g.gDsn.toLocal8Bit();
            const QByteArray user = g.settings.loginUser.toLocal8Bit();
            // The password goes as configured: an upper-cased copy would lock out every
            // server login whose password holds lower-case letters.
            const QByteArray password = g.settings.loginPassword.toLocal8Bit();
            const SQLRETURN rc =
                SQLConnect(dbc, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.constData())), SQL_NTS,
                           reinterpret_cast<SQLCHAR*>(const_cast<char*>(user.constData())), SQL_NTS,
                           reinterpret_cast<SQLCHAR*>(const_cast<char*>(password.constData())), SQL_NTS);
            // A connect that succeeds with a warning also passes. If the connect or the query
            // fails, gOdbcDriverName keeps its earlier value and the lookup below works from that.
            if (rc != SQL_ERROR) {
                SQLCHAR name[256] = {};
                SQLSMALLINT len = 0;
                if (SQLGetInfo(dbc, SQL_DRIVER_NAME, name, sizeof name, &len) == SQL_SUCCESS)
                    g.gOdbcDriverName = QString::fromLocal8Bit(reinterpret_cast<char*>(name), len);
            }
        } else {
            // Nulling the handle tells FreeOdbcHandles that there is nothing to disconnect.
            dbc = SQL_NULL_HDBC;
        }
    } else {
        env = SQL_NULL_HENV;
    }
    FreeOdbcHandles(dbc, env);

    const std::optional<QString> kind = BackEndKindForDriver(g.gOdbcDriverName);
    if (!kind) {
        ui.showMessage(QStringLiteral("ODBC Driver not found. Check your ODBC DSN configuration."),
                       MessageIcon::Critical);
        // The kind is read right after this block, so the code relies on endProgram not returning.
        ui.endProgram(1);
    }
    g.gDbType = *kind;
    ui.restoreIdle();
}

bool OpenDb(UserInterface& ui, const QString& dsn, QString* error)
{
    ProgramValues& g = G();
    // A new connection, watched for its loss as the one it replaces was.
    Connection fresh;
    // The handler has to be taken over before the move below overwrites the connection that holds
    // it.
    fresh.setLostHandler(g.gConn.lostHandler());
    g.gConn = std::move(fresh);
    g.gConn.setConnectionString(
        QStringLiteral("uid=%1;pwd=%2;dsn=%3").arg(g.settings.loginUser, g.settings.loginPassword, dsn));
    QString openError;
    // By now the former connection is gone, so a failure leaves gConn replaced but not open.
    if (!g.gConn.open(dsn, g.settings.loginUser, g.settings.loginPassword, kConnectTimeoutSeconds, &openError)) {
        if (error)
            *error = openError;
        // Leaves before the detection, so gDbType, the menus and the status panel still show the
        // earlier state.
        return true;
    }
    DetectBackEnd(ui);
    SetFileMaintenanceMenus(ui, Engine::current());
    ui.setStatusText(3, QStringLiteral("DB: ") + dsn);
    return false;
}

} // namespace qz
