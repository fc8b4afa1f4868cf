#include "validation/ui/OutputCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "base/ui/QtSaveFileDialog.h"
#include "counts/CountExport.h"
#include "db/ui/ImportInProgress.h"
#include "reports/PrintRun.h"
#include "reports/ui/RunReport.h"
#include "validation/RvSummaryUpload.h"
#include "validation/ValidationTable.h"

namespace qz {

namespace {

// Fills the facsimile table of a report and prints ("P") or previews (empty mode) its
// template, as one report of `run` when given; a fill that failed has shown its error, and
// nothing is printed for it.
void Facsimile(UserInterface& ui, const ReportEntry& entry, const QString& mode, PrintRun* run = nullptr)
{
    if (entry.fillFacsimile(ui))
        RunReport(ui, QLatin1String(entry.facsimileTemplate), QString(), mode, run);
}

// Print All Facsimilie Reports, printed as one run with its progress in panel 1: the
// facsimiles of the signed-in population's reports (job openings 9002E alone; job seekers
// 9002A to 9002D and the three VETS-200 reports), each going on after one that could not be
// filled or made; one whose output cannot be written ends the run.
void PrintAllFacsimiles(UserInterface& ui, const ReportList& reports)
{
    const ReportList printed = ReportsOfPopulation(reports, G().gPopType.toInt());
    PrintRun run(ui, int(printed.size()));
    for (const ReportEntry* entry : printed) {
        run.startReport(QLatin1String(entry->title));
        Facsimile(ui, *entry, QStringLiteral("P"), &run);
        if (run.stopped())
            break;
    }
}

// Exports a report's counts; an export rule with a status text shows it in panel 1 with the
// hourglass, and the pointer and panel come back at the end, whatever way it ends.
void ExportCountsCommand(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry)
{
    const bool status = entry.exportRule.statusText != nullptr;
    if (status) {
        ui.setBusy(true);
        ui.setStatusText(1, QLatin1String(entry.exportRule.statusText));
    }
    const QString error = ExportCounts(ui, dialog, entry);
    if (!error.isEmpty())
        ui.showMessage(error, MessageIcon::Exclamation);
    if (status)
        ui.restoreIdle();
}

// Upload mode for the length of an upload, whatever way it ends.
class UploadMode {
public:
    UploadMode() { G().gUploadMode = -1; }
    ~UploadMode() { G().gUploadMode = 0; }
    UploadMode(const UploadMode&) = delete;
    UploadMode& operator=(const UploadMode&) = delete;
};

// Rebuilds the report validation table of the report in upload mode and uploads its
// summary; a table that could not be built (the driver has said why) uploads nothing.
void UploadRvSummary(UserInterface& ui, const ReportEntry& entry)
{
    const UploadMode uploading;
    if (FillValidationTable(ui, entry))
        ExportRvSummary(ui, entry);
}

} // namespace

void WireOutputCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports)
{
    static QtSaveFileDialog commonDialog1;
    WireOutputCommands(menu, ui, reports, commonDialog1);
}

void WireOutputCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports, SaveFileDialog& dialog)
{
    UserInterface* u = &ui;
    SaveFileDialog* d = &dialog;

    // Each command counts the population's records; while another workstation imports them
    // the user is asked first.
    menu.setCommand(QStringLiteral("mnuRptVal(15)"),
                    AskingDuringImport(ui, [u, reports] { PrintAllFacsimiles(*u, reports); }));
    for (const ReportEntry* entry : reports) {
        // View Facsimiles, and the same item under the hidden "Facsimiles " of the summaries.
        for (const ReportMenuItem& item : {entry->facsimileItem, entry->hiddenFacsimileItem})
            menu.setCommand(item.name(), AskingDuringImport(ui, [u, entry] { Facsimile(*u, *entry, QString()); }));
        menu.setCommand(entry->exportItem.name(),
                        AskingDuringImport(ui, [u, d, entry] { ExportCountsCommand(*u, *d, *entry); }));
        menu.setCommand(entry->uploadItem.name(), AskingDuringImport(ui, [u, entry] { UploadRvSummary(*u, *entry); }));
    }
}

} // namespace qz
