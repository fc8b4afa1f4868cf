/*
 * Supplies the 24 value column names of the 9002E result table as one shared list.
 */
#include "eta9002/EtaReports.h"

namespace qz {

const QStringList& JobOpeningResultColumns()
{
    // The order carries meaning: Eta9002E.cpp puts its single counts into cell 0 and relies on A1
    // standing first.
    static const QStringList columns = {
        QStringLiteral("A1"),  QStringLiteral("B11"), QStringLiteral("C13"), QStringLiteral("D15"),
        QStringLiteral("E17"), QStringLiteral("F19"), QStringLiteral("G21"), QStringLiteral("H23"),
        QStringLiteral("I25"), QStringLiteral("J27"), QStringLiteral("K29"), QStringLiteral("L31"),
        QStringLiteral("M33"), QStringLiteral("N35"), QStringLiteral("O37"), QStringLiteral("P39"),
        QStringLiteral("Q41"), QStringLiteral("R43"), QStringLiteral("S45"), QStringLiteral("T47"),
        QStringLiteral("U49"), QStringLiteral("V51"), QStringLiteral("W53"), QStringLiteral("X55"),
    };
    return columns;
}

} // namespace qz
