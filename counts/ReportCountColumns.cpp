/*
 * Holds four fixed lists of column names, each built on the first call and shared by reference
 * from then on. Position carries the meaning: a name's index is the index of its report cell, so
 * inserting or swapping a name shifts counts into other cells. Several names hold "-" or "&" and
 * must be quoted before they go into SQL; unquoted, Vet19-44 would read as a subtraction.
 */
#include "counts/ReportCountColumns.h"

namespace qz {

const QStringList& JobSeekerRecordColumns()
{
    // The list must keep the misspelt "Emloyed", because a corrected name would match no column of
    // the table.
    static const QStringList columns = {
        QStringLiteral("JobSeeker"),      QStringLiteral("Emloyed"),     QStringLiteral("Unemployed"),
        QStringLiteral("EligClaimant"),   QStringLiteral("HispanicYes"), QStringLiteral("HispanicNo"),
        QStringLiteral("NativeAmerican"), QStringLiteral("Asian"),       QStringLiteral("BlackAmerican"),
        QStringLiteral("PacificNative"),  QStringLiteral("White"),       QStringLiteral("RacePlus"),
        QStringLiteral("OtherRace"),      QStringLiteral("InSchool"),    QStringLiteral("NotHSGrad"),
        QStringLiteral("HSGrad"),         QStringLiteral("PostDegree"),  QStringLiteral("Disability"),
        QStringLiteral("MSFW"),           QStringLiteral("Dislocated"),
    };
    return columns;
}

const QStringList& VeteranRecordColumns()
{
    // Five groups of four, each with three age bands and then their total, followed by one total
    // without bands. A cell's index is 4 * group + band, both from 0: DisabledVet55plus is group
    // 3, band 2, so index 14.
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

const QStringList& JobOpeningRecordColumns()
{
    // The openings in all, then one flag per occupation group.
    static const QStringList columns = {
        QStringLiteral("Etot"),           QStringLiteral("MOccupations"),   QStringLiteral("B&FOccupations"),
        QStringLiteral("C&MOccupations"), QStringLiteral("A&EOccupations"), QStringLiteral("L&SOccupations"),
        QStringLiteral("C&SOccupations"), QStringLiteral("LOccupations"),   QStringLiteral("E&LOccupations"),
        QStringLiteral("A&MOccupations"), QStringLiteral("H&TOccupations"), QStringLiteral("HOccupations"),
        QStringLiteral("PSOccupations"),  QStringLiteral("F&SOccupations"), QStringLiteral("B&MOccupations"),
        QStringLiteral("P&SOccupations"), QStringLiteral("S&ROccupations"), QStringLiteral("O&AOccupations"),
        QStringLiteral("F&FOccupations"), QStringLiteral("C&EOccupations"), QStringLiteral("I&ROccupations"),
        QStringLiteral("POccupations"),   QStringLiteral("T&MOccupations"), QStringLiteral("MPOccupations"),
    };
    // Some names differ by one character only: PSOccupations and P&SOccupations are separate
    // columns, so the ampersand must not be dropped.
    return columns;
}

const QStringList& Vets200VeteranColumns()
{
    // Takes the totals without their age bands. The Vietnam-era total comes before the campaign
    // total here, the reverse of VeteranRecordColumns, so an index into one list does not fit the
    // other.
    static const QStringList columns = {QStringLiteral("srccnt"),           QStringLiteral("VetTot"),
                                        QStringLiteral("VietnamEraVetTot"), QStringLiteral("CampaignVetTot"),
                                        QStringLiteral("DisabledVetTot"),   QStringLiteral("SpecialDisabledVetTot"),
                                        QStringLiteral("NewlySepVetTot"),   QStringLiteral("female")};
    return columns;
}

} // namespace qz
