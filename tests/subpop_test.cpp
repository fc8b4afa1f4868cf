// Sub-population assignment: the 21 group rules of the database, their precedence and the
// behaviour when a statement fails, on both back ends.
#include "import/SubPopulations.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <optional>

using namespace qz;
using namespace qz::test;

namespace {

// The signed-in report quarter of population 1: 200403 is January to March 2005.
constexpr int kPeriod = 200403;
// Registration dates against that report quarter.
const QDate kCurrent(2004, 5, 10); // 3 quarters before
// The first day of April to June 2003, so a date one day earlier would already count as 8 quarters
// back.
const QDate kBack7(2003, 4, 1);    // 7 quarters before
const QDate kBack8(2003, 2, 10);   // 8 quarters before
const QDate kBack9(2002, 11, 5);   // 9 quarters before
// The last day of July to September 2002, just beyond the 9-quarter range on its far side; such a
// record falls under rule 1 again, not rule 2.
const QDate kBack10(2002, 9, 30);  // 10 quarters before

using Wage = std::optional<double>; // nullopt: not reported yet (pending)
const Wage kPending = std::nullopt;

// One row of the table below, filled by position, so the order of the members must match the order
// of the values there.
struct Case {
    const char* what;
    int age;
    QDate rgdate; // invalid: no registration date
    int newEin1;  // a new employer in the first quarter after registration
    int newEin2;  // a new employer in the second quarter after
    // Wages of the four quarters after registration, RQ+1 to RQ+4. 0 means reported without wages,
    // which the rules keep apart from pending: with RQ+3 at 0 a record is in group 5, with RQ+3
    // pending in group 6.
    Wage w1, w2, w3, w4;
    int group; // expected spopnum, 0 for none
};

// The order matters: case k is stored as OBS k counted from 1, the tests name the records 31 and
// 32 directly, and kCases[3] serves as the group 2 example.
const Case kCases[] = {
    {"1: new employer, wages in RQ+3", 30, kCurrent, 1, 0, 100, 100, 100, 100, 1},
    {"1: registered 7 quarters back", 30, kBack7, 1, 0, 100, 100, 100, 100, 1},
    {"1: registered 10 quarters back", 30, kBack10, 1, 0, 100, 100, 100, 100, 1},
    {"2: as 1, 8 quarters back", 30, kBack8, 1, 0, 100, 100, 100, 100, 2},
    {"2: as 1, 9 quarters back", 19, kBack9, 1, 0, 100, 100, 100, 100, 2},
    {"3: new employer in RQ+2 only, wages in RQ+4", 30, kCurrent, 0, 1, 100, 100, kPending, 100, 3},
    {"4: as 3, 8 quarters back", 30, kBack8, 0, 1, 100, 100, 0, 100, 4},
    {"5: new employer, no wages in RQ+3", 30, kCurrent, 1, 0, 100, 100, 0, kPending, 5},
    {"6: new employer, RQ+3 pending", 30, kCurrent, 1, 0, 100, 100, kPending, kPending, 6},
    {"7: as 5, 9 quarters back", 45, kBack9, 1, 0, 100, 100, 0, 100, 7},
    {"8: new employer in RQ+2, no wages in RQ+4", 30, kCurrent, 0, 1, 100, 100, 100, 0, 8},
    {"9: new employer in RQ+2, RQ+4 pending", 30, kCurrent, 0, 1, 100, 100, 100, kPending, 9},
    {"10: as 8, 9 quarters back", 30, kBack9, 0, 1, 100, 100, 100, 0, 10},
    {"11: under 19, new employer", 18, kCurrent, 1, 0, kPending, kPending, kPending, kPending, 11},
    {"12: as 11, 8 quarters back", 18, kBack8, 1, 0, 0, 0, 0, 0, 12},
    {"13: under 19, new employer in RQ+2", 17, kCurrent, 0, 1, 0, 100, kPending, kPending, 13},
    {"14: as 13, 9 quarters back", 18, kBack9, 0, 1, 0, 100, 0, 0, 14},
    {"15: wages from the old employer, no new one", 40, kCurrent, 0, 0, 500, 0, 0, 0, 15},
    {"15: any age and quarter", 16, kBack8, 0, 0, 500, kPending, kPending, kPending, 15},
    {"16: no wages in RQ+1, old employer's wages in RQ+2", 40, kCurrent, 0, 0, 0, 300, kPending, kPending, 16},
    {"16: any age and quarter", 12, kBack9, 0, 0, 0, 300, 0, 0, 16},
    {"17: no wages in RQ+1 and RQ+2", 19, kCurrent, 0, 0, 0, 0, 100, 100, 17},
    {"18: as 17 under 19", 18, kBack7, 0, 0, 0, 0, kPending, kPending, 18},
    {"19: as 17, 8 quarters back", 55, kBack8, 0, 0, 0, 0, 0, 0, 19},
    {"20: as 18, 9 quarters back", 10, kBack9, 0, 0, 0, 0, 0, 0, 20},
    {"21: RQ+1 and RQ+2 pending", 30, kCurrent, 0, 0, kPending, kPending, kPending, kPending, 21},
    {"21: no wages in RQ+1, RQ+2 pending", 30, kBack8, 0, 0, 0, kPending, kPending, kPending, 21},
    {"none: under 19 with wages pending", 18, kCurrent, 0, 0, kPending, kPending, kPending, kPending, 0},
    {"none: RQ+3 pending 8 quarters back", 30, kBack8, 1, 0, 100, 100, kPending, kPending, 0},
    {"none: no registration date", 30, QDate(), 1, 0, 100, 100, 100, 100, 0},
    {"precedence: meets 3 and 17", 30, kCurrent, 0, 1, 0, 0, kPending, 100, 3},
    {"precedence: meets 6 and 21", 30, kCurrent, 1, 0, kPending, kPending, kPending, kPending, 6},
};

// A pending wage becomes an invalid QVariant, which InsertRow leaves out so that the column stays
// Null; a wage of 0 is a valid value and is written.
QVariant wage(const Wage& w)
{
    return w ? QVariant(*w) : QVariant();
}

// Stores a case as a record not yet assigned: spopnum 0, subpop empty and pop not written at all.
// The registration date goes in twice, as a number and as a date; OBS 6 gets RegDate 20040510,
// rgdate 2004-05-10, SSN6 and RandNo 1006. Without a date both columns are left out.
void insertCase(int obs, const Case& c)
{
    InsertRow(QStringLiteral("tblQZMaster1"),
              {{QStringLiteral("OBS"), obs},
               {QStringLiteral("SSN"), QStringLiteral("SSN%1").arg(obs)},
               {QStringLiteral("RegDate"),
                c.rgdate.isValid() ? QVariant(c.rgdate.toString(QStringLiteral("yyyyMMdd")).toInt()) : QVariant()},
               {QStringLiteral("1stQTRAfterRegAmt"), wage(c.w1)},
               {QStringLiteral("2ndQTRAfterRegAmt"), wage(c.w2)},
               {QStringLiteral("3rdQTRAfterRegAmt"), wage(c.w3)},
               {QStringLiteral("4thQTRAfterRegAmt"), wage(c.w4)},
               {QStringLiteral("subpop"), QStringLiteral("")},
               {QStringLiteral("spopnum"), 0},
               {QStringLiteral("RandNo"), 1000 + obs},
               {QStringLiteral("Age"), c.age},
               {QStringLiteral("rgdate"), c.rgdate.isValid() ? QVariant(c.rgdate) : QVariant()},
               {QStringLiteral("EIN+1in-1"), c.newEin1},
               {QStringLiteral("EIN+2in-1"), c.newEin2},
               {QStringLiteral("tempoffice"), QStringLiteral("")}});
}

// The view names begin with a digit and so need quoting: group 5 is "1sub5" on the server and
// [1sub5] on the desktop.
QString groupView(int group)
{
    return Dialect::current().isServer() ? QStringLiteral("\"1sub%1\"").arg(group)
                                         : QStringLiteral("[1sub%1]").arg(group);
}

// The groups whose views select the record, before any assignment.
QList<int> groupsOf(int obs)
{
    QList<int> groups;
    // Going upwards puts the group that takes precedence first in the list, which the first test
    // relies on when it reads element 0.
    for (int g = 1; g <= 21; ++g)
        if (!Rows(QStringLiteral("select obs from %1 where obs = ?").arg(groupView(g)), {obs}).isEmpty())
            groups << g;
    return groups;
}

void signInPeriod(int period)
{
    Exec(QStringLiteral("update tblsystem set Period = %1 where PopType = 1").arg(period));
}

// The signed-in period and every case, case k as OBS k.
void prepareAllCases()
{
    // The quarters back are counted from this period, so without it the cases 8 and 9 quarters
    // back would miss their groups.
    signInPeriod(kPeriod);
    int obs = 0;
    for (const Case& c : kCases)
        insertCase(++obs, c);
}

// Holds no state of its own: each test opens its session on the back end given as parameter, after
// the user interface that the session refers to.
class SubPopulations : public ::testing::TestWithParam<Backend> {};

TEST_P(SubPopulations, EachRecordGetsTheFirstGroupWhoseRuleItMeets)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    prepareAllCases();

    // The rules themselves: each record is selected by its own group, and the precedence
    // records by both of theirs.
    int obs = 0;
    for (const Case& c : kCases) {
        // value(0) gives 0 for an empty list, so a record that no view selects fails the
        // comparison below instead of reading past the end.
        const QList<int> groups = groupsOf(++obs);
        if (c.group == 0)
            EXPECT_TRUE(groups.isEmpty()) << c.what;
        else
            EXPECT_EQ(groups.value(0), c.group) << c.what;
    }
    // Stops the test when a case is added or removed, since the record numbers 31 and 32 below are
    // written out and may then point at other cases.
    ASSERT_EQ(std::size(kCases), 32u); // the two precedence records are the last
    // A new employer in RQ+2 with wages in RQ+4 meets rule 3, and zero wages in both RQ+1 and RQ+2
    // meet rule 17.
    EXPECT_EQ(groupsOf(31), (QList<int>{3, 17}));
    // The new employer with RQ+3 pending meets rule 6, and RQ+1 and RQ+2 pending meet rule 21.
    EXPECT_EQ(groupsOf(32), (QList<int>{6, 21}));

    AssignSubPopulations(ui);

    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    obs = 0;
    for (const Case& c : kCases) {
        const QVector<QStringList> row =
            Rows(QStringLiteral("select spopnum, subpop, pop from tblQZMaster1 where OBS = ?"), {++obs});
        // Ends the test here if the record is missing, because the lines below index row[0].
        ASSERT_EQ(row.size(), 1) << c.what;
        // Record 6, for example, must read spopnum 3, subpop 1.3 and pop 1. A record of no group
        // keeps what insertCase gave it, including the Null in pop.
        EXPECT_EQ(row[0][0], QString::number(c.group)) << c.what;
        EXPECT_EQ(row[0][1], c.group ? QStringLiteral("1.%1").arg(c.group) : QString()) << c.what;
        EXPECT_EQ(row[0][2], c.group ? QStringLiteral("1") : QStringLiteral("<null>")) << c.what;
    }
    // Once assigned, a record shows its number to every view that selects it, so a later
    // group no longer takes it.
    EXPECT_EQ(Value(QStringLiteral("select spopnum from %1 where obs = 31").arg(groupView(17))), QStringLiteral("3"));
}

// Rules 1 and 2 differ here only in the quarters back. With no period to count from, the record
// registered in February 2003 drops to group 1 rather than to none.
TEST_P(SubPopulations, WithoutASignedInPeriodNoRecordCountsAsRegisteredEightOrNineQuartersBack)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    Exec(QStringLiteral("update tblsystem set Period = null where PopType = 1"));
    insertCase(1, kCases[3]); // would be group 2 with the period
    AssignSubPopulations(ui);
    EXPECT_EQ(Value(QStringLiteral("select spopnum from tblQZMaster1 where OBS = 1")), QStringLiteral("1"));
}

TEST_P(SubPopulations, EmptyMasterTableChangesNothing)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // The period is set so that the missing records are all that sets this run apart from a normal
    // one.
    signInPeriod(kPeriod);
    AssignSubPopulations(ui);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblQZMaster1")), QStringLiteral("0"));
}

// Groups are assigned in ascending order and nothing is rolled back: what the groups before the
// failing one assigned stays, and the groups after it are not tried.
TEST_P(SubPopulations, AMissingViewStopsTheAssignmentThereWithOneMessage)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    prepareAllCases();
    Exec(QStringLiteral("drop view %1").arg(groupView(5)));

    AssignSubPopulations(ui);

    // Must hold before ui.last() is read, as there would otherwise be no message to look at.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.last().text.isEmpty());
    int obs = 0;
    for (const Case& c : kCases) {
        // Record 7 keeps group 4, while record 8, which belongs to group 5, and record 32, which
        // would get 6, stay at 0. Record 31 has its 3 already.
        const int expected = c.group < 5 ? c.group : 0;
        EXPECT_EQ(Value(QStringLiteral("select spopnum from tblQZMaster1 where OBS = ?"), {++obs}),
                  QString::number(expected))
            << c.what;
    }
}

} // namespace

// Runs every test above once per back end, with BackendName supplying the ending of the test's
// name.
INSTANTIATE_TEST_SUITE_P(, SubPopulations, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
