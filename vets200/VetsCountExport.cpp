/*
 * Writes a report's freshly built counts to a text file. The path is asked for first, then the
 * stored rows are rebuilt, read back summed per line, collected and written out. Cancelling or a
 * failed build returns a text, while later failures travel in `written` and `error` to one closing
 * message.
 */
#include "vets200/VetsCountExport.h"

#include "base/ProgramValues.h"
#include "base/SaveFileDialog.h"
#include "base/UserInterface.h"
#include "counts/CountExportFile.h"
#include "counts/ReportEntry.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vets200/VetsBuilders.h"
#include "vets200/VetsEntries.h"
#include "vets200/VetsLineSums.h"

namespace qz {

namespace {

QString exportCounts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry)
{
    ProgramValues& g = G();
    const CountExportRule& rule = entry.exportRule;
    QString path;
    if (!dialog.askSaveFile(g.programFolder, QLatin1String(rule.proposedFile), QStringLiteral(".txt"), &path))
        return SaveFileDialog::cancelText();

    const ExecResult built = entry.build(Dialect::current());
    if (!built)
        return built.error;

    Recordset rows;
    double count = 0;
    OpenRecordset(ui, Vets200LineSums(Dialect::current(), true), rows, count, {g.gWSID});
    bool written = rows.isOpen();
    QString error;
    CountExportFile file(QLatin1String(rule.reportId));
    // Columns 0 and 1 hold seq and the line text, so the sums begin at column 2.
    if (written)
        written = file.addRows(rows, 2, 10, rule.keepsTrailingComma, WholeRounding(rule.halves), &error);
    if (written)
        written = file.write(path, &error);
    ShowCountExportEnd(ui, rule, written, error);
    return QString();
}

} // namespace

QString ExportVets200Counts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry)
{
    // Wrapping the worker keeps the two busy calls paired whichever of its returns is taken.
    ui.setBusy(true);
    const QString error = exportCounts(ui, dialog, entry);
    ui.setBusy(false);
    return error;
}

QString ExportVets200Counts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    if (const ReportEntry* entry = Vets200Entry(letter))
        return ExportVets200Counts(ui, dialog, *entry);
    return RunVetsBuilder(letter).error;
}

} // namespace qz
