// The VETS-200 count builders on both back ends: every cell of reports A, B and C against
// the records each line counts, worked out by hand for a fixture of the reports' edge cases;
// the rates and what their operands read; the not-applicable cells; the windows; the record
// filter; the workstation's own rows; the master table's text dates; the statements as text.

#include "base/ProgramValues.h"
#include "counts/CountRun.h"
#include "tests/support/Catalogue.h"
#include "tests/support/CountFixtures.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"
#include "vets200/VetsReports.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

using namespace qz;
using namespace qz::test;

namespace {

// Runs the count builder of VETS-200 report `letter` as the program does, through its
// catalogue entry: in the back end's dialect, or in the server's or the desktop's.
ExecResult buildReport(const QString& letter)
{
    return CatalogueEntry(QStringLiteral("V"), letter).build(Dialect::current());
}

ExecResult buildReport(const QString& letter, bool server)
{
    return CatalogueEntry(QStringLiteral("V"), letter).build(Dialect(server));
}

constexpr double kMarker = 9999999;

// A record of the veteran table. Its weight (a power of two, by its place in the fixture)
// stands in every summed column it holds, so that a sum names the records it added: VetTot
// for a veteran, VietnamEraVetTot for a transitioning service member (whose other columns
// are 0 and whose female is Null), CampaignVetTot (D), DisabledVetTot (E),
// SpecialDisabledVetTot (F) and NewlySepVetTot (G) as `flags` says, female (H) by gender.
struct Veteran {
    const char* id;
    const char* rType;
    int spopnum;
    int progsrc;
    const char* regdate;
    std::optional<int> gender;
    const char* band; // the age band; nullptr under 19
    const char* flags;
    bool tsm = false;
    QMap<QString, QVariant> dates = {};
};

// A record of the master table; `more` holds its service dates (the staff-assisted ones as
// dates, the others as the extract's yyyymmdd numbers).
struct JobSeeker {
    const char* id;
    std::optional<int> vietnamEra;
    const char* tempoffice; // nullptr: Null
    int spopnum;
    int progsrc;
    const char* rgdate;
    int gender;
    int age;
    QMap<QString, QVariant> more = {};
};

using Values = std::array<std::optional<double>, 8>; // cells A to H, Null as nullopt

const QStringList kSummed = {QString(),
                             QStringLiteral("VetTot"),
                             QStringLiteral("VietnamEraVetTot"),
                             QStringLiteral("CampaignVetTot"),
                             QStringLiteral("DisabledVetTot"),
                             QStringLiteral("SpecialDisabledVetTot"),
                             QStringLiteral("NewlySepVetTot"),
                             QStringLiteral("female")};

Values summedValues(const Veteran& r, double weight)
{
    Values v;
    const QString flags = QLatin1String(r.flags);
    v[1] = r.tsm ? 0 : weight;
    v[2] = r.tsm ? weight : 0;
    for (int i = 3; i <= 6; ++i)
        v[i] = !r.tsm && flags.contains(QChar(u'A' + i)) ? weight : 0;
    if (!r.tsm && r.gender)
        v[7] = *r.gender == 2 ? weight : 0;
    return v;
}

// The veteran records, weight 2^i for the i-th.
const QVector<Veteran>& veterans()
{
    static const QVector<Veteran> records = {
        // A DVOP veteran registered on the A/B window's first day, placed on its last.
        {"v1",
         "V",
         1,
         1,
         "2004-07-01",
         1,
         "Vet19-44",
         "DEFG",
         false,
         {{"StaffAssistServDateDvop", IsoDate("2004-08-01")},
          {"CareerGuidanceDateDvop", IsoDate("2004-08-01")},
          {"CaseMgmtServDateDvop", IsoDate("2004-09-01")},
          {"PlacedFedTrainDateDvop", IsoDate("2005-06-30")}}},
        // An LVER veteran registered on the window's last day; a referral the day after.
        {"v2",
         "V",
         3,
         2,
         "2005-06-30",
         2,
         "Vet45-54",
         "D",
         false,
         {{"JobSearchDateLver", IsoDate("2005-06-30")}, {"ReffEmpDateLver", IsoDate("2005-07-01")}}},
        // Program source 1, registered before the window, active through an LVER service:
        // in report B; in report A only where no activity is asked.
        {"v3",
         "V",
         5,
         1,
         "2004-06-30",
         1,
         "Vet55plus",
         "E",
         false,
         {{"StaffAssistServDateLver", IsoDate("2004-07-01")},
          {"ReffFedJobDateLver", IsoDate("2004-12-01")},
          {"PlacedFedJobDateLver", IsoDate("2005-01-01")},
          {"CaseMgmtServDateDvop", IsoDate("2004-05-01")}}},
        // Services and a placement in the window of a record not active in it.
        {"v4",
         "V",
         17,
         1,
         "2004-06-30",
         1,
         "Vet19-44",
         "F",
         false,
         {{"StaffAssistServDateDvop", IsoDate("2004-06-30")},
          {"CareerGuidanceDateDvop", IsoDate("2004-08-01")},
          {"PlacedFedJobDateDvop", IsoDate("2004-08-01")},
          {"CaseMgmtServDateDvop", IsoDate("2004-06-30")}}},
        // Under 19: in no age band.
        {"v5", "V", 11, 1, "2004-10-01", 2, nullptr, "G"},
        // A transitioning service member, its band in tempoffice, registered on the EER
        // window's last day.
        {"v6",
         "V",
         3,
         1,
         "2004-09-30",
         1,
         "Vet19-44",
         "",
         true,
         {{"StaffAssistServDateDvop", IsoDate("2004-10-01")},
          {"ReffFCJLJobDateDvop", IsoDate("2005-02-01")},
          {"PlacedFedJobDateDvop", IsoDate("2005-01-01")},
          {"PlacedFCJLJobDateDvop", IsoDate("2005-02-01")}}},
        // An older registration: only in the outcome lines.
        {"v7",
         "N",
         1,
         2,
         "2004-08-01",
         2,
         "Vet19-44",
         "DE",
         false,
         {{"StaffAssistServDateLver", IsoDate("2004-08-01")},
          {"CaseMgmtServDateLver", IsoDate("2004-08-15")},
          {"PlacedFedTrainDateLver", IsoDate("2004-09-01")}}},
        // Sub-population 17: the rate bases only.
        {"v8",
         "V",
         17,
         2,
         "2004-01-01",
         1,
         "Vet45-54",
         "EF",
         false,
         {{"StaffAssistServDateLver", IsoDate("2003-12-01")}, {"CaseMgmtServDateLver", IsoDate("2004-01-15")}}},
        // Sub-populations 2 and 4 on the retention window's first and last days.
        {"v9",
         "V",
         2,
         2,
         "2003-01-01",
         2,
         "Vet55plus",
         "FG",
         false,
         {{"StaffAssistServDateLver", IsoDate("2003-02-01")}}},
        {"v10", "V", 4, 1, "2003-03-31", 1, "Vet19-44", "DG"},
        // An older registration in the retention base.
        {"v11", "N", 7, 1, "2003-02-15", 1, "Vet19-44", ""},
        // The retention base, the day before the retention window.
        {"v12", "V", 10, 1, "2002-12-31", 2, "Vet45-54", "DEFG"},
        // Active through a DVOP service; placed by the LVER staff: in row 29 of report C.
        {"v13",
         "V",
         1,
         1,
         "2004-06-01",
         1,
         "Vet45-54",
         "D",
         false,
         {{"StaffAssistServDateDvop", IsoDate("2004-07-15")}, {"PlacedFedTrainDateLver", IsoDate("2004-08-01")}}},
        // Served by both roles: once in report C.
        {"v14",
         "V",
         9,
         2,
         "2005-01-01",
         2,
         "Vet55plus",
         "EG",
         false,
         {{"StaffAssistServDateDvop", IsoDate("2005-01-02")},
          {"StaffAssistServDateLver", IsoDate("2005-01-03")},
          {"CareerGuidanceDateDvop", IsoDate("2005-02-01")},
          {"CareerGuidanceDateLver", IsoDate("2005-02-02")},
          {"CaseMgmtServDateDvop", IsoDate("2005-02-01")},
          {"WIASerReffEndDateLver", IsoDate("2005-03-01")},
          {"ReffSuppServDateDvop", IsoDate("2005-03-01")},
          {"ReffFedTrainDateDvop", IsoDate("2005-04-01")},
          {"PlacedFedJobDateDvop", IsoDate("2005-04-01")},
          {"PlacedFedJobDateLver", IsoDate("2005-04-02")},
          {"ReffFCJLJobDateLver", IsoDate("2005-05-01")},
          {"PlacedFCJLJobDateLver", IsoDate("2005-06-30")}}},
        // A duplicate: never counted.
        {"v15",
         "V",
         0,
         1,
         "2004-08-01",
         1,
         "Vet19-44",
         "DEFG",
         false,
         {{"StaffAssistServDateDvop", IsoDate("2004-08-01")}}},
        // Program source 0 with an LVER staff-assisted service: in reports B and C.
        {"v16",
         "V",
         6,
         0,
         "2004-02-01",
         2,
         "Vet19-44",
         "F",
         false,
         {{"StaffAssistServDateLver", IsoDate("2003-11-01")}}},
        // Program source 0 and no staff-assisted service: in no report.
        {"v17",
         "V",
         1,
         0,
         "2004-08-01",
         1,
         "Vet19-44",
         "DEFG",
         false,
         {{"CaseMgmtServDateDvop", IsoDate("2004-08-01")}}},
        // No gender; DVOP services of rows 11 and 13 to 15, a referral the day after the window.
        {"v18",
         "V",
         8,
         1,
         "2004-12-01",
         std::nullopt,
         "Vet19-44",
         "E",
         false,
         {{"WIASerReffEndDateDvop", IsoDate("2004-12-01")},
          {"JobSearchDateDvop", IsoDate("2004-12-02")},
          {"ReffEmpDateDvop", IsoDate("2004-12-03")},
          {"ReffFedJobDateDvop", IsoDate("2004-12-04")},
          {"ReffEmpDateLver", IsoDate("2004-12-05")},
          {"ReffFedTrainDateDvop", IsoDate("2005-07-01")}}},
    };
    return records;
}

const QVector<JobSeeker>& jobSeekers()
{
    static const QVector<JobSeeker> records = {
        // Text dates: good, on the window's last day, 30 February, 0.
        {"m1",
         std::nullopt,
         "",
         1,
         1,
         "2004-07-01",
         1,
         19,
         {{"StaffAssistServDateDvop", IsoDate("2004-08-01")},
          {"CareerGuidanceDatedvop", 20040801},
          {"CaseMgmtServDatedvop", 20050630},
          {"RefferedFedTrainDatedvop", 20040230},
          {"WIAServRefferdDatedvop", 0}}},
        {"m2",
         std::nullopt,
         "",
         3,
         2,
         "2005-06-30",
         2,
         44,
         {{"JobSearchDatelver", 20050630}, {"ReferredEmpDatelver", 20050701}, {"ReferredSuppServDatelver", 20040701}}},
        {"m3", std::nullopt, "", 11, 1, "2004-10-01", 1, 18},
        // A transitioning service member: in no cell A.
        {"m4", 2, "", 1, 1, "2004-08-01", 1, 30},
        // An older registration, and a record without the mark: rows 17 and 18 only.
        {"m5", std::nullopt, "N", 1, 1, "2004-08-01", 1, 30},
        {"m6", std::nullopt, nullptr, 3, 1, "2004-08-01", 2, 30},
        // Active through an LVER service; 29 February of a year without one.
        {"m7",
         std::nullopt,
         "",
         17,
         2,
         "2004-01-01",
         2,
         54,
         {{"StaffAssistServDateLver", IsoDate("2004-07-01")},
          {"RefferedFedJobDatelver", 20041231},
          {"CareerGuidanceDatelver", 20050229}}},
        {"m8",
         std::nullopt,
         "",
         5,
         1,
         "2004-06-30",
         1,
         55,
         {{"StaffAssistServDateLver", IsoDate("2004-09-01")},
          {"ReferredEmpDatelver", 20040901},
          {"RefferedFedTrainDatelver", 20040901},
          {"RefferedFedTrainDatedvop", 20040901}}},
        {"m9", std::nullopt, "", 0, 1, "2004-08-01", 1, 30},
        {"m10", std::nullopt, "", 1, 0, "2004-08-01", 1, 30},
        // Program source 3: report C only; a thirteenth month and 30 February.
        {"m11",
         std::nullopt,
         "",
         9,
         3,
         "2005-01-01",
         2,
         60,
         {{"WIAServRefferdDatedvop", 20050101},
          {"WIAServRefferdDatelver", 20050102},
          {"ReferredSuppServDatelver", 20050103},
          {"CaseMgmtServDatedvop", 20041301},
          {"RefferedFedJobDatedvop", 20050230}}},
        // Seven digits.
        {"m12",
         std::nullopt,
         "",
         8,
         1,
         "2004-08-01",
         1,
         25,
         {{"JobSearchDatedvop", 2004081}, {"ReferredEmpDatedvop", 20040731}}},
        {"m13", std::nullopt, "", 17, 1, "2004-05-01", 1, 40},
    };
    return records;
}

int gObs = 5000;

void insertVeteran(const Veteran& r, double weight, const QString& office)
{
    const Values v = summedValues(r, weight);
    ColumnValues values = {
        {QStringLiteral("OBS"), ++gObs},
        {QStringLiteral("SSN"), QLatin1String(r.id)},
        {QStringLiteral("rType"), QLatin1String(r.rType)},
        {QStringLiteral("spopnum"), r.spopnum},
        {QStringLiteral("progsrc"), r.progsrc},
        {QStringLiteral("srccnt"), r.progsrc != 0 ? 1 : 0},
        {QStringLiteral("regdate"), IsoDate(r.regdate)},
        {QStringLiteral("gender"), r.gender ? QVariant(*r.gender) : QVariant()},
        {QStringLiteral("tempoffice"), r.tsm ? QLatin1String(r.band) : QLatin1String("")},
        {QStringLiteral("office"), office},
    };
    for (const char* band : {"Vet19-44", "Vet45-54", "Vet55plus"})
        values.push_back({QLatin1String(band), !r.tsm && r.band && qstrcmp(band, r.band) == 0 ? 1 : 0});
    for (int i = 1; i <= 7; ++i)
        values.push_back({kSummed[i], v[size_t(i)] ? QVariant(*v[size_t(i)]) : QVariant()});
    for (auto it = r.dates.begin(); it != r.dates.end(); ++it)
        values.push_back({it.key(), it.value()});
    InsertRow(QStringLiteral("tblETA9002B"), values);
}

void insertJobSeeker(const JobSeeker& r, const QString& office)
{
    ColumnValues values = {
        {QStringLiteral("OBS"), ++gObs},
        {QStringLiteral("SSN"), QLatin1String(r.id)},
        {QStringLiteral("Vet/VietnamEra"), r.vietnamEra ? QVariant(*r.vietnamEra) : QVariant()},
        {QStringLiteral("tempoffice"), r.tempoffice ? QVariant(QLatin1String(r.tempoffice)) : QVariant()},
        {QStringLiteral("spopnum"), r.spopnum},
        {QStringLiteral("progsrc"), r.progsrc},
        {QStringLiteral("rgdate"), IsoDate(r.rgdate)},
        {QStringLiteral("Gender"), r.gender},
        {QStringLiteral("Age"), r.age},
        {QStringLiteral("Office"), office},
    };
    for (auto it = r.more.begin(); it != r.more.end(); ++it)
        values.push_back({it.key(), it.value()});
    InsertRow(QStringLiteral("tblQZMaster1"), values);
}

// A reported-count row of the state: line `obs` of the report of `progsrc`, its cells
// progsrc * 100000 + obs * 10 + the cell's number. `more` gives it columns a record has.
Values reportedValues(int progsrc, int obs)
{
    Values v;
    for (int i = 0; i < 8; ++i)
        v[size_t(i)] = progsrc * 100000 + obs * 10 + i;
    return v;
}

void insertReported(int progsrc, int obs, const ColumnValues& more = {})
{
    ColumnValues values = {{QStringLiteral("OBS"), obs},
                           {QStringLiteral("SSN"), QStringLiteral("99")},
                           {QStringLiteral("rType"), QStringLiteral("R")},
                           {QStringLiteral("progsrc"), progsrc}};
    const Values v = reportedValues(progsrc, obs);
    values.push_back({QStringLiteral("srccnt"), *v[0]});
    for (int i = 1; i <= 7; ++i)
        values.push_back({kSummed[i], *v[size_t(i)]});
    values += more;
    InsertRow(QStringLiteral("tblETA9002B"), values);
}

// The records in the office 'North', for the record filter.
const QSet<QString> kNorth = {QStringLiteral("v1"), QStringLiteral("v3"), QStringLiteral("v7"), QStringLiteral("v14"),
                              QStringLiteral("m1"), QStringLiteral("m8"), QStringLiteral("m11")};

void seedFixture()
{
    const QVector<Veteran>& v = veterans();
    for (int i = 0; i < v.size(); ++i)
        insertVeteran(v[i], double(1 << i),
                      kNorth.contains(QLatin1String(v[i].id)) ? QStringLiteral("North") : QStringLiteral("South"));
    for (const JobSeeker& m : jobSeekers())
        insertJobSeeker(m, kNorth.contains(QLatin1String(m.id)) ? QStringLiteral("North") : QStringLiteral("South"));
    insertReported(1, 1);
    // A reported row that every counting line of report A would take if it counted the
    // state's rows: they are never records, whatever their columns hold.
    insertReported(1, 18,
                   {{QStringLiteral("spopnum"), 1},
                    {QStringLiteral("regdate"), IsoDate("2004-07-01")},
                    {QStringLiteral("StaffAssistServDateDvop"), IsoDate("2004-07-01")},
                    {QStringLiteral("CaseMgmtServDateDvop"), IsoDate("2004-07-01")},
                    {QStringLiteral("PlacedFedTrainDateDvop"), IsoDate("2004-08-01")}});
    insertReported(2, 3);
    insertReported(3, 1);
    insertReported(3, 31);
    insertReported(6, 2); // 9002B's: in no VETS-200 report
}

// Which records each line counts, worked out by hand from the fixture and the windows of
// SignInForCounts(): cell A's records (master records, or the veteran placements of rows 29 and 30)
// and the veteran records summed into B to H, in reports A, B and C. Rows without an entry
// hold rates or markers only.
struct Members {
    int seq;
    const char* counted[3];
    const char* summed[3];
};

const Members kMembers[] = {
    {1,
     {"m1 m3 m12", "m2 m7 m8", "m1 m2 m3 m7 m8 m11 m12"},
     {"v1 v5 v6 v13 v14 v18", "v2 v3 v14", "v1 v2 v3 v5 v6 v13 v14 v18"}},
    {2, {"m1 m3 m12", "m8", "m1 m3 m8 m12"}, {"v1 v6 v13", "v3", "v1 v3 v6 v13"}},
    {3, {"", "m2 m7", "m2 m7 m11"}, {"v5 v14", "v2 v14", "v2 v5 v14"}},
    {4, {"m1 m12", "m2", "m1 m2 m12"}, {"v1 v6 v18", "", "v1 v6 v18"}},
    {5, {"", "m7", "m7"}, {"v13", "v2", "v2 v13"}},
    {6, {"", "m8", "m8 m11"}, {"v14", "v3 v14", "v3 v14"}},
    {7, {"m1", "m7 m8", "m1 m7 m8"}, {"v1 v6 v13 v14", "v3 v14", "v1 v3 v6 v13 v14"}},
    {8, {"m1", "", "m1"}, {"v1 v14", "v14", "v1 v14"}},
    {9, {"m1", "", "m1"}, {"v1 v14", "", "v1 v14"}},
    {10, {"", "m8", "m8"}, {"v14", "", "v14"}},
    {11, {"", "", "m11"}, {"v18", "v14", "v14 v18"}},
    {12, {"", "m2", "m2 m11"}, {"v14", "", "v14"}},
    {13, {"", "m2", "m2"}, {"v18", "v2", "v2 v18"}},
    {14, {"m12", "m8", "m8 m12"}, {"v18", "", "v18"}},
    {15, {"", "m7", "m7"}, {"v18", "v3", "v3 v18"}},
    {16, {"", "", ""}, {"v6", "v14", "v6 v14"}},
    {17, {"m1 m5 m6 m8 m12", "m8", "m1 m5 m6 m8 m12"}, {"v1 v3 v6 v13", "v3 v7 v16", "v1 v3 v6 v7 v13 v16"}},
    {18,
     {"m1 m5 m6 m8 m12 m13", "m7 m8", "m1 m5 m6 m7 m8 m12 m13"},
     {"v1 v3 v4 v6 v13", "v3 v7 v8 v16", "v1 v3 v4 v6 v7 v8 v13 v16"}},
    {20, {"", "", ""}, {"v10", "v9", "v9 v10"}},
    {21, {"", "", ""}, {"v10 v11", "v9", "v9 v10 v11"}},
    {23, {"", "", ""}, {"v1 v6 v13", "v3 v7 v16", "v1 v3 v6 v7 v13 v16"}},
    {24, {"", "", ""}, {"v1 v4 v6 v13", "v3 v7 v8 v16", "v1 v3 v4 v6 v7 v8 v13 v16"}},
    {26, {"", "", ""}, {"v1 v3", "v7", "v1 v3 v7"}},
    {27, {"", "", ""}, {"v1 v3 v4", "v7 v8", "v1 v3 v4 v7 v8"}},
    {29, {"v1", "", "v1 v13"}, {"v1", "", "v1 v13"}},
    {30, {"v14", "v3 v14", "v3 v14"}, {"v6 v14", "v3 v14", "v3 v6 v14"}},
    {31, {"", "", ""}, {"v6", "v14", "v6 v14"}},
};

// Rows 20 and 21 without a retention start: every registration date.
const Members kMembersWithoutRetention[] = {
    {20, {"", "", ""}, {"v1 v6 v10 v13", "v2 v7 v9", "v1 v2 v6 v7 v9 v10 v13"}},
    {21, {"", "", ""}, {"v1 v3 v6 v10 v11 v12 v13 v18", "v2 v3 v7 v9", "v1 v2 v3 v6 v7 v9 v10 v11 v12 v13 v18"}},
};

// The not-applicable cells of every report.
const QMap<int, QString> kMarkers = {
    {2, "H"},  {3, "H"},  {16, "ABCEH"}, {20, "A"}, {21, "A"}, {22, "A"},     {23, "A"},
    {24, "A"}, {25, "A"}, {26, "A"},     {27, "A"}, {28, "A"}, {31, "ABCEH"},
};

int reportIndex(const QString& letter)
{
    return letter.at(0).unicode() - 'A';
}

QStringList idsOf(const char* members, const std::function<bool(const QString&)>& kept)
{
    QStringList ids;
    for (const QString& id : QString::fromLatin1(members).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (kept(id))
            ids << id;
    return ids;
}

Values veteranSum(const QStringList& ids)
{
    Values sum;
    for (int i = 1; i <= 7; ++i)
        sum[size_t(i)] = 0;
    const QVector<Veteran>& v = veterans();
    for (const QString& id : ids)
        for (int k = 0; k < v.size(); ++k)
            if (id == QLatin1String(v[k].id)) {
                const Values r = summedValues(v[k], double(1 << k));
                for (int i = 1; i <= 7; ++i)
                    sum[size_t(i)] = *sum[size_t(i)] + r[size_t(i)].value_or(0);
            }
    return sum;
}

// A rate as the readers see it: 0 over a base of 0, Null or no records.
double readRate(double numerator, double base)
{
    return base == 0 ? 0 : numerator / base * 100;
}

struct ReadRow {
    int seq;
    QString desc;
    Values cells;
};

QString descOf(int seq);

// The rows the readers get for a report (cells added per seq and Desc, so a Null reads as
// 0), from the membership table: the 31 lines and the report's reported lines.
QVector<ReadRow> expectedRows(
    const QString& letter, bool retention = true,
    const std::function<bool(const QString&)>& kept = [](const QString&) { return true; })
{
    const int r = reportIndex(letter);
    QMap<int, Values> lines;
    for (int seq = 1; seq <= 31; ++seq)
        lines[seq].fill(0.0);
    QVector<Members> members(std::begin(kMembers), std::end(kMembers));
    if (!retention)
        members += QVector<Members>(std::begin(kMembersWithoutRetention), std::end(kMembersWithoutRetention));
    for (const Members& m : members) {
        Values& cells = lines[m.seq];
        cells = veteranSum(idsOf(m.summed[r], kept));
        cells[0] = double(idsOf(m.counted[r], kept).size());
    }
    for (int seq : {19, 22, 25, 28})
        for (int i = seq == 19 ? 0 : 1; i <= 7; ++i)
            lines[seq][size_t(i)] = readRate(*lines[seq - 2][size_t(i)], *lines[seq - 1][size_t(i)]);
    for (auto it = kMarkers.begin(); it != kMarkers.end(); ++it)
        for (QChar c : it.value())
            lines[it.key()][size_t(c.unicode() - 'A')] = kMarker;

    QVector<ReadRow> rows;
    const QMap<int, QVector<int>> reported = {{0, {1, 18}}, {1, {3}}, {2, {1, 31}}};
    for (int seq = 1; seq <= 31; ++seq) {
        if (reported[r].contains(seq))
            rows << ReadRow{seq, QStringLiteral("99"), reportedValues(r + 1, seq)};
        rows << ReadRow{seq, descOf(seq), lines[seq]};
    }
    return rows;
}

QString descOf(int seq)
{
    static const QStringList texts = {
        QString(),
        QStringLiteral("Total Active Job Seekers"),
        QStringLiteral("Male"),
        QStringLiteral("Female"),
        QStringLiteral("19-44"),
        QStringLiteral("45-54"),
        QStringLiteral("55 And Over"),
        QStringLiteral("Received Staff Assisted Services"),
        QStringLiteral("Received Career Guidance"),
        QStringLiteral("Provided Case Mgmt. Services"),
        QStringLiteral("Referred to Federal Training"),
        QStringLiteral("Referred to WIA Services"),
        QStringLiteral("Referred to Support Services"),
        QStringLiteral("Received Job Search Activities"),
        QStringLiteral("Referred to Employment"),
        QStringLiteral("Referred to Federal Job"),
        QStringLiteral("Referred to FCJL Job"),
        QStringLiteral("Entered Employment"),
        QStringLiteral("Entered Employment Rate Base"),
        QStringLiteral("Entered Employment Rate"),
        QStringLiteral("Employment Retention at Six Months"),
        QStringLiteral("Employment Retention at Six Months Base"),
        QStringLiteral("Employment Retention at Six Months Rate"),
        QStringLiteral("Entered Employment Following S-A Services"),
        QStringLiteral("Entered Employment Following S-A Services Base"),
        QStringLiteral("Entered Employment Following S-A Services Rate"),
        QStringLiteral("Entered Employment Following Case Management"),
        QStringLiteral("Entered Employment Following Case Management Base"),
        QStringLiteral("Entered Employment Following Case Management Rate"),
        QStringLiteral("Federal Training Placements"),
        QStringLiteral("Placed in Federal Job"),
        QStringLiteral("Placed in FCJL Job"),
    };
    return texts.value(seq);
}

Values valuesOf(const Recordset& rs, int first)
{
    Values v;
    for (int i = 0; i < 8; ++i) {
        const QVariant x = rs.value(first + i);
        v[size_t(i)] = x.isNull() ? std::nullopt : std::optional<double>(x.toDouble());
    }
    return v;
}

// This workstation's rows added up per seq and Desc, as the readers read them; a '99' row
// before the line of the same seq.
QVector<ReadRow> readRows(const QString& workstation = QStringLiteral("WS1"))
{
    const QString d = Dialect::current().name(QStringLiteral("Desc"));
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(
        G().gConn,
        QStringLiteral("select seq, %1 as d, sum(A) as a, sum(B) as b, sum(C) as c, sum(D) as dd, sum(E) as e, "
                       "sum(F) as f, sum(G) as g, sum(H) as h from tblRptVets200 where WSId = ? group by seq, %1")
            .arg(d),
        {workstation}, &error))
        << error.toStdString();
    QVector<ReadRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows << ReadRow{rs.value(0).toInt(), rs.value(1).toString(), valuesOf(rs, 2)};
    std::sort(rows.begin(), rows.end(), [](const ReadRow& a, const ReadRow& b) {
        return a.seq != b.seq ? a.seq < b.seq : (a.desc == QLatin1String("99")) > (b.desc == QLatin1String("99"));
    });
    return rows;
}

class VetsBuilders : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        session = std::make_unique<BackendSession>(GetParam(), ui);
        Exec(QStringLiteral("delete from tblETA9002B"));
        Exec(QStringLiteral("delete from tblQZMaster1"));
        SignInForCounts();
    }
    void TearDown() override { session.reset(); }

    bool server() const { return GetParam() == Backend::Server; }

    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
};

TEST_P(VetsBuilders, EveryCellOfEveryReport)
{
    seedFixture();
    for (const bool retention : {true, false}) {
        SCOPED_TRACE(retention ? "with a retention window" : "without a retention start");
        if (!retention)
            G().gRptCDRetStart.clear(); // the end alone makes no window
        for (const QString letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            SCOPED_TRACE("report " + letter.toStdString());
            const ExecResult r = buildReport(letter);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
            ExpectRows(readRows(), expectedRows(letter, retention));
        }
    }
}

// Every line is two rows of the same seq and Desc, each cell filled by one of them and 0 in
// the other.
TEST_P(VetsBuilders, EachCellIsFilledByOneOfTheLinesTwoRows)
{
    seedFixture();
    ASSERT_TRUE(buildReport(QStringLiteral("C")).ok);
    const QString d = Dialect::current().name(QStringLiteral("Desc"));
    Recordset rs;
    ASSERT_TRUE(rs.open(
        G().gConn,
        QStringLiteral("select seq, %1, A, B, C, D, E, F, G, H from tblRptVets200 where WSId = 'WS1' and %1 <> '99'")
            .arg(d)));
    QMap<int, QVector<Values>> rows;
    QMap<int, QSet<QString>> texts;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows[rs.value(0).toInt()] << valuesOf(rs, 2);
        texts[rs.value(0).toInt()] << rs.value(1).toString();
    }
    ASSERT_EQ(rows.keys().size(), 31);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        SCOPED_TRACE("row " + std::to_string(it.key()));
        ASSERT_EQ(it.value().size(), 2);
        EXPECT_EQ(texts[it.key()], QSet<QString>{descOf(it.key())});
        for (size_t i = 0; i < 8; ++i)
            EXPECT_TRUE(it.value()[0][i] == 0.0 || it.value()[1][i] == 0.0)
                << "cell " << char('A' + i) << ": " << ShowCells(it.value()[0]) << " / " << ShowCells(it.value()[1]);
    }
}

TEST_P(VetsBuilders, RecordFilterRestrictsTheCountingRowsOnly)
{
    seedFixture();
    G().gRecFilter = QStringLiteral("Office='North'");
    for (const QString letter : {QStringLiteral("A"), QStringLiteral("C")}) {
        SCOPED_TRACE("report " + letter.toStdString());
        ASSERT_TRUE(buildReport(letter).ok);
        ExpectRows(readRows(), expectedRows(letter, true, [](const QString& id) { return kNorth.contains(id); }));
    }
}

TEST_P(VetsBuilders, EmptyTablesGiveZerosAndTheNotApplicableCells)
{
    ASSERT_TRUE(buildReport(QStringLiteral("B")).ok);
    QVector<ReadRow> expected;
    for (int seq = 1; seq <= 31; ++seq) {
        Values cells;
        cells.fill(0.0);
        for (QChar c : kMarkers.value(seq))
            cells[size_t(c.unicode() - 'A')] = kMarker;
        expected << ReadRow{seq, descOf(seq), cells};
    }
    ExpectRows(readRows(), expected);
}

// The rate rows as stored: lines 17 and 18 count 2 and 3 veterans in B, D to G, none in C and
// H (men, no transitioning service member); the master counts 1 over 3 in A; line 24 counts
// 2 records and line 23 one; no record in lines 20, 21, 26 and 27.
TEST_P(VetsBuilders, RatesKeepTheirFractionAndReadTheRowsOfTheirLines)
{
    const auto veteran = [](const char* id, int spopnum, const char* staff) {
        insertVeteran({id,
                       "V",
                       spopnum,
                       1,
                       "2004-01-01",
                       1,
                       "Vet19-44",
                       "DEFG",
                       false,
                       {{"StaffAssistServDateDvop", staff ? IsoDate(staff) : QVariant()}}},
                      1, QString());
    };
    veteran("r1", 1, "2004-01-02");
    veteran("r2", 3, nullptr);
    veteran("r3", 17, "2004-01-02");
    insertJobSeeker({"j1", std::nullopt, "", 1, 1, "2004-01-01", 1, 30}, QString());
    insertJobSeeker({"j2", std::nullopt, "", 17, 1, "2004-01-01", 1, 30}, QString());
    insertJobSeeker({"j3", std::nullopt, "", 17, 1, "2004-01-01", 1, 30}, QString());
    insertReported(1, 18); // the state's line 18: never a rate's operand
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);

    const auto stored = [](int seq) {
        Recordset rs;
        EXPECT_TRUE(rs.open(G().gConn,
                            QStringLiteral("select A, B, C, D, E, F, G, H from tblRptVets200 where WSId = 'WS1' "
                                           "and seq = %1 and A <> %2 order by A")
                                .arg(seq)
                                .arg(NotApplicableCount)));
        QVector<Values> rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows << valuesOf(rs, 0);
        return rows;
    };
    const std::optional<double> overZero = server() ? std::nullopt : std::optional<double>(0.0); // base 0
    const double twoThirds = 200.0 / 3, oneThird = 100.0 / 3;
    const QVector<Values> line19 = stored(19);
    ASSERT_EQ(line19.size(), 2);
    EXPECT_TRUE(
        SameCells(line19[0], Values{0, twoThirds, overZero, twoThirds, twoThirds, twoThirds, twoThirds, overZero}))
        << ShowCells(line19[0]);
    EXPECT_TRUE(SameCells(line19[1], Values{oneThird, 0, 0, 0, 0, 0, 0, 0})) << ShowCells(line19[1]);
    // Lines 22 and 28: no record in the base, a Null rate on both back ends; line 25: one
    // record over two.
    const Values none{0,           std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt};
    ASSERT_EQ(stored(22).size(), 1);
    EXPECT_TRUE(SameCells(stored(22)[0], none)) << ShowCells(stored(22)[0]);
    ASSERT_EQ(stored(28).size(), 1);
    EXPECT_TRUE(SameCells(stored(28)[0], none)) << ShowCells(stored(28)[0]);
    ASSERT_EQ(stored(25).size(), 1);
    EXPECT_TRUE(SameCells(stored(25)[0], Values{0, 50, overZero, 50, 50, 50, 50, overZero}))
        << ShowCells(stored(25)[0]);

    // Read as the readers read them, every rate over a zero or a Null base is 0.
    const QVector<ReadRow> rows = readRows();
    const auto line = [&](int seq) {
        for (const ReadRow& r : rows)
            if (r.seq == seq && r.desc != QLatin1String("99"))
                return r.cells;
        return Values{};
    };
    EXPECT_TRUE(SameCells(line(19), Values{oneThird, twoThirds, 0, twoThirds, twoThirds, twoThirds, twoThirds, 0}))
        << ShowCells(line(19));
    EXPECT_TRUE(SameCells(line(22), Values{kMarker, 0, 0, 0, 0, 0, 0, 0})) << ShowCells(line(22));
}

// Line 19's B to H read the veteran rows of lines 17 and 18 alone, as when the master rows
// were not written yet: with no veteran in the base and master records in it, the rate is
// Null (a base of Null), not a rate over the master row's 0.
TEST_P(VetsBuilders, EnteredEmploymentRateOfVeteransReadsTheirRowsAlone)
{
    insertJobSeeker({"j1", std::nullopt, "", 1, 1, "2004-01-01", 1, 30}, QString());
    insertJobSeeker({"j2", std::nullopt, "", 17, 1, "2004-01-01", 1, 30}, QString());
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);
    const QVector<QStringList> rows = Rows(
        QStringLiteral("select A, B, C, D, E, F, G, H from tblRptVets200 where WSId = 'WS1' and seq = 19 order by A"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringList({"0", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>"}));
    EXPECT_EQ(rows[1], QStringList({"50", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_P(VetsBuilders, EachRunReplacesOnlyThisWorkstationsRows)
{
    seedFixture();
    SignInForCounts(QStringLiteral("O'Hare-2"));
    ASSERT_TRUE(buildReport(QStringLiteral("C")).ok);
    SignInForCounts(QStringLiteral("WS1"));
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);
    ASSERT_TRUE(buildReport(QStringLiteral("B")).ok);
    ASSERT_TRUE(buildReport(QStringLiteral("B")).ok);
    ExpectRows(readRows(), expectedRows(QStringLiteral("B")));
    // The other workstation's rows, its id with the apostrophe, as its run left them.
    ExpectRows(readRows(QStringLiteral("O'Hare-2")), expectedRows(QStringLiteral("C")));
}

TEST_P(VetsBuilders, WindowsAreCheckedBeforeAnythingChanges)
{
    seedFixture();
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);
    const auto rowCount = [] { return Value(QStringLiteral("select count(*) from tblRptVets200 where WSId = 'WS1'")); };
    const QString before = rowCount();
    struct Case {
        std::function<void(ProgramValues&)> spoil;
        const char* window;
    };
    const Case cases[] = {
        {[](ProgramValues& g) { g.gRptABStart = QDate(); }, "ETA9002 A,B and E"},
        {[](ProgramValues& g) { g.gRptCDStart.clear(); }, "ETA9002 C/D EER"},
        {[](ProgramValues& g) { g.gRptCDEnd = QStringLiteral("2/30/2004"); }, "ETA9002 C/D EER"},
        {[](ProgramValues& g) { g.gRptCDRetEnd.clear(); }, "ETA9002 C/D Retention"},
        {[](ProgramValues& g) { g.gRptCDRetStart = QStringLiteral("soon"); }, "ETA9002 C/D Retention"},
    };
    for (const Case& c : cases) {
        SignInForCounts();
        c.spoil(G());
        for (const QString letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            const ExecResult r = buildReport(letter);
            EXPECT_FALSE(r.ok) << c.window;
            EXPECT_TRUE(r.error.contains(QLatin1String(c.window))) << r.error.toStdString();
            EXPECT_EQ(rowCount(), before) << c.window;
        }
    }
}

TEST_P(VetsBuilders, BuildersOfEachDialectMatchTheChoiceByBackEnd)
{
    seedFixture();
    for (int r = 0; r < 3; ++r) {
        const ExecResult result = buildReport(QString(QChar(u'A' + r)), server());
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        ExpectRows(readRows(), expectedRows(QString(QChar(u'A' + r))));
    }
}

// A yyyymmdd value read as a date, and any value that is not a real date read as Null, the
// same on both back ends.
TEST_P(VetsBuilders, TextDatesAreRealDatesOrNull)
{
    const struct {
        const char* value;
        const char* date;
    } cases[] = {
        {"20040701", "2004-07-01"}, {"20041231", "2004-12-31"},
        {"20040229", "2004-02-29"}, {"20040230", nullptr},
        {"20030229", nullptr},      {"20040431", nullptr},
        {"20041301", nullptr},      {"20040100", nullptr},
        {"20040132", nullptr},      {"0", nullptr},
        {"00000000", nullptr},      {"00000101", nullptr},
        {"20000229", "2000-02-29"}, {"19000229", nullptr},
        {"21000229", nullptr},      {"00010101", "0001-01-01"},
        {"20040631", nullptr},      {"20041131", nullptr},
        {"20040931", nullptr},      {"20041031", "2004-10-31"},
        {"2004071", nullptr},       {"200407011", nullptr},
        {"2004-7-1", nullptr},      {"abcdefgh", nullptr},
    };
    const Dialect dialect = Dialect::current();
    for (const auto& c : cases) {
        for (const bool number : {false, true}) {
            const QString value = QLatin1String(c.value);
            if (number && (value.contains(QLatin1Char('-')) || value.startsWith(QLatin1Char('0')) || !value.toInt()))
                continue;
            const QString literal = number ? value : Dialect::text(value);
            const QVector<QStringList> rows = Rows(QStringLiteral("select %1 as d").arg(dialect.textDate(literal)));
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0][0], c.date ? QLatin1String(c.date) : QLatin1String("<null>"))
                << c.value << (number ? " as a number" : "");
        }
    }
    const QVector<QStringList> nullRow =
        Rows(QStringLiteral("select %1 as d").arg(dialect.textDate(QStringLiteral("null"))));
    ASSERT_EQ(nullRow.size(), 1);
    EXPECT_EQ(nullRow[0][0], QStringLiteral("<null>"));
}

INSTANTIATE_TEST_SUITE_P(, VetsBuilders, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

// The same fixture and sign-in through both back ends: the readers get the same rows.
TEST(VetsBackEnds, GiveTheSameSummedRows)
{
    QMap<QString, QVector<ReadRow>> results[2];
    for (const Backend backend : {Backend::Desktop, Backend::Server}) {
        RecordingUserInterface ui;
        BackendSession session(backend, ui);
        Exec(QStringLiteral("delete from tblETA9002B"));
        Exec(QStringLiteral("delete from tblQZMaster1"));
        seedFixture();
        for (const bool retention : {true, false}) {
            SignInForCounts();
            if (!retention)
                G().gRptCDRetStart.clear();
            for (const QString letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
                ASSERT_TRUE(buildReport(letter).ok);
                results[backend == Backend::Server]
                       [letter + (retention ? QString() : QStringLiteral(" no retention"))] = readRows();
            }
        }
    }
    ASSERT_EQ(results[0].keys(), results[1].keys());
    for (const QString& key : results[0].keys()) {
        SCOPED_TRACE(key.toStdString());
        ExpectRows(results[1][key], results[0][key]);
    }
}

// The statements as text, kept under tests/reference so that a change to any of them shows
// in review. QZ_UPDATE_REFERENCE=1 rewrites the files.
TEST(VetsStatements, MatchTheReferenceRenderings)
{
    for (const char* letter : {"A", "B", "C"}) {
        const CountReport* report = Vets200Report(QLatin1String(letter));
        ASSERT_NE(report, nullptr);
        ExpectReferenceRendering(*report, QStringLiteral("vets200") + QString::fromLatin1(letter).toLower());
    }
    EXPECT_EQ(Vets200Report(QStringLiteral("D")), nullptr);
}

} // namespace
