#include "dev/SummaryUpload.h"

#include "base/ProgramValues.h"
#include "reports/Submission.h"
#include "signin/DateText.h"

#include <iterator>

namespace qz {

namespace {

struct StateName {
    const char* name;
    const char* code;
};

// Searched in this order; "STATE OF MARYLAND" is a second name of Maryland.
const StateName kStateNames[] = {
    {"ALABAMA", "AL"},
    {"ALASKA", "AK"},
    {"ARIZONA", "AZ"},
    {"ARKANSAS", "AR"},
    {"CALIFORNIA", "CA"},
    {"COLORADO", "CO"},
    {"CONNECTICUT", "CT"},
    {"DELAWARE", "DE"},
    {"DISTRICT OF COLUMBIA", "DC"},
    {"FLORIDA", "FL"},
    {"GEORGIA", "GA"},
    {"HAWAII", "HI"},
    {"IDAHO", "ID"},
    {"ILLINOIS", "IL"},
    {"INDIANA", "IN"},
    {"IOWA", "IA"},
    {"KANSAS", "KS"},
    {"KENTUCKY", "KY"},
    {"LOUISIANA", "LA"},
    {"MAINE", "ME"},
    {"STATE OF MARYLAND", "MD"},
    {"MARYLAND", "MD"},
    {"MASSACHUSETTS", "MA"},
    {"MICHIGAN", "MI"},
    {"MINNESOTA", "MN"},
    {"MISSISSIPPI", "MS"},
    {"MISSOURI", "MO"},
    {"MONTANA", "MT"},
    {"NEBRASKA", "NE"},
    {"NEVADA", "NV"},
    {"NEW HAMPSHIRE", "NH"},
    {"NEW JERSEY", "NJ"},
    {"NEW MEXICO", "NM"},
    {"NEW YORK", "NY"},
    {"NORTH CAROLINA", "NC"},
    {"NORTH DAKOTA", "ND"},
    {"OHIO", "OH"},
    {"OKLAHOMA", "OK"},
    {"OREGON", "OR"},
    {"PENNSYLVANIA", "PA"},
    {"RHODE ISLAND", "RI"},
    {"SOUTH CAROLINA", "SC"},
    {"SOUTH DAKOTA", "SD"},
    {"TENNESSEE", "TN"},
    {"TEXAS", "TX"},
    {"UTAH", "UT"},
    {"VERMONT", "VT"},
    {"VIRGINIA", "VA"},
    {"WASHINGTON", "WA"},
    {"WEST VIRGINIA", "WV"},
    {"WISCONSIN", "WI"},
    {"WYOMING", "WY"},
    {"AMERICAN SAMOA", "AS"},
    {"MICRONESIA", "FM"},
    {"GUAM", "GU"},
    {"MARSHALL ISLANDS", "MH"},
    {"NORTHERN MARIANAS", "CM"},
    {"PALAU", "PW"},
    {"PUERTO RICO", "PR"},
    {"VIRGIN ISLANDS", "VI"},
};
static_assert(std::size(kStateNames) == 60);

} // namespace

QString GetStateCode(const QString& state)
{
    const QString upper = state.toUpper();
    for (const StateName& s : kStateNames)
        if (upper == QLatin1String(s.name))
            return QString::fromLatin1(s.code);
    return state;
}

bool ExportSummaryAnalytical(UserInterface& ui)
{
    const ProgramValues& g = G();
    // The aliases are quoted so that the server keeps their capitals: they name the
    // elements of the file.
    const QString sql =
        QStringLiteral("SELECT ? AS \"StateCode\", 'LX' AS \"ProgramDescription\", %1 AS \"ProgramYear\", "
                       "? AS \"SubmissionStartDate\", ? AS \"SubmissionEndDate\", ? AS \"SubmissionDueDate\", "
                       "'Summary Analytical' AS \"ReportDescription\", 'DEV' AS \"ValidationType\", "
                       "tblTemp.Cfield AS \"SampledCases\", "
                       "(select count(*) from tblsample1 where chk = 'Yes') AS \"ValidatedCases\", "
                       "tblTemp.RptCell AS \"DataElement\", tblTemp.cweight AS \"NumberOfErrors\", "
                       "tblTemp.CVal AS \"OverAllErrorRate\", tblTemp.pct AS \"ReportedErrorRate\" "
                       "FROM tblTemp where tblTemp.WSId = ? order by tblTemp.ElementNo")
            .arg(g.gProgramYear.toInt());
    // The state is bound: it is a value, never part of the statement's text. The reporting
    // period is the one this workstation signed in with, not the population's shared
    // tblsystem row, which another workstation may have signed in with since.
    const QVariant noDate(QMetaType::fromType<QDate>());
    const QDate start = ParseDateText(g.gReportingPeriodStart);
    const QDate end = ParseDateText(g.gReportingPeriodEnd);
    // The rows are this workstation's: another may have computed its own meanwhile.
    return UploadSubmission(ui, sql,
                            {GetStateCode(g.gState), start.isValid() ? QVariant(start) : noDate,
                             end.isValid() ? QVariant(end) : noDate, g.gPeriod.toLongLong(), g.gWSID},
                            QStringLiteral("tblTemp"));
}

} // namespace qz
