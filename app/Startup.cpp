/*
 * Carries out the start-up steps around the database connection and names the menu items that
 * depend on it. PrepareStartupDataSource has to run before ConnectAtStartup, because it fills the
 * gDsn that the connection is opened on.
 */
#include "app/Startup.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/DataSource.h"
#include "db/Database.h"

namespace qz {

bool SplashOnTop(const QStringList& arguments)
{
    // The program's own name counts as one, so a size of 1 means no argument and a size of 2 means
    // one was given.
    return arguments.size() <= 1;
}

QStringList FileMaintenanceMenuItems()
{
    return {QStringLiteral("mnuUtilities(0)"), QStringLiteral("mnuUtilities(1)")};
}

QStringList SignInMenuItems()
{
    return QStringList{QStringLiteral("ps(0)"), QStringLiteral("mnuwks(0)"), QStringLiteral("mnuImpData(0)"),
                       QStringLiteral("mnuChangepop(0)")}
        + FileMaintenanceMenuItems();
}

void DisableSignInMenus(UserInterface& ui)
{
    ui.setMenuItemsEnabled(SignInMenuItems(), false);
}

void PrepareStartupDataSource(UserInterface& ui)
{
    ProgramValues& g = G();
    g.gDsn = g.settings.dataSourceName;
    g.fileMaintenanceItems = FileMaintenanceMenuItems();
    EnsureDsn(ui);
}

bool ConnectAtStartup(UserInterface& ui)
{
    ProgramValues& g = G();
    QString error;
    // OpenDb gives true on failure, so the negated test is the connected path.
    if (!OpenDb(ui, g.gDsn, &error)) {
        g.gConnectString = QStringLiteral("UID=;PWD=;DSN=") + g.gDsn;
        return true;
    }
    ui.showMessage(QStringLiteral("Unable to log into system ") + error, MessageIcon::Critical);
    DisableSignInMenus(ui);
    return false;
}

} // namespace qz
