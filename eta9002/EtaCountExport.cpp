/*
 * Exports a report's counts in a fixed order: ask for the path, build the counts, read them back,
 * format them and write the file. Cancelling comes first, so it leaves the result table untouched.
 * Errors up to the read are returned as text, later ones are shown here.
 */
#include "eta9002/EtaCountExport.h"

#include "base/ProgramValues.h"
#include "base/SaveFileDialog.h"
#include "base/UserInterface.h"
#include "counts/CountExportFile.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "eta9002/EtaBuilders.h"
#include "eta9002/ReportCatalogue.h"

namespace qz {

double RoundNum(double value, int places)
{
    return RoundTo(value, places, Halves::UpWithTolerance);
}

QString ExportEtaCounts(UserInterface& ui, SaveFileDialog& dialog, const ReportEntry& entry)
{
    ProgramValues& g = G();
    const CountExportRule& rule = entry.exportRule;
    QString path;
    if (!dialog.askSaveFile(g.programFolder, QLatin1String(rule.proposedFile), QStringLiteral(".txt"), &path))
        return SaveFileDialog::cancelText();
    ui.setBusy(true);

    const ExecResult built = entry.build(Dialect::current());
    if (!built)
        return built.error;

    Recordset rows;
    QString error;
    // Desc is a reserved word in SQL, so its name goes through the dialect.
    const QString sql = QStringLiteral("select * from %1 where WSId = ? and %2 <> '99' order by seq")
                            .arg(entry.resultTable(), Dialect::current().name(QStringLiteral("Desc")));
    if (!rows.open(g.gConn, sql, {g.gWSID}, &error))
        return error;

    // Every column between Desc and WSId is a value column, in the table's order.
    CountExportFile file(QLatin1String(rule.reportId));
    // Field 0 is seq and field 1 is Desc. With the 24 value columns of 9002E the table has 27
    // fields, so 2 and 26 are passed, 26 being the index of WSId.
    bool written =
        file.addRows(rows, 2, rows.fieldCount() - 1, rule.keepsTrailingComma, WholeRounding(rule.halves), &error);
    if (written)
        written = file.write(path, &error);

    if (written)
        ui.setBusy(false);
    ShowCountExportEnd(ui, rule, written, error);
    // Empty even after a failed write, since its message has already been shown.
    return QString();
}

QString ExportEtaCounts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    if (const ReportEntry* entry = Eta9002Entry(letter))
        return ExportEtaCounts(ui, dialog, *entry);
    return RunEtaBuilder(letter).error;
}

} // namespace qz
