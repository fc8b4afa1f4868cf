/*
 * Provides the 21 result column names from one list, built on the first call and then shared by
 * reference. A name's index is its number less one: C9 is at index 8.
 */
#include "eta9002/EtaReports.h"

namespace qz {

const QStringList& VeteranResultColumns()
{
    static const QStringList columns = {
        QStringLiteral("A1"),  QStringLiteral("A2"),  QStringLiteral("A3"),  QStringLiteral("A4"),
        QStringLiteral("B5"),  QStringLiteral("B6"),  QStringLiteral("B7"),  QStringLiteral("B8"),
        QStringLiteral("C9"),  QStringLiteral("C10"), QStringLiteral("C11"), QStringLiteral("C12"),
        QStringLiteral("D13"), QStringLiteral("D14"), QStringLiteral("D15"), QStringLiteral("D16"),
        QStringLiteral("E17"), QStringLiteral("E18"), QStringLiteral("E19"), QStringLiteral("E20"),
        QStringLiteral("F21"),
    };
    return columns;
}

} // namespace qz
