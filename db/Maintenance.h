#pragma once

#include <QString>
#include <QStringList>

namespace qz {

class UserInterface;

// Maintenance of the database behind the data source: compacting and repairing the
// desktop database file (SQLite) and switching the program to another data source. Each
// closes gConn and opens it again with OpenDb. Every procedure reports its own errors to
// the user and returns nothing.

// Compacts the desktop database file of gConn through the scratch file "temp.db" of the
// program folder (a leftover one is deleted first), puts the compacted file in its place
// and reopens the connection; ends the program with "Unable to log into system " when it
// cannot reopen. The file is replaced in one step: a failure leaves the old file whole.
void CompactDb(UserInterface& ui);

// Asks "Repair the QZ database?"; on Yes checks the integrity of the desktop database file
// and, when the check fails, copies every readable row into a fresh file that replaces the
// damaged one, then reopens the connection. Shows "End of repair procedure!" (with what was
// found when the file was damaged) or "Repair unsuccessful!" and the reason.
void FixDb(UserInterface& ui);

// Closes gConn, disables the six items that need a signed-in population and opens the
// data source `dsn` as the program's data source. On success the items are enabled
// again; on failure "Unable to log into system " with the error, the items stay disabled
// and gConn stays closed.
void SwitchDb(UserInterface& ui, const QString& dsn);

// Enables or disables the main window's Report Validation, Data Element Validation,
// Import Data and Change Reporting Options menus and its Compact and Fix Database items.
void SetSignInItemsEnabled(UserInterface& ui, bool enabled);

// The data sources offered for a switch: user and system data sources whose names begin
// with "QZRO" in these capitals, in the driver manager's order.
QStringList SwitchDataSourceNames();

// The connection string the data-bound windows use after a switch:
// "UID=" user ";PWD=" password ";DSN=" data source.
QString SwitchConnectString(const QString& dsn);

} // namespace qz
