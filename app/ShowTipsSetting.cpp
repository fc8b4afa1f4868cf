/*
 * Writes the tips switch to the database for the population in gPopType, which has to convert to a
 * number before any SQL runs.
 */
#include "app/ShowTipsSetting.h"

#include "base/ProgramValues.h"

namespace qz {

ExecResult StoreShowTips(bool show)
{
    ProgramValues& g = G();
    bool isNumber = false;
    // Text such as " 3 " gives 3; empty text fails the conversion.
    const int population = g.gPopType.trimmed().toInt(&isNumber);
    if (!isNumber) {
        ExecResult none;
        none.error = QStringLiteral("No population is signed in: the tips setting was not stored.");
        return none;
    }
    return g.gConn.execute(QStringLiteral("update tblsystem set showtips = ? where poptype = ?"),
                           {show ? 1 : 0, population});
}

} // namespace qz
