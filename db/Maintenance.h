#pragma once

#include <QString>
#include <QStringList>

namespace qz {

class Engine;
class UserInterface;

// Maintenance of the database behind the data source: compacting and repairing the
// desktop database file (SQLite) and switching the program to another data source. Each
// closes gConn and opens it again with OpenDb. Every procedure reports its own errors to
// the user and returns nothing.

// How long a compaction waits for other connections to let go of the desktop database.
inline constexpr int kCompactWaitMs = 10000;

// The desktop database file behind gConn (its full path). False with the reason when the
// connection has none.
bool DesktopDatabaseFile(QString* file, QString* error);

// Compacts the desktop database file of gConn in place (SQLite's VACUUM, under SQLite's own
// locks and journal: the file is never replaced, and other programs that have it open keep
// working on it) and reopens the connection; a leftover scratch file "temp.db" of the
// program folder is deleted first. When another connection holds the database for longer
// than `waitMs`, says that the database is in use and changes nothing. Ends the program
// with "Unable to log into system " when it cannot reopen.
void CompactDb(UserInterface& ui, int waitMs = kCompactWaitMs);

// Asks "Repair the QZ database?"; on Yes checks the integrity of the desktop database file
// and, when the check fails, copies every readable row into a fresh file whose pages are
// then written back into the damaged file through SQLite's backup (the file keeps its
// place), then reopens the connection. Shows "End of repair procedure!" (with what was
// found when the file was damaged) or "Repair unsuccessful!" and the reason.
void FixDb(UserInterface& ui);

// Closes gConn, disables `signInItems` (the main window's items that need a connection and
// a sign-in, as the shell names them) and opens the data source `dsn` as the program's data
// source. On success the items are enabled again; on failure "Unable to log into system "
// with the error, the items stay disabled and gConn stays closed.
void SwitchDb(UserInterface& ui, const QString& dsn, const QStringList& signInItems);

// Enables the menu items that maintain the database file (ProgramValues::fileMaintenanceItems,
// as the shell named them) where the program maintains the database file of the back end
// (Engine::maintainsDatabaseFile), else disables them.
void SetFileMaintenanceMenus(UserInterface& ui, const Engine& engine);

// Run after every command of the main menu but Switch Database, the way back that the notice
// names and that opens its window without it: when gConn has been found lost meanwhile, its
// notice is said (once for the command: the step that found the loss has usually said it) and
// `signInItems` are disabled, as after a switch to a data source that does not open, so that
// only Utilities > Switch Database goes on from there. Nothing happens while the connection
// works.
void FollowLostConnection(UserInterface& ui, const QStringList& signInItems);

// The data sources offered for a switch: user and system data sources whose names begin
// with "QZRO" in these capitals, in the driver manager's order.
QStringList SwitchDataSourceNames();

// The connection string the data-bound windows use after a switch:
// "UID=" user ";PWD=" password ";DSN=" data source.
QString SwitchConnectString(const QString& dsn);

} // namespace qz
