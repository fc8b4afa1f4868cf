#include "reports/ui/RunReport.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinter.h"
#include "reports/ui/ReportViewer.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include <chrono>
#include <thread>

namespace qz {

bool PrintReportDocument(const ReportDocument& document, QString* error)
{
    const QString setting = G().settings.printer;
    QPrinter printer(QPrinter::HighResolution);
    if (setting.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(G().programFolder).absoluteFilePath(setting));
    } else {
        const QPrinterInfo info = setting.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(setting);
        if (info.isNull()) {
            *error = setting.isEmpty() ? QStringLiteral("No default printer is installed.")
                                       : QStringLiteral("The printer %1 is not installed.").arg(setting);
            return false;
        }
        printer.setPrinterName(info.printerName());
    }
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    printer.setDocName(document.title());
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPrintRange(QPrinter::AllPages);
    return document.paint(&printer, error);
}

void RunReport(UserInterface& ui, const QString& name, const QString& restriction, QString& footer,
               const QString& mode)
{
    ui.setBusy(true);
    QString error;
    bool ok;
    {
        ReportJob job;
        ok = PrepareReport(ui, job, name, restriction, footer, &error);
        if (ok) {
            ui.setStatusText(1, QStringLiteral("Printing Report..."));
            ReportViewer* viewer = mode == QLatin1String("P") ? nullptr : ReportViewer::instance(ui);
            if (viewer)
                viewer->setWindowTitle(QStringLiteral("QZ Report Viewer"));
            // The report engine is given a second before it reads; no window event is
            // handled meanwhile.
            std::this_thread::sleep_until(std::chrono::steady_clock::now() + std::chrono::seconds(1));
            std::shared_ptr<ReportDocument> document = ReportDocument::build(*job.curReport, &error);
            ok = document != nullptr;
            if (ok && !viewer) {
                ok = PrintReportDocument(*document, &error);
            } else if (ok) {
                viewer->showReport(document);
                viewer->showMaximized();
                viewer->raise();
                viewer->activateWindow();
            }
        }
    }
    if (!ok)
        ui.showMessage(QStringLiteral("Error in viewing report ") + error, MessageIcon::Exclamation);
    ui.restoreIdle();
}

void RunReport(UserInterface& ui, const QString& name, const QString& restriction, const QString& mode)
{
    QString footer;
    RunReport(ui, name, restriction, footer, mode);
}

} // namespace qz
