#pragma once

#include "counts/ReportEntry.h"

#include <QString>

namespace qz {

class Dialect;

// This workstation's VETS-200 counts, tblRptVets200 rows added up per seq and Desc, the
// computed lines or the reported ones. Columns: seq, Desc and the sums of A to H as A1 to
// H1; one "?" for the workstation id. `ordered` sorts the lines by seq; otherwise their order
// is the database's.
QString Vets200LineSums(const Dialect& dialect, bool ordered, ReportLines rows = ReportLines::Computed);

// The lines of a VETS-200 report (ReportEntry::lines): a line is stored as several rows,
// which are added up, in seq order.
QString Vets200Lines(const ReportEntry& entry, const Dialect& dialect, ReportLines which);

} // namespace qz
