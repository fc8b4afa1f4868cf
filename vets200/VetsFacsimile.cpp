#include "vets200/VetsFacsimile.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vets200/VetsBuilders.h"
#include "vets200/VetsLineSums.h"

namespace qz {

namespace {

ExecResult fill(const QString& letter)
{
    ProgramValues& g = G();
    Connection& conn = g.gConn;
    ExecResult result = conn.execute(QStringLiteral("delete from tblrpt200 where WSId = ?"), {g.gWSID});
    if (result)
        result = RunVetsBuilder(letter);
    if (!result)
        return result;

    Recordset lines;
    if (!lines.open(conn, Vets200LineSums(Dialect::current(), false), {g.gWSID}, &result.error)) {
        result.ok = false;
        return result;
    }
    const QString insert =
        QStringLiteral("insert into tblrpt200 (seq, Rpt, State, RptPeriodEnd, %1, A, B, C, D, E, F, G, H, WSId) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(Dialect::current().name(QStringLiteral("Desc")));
    Transaction transaction(conn);
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const QVariant desc = lines.value(1);
        QVariantList values = {lines.value(0).toInt(), letter, g.gState, g.gRptPeriodEndYmd,
                               desc.isNull() ? QStringLiteral("0") : desc.toString()};
        for (int c = 2; c < 10; ++c)
            values << Vets200CellText(lines.value(c));
        values << g.gWSID;
        result = conn.execute(insert, values);
        if (!result)
            return result;
    }
    if (!transaction.commit()) {
        result.ok = false;
        result.error = QStringLiteral("The facsimile rows could not be stored.");
    }
    return result;
}

} // namespace

QString Vets200CellText(const QVariant& sum)
{
    return FigureText(sum, QStringLiteral("0"));
}

bool FillVets200Facsimile(UserInterface& ui, const QString& letter)
{
    ui.setBusy(true);
    const ExecResult result = fill(letter);
    if (!result)
        ui.showMessage(result.error, MessageIcon::Exclamation);
    ui.setBusy(false);
    return result.ok;
}

} // namespace qz
