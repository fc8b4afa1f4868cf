#pragma once

#include <QString>

namespace qz {

class UserInterface;
struct ReportEntry;

// The facsimile table of ETA 9002 report `letter` ("tblRptEta9002A" to "tblRptETA9002E"),
// or empty for any other letter.
QString EtaFacsimileTable(const QString& letter);

// Fills this workstation's rows of the facsimile table of an ETA 9002 report, which its
// facsimile template prints: the report's builder runs, this workstation's facsimile rows
// are deleted, and every computed line of the result table (not the reported-count rows)
// is copied in one statement with gState and the reporting quarter's start and end texts
// in front. Shows the hourglass meanwhile. An error is shown with the exclamation icon and
// the fill returns false: the caller then prints nothing for the report, since the table
// holds the rows of an earlier fill or none. True when filled.
bool FillEtaFacsimile(UserInterface& ui, const ReportEntry& entry);

// The same for ETA 9002 report `letter` ("A" to "E"); another letter is such an error.
bool FillEtaFacsimile(UserInterface& ui, const QString& letter);

} // namespace qz
