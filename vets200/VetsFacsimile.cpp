/*
 * Refills the table a facsimile is printed from. The workstation's earlier rows go first, then the
 * entry's builder renews the counts, and their sums are read back and inserted line by line inside
 * one transaction.
 */
#include "vets200/VetsFacsimile.h"

#include "base/ProgramValues.h"
#include "counts/ReportEntry.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "vets200/VetsLineSums.h"

namespace qz {

QString Vets200CellText(const QVariant& sum)
{
    return FigureText(sum, QStringLiteral("0"));
}

ExecResult FillVets200Facsimile(const ReportEntry& entry)
{
    ProgramValues& g = G();
    Connection& conn = g.gConn;
    const QString facsimile = QLatin1String(entry.facsimileTable);
    // The delete filters on the workstation alone, so rows of the other VETS-200 reports go too.
    // It runs before the transaction begins and is not part of it.
    ExecResult result = conn.execute(QStringLiteral("delete from %1 where WSId = ?").arg(facsimile), {g.gWSID});
    if (result)
        result = entry.build(Dialect::current());
    if (!result)
        return result;

    // No sorting is asked for, since every inserted row carries its own seq.
    Recordset lines;
    if (!lines.open(conn, Vets200LineSums(Dialect::current(), false), {g.gWSID}, &result.error)) {
        result.ok = false;
        return result;
    }
    const QString insert =
        QStringLiteral("insert into %1 (seq, Rpt, State, RptPeriodEnd, %2, A, B, C, D, E, F, G, H, WSId) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(facsimile, Dialect::current().name(QStringLiteral("Desc")));
    Transaction transaction(conn);
    if (!transaction.begun())
        return transaction.begun();
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const QVariant desc = lines.value(1);
        QVariantList values = {lines.value(0).toInt(), QString(QLatin1String(entry.letter)), g.gState,
                               g.gRptPeriodEndYmd, desc.isNull() ? QStringLiteral("0") : desc.toString()};
        // Columns 2 to 9 are A1 to H1 and must follow the five values above in the insert's column
        // order; a Null sum is stored as "0".
        for (int c = 2; c < 10; ++c)
            values << Vets200CellText(lines.value(c));
        values << g.gWSID;
        result = conn.execute(insert, values);
        if (!result)
            return result;
    }
    if (const ExecResult committed = transaction.commit(); !committed)
        return committed;
    return result;
}

} // namespace qz
