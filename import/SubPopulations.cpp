#include "import/SubPopulations.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"

namespace qz {

namespace {

constexpr int kGroupCount = 21;

} // namespace

void AssignSubPopulations(UserInterface& ui)
{
    const Dialect dialect = Dialect::current();
    // One set-based statement per group. Each runs on its own, so the groups before a
    // failing statement keep their numbers.
    for (int group = 1; group <= kGroupCount; ++group) {
        const QString sql =
            QStringLiteral("update tblQZMaster1 set subpop = '1.%1', spopnum = %1, pop = '1' "
                           "where obs in (select obs from %2 where spopnum = 0)")
                .arg(group)
                .arg(dialect.name(QStringLiteral("1sub%1").arg(group)));
        const ExecResult r = G().gConn.execute(sql);
        if (!r) {
            ui.showMessage(r.error, MessageIcon::Exclamation);
            return;
        }
    }
}

} // namespace qz
