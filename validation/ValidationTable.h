#pragma once

#include "base/Connection.h"

#include <QString>

#include <functional>

namespace qz {

class UserInterface;
struct ReportEntry;

// Runs the count builder of a report. The error comes back as a value.
using ValidationBuilder = std::function<ExecResult(const ReportEntry& entry)>;

// The program's builders in the dialect of the back end (ReportEntry::build).
ExecResult RunValidationBuilder(const ReportEntry& entry);

// The report validation driver. Rebuilds this workstation's rows of tblvalidation for one
// report: the report's builder runs (through `builder`), then every value cell of every
// line of its result rows gets a validation row and every cell of every reported-count
// line a reported row, each with its key (ReportEntry::cellKey: "9002A/B2-3",
// "Vets-200(C)/A-1"), the texts of tblsupport, its position and line, gPopType and gWSID.
// With gUploadMode set, the not-applicable markers (IsNotApplicableCount) are written as 0;
// Null is 0 in both modes. The rows of other workstations stay.
// A date window of the report
// that its builder would refuse (empty or unreadable), are refused before anything is
// deleted. Any failure (the builder's, a database error) is shown with the exclamation
// icon; the rows written before it stay. Returns true when the table holds the whole
// report, false after a failure, so that a caller prints or uploads nothing then.
bool FillValidationTable(UserInterface& ui, const ReportEntry& entry,
                         const ValidationBuilder& builder = RunValidationBuilder);

} // namespace qz
