// The ETA 9002 count builders on both back ends: every cell of every line of 9002A and
// 9002C against records whose membership in each line was worked out by hand, the rates,
// the windows, the record filter, the workstation's own rows, and the statements as text.

#include "base/ProgramValues.h"
#include "counts/CountRun.h"
#include "db/Dialect.h"
#include "eta9002/EtaReports.h"
#include "signin/RecordFilter.h"
#include "tests/support/Catalogue.h"
#include "tests/support/CountFixtures.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace qz;
using namespace qz::test;

namespace {

// Runs the count builder of ETA 9002 report `letter` as the program does, through its
// catalogue entry: in the back end's dialect, or in the server's or the desktop's.
ExecResult buildReport(const QString& letter)
{
    return CatalogueEntry(letter).build(Dialect::current());
}

ExecResult buildReport(const QString& letter, bool server)
{
    return CatalogueEntry(letter).build(Dialect(server));
}

using Cells = QVector<std::optional<double>>; // Null as nullopt

// One record of the job-seeker record table. Its 20 counted columns hold 1 (MSFW 0, as
// it is also a line's test), or with `mapping` the values 1 to 20 in the order of the
// result columns, so that each result cell shows which record column it summed; `more`
// sets further columns.
struct JobSeeker {
    const char* id;
    const char* rType;
    const char* tempoffice; // nullptr: Null
    int spopnum;
    const char* regdate;
    std::optional<int> age;
    int gender = 1;
    QMap<QString, QVariant> more = {};
    bool mapping = false;
};

int gObs = 1000;

void insertJobSeeker(const JobSeeker& r)
{
    ColumnValues values = {
        {QStringLiteral("OBS"), ++gObs},
        {QStringLiteral("SSN"), QLatin1String(r.id)},
        {QStringLiteral("rType"), QLatin1String(r.rType)},
        {QStringLiteral("tempoffice"), r.tempoffice ? QVariant(QLatin1String(r.tempoffice)) : QVariant()},
        {QStringLiteral("spopnum"), r.spopnum},
        {QStringLiteral("regdate"), r.regdate ? IsoDate(r.regdate) : QVariant()},
        {QStringLiteral("age"), r.age ? QVariant(*r.age) : QVariant()},
        {QStringLiteral("gender"), r.gender},
        {QStringLiteral("progsrc"), 0},
    };
    const QStringList& record = JobSeekerRecordColumns();
    for (int i = 0; i < record.size(); ++i)
        if (!r.more.contains(record[i]))
            values.push_back({record[i], r.mapping ? i + 1 : record[i] == QLatin1String("MSFW") ? 0 : 1});
    for (auto it = r.more.begin(); it != r.more.end(); ++it)
        values.push_back({it.key(), it.value()});
    InsertRow(QStringLiteral("tblETA9002A"), values);
}

// A reported-count row of the state in `table`: its line number in obs, the counted
// `columns` 1000 + progsrc * 100 and up; `more` sets further columns.
void insertReportedRow(const QString& table, const QStringList& columns, int progsrc, int obs, ColumnValues more)
{
    more.push_back({QStringLiteral("OBS"), obs});
    more.push_back({QStringLiteral("rType"), QStringLiteral("R")});
    for (int i = 0; i < columns.size(); ++i)
        more.push_back({columns[i], 1000 + progsrc * 100 + i});
    InsertRow(table, more);
}

// A reported-count row of the job-seeker record table.
void insertReported(int progsrc, int obs)
{
    insertReportedRow(QStringLiteral("tblETA9002A"), JobSeekerRecordColumns(), progsrc, obs,
                      {{QStringLiteral("progsrc"), progsrc}, {QStringLiteral("Office"), QStringLiteral("South")}});
}

// The records of the fixtures that are migrant and seasonal farm workers (MSFW 1).
const QStringList kMsfw = {QStringLiteral("b"), QStringLiteral("m")};

// The expected cells of a count line from the records it counts: the all-ones records add
// 1 to every cell, the mapping record its column's number; H19 adds the records' MSFW
// values; Null when nothing is counted.
Cells countCells(const QString& members, const QStringList& markers = {})
{
    const QStringList& result = JobSeekerResultColumns();
    Cells cells;
    for (int i = 0; i < result.size(); ++i) {
        if (markers.contains(result[i])) {
            cells << 9999999.0;
            continue;
        }
        if (members.isEmpty()) {
            cells << std::nullopt;
            continue;
        }
        double sum = 0;
        for (const QString& id : members.split(QLatin1Char(' ')))
            sum += result[i] == QLatin1String("H19") ? kMsfw.contains(id) : id == QLatin1String("m") ? i + 1 : 1;
        cells << sum;
    }
    return cells;
}

struct ResultRow {
    int seq;
    QString desc;
    Cells cells;
};

QVector<ResultRow> resultRows(const QString& table, const QString& workstation)
{
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn,
                        QStringLiteral("select * from %1 where WSId = ? order by seq, %2")
                            .arg(table, Dialect::current().name(QStringLiteral("Desc"))),
                        {workstation}, &error))
        << error.toStdString();
    QVector<ResultRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ResultRow row{rs.value(0).toInt(), rs.value(1).toString(), {}};
        for (int i = 2; i < rs.fieldCount() - 1; ++i)
            row.cells << (rs.value(i).isNull() ? std::nullopt : std::optional<double>(rs.value(i).toDouble()));
        rows << row;
    }
    return rows;
}

class EtaBuilders : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        session = std::make_unique<BackendSession>(GetParam(), ui);
        Exec(QStringLiteral("delete from tblETA9002A"));
        SignInForCounts();
    }
    void TearDown() override { session.reset(); }

    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
};

// The 9002A records (A/B window 7/1/2004 to 6/30/2005) and the lines each one counts in.
void seedServicesToJobSeekers()
{
    const QMap<QString, QVariant> none;
    const JobSeeker records[] = {
        // Registered on the window's first day, aged 9: an adult by line 8's test.
        {"a", "V", "", 1, "2004-07-01", 9, 1, {{QStringLiteral("vet"), 1}}},
        // A transitioning service member registered on the last day.
        {"b", "T", "", 3, "2005-06-30", 10, 2, {{QStringLiteral("MSFW"), 1}}},
        // Registered the day before, active through a staff-assisted service.
        {"c",
         "V",
         "",
         5,
         "2004-06-30",
         18,
         3,
         {{QStringLiteral("interstate"), 1}, {QStringLiteral("StaffAssistServDate"), IsoDate("2004-08-01")}}},
        // Registered the day after, active through a DVOP service only: not in line 12.
        {"d",
         "V",
         "",
         2,
         "2005-07-01",
         19,
         1,
         {{QStringLiteral("StaffAssistServDateDvop"), IsoDate("2005-01-01")},
          {QStringLiteral("CareerGuidanceDate"), IsoDate("2005-01-01")}}},
        // Active through an LVER service only.
        {"e",
         "V",
         "",
         2,
         "2003-01-01",
         44,
         1,
         {{QStringLiteral("StaffAssistServDateLver"), IsoDate("2004-12-01")},
          {QStringLiteral("JobSearchDate"), IsoDate("2004-12-01")},
          {QStringLiteral("ReffEmpDate"), IsoDate("2004-12-01")}}},
        {"f",
         "V",
         "",
         4,
         "2005-01-01",
         45,
         1,
         {{QStringLiteral("WIAServRefferdDate"), IsoDate("2005-01-01")},
          {QStringLiteral("ReffSuppServDate"), IsoDate("2005-06-30")}}},
        {"g", "V", "", 6, "2005-02-01", 54},
        {"h", "V", "", 7, "2005-02-01", 55},
        {"i", "V", "", 8, "2005-02-01", std::nullopt},
        // Never counted: an older registration, a duplicate, a record not active in the
        // window whatever its services, a customer satisfaction row.
        {"n", "N", "", 1, "2005-02-01", 30},
        {"z", "V", "", 0, "2005-02-01", 30},
        {"x",
         "V",
         "",
         1,
         "2004-06-30",
         30,
         1,
         {{QStringLiteral("CareerGuidanceDate"), IsoDate("2005-01-01")},
          {QStringLiteral("ReffEmpDate"), IsoDate("2005-01-01")}}},
        {"s", "9002C/A1-12", "", 99, "2005-02-01", 30},
        {"m", "V", "", 9, "2005-03-01", 30, 1, {{QStringLiteral("MSFW"), 1}}, true},
    };
    for (const JobSeeker& r : records)
        insertJobSeeker(r);
    insertReported(4, 3);
    insertReported(4, 1);
    insertReported(5, 3); // 9002C's: never copied by 9002A
}

QVector<ResultRow> expectedServicesToJobSeekers()
{
    const char* all = "a b c d e f g h i m";
    const struct {
        int seq;
        const char* desc;
        const char* members;
    } lines[] = {
        {1, "Total Active Job Seekers", all},
        {2, "Veterans and TSM Job Seekers", "a"},
        {3, "MSFW", "b m"},
        {4, "Interstate", "c"},
        {5, "Male", "a d e f g h i m"},
        {6, "Female", "b"},
        {7, "Youth", "b c"},
        {8, "Adult(19 and over)", "a d e f g h m"},
        {9, "19 - 44", "d e m"},
        {10, "45 - 54", "f g"},
        {11, "55 and over", "h"},
        {12, "Received Staff-Assisted Services", "c"},
        {13, "Career Guidance", "d"},
        {14, "Job Search Activities", "e"},
        {15, "Referred to Employment", "e"},
        {16, "Referred to WIA Services", "f"},
        {17, "Referred to Support Services", "f"},
    };
    QVector<ResultRow> rows;
    for (const auto& l : lines) {
        const QStringList markers = l.seq == 3 ? QStringList{QStringLiteral("H19")} : QStringList{};
        rows << ResultRow{l.seq, QLatin1String(l.desc), countCells(QLatin1String(l.members), markers)};
    }
    return rows;
}

Cells reportedCells(int progsrc, int count = 20)
{
    Cells cells;
    for (int i = 0; i < count; ++i)
        cells << double(1000 + progsrc * 100 + i);
    return cells;
}

// Inserts a reported row's expected '99' row after the count line of the same seq.
void addReported(QVector<ResultRow>& rows, int seq, const Cells& cells, const QString& desc = QStringLiteral("99"))
{
    int at = 0;
    while (at < rows.size() && (rows[at].seq < seq || (rows[at].seq == seq && rows[at].desc < desc)))
        ++at;
    rows.insert(at, ResultRow{seq, desc, cells});
}

TEST_P(EtaBuilders, ServicesToJobSeekersCountEveryCellOfEveryLine)
{
    seedServicesToJobSeekers();
    const ExecResult r = buildReport(QStringLiteral("A"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    QVector<ResultRow> expected = expectedServicesToJobSeekers();
    addReported(expected, 1, reportedCells(4));
    addReported(expected, 3, reportedCells(4));
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1")), expected);
}

TEST_P(EtaBuilders, RecordFilterRestrictsTheCountLinesOnly)
{
    seedServicesToJobSeekers();
    Exec(QStringLiteral("update tblETA9002A set Office = 'North' where SSN in ('a', 'b', 'm')"));
    G().gRecFilter = QStringLiteral("Office='North' ");
    const ExecResult r = buildReport(QStringLiteral("A"), GetParam() == Backend::Server);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QVector<ResultRow> rows = resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1"));
    ASSERT_EQ(rows.size(), 19);                 // in seq order, a reported row before its line
    EXPECT_EQ(rows[0].cells, reportedCells(4)); // reported rows are the state's, whatever the filter
    EXPECT_EQ(rows[1].cells, countCells(QStringLiteral("a b m")));
    EXPECT_EQ(rows[3].cells, reportedCells(4));
    EXPECT_EQ(rows[4].cells, countCells(QStringLiteral("b m"), {QStringLiteral("H19")}));
    EXPECT_EQ(rows[5].cells, countCells(QString())); // interstate: nobody of the office
}

// The filter built from an office of any text (apostrophes, other scripts, characters
// beyond 16 bits, what looks like a placeholder) counts the office's records exactly as a
// filter on a plain name does.
TEST_P(EtaBuilders, RecordFilterOfAnyOfficeTextCountsLikeAPlainName)
{
    seedServicesToJobSeekers();
    QVector<ResultRow> plain;
    for (const char* office :
         {"North", "O'Brien", "\xE6\xBC\xA2\xE5\xAD\x97", "\xF0\x9F\x98\x80", "N\xF0\x9F\x98\x80'rth", "%2", "X%1"}) {
        const QString value = QString::fromUtf8(office);
        SCOPED_TRACE(value.toStdString());
        Exec(QStringLiteral("update tblETA9002A set Office = 'South'"));
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblETA9002A set Office = ? where SSN in ('a', 'b', 'm')"),
                                      {value}));
        G().gRecFilter = BuildRecordFilter(value, QString(), QString()).condition;
        const ExecResult r = buildReport(QStringLiteral("A"));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const QVector<ResultRow> rows = resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1"));
        if (plain.isEmpty()) {
            plain = rows;
            ASSERT_EQ(rows.size(), 19);
            EXPECT_EQ(rows[1].cells, countCells(QStringLiteral("a b m")));
        } else {
            ExpectRows(rows, plain);
        }
    }
}

// The 9002C records (EER window 10/1/2003 to 9/30/2004, retention 1/1/2003 to 3/31/2003).
void seedOutcomesOfJobSeekers()
{
    const QVariant anyDate = IsoDate("2010-01-01");
    const JobSeeker records[] = {
        // Registered on the EER window's first day, served at some time: line 11 too.
        {"c1", "V", "", 1, "2003-10-01", 44, 1, {{QStringLiteral("StaffAssistServDate"), anyDate}}},
        {"c2", "T", "", 11, "2004-09-30", 17},      // a youth of any age; the window's last day
        {"c3", "T", "T", 1, "2004-01-01", 30},      // an older transitioning service member: out
        {"c4", "N", "T", 1, "2004-01-01", 30},      // out
        {"c5", "N", "", 3, "2004-01-01", 45},       // an older registration without the mark: in
        {"c6", "V", nullptr, 13, "2004-02-01", 55}, // no mark at all: in
        {"c7", "V", "", 17, "2004-02-01", 54},      // sub-population 17: the base only
        {"c8", "V", "", 18, "2004-10-01", 30},      // a day after the window
        {"c9", "V", "", 2, "2003-02-01", 30},       // retention
        {"c10", "V", "", 5, "2003-03-31", 30},      // retention base only, on its last day
        {"c11", "V", "", 7, "2002-01-01", 30},      // before the retention window
        {"c12", "V", "", 4, "2003-01-01", 54},      // retention, on its first day
        {"c0", "V", "", 0, "2004-01-01", 30},       // a duplicate
        {"m",
         "V",
         "",
         9,
         "2004-03-01",
         30,
         1,
         {{QStringLiteral("StaffAssistServDate"), anyDate}, {QStringLiteral("MSFW"), 1}},
         true},
    };
    for (const JobSeeker& r : records)
        insertJobSeeker(r);
    insertReported(5, 8);
    insertReported(5, 9);
    insertReported(4, 1); // 9002A's: never copied by 9002C
    InsertRow(QStringLiteral("tblETA9002A"),
              {{QStringLiteral("OBS"), 12},
               {QStringLiteral("SSN"), QStringLiteral("Customers' score")},
               {QStringLiteral("spopnum"), 99},
               {QStringLiteral("rType"), QStringLiteral("9002C/A1-12")},
               {QStringLiteral("JobSeeker"), 77.5}});
    InsertRow(QStringLiteral("tblETA9002A"),
              {{QStringLiteral("OBS"), 13},
               {QStringLiteral("SSN"), QStringLiteral("Surveys")},
               {QStringLiteral("spopnum"), 99},
               {QStringLiteral("rType"), QStringLiteral("9002C/A1-13")},
               {QStringLiteral("JobSeeker"), 410}});
}

const QStringList kAllBut5 = {
    QStringLiteral("B2"),  QStringLiteral("B3"),  QStringLiteral("D5"),  QStringLiteral("D6"),  QStringLiteral("E7"),
    QStringLiteral("E8"),  QStringLiteral("E9"),  QStringLiteral("E10"), QStringLiteral("E11"), QStringLiteral("E12"),
    QStringLiteral("E13"), QStringLiteral("F14"), QStringLiteral("F15"), QStringLiteral("F16"), QStringLiteral("F17")};
const QStringList kAllBut2 =
    kAllBut5 + QStringList{QStringLiteral("G18"), QStringLiteral("H19"), QStringLiteral("I20")};

// A rate cell: over a zero base 0 on the desktop database and Null on the server; over a
// Null base, or with a Null numerator over a base above 0, Null on both.
std::optional<double> rateOf(const std::optional<double>& numerator, const std::optional<double>& base, bool server)
{
    if (!base || (*base == 0 && server) || (!numerator && *base != 0))
        return std::nullopt;
    return *base == 0 ? 0.0 : *numerator / *base * 100;
}

Cells rateCells(const Cells& numerator, const Cells& base, const QStringList& markers, bool server)
{
    Cells cells;
    const QStringList& result = JobSeekerResultColumns();
    for (int i = 0; i < result.size(); ++i)
        cells << (markers.contains(result[i]) ? std::optional(9999999.0) : rateOf(numerator[i], base[i], server));
    return cells;
}

QVector<ResultRow> expectedOutcomes(bool retention, bool server)
{
    const Cells l1 = countCells(QStringLiteral("c1 c2 c5 c6 m"));
    const Cells l6 = countCells(QStringLiteral("c1 c2 c5 c6 c7 m"), kAllBut5);
    // Without a retention window the retention lines take every registration date.
    const Cells l8 = countCells(retention ? QStringLiteral("c9 c12") : QStringLiteral("c1 c5 c9 c12"));
    const Cells l9 =
        countCells(retention ? QStringLiteral("c9 c10 c12") : QStringLiteral("c1 c5 c9 c10 c11 c12"), kAllBut2);
    QVector<ResultRow> rows = {
        {1, QStringLiteral("Entered Employment"), l1},
        {2, QStringLiteral("Entered Employment(Youth)"), countCells(QStringLiteral("c2 c6"))},
        {3, QStringLiteral("Entered Employment(19-44)"), countCells(QStringLiteral("c1 m"))},
        {4, QStringLiteral("Entered Employment(45-55)"), countCells(QStringLiteral("c5"))},
        {5, QStringLiteral("Entered Employment(55 and over)"), countCells(QStringLiteral("c6"))},
        {6, QStringLiteral("Entered Employment Rate Base"), l6},
        {7, QStringLiteral("Entered Employment Rate"), rateCells(l1, l6, kAllBut5, server)},
        {8, QStringLiteral("Employment Retention at Six Mo."), l8},
        {9, QStringLiteral("Employment Retention at Six Mo. Base"), l9},
        {10, QStringLiteral("Employment Retention Rate at Six Mo."), rateCells(l8, l9, kAllBut2, server)},
        {11, QStringLiteral("Entered Employment Follow S-A Services"), countCells(QStringLiteral("c1 m"), kAllBut2)},
    };
    addReported(rows, 8, reportedCells(5));
    addReported(rows, 9, reportedCells(5));
    Cells score = Cells(20, 9999999.0), surveys = score;
    score[0] = 77.5;
    surveys[0] = 410;
    addReported(rows, 12, score, QStringLiteral("Customers' score"));
    addReported(rows, 13, surveys, QStringLiteral("Surveys"));
    return rows;
}

TEST_P(EtaBuilders, OutcomesOfJobSeekersCountEveryCellOfEveryLine)
{
    seedOutcomesOfJobSeekers();
    const bool server = GetParam() == Backend::Server;
    for (const bool retention : {true, false}) {
        SCOPED_TRACE(retention ? "with a retention window" : "without a retention start");
        if (!retention)
            G().gRptCDRetStart.clear(); // the end alone makes no window
        const ExecResult r = buildReport(QStringLiteral("C"));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ExpectRows(resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1")),
                   expectedOutcomes(retention, server));
    }
}

TEST_P(EtaBuilders, RatesKeepTheirFractionAndFollowTheDialectOverZeroAndNullBases)
{
    // Line 1 counts one record and line 6 three; no record has a C4 or a G18 value.
    const QMap<QString, QVariant> noC4 = {{QStringLiteral("EligClaimant"), 0},
                                          {QStringLiteral("Disability"), QVariant()}};
    insertJobSeeker({"r1", "V", "", 1, "2004-01-01", 30, 1, noC4});
    insertJobSeeker({"r2", "V", "", 17, "2004-01-01", 30, 1, noC4});
    insertJobSeeker({"r3", "V", "", 18, "2004-01-01", 30, 1, noC4});
    const bool server = GetParam() == Backend::Server;
    ASSERT_TRUE(buildReport(QStringLiteral("C"), server).ok);
    const QVector<ResultRow> rows = resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1"));
    ASSERT_EQ(rows.size(), 11);
    const Cells& rate = rows[6].cells;
    EXPECT_NEAR(*rate[0], 100.0 / 3, 1e-9);                         // 1 over 3
    EXPECT_EQ(rate[3], server ? std::nullopt : std::optional(0.0)); // over 0
    EXPECT_EQ(rate[17], std::nullopt);                              // over Null
    // No record at all in the retention window: its rate is Null on both back ends.
    EXPECT_EQ(rows[9].cells[0], std::nullopt);
}

TEST_P(EtaBuilders, EmptyWindowStillWritesEveryLineWithNullCells)
{
    seedServicesToJobSeekers();
    G().gRptABStart = QDate(1990, 1, 1);
    G().gRptABEnd = QDate(1990, 12, 31);
    ASSERT_TRUE(buildReport(QStringLiteral("A"), GetParam() == Backend::Server).ok);
    QVector<ResultRow> expected;
    for (const ResultRow& row : expectedServicesToJobSeekers())
        expected << ResultRow{row.seq, row.desc,
                              countCells(QString(), row.seq == 3 ? QStringList{QStringLiteral("H19")} : QStringList{})};
    addReported(expected, 1, reportedCells(4));
    addReported(expected, 3, reportedCells(4));
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1")), expected);
}

TEST_P(EtaBuilders, EachRunReplacesOnlyThisWorkstationsRowsOfTheSharedTable)
{
    seedServicesToJobSeekers();
    seedOutcomesOfJobSeekers();
    SignInForCounts(QStringLiteral("O'Hare-2"));
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);
    SignInForCounts(QStringLiteral("WS1"));
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);
    ASSERT_TRUE(buildReport(QStringLiteral("C")).ok);
    const QVector<ResultRow> mine = resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("WS1"));
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(mine.front().desc, QStringLiteral("Entered Employment")); // no 9002A row is left
    const QVector<ResultRow> theirs = resultRows(QStringLiteral("tblRptETA9002Atemp"), QStringLiteral("O'Hare-2"));
    // The other workstation's 9002A rows, id and all, untouched: 17 lines and the three
    // reported 9002A lines of both fixtures.
    ASSERT_EQ(theirs.size(), 20);
    EXPECT_EQ(theirs.back().desc, QStringLiteral("Referred to Support Services"));
}

TEST_P(EtaBuilders, WindowsAreCheckedBeforeAnythingChanges)
{
    seedServicesToJobSeekers();
    ASSERT_TRUE(buildReport(QStringLiteral("A")).ok);
    const auto rowCount = [] {
        return Value(QStringLiteral("select count(*) from tblRptETA9002Atemp where WSId = 'WS1'"));
    };
    const QString before = rowCount();
    struct Case {
        const char* letter;
        std::function<void(ProgramValues&)> spoil;
        const char* window;
    };
    const Case cases[] = {
        {"A", [](ProgramValues& g) { g.gRptABEnd = QDate(); }, "ETA9002 A,B and E"},
        {"C", [](ProgramValues& g) { g.gRptCDStart.clear(); }, "ETA9002 C/D EER"},
        {"C", [](ProgramValues& g) { g.gRptCDEnd = QStringLiteral("13/45/2004"); }, "ETA9002 C/D EER"},
        {"C", [](ProgramValues& g) { g.gRptCDRetEnd.clear(); }, "ETA9002 C/D Retention"},
    };
    for (const Case& c : cases) {
        SignInForCounts();
        c.spoil(G());
        const ExecResult r = buildReport(QLatin1String(c.letter));
        EXPECT_FALSE(r.ok) << c.window;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.window))) << r.error.toStdString();
        EXPECT_EQ(rowCount(), before) << c.window;
    }
}

TEST_P(EtaBuilders, ADatabaseErrorPartWayKeepsTheRowsBeforeItAndReachesTheCaller)
{
    seedOutcomesOfJobSeekers();
    // Without tblsystem's population 1 row the rate lines are missing; without tblsystem
    // itself the first rate statement fails after the count lines were written.
    Exec(QStringLiteral("alter table tblsystem rename to tblsystem_gone"));
    const ExecResult r = buildReport(QStringLiteral("C"));
    Exec(QStringLiteral("alter table tblsystem_gone rename to tblsystem"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblRptETA9002Atemp where WSId = 'WS1'")), QStringLiteral("9"));
}

// ---- 9002B and 9002D over the veteran record table, 9002E over the job openings ----

// Values of the counted columns of one fixture record, by its id: the 21 band columns of
// tblETA9002B or the 24 columns of tblETA9002E, in the order of the record columns.
QMap<QString, QVector<double>> gCounted;

// The band columns of a veteran record: all 1, those of a Vietnam-era veteran aged 19 to
// 44 alone, or (mapping) the values 1 to 21, so that each result cell shows which record
// columns it summed.
enum class Bands { Ones, VietnamEra19To44, Mapping };

struct Veteran {
    const char* id;
    const char* rType;
    int spopnum;
    const char* regdate;
    int gender = 1;
    QMap<QString, QVariant> dates = {};
    Bands bands = Bands::Ones;
};

void insertVeteran(const Veteran& r)
{
    const QStringList& record = VeteranRecordColumns();
    QVector<double> counted(record.size(), r.bands == Bands::Ones ? 1 : 0);
    if (r.bands == Bands::Mapping)
        for (int i = 0; i < counted.size(); ++i)
            counted[i] = i + 1;
    if (r.bands == Bands::VietnamEra19To44)
        counted[record.indexOf(QStringLiteral("VietnamEraVet19-44"))] =
            counted[record.indexOf(QStringLiteral("VietnamEraVetTot"))] = 1;
    gCounted.insert(QLatin1String(r.id), counted);
    ColumnValues values = {
        {QStringLiteral("OBS"), ++gObs},
        {QStringLiteral("SSN"), QLatin1String(r.id)},
        {QStringLiteral("rType"), QLatin1String(r.rType)},
        {QStringLiteral("spopnum"), r.spopnum},
        {QStringLiteral("regdate"), IsoDate(r.regdate)},
        {QStringLiteral("gender"), r.gender},
        {QStringLiteral("progsrc"), 0},
    };
    for (int i = 0; i < record.size(); ++i)
        values.push_back({record[i], counted[i]});
    for (auto it = r.dates.begin(); it != r.dates.end(); ++it)
        values.push_back({it.key(), it.value()});
    InsertRow(QStringLiteral("tblETA9002B"), values);
}

// The veteran fixture (A/B window 7/1/2004 to 6/30/2005, EER window 10/1/2003 to 9/30/2004,
// retention 1/1/2003 to 3/31/2003). The b records are in sub-populations that no 9002D
// line takes; the d records are active in the A/B window by no date. The lines each record
// counts in are worked out in the expectations below.
void seedVeterans()
{
    const auto on = [](const char* day, std::initializer_list<const char*> columns) {
        QMap<QString, QVariant> dates;
        for (const char* column : columns)
            dates.insert(QLatin1String(column), IsoDate(day));
        return dates;
    };
    QMap<QString, QVariant> federal =
        on("2005-02-01", {"ReffFedTrainDate", "PlacedFedTrainDate", "ReffFedJobDate", "PlacedFedJobDate"});
    federal.insert(QStringLiteral("ReffFCJLJobDate"), IsoDate("2005-06-30"));   // the window's last day
    federal.insert(QStringLiteral("PlacedFCJLJobDate"), IsoDate("2005-07-01")); // the day after
    const Veteran records[] = {
        {"b1", "V", 11, "2004-07-01", 1},                              // registered on the first day
        {"b2", "V", 12, "2005-06-30", 2, {}, Bands::VietnamEra19To44}, // on the last day
        // Registered the day after; active through a DVOP service only: not in line 4.
        {"b3", "V", 13, "2005-07-01", 1, on("2005-01-01", {"StaffAssistServDateDvop", "CareerGuidanceDate"})},
        // Active through an LVER service only; neither male nor female.
        {"b4", "V", 14, "2003-06-01", 3, on("2004-12-01", {"StaffAssistServDateLver", "JobSearchDate", "ReffEmpDate"})},
        // Registered the day before the window, active through a staff-assisted service.
        {"b5", "V", 15, "2004-06-30", 1,
         on("2004-08-01", {"StaffAssistServDate", "WIASerReffEndDate", "ReffSuppServDate", "CaseMgmtServDate"})},
        {"b6", "V", 16, "2005-02-01", 2, federal},
        // Not active in the window whatever its services; a duplicate.
        {"bx", "V", 18, "2004-06-30", 1, on("2005-01-01", {"CareerGuidanceDate", "ReffEmpDate"})},
        {"b0", "V", 0, "2005-02-01", 1},
        // An older registration: out of 9002B, in 9002D.
        {"n", "N", 1, "2004-08-01", 1, on("2004-08-01", {"StaffAssistServDate"})},
        // Registered on the EER window's last day, inside the A/B window.
        {"m", "V", 9, "2004-09-30", 1, on("2004-09-30", {"StaffAssistServDate"}), Bands::Mapping},
        // Registered on the EER window's first day, served at a date outside every window.
        {"d1", "V", 1, "2003-10-01", 1, on("2010-01-01", {"StaffAssistServDate"})},
        {"d2", "V", 1, "2004-01-15", 1},                                             // no service date
        {"d3", "V", 17, "2004-02-01", 1, on("2004-02-01", {"StaffAssistServDate"})}, // the bases only
        {"d4", "V", 5, "2004-03-01", 1, on("2004-03-01", {"StaffAssistServDate"})},
        {"d5", "N", 3, "2004-10-01"},  // the day after the EER window
        {"d6", "V", 2, "2003-02-01"},  // retention
        {"d7", "V", 7, "2003-03-31"},  // retention base only, on its last day
        {"d8", "V", 4, "2003-01-01"},  // retention, on its first day
        {"d9", "V", 10, "2002-12-31"}, // the day before the retention window
        {"d10", "V", 6, "2003-09-30"}, // the day before the EER window
    };
    for (const Veteran& r : records)
        insertVeteran(r);
    const QString table = QStringLiteral("tblETA9002B");
    // 9002B's lines 1 and 15, 9002D's line 3, and a line of VETS-200 A, never copied.
    const std::pair<int, int> reported[] = {{6, 1}, {6, 15}, {7, 3}, {1, 1}};
    for (const auto& [progsrc, obs] : reported)
        insertReportedRow(table, VeteranRecordColumns(), progsrc, obs, {{QStringLiteral("progsrc"), progsrc}});
}

// The cells of a line over the records `members`: each result column adds the record
// columns `sources` gives it; markers where `marked`; Null when nothing is counted.
Cells countedCells(const QString& members, int columns, const std::function<QVector<int>(int)>& sources,
                   const std::function<bool(int)>& marked = {})
{
    Cells cells;
    for (int c = 0; c < columns; ++c) {
        if (marked && marked(c))
            cells << 9999999.0;
        else if (members.isEmpty())
            cells << std::nullopt;
        else {
            double sum = 0;
            for (const QString& id : members.split(QLatin1Char(' ')))
                for (int source : sources(c))
                    sum += gCounted.value(id).value(source);
            cells << sum;
        }
    }
    return cells;
}

// A 9002B line: A1 to A4 add the Vietnam-era band (record columns 8 to 11) to the
// veterans' band; lines 15 and 16 have no cell in groups A, C and D.
Cells servicesCells(const QString& members, bool federalContractorLine = false)
{
    return countedCells(
        members, 21,
        [](int c) {
            return c < 4 ? QVector<int>{c, c + 8} : QVector<int>{c};
        },
        [&](int c) { return federalContractorLine && c < 16 && (c < 4 || c >= 8); });
}

// A 9002D line: each column its own record column.
Cells outcomesCells(const QString& members)
{
    return countedCells(members, 21, [](int c) { return QVector<int>{c}; });
}

Cells veteranRates(const Cells& numerator, const Cells& base, bool server)
{
    Cells cells;
    for (int i = 0; i < base.size(); ++i)
        cells << rateOf(numerator[i], base[i], server);
    return cells;
}

QVector<ResultRow> expectedServicesToVeterans()
{
    const char* all = "b1 b2 b3 b4 b5 b6 m";
    const struct {
        int seq;
        const char* desc;
        const char* members;
    } lines[] = {
        {1, "Total Active Veteran and TSM Job Seekers", all},
        {2, "Male", "b1 b3 b5 m"},
        {3, "Female", "b2 b6"},
        {4, "Received Staff-Assisted Services", "b5 m"},
        {5, "Career Guidance", "b3"},
        {6, "Job Search Activities", "b4"},
        {7, "Referred to Employment", "b4"},
        {8, "Referred to WIA Services", "b5"},
        {9, "Referred to Support Services", "b5"},
        {10, "Provided Case Management Services", "b5"},
        {11, "Referred to Federal Training", "b6"},
        {12, "Placed in Federal Training", "b6"},
        {13, "Referred to Federal Job", "b6"},
        {14, "Placed in Federal Job", "b6"},
        {15, "Referred to FCJL Jobs", "b6"},
        {16, "Placed in FCJL Jobs", ""},
    };
    QVector<ResultRow> rows;
    for (const auto& l : lines)
        rows << ResultRow{l.seq, QLatin1String(l.desc), servicesCells(QLatin1String(l.members), l.seq >= 15)};
    addReported(rows, 1, reportedCells(6, 21));
    addReported(rows, 15, reportedCells(6, 21));
    return rows;
}

QVector<ResultRow> expectedOutcomesOfVeterans(bool retention, bool server)
{
    const Cells l1 = outcomesCells(QStringLiteral("n m d1 d2 d4"));
    const Cells l2 = outcomesCells(QStringLiteral("n m d1 d2 d3 d4"));
    // Without a retention window the retention lines take every registration date.
    const Cells l4 = outcomesCells(retention ? QStringLiteral("d6 d8") : QStringLiteral("n d1 d2 d5 d6 d8"));
    const Cells l5 =
        outcomesCells(retention ? QStringLiteral("d6 d7 d8") : QStringLiteral("n d1 d2 d4 d5 d6 d7 d8 d9"));
    const Cells l7 = outcomesCells(QStringLiteral("n m d1 d4"));
    const Cells l8 = outcomesCells(QStringLiteral("n m d1 d3 d4"));
    QVector<ResultRow> rows = {
        {1, QStringLiteral("Entered Employment"), l1},
        {2, QStringLiteral("Entered Employment Rate Base"), l2},
        {3, QStringLiteral("Entered Employment Rate"), veteranRates(l1, l2, server)},
        {4, QStringLiteral("Employment Retention at Six Months"), l4},
        {5, QStringLiteral("Employment Retention at Six Months Base"), l5},
        {6, QStringLiteral("Employment Retention Rate at Six Months"), veteranRates(l4, l5, server)},
        {7, QStringLiteral("Entered Employment Follow S-A Services"), l7},
        {8, QStringLiteral("Entered Employment Follow S-A Services Base"), l8},
        {9, QStringLiteral("Entered Employment Follow S-A Services Rate"), veteranRates(l7, l8, server)},
    };
    addReported(rows, 3, reportedCells(7, 21)); // beside the computed rate, which it leaves alone
    return rows;
}

// An opening of tblETA9002E: all 24 counted columns 1, or with `mapping` the values 1
// to 24.
struct Opening {
    const char* id;
    const char* sector; // nullptr: Null
    const char* emptype;
    const char* empId; // nullptr: Null
    const char* received;
    bool mapping = false;
    const char* office = "South";
};

void insertOpening(const Opening& r)
{
    const QStringList& record = JobOpeningRecordColumns();
    QVector<double> counted(record.size(), 1);
    if (r.mapping)
        for (int i = 0; i < counted.size(); ++i)
            counted[i] = i + 1;
    gCounted.insert(QLatin1String(r.id), counted);
    ColumnValues values = {
        {QStringLiteral("OBS"), ++gObs},
        {QStringLiteral("EmpId"), r.empId ? QVariant(QLatin1String(r.empId)) : QVariant()},
        {QStringLiteral("rType"), QStringLiteral("V")},
        {QStringLiteral("dtRecJobOpen"), IsoDate(r.received)},
        {QStringLiteral("emptype"), QLatin1String(r.emptype)},
        {QStringLiteral("NeicsCode"), r.sector ? QVariant(QLatin1String(r.sector)) : QVariant()},
        {QStringLiteral("Office"), QLatin1String(r.office)},
    };
    for (int i = 0; i < record.size(); ++i)
        values.push_back({record[i], counted[i]});
    InsertRow(QStringLiteral("tblETA9002E"), values);
}

// The job openings (A/B window 7/1/2004 to 6/30/2005) and the lines each one counts in.
void seedJobOpenings()
{
    const Opening records[] = {
        {"e1", "11", "PRIV", "E1", "2004-07-01"},                  // 1, 2; received on the first day
        {"e2", "31", "FCJL", "E2", "2005-06-30", false, "North"},  // 1, 6, 22; on the last day
        {"e3", "33", "PRIV", "E2", "2004-12-01"},                  // 1, 6; the same employer
        {"e4", "", "PRIV", nullptr, "2004-12-01", false, "North"}, // 1 only; no employer id
        {"e5", "99", "FCJL", nullptr, "2004-12-01"},               // 1, 22; an unlisted sector
        {"e6", "45", "PRIV", "E3", "2005-01-01"},                  // 1, 8
        {"e7", "44", "PRIV", "E9", "2004-06-30"},                  // the day before: nowhere
        {"e8", "92", "FCJL", "E8", "2005-07-01"},                  // the day after: nowhere
        {"e9", "49", "FCJL", "E5", "2005-02-01"},                  // 1, 9, 22
        {"e10", "34", "PRIV", "E1", "2005-03-01"},                 // 1 only: between two ranges
        {"e11", nullptr, "PRIV", "E6", "2005-03-01"},              // 1 only: no sector at all
        {"m", "62", "PRIV", "E4", "2005-04-01", true, "North"},    // 1, 17
    };
    for (const Opening& r : records)
        insertOpening(r);
    // The state's rows carry no opening date; their employer id is 99.
    for (int obs : {1, 23})
        insertReportedRow(QStringLiteral("tblETA9002E"), JobOpeningRecordColumns(), 0, obs,
                          {{QStringLiteral("EmpId"), QStringLiteral("99")}});
}

const char* const kSectors[] = {
    "11 - Agriculture, Forestry, Fishing, and Hunting",
    "21 - Mining",
    "22 - Utilities",
    "23 - Construction",
    "31-33 - Manufacturing",
    "42 - Wholesale Trade",
    "44-45 - Retail Trade",
    "48-49 - Transportation and Warehousing",
    "51 - Information",
    "52 - Finance and Insurance",
    "53 - Real Estate and Rental and Leasing",
    "54 - Professional, Scientific and Technical Services",
    "55 - Management of Companies and Enterprises",
    "56 - Admin. And Spt. Waste Mgt. And Remediation Svcs.",
    "61 - Educational Services",
    "62 - Health Care and Social Assistance",
    "71 - Arts, Entertainment, and Recreation",
    "72 - Accommodation and Food Services",
    "81 - Other Services",
    "92 - Public Administration",
};

// Lines 22 to 24 hold A1 alone.
Cells firstCell(double value)
{
    Cells cells(24, 9999999.0);
    cells[0] = value;
    return cells;
}

// The rows of 9002E: lines 1 to 21 over `total` and the members of each sector line
// (`sectors`: seq -> members), then the three counts of lines 22 to 24.
QVector<ResultRow> expectedJobOpenings(const QString& total, const QMap<int, QString>& sectors, double federalOpenings,
                                       double federalEmployers, double employers)
{
    const auto sums = [](const QString& members) {
        return countedCells(members, 24, [](int c) { return QVector<int>{c}; });
    };
    QVector<ResultRow> rows = {{1, QStringLiteral("1 - Total Openings Received"), sums(total)}};
    for (int seq = 2; seq <= 21; ++seq)
        rows << ResultRow{seq, QLatin1String(kSectors[seq - 2]), sums(sectors.value(seq))};
    rows << ResultRow{22, QStringLiteral("2 - Federal Contractor Job Listings"), firstCell(federalOpenings)}
         << ResultRow{23, QStringLiteral("3 - Federal Contractors"), firstCell(federalEmployers)}
         << ResultRow{24, QStringLiteral("4 - Total Employers"), firstCell(employers)};
    addReported(rows, 1, reportedCells(0, 24));
    addReported(rows, 23, reportedCells(0, 24));
    return rows;
}

class VeteranAndOpeningBuilders : public EtaBuilders {
protected:
    void SetUp() override
    {
        EtaBuilders::SetUp();
        Exec(QStringLiteral("delete from tblETA9002B"));
        Exec(QStringLiteral("delete from tblETA9002E"));
        gCounted.clear();
    }
};

TEST_P(VeteranAndOpeningBuilders, ServicesToVeteransCountEveryCellOfEveryLine)
{
    seedVeterans();
    const ExecResult r = buildReport(QStringLiteral("B"), GetParam() == Backend::Server);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QVector<ResultRow> rows = resultRows(QStringLiteral("tblRptETA9002Btemp"), QStringLiteral("WS1"));
    ExpectRows(rows, expectedServicesToVeterans());
    // Line 3 by hand: the Vietnam-era veteran aged 19-44 adds 1 to A1 and to C9 (and to
    // A4 and C12, its total), the all-ones record 2 to each group A cell and 1 elsewhere.
    ASSERT_EQ(rows[3].desc, QStringLiteral("Female"));
    const Cells& female = rows[3].cells;
    EXPECT_EQ(female[0], 3.0);  // A1
    EXPECT_EQ(female[1], 2.0);  // A2
    EXPECT_EQ(female[3], 3.0);  // A4
    EXPECT_EQ(female[8], 2.0);  // C9
    EXPECT_EQ(female[9], 1.0);  // C10
    EXPECT_EQ(female[20], 1.0); // F21
}

TEST_P(VeteranAndOpeningBuilders, OutcomesOfVeteransCountEveryCellOfEveryLine)
{
    seedVeterans();
    const bool server = GetParam() == Backend::Server;
    for (const bool retention : {true, false}) {
        SCOPED_TRACE(retention ? "with a retention window" : "without a retention start");
        if (!retention)
            G().gRptCDRetStart.clear();
        const ExecResult r = buildReport(QStringLiteral("D"));
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        ExpectRows(resultRows(QStringLiteral("tblRptETA9002Btemp"), QStringLiteral("WS1")),
                   expectedOutcomesOfVeterans(retention, server));
    }
}

TEST_P(VeteranAndOpeningBuilders, VeteranRatesKeepTheirFractionAndFollowTheDialectOverZeroAndNullBases)
{
    // Lines 1 and 2 count two and three records, lines 7 and 8 one and two; nobody has a
    // D16 value (0) or an F21 value (Null); nobody is in the retention window.
    const QMap<QString, QVariant> served = {{QStringLiteral("StaffAssistServDate"), IsoDate("2004-01-01")}};
    insertVeteran({"r1", "V", 1, "2004-01-01", 1, served});
    insertVeteran({"r2", "V", 3, "2004-01-01", 1});
    insertVeteran({"r3", "V", 17, "2004-01-01", 1, served});
    Exec(QStringLiteral("update tblETA9002B set DisabledVetTot = 0, NewlySepVetTot = null"));
    const bool server = GetParam() == Backend::Server;
    ASSERT_TRUE(buildReport(QStringLiteral("D"), server).ok);
    const QVector<ResultRow> rows = resultRows(QStringLiteral("tblRptETA9002Btemp"), QStringLiteral("WS1"));
    ASSERT_EQ(rows.size(), 9);
    const Cells& entered = rows[2].cells;
    EXPECT_NEAR(*entered[0], 200.0 / 3, 1e-9); // 2 over 3: 66.66...
    EXPECT_NEAR(*entered[3], 200.0 / 3, 1e-9);
    EXPECT_EQ(entered[15], server ? std::nullopt : std::optional(0.0)); // D16 over 0
    EXPECT_EQ(entered[20], std::nullopt);                               // F21 over Null
    EXPECT_EQ(rows[5].cells, Cells(21, std::nullopt));                  // no record in the retention window
    EXPECT_NEAR(*rows[8].cells[0], 50.0, 1e-9);
}

TEST_P(VeteranAndOpeningBuilders, OutcomesOfVeteransReplaceThisWorkstationsServicesRowsOnly)
{
    seedVeterans();
    SignInForCounts(QStringLiteral("O'Hare-2"));
    ASSERT_TRUE(buildReport(QStringLiteral("B")).ok);
    SignInForCounts(QStringLiteral("WS1"));
    ASSERT_TRUE(buildReport(QStringLiteral("B")).ok);
    ASSERT_TRUE(buildReport(QStringLiteral("D")).ok);
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Btemp"), QStringLiteral("WS1")),
               expectedOutcomesOfVeterans(true, GetParam() == Backend::Server));
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Btemp"), QStringLiteral("O'Hare-2")),
               expectedServicesToVeterans());
}

TEST_P(VeteranAndOpeningBuilders, JobOpeningsCountEveryCellOfEveryLine)
{
    seedJobOpenings();
    G().gPopType = QStringLiteral("2");
    const ExecResult r = buildReport(QStringLiteral("E"), GetParam() == Backend::Server);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Employers: E1, E2, E3, E4, E5, E6 and the openings without an id as one; of the
    // federal contractors E2, E5 and the one without an id.
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Etemp"), QStringLiteral("WS1")),
               expectedJobOpenings(QStringLiteral("e1 e2 e3 e4 e5 e6 e9 e10 e11 m"),
                                   {{2, QStringLiteral("e1")},
                                    {6, QStringLiteral("e2 e3")},
                                    {8, QStringLiteral("e6")},
                                    {9, QStringLiteral("e9")},
                                    {17, QStringLiteral("m")}},
                                   3, 3, 7));
}

TEST_P(VeteranAndOpeningBuilders, JobOpeningsUnderAFilterAndInAnEmptyWindow)
{
    seedJobOpenings();
    G().gPopType = QStringLiteral("2");
    // The filter applies inside the employer counts too: E2, E4 and the one without an id.
    G().gRecFilter = QStringLiteral("Office='North'");
    ASSERT_TRUE(buildReport(QStringLiteral("E")).ok);
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Etemp"), QStringLiteral("WS1")),
               expectedJobOpenings(QStringLiteral("e2 e4 m"), {{6, QStringLiteral("e2")}, {17, QStringLiteral("m")}}, 1,
                                   1, 3));
    // No opening in the window: Null sums, and 0 openings and employers.
    G().gRecFilter.clear();
    G().gRptABStart = QDate(1990, 1, 1);
    G().gRptABEnd = QDate(1990, 12, 31);
    ASSERT_TRUE(buildReport(QStringLiteral("E")).ok);
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Etemp"), QStringLiteral("WS1")),
               expectedJobOpenings({}, {}, 0, 0, 0));
    // Without the population's tblsystem row the employer lines are not written.
    Exec(QStringLiteral("delete from tblsystem where PopType = 2"));
    ASSERT_TRUE(buildReport(QStringLiteral("E")).ok);
    QVector<ResultRow> withoutEmployers = expectedJobOpenings({}, {}, 0, 0, 0);
    withoutEmployers.removeIf([](const ResultRow& row) { return row.seq >= 23 && row.desc != QLatin1String("99"); });
    ExpectRows(resultRows(QStringLiteral("tblRptETA9002Etemp"), QStringLiteral("WS1")), withoutEmployers);
}

TEST_P(VeteranAndOpeningBuilders, TheirWindowsAreCheckedBeforeAnythingChanges)
{
    seedVeterans();
    seedJobOpenings();
    for (const char* letter : {"D", "E"})
        ASSERT_TRUE(buildReport(QLatin1String(letter)).ok) << letter;
    const auto rowsOf = [](const char* letter) {
        return resultRows(CatalogueEntry(QLatin1String(letter)).resultTable(), QStringLiteral("WS1"));
    };
    const QVector<ResultRow> outcomes = rowsOf("D"), openings = rowsOf("E");
    struct Case {
        const char* letter;
        std::function<void(ProgramValues&)> spoil;
        const char* window;
    };
    const Case cases[] = {
        {"B", [](ProgramValues& g) { g.gRptABStart = QDate(); }, "ETA9002 A,B and E"},
        {"D", [](ProgramValues& g) { g.gRptCDEnd = QStringLiteral("2/30/2004"); }, "ETA9002 C/D EER"},
        {"D", [](ProgramValues& g) { g.gRptCDRetEnd.clear(); }, "ETA9002 C/D Retention"},
        {"E", [](ProgramValues& g) { g.gRptABEnd = QDate(); }, "ETA9002 A,B and E"},
    };
    for (const Case& c : cases) {
        SignInForCounts();
        c.spoil(G());
        const ExecResult r = buildReport(QLatin1String(c.letter));
        EXPECT_FALSE(r.ok) << c.letter;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.window))) << r.error.toStdString();
    }
    ExpectRows(rowsOf("D"), outcomes);
    ExpectRows(rowsOf("E"), openings);
}

INSTANTIATE_TEST_SUITE_P(, VeteranAndOpeningBuilders, ::testing::Values(Backend::Desktop, Backend::Server),
                         BackendName);

// Both back ends give the same rows from the same fixtures, compared as the readers read
// them (a Null cell as 0).
TEST(EtaBackEnds, GiveTheSameRowsForTheVeteranAndJobOpeningReports)
{
    QMap<QString, QVector<ResultRow>> rows[2];
    for (const Backend backend : {Backend::Desktop, Backend::Server}) {
        RecordingUserInterface ui;
        BackendSession session(backend, ui);
        for (const char* table : {"tblETA9002B", "tblETA9002E"})
            Exec(QStringLiteral("delete from ") + QLatin1String(table));
        gCounted.clear();
        SignInForCounts();
        seedVeterans();
        seedJobOpenings();
        for (const char* letter : {"B", "D", "E"}) {
            ASSERT_TRUE(buildReport(QLatin1String(letter)).ok) << letter;
            rows[int(backend)][QLatin1String(letter)] =
                resultRows(CatalogueEntry(QLatin1String(letter)).resultTable(), QStringLiteral("WS1"));
        }
    }
    for (const char* letter : {"B", "D", "E"}) {
        SCOPED_TRACE(letter);
        const QVector<ResultRow>& desktop = rows[0][QLatin1String(letter)];
        QVector<ResultRow> server = rows[1][QLatin1String(letter)];
        ASSERT_FALSE(desktop.isEmpty());
        const auto asRead = [](QVector<ResultRow> read) {
            for (ResultRow& row : read)
                for (auto& c : row.cells)
                    c = c.value_or(0);
            return read;
        };
        ExpectRows(asRead(desktop), asRead(server));
    }
}

// The statements as text, kept under tests/reference so that a change to any of them
// shows in review. QZ_UPDATE_REFERENCE=1 rewrites the files.
TEST(EtaStatements, MatchTheReferenceRenderings)
{
    const struct {
        const char* stem;
        const CountReport& report;
    } reports[] = {{"eta9002a", Eta9002AReport()},
                   {"eta9002b", Eta9002BReport()},
                   {"eta9002c", Eta9002CReport()},
                   {"eta9002d", Eta9002DReport()},
                   {"eta9002e", Eta9002EReport()}};
    for (const auto& r : reports)
        ExpectReferenceRendering(r.report, QLatin1String(r.stem));
}

// The reference files hold one term per line, and the layout gives back the very statement.
TEST(EtaStatements, ReferenceLayoutPutsOneTermOnALine)
{
    const struct {
        const char* statement;
        const char* layout;
    } cases[] = {
        {"select a, sum(b) as s, (select max(x) from t where y = 1 and z = 2) from g where a between 1 and 2 "
         "and (b = 1 or c in (1, 2)) group by a, 2",
         "select a,\n    sum(b) as s,\n    (select max(x) from t where y = 1 and z = 2)\n  from g\n  where a between 1 "
         "and 2\n"
         "    and (b = 1\n        or c in (1, 2))\n  group by a,\n    2"},
        {"with g as (select case when a = 1 and b = 2 then 1 else 0 end + case when c = 'x, y' then 2 else 0 end as "
         "code from t)\nselect 1, 'It''s, and', iif(n = 0, 0, m) from g",
         "with g as (select case when a = 1 and b = 2 then 1 else 0 end\n        + case when c = 'x, y' then 2 else 0 "
         "end as code\n      from t)\nselect 1,\n    'It''s, and',\n    iif(n = 0, 0, m)\n  from g"},
        {"insert into t (seq, [A, B], C) values (?, ?, ?)",
         "insert into t (seq,\n        [A, B],\n        C) values (?, ?, ?)"},
        {"delete from t where WSId = 'W' and seq <> 0", "delete from t\n  where WSId = 'W'\n    and seq <> 0"},
    };
    for (const auto& c : cases) {
        const QString statement = QString::fromLatin1(c.statement);
        EXPECT_EQ(TermsPerLine(statement).toStdString(), c.layout);
        EXPECT_EQ(JoinTerms(TermsPerLine(statement)), statement);
    }
}

TEST(EtaStatements, RetentionTestOfEachDialect)
{
    const Condition retention = InWindow(QStringLiteral("regdate"), CountWindow::Retention);
    for (const bool server : {false, true}) {
        CountContext context;
        context.dialect = Dialect(server);
        EXPECT_EQ(retention.render(context), QString());
        context.windows.retentionStart = QDate(2003, 7, 1);
        context.windows.retentionEnd = QDate(2003, 9, 30);
        EXPECT_EQ(retention.render(context), QStringLiteral("(regdate >= '2003-07-01' and regdate <= '2003-09-30')"));
    }
}

INSTANTIATE_TEST_SUITE_P(, EtaBuilders, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

} // namespace
