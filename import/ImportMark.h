#pragma once

#include "base/Connection.h"

#include <QString>

namespace qz {

// The import mark of a population's tblsystem row: which workstation is importing it. It is
// a warning for the sign-in window only; nothing waits for it.

// Marks the population (1 or 2) as being imported by the workstation `workstation`.
ExecResult SetImportMark(int population, const QString& workstation);

// Clears the mark of the population.
ExecResult ClearImportMark(int population);

} // namespace qz
