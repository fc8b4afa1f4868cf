#pragma once

namespace qz {

class UserInterface;

// Compacts the desktop database file of gConn and reopens the connection; ends the
// program with "Unable to log into system " when it cannot reopen. Reports its own errors.
void CompactDb(UserInterface& ui);

} // namespace qz
