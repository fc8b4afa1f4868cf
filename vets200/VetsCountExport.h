#pragma once

#include <QString>

namespace qz {

class SaveFileDialog;
class UserInterface;
struct ReportEntry;

// Exports the validation counts of a VETS-200 report into a file the user names in
// `dialog` (the program folder and the file name of the report's export rule proposed,
// "Vets200(A).txt"): this workstation's tblRptVets200 rows are deleted and rebuilt by the
// report's builder, then every computed line, its rows added up (Vets200LineSums), becomes
// a line of the file in seq order (CountExportFile, the rule's report id "200A" and its
// rounding, half to even); the lines the rule names (2, 3, 16 and 31) end with one further
// comma.
//
// A cancelled dialog (SaveFileDialog::cancelText(), nothing rebuilt or written) and a
// failing builder come back as the error text for the menu command to show.
// Everything after that it shows itself and returns an empty text: "Done." once the file is
// written and closed, "No file exported." when the counts cannot be read (after the
// database's error) or, with the reason on its next line, when the file cannot be written, a
// file of that name then left as it was (both with the information icon and the rule's title
// "Vets Export"). The hourglass shows
// from the start to the end, on every path.
QString ExportVets200Counts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry);

// The same for VETS-200 report `letter` ("A", "B" or "C"); for another letter the builder's
// error comes back at once.
QString ExportVets200Counts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter);

} // namespace qz
