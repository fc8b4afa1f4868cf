#include "eta9002/EtaCountExport.h"

#include "base/ProgramValues.h"
#include "base/SaveFileDialog.h"
#include "base/UserInterface.h"
#include "counts/CountExportFile.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "eta9002/EtaBuilders.h"

#include <cmath>

namespace qz {

namespace {

double roundWhole(double value)
{
    return RoundNum(value, 0);
}

// The lines whose report has no last cell: 9002C after line 8, 9002E after line 21.
bool keepsTrailingComma(const QString& letter, qint64 seq)
{
    return (letter == QLatin1String("C") && seq > 8) || (letter == QLatin1String("E") && seq > 21);
}

} // namespace

double RoundNum(double value, int places)
{
    const double scale = std::pow(10.0, places);
    const double result = -std::floor(-value * scale + 0.49999999999985) / scale;
    return std::isfinite(result) ? result : 0.0;
}

QString ExportEtaCounts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    ProgramValues& g = G();
    QString path;
    if (!dialog.askSaveFile(g.programFolder, QStringLiteral("ETA9002") + letter + QStringLiteral(".txt"),
                            QStringLiteral(".txt"), &path))
        return SaveFileDialog::cancelText();
    ui.setBusy(true);

    const ExecResult built = RunEtaBuilder(letter);
    if (!built)
        return built.error;

    Recordset rows;
    QString error;
    const QString sql = QStringLiteral("select * from %1 where WSId = ? and %2 <> '99' order by seq")
                            .arg(EtaResultTable(letter), Dialect::current().name(QStringLiteral("Desc")));
    if (!rows.open(g.gConn, sql, {g.gWSID}, &error))
        return error;

    // Every column between Desc and WSId is a value column, in the table's order.
    CountExportFile file(QStringLiteral("9002") + letter);
    const auto trailingComma = [&letter](qint64 seq) { return keepsTrailingComma(letter, seq); };
    bool written = file.addRows(rows, 2, rows.fieldCount() - 1, trailingComma, &roundWhole, &error);
    if (written)
        written = file.write(path, &error);

    if (written) {
        ui.setBusy(false);
        ui.showMessage(QStringLiteral("Done."), MessageIcon::Information, QStringLiteral("ETA Export"));
    } else {
        ui.showMessage(QStringLiteral("No file exported."), MessageIcon::Information, QStringLiteral("ETA Export"));
    }
    return QString();
}

} // namespace qz
