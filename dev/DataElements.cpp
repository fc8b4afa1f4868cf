/*
 * Holds the fixed lists of data elements for the two populations, each pairing a database column
 * with a heading, and the text helpers that go with them. The lists are built once, on the first
 * call of DataElements(), and shared by reference from then on. An element's place in its list is
 * its number less one, and WorksheetLabel() relies on this. Column names keep the database's
 * spelling, while headings and labels are corrected.
 */
#include "dev/DataElements.h"

namespace qz {

namespace {

// "Refferd" and "Reffered" are how the columns are spelt; headings and labels read "Referred".
QString spelledRight(QString name)
{
    // Works on a copy, so the caller's column name keeps the spelling that the database knows.
    name.replace(QStringLiteral("Refferd"), QStringLiteral("Referred"));
    name.replace(QStringLiteral("Reffered"), QStringLiteral("Referred"));
    return name;
}

// The order of the three arrays fixes the element numbers: 30 person items, 39 service columns and
// 8 wage items make 77. Adding or moving a name renumbers whatever follows it.
QVector<DataElement> jobSeekerElements()
{
    // Elements 1 to 30: the person and status items.
    static const char* const person[] = {"SSN",
                                         "DateOfBirth",
                                         "Gender",
                                         "RegDate",
                                         "progsrc",
                                         "PersonsWithDisability",
                                         "RaceAI/AN",
                                         "RaceAsian",
                                         "RaceBlack/AM",
                                         "RaceHN/PI",
                                         "RaceWhite",
                                         "RaceOther",
                                         "RaceMore",
                                         "Hispanic/Latino",
                                         "Vet/EligiblePerson",
                                         "Vet/CampaignBadge",
                                         "Vet/Disabled",
                                         "Vet/NewlySeparated",
                                         "Vet/SpecialDisabled",
                                         "Vet/VietnamEra",
                                         "EmpStat/Employed",
                                         "EmpStat/Unemployed",
                                         "EducationInSchool",
                                         "EducationNotHSGrad",
                                         "EducationHSGrad/GED",
                                         "EducationPostSecondDegree",
                                         "EligibleClaimant",
                                         "MSFW",
                                         "InterState",
                                         "DislocatedWorker"};
    // Elements 31 to 69: thirteen service dates, each by any staff, by DVOP and by LVER staff.
    static const char* const services[] = {"StaffAssistedServDate", "CaseMgmtServDate",     "CareerGuidanceDate",
                                           "ReferredSuppServDate",  "JobSearchDate",        "WIAServRefferdDate",
                                           "ReferredEmpDate",       "RefferedFedTrainDate", "PlacedFedTrainDate",
                                           "RefferedFedJobDate",    "PlacedFedJobDate",     "RefferedFCJLJobDate",
                                           "PlacedFCJLJobDate"};
    // Elements 70 to 77: wages around the registration quarter and employer ids.
    static const char* const wages[] = {"1stQTRPriorRegAmt",      "1stQTRAfterRegAmt",     "2ndQTRAfterRegAmt",
                                        "3rdQTRAfterRegAmt",      "4thQTRAfterRegAmt",     "EmpId1stQTRPriorRegQtr",
                                        "EmpId1stQTRAfterRegQtr", "EmpId2ndQTRAfterRegQtr"};

    QVector<DataElement> elements;
    for (const char* name : person) {
        const QString column = QString::fromLatin1(name);
        QString heading = column;
        if (column == QLatin1String("progsrc"))
            heading.clear(); // listed and reviewed, but no part of the error totals
        else if (column == QLatin1String("Vet/VietnamEra"))
            heading = QStringLiteral("TransServicemembers");
        // An element with an empty heading is still added, so those after it keep their numbers.
        elements.append({column, heading});
    }
    // Each date gives three neighbouring elements. WIAServRefferdDate, the sixth, becomes elements
    // 46 to 48: the column itself, then with dvop and lver appended, under headings that begin
    // with WIAServReferredDate.
    for (const char* name : services) {
        const QString column = QString::fromLatin1(name);
        const QString heading = spelledRight(column);
        // The first service column takes a capital letter, StaffAssistedServDateDvop; the other
        // twelve end in dvop.
        const QString dvop =
            column == QLatin1String("StaffAssistedServDate") ? QStringLiteral("Dvop") : QStringLiteral("dvop");
        elements.append({column, heading});
        elements.append({column + dvop, heading + QStringLiteral("DVOP")});
        elements.append({column + QStringLiteral("lver"), heading + QStringLiteral("LVER")});
    }
    for (const char* name : wages)
        elements.append({QString::fromLatin1(name), QString::fromLatin1(name)});
    return elements;
}

QVector<DataElement> jobOpeningElements()
{
    QVector<DataElement> elements;
    for (const char* name : {"JobOpeningReceivedDate", "EmployerType", "OnetSOCcode", "NAICScode", "EmpID"})
        elements.append({QString::fromLatin1(name), QString::fromLatin1(name)});
    return elements;
}

} // namespace

const QVector<DataElement>& DataElements(const QString& population)
{
    // Function-local statics are initialised once, even with several threads, and live until the
    // program ends, so callers may keep the reference. The first call builds both lists, whichever
    // population it asks for.
    static const QVector<DataElement> one = jobSeekerElements();
    static const QVector<DataElement> two = jobOpeningElements();
    // An unknown population gets this empty list; it is static because the function returns a
    // reference.
    static const QVector<DataElement> none;
    if (population == QLatin1String("1"))
        return one;
    if (population == QLatin1String("2"))
        return two;
    return none;
}

QString SampleTable(const QString& population)
{
    // The population is appended unchecked: "1" gives tblsample1, and an unknown one still gives a
    // name, unlike DataElements().
    return QStringLiteral("tblsample") + population;
}

QString WorksheetLabel(int row)
{
    const QVector<DataElement>& elements = DataElements(QStringLiteral("1"));
    // `row` counts from 0 within population 1's list; a row outside it gives an empty label.
    if (row < 0 || row >= elements.size())
        return QString();
    const QString& column = elements[row].column;
    // The label comes from the column, not the heading, so progsrc, whose heading is empty, still
    // reads "5. progsrc". Row 19 gives "20. Trans. Servicemembers" and row 45 gives "46.
    // WIAServReferredDate".
    const QString name =
        column.contains(QLatin1String("Viet")) ? QStringLiteral("Trans. Servicemembers") : spelledRight(column);
    return QStringLiteral("%1. %2").arg(row + 1).arg(name);
}

QString ReportedValueText(const QVariant& value)
{
    // Tested first, because a Null of a floating type would otherwise come out as 0.00.
    if (value.isNull())
        return QString();
    // Only floating types get two decimals: 1234.5 becomes "1234.50". An integer, or a number that
    // arrives as text, keeps its own form.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', 2);
    return value.toString();
}

} // namespace qz
