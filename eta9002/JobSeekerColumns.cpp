/*
 * Supplies the 20 value column names shared by the 9002A and 9002C result table.
 */
#include "eta9002/EtaReports.h"

namespace qz {

const QStringList& JobSeekerResultColumns()
{
    // The number in a name is its position in the list, from A1 as 1 to I20 as 20.
    static const QStringList columns = {
        QStringLiteral("A1"),  QStringLiteral("B2"),  QStringLiteral("B3"),  QStringLiteral("C4"),
        QStringLiteral("D5"),  QStringLiteral("D6"),  QStringLiteral("E7"),  QStringLiteral("E8"),
        QStringLiteral("E9"),  QStringLiteral("E10"), QStringLiteral("E11"), QStringLiteral("E12"),
        QStringLiteral("E13"), QStringLiteral("F14"), QStringLiteral("F15"), QStringLiteral("F16"),
        QStringLiteral("F17"), QStringLiteral("G18"), QStringLiteral("H19"), QStringLiteral("I20"),
    };
    return columns;
}

} // namespace qz
