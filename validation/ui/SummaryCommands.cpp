/*
 * Connects the summary menu items to a run that refills tblvalidation and then prints or previews
 * a report from it. Each report replaces the workstation's earlier rows, so filling and printing
 * must alternate report by report. Printing all shares one PrintRun across the reports.
 */
#include "validation/ui/SummaryCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "db/ui/ImportInProgress.h"
#include "reports/PrintRun.h"
#include "reports/ui/RunReport.h"

namespace qz {

FormulaSettings SummaryFormulas(const ReportEntry& entry)
{
    QStringList lines;
    for (const int seq : entry.rateLines())
        lines << QStringLiteral("{tblvalidation.seq} = %1").arg(seq);
    return {
        {QStringLiteral("RateLine"), lines.isEmpty() ? QStringLiteral("1 = 0") : lines.join(QStringLiteral(" or "))}};
}

bool RunValidationSummary(UserInterface& ui, const ReportEntry& entry, const QString& mode,
                          const ValidationBuilder& builder, PrintRun* run)
{
    if (!FillValidationTable(ui, entry, builder))
        return false;
    RunReport(ui, entry.summaryTemplateFor(G().gPopType), QString(), mode, run, SummaryFormulas(entry));
    return true;
}

void PrintAllRvSummaryReports(UserInterface& ui, const ReportList& reports, const ValidationBuilder& builder)
{
    const ReportList printed = ReportsOfPopulation(reports, G().gPopType.trimmed().toInt());
    PrintRun run(ui, int(printed.size()));
    for (const ReportEntry* entry : printed) {
        run.startReport(QLatin1String(entry->title));
        // The result is not checked, so a failed fill leaves the loop running; only the run's own
        // stop ends it.
        RunValidationSummary(ui, *entry, QStringLiteral("P"), builder, &run);
        if (run.stopped())
            break;
    }
}

void WireSummaryCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports)
{
    // The commands run after this function has returned, so they capture the pointer by value; the
    // interface and the entries must outlive the menu.
    UserInterface* u = &ui;
    // The counts of a population being imported elsewhere may be short: the user is asked first.
    for (const ReportEntry* entry : reports)
        menu.setCommand(entry->summaryItem.name(),
                        AskingDuringImport(ui, [u, entry] { RunValidationSummary(*u, *entry, QString()); }));
    // The template name is put together at the click, so it follows the gPopType of that moment.
    menu.setCommand(QStringLiteral("mnuRptVal(8)"),
                    [u] { RunReport(*u, QStringLiteral("R002-") + G().gPopType, QStringLiteral("N"), QString()); });
    menu.setCommand(QStringLiteral("mnuRptVal(14)"),
                    AskingDuringImport(ui, [u, reports] { PrintAllRvSummaryReports(*u, reports); }));
}

} // namespace qz
