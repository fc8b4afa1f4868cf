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

const QStringList& VeteranRecordColumns()
{
    static const QStringList columns = {
        QStringLiteral("Vet19-44"),
        QStringLiteral("Vet45-54"),
        QStringLiteral("Vet55plus"),
        QStringLiteral("VetTot"),
        QStringLiteral("CampaignVet19-44"),
        QStringLiteral("CampaignVet45-54"),
        QStringLiteral("CampaignVet55plus"),
        QStringLiteral("CampaignVetTot"),
        QStringLiteral("VietnamEraVet19-44"),
        QStringLiteral("VietnamEraVet45-54"),
        QStringLiteral("VietnamEraVet55plus"),
        QStringLiteral("VietnamEraVetTot"),
        QStringLiteral("DisabledVet19-44"),
        QStringLiteral("DisabledVet45-54"),
        QStringLiteral("DisabledVet55plus"),
        QStringLiteral("DisabledVetTot"),
        QStringLiteral("SpecialDisabledVet19-44"),
        QStringLiteral("SpecialDisabledVet45-54"),
        QStringLiteral("SpecialDisabledVet55plus"),
        QStringLiteral("SpecialDisabledVetTot"),
        QStringLiteral("NewlySepVetTot"),
    };
    return columns;
}

} // namespace qz
