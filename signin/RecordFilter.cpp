#include "signin/RecordFilter.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

namespace qz {

RecordFilter BuildRecordFilter(const QString& office, const QString& caseMgr, const QString& userField)
{
    struct Choice {
        const char* column;
        const QString& value;
        const char* joiner;
        const char* textJoiner;
    };
    const Choice choices[] = {
        {"Office", office, " and ", " and "},
        {"CaseMgr", caseMgr, " and ", " and "},
        {"USERFIELD", userField, " ", " "},
    };

    RecordFilter f;
    for (const Choice& c : choices) {
        if (c.value.isEmpty())
            continue;
        const QString column = QLatin1String(c.column);
        f.condition += column + QLatin1Char('=') + Dialect::text(c.value) + QLatin1String(c.joiner);
        f.text += column + QStringLiteral(" = ") + c.value + QLatin1String(c.textJoiner);
    }

    // Only the joiner after the last chosen column goes: the condition's values sit inside
    // apostrophes, so a value ending in "and" (an office named Rand) never triggers this.
    const QString trimmed = f.condition.trimmed();
    if (trimmed.endsWith(QLatin1String("and"))) {
        f.condition = trimmed.left(trimmed.size() - 3);
        const QString text = f.text.trimmed();
        f.text = text.left(text.size() - 3);
    }
    return f;
}

bool RebuildRecordFilter(UserInterface& ui, QString* error)
{
    ProgramValues& g = G();
    g.gRecFilter.clear();
    g.gRecFilterText.clear();

    const QString pop = g.gPopType.isEmpty() ? QStringLiteral("1") : g.gPopType;
    Recordset rs;
    if (!rs.open(g.gConn, QStringLiteral("SELECT Office,CaseMgr,USERFIELD from tblsystem where PopType= ?"),
                 {pop.toInt()}, error))
        return false;
    if (!rs.eof()) {
        const RecordFilter f = BuildRecordFilter(rs.value(0).toString(), rs.value(1).toString(),
                                                 rs.value(2).toString());
        g.gRecFilter = f.condition;
        g.gRecFilterText = f.text;
    }
    ui.setStatusText(5, g.gRecFilter.isEmpty() ? QStringLiteral("Filter (OFF)")
                                               : QStringLiteral("Filter (ON)"));
    return true;
}

} // namespace qz
