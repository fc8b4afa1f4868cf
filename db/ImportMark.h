#pragma once

#include "base/Connection.h"

#include <QString>

namespace qz {

// The import mark of a population's tblsystem row: which workstation is importing it. It is
// a warning for the sign-in window only; nothing waits for it. It says the truth as long as
// only the import itself clears it while it runs; everyone else clears it through
// ClearStaleImportMark.

// Marks the population (1 or 2) as being imported by the workstation `workstation`.
ExecResult SetImportMark(int population, const QString& workstation);

// Clears the mark of the population (the import's own end).
ExecResult ClearImportMark(int population);

// Clears the mark of the population unless an import of it still runs, on this workstation
// or another (the import's lock says so): a mark left by an import that no longer runs, say
// of a workstation that was stopped, goes. `cleared` is true when no import runs and the
// mark was cleared; false, with the mark left alone, while one runs or when the lock cannot
// be looked at. A failing clear is the result's error.
ExecResult ClearStaleImportMark(int population, bool* cleared);

} // namespace qz
