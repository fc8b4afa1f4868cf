#include "eta9002/ui/OutputCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "base/ui/QtSaveFileDialog.h"
#include "eta9002/EtaCountExport.h"
#include "eta9002/EtaFacsimile.h"
#include "eta9002/RvSummaryUpload.h"
#include "eta9002/ValidationTable.h"
#include "reports/PrintRun.h"
#include "reports/ui/RunReport.h"
#include "vets200/VetsCountExport.h"
#include "vets200/VetsFacsimile.h"

#include <iterator>

namespace qz {

namespace {

// Fills the facsimile table of a report and prints ("P") or previews (empty mode) its
// template, as one report of `run` when given; a fill that failed has shown its error, and
// nothing is printed for it.
void EtaFacsimile(UserInterface& ui, const QString& letter, const QString& mode, PrintRun* run = nullptr)
{
    if (FillEtaFacsimile(ui, letter))
        RunReport(ui, QStringLiteral("eta9002") + letter, QString(), mode, run);
}

void Vets200Facsimile(UserInterface& ui, const QString& letter, const QString& mode, PrintRun* run = nullptr)
{
    if (FillVets200Facsimile(ui, letter))
        RunReport(ui, QStringLiteral("Vets200") + letter, QString(), mode, run);
}

// Print All Facsimilie Reports, printed as one run: job openings print 9002E alone; job
// seekers print 9002A to 9002D and the three VETS-200 reports, each going on after one that
// failed.
void PrintAllFacsimiles(UserInterface& ui)
{
    const QString print = QStringLiteral("P");
    PrintRun run;
    if (G().gPopType.toInt() != 1) {
        EtaFacsimile(ui, QStringLiteral("E"), print, &run);
        return;
    }
    for (const char* letter : {"A", "B", "C", "D"})
        EtaFacsimile(ui, QLatin1String(letter), print, &run);
    for (const char* letter : {"A", "B", "C"})
        Vets200Facsimile(ui, QLatin1String(letter), print, &run);
}

void ExportEtaCountsCommand(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    ui.setBusy(true);
    ui.setStatusText(1, QStringLiteral("ETA export in progress. "));
    const QString error = ExportEtaCounts(ui, dialog, letter);
    if (!error.isEmpty())
        ui.showMessage(error, MessageIcon::Exclamation);
    ui.restoreIdle();
}

void ExportVets200CountsCommand(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    const QString error = ExportVets200Counts(ui, dialog, letter);
    if (!error.isEmpty())
        ui.showMessage(error, MessageIcon::Exclamation);
}

// The items of Upload RV Summary: the report validated and the title of its submission.
struct UploadItem {
    const char* report;
    const char* vetsReport;
    const char* title;
};

const UploadItem kUploads[] = {
    {"A", "", "ETA9002A - Services to Job Seekers"},
    {"B", "", "ETA9002B - Services to Veterans"},
    {"C", "", "ETA9002C - Performance Outcomes - Job Seekers"},
    {"D", "", "ETA9002D - Performance Outcomes - Veterans"},
    {"E", "", "ETA9002E - Job Openings Received"},
    {"V", "A", "Vets-200(A) DVOP Quarterly Report"},
    {"V", "B", "Vets-200(B) LVER Quarterly Report"},
    {"V", "C", "Vets-200(C) DVOP/LVER Quarterly Report"},
};

// Upload mode for the length of an upload, whatever way it ends.
class UploadMode {
public:
    UploadMode() { G().gUploadMode = -1; }
    ~UploadMode() { G().gUploadMode = 0; }
    UploadMode(const UploadMode&) = delete;
    UploadMode& operator=(const UploadMode&) = delete;
};

// Rebuilds the report validation table of the item in upload mode and uploads its summary;
// a table that could not be built (the driver has said why) uploads nothing.
void UploadRvSummary(UserInterface& ui, int index)
{
    const UploadItem& item = kUploads[index];
    const UploadMode uploading;
    if (FillValidationTable(ui, QLatin1String(item.report), QLatin1String(item.vetsReport)))
        ExportRvSummary(ui, QLatin1String(item.title), index);
}

} // namespace

void WireOutputCommands(MenuCommands& menu, UserInterface& ui)
{
    static QtSaveFileDialog commonDialog1;
    WireOutputCommands(menu, ui, commonDialog1);
}

void WireOutputCommands(MenuCommands& menu, UserInterface& ui, SaveFileDialog& dialog)
{
    UserInterface* u = &ui;
    SaveFileDialog* d = &dialog;

    menu.setCommand(QStringLiteral("mnuRptVal(15)"), [u] { PrintAllFacsimiles(*u); });

    // View Facsimiles, and the same items under the hidden "Facsimiles " of the summaries.
    const struct {
        int item;
        const char* letter;
        bool vets200;
    } facsimiles[] = {
        {0, "A", false}, {1, "B", false}, {3, "C", false}, {4, "D", false},
        {6, "E", false}, {8, "A", true},  {9, "B", true},  {10, "C", true},
    };
    for (const char* array : {"mnuFacsimilie", "mnuRptValb"}) {
        for (const auto& f : facsimiles) {
            const QString letter = QLatin1String(f.letter);
            const QString item = QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(f.item);
            if (f.vets200)
                menu.setCommand(item, [u, letter] { Vets200Facsimile(*u, letter, QString()); });
            else
                menu.setCommand(item, [u, letter] { EtaFacsimile(*u, letter, QString()); });
        }
    }

    const struct {
        int item;
        const char* letter;
    } etaExports[] = {{0, "A"}, {1, "B"}, {4, "C"}, {5, "D"}, {7, "E"}};
    for (const auto& e : etaExports) {
        const QString letter = QLatin1String(e.letter);
        menu.setCommand(QStringLiteral("mnuexport(%1)").arg(e.item),
                        [u, d, letter] { ExportEtaCountsCommand(*u, *d, letter); });
    }
    for (int item = 0; item <= 2; ++item) {
        const QString letter = QString(QLatin1Char('A' + item));
        menu.setCommand(QStringLiteral("mnuexport200(%1)").arg(item),
                        [u, d, letter] { ExportVets200CountsCommand(*u, *d, letter); });
    }
    for (int item = 0; item < int(std::size(kUploads)); ++item)
        menu.setCommand(QStringLiteral("mnuUpLoad(%1)").arg(item), [u, item] { UploadRvSummary(*u, item); });
}

} // namespace qz
