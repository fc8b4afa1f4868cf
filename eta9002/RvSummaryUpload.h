#pragma once

#include "base/Connection.h"

#include <QString>

namespace qz {

class Dialect;
class UserInterface;

// The percent difference of a cell of the report validation summary: 0 when the
// difference is 0, or the validation value is 9999999 or 0; otherwise the reported value
// over the validation value times 100, with its fraction. `validation` and `reported` are
// SQL expressions.
QString PercentDifference(const Dialect& dialect, const QString& validation, const QString& reported);

// The submission rows of the report validation summary of upload item `index` (0 to 7 of
// the Upload RV Summary menu), one per distinct cell key and description of this
// workstation's tblvalidation rows (gWSID), with the state and the report window this
// workstation signed in with (gState; 9002C and 9002D the "C/D" window gRptCDStart to
// gRptCDEnd, the other reports the "A,B and E" window gRptABStart to gRptABEnd; the menus
// offer only the items of the signed-in population). The population's tblsystem row is
// not read: another workstation may have signed in since. The column aliases are the field
// names of the submission file. The values are bound. Empty for an index outside 0 to 7.
SqlStatement RvSummaryQuery(const Dialect& dialect, int index, const QString& title);

// Uploads the report validation summary of upload item `index` as a submission file named
// after the date and time in the program folder (UploadSubmission): the rows of
// RvSummaryQuery with `title` as their report description. Shows its own messages ("Export
// has completed.", or the error) and restores the pointer and status panel 1. True when the
// file was written.
bool ExportRvSummary(UserInterface& ui, const QString& title, int index);

} // namespace qz
