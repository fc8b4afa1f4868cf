#include "counts/CountExport.h"

#include "base/ProgramValues.h"
#include "base/SaveFileDialog.h"
#include "base/UserInterface.h"
#include "counts/CountExportFile.h"
#include "counts/ReportEntry.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

namespace qz {

namespace {

// Writes the counts once the file is named; an error text for the command, or empty once
// the outcome has been shown.
QString exportCounts(UserInterface& ui, const ReportEntry& entry, const QString& path)
{
    ProgramValues& g = G();
    const CountExportRule& rule = entry.exportRule;
    const ExecResult built = entry.build(Dialect::current());
    if (!built)
        return built.error;

    Recordset rows;
    QString error;
    if (!rows.open(g.gConn, entry.linesQuery(Dialect::current(), ReportLines::Computed), {g.gWSID}, &error))
        return error;

    CountExportFile file(QLatin1String(rule.reportId));
    const bool written =
        file.addRows(rows, 2, rows.fieldCount(), rule.keepsTrailingComma, WholeRounding(rule.halves), &error)
        && file.write(path, &error);
    ui.setBusy(false);
    // The reason on a line of its own tells a full disk from a folder that cannot be written.
    ui.showMessage(written ? QStringLiteral("Done.") : QStringLiteral("No file exported.\n") + error,
                   MessageIcon::Information, QLatin1String(rule.messageTitle));
    return QString();
}

} // namespace

QString ExportCounts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry)
{
    ui.setBusy(true);
    QString path;
    const QString error = dialog.askSaveFile(G().programFolder, QLatin1String(entry.exportRule.proposedFile),
                                             QStringLiteral(".txt"), &path)
        ? exportCounts(ui, entry, path)
        : SaveFileDialog::cancelText();
    ui.setBusy(false);
    return error;
}

} // namespace qz
