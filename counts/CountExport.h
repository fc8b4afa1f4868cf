#pragma once

#include <QString>

namespace qz {

class SaveFileDialog;
class UserInterface;
struct ReportEntry;

// Exports the validation counts of a report into a file the user names in `dialog` (the
// program folder and the file name of the report's export rule proposed: "ETA9002A.txt",
// "Vets200(B).txt"): the report's builder runs first, then each of this workstation's
// computed lines (ReportEntry::lines, the reported counts left out) becomes a line of the
// file in seq order (CountExportFile, the rule's report id), each count rounded as the rule
// says; the lines the rule names end with one further comma.
//
// What it does not handle itself comes back as the error text for the menu command to show:
// a cancelled dialog (SaveFileDialog::cancelText(), nothing built or written), a failing
// builder or a failing read of the counts (no file written). Everything after that it shows
// itself and returns an empty text: "Done." once the file is written and closed, or "No
// file exported." with the reason on its next line when it could not be written, a file of
// that name then left as it was (both with the information icon and the rule's title, "ETA
// Export" or "Vets Export").
// The hourglass shows from the start; the default pointer is back before the closing
// message and on every other way out.
QString ExportCounts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry);

} // namespace qz
