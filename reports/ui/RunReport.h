#pragma once

#include "reports/ReportPrinter.h"

#include <QString>

namespace qz {

class PrintRun;
class UserInterface;

// Prints or previews the report template `name` (NAME.rpt in the program folder).
// restriction: empty = this workstation's rows only (the report and its subreports);
// "N" = the report unrestricted, its subreports this workstation's rows; anything else =
// the one record whose sqRptQZValid.OBS is that text. `footer` receives the footer text
// made from the record filter. mode "P" prints at once on the configured printer without
// a dialog (a printer setting ending in ".pdf" prints into that file); any other mode
// shows the report in the viewer U005. Shows "Printing Report..." while it works and
// "Error in viewing report " with the reason when the report cannot be made or shown, or
// the printer is not there; a report made whose print fails (its PDF file cannot be
// written, the printer refuses it) says that it cannot be printed, naming the file and the
// reason. A print that is one of a `run` keeps the run's line in panel 1 and leaves the
// pointer and panel 1 to the run, goes into the run's file on a PDF file printer, and a
// message the run has shown already is not shown again; a print that fails stops the run
// (PrintRun::stop). A print whose printer is not there stops before the report is read.
// The formula fields named in `formulas` take the caller's texts (PrepareReport).
void RunReport(UserInterface& ui, const QString& name, const QString& restriction, QString& footer, const QString& mode,
               PrintRun* run = nullptr, const FormulaSettings& formulas = {});

// The same, for the callers that do not read the footer text.
void RunReport(UserInterface& ui, const QString& name, const QString& restriction, const QString& mode,
               PrintRun* run = nullptr, const FormulaSettings& formulas = {});

} // namespace qz
