/*
 * Sets or clears the flag and workstation name in tblsystem with one update on gConn; the
 * ExecResult goes back to the caller, who judges a failure.
 */
#include "import/ImportMark.h"

#include "base/ProgramValues.h"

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

} // namespace qz
