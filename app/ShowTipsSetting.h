#pragma once

#include "base/Connection.h"

namespace qz {

// Stores the tip-of-the-day switch (`showtips`) of the signed-in population's tblsystem
// row through gConn. Before any sign-in there is no population to store it for: the
// result then fails with a text saying so, and the database is not touched.
ExecResult StoreShowTips(bool show);

} // namespace qz
