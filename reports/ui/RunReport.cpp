#include "reports/ui/RunReport.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "reports/PrintRun.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinter.h"
#include "reports/ui/ReportViewer.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include <chrono>
#include <thread>

namespace qz {

namespace {

// Where mode "P" prints: a PDF file when the printer setting ends in ".pdf" (relative to the
// program folder), else the installed printer the setting names or, with an empty setting,
// the default printer.
struct PrintTarget {
    QString pdfFile;
    QString printerName;
};

// The print target of the settings. False with the reason when there is no such printer.
bool FindPrintTarget(PrintTarget* target, QString* error)
{
    const QString setting = G().settings.printer;
    *target = PrintTarget();
    if (setting.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        target->pdfFile = QDir(G().programFolder).absoluteFilePath(setting);
        return true;
    }
    const QPrinterInfo info = setting.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(setting);
    if (info.isNull()) {
        *error = setting.isEmpty() ? QStringLiteral("No default printer is installed.")
                                   : QStringLiteral("The printer %1 is not installed.").arg(setting);
        return false;
    }
    target->printerName = info.printerName();
    return true;
}

// Prints a filled report on `target`, without a dialog: one copy, not collated, every page.
// A PDF file is written whole or not at all.
bool PrintReportDocument(const ReportDocument& document, const PrintTarget& target, QString* error)
{
    if (!target.pdfFile.isEmpty())
        return document.writePdf(target.pdfFile, error);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(target.printerName);
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(document.title());
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPrintRange(QPrinter::AllPages);
    return document.paint(&printer, error);
}

} // namespace

void RunReport(UserInterface& ui, const QString& name, const QString& restriction, QString& footer, const QString& mode,
               PrintRun* run, const FormulaSettings& formulas)
{
    ui.setBusy(true);
    QString error;
    bool ok = true;
    QString printFailure; // what is said of a report that was made but could not be printed
    const bool print = mode == QLatin1String("P");
    PrintTarget target;
    if (print) {
        ok = FindPrintTarget(&target, &error);
        if (ok && run && !target.pdfFile.isEmpty())
            target.pdfFile = run->nextFile(target.pdfFile, name);
    }
    if (ok) {
        ReportJob job;
        ok = PrepareReport(ui, job, name, restriction, footer, &error, formulas);
        if (ok) {
            // A run keeps its own line in panel 1 ("Printing 3 of 7: ...").
            if (!run)
                ui.setStatusText(1, QStringLiteral("Printing Report..."));
            ReportViewer* viewer = print ? nullptr : ReportViewer::instance(ui);
            if (viewer)
                viewer->setWindowTitle(QStringLiteral("QZ Report Viewer"));
            // The report engine is given a second before it reads; no window event is
            // handled meanwhile.
            std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::seconds(1));
            std::shared_ptr<ReportDocument> document = ReportDocument::build(*job.curReport, &error);
            ok = document != nullptr;
            if (ok && !viewer) {
                ok = PrintReportDocument(*document, target, &error);
                if (!ok)
                    printFailure = document->cannotBePrinted(error);
                else if (run)
                    run->printed(target.pdfFile);
            } else if (ok) {
                viewer->showReport(document);
                viewer->showMaximized();
                viewer->comeToFront();
            }
        }
    }
    if (!ok) {
        // A print that could not be written is said as such; the output of the reports after
        // it in a run would go the same way.
        const bool printFailed = !printFailure.isEmpty();
        const QString message = printFailed ? printFailure : QStringLiteral("Error in viewing report ") + error;
        if (printFailed && run)
            run->stop();
        if (!run || run->firstTime(message))
            ui.showMessage(message, MessageIcon::Exclamation);
    }
    // The pointer and panel 1 of a run stay as they are until the run ends.
    if (!run)
        ui.restoreIdle();
}

void RunReport(UserInterface& ui, const QString& name, const QString& restriction, const QString& mode, PrintRun* run,
               const FormulaSettings& formulas)
{
    QString footer;
    RunReport(ui, name, restriction, footer, mode, run, formulas);
}

} // namespace qz
