#pragma once

#include "counts/ReportEntry.h"
#include "reports/ReportPrinter.h"
#include "validation/ValidationTable.h"

#include <QString>

namespace qz {

class MenuCommands;
class PrintRun;
class UserInterface;

// The Report Validation menu's viewing commands, for ETA 9002 and VETS-200 alike: the
// report validation summaries of `reports` (the program's list of all), the duplicates list
// and Print All RV Summary Reports.
void WireSummaryCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports);

// The formula fields a summary template takes from the report's entry: {@RateLine}, true
// on the report's rate and score lines (ReportEntry::rateLines), which print with two
// decimals, false on every other line.
FormulaSettings SummaryFormulas(const ReportEntry& entry);

// Rebuilds this workstation's rows of tblvalidation for the report, then prints (mode "P")
// or previews its summary template for the signed-in population (gPopType) for this
// workstation, as one report of `run` when given. Nothing is printed when the driver failed
// (it has shown why). True when the report was printed or shown.
bool RunValidationSummary(UserInterface& ui, const ReportEntry& entry, const QString& mode,
                          const ValidationBuilder& builder = RunValidationBuilder, PrintRun* run = nullptr);

// Print All RV Summary Reports: the summary of every report of `reports` of the signed-in
// population (gPopType), in order, printed as one run (PrintRun: its progress in panel 1 under the hourglass); a report
// that cannot be filled or made is left out and the next one goes on; one whose output
// cannot be written ends the run.
void PrintAllRvSummaryReports(UserInterface& ui, const ReportList& reports,
                              const ValidationBuilder& builder = RunValidationBuilder);

} // namespace qz
