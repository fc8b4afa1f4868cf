#include "signin/SourceLayout.h"

#include "app/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

#include <unistd.h>

namespace qz {

QString GetWorkstationName()
{
    char name[256] = {};
    if (gethostname(name, 255) != 0)
        return QStringLiteral("Unknown");
    return QString::fromLocal8Bit(name); // cut at the first NUL
}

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
