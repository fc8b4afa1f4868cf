#pragma once

#include <QString>
#include <QVariant>

namespace qz {

class UserInterface;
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
// are written together or not at all. Shows the hourglass meanwhile. An error is shown
// with the exclamation icon and the fill returns false: the caller then prints nothing for
// the report. True when filled.
bool FillVets200Facsimile(UserInterface& ui, const ReportEntry& entry);

// The same for VETS-200 report `letter` ("A", "B" or "C"); another letter is such an error.
bool FillVets200Facsimile(UserInterface& ui, const QString& letter);

} // namespace qz
