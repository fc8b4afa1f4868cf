#pragma once

#include "base/Connection.h"

#include <QString>
#include <QVariant>

namespace qz {

struct ReportEntry;

// A cell sum as tblrpt200 holds it: the number in a fixed form whatever the locale (plain
// digits, a point before a fraction, up to 15 significant digits; 9999999 as it is), "0"
// for Null.
QString Vets200CellText(const QVariant& sum);

// Fills this workstation's rows of a VETS-200 report's facsimile table (tblrpt200), which
// its facsimile template ("Vets200A") prints: this workstation's rows are deleted, the
// report's builder runs, and every computed line of its rows added up (Vets200LineSums)
// becomes one row of fourteen values: seq, the report's letter, gState,
// gRptPeriodEndYmd, the line text, the sums of A to H (Vets200CellText) and gWSID. The rows
// are written together or not at all. Shows nothing: the first failure comes back
// (ReportEntry::fillFacsimile shows it).
ExecResult FillVets200Facsimile(const ReportEntry& entry);

} // namespace qz
