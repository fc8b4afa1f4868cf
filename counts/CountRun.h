#pragma once

#include "base/Connection.h"
#include "counts/CountReport.h"

namespace qz {

// The windows of the signed-in user (gRptABStart/End, gRptCDStart/End,
// gRptCDRetStart/End) as dates. Each window in `needed` must hold two dates; an empty
// retention start means no retention test, as at sign-in. False with a message naming the
// window when one does not.
bool SignedInWindows(const QVector<CountWindow>& needed, CountWindowDates* dates, QString* error);

// Runs one report's statements in a dialect for this workstation (gWSID) with the record
// filter (gRecFilter) and the signed-in windows. The windows are checked before anything
// changes; then the workstation's rows are deleted and the rows written, statement by
// statement, stopping at the first that fails (the rows before it stay). The retention
// test is built from the signed-in retention dates on every run, whatever ran before.
// Traps nothing else: the error comes back to the caller.
ExecResult RunCountReport(const CountReport& report, const Dialect& dialect);

} // namespace qz
