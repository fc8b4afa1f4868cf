#pragma once

#include <QString>

namespace qz {

class SaveFileDialog;
class UserInterface;

// `value` rounded to a whole number, a value halfway between two going to the even one:
// 62.5 gives 62, 63.5 gives 64, 0.5 gives 0, 66.666 gives 67.
double RoundHalfToEven(double value);

// Exports the validation counts of VETS-200 report `letter` ("A", "B" or "C") into a file
// the user names in `dialog` (the program folder, "Vets200(" letter ").txt" proposed):
// this workstation's tblRptVets200 rows are deleted and rebuilt by the report's builder,
// then every computed line, its rows added up (Vets200LineSums), becomes a line of the file
// in seq order (CountExportFile, report id "200" and the letter, rounding half to even);
// lines 2, 3, 16 and 31 end with one further comma.
//
// A cancelled dialog (SaveFileDialog::cancelText(), nothing rebuilt or written) and a
// failing builder come back as the error text for the menu command to show.
// Everything after that it shows itself and returns an empty text: "Done." once the file is
// written and closed, "No file exported." when the counts cannot be read (after the
// database's error) or the file cannot be written, a file of that name then left as it was
// (both with the information icon and the title "Vets Export"). The hourglass shows from
// the start to the end, on every path.
QString ExportVets200Counts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter);

} // namespace qz
