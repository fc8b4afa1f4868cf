#pragma once

#include <QString>
#include <QStringList>

namespace qz {

class UserInterface;

// The ODBC data sources of the program, kept by unixODBC's driver manager and installer.

// True when a system data source of that name exists (a section of the system odbc.ini).
// Sets `*installerMissing` when the installer library does not answer at all.
bool SystemDataSourceExists(const QString& dsn, bool* installerMissing = nullptr);

// Makes sure the data source gDsn exists: creates a system data source for the desktop
// database file of the program folder when there is none. "ODBC not installed." when the
// installer does not answer; start-up goes on either way.
void EnsureDsn(UserInterface& ui);

// Writes a system data source for a desktop database file with the desktop driver of the
// settings. Shows "DSN Creation Failed" when the installer refuses; returns whether it
// was created.
bool CreateDesktopDsn(UserInterface& ui, const QString& dsn, const QString& databaseFile);

// Names of the user and system data sources in the driver manager's order, keeping those
// that begin with `prefix` exactly (case-sensitive).
QStringList ListDataSources(const QString& prefix);

} // namespace qz
