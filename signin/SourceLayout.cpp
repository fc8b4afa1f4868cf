#include "signin/SourceLayout.h"

#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

namespace qz {

bool LoadSourceFields(QString* error)
{
    ProgramValues& g = G();
    const QString pop = g.gPopType.isEmpty() ? QStringLiteral("1") : g.gPopType;
    Recordset rs;
    // The row content is not used: the column list is what matters, so an empty table serves.
    if (!rs.open(g.gConn, QStringLiteral("select * from tblQZMaster") + pop
                              + Dialect::current().limit(1), {}, error))
        return false;
    const int computed = pop == QLatin1String("1") ? 20 : 6;
    g.gSourceFieldCount = qint16(rs.fieldCount() - computed);
    g.gSourceFields.clear();
    for (int i = 0; i < g.gSourceFieldCount; ++i)
        g.gSourceFields.push_back({rs.fieldName(i), rs.fieldType(i)});
    return true;
}

} // namespace qz
