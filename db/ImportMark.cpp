/*
 * Sets and clears a population's import mark in its tblsystem row through gConn, asking the import
 * lock before a stale mark goes.
 */
#include "db/ImportMark.h"

#include "base/ProgramValues.h"
#include "db/ImportLock.h"

namespace qz {

ExecResult SetImportMark(int population, const QString& workstation)
{
    return G().gConn.execute(QStringLiteral("update tblsystem set importflag = -1, importws = ? where poptype = ?"),
                             {workstation, population});
}

ExecResult ClearImportMark(int population)
{
    return G().gConn.execute(QStringLiteral("update tblsystem set importflag = 0, importws = '' where poptype = ?"),
                             {population});
}

ExecResult ClearStaleImportMark(int population, bool* cleared)
{
    *cleared = false;
    // Unknown keeps the mark too: clearing it then could hide a running import.
    if (ImportLock::FindHolder(QString::number(population)).state != ImportLock::Holder::State::None) {
        ExecResult kept;
        // Keeping the mark is no error; only `cleared` tells it from a clear.
        kept.ok = true;
        return kept;
    }
    const ExecResult r = ClearImportMark(population);
    *cleared = r.ok;
    return r;
}

} // namespace qz
