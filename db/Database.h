#pragma once

#include <QString>

#include <optional>

namespace qz {

class UserInterface;

// Back-end kind of an ODBC driver file name (compared in upper case), or nothing when the
// driver is not one the program can work with.
std::optional<QString> BackEndKindForDriver(const QString& driverFileName);

// Asks the driver manager which driver serves gDsn and sets gOdbcDriverName and gDbType.
// A driver that is not known ends the program through `ui`.
void DetectBackEnd(UserInterface& ui);

// Releases the ODBC handle pair of the detection (either may be null).
void FreeOdbcHandles(void* connectionHandle, void* environmentHandle);

// Opens gConn on the data source with the database login and detects the back end.
// Returns true on FAILURE, with the driver's text in `*error`; false when gConn is open.
bool OpenDb(UserInterface& ui, const QString& dsn, QString* error = nullptr);

} // namespace qz
