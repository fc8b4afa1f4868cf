#include "vets200/VetsCountExport.h"

#include "base/ProgramValues.h"
#include "base/SaveFileDialog.h"
#include "base/UserInterface.h"
#include "counts/CountExportFile.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vets200/VetsBuilders.h"
#include "vets200/VetsLineSums.h"

#include <cmath>

namespace qz {

namespace {

// The lines whose cell H does not exist on the report.
bool keepsTrailingComma(qint64 seq)
{
    return seq == 2 || seq == 3 || seq == 16 || seq == 31;
}

QString exportCounts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    ProgramValues& g = G();
    QString path;
    if (!dialog.askSaveFile(g.programFolder, QStringLiteral("Vets200(") + letter + QStringLiteral(").txt"),
                            QStringLiteral(".txt"), &path))
        return SaveFileDialog::cancelText();

    const ExecResult built = RunVetsBuilder(letter);
    if (!built)
        return built.error;

    const QString title = QStringLiteral("Vets Export");
    Recordset rows;
    double count = 0;
    OpenRecordset(ui, Vets200LineSums(Dialect::current(), true), rows, count, {g.gWSID});
    bool written = rows.isOpen();
    QString error;
    CountExportFile file(QStringLiteral("200") + letter);
    if (written)
        written = file.addRows(rows, 2, 10, &keepsTrailingComma, &RoundHalfToEven, &error);
    if (written)
        written = file.write(path, &error);
    ui.showMessage(written ? QStringLiteral("Done.") : QStringLiteral("No file exported."), MessageIcon::Information,
                   title);
    return QString();
}

} // namespace

double RoundHalfToEven(double value)
{
    return std::nearbyint(value);
}

QString ExportVets200Counts(UserInterface& ui, SaveFileDialog& dialog, const QString& letter)
{
    ui.setBusy(true);
    const QString error = exportCounts(ui, dialog, letter);
    ui.setBusy(false);
    return error;
}

} // namespace qz
