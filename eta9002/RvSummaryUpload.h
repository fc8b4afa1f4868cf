#pragma once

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
// workstation's tblvalidation rows (bound value: gWSID), with the state and the report
// window of the population's tblsystem row: 9002A, 9002B and the VETS-200 reports take
// the "A,B and E" window of population 1, 9002C and 9002D the "C/D" window of population
// 1, 9002E the "A,B and E" window of population 2. The column aliases are the field names
// of the submission file. Empty for an index outside 0 to 7.
QString RvSummaryQuery(const Dialect& dialect, int index, const QString& title, const QString& programYear);

// Uploads the report validation summary of upload item `index` as a submission file named
// after the date and time in the program folder (UploadSubmission): the rows of
// RvSummaryQuery with `title` as their report description. Shows its own messages ("Export
// has completed.", or the error) and restores the pointer and status panel 1. True when the
// file was written.
bool ExportRvSummary(UserInterface& ui, const QString& title, int index);

} // namespace qz
