/*
 * Connects the menu items to the validation summaries, the report lists and two windows. A summary
 * runs in two steps: its validation table is filled, then its template is run on the result.
 */
#include "eta9002/ui/SummaryCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "eta9002/ValidationSummaries.h"
#include "eta9002/ui/CustSatWindow.h"
#include "eta9002/ui/ValidationTableWindow.h"
#include "reports/PrintRun.h"
#include "reports/ui/RunReport.h"

namespace qz {

// False means the table could not be filled and no report was run. True says only that the report
// was started, since its own outcome is not looked at here.
bool RunValidationSummary(UserInterface& ui, const ValidationSummary& summary, const QString& mode,
                          const ValidationBuilder& builder, PrintRun* run)
{
    if (!FillValidationTable(ui, summary.report, summary.vetsReport, builder))
        return false;
    RunReport(ui, summary.templateName, QString(), mode, run);
    return true;
}

void PrintAllRvSummaryReports(UserInterface& ui, const ValidationBuilder& builder)
{
    PrintRun run;
    // The result is ignored on purpose of the loop: a summary that fails is skipped and the next
    // still runs, all sharing one print run.
    for (const ValidationSummary& summary : AllValidationSummaries(G().gPopType))
        RunValidationSummary(ui, summary, QStringLiteral("P"), builder, &run);
}

void WireSummaryCommands(MenuCommands& menu, UserInterface& ui)
{
    UserInterface* u = &ui;
    // The item numbers are menu positions and have gaps, so they cannot be worked out from the
    // letters.
    const struct {
        int item;
        const char* letter;
    } eta[] = {{0, "A"}, {1, "B"}, {3, "C"}, {4, "D"}, {6, "E"}};
    for (const auto& e : eta) {
        const QString letter = QLatin1String(e.letter);
        // The population is read when the item is chosen, not when the menu is wired, so a later
        // change of population takes effect.
        menu.setCommand(QStringLiteral("mnuRptVala(%1)").arg(e.item),
                        [u, letter] { RunValidationSummary(*u, EtaSummary(letter, G().gPopType), QString()); });
    }
    const char* vets[] = {"A", "B", "C"};
    for (int item = 0; item < 3; ++item) {
        const QString letter = QLatin1String(vets[item]);
        menu.setCommand(QStringLiteral("mnuvets200(%1)").arg(item),
                        [u, letter] { RunValidationSummary(*u, VetsSummary(letter), QString()); });
    }
    menu.setCommand(QStringLiteral("mnuRptVal(8)"), [u] {
        RunReport(*u, QStringLiteral("R002-") + G().gPopType, QStringLiteral("N"), QString());
    });
    menu.setCommand(QStringLiteral("mnuRptVal(14)"), [u] { PrintAllRvSummaryReports(*u); });
    menu.setCommand(QStringLiteral("mnuRptVal(0)"), [u] {
        ValidationTableWindow::open(*u);
        u->setBusy(false);
    });
    menu.setCommand(QStringLiteral("mnuRptVal(10)"), [u] {
        CustSatWindow::open(*u);
        u->setBusy(false);
    });
}

} // namespace qz
