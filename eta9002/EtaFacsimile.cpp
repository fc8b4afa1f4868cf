#include "eta9002/EtaFacsimile.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"
#include "eta9002/EtaBuilders.h"

namespace qz {

QString EtaFacsimileTable(const QString& letter)
{
    static const QString tables[] = {
        QStringLiteral("tblRptEta9002A"), QStringLiteral("tblRptETA9002B"), QStringLiteral("tblRptEta9002C"),
        QStringLiteral("tblRptETA9002D"), QStringLiteral("tblRptETA9002E"),
    };
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('E'))
        return QString();
    return tables[letter[0].unicode() - 'A'];
}

bool FillEtaFacsimile(UserInterface& ui, const QString& letter)
{
    ProgramValues& g = G();
    ui.setBusy(true);
    ExecResult result = RunEtaBuilder(letter);
    if (result) {
        const QString facsimile = EtaFacsimileTable(letter);
        result = g.gConn.execute(QStringLiteral("delete from %1 where WSId = ?").arg(facsimile), {g.gWSID});
        // The facsimile table holds the result table's columns, from seq to WSId, in the
        // same order after its three heading columns: the rows are copied whole.
        if (result)
            result = g.gConn.execute(QStringLiteral("insert into %1 select ?, ?, ?, r.* from %2 r "
                                                    "where r.WSId = ? and r.%3 <> '99'")
                                         .arg(facsimile, EtaResultTable(letter),
                                              Dialect::current().name(QStringLiteral("Desc"))),
                                     {g.gState, g.gReportingPeriodStart, g.gReportingPeriodEnd, g.gWSID});
    }
    if (!result)
        ui.showMessage(result.error, MessageIcon::Exclamation);
    ui.setBusy(false);
    return result.ok;
}

} // namespace qz
