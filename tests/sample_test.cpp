// The data element validation sample draw on both back ends, from master rows written
// directly.
#include "dev/RandomSample.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <map>

using namespace qz;
using namespace qz::test;

namespace {

// The text the draw leaves in status panel 1 while it works. expectCleanRun compares the panel's
// whole history with this text followed by an empty one, so an extra or reworded status makes it
// fail.
const QString kFilling = QStringLiteral("Filling Sample. Please wait....");

// One job seeker, reduced to what decides the draw: the random number, the registration date and
// the sub-population, where 0 stands for none. Office and case manager come last with defaults, so
// a test can give three values and leave out the rest.
struct Rec {
    int randNo;
    QDate date;
    int spopnum;
    QString office = QStringLiteral("North");
    QString caseMgr = QStringLiteral("Smith");
};

// The OBS of the row inserted last, shared by both insert helpers. SetUp puts it back to 0, so the
// rows of a test count from 1 and derived values can be foretold: the thirtieth job opening has
// EmpID E30.
int gObs = 0;

// Adds one row to tblQZMaster1. The date is stored twice: 1 February 2004 becomes the number
// 20040201 in RegDate and a date in rgdate. So is the sub-population: 3 gives spopnum 3 and subpop
// "1.3", while 0 gives an empty subpop.
void insertJobSeeker(const Rec& r)
{
    ++gObs;
    InsertRow(QStringLiteral("tblQZMaster1"),
              {{QStringLiteral("OBS"), gObs},
               {QStringLiteral("SSN"), QStringLiteral("S%1").arg(gObs)},
               {QStringLiteral("DateOfBirth"), 19700101},
               {QStringLiteral("Gender"), 2},
               {QStringLiteral("RegDate"), r.date.toString(QStringLiteral("yyyyMMdd")).toInt()},
               {QStringLiteral("Vet/VietnamEra"), 2},
               {QStringLiteral("StaffAssistedServDatelver"), 20040215},
               {QStringLiteral("1stQTRPriorRegAmt"), 1234.5},
               {QStringLiteral("EmpId2ndQTRAfterRegQtr"), QStringLiteral("100;200")},
               {QStringLiteral("Office"), r.office},
               {QStringLiteral("CaseMgr"), r.caseMgr},
               {QStringLiteral("UserField"), QStringLiteral("U")},
               {QStringLiteral("StateCode"), QStringLiteral("NJ")},
               {QStringLiteral("subpop"), r.spopnum ? QStringLiteral("1.%1").arg(r.spopnum) : QStringLiteral("")},
               {QStringLiteral("spopnum"), r.spopnum},
               {QStringLiteral("pop"), 1},
               {QStringLiteral("RandNo"), r.randNo},
               {QStringLiteral("maxdatcol"), 9},
               {QStringLiteral("Age"), 34},
               {QStringLiteral("rgdate"), r.date},
               {QStringLiteral("tempoffice"), QStringLiteral("")}});
}

// Adds one row to tblQZMaster2. It takes no date and no sub-population to choose, because the draw
// of job openings is expected to go by the random number alone.
void insertJobOpening(int randNo, const QString& office = QStringLiteral("East"))
{
    ++gObs;
    InsertRow(QStringLiteral("tblQZMaster2"),
              {{QStringLiteral("OBS"), gObs},
               {QStringLiteral("JobOpeningReceivedDate"), 20040301},
               {QStringLiteral("EmployerType"), QStringLiteral("FCJL")},
               {QStringLiteral("OnetSOCcode"), QStringLiteral("15-1131")},
               {QStringLiteral("NAICScode"), QStringLiteral("441100")},
               {QStringLiteral("EmpID"), QStringLiteral("E%1").arg(gObs)},
               {QStringLiteral("Office"), office},
               {QStringLiteral("CaseMgr"), QStringLiteral("NULL")},
               {QStringLiteral("UserField"), QStringLiteral("")},
               {QStringLiteral("StateCode"), QStringLiteral("NJ")},
               {QStringLiteral("subpop"), QStringLiteral("2")},
               {QStringLiteral("spopnum"), 2},
               {QStringLiteral("pop"), 2},
               {QStringLiteral("RandNo"), randNo},
               {QStringLiteral("maxdatcol"), 8}});
}

// Random numbers in the sample, sorted, one entry per row.
QList<int> sampledNumbers(const QString& table = QStringLiteral("tblsample1"))
{
    QList<int> numbers;
    for (const QStringList& row : Rows(QStringLiteral("select RandNo from %1").arg(table)))
        numbers << row[0].toInt();
    // The query has no "order by", so the database may return the rows in any order. A number that
    // two rows share stays in the list twice.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The sub-populations that count for a quarter window. 6 and 9 are left out, and so is 0, the
// value of a record without a sub-population.
bool inWindowSet(int spopnum)
{
    return (spopnum >= 1 && spopnum <= 5) || spopnum == 7 || spopnum == 8 || spopnum == 10;
}

// Narrower than the window set: a record of sub-population 5, 7, 8 or 10 can enter the sample
// through a window but not through the top-up.
bool inTopUpSet(int spopnum)
{
    return spopnum >= 1 && spopnum <= 4;
}

// Gives each test, once per back end, a new session, a counter at 0 and four quarter windows in
// G(). The draw has to find the windows there, as FillRandomSample takes no dates.
class Sample : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        gObs = 0;
        m_session = std::make_unique<BackendSession>(GetParam(), m_ui);
        m_ui.statusHistory.clear(); // what opening the database wrote
        G().gPopType = QStringLiteral("1");
        for (int w = 0; w < 4; ++w) {
            // Quarter w of 2004: w = 1 starts on 1 April, and three months on less one day ends it
            // on 30 June. The windows touch without overlapping, so a date of 2004 belongs to
            // exactly one.
            m_windows[w][0] = QDate(2004, 1, 1).addMonths(3 * w);
            m_windows[w][1] = m_windows[w][0].addMonths(3).addDays(-1);
        }
        G().gQtr1Start = m_windows[0][0], G().gQtr1End = m_windows[0][1];
        G().gQtr2Start = m_windows[1][0], G().gQtr2End = m_windows[1][1];
        G().gQtr3Start = m_windows[2][0], G().gQtr3End = m_windows[2][1];
        G().gQtr4Start = m_windows[3][0], G().gQtr4End = m_windows[3][1];
    }
    void TearDown() override { m_session.reset(); }

    // The draw as a reviewer would expect it: per window the five lowest numbers of the
    // window sub-populations, then the lowest of sub-populations 1 to 4 up to 25.
    QList<int> expectedDraw(const QVector<Rec>& recs) const
    {
        QList<int> drawn;
        // Both bounds belong to the window. A window with fewer than five candidates gives what it
        // has, as mid() stops at the end of the list.
        for (const auto& w : m_windows) {
            QList<int> candidates;
            for (const Rec& r : recs)
                if (r.date >= w[0] && r.date <= w[1] && inWindowSet(r.spopnum))
                    candidates << r.randNo;
            std::sort(candidates.begin(), candidates.end());
            drawn += candidates.mid(0, 5);
        }
        QList<int> rest;
        // Records are told apart by their number, so this expectation holds only for test data in
        // which no two records share one.
        for (const Rec& r : recs)
            if (inTopUpSet(r.spopnum) && !drawn.contains(r.randNo))
                rest << r.randNo;
        std::sort(rest.begin(), rest.end());
        // Four windows give at most 20 numbers, which leaves five or more places for the top-up.
        // Without window records all 25 places are open to it.
        drawn += rest.mid(0, std::max<qsizetype>(0, 25 - drawn.size()));
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    }

    // Fits a test with a single draw. A second one would add its own two texts to the history of
    // panel 1, and the comparison would fail.
    void expectCleanRun()
    {
        EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_ui.statusHistory.value(1), (QStringList{kFilling, QString()}));
        EXPECT_FALSE(m_ui.busy_);
    }

    // Declared before m_session, so it is destroyed after the session that was given it.
    RecordingUserInterface m_ui;
    std::unique_ptr<BackendSession> m_session;
    QDate m_windows[4][2];
};

TEST_P(Sample, FiveFromEachWindowThenTheLowestOfSubPopulationsOneToFour)
{
    // These are the eight members of inWindowSet. Through (w + k) % 8 each window starts one place
    // further: the first uses 1, 2, 3, 4, 5, 7, 8 and the fourth 4, 5, 7, 8, 10, 1, 2.
    const int spops[] = {1, 2, 3, 4, 5, 7, 8, 10};
    QVector<Rec> recs;
    // In the first window k from 0 to 6 gives the numbers 1070 down to 1010, so the window takes
    // 1010 to 1050. The records on the two bounds, 1070 and 1060, are the highest, and only the
    // top-up can still bring them.
    for (int w = 0; w < 4; ++w) {
        const QDate start = m_windows[w][0], end = m_windows[w][1];
        // Seven that qualify, on both bounds and between, numbered from high to low so
        // that the order of insertion is not the order of the draw.
        for (int k = 0; k < 7; ++k)
            recs << Rec{(w + 1) * 1000 + (7 - k) * 10,
                        k == 0       ? start
                            : k == 1 ? end
                                     : start.addDays(10 * k),
                        spops[(w + k) % 8]};
        // Lower numbers that never qualify for a window: another sub-population, none, or
        // a day outside.
        recs << Rec{(w + 1) * 1000 + 1, start.addDays(5), 6} << Rec{(w + 1) * 1000 + 2, start.addDays(5), 0};
    }
    // The lowest number of all, one day before the first window. The top-up does not take
    // sub-population 5, so this record would appear only if the lower bound were applied too
    // widely.
    recs << Rec{5, m_windows[0][0].addDays(-1), 5};
    // Outside the windows: sub-populations 5, 7, 8 and 10 are never topped up.
    for (int k = 0; k < 8; ++k)
        recs << Rec{100 + k, QDate(2003, 6, 1), spops[k]};
    for (const Rec& r : recs)
        insertJobSeeker(r);

    // The second argument is no population number here, yet the rows are looked for in tblsample1:
    // gPopType, set to 1 in SetUp, has to decide.
    FillRandomSample(m_ui, QStringLiteral("ignored"));

    expectCleanRun();
    // The windows give 20 numbers. The top-up adds 100 to 103, which have sub-populations 1 to 4,
    // and then 1060, which has sub-population 2. That makes 25.
    const QList<int> expected = expectedDraw(recs);
    ASSERT_EQ(expected.size(), 25);
    EXPECT_EQ(sampledNumbers(), expected);
    // This checks the expectation itself. Each of these numbers is low enough to be drawn if its
    // date or sub-population were ignored.
    for (const int n : {5, 104, 105, 106, 107, 1001, 1002})
        EXPECT_FALSE(expected.contains(n)) << n;
    // One distinct row means that every sampled row has type C1 and empty marks. The two mark
    // columns have a slash in their names and so must be quoted.
    EXPECT_EQ(Rows(QStringLiteral("select distinct SampleType, chk, %1, %2 from tblsample1")
                       .arg(Quoted(QStringLiteral("SSNP/F")), Quoted(QStringLiteral("EmpId2ndQTRAfterRegQtrP/F")))),
              (QVector<QStringList>{{QStringLiteral("C1"), QStringLiteral("<null>"), QStringLiteral("<null>"),
                                     QStringLiteral("<null>")}}));
}

TEST_P(Sample, WithoutWindowRecordsTheTopUpTakesAllItCanAndNoMore)
{
    // The sub-populations run from 1 to 8 five times and all dates lie before the first window.
    // Four of every eight records qualify, which is 20 of the 40.
    QVector<Rec> recs;
    for (int k = 0; k < 40; ++k)
        recs << Rec{900 - 7 * k, QDate(2003, 6, 1), k % 8 + 1};
    for (const Rec& r : recs)
        insertJobSeeker(r);

    FillRandomSample(m_ui, QStringLiteral("1"));

    expectCleanRun();
    const QList<int> expected = expectedDraw(recs);
    EXPECT_EQ(expected.size(), 20); // fewer than 25 qualify: all of them, no message
    EXPECT_EQ(sampledNumbers(), expected);
}

TEST_P(Sample, CopiesTheRecordAsItStandsExceptTheNullTexts)
{
    // Only the upper-case text NULL turns into a database null. The lower-case null of the second
    // record has to survive, and so does the apostrophe in O'Hare.
    insertJobSeeker({10, QDate(2004, 2, 1), 1, QStringLiteral("NULL"), QStringLiteral("NULL")});
    insertJobSeeker({20, QDate(2004, 2, 1), 3, QStringLiteral("O'Hare"), QStringLiteral("null")});

    FillRandomSample(m_ui, QStringLiteral("1"));

    expectCleanRun();
    EXPECT_EQ(Rows(QStringLiteral("select RandNo, Office, CaseMgr from tblsample1 order by RandNo")),
              (QVector<QStringList>{{QStringLiteral("10"), QStringLiteral("<null>"), QStringLiteral("<null>")},
                                    {QStringLiteral("20"), QStringLiteral("O'Hare"), QStringLiteral("null")}}));
    // Every other column of the sample that the master has holds the master's value.
    Recordset sample, master;
    // Row 20 is compared because row 10 differs from its master record in the two columns that
    // became null.
    ASSERT_TRUE(sample.open(G().gConn, QStringLiteral("select * from tblsample1 where RandNo = 20")));
    ASSERT_TRUE(master.open(G().gConn, QStringLiteral("select * from tblQZMaster1 where RandNo = 20")));
    int compared = 0;
    for (int i = 0; i < sample.fieldCount(); ++i) {
        const int m = master.fieldIndex(sample.fieldName(i));
        if (m < 0)
            continue;
        EXPECT_EQ(sample.value(i).toString(), master.value(m).toString()) << sample.fieldName(i).toStdString();
        ++compared;
    }
    // Without this count of 85 the loop could pass after matching few column names or none.
    EXPECT_EQ(compared, 1 + 77 + 3 + 3 + 1); // OBS, elements, filter values, state/subpop/spopnum, RandNo
}

TEST_P(Sample, ARandomNumberSharedByTwoRecordsBringsBothOnce)
{
    // Both records numbered 42 lie in the first window, while 43 lies outside and comes through
    // the top-up. Three rows with three different OBS values show that the top-up does not bring a
    // 42 a second time.
    insertJobSeeker({42, QDate(2004, 2, 1), 1});
    insertJobSeeker({42, QDate(2004, 2, 2), 2});
    insertJobSeeker({43, QDate(2003, 2, 2), 2});

    FillRandomSample(m_ui, QStringLiteral("1"));

    expectCleanRun();
    EXPECT_EQ(sampledNumbers(), (QList<int>{42, 42, 43}));
    EXPECT_EQ(Value(QStringLiteral("select count(distinct OBS) from tblsample1")), QStringLiteral("3"));
}

TEST_P(Sample, ARerunDrawsTheSameSampleAndClearsTheReviewMarks)
{
    for (int k = 0; k < 30; ++k)
        insertJobSeeker({1000 - 13 * k, QDate(2004, 1, 1).addDays(11 * k), k % 10 + 1});
    FillRandomSample(m_ui, QStringLiteral("1"));
    const QList<int> first = sampledNumbers();
    // Marks every sampled row, so a mark that outlived the second draw would be counted below.
    Exec(QStringLiteral("update tblsample1 set %1 = 1, chk = 'Yes'").arg(Quoted(QStringLiteral("SSNP/F"))));

    FillRandomSample(m_ui, QStringLiteral("1"));

    EXPECT_EQ(sampledNumbers(), first);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblsample1 where %1 is not null or chk is not null")
                        .arg(Quoted(QStringLiteral("SSNP/F")))),
              QStringLiteral("0"));
}

TEST_P(Sample, JobOpeningsTakeTheTwentyFiveLowestNumbers)
{
    G().gPopType = QStringLiteral("2");
    QList<int> numbers;
    for (int k = 0; k < 30; ++k) {
        // The numbers fall from 500 to 181. The last one, at k = 29, is the lowest and therefore
        // sure to be drawn, which lets the query below check how its Office text NULL arrives.
        numbers << 500 - 11 * k;
        insertJobOpening(numbers.last(), k == 29 ? QStringLiteral("NULL") : QStringLiteral("East"));
    }
    std::sort(numbers.begin(), numbers.end());

    FillRandomSample(m_ui, QStringLiteral("2"));

    expectCleanRun();
    EXPECT_EQ(sampledNumbers(QStringLiteral("tblsample2")), numbers.mid(0, 25));
    EXPECT_EQ(Rows(QStringLiteral("select Office, CaseMgr, SampleType, pop, EmpID from tblsample2 where RandNo = 181")),
              (QVector<QStringList>{{QStringLiteral("<null>"), QStringLiteral("<null>"), QStringLiteral("C1"),
                                     QStringLiteral("2"), QStringLiteral("E30")}}));
}

TEST_P(Sample, AFailingCopyEndsTheDrawAndKeepsWhatWasCopied)
{
    // The first window takes 100 to 104. The refused 999 is the only record of the second window,
    // so the draw ends before the third window with 1000 and before the top-up, which would have
    // taken 105.
    for (int k = 0; k < 6; ++k)
        insertJobSeeker({100 + k, m_windows[0][0].addDays(k), 1});
    insertJobSeeker({999, m_windows[1][0], 1});
    insertJobSeeker({1000, m_windows[2][0], 1});
    // Either way the database itself refuses exactly row 999, so the draw meets a real write
    // error: a check constraint on the server, a trigger on the desktop.
    if (GetParam() == Backend::Server)
        Exec(QStringLiteral("alter table tblsample1 add constraint refuse999 check (RandNo <> 999)"));
    else
        Exec(QStringLiteral("create trigger refuse999 before insert on tblsample1 when new.RandNo = 999 "
                            "begin select raise(abort, 'refused'); end"));

    FillRandomSample(m_ui, QStringLiteral("1"));

    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(m_ui.last().text.isEmpty());
    EXPECT_EQ(sampledNumbers(), (QList<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(m_ui.status.value(1), QString());
    EXPECT_FALSE(m_ui.busy_);
}

TEST_P(Sample, FailuresAreShownAndTheDrawReturns)
{
    G().gPopType = QStringLiteral("2");
    insertJobOpening(7);
    FillRandomSample(m_ui, QStringLiteral("2"));
    // The sample must hold a row at this point, or the emptying checked below would prove nothing.
    ASSERT_EQ(sampledNumbers(QStringLiteral("tblsample2")), QList<int>{7});

    // The master cannot be read: the selection's error, then the draw's own on the
    // unopened result; the sample was emptied first.
    m_ui.clear();
    Exec(QStringLiteral("drop table tblQZMaster2"));
    FillRandomSample(m_ui, QStringLiteral("2"));
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("Operation is not allowed when the object is closed."));
    EXPECT_EQ(sampledNumbers(QStringLiteral("tblsample2")), QList<int>{});
    EXPECT_EQ(m_ui.status.value(1), QString());

    // The sample cannot be emptied: one message, nothing selected.
    m_ui.clear();
    m_ui.statusHistory.clear();
    // (The views over the sample go first: the server keeps a table that views depend on.)
    Exec(QStringLiteral("drop view valsampleTwo"));
    Exec(QStringLiteral("drop table tblsample2"));
    FillRandomSample(m_ui, QStringLiteral("2"));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(m_ui.statusHistory.value(1), (QStringList{kFilling, QString()}));
    EXPECT_FALSE(m_ui.busy_);
}

TEST_P(Sample, SampleTablesKeepTheWorksheetsPositions)
{
    Recordset sample, master;
    ASSERT_TRUE(sample.open(G().gConn, QStringLiteral("select * from tblsample1")));
    ASSERT_TRUE(master.open(G().gConn, QStringLiteral("select * from tblQZMaster1")));
    EXPECT_EQ(sample.fieldName(0).toLower(), QStringLiteral("obs"));
    QStringList passFail;
    for (int i = 0; i < sample.fieldCount(); ++i)
        if (sample.fieldName(i).toUpper().contains(QLatin1String("P/F")))
            passFail << sample.fieldName(i);
    ASSERT_EQ(passFail.size(), 77);
    // Positions count here, not just names: element k is column k of both tables, and the k-th
    // mark column bears its name with P/F added. Column 0 is OBS, so k starts at 1.
    for (int k = 1; k <= 77; ++k) {
        EXPECT_EQ(sample.fieldName(k).toLower(), master.fieldName(k).toLower()) << k;
        EXPECT_EQ(passFail[k - 1].toLower(), master.fieldName(k).toLower() + QStringLiteral("p/f")) << k;
    }
    EXPECT_EQ(master.fieldName(1).toLower(), QStringLiteral("ssn"));
    EXPECT_EQ(master.fieldName(77).toLower(), QStringLiteral("empid2ndqtrafterregqtr"));

    ASSERT_TRUE(sample.open(G().gConn, QStringLiteral("select * from tblsample2")));
    QStringList names;
    for (int i = 0; i < sample.fieldCount(); ++i)
        names << sample.fieldName(i).toLower();
    for (const char* element : {"JobOpeningReceivedDate", "EmployerType", "OnetSOCcode", "NAICScode", "EmpID"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(element).toLower())) << element;
        EXPECT_TRUE(names.contains(QString::fromLatin1(element).toLower() + QStringLiteral("p/f"))) << element;
    }
    for (const char* column : {"obs", "sampletype", "chk", "randno"})
        EXPECT_TRUE(names.contains(QLatin1String(column))) << column;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(, Sample, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
