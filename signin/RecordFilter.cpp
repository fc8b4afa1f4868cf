/*
 * Builds the sign-in's record filter twice in one pass, as an SQL condition and as readable text,
 * and publishes both in the program-wide values together with the choices behind them. Building
 * has no side effects; only the rebuild touches shared state and the status panel.
 */
#include "signin/RecordFilter.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"

namespace qz {

RecordFilter BuildRecordFilter(const QString& office, const QString& caseMgr, const QString& userField)
{
    struct Choice {
        const char* column;
        const QString& value;
        const char* joiner;
        const char* textJoiner;
    };
    // USERFIELD must stay last: its joiner is a blank, so a column placed after it would follow
    // without an "and".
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
    // With only an office X, "Office='X' and" loses three characters and keeps the blank before
    // them. The condition decides for the text as well, because the text's values are unquoted and
    // could themselves end in "and".
    if (trimmed.endsWith(QLatin1String("and"))) {
        f.condition = trimmed.left(trimmed.size() - 3);
        const QString text = f.text.trimmed();
        f.text = text.left(text.size() - 3);
    }
    return f;
}

void RebuildRecordFilter(UserInterface& ui, const QString& office, const QString& caseMgr, const QString& userField)
{
    ProgramValues& g = G();
    const RecordFilter f = BuildRecordFilter(office, caseMgr, userField);
    g.gRecFilter = f.condition;
    g.gRecFilterText = f.text;
    g.gFilterOffice = office;
    g.gFilterCaseMgr = caseMgr;
    g.gFilterUserField = userField;
    ui.setStatusText(5, g.gRecFilter.isEmpty() ? QStringLiteral("Filter (OFF)") : QStringLiteral("Filter (ON)"));
}

} // namespace qz
