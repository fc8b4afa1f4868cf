/*
 * Builds the one query that adds up the stored rows per line, used by the export, the facsimile
 * and the report's line listing.
 */
#include "vets200/VetsLineSums.h"

#include "db/Dialect.h"

namespace qz {

QString Vets200LineSums(const Dialect& dialect, bool ordered, ReportLines rows)
{
    const QString desc = dialect.name(QStringLiteral("Desc"));
    // Computed lines are filtered with Desc <> '99' and reported ones with Desc = '99', so a row
    // whose Desc is Null appears in neither.
    QString sql = QStringLiteral("select seq, %1, sum(A) as A1, sum(B) as B1, sum(C) as C1, sum(D) as D1, "
                                 "sum(E) as E1, sum(F) as F1, sum(G) as G1, sum(H) as H1 "
                                 "from tblRptVets200 where %1 %2 '99' and WSId = ? group by seq, %1")
                      .arg(desc, rows == ReportLines::Reported ? QStringLiteral("=") : QStringLiteral("<>"));
    if (ordered)
        sql += QStringLiteral(" order by seq");
    return sql;
}

QString Vets200Lines(const ReportEntry&, const Dialect& dialect, ReportLines which)
{
    return Vets200LineSums(dialect, true, which);
}

} // namespace qz
