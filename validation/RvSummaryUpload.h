#pragma once

#include "base/Connection.h"
#include "counts/CountCondition.h"

#include <QString>

namespace qz {

class Dialect;
class UserInterface;
struct ReportEntry;

// The percent difference of a cell of the report validation summary: 0 when the
// difference is 0, or the validation value is NotApplicableCount or 0; otherwise the
// reported value over the validation value times 100, with its fraction. `validation` and
// `reported` are SQL expressions.
QString PercentDifference(const Dialect& dialect, const QString& validation, const QString& reported);

// The submission rows of a report validation summary, one per distinct cell key and
// description of this workstation's tblvalidation rows (gWSID), with the state and the
// report window `window` this workstation signed in with (gState; CountWindow::CdEer the
// "C/D" window gRptCDStart to gRptCDEnd, CountWindow::AB the "A,B and E" window gRptABStart
// to gRptABEnd; the menus offer only the items of the signed-in population) and `title` as
// their report description. The population's tblsystem row is not read: another
// workstation may have signed in since. The column aliases are the field names of the
// submission file. The values are bound.
SqlStatement RvSummaryQuery(const Dialect& dialect, CountWindow window, const QString& title);

// Uploads the report validation summary of a report as a submission file named after the
// date and time in the program folder (UploadSubmission): the rows of RvSummaryQuery for
// the report's window, with its upload title as their report description. Shows its own
// messages ("Export has completed.", or the error) and restores the pointer and status
// panel 1. True when the file was written.
bool ExportRvSummary(UserInterface& ui, const ReportEntry& entry);

} // namespace qz
