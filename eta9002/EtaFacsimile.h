#pragma once

#include "base/Connection.h"

namespace qz {

struct ReportEntry;

// Fills this workstation's rows of the facsimile table of an ETA 9002 report, which its
// facsimile template prints: the report's builder runs, this workstation's facsimile rows
// are deleted, and every computed line of the result table (not the reported-count rows)
// is copied in one statement with gState and the reporting quarter's start and end texts
// in front. Shows nothing: the first failure comes back (ReportEntry::fillFacsimile shows
// it), and the table then holds the rows of an earlier fill or none.
ExecResult FillEtaFacsimile(const ReportEntry& entry);

} // namespace qz
