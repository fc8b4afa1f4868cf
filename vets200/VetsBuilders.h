#pragma once

#include "base/Connection.h"

#include <QString>

namespace qz {

// The validation count builders of the VETS-200 reports A (DVOP), B (LVER) and C
// (DVOP/LVER). Each replaces this workstation's rows of tblRptVets200 with the rows of one
// run, in the desktop database's dialect or (the "Msql" twin) in the server's. The three
// windows are read from the sign-in values of this moment (the retention window too) and
// checked first: an empty or unreadable one stops the builder before anything changes.
// After that the first failing statement ends the run (the rows before it stay). They show
// nothing: an error comes back to the caller.
ExecResult FillRptVets200A();
ExecResult FillRptVets200AMsql();
ExecResult FillRptVets200B();
ExecResult FillRptVets200BMsql();
ExecResult FillRptVets200C();
ExecResult FillRptVets200CMsql();

// Runs the builder of report `letter` ("A", "B" or "C") in the dialect of the back end:
// the server's when gDbType is "MSQL", else the desktop database's. Any other letter runs
// no builder and is an error.
ExecResult RunVetsBuilder(const QString& letter);

} // namespace qz
