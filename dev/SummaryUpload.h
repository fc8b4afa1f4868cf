#pragma once

#include <QString>

namespace qz {

class UserInterface;

// The state code of a state's name: the code of the first of the 60 known names (the
// states, the District of Columbia, "STATE OF MARYLAND" and the territories) that equals
// `state` when both are in capitals, whole texts and without trimming; `state` itself
// when no name matches (a two-letter code passes through unchanged). NORTHERN MARIANAS
// gives CM.
QString GetStateCode(const QString& state);

// Uploads this workstation's rows of the summary/analytical table tblTemp: one
// submission row per row with the state code, 'LX', the program year, the
// reporting period this workstation signed in with (gReportingPeriodStart,
// gReportingPeriodEnd, gPeriod), 'Summary Analytical', 'DEV', the sampled cases, the
// reviewed records of tblsample1 (chk 'Yes'), the element, its errors, its overall and its
// reported error rate; written by the submission component into the program folder under
// the current date and time (UploadSubmission gives the messages). True when the file was
// written.
bool ExportSummaryAnalytical(UserInterface& ui);

} // namespace qz
