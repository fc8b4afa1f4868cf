#pragma once

#include <QString>
#include <QStringList>

namespace qz {

class UserInterface;

// The steps of start-up that need no window; the windows' part is app/ui/ProgramStart.

// The splash window stays on top of all windows unless the program was given an argument
// (`arguments` as the application reports them, the program's own name first).
bool SplashOnTop(const QStringList& arguments);

// The main-window items that maintain the database file: "&Compact Database" and "&Fix
// Database", on only where the back end has a file the program maintains.
QStringList FileMaintenanceMenuItems();
// The main-window items that need a signed-in population (the four working menus) or a
// desktop database (FileMaintenanceMenuItems); off until the connection and the sign-in
// allow them.
QStringList SignInMenuItems();
void DisableSignInMenus(UserInterface& ui);

// Takes the data source name from the settings into gDsn, names the file maintenance items
// for the core (ProgramValues::fileMaintenanceItems) and makes sure the data source exists.
void PrepareStartupDataSource(UserInterface& ui);

// Opens gConn on gDsn. Connected: gConnectString is set for the data-bound windows and the
// result is true. Not connected: "Unable to log into system " with the driver's text
// (critical icon), the items of SignInMenuItems disabled, and false.
bool ConnectAtStartup(UserInterface& ui);

} // namespace qz
