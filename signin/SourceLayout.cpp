#include "signin/SourceLayout.h"

#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

namespace qz {

namespace {

// Opens the population's master table for its column list; the row content is not used,
// so an empty table serves. Returns the number of extract columns: the table's columns
// less the computed ones.
bool openMaster(const QString& population, Recordset& rs, int* fieldCount, QString* error)
{
    if (!rs.open(G().gConn, QStringLiteral("select * from tblQZMaster") + population + Dialect::current().limit(1), {},
                 error))
        return false;
    const int computed = population == QLatin1String("1") ? 20 : 6;
    *fieldCount = rs.fieldCount() - computed;
    return true;
}

} // namespace

bool LoadSourceFields(QString* error)
{
    ProgramValues& g = G();
    const QString pop = g.gPopType.isEmpty() ? QStringLiteral("1") : g.gPopType;
    Recordset rs;
    int fieldCount = 0;
    if (!openMaster(pop, rs, &fieldCount, error))
        return false;
    g.gSourceFieldCount = qint16(fieldCount);
    g.gSourceFields.clear();
    for (int i = 0; i < g.gSourceFieldCount; ++i)
        g.gSourceFields.push_back({rs.fieldName(i), rs.fieldType(i)});
    return true;
}

bool SourceFieldCount(const QString& population, int* count, QString* error)
{
    Recordset rs;
    return openMaster(population, rs, count, error);
}

} // namespace qz
