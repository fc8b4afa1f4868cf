#pragma once

#include <QString>

namespace qz {

class SaveFileDialog;
class UserInterface;
struct ReportEntry;

// `value` rounded to `places` decimal places, halves upward (towards plus infinity) with a
// small tolerance below the half (RoundTo, Halves::UpWithTolerance): 2.5 gives 3,
// 2.4999999999999 gives 3, 2.4999 gives 2, 66.666 gives 67, -2.5 gives -2. A value that is
// not a finite number gives 0.
double RoundNum(double value, int places);

// Exports the validation counts of an ETA 9002 report into a file the user names in
// `dialog` (the program folder and the file name of the report's export rule proposed,
// "ETA9002A.txt"): the report's builder runs first, then one line per computed line of
// this workstation (the reported-count rows left out), ordered by seq (CountExportFile),
// each count rounded as the rule says; the lines the rule names (9002C lines above 8 and
// 9002E lines above 21) end with one further comma.
//
// What it does not handle itself comes back as the error text for the menu command to show:
// a cancelled dialog (SaveFileDialog::cancelText(), nothing built or written), a failing
// builder or a failing read of the counts (no file written). Everything after that it shows
// itself and returns an empty text: "Done." once the file is written and closed, or "No
// file exported." with the reason on its next line when it could not be written, a file of
// that name then left as it was (both with the information icon and the title "ETA Export"). Sets the hourglass after
// the dialog and the default pointer before "Done."; the command restores the pointer on
// its other paths.
QString ExportEtaCounts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry);

// The same for ETA 9002 report `letter` ("A" to "E"); for another letter the builder's
// error comes back at once.
QString ExportEtaCounts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter);

} // namespace qz
