#include "eta9002/EtaFacsimile.h"

#include "base/ProgramValues.h"
#include "counts/ReportEntry.h"
#include "db/Dialect.h"

namespace qz {

ExecResult FillEtaFacsimile(const ReportEntry& entry)
{
    ProgramValues& g = G();
    ExecResult result = entry.build(Dialect::current());
    if (!result)
        return result;
    const QString facsimile = QLatin1String(entry.facsimileTable);
    result = g.gConn.execute(QStringLiteral("delete from %1 where WSId = ?").arg(facsimile), {g.gWSID});
    // The facsimile table holds the result table's columns, from seq to WSId, in the
    // same order after its three heading columns: the rows are copied whole.
    if (result)
        result =
            g.gConn.execute(QStringLiteral("insert into %1 select ?, ?, ?, r.* from %2 r "
                                           "where r.WSId = ? and r.%3 <> '99'")
                                .arg(facsimile, entry.resultTable(), Dialect::current().name(QStringLiteral("Desc"))),
                            {g.gState, g.gReportingPeriodStart, g.gReportingPeriodEnd, g.gWSID});
    return result;
}

} // namespace qz
