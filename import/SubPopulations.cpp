#include "import/SubPopulations.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Engine.h"
#include "db/Recordset.h"
#include "db/SessionSettings.h"

namespace qz {

namespace {

constexpr int kGroupCount = 21;

} // namespace

void AssignSubPopulations(UserInterface& ui)
{
    const Engine engine = Engine::current();
    const Dialect& dialect = engine.dialect();
    // One set-based statement per group. The groups before a failing statement keep their
    // numbers. On the desktop database the statements share one transaction, so that the
    // pages of the master table and its index that several groups change are written once.
    KeptWrites writes(G().gConn, engine.groupsKeptWrites());
    const SessionSettings settings(G().gConn, engine, engine.subPopulationSettings());
    QString error;
    // A failure shows the database's text and ends the assignment.
    auto fail = [&](const QString& text) {
        writes.commit(&error);
        ui.showMessage(text, MessageIcon::Exclamation);
    };
    for (int group = 1; group <= kGroupCount; ++group) {
        const QString view = dialect.name(QStringLiteral("1sub%1").arg(group));
        if (engine.probesSubPopulationGroups()) {
            // A group without a record: its statement would change nothing.
            Recordset rs;
            QString probeError;
            if (!rs.open(G().gConn, QStringLiteral("select 1 from %1 where spopnum = 0 limit 1").arg(view), {},
                         &probeError))
                return fail(probeError);
            if (rs.eof())
                continue;
        }
        const QString sql = QStringLiteral("update tblQZMaster1 set subpop = '1.%1', spopnum = %1, pop = '1' "
                                           "where obs in (select obs from %2 where spopnum = 0)")
                                .arg(group)
                                .arg(view);
        const ExecResult r = G().gConn.execute(sql);
        if (!r)
            return fail(r.error);
    }
    if (!writes.commit(&error))
        ui.showMessage(error, MessageIcon::Exclamation);
}

} // namespace qz
