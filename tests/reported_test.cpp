// The reported-counts import: files of every report into the record tables of both back
// ends, the replacement of one report's reported rows, the population check, and bad input.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "import/ExtractImport.h"
#include "import/ReportedCounts.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// The name is joined to a directory literal fixed at compile time and isn't checked against the
// disk. BadLinesStopTheRunAndKeepWhatWasWritten relies on that: it asks for no_such_file.txt and
// expects the import itself to report that it can't read the file.
QString fixture(const QString& name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/reported/") + name;
}

// The routes of reported-count rows: table, progsrc (0: tblETA9002E, which has none) and
// the first and last count column, enough to see where a line's counts went.
struct Route {
    // The key indexes the maps that reportedRows returns and the tests build as expectations, so
    // it has to stay unique; a repeated key would overwrite the earlier route's rows.
    const char* key;
    const char* table;
    // The 0 also steers the SQL in reportedRows and seedEarlierRows: it switches the key field
    // from SSN to EmpId and leaves progsrc out of the statement.
    int progsrc;
    // Column names go through Dialect::name before they enter a statement. A name such as Vet19-44
    // holds a hyphen, which bare SQL would read as a subtraction.
    const char* firstColumn;
    const char* lastColumn;
};
// Routes that share a table differ only in progsrc, which is why they are listed apart: an import
// of B6 that also deleted B7's rows shows up here. VETS-200 C (progsrc 3) has no entry; the test
// of rates and scores reads its row directly.
const Route kRoutes[] = {
    {"A4", "tblETA9002A", 4, "JobSeeker", "Dislocated"},    {"A5", "tblETA9002A", 5, "JobSeeker", "Dislocated"},
    {"B6", "tblETA9002B", 6, "Vet19-44", "NewlySepVetTot"}, {"B7", "tblETA9002B", 7, "Vet19-44", "NewlySepVetTot"},
    {"B1", "tblETA9002B", 1, "srccnt", "female"},           {"B2", "tblETA9002B", 2, "srccnt", "female"},
    {"E", "tblETA9002E", 0, "Etot", "MPOccupations"},
};

// The reported rows of every route, each as "OBS:first-last" with its key field (SSN or
// EmpId) checked to be 99.
QMap<QString, QStringList> reportedRows()
{
    const Dialect d = Dialect::current();
    QMap<QString, QStringList> rows;
    // Each route gets an entry even when it has no rows, so the result can be compared as a whole
    // map and a wiped route appears as an empty list instead of an absent key.
    for (const Route& r : kRoutes) {
        const bool e = r.progsrc == 0;
        // For A4 this selects OBS, SSN, JobSeeker and Dislocated from tblETA9002A where rType =
        // 'R' and progsrc = 4. For E the key is EmpId and the progsrc condition is empty. The
        // order by OBS matters because the lists are compared in sequence.
        const QString sql =
            QStringLiteral("select OBS as o, %1 as k, %2 as f, %3 as l from %4 where rType = 'R'%5 order by OBS")
                .arg(e ? QStringLiteral("EmpId") : QStringLiteral("SSN"), d.name(QLatin1String(r.firstColumn)),
                     d.name(QLatin1String(r.lastColumn)), QLatin1String(r.table),
                     e ? QString() : QStringLiteral(" and progsrc = %1").arg(r.progsrc));
        Recordset rs;
        QString error;
        // EXPECT is used because ASSERT returns without a value and compiles only in functions
        // returning void. A failed open is recorded against the running test.
        EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
        QStringList list;
        for (; !rs.eof(); rs.moveNext()) {
            // Both the seeded rows and the imported ones must carry 99 in the key field, so the
            // check holds whichever of the two a route contains.
            EXPECT_EQ(rs.value(1).toString(), QStringLiteral("99")) << r.key;
            // A row with OBS 1, first count 100 and last count 119 becomes "1:100-119". The counts
            // are read as whole numbers, so this form can't show a fraction; the test of rates
            // reads its column as a double instead.
            list << QStringLiteral("%1:%2-%3")
                        .arg(rs.value(0).toLongLong())
                        .arg(rs.value(2).toLongLong())
                        .arg(rs.value(3).toLongLong());
        }
        rows[QLatin1String(r.key)] = list;
    }
    return rows;
}

// Every count of one reported row, in column order.
QList<qint64> allCounts(const QString& table, const QStringList& columns, const QString& where)
{
    const Dialect d = Dialect::current();
    QStringList names;
    for (const QString& c : columns)
        names << d.name(c);
    Recordset rs;
    QString error;
    // The condition has to single out one row, as only the first row of the result is read. It is
    // pasted into the statement as it stands, so callers write it in SQL that both back ends
    // accept.
    EXPECT_TRUE(rs.open(
        G().gConn,
        QStringLiteral("select %1 from %2 where rType = 'R' and %3").arg(names.join(QLatin1Char(',')), table, where),
        {}, &error))
        << error.toStdString();
    QList<qint64> values;
    // With no matching row the list stays empty, so the caller's comparison fails and prints the
    // difference without a value being read past the end.
    if (rs.eof())
        return values;
    for (int i = 0; i < rs.fieldCount(); ++i)
        values << rs.value(i).toLongLong();
    return values;
}

// Reported rows of an earlier import, one per route (OBS 99), and a record row in each
// table that no reported-counts import may touch.
void seedEarlierRows()
{
    const Dialect d = Dialect::current();
    for (const Route& r : kRoutes) {
        const bool e = r.progsrc == 0;
        // For A4 this inserts OBS 99, SSN '99', JobSeeker 5, Dislocated 6, rType 'R' and progsrc
        // 4. For E the last two placeholders are empty, so the column list and the value list keep
        // the same length.
        const QString sql = QStringLiteral("insert into %1 (OBS, %2, %3, %4, rType%5) values (99, '99', 5, 6, 'R'%6)")
                                .arg(QLatin1String(r.table), e ? QStringLiteral("EmpId") : QStringLiteral("SSN"),
                                     d.name(QLatin1String(r.firstColumn)), d.name(QLatin1String(r.lastColumn)),
                                     e ? QString() : QStringLiteral(", progsrc"),
                                     e ? QString() : QStringLiteral(", %1").arg(r.progsrc));
        const ExecResult res = G().gConn.execute(sql);
        // ASSERT leaves only this function. The calling test goes on with the failure recorded, so
        // later mismatches may merely follow from a seed that was refused.
        ASSERT_TRUE(res) << res.error.toStdString();
    }
    // These rows have rType 'V', which sets them apart from the reported 'R' rows. One per table
    // gives the total of 3 that recordRows is expected to return after an import.
    for (const char* table : {"tblETA9002A", "tblETA9002B", "tblETA9002E"})
        ASSERT_TRUE(
            G().gConn.execute(QStringLiteral("insert into %1 (OBS, rType) values (1, 'V')").arg(QLatin1String(table))));
}

// Three counts are added in one statement, so the result is a single row and needs no end check
// before it is read.
int recordRows()
{
    Recordset rs;
    EXPECT_TRUE(rs.open(G().gConn,
                        QStringLiteral("select (select count(*) from tblETA9002A where rType = 'V') + "
                                       "(select count(*) from tblETA9002B where rType = 'V') + "
                                       "(select count(*) from tblETA9002E where rType = 'V') as n")));
    return rs.value(0).toInt();
}

// Both ends are included, so range(1, 17, ...) gives 17 entries; a start above the end gives an
// empty list. The callback turns the number into a row text or a label.
QStringList range(int from, int to, const std::function<QString(int)>& row)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << row(n);
    return list;
}

// This is the row of seedEarlierRows as reportedRows prints it: OBS 99, first count 5, last count
// 6. The numbers there and here have to change together.
const QStringList kOld = {QStringLiteral("99:5-6")};

// Compared word for word with the last message shown, so a change to the wording in the import has
// to be made here too.
const QString kWrongPopulation =
    QStringLiteral("You must be signed in with the correct population in order to import this file.");

// The parameter is the back end. The tests hand it to BackendSession, so the same expectations are
// held against both databases.
class ReportedCounts : public ::testing::TestWithParam<Backend> {};

} // namespace

// Each case opens its own session and seeds an earlier row for all the routes before it imports. A
// route the case doesn't list must still hold that earlier row afterwards, which is how a deletion
// that reaches too far is caught.
TEST_P(ReportedCounts, FilesOfEveryReportReplaceOnlyTheirReport)
{
    struct Case {
        const char* file;
        const char* population;
        // Only the routes the file should replace are listed; the expectation for the others is
        // filled in from kOld below.
        QMap<QString, QStringList> changed; // routes whose rows differ from the earlier import
        int written;                        // "Record - " labels shown
    };
    const Case cases[] = {
        // The count export's own 9002A file: 17 lines replace the reported 9002A rows.
        {"eta9002a.txt",
         "1",
         {{"A4", range(1, 17, [](int n) { return QStringLiteral("%1:%2-%3").arg(n).arg(n * 100).arg(n * 100 + 19); })}},
         17},
        // Line 9 ends in two commas after 19 counts: Dislocated is 0. Line 11 has no
        // surplus comma and keeps its last count.
        {"eta9002c.txt",
         "1",
         {{"A5",
           range(1, 8, [](int n) { return QStringLiteral("%1:%2-%3").arg(n).arg(n * 10).arg(n * 10 + 19); })
               + QStringList{QStringLiteral("9:900-0"), QStringLiteral("10:1000-1019"),
                             QStringLiteral("11:1100-1119")}}},
         11},
        // Lines 2, 3, 16 and 31 lose their surplus comma; their last count (female) is empty.
        {"vets200b.txt",
         "1",
         {{"B2",
           {QStringLiteral("1:10-17"), QStringLiteral("2:20-0"), QStringLiteral("3:30-0"), QStringLiteral("4:40-47"),
            QStringLiteral("16:160-0"), QStringLiteral("31:310-0")}}},
         6},
        // Each report of the file replaces its own rows at its first line: 9002B's and 9002D's.
        {"eta9002b_then_d.txt",
         "1",
         {{"B6", {QStringLiteral("1:1-21"), QStringLiteral("2:2-22")}},
          {"B7", {QStringLiteral("1:50-70"), QStringLiteral("2:100-120"), QStringLiteral("3:150-170")}}},
         5},
        // A letter without a report of its own is stored as 9002D.
        {"eta9002x.txt", "1", {{"B7", {QStringLiteral("1:7-7")}}}, 1},
        // Job openings: line 22 loses its surplus comma.
        {"eta9002e.txt", "2", {{"E", {QStringLiteral("21:2100-2123"), QStringLiteral("22:2200-0")}}}, 2},
        {"byte_order_mark.txt", "1", {{"A4", {QStringLiteral("1:8-8")}}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        // The population reaches the import through the global state, not as an argument, so it
        // has to be set before the call.
        G().gPopType = QLatin1String(c.population);
        seedEarlierRows();
        RecordingImportLabels progress;
        // One answer is queued for the one question the import asks. The check below that just one
        // message was shown also rules out an error message after it.
        ui.answers = {Answer::Yes};

        ImportReportedCounts(ui, progress, ReportCatalogue(), fixture(QLatin1String(c.file)));

        // A fatal check, as the lines below index the first message. On failure it prints the
        // texts shown, which usually hold the import's reason for stopping.
        ASSERT_EQ(ui.messages.size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui.messages[0].question);
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("This process will reload the Reported Counts Table.\n"
                                 "Press Yes to continue / No to stop"));
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);

        QMap<QString, QStringList> expected;
        // The fallback to kOld makes this a complete picture of the routes. For eta9002c.txt only
        // A5 changes, so A4, in the same table with progsrc 4, must still read "99:5-6".
        for (const Route& r : kRoutes)
            expected[QLatin1String(r.key)] = c.changed.value(QLatin1String(r.key), kOld);
        EXPECT_EQ(reportedRows(), expected);
        EXPECT_EQ(recordRows(), 3);

        // The number counts lines over the whole file and doesn't restart with a new report:
        // eta9002b_then_d.txt writes two rows and then three, and the labels run from 1 to 5
        // before "Done!".
        QStringList labels = range(1, c.written, [](int n) { return QStringLiteral("Record - %1").arg(n); });
        labels << QStringLiteral("Done!");
        EXPECT_EQ(progress.countHistory, labels);
        // One refresh belongs to each label, the closing "Done!" included: 17 records make 18
        // refreshes.
        EXPECT_EQ(progress.refreshes, c.written + 1);
        EXPECT_EQ(progress.fileLabel, QStringLiteral("Importing File: x"));
        // The phase label and Cancel belong to the extract import.
        EXPECT_EQ(progress.phaseLabel, QStringLiteral("untouched"));
        EXPECT_TRUE(progress.cancelEnabled);
    }
}

// The other tests look at the first and last count of a row, which would not show two inner
// columns swapped. Here whole rows are read back, with a different value in each filled column.
TEST_P(ReportedCounts, EveryCountLandsInItsColumnAndEmptyCountsAreZero)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    RecordingImportLabels progress;
    ui.answers = {Answer::Yes};
    ImportReportedCounts(ui, progress, ReportCatalogue(), fixture(QStringLiteral("eta9002c.txt")));
    // Stops here if the import didn't finish; otherwise the row comparisons below would fail
    // without showing why.
    ASSERT_EQ(progress.countLabel, QStringLiteral("Done!"));

    // The order is that of the counts in the file, since position i is compared with value 1000 +
    // i. Emloyed is the column's name in the table and has to be written that way for the select
    // to work.
    const QStringList columns = {
        QStringLiteral("JobSeeker"),      QStringLiteral("Emloyed"),     QStringLiteral("Unemployed"),
        QStringLiteral("EligClaimant"),   QStringLiteral("HispanicYes"), QStringLiteral("HispanicNo"),
        QStringLiteral("NativeAmerican"), QStringLiteral("Asian"),       QStringLiteral("BlackAmerican"),
        QStringLiteral("PacificNative"),  QStringLiteral("White"),       QStringLiteral("RacePlus"),
        QStringLiteral("OtherRace"),      QStringLiteral("InSchool"),    QStringLiteral("NotHSGrad"),
        QStringLiteral("HSGrad"),         QStringLiteral("PostDegree"),  QStringLiteral("Disability"),
        QStringLiteral("MSFW"),           QStringLiteral("Dislocated")};
    // The expected row runs 1000 to 1003, then 0, then 1005 to 1019. An empty field must keep its
    // place; if it were dropped, 1005 would slide into HispanicYes and the later counts would
    // follow it.
    QList<qint64> line10;
    for (int i = 0; i < 20; ++i)
        line10 << (i == 4 ? 0 : 1000 + i); // HispanicYes was empty between two commas
    EXPECT_EQ(allCounts(QStringLiteral("tblETA9002A"), columns, QStringLiteral("progsrc = 5 and OBS = 10")), line10);
    // The expected row runs 900 to 918 and ends in 0. Nineteen counts and two trailing commas
    // split into 21 fields; one is dropped as surplus and the other, still empty, is the zero in
    // Dislocated.
    QList<qint64> line9;
    for (int i = 0; i < 20; ++i)
        line9 << (i == 19 ? 0 : 900 + i);
    EXPECT_EQ(allCounts(QStringLiteral("tblETA9002A"), columns, QStringLiteral("progsrc = 5 and OBS = 9")), line9);

    // The eight VETS-200 columns, in the file's order.
    ui.answers = {Answer::Yes};
    // This runs in the same session, on top of the first import. The two files go to different
    // tables, so the second doesn't disturb the rows already checked.
    ImportReportedCounts(ui, progress, ReportCatalogue(), fixture(QStringLiteral("vets200b.txt")));
    EXPECT_EQ(
        allCounts(QStringLiteral("tblETA9002B"),
                  {QStringLiteral("srccnt"), QStringLiteral("VetTot"), QStringLiteral("VietnamEraVetTot"),
                   QStringLiteral("CampaignVetTot"), QStringLiteral("DisabledVetTot"),
                   QStringLiteral("SpecialDisabledVetTot"), QStringLiteral("NewlySepVetTot"), QStringLiteral("female")},
                  QStringLiteral("progsrc = 2 and OBS = 4")),
        (QList<qint64>{40, 41, 42, 43, 44, 45, 46, 47}));
}

// Covers the two ways a run ends without an error in the data: the user declines, or a line
// belongs to the other population. The second is found line by line, so rows written before that
// line remain.
TEST_P(ReportedCounts, DecliningOrTheWrongPopulationWritesNothingMore)
{
    struct Case {
        const char* file;
        const char* population;
        Answer answer;
        QStringList a4;       // reported 9002A rows afterwards
        QStringList e;        // reported 9002E rows afterwards
        // Used only as a flag: nullptr means no message follows the question. The text itself is
        // compared with kWrongPopulation, not with the word given here.
        const char* lastText; // last message shown
        const char* fileLabel;
        // "untouched" is expected where the run stopped before it set the label; declining does
        // set it, to a count of 0.
        const char* countLabel;
    };
    const Case cases[] = {
        // No, the default button, is taken when nothing is answered.
        {"eta9002a.txt", "1", Answer::No, kOld, kOld, nullptr, "", "Number of Records Imported: 0"},
        // Signed in for job openings with a 9002A file: stopped at the first line.
        {"eta9002a.txt", "2", Answer::Yes, kOld, kOld, "wrong", "Importing File: x", "untouched"},
        // And for job seekers with a 9002E file.
        {"eta9002e.txt", "1", Answer::Yes, kOld, kOld, "wrong", "Importing File: x", "untouched"},
        // Two 9002A lines are written, then a 9002E line stops the run: the two stay.
        {"mixed_population.txt",
         "1",
         Answer::Yes,
         {QStringLiteral("1:1-1"), QStringLiteral("2:2-2")},
         kOld,
         "wrong",
         "Importing File: x",
         "Record - 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " population " + c.population);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        G().gPopType = QLatin1String(c.population);
        seedEarlierRows();
        RecordingImportLabels progress;
        // For No the queue is left empty on purpose, so the case also proves that an unanswered
        // question counts as No and starts nothing.
        if (c.answer == Answer::Yes)
            ui.answers = {Answer::Yes};

        ImportReportedCounts(ui, progress, ReportCatalogue(), fixture(QLatin1String(c.file)));

        // In the mixed file the first 9002A line has already removed the earlier row and two lines
        // are in place when the 9002E line stops the run. Nothing is rolled back, so A4 holds the
        // two new rows and not "99:5-6".
        const QMap<QString, QStringList> rows = reportedRows();
        EXPECT_EQ(rows.value(QStringLiteral("A4")), c.a4);
        EXPECT_EQ(rows.value(QStringLiteral("E")), c.e);
        for (const char* key : {"A5", "B6", "B7", "B1", "B2"})
            EXPECT_EQ(rows.value(QLatin1String(key)), kOld) << key;
        // A stopped run shows two messages, the opening question and then a plain notice. A
        // declined run shows the question alone.
        if (c.lastText) {
            ASSERT_EQ(ui.messages.size(), 2);
            EXPECT_EQ(ui.last().text, kWrongPopulation);
            EXPECT_FALSE(ui.last().question);
        } else {
            EXPECT_EQ(ui.messages.size(), 1);
        }
        EXPECT_EQ(progress.fileLabel, QLatin1String(c.fileLabel));
        EXPECT_EQ(progress.countLabel, QLatin1String(c.countLabel));
    }
}

// Apart from the cases marked firstLineBad, the files share one shape: two good 9002A lines,
// filled with 5s and 6s, and a faulty third. That is why one expected result, "1:5-5" and "2:6-6",
// serves them all.
TEST_P(ReportedCounts, BadLinesStopTheRunAndKeepWhatWasWritten)
{
    struct Case {
        const char* file;
        const char* messagePart; // part of the error text shown
        // The earlier rows survive here because a report's old rows are deleted only once its
        // first line has been read successfully. The flag also covers a file that can't be opened.
        bool firstLineBad;       // nothing was written, the earlier rows stay
    };
    // Some of these sit close to valid input. 99999999999 is whole but too large for a count
    // column, and the letter D is refused for VETS-200 although an unknown 9002 letter is stored
    // as 9002D.
    const Case cases[] = {
        {"bad_line_number.txt", "line number 'x3' is not a whole number", false},
        {"unquoted_line_number.txt", "line number 123 is not a whole number in double quotes", false},
        {"bad_count.txt", "The count 12a for White is not a whole number", false},
        {"fraction_count.txt", "The count 12.5 for White", false},
        {"huge_count.txt", "The count 99999999999 for White", false},
        {"too_few_counts.txt", "holds 19 counts; the report has 20", false},
        {"too_many_counts.txt", "holds 21 counts; the report has 20", false},
        {"surplus_comma_on_ordinary_line.txt", "holds 21 counts; the report has 20", false},
        {"no_report_id.txt", "no report id in double quotes", false},
        {"unquoted_report_id.txt", "no report id in double quotes", false},
        {"vets200_letter_d.txt", "VETS-200 has the reports A, B and C", false},
        {"binary.txt", "Line 1 of the file", true},
        {"no_such_file.txt", "Unable to read the file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        G().gPopType = QStringLiteral("1");
        seedEarlierRows();
        RecordingImportLabels progress;
        ui.answers = {Answer::Yes};

        ImportReportedCounts(ui, progress, ReportCatalogue(), fixture(QLatin1String(c.file)));

        // The first message is the question and the second the error. More than two would mean
        // that the run went on after the bad line.
        ASSERT_EQ(ui.messages.size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui.last().text.contains(QLatin1String(c.messagePart))) << ui.last().text.toStdString();
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        EXPECT_EQ(progress.fileLabel, QStringLiteral("Import Failed!"));
        const QMap<QString, QStringList> rows = reportedRows();
        EXPECT_EQ(rows.value(QStringLiteral("A4")),
                  c.firstLineBad ? kOld : QStringList({QStringLiteral("1:5-5"), QStringLiteral("2:6-6")}));
        if (!c.firstLineBad)
            EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Line 3 of the file: ")))
                << ui.last().text.toStdString();
        for (const char* key : {"A5", "B6", "B7", "B1", "B2", "E"})
            EXPECT_EQ(rows.value(QLatin1String(key)), kOld) << key;
    }
}

// Here the lines themselves are well formed and the database refuses the insert, so the failure
// comes after the line was read and after the old rows of its report were deleted. Renaming a
// column forces that on both back ends.
TEST_P(ReportedCounts, AnInsertTheDatabaseRefusesKeepsTheRowsBeforeIt)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    seedEarlierRows();
    // The third line goes to tblETA9002B, which here lacks one of its count columns.
    ASSERT_TRUE(
        G().gConn.execute(QStringLiteral("alter table tblETA9002B rename column NewlySepVetTot to NewlySepVetTotX")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a_then_b.txt"));
    {
        // The inner block closes the file, and so writes out its buffer, before the import opens
        // it by path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringList twenty, twentyOne;
        for (int i = 0; i < 20; ++i)
            twenty << QStringLiteral("3");
        twentyOne = twenty;
        twentyOne << QStringLiteral("3");
        f.write(("\"1\",\"NJ\",\"20050630\",\"9002A\"," + twenty.join(QLatin1Char(',')) + "\r\n").toLatin1());
        f.write(("\"2\",\"NJ\",\"20050630\",\"9002A\"," + twenty.join(QLatin1Char(',')) + "\r\n").toLatin1());
        // Its line number starts again at 1 because it belongs to another report; it is still the
        // third line of the file.
        f.write(("\"1\",\"NJ\",\"20050630\",\"9002B\"," + twentyOne.join(QLatin1Char(',')) + "\r\n").toLatin1());
    }
    RecordingImportLabels progress;
    ui.answers = {Answer::Yes};

    ImportReportedCounts(ui, progress, ReportCatalogue(), path);

    ASSERT_EQ(ui.messages.size(), 2);
    // The wording comes from the database, so only the presence of a text is checked.
    EXPECT_FALSE(ui.last().text.isEmpty());
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(progress.fileLabel, QStringLiteral("Import Failed!"));
    // The label already shows 3 although the third insert failed, so it is set before the insert.
    // A line refused for its population doesn't get that far: there the label stays at "Record -
    // 2".
    EXPECT_EQ(progress.countLabel, QStringLiteral("Record - 3"));
    // The name has to be restored before the rows are read, because reportedRows selects
    // NewlySepVetTot for both the B6 and the B7 route.
    ASSERT_TRUE(
        G().gConn.execute(QStringLiteral("alter table tblETA9002B rename column NewlySepVetTotX to NewlySepVetTot")));
    const QMap<QString, QStringList> rows = reportedRows();
    EXPECT_EQ(rows.value(QStringLiteral("A4")), QStringList({QStringLiteral("1:3-3"), QStringLiteral("2:3-3")}));
    // The 9002B line replaced the earlier 9002B rows before its insert was refused; the
    // deletion stays, as every statement before the error does.
    EXPECT_EQ(rows.value(QStringLiteral("B6")), QStringList());
    // Only rows with progsrc 6 were deleted, so the 9002D row in the same table is still there.
    EXPECT_EQ(rows.value(QStringLiteral("B7")), kOld);

    // The connection is still usable and the rows are durable: a fresh import works.
    ui.clear();
    ui.answers = {Answer::Yes};
    // The 9002X line is stored as 9002D, so this run replaces the seeded B7 row, the one route of
    // this table not yet changed by the first run.
    ImportReportedCounts(ui, progress, ReportCatalogue(), fixture(QStringLiteral("eta9002x.txt")));
    EXPECT_EQ(progress.countLabel, QStringLiteral("Done!"));
    EXPECT_EQ(reportedRows().value(QStringLiteral("B7")), QStringList({QStringLiteral("1:7-7")}));
}

// A file imported again, say after a failed run was put right, leaves each of its reports'
// lines once: every report replaces its rows at its first line and adds its later ones.
TEST_P(ReportedCounts, AFileImportedAgainLeavesEachReportsLinesOnce)
{
    // Declared ahead of the cases because it deletes its files when destroyed, and the loop at the
    // end still reads them by path.
    QTemporaryDir dir;
    // Builds one file from several fixtures plus an extra line and returns its path. The output
    // file is closed when the lambda returns, so the content is complete before the import reads
    // it.
    auto joined = [&](const QString& name, const QStringList& parts, const QString& extra) {
        QByteArray text;
        for (const QString& part : parts) {
            QFile f(fixture(part));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << part.toStdString();
            text += f.readAll();
            // A part whose last line has no line end gets one; without it, that line and the first
            // line of the next part would run together.
            if (!text.endsWith('\n'))
                text += "\r\n";
        }
        text += extra.toLatin1();
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        return path;
    };
    // Gives the counts of the extra 9002X line. 21 is the number a 9002D line needs, and the
    // sevens make the row readable as "4:7-7" among the B7 rows.
    const auto sevenOf = [](int count) {
        QStringList c;
        for (int i = 0; i < count; ++i)
            c << QStringLiteral("7");
        return c.join(QLatin1Char(','));
    };
    struct Case {
        QString path;
        const char* population;
        QMap<QString, QStringList> changed;
    };
    // The 9002X line shares 9002D's route, so it must not count as the start of a new report. If
    // it did, it would delete the three 9002D rows before it and leave only "4:7-7".
    const Case cases[] = {
        // Every report of job seekers: 9002A, 9002C, VETS-200 B, 9002B, then 9002D, whose line
        // 4 is written as 9002X and added to 9002D's.
        {joined(QStringLiteral("population1.txt"),
                {QStringLiteral("eta9002a.txt"), QStringLiteral("eta9002c.txt"), QStringLiteral("vets200b.txt"),
                 QStringLiteral("eta9002b_then_d.txt")},
                QStringLiteral("\"4\",\"NJ\",\"20050630\",\"9002X\",%1\r\n").arg(sevenOf(21))),
         "1",
         {{"A4", range(1, 17, [](int n) { return QStringLiteral("%1:%2-%3").arg(n).arg(n * 100).arg(n * 100 + 19); })},
          {"A5",
           range(1, 8, [](int n) { return QStringLiteral("%1:%2-%3").arg(n).arg(n * 10).arg(n * 10 + 19); })
               + QStringList{QStringLiteral("9:900-0"), QStringLiteral("10:1000-1019"),
                             QStringLiteral("11:1100-1119")}},
          {"B2",
           {QStringLiteral("1:10-17"), QStringLiteral("2:20-0"), QStringLiteral("3:30-0"), QStringLiteral("4:40-47"),
            QStringLiteral("16:160-0"), QStringLiteral("31:310-0")}},
          {"B6", {QStringLiteral("1:1-21"), QStringLiteral("2:2-22")}},
          {"B7",
           {QStringLiteral("1:50-70"), QStringLiteral("2:100-120"), QStringLiteral("3:150-170"),
            QStringLiteral("4:7-7")}}}},
        {fixture(QStringLiteral("eta9002e.txt")),
         "2",
         {{"E", {QStringLiteral("21:2100-2123"), QStringLiteral("22:2200-0")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        G().gPopType = QLatin1String(c.population);
        seedEarlierRows();
        QMap<QString, QStringList> expected;
        for (const Route& r : kRoutes)
            expected[QLatin1String(r.key)] = c.changed.value(QLatin1String(r.key), kOld);
        // The first run replaces the seeded rows and the second replaces the first run's own
        // output, with the same result expected both times. If the second run only added, B7 would
        // hold eight rows instead of four.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            // New labels for each run, so that the "Done!" of the first can't pass for that of the
            // second.
            RecordingImportLabels progress;
            ui.clear();
            ui.answers = {Answer::Yes};
            ImportReportedCounts(ui, progress, ReportCatalogue(), c.path);
            EXPECT_EQ(ui.messages.size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(progress.countLabel, QStringLiteral("Done!"));
            EXPECT_EQ(reportedRows(), expected);
        }
    }
}

// On a report's rate and score lines the state's value is kept with its fraction; on every
// other line a count that is not whole is refused as before, and nothing of the line is
// written.
TEST_P(ReportedCounts, RatesAndScoresKeepTheirFractionsAndCountsStayWhole)
{
    struct Case {
        const char* id;
        int line;
        int counts;
        // Counted from 0 and tied to the column named below: in a 9002C line position 0 is
        // JobSeeker, 3 is EligClaimant and 19 is Dislocated.
        int position; // of the value in the line's counts
        const char* value;
        const char* table;
        int progsrc;
        const char* column;
        double stored;       // when the line is written
        // nullptr means the line must be written and stored is compared. Otherwise the line must
        // be refused, and the 0 given for stored is not looked at.
        const char* refusal; // else part of the message
    };
    const Case cases[] = {
        {"9002C", 7, 20, 0, "66.667", "tblETA9002A", 5, "JobSeeker", 66.667, nullptr},
        {"9002C", 7, 20, 19, "70.25", "tblETA9002A", 5, "Dislocated", 70.25, nullptr},
        {"9002C", 10, 20, 3, "0.5", "tblETA9002A", 5, "EligClaimant", 0.5, nullptr},
        {"9002C", 17, 20, 0, "72.5", "tblETA9002A", 5, "JobSeeker", 72.5, nullptr},
        {"9002C", 7, 20, 0, "66", "tblETA9002A", 5, "JobSeeker", 66, nullptr},
        {"9002D", 6, 21, 3, "33.5", "tblETA9002B", 7, "VetTot", 33.5, nullptr},
        {"200A", 19, 8, 7, "12.125", "tblETA9002B", 1, "female", 12.125, nullptr},
        {"200C", 28, 8, 1, "99.99", "tblETA9002B", 3, "VetTot", 99.99, nullptr},
        {"9002A", 3, 20, 0, "12.5", "tblETA9002A", 4, "JobSeeker", 0,
         "The count 12.5 for JobSeeker is not a whole number that a count column can hold (report 9002A, line 3)."},
        {"9002C", 8, 20, 0, "12.5", "tblETA9002A", 5, "JobSeeker", 0, "The count 12.5 for JobSeeker"},
        {"200B", 18, 8, 1, "4.5", "tblETA9002B", 2, "VetTot", 0, "The count 4.5 for VetTot"},
        {"9002C", 7, 20, 0, "1e3", "tblETA9002A", 5, "JobSeeker", 0,
         "The rate or score 1e3 for JobSeeker is not a plain decimal number (report 9002C, line 7)."},
        {"9002D", 3, 21, 0, "6.6.7", "tblETA9002B", 7, "Vet19-44", 0, "The rate or score 6.6.7 for Vet19-44"},
    };
    QTemporaryDir dir;
    // No earlier rows are seeded, so a row found afterwards can only come from this import, and an
    // empty result proves that nothing was written.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " line " + std::to_string(c.line) + " " + c.value);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        G().gPopType = QStringLiteral("1");
        QStringList counts;
        // The other counts are all 1, so the value under test is the only one that could cause a
        // refusal.
        for (int i = 0; i < c.counts; ++i)
            counts << (i == c.position ? QLatin1String(c.value) : QStringLiteral("1"));
        const QString path = dir.filePath(QStringLiteral("line.txt"));
        {
            // The same path serves all the cases, so the previous line is cut away first. The
            // block closes the file before the import reads it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QStringLiteral("\"%1\",\"NJ\",\"20050630\",\"%2\",%3\r\n")
                        .arg(QString::number(c.line), QLatin1String(c.id), counts.join(QLatin1Char(',')))
                        .toLatin1());
        }
        RecordingImportLabels progress;
        ui.answers = {Answer::Yes};
        ImportReportedCounts(ui, progress, ReportCatalogue(), path);

        // Read as an expression: the desktop driver reads a column by its declared type, and
        // these are declared whole numbers there (the database keeps the fraction all the same).
        Recordset rs;
        QString error;
        ASSERT_TRUE(rs.open(G().gConn,
                            QStringLiteral("select %1 * 1.0 as v from %2 where rType = 'R' and progsrc = ? and OBS = ?")
                                .arg(Dialect::current().name(QLatin1String(c.column)), QLatin1String(c.table)),
                            {c.progsrc, c.line}, &error))
            << error.toStdString();
        if (c.refusal) {
            EXPECT_TRUE(rs.eof());
            ASSERT_EQ(ui.messages.size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(ui.last().text.contains(QLatin1String(c.refusal))) << ui.last().text.toStdString();
            EXPECT_EQ(progress.fileLabel, QStringLiteral("Import Failed!"));
            // A refused line leaves no row, so the checks of the stored value below don't apply.
            continue;
        }
        ASSERT_FALSE(rs.eof()) << ui.texts().join(QLatin1Char('|')).toStdString();
        // The comparison is exact, so a value rounded on its way to the column fails: 66.667 must
        // not come back as 66.67 or 67.
        EXPECT_EQ(rs.value(0).toDouble(), c.stored);
        EXPECT_EQ(progress.countLabel, QStringLiteral("Done!"));
    }
}

// Calls the line reader directly, without a session or an import run, to pin down what a single
// line yields: its kind, its route and its counts.
TEST(ReportedCountLine, ReadsReportRouteAndCounts)
{
    // Numbers the counts from 1: number 5, id 200A and 8 counts give the quoted fields followed by
    // 1,2,3,4,5,6,7,8. A tail of "," adds the surplus comma that some report lines carry.
    auto line = [](const QString& number, const QString& id, int counts, const QString& tail = QString()) {
        QStringList c;
        for (int i = 0; i < counts; ++i)
            c << QString::number(i + 1);
        return QStringLiteral("\"%1\",\"NJ\",\"20050630\",\"%2\",").arg(number, id) + c.join(QLatin1Char(',')) + tail;
    };
    struct Case {
        QString text;
        const char* population;
        // The fields after this one are compared only for Row; for Bad and WrongPopulation they
        // are fillers.
        ReportedCountLineKind kind;
        const char* table;
        int progsrc;
        int lineNumber;
        int counts;
    };
    const Case cases[] = {
        {line("1", "9002A", 20), "1", ReportedCountLineKind::Row, "tblETA9002A", 4, 1, 20},
        {line("8", "9002C", 20), "1", ReportedCountLineKind::Row, "tblETA9002A", 5, 8, 20},
        {line("8", "9002C", 20, ","), "1", ReportedCountLineKind::Bad, "", 0, 0, 0}, // line 8 has all its cells
        {line("9", "9002C", 20, ","), "1", ReportedCountLineKind::Row, "tblETA9002A", 5, 9, 20},
        {line("9", "9002C", 20), "1", ReportedCountLineKind::Row, "tblETA9002A", 5, 9, 20},
        {line("2", "9002B", 21), "1", ReportedCountLineKind::Row, "tblETA9002B", 6, 2, 21},
        {line("2", "9002D", 21), "1", ReportedCountLineKind::Row, "tblETA9002B", 7, 2, 21},
        {line("2", "9002Q", 21), "1", ReportedCountLineKind::Row, "tblETA9002B", 7, 2, 21},
        {line("5", "200A", 8), "1", ReportedCountLineKind::Row, "tblETA9002B", 1, 5, 8},
        {line("5", "200C", 8), "1", ReportedCountLineKind::Row, "tblETA9002B", 3, 5, 8},
        {line("16", "200C", 8, ","), "1", ReportedCountLineKind::Row, "tblETA9002B", 3, 16, 8},
        {line("17", "200C", 8, ","), "1", ReportedCountLineKind::Bad, "", 0, 0, 0},
        {line("21", "9002E", 24), "2", ReportedCountLineKind::Row, "tblETA9002E", 0, 21, 24},
        {line("21", "9002E", 24, ","), "2", ReportedCountLineKind::Bad, "", 0, 0, 0},
        {line("22", "9002E", 24, ","), "2", ReportedCountLineKind::Row, "tblETA9002E", 0, 22, 24},
        {line("1", "9002E", 24), "1", ReportedCountLineKind::WrongPopulation, "", 0, 0, 0},
        {line("1", "9002A", 20), "2", ReportedCountLineKind::WrongPopulation, "", 0, 0, 0},
        {line("1", "200A", 8), "2", ReportedCountLineKind::WrongPopulation, "", 0, 0, 0},
        {line(" 7 ", "9002A", 20), "1", ReportedCountLineKind::Row, "tblETA9002A", 4, 7, 20},
        {line("", "9002A", 20), "1", ReportedCountLineKind::Bad, "", 0, 0, 0},
        {QStringLiteral("\"1\",\"NJ\",\"20050630\",\"\",1"), "1", ReportedCountLineKind::Bad, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ReportedCountRow row;
        QString error;
        const ReportedCountLineKind kind =
            ReadReportedCountLine(ReportCatalogue(), c.text, QLatin1String(c.population), &row, &error);
        // A wrong kind ends the whole test, as the row can't be relied on then; the cases after it
        // are not run.
        ASSERT_EQ(kind, c.kind) << error.toStdString();
        // A bad line has to come with a reason, since the import shows that text to the user after
        // the line's position.
        if (kind == ReportedCountLineKind::Bad)
            EXPECT_FALSE(error.isEmpty());
        if (kind != ReportedCountLineKind::Row)
            continue;
        EXPECT_EQ(row.table, QLatin1String(c.table));
        EXPECT_EQ(row.progsrc, c.progsrc);
        EXPECT_EQ(row.lineNumber, c.lineNumber);
        ASSERT_EQ(row.counts.size(), c.counts);
        // Columns and counts run in parallel: entry i of one names the column for entry i of the
        // other, so their lengths must agree.
        EXPECT_EQ(row.columns.size(), c.counts);
        // The helper starts its counts at 1, so a first count of 1 shows that reading began right
        // after the report id.
        EXPECT_EQ(row.counts.first(), 1);
    }
}

// The prefix is left empty, so test names start with ReportedCounts, and BackendName supplies the
// ending that tells the two back ends apart. The ReportedCountLine test uses no database and runs
// once.
INSTANTIATE_TEST_SUITE_P(, ReportedCounts, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
