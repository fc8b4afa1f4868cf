/*
 * Builds the statements behind the sampling window from the table of data elements and runs two of
 * its own on the shared connection. The three query builders touch no data: they return text,
 * bound values and headings, and an empty statement means there is nothing to run. ReviewedCount
 * reads the chk flag that MarkReviewedOpenings sets for population 2, so marking has to come first
 * for its count to be current.
 */
#include "dev/SampleQueries.h"

#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "dev/DataElements.h"

namespace qz {

SampleQuery SampleSummaryQuery(const QString& population)
{
    SampleQuery q;
    QString view;
    if (population == QLatin1String("1"))
        view = QStringLiteral("valsampleOne");
    else if (population == QLatin1String("2"))
        view = QStringLiteral("valsampleTwo");
    else
        return q;
    q.sql = QStringLiteral("select typedesc, sampledtrans, cnt, sampletype from ") + view;
    q.headings = QStringList{QStringLiteral("TransAction Types"), QStringLiteral("Sample Types"),
                             QStringLiteral("Sample Count"), QStringLiteral("sampletype")};
    return q;
}

SampleQuery SampleListQuery(const QString& population, const QString& sampleType)
{
    SampleQuery q;
    const QVector<DataElement>& elements = DataElements(population);
    if (elements.isEmpty())
        return q;
    const Dialect d = Dialect::current();
    const bool jobSeekers = population == QLatin1String("1");
    // Columns and headings grow in step, because a heading belongs to its column by position
    // alone. Population 2 gives 1 + 5 * 2 + 2 = 13 of each.
    QStringList columns{QStringLiteral("OBS")};
    q.headings << QStringLiteral("OBS");
    if (jobSeekers) {
        columns << QStringLiteral("Office") << QStringLiteral("CaseMgr");
        q.headings << QStringLiteral("WIB/Office") << QStringLiteral("Office/Case Mgr");
    }
    for (const DataElement& e : elements) {
        const bool transitioning = e.heading == QLatin1String("TransServicemembers");
        columns << d.name(e.column) << d.name(e.passFailColumn());
        q.headings << (transitioning ? e.heading : e.column) << kPassFail;
    }
    if (!jobSeekers) {
        columns << QStringLiteral("SampleType");
        q.headings << QStringLiteral("SampleType");
    }
    columns << QStringLiteral("chk");
    q.headings << QStringLiteral("chk");
    // Both texts go into one arg call, which fills the two places in a single pass, so a percent
    // sign in a column name is not taken for a place marker.
    q.sql = QStringLiteral("select %1 from %2 where sampletype = ?")
                .arg(columns.join(QStringLiteral(", ")), SampleTable(population));
    // The job-seeker list shows the draw's sample type whichever summary row was chosen.
    q.params << (jobSeekers ? QStringLiteral("C1") : sampleType);
    return q;
}

SampleQuery SampleTotalsQuery(const QString& population, const QString& sampleType)
{
    SampleQuery q;
    const Dialect d = Dialect::current();
    QStringList sums;
    for (const DataElement& e : DataElements(population)) {
        if (!e.totalled())
            continue;
        // Marks are 0 or 1 and sum skips Null, so marks 1, 0, 1 and Null total 2 failures.
        sums << QStringLiteral("sum(%1) as %2").arg(d.name(e.passFailColumn()), d.name(e.heading));
        q.headings << e.heading;
    }
    if (sums.isEmpty())
        return q;
    // The grouping makes a type without records return no row; a bare sum would return one row of
    // Nulls.
    q.sql = QStringLiteral("select %1 from %2 where sampletype = ? group by SampleType")
                .arg(sums.join(QStringLiteral(", ")), SampleTable(population));
    q.params << sampleType;
    return q;
}

bool ReviewedCount(const QString& population, const QString& sampleType, int* count, QString* error)
{
    Recordset rs;
    // A count without grouping yields one row even when nothing matches, so the value is read
    // without an eof test. On failure `count` keeps its old value.
    if (!rs.open(G().gConn,
                 QStringLiteral("select count(*) as cnt from %1 where sampletype = ? and chk = 'Yes'")
                     .arg(SampleTable(population)),
                 {sampleType}, error))
        return false;
    *count = rs.value(0).toInt();
    return true;
}

bool MarkReviewedOpenings(QString* error)
{
    const Dialect d = Dialect::current();
    QStringList reviewed;
    // A mark of 0 counts as reviewed just as 1 does; a single Null among the five keeps the record
    // out.
    for (const DataElement& e : DataElements(QStringLiteral("2")))
        reviewed << d.name(e.passFailColumn()) + QStringLiteral(" is not null");
    const ExecResult r = G().gConn.execute(QStringLiteral("update tblsample2 set chk = 'Yes' where ")
                                           + reviewed.join(QStringLiteral(" and ")));
    if (!r && error)
        *error = r.error;
    return r.ok;
}

} // namespace qz
