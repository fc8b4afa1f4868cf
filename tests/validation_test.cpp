// The report validation driver on both back ends: the cells of the 9002A and 9002C builders
// with their keys, positions and descriptions in both modes, the reported rows, the
// workstation's own rows, the failures the callers are told of; the VETS-200 path on rows
// written into tblRptVets200 by the test; the summary templates and the duplicates report
// printed into PDF files; the summary commands and Print All.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "counts/CountRun.h"
#include "db/Dialect.h"
#include "eta9002/EtaReports.h"
#include "eta9002/ui/EtaCommands.h"
#include "import/ReportedCounts.h"
#include "reports/ReportDocument.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/RunReport.h"
#include "tests/support/Catalogue.h"
#include "tests/support/CountFixtures.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingMenu.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "validation/ValidationTable.h"
#include "validation/ui/SummaryCommands.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>

#include <gtest/gtest.h>

#include <algorithm>

using namespace qz;
using namespace qz::test;

namespace {

// Raised before use, so the first job seeker gets OBS 101. It is not reset between tests, and it
// starts above the OBS values 1, 12 and 18 that the tests write by hand for lines.
int gObs = 100;

// A job seeker counted by 9002A (registered in its window) or, by its sub-population, by
// 9002C: every counted column 1 but MSFW.
void insertJobSeeker(const QString& ssn, int spopnum, const QDate& regdate)
{
    ColumnValues values = {
        {QStringLiteral("OBS"), ++gObs},
        {QStringLiteral("SSN"), ssn},
        {QStringLiteral("rType"), QStringLiteral("V")},
        {QStringLiteral("tempoffice"), QString()},
        {QStringLiteral("spopnum"), spopnum},
        {QStringLiteral("regdate"), regdate},
        {QStringLiteral("age"), 30},
        {QStringLiteral("gender"), 1},
        {QStringLiteral("progsrc"), 0},
    };
    // A 1 in each column makes a line's count equal the number of job seekers on it, so expected
    // values can be read off the seed: two seekers give 2.
    for (const QString& column : JobSeekerRecordColumns())
        values.push_back({column, column == QLatin1String("MSFW") ? 0 : 1});
    InsertRow(QStringLiteral("tblETA9002A"), values);
}

// A line the state reported for 9002A (progsrc 4): cell i holds 500 + i, unless `cells`
// says otherwise.
void insertReported(int line, const QMap<QString, QVariant>& cells = {})
{
    // OBS carries the line number for a reported row, where for a job seeker it is just a running
    // number.
    ColumnValues values = {
        {QStringLiteral("OBS"), line}, {QStringLiteral("rType"), QStringLiteral("R")}, {QStringLiteral("progsrc"), 4}};
    const QStringList& record = JobSeekerRecordColumns();
    for (int i = 0; i < record.size(); ++i)
        values.push_back({record[i], cells.value(record[i], 500 + i)});
    InsertRow(QStringLiteral("tblETA9002A"), values);
}

// Two job seekers, line 1 reported, and line 18 reported with the two markers although
// the report has no such line (and tblsupport no text for it).
void seedServicesToJobSeekers()
{
    insertJobSeeker(QStringLiteral("a"), 1, QDate(2004, 8, 1));
    insertJobSeeker(QStringLiteral("b"), 3, QDate(2004, 9, 1));
    insertReported(1);
    // The three named columns are cells A1, B2 and B3 of the report. They put 999999, 9999999 and
    // a null through the driver; the other cells of the line keep 500 + i.
    insertReported(18,
                   {{QStringLiteral("JobSeeker"), 999999},
                    {QStringLiteral("Emloyed"), 9999999},
                    {QStringLiteral("Unemployed"), QVariant()}});
}

// This workstation's rows of tblvalidation by key, each row as
// "description|vcount|Rcount|position|seq|poptype", the rows of a key sorted.
QMap<QString, QStringList> cells(const QString& workstation = QStringLiteral("WS1"))
{
    QMap<QString, QStringList> byKey;
    // The column name goes through the dialect because the two back ends may need it written
    // differently.
    const QString position = Dialect::current().name(QStringLiteral("position"));
    for (const QStringList& row :
         Rows(QStringLiteral("select RptCell, Description, vcount, Rcount, %1, seq, poptype from tblvalidation "
                             "where wsid = ?")
                  .arg(position),
              {workstation}))
        byKey[row[0]] << row.mid(1).join(QLatin1Char('|'));
    // The sort is by text, which fixes the order the tests rely on: with equal descriptions the
    // reported row, whose vcount is 0, comes before the validated one. For 9002A/A1-1 that is
    // ...|0|500|... and then ...|2|0|..., so value(1) is the builder's row.
    for (QStringList& rows : byKey)
        rows.sort();
    return byKey;
}

int rowCount(const QString& workstation = QStringLiteral("WS1"))
{
    return Value(QStringLiteral("select count(*) from tblvalidation where wsid = ?"), {workstation}).toInt();
}

// Writes rows into tblRptVets200 as a VETS-200 builder would, for the letters the driver
// asks for: the table and its fields are those the driver reads.
ExecResult writeVetsRows(const QString& workstation)
{
    // DESC is a reserved word in SQL, so the column name is taken from the dialect, as position is
    // above.
    const QString desc = Dialect::current().name(QStringLiteral("desc"));
    // Rows of an earlier call for this workstation go first. Without this a second run, as in the
    // upload-mode round or the three VETS reports of Print All, would double every sum.
    ExecResult r = G().gConn.execute(QStringLiteral("delete from tblRptVets200 where WSId = ?"), {workstation});
    const struct {
        int seq;
        const char* desc;
        QVariantList values; // A to H
    } rows[] = {
        // Line 1 written by two statements, each filling its own cells; H never filled.
        {1, "Total Active Job Seekers", {1, 2, 0, 0, 0, 0, 0, QVariant()}},
        {1, "Total Active Job Seekers", {10, 0, 5, 0, 0, 0, 0, QVariant()}},
        {2, "Male", {9999999, 999999, 3, 3, 3, 3, 3, 3}},
        {31, "Last line", {7, 7, 7, 7, 7, 7, 7, 7}},
        // The state's line 1 in two rows, and its line 31.
        {1, "99", {3, 0, 0, 0, 0, 0, 0, 0}},
        {1, "99", {4, 1, 0, 0, 0, 0, 0, 0}},
        {31, "99", {6, 6, 6, 6, 6, 6, 6, 9999999}},
    };
    for (const auto& row : rows) {
        // Stops at the first failing statement, the delete included, and hands its error to the
        // driver as a real builder would.
        if (!r)
            return r;
        QVariantList params = {row.seq, QLatin1String(row.desc)};
        // An invalid QVariant has no type, so it is replaced by a null of type double before it is
        // bound to a number column.
        for (const QVariant& v : row.values)
            params << (v.isValid() ? v : QVariant(QMetaType(QMetaType::Double)));
        params << workstation;
        // Eleven placeholders: the line, its text, the eight letters and the workstation. The
        // parameters must be appended in that order.
        r = G().gConn.execute(QStringLiteral("insert into tblRptVets200 (seq, %1, a, b, c, d, e, f, g, h, WSId) "
                                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(desc),
                              params);
    }
    return r;
}

// A builder for the tests of the VETS-200 path: the ETA builders as they are, the
// VETS-200 rows written by the test.
ExecResult testBuilder(const ReportEntry& entry)
{
    // Goes by the report letter alone, so the VETS reports A, B and C all get the same rows; their
    // keys differ by the letter the driver adds.
    if (QLatin1String(entry.report) == QLatin1String("V"))
        return writeVetsRows(G().gWSID);
    return RunValidationBuilder(entry);
}

// Eight summary templates and the duplicates report R002-1. A session's program folder is a new
// temporary one, so the fixtures copy these into it before anything is printed.
const char* const kTemplates[] = {"R003a-1", "R003b-1", "R003c-1", "R003d-1", "R003e-2",
                                  "R003f-1", "R003g-1", "R003h-1", "R002-1"};

// The heading values of a sign-in for job seekers in New Jersey for 200201.
void SignInHeading()
{
    // Sets the texts that the page headings show and no counting windows, so it suits tests that
    // print rows they wrote themselves rather than run a builder.
    ProgramValues& g = G();
    g.gState = QStringLiteral("NJ");
    g.gPeriod = QStringLiteral("200201");
    g.gReportingPeriodStart = QStringLiteral("7/1/2002");
    g.gReportingPeriodEnd = QStringLiteral("9/30/2002");
}

// Each test gets a new session with an empty tblETA9002A, a sign-in for counting and a printer
// setting that names a PDF file, so that what is printed can be read back as text.
class Validation : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        session = std::make_unique<BackendSession>(GetParam(), ui);
        // The counts expected below are exact, so the source table may hold nothing but the rows a
        // test inserts.
        Exec(QStringLiteral("delete from tblETA9002A"));
        SignInForCounts();
        for (const char* name : kTemplates)
            CopyReportTemplate(session->folder(), QLatin1String(name));
        pdf = QDir(session->folder()).filePath(QStringLiteral("printed.pdf"));
        G().settings.printer = pdf;
    }
    void TearDown() override
    {
        // A test that switches the default locale can leave early through a failed ASSERT. The
        // default belongs to the whole process, so it is put back here for the tests that follow.
        QLocale::setDefault(QLocale::c());
        session.reset();
    }

    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
    QString pdf;
};

} // namespace

TEST_P(Validation, EveryCellOfTheReportWithItsKeyPositionAndDescriptions)
{
    seedServicesToJobSeekers();
    // The driver runs the builder for report A, then writes one row per result cell and one per
    // reported cell into tblvalidation under this workstation's id.
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A"))))
        << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(ui.busy_);

    // Read once after the run; the checks below look cells up by a key such as 9002A/A1-1, which
    // is report, result column and line.
    const QMap<QString, QStringList> c = cells();
    // 17 lines of 20 cells, and 20 reported cells of each of the two reported lines.
    EXPECT_EQ(rowCount(), 17 * 20 + 2 * 20);
    const QStringList& columns = JobSeekerResultColumns();
    // Checks that the grid is complete before single values are looked at. ASSERT stops at the
    // first gap, so a missing line gives one message instead of twenty.
    for (int i = 0; i < columns.size(); ++i)
        for (int seq = 1; seq <= 17; ++seq)
            ASSERT_TRUE(c.contains(QStringLiteral("9002A/%1-%2").arg(columns[i]).arg(seq))) << i << " " << seq;
    // A cell counted by the builder beside the state's count of it; the row text of the
    // reported row comes from tblsupport.
    EXPECT_EQ(c.value(QStringLiteral("9002A/A1-1")),
              QStringList({QStringLiteral("Total Job Seekers - Total Active Job Seekers|0|500|0|1|1"),
                           QStringLiteral("Total Job Seekers - Total Active Job Seekers|2|0|0|1|1")}));
    // Index 1 is the builder's row, because the reported row of the cell starts with 0 and sorts
    // first. Position counts the columns from zero, so the twentieth has 19.
    EXPECT_EQ(c.value(QStringLiteral("9002A/I20-1")).value(1),
              QStringLiteral("Dislocated Workers - Total Active Job Seekers|2|0|19|1|1"));
    EXPECT_EQ(c.value(QStringLiteral("9002A/B3-9")), QStringList({QStringLiteral("Not Employed - 19 - 44|2|0|2|9|1")}));
    // Null (no veteran) is 0; the marker of a cell the line does not have stays.
    EXPECT_EQ(c.value(QStringLiteral("9002A/A1-2")),
              QStringList({QStringLiteral("Total Job Seekers - Veterans and TSM Job Seekers|0|0|0|2|1")}));
    EXPECT_EQ(c.value(QStringLiteral("9002A/H19-3")), QStringList({QStringLiteral("MSFW - MSFW|9999999|0|18|3|1")}));
    // A reported line without a text in tblsupport: the description ends with " - ".
    EXPECT_EQ(c.value(QStringLiteral("9002A/A1-18")),
              QStringList({QStringLiteral("Total Job Seekers - |0|999999|0|18|1")}));
    // The second marker sits in the reported column, and it too is kept as it is.
    EXPECT_EQ(c.value(QStringLiteral("9002A/B2-18")), QStringList({QStringLiteral("Employed - |0|9999999|1|18|1")}));
    EXPECT_EQ(c.value(QStringLiteral("9002A/B3-18")), QStringList({QStringLiteral("Not Employed - |0|0|2|18|1")}));
}

TEST_P(Validation, UploadModeWritesTheMarkersAsZero)
{
    seedServicesToJobSeekers();
    // Upload mode is -1 and the normal mode 0. It must be set before the table is filled, since
    // the markers are replaced while the rows are written.
    G().gUploadMode = -1;
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A"))));
    const QMap<QString, QStringList> c = cells();
    EXPECT_EQ(c.value(QStringLiteral("9002A/H19-3")), QStringList({QStringLiteral("MSFW - MSFW|0|0|18|3|1")}));
    EXPECT_EQ(c.value(QStringLiteral("9002A/A1-18")), QStringList({QStringLiteral("Total Job Seekers - |0|0|0|18|1")}));
    EXPECT_EQ(c.value(QStringLiteral("9002A/B2-18")), QStringList({QStringLiteral("Employed - |0|0|1|18|1")}));
    // An ordinary count goes through upload mode unchanged; it is the two markers that turn into
    // 0.
    EXPECT_EQ(c.value(QStringLiteral("9002A/A1-1")).value(1),
              QStringLiteral("Total Job Seekers - Total Active Job Seekers|2|0|0|1|1"));
}

TEST_P(Validation, RatesKeepTheirFractionAndTextsTheirApostrophesInAnyLocale)
{
    // Line 1 of 9002C counts one record, its rate base three: the rate is 1 over 3.
    insertJobSeeker(QStringLiteral("r1"), 1, QDate(2004, 1, 1));
    // Sub-populations 17 and 18 enlarge the base of the rate without adding to its count, which
    // stays at the one record of sub-population 1.
    insertJobSeeker(QStringLiteral("r2"), 17, QDate(2004, 1, 1));
    insertJobSeeker(QStringLiteral("r3"), 18, QDate(2004, 1, 1));
    InsertRow(QStringLiteral("tblETA9002A"),
              {{QStringLiteral("OBS"), 12},
               {QStringLiteral("SSN"), QStringLiteral("Customers' score, 100%1")},
               {QStringLiteral("spopnum"), 99},
               {QStringLiteral("rType"), QStringLiteral("9002C/A1-12")},
               {QStringLiteral("JobSeeker"), 77}});
    // The workstation id has an apostrophe as well, so statements that name the workstation are
    // put to the same test as the description.
    SignInForCounts(QStringLiteral("O'Hare"));
    // German writes a decimal comma. A rate turned into text by way of the default locale would
    // become 33,33 and be lost or misread in an SQL statement.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("C"))))
        << ui.texts().join(QLatin1Char('|')).toStdString();
    // Put back before the values are read, so that the checks themselves do not depend on the
    // German locale.
    QLocale::setDefault(QLocale::c());

    const double rate =
        Value(QStringLiteral("select vcount from tblvalidation where wsid = ? and RptCell = '9002C/A1-7'"),
              {QStringLiteral("O'Hare")})
            .toDouble();
    // The narrow tolerance shows that the rate is stored as 33.333... and was not rounded to the
    // two decimals that reports print.
    EXPECT_NEAR(rate, 100.0 / 3, 1e-9);
    EXPECT_EQ(cells(QStringLiteral("O'Hare")).value(QStringLiteral("9002C/A1-12")),
              QStringList({QStringLiteral("Total Job Seekers - Customers' score, 100%1|77|0|0|12|1")}));
    // Nothing was reported here, so the table holds just the 12 lines of 20 cells.
    EXPECT_EQ(rowCount(QStringLiteral("O'Hare")), 12 * 20);
}

TEST_P(Validation, CustomerSatisfactionDescriptionsOfAnyTextReachTheTableAsTyped)
{
    // The byte escapes are UTF-8 and need fromUtf8. Sequences starting with F0 are four bytes long
    // and become a surrogate pair in a QString, which a conversion working on single 16-bit units
    // would break. The last text joins such a character with an apostrophe and two arg
    // placeholders.
    for (const char* description :
         {"Customers' score", "\xE9\xA1\xA7\xE5\xAE\xA2 score", "Score \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80'%2 X%1"}) {
        const QString text = QString::fromUtf8(description);
        SCOPED_TRACE(text.toStdString());
        Exec(QStringLiteral("delete from tblETA9002A"));
        InsertRow(QStringLiteral("tblETA9002A"),
                  {{QStringLiteral("OBS"), 12},
                   {QStringLiteral("SSN"), text},
                   {QStringLiteral("spopnum"), 99},
                   {QStringLiteral("rType"), QStringLiteral("9002C/A1-12")},
                   {QStringLiteral("JobSeeker"), 77}});
        ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("C"))))
            << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cells().value(QStringLiteral("9002C/A1-12")),
                  QStringList({QStringLiteral("Total Job Seekers - ") + text + QStringLiteral("|77|0|0|12|1")}));
        // The total stays at 240 in all rounds, because a run replaces the rows of the one before.
        EXPECT_EQ(rowCount(), 12 * 20);
    }
}

TEST_P(Validation, ARunReplacesThisWorkstationsRowsAndLeavesTheOthers)
{
    seedServicesToJobSeekers();
    // WS2 runs first and is then left alone, so its rows have to outlast two runs of WS1.
    SignInForCounts(QStringLiteral("WS2"));
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A"))));
    SignInForCounts();
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A"))));
    // Another report for the same workstation: the 9002A rows must go as well, since tblvalidation
    // holds one report per workstation at a time.
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("C"))));
    const QStringList keys = cells().keys();
    // all_of is true for an empty list, so the list has to be shown non-empty first.
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_TRUE(std::all_of(keys.cbegin(), keys.cend(),
                            [](const QString& k) { return k.startsWith(QLatin1String("9002C/")); }));
    EXPECT_EQ(rowCount(QStringLiteral("WS2")), 17 * 20 + 2 * 20);
}

TEST_P(Validation, AFailingBuilderIsShownAndToldToTheCallerAndNoSummaryIsPrinted)
{
    seedServicesToJobSeekers();
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A"))));
    // A null date makes the window of reports A, B and E unreadable. The table was filled just
    // before, so the check below can tell that the failed run deleted nothing.
    G().gRptABEnd = QDate();
    ui.clear();
    // The summary starts with the driver and must stop when that fails. The PDF cannot come from
    // an earlier step, because filling the table prints nothing.
    EXPECT_FALSE(RunValidationSummary(ui, CatalogueEntry(QStringLiteral("A")), QStringLiteral("P")));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.contains(QLatin1String("ETA9002 A,B and E"))) << ui.last().text.toStdString();
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.busy_);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(rowCount(), 17 * 20 + 2 * 20);

    // A database error after the builder (here, no result table to read) is told alike.
    SignInForCounts();
    // This builder reports success but renames the result table away, so the error comes up in the
    // driver's own read after the builder, a different path from the failing window above.
    const ValidationBuilder noTable = [](const ReportEntry&) {
        return G().gConn.execute(QStringLiteral("alter table tblRptETA9002Atemp rename to tblRptETA9002Agone"));
    };
    ui.clear();
    EXPECT_FALSE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A")), noTable));
    // The rename is undone before the last check. The expectation above does not end the test when
    // it fails, so this line runs either way.
    Exec(QStringLiteral("alter table tblRptETA9002Agone rename to tblRptETA9002Atemp"));
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_P(Validation, UnreadableWindowsAreRefusedBeforeAnythingIsDeleted)
{
    seedServicesToJobSeekers();
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("A"))));
    int calls = 0;
    // Reports success without doing anything. If a window check came too late, the builder would
    // be called and the count at the end would not be 0.
    const ValidationBuilder counting = [&](const ReportEntry&) {
        ++calls;
        return ExecResult{true, QString(), 0};
    };
    // A pointer to member chooses the window to empty. Its type fits the windows held as text; the
    // AB window is held as dates and is covered by the test before.
    const struct {
        const char* report;
        const char* vets;
        QString ProgramValues::*window = nullptr; // a date window of the sign-in, emptied
        const char* label = nullptr;              // the window the message names
    } cases[] = {
        {"C", "", &ProgramValues::gRptCDStart, "ETA9002 C/D EER"},
        {"V", "C", &ProgramValues::gRptCDRetEnd, "ETA9002 C/D Retention"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + "/" + c.vets);
        // A new sign-in each round sets up the windows again, so the one emptied in the round
        // before does not cause this round's refusal.
        SignInForCounts();
        if (c.window)
            (G().*c.window).clear();
        ui.clear();
        EXPECT_FALSE(FillValidationTable(ui, CatalogueEntry(QLatin1String(c.report), QLatin1String(c.vets)), counting));
        ASSERT_EQ(ui.messages.size(), 1);
        if (c.label)
            EXPECT_TRUE(ui.last().text.contains(QLatin1String(c.label))) << ui.last().text.toStdString();
        // The 380 rows of the 9002A run are still there, so the refusal came before the driver's
        // delete.
        EXPECT_EQ(rowCount(), 17 * 20 + 2 * 20);
    }
    EXPECT_EQ(calls, 0);
}

// The VETS-200 builders are not part of this test: tblRptVets200 holds rows the test
// writes as a builder would.
TEST_P(Validation, VetsLinesAreSummedPerLineAndKeyedByTheirLetters)
{
    // Lines of another workstation in the same source table. If they were added in, A-1 would show
    // 22 and 14 instead of 11 and 7.
    ASSERT_TRUE(writeVetsRows(QStringLiteral("WS2")).ok);
    QString asked;
    // Wraps the test's builder to note which report letters the driver passed on.
    const ValidationBuilder builder = [&](const ReportEntry& entry) {
        asked = QLatin1String(entry.report) + QLatin1String(entry.vetsReport);
        return testBuilder(entry);
    };
    // The second round also shows that a repeated run replaces its rows, since the count of 40
    // must hold again.
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload mode" : "normal mode");
        G().gUploadMode = upload ? -1 : 0;
        ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("V"), QStringLiteral("C")), builder))
            << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(asked, QStringLiteral("VC"));
        const QMap<QString, QStringList> c = cells();
        // Three lines of 8 cells, and 8 reported cells of each of the two reported lines.
        EXPECT_EQ(rowCount(), 3 * 8 + 2 * 8);
        // The value expected in marker cells for this round; the rest of the expectations are the
        // same in both modes.
        const QString marker = upload ? QStringLiteral("0") : QStringLiteral("9999999");
        const QString small = upload ? QStringLiteral("0") : QStringLiteral("999999");
        EXPECT_EQ(c.value(QStringLiteral("Vets-200(C)/A-1")),
                  QStringList({QStringLiteral("Eligible Persons - Total Active Job Seekers|0|7|0|1|1"),
                               QStringLiteral("Eligible Persons - Total Active Job Seekers|11|0|0|1|1")}));
        EXPECT_EQ(c.value(QStringLiteral("Vets-200(C)/C-1")).value(1),
                  QStringLiteral("Transitioning Service Members - Total Active Job Seekers|5|0|2|1|1"));
        EXPECT_EQ(c.value(QStringLiteral("Vets-200(C)/H-1")).value(1),
                  QStringLiteral("Female Veterans - Total Active Job Seekers|0|0|7|1|1"));
        EXPECT_EQ(c.value(QStringLiteral("Vets-200(C)/A-2")),
                  QStringList({QStringLiteral("Eligible Persons - Male|%1|0|0|2|1").arg(marker)}));
        EXPECT_EQ(c.value(QStringLiteral("Vets-200(C)/B-2")),
                  QStringList({QStringLiteral("Total Veterans - Male|%1|0|1|2|1").arg(small)}));
        // The reported row's line text comes from tblsupport under "V".
        EXPECT_EQ(c.value(QStringLiteral("Vets-200(C)/H-31")),
                  QStringList({QStringLiteral("Female Veterans - Last line|7|0|7|31|1"),
                               QStringLiteral("Female Veterans - Placed in FCJL Job|0|%1|7|31|1").arg(marker)}));
    }
    // Lines in tblRptVets200 do not by themselves make validation rows; those come from a run of
    // that workstation.
    EXPECT_EQ(rowCount(QStringLiteral("WS2")), 0); // nothing validated there
}

TEST_P(Validation, SummaryTemplatesPrintThisWorkstationsCells)
{
    // Cells of two workstations; the same rows serve every summary template.
    const QVariantList rows[] = {
        {QStringLiteral("X/A1-1"), QStringLiteral("Total - Line one"), 12, 0, 0, 1, 1, QStringLiteral("WS1")},
        {QStringLiteral("X/A1-1"), QStringLiteral("Total - Line one"), 0, 10, 0, 1, 1, QStringLiteral("WS1")},
        {QStringLiteral("X/B2-1"), QStringLiteral("Rate - Line one"), 33.3333333333, 0, 1, 1, 1, QStringLiteral("WS1")},
        {QStringLiteral("X/C3-2"), QStringLiteral("Marked - Line two"), 9999999, 0, 2, 2, 1, QStringLiteral("WS1")},
        {QStringLiteral("X/D4-2"), QStringLiteral("Reported marker - Line two"), 4, 999999, 3, 2, 1,
         QStringLiteral("WS1")},
        {QStringLiteral("X/Z9-9"), QStringLiteral("Theirs - Line nine"), 5, 5, 0, 9, 1, QStringLiteral("WS2")},
    };
    // The insert names no columns, so the values must follow the table's own order: cell,
    // description, vcount, Rcount, position, seq, poptype, wsid.
    for (const QVariantList& row : rows)
        ASSERT_TRUE(
            G().gConn.execute(QStringLiteral("insert into tblvalidation values (?, ?, ?, ?, ?, ?, ?, ?)"), row));
    const struct {
        const char* name;
        const char* subtitle;
    } cases[] = {
        {"R003a-1", "ETA9002A - Services to Job Seekers"},
        {"R003b-1", "ETA9002B - Services to Veterans"},
        {"R003c-1", "ETA9002C - Performance Outcomes - Job Seekers"},
        {"R003d-1", "ETA9002D - Performance Outcomes - Veterans"},
        {"R003e-2", "ETA9002E - Job Openings Received"},
        {"R003f-1", "Vets-200(A) DVOP Quarterly Report"},
        {"R003g-1", "Vets-200(B) LVER Quarterly Report"},
        {"R003h-1", "Vets-200(C) DVOP/LVER Quarterly Report"},
    };
    G().gRecFilterText = QStringLiteral("Office = North ");
    SignInHeading();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The PDF of the previous template is deleted, so a run that prints nothing cannot pass on
        // the old file.
        QFile::remove(pdf);
        ui.clear();
        RunReport(ui, QLatin1String(c.name), QString(), QStringLiteral("P"));
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(pdfPageCount(pdf), 1);
        const QString text = printedText(pdf);
        // The two rows of X/A1-1 print as one line, 12 - 10 = 2. A marker on either side prints
        // N/A and makes the difference N/A too. Four cells are compared, and two differ, A1 and
        // B2; the N/A lines are not counted as different.
        for (const char* expected :
             {"Report Validation Summary", c.subtitle, "State: NJ", "Report Quarter: 200201",
              "Reporting Period: 7/1/2002 to 9/30/2002", "Cell Description Validation Reported Difference", "Line 1",
              "X/A1-1 Total - Line one 12 10 2", "X/B2-1 Rate - Line one 33.33 0 33.33", "Line 2",
              "X/C3-2 Marked - Line two N/A 0 N/A", "X/D4-2 Reported marker - Line two 4 N/A N/A",
              "Cells compared: 4 Cells that differ: 2", "Report being run for WIB/Office = North", "Page 1 of 1"})
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
        // The row of WS2 lies in the same table and must be filtered out by the report.
        EXPECT_FALSE(text.contains(QLatin1String("X/Z9-9")));
    }
}

// A rate line of the report's entry shows every rate with two decimals, 100 as 100.00 beside
// 97.30; a count line keeps whole numbers.
TEST_P(Validation, RateLinesOfASummaryShowTwoDecimalsAndCountLinesWholeNumbers)
{
    const struct {
        const char* report;
        const char* vetsReport;
        int rateLine;
    } cases[] = {{"C", "", 7}, {"C", "", 17}, {"D", "", 3}, {"D", "", 9}, {"V", "A", 19}, {"V", "C", 28}};
    for (const auto& c : cases) {
        const ReportEntry& entry = CatalogueEntry(QLatin1String(c.report), QLatin1String(c.vetsReport));
        // Templates are chosen by population as well as by report; all the entries listed above
        // are printed for population 1.
        const QString name = entry.summaryTemplateFor(QStringLiteral("1"));
        SCOPED_TRACE(name.toStdString());
        SCOPED_TRACE(c.rateLine);
        Exec(QStringLiteral("delete from tblvalidation"));
        const QString rateKey = QStringLiteral("X/A1-%1").arg(c.rateLine);
        // 100 against 97.3 and 50 against 50 are values that would print without decimals, or with
        // one, if the format followed the number. The count line next to them must not take on the
        // decimals of the rate line.
        const QVariantList rows[] = {
            {QStringLiteral("X/A1-1"), QStringLiteral("Count - Line one"), 12, 0, 0, 1, 1, QStringLiteral("WS1")},
            {QStringLiteral("X/A1-1"), QStringLiteral("Count - Line one"), 0, 10, 0, 1, 1, QStringLiteral("WS1")},
            {rateKey, QStringLiteral("Rate - Rate line"), 100, 0, 0, c.rateLine, 1, QStringLiteral("WS1")},
            {rateKey, QStringLiteral("Rate - Rate line"), 0, 97.3, 0, c.rateLine, 1, QStringLiteral("WS1")},
            {QStringLiteral("X/B2-%1").arg(c.rateLine), QStringLiteral("Other - Rate line"), 50, 50, 1, c.rateLine, 1,
             QStringLiteral("WS1")},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(
                G().gConn.execute(QStringLiteral("insert into tblvalidation values (?, ?, ?, ?, ?, ?, ?, ?)"), row));
        QFile::remove(pdf);
        ui.clear();
        // The rows themselves do not say which lines are rates. That comes from the catalogue
        // entry by way of SummaryFormulas, so a call without it would not test the rate format.
        RunReport(ui, name, QString(), QStringLiteral("P"), nullptr, SummaryFormulas(entry));
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        const QString text = printedText(pdf);
        EXPECT_EQ(printedLine(text, rateKey), rateKey + QStringLiteral(" Rate - Rate line 100.00 97.30 2.70"))
            << text.toStdString();
        EXPECT_EQ(printedLine(text, QStringLiteral("X/B2-")),
                  QStringLiteral("X/B2-%1 Other - Rate line 50.00 50.00 0.00").arg(c.rateLine));
        // The space after the key keeps X/A1-1 from matching X/A1-17 or X/A1-19.
        EXPECT_EQ(printedLine(text, QStringLiteral("X/A1-1 ")), QStringLiteral("X/A1-1 Count - Line one 12 10 2"));
    }
}

// The state's entered employment rate, imported with its fraction from its reported-counts
// file, prints with two decimals beside the rate the program computed.
TEST_P(Validation, AReportedRateWithAFractionPrintsBesideTheValidationRate)
{
    // One entered employment in a base of three: 33.33.
    insertJobSeeker(QStringLiteral("c1"), 1, QDate(2004, 8, 1));
    // These two enlarge the base of the rate but add nothing to its count.
    insertJobSeeker(QStringLiteral("c2"), 17, QDate(2004, 8, 1));
    insertJobSeeker(QStringLiteral("c3"), 17, QDate(2004, 8, 1));
    // A1 and C4, a column the desktop database declares whole.
    QStringList counts = {QStringLiteral("66.667"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("70.25")};
    // Fills the record up to the 20 counts of a line; the two fractions stand in the first and the
    // fourth place.
    for (int i = 4; i < 20; ++i)
        counts << QStringLiteral("1");
    const QString file = QDir(session->folder()).filePath(QStringLiteral("reported.txt"));
    {
        // The inner block closes the file, so its content is flushed before the import opens it by
        // name.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("\"7\",\"NJ\",\"20040630\",\"9002C\"," + counts.join(QLatin1Char(',')) + "\r\n").toLatin1());
    }
    RecordingImportLabels progress;
    // The import puts a question to the user, and this is the answer waiting for it.
    ui.answers = {Answer::Yes};
    ImportReportedCounts(ui, progress, ReportCatalogue(), file);
    ASSERT_EQ(progress.countLabel, QStringLiteral("Done!")) << ui.texts().join(QLatin1Char('|')).toStdString();

    ui.clear();
    ASSERT_TRUE(RunValidationSummary(ui, CatalogueEntry(QStringLiteral("C")), QStringLiteral("P")));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString text = printedText(pdf);
    const QString a1 = printedLine(text, QStringLiteral("9002C/A1-7 "));
    // The difference is taken before rounding: 33.3333 - 66.667 = -33.3337, printed as -33.33.
    // Subtracting the two printed numbers would give -33.34.
    EXPECT_TRUE(a1.endsWith(QLatin1String(" 33.33 66.67 -33.33"))) << a1.toStdString();
    const QString c4 = printedLine(text, QStringLiteral("9002C/C4-7 "));
    // 33.3333 - 70.25 = -36.9167, printed as -36.92. A whole-number column would have cut the
    // 70.25.
    EXPECT_TRUE(c4.endsWith(QLatin1String(" 33.33 70.25 -36.92"))) << c4.toStdString();
}

TEST_P(Validation, ALongSummaryRunsOverPagesWithItsHeadingsOnEach)
{
    seedServicesToJobSeekers();
    ASSERT_TRUE(RunValidationSummary(ui, CatalogueEntry(QStringLiteral("A")), QStringLiteral("P")));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QStringList pages = squeezedPages(pdf);
    const int count = pdfPageCount(pdf);
    // Several pages are needed for the checks on repeated headings to mean anything.
    ASSERT_GT(count, 3);
    ASSERT_EQ(pages.size(), count);
    for (int p = 0; p < count; ++p) {
        const QString& page = pages[p];
        EXPECT_TRUE(page.contains(QLatin1String("ETA9002A - Services to Job Seekers"))) << p;
        EXPECT_TRUE(page.contains(QLatin1String("Cell Description Validation Reported Difference"))) << p;
        // The page index starts at 0 and the printed number at 1; the total must be the same on
        // all pages.
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(count))) << p;
    }
    const QString text = pages.join(QLatin1Char('\n'));
    // 340 cells of the 17 lines and the 20 of reported line 18.
    EXPECT_TRUE(text.contains(QLatin1String("Cells compared: 360"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("9002A/A1-1 Total Job Seekers - Total Active Job Seekers 2 500 -498")));
    EXPECT_TRUE(text.contains(QLatin1String("9002A/H19-3 MSFW - MSFW N/A 0 N/A")));
    EXPECT_TRUE(text.contains(QLatin1String("9002A/I20-17 Dislocated Workers - Referred to Support Services 0 0 0")));
}

TEST_P(Validation, DuplicatesReportListsEveryRegistrationOfARepeatedSsnWithItsMarks)
{
    // Registration 2 has no subpop and must print "none" and the repeat mark. Registration 3, with
    // N in tempoffice and 2 in Vet/VietnamEra, must print both of its marks. The second SSN has
    // two unmarked registrations a day apart, and the last SSN occurs once.
    const struct {
        int obs;
        const char* ssn;
        QDate rgdate;
        const char* subpop;
        int spopnum;
        int maxdatcol;
        const char* tempoffice;
        int tsm;
    } rows[] = {
        {1, "111223333", QDate(2004, 2, 10), "1.1", 1, 40, "", 0},
        {2, "111223333", QDate(2003, 8, 1), "", 0, 99999, "", 0},
        {3, "111223333", QDate(2003, 1, 15), "1.5", 5, 40, "N", 2},
        {4, "222334444", QDate(2004, 3, 1), "1.3", 3, 40, "", 0},
        {5, "222334444", QDate(2004, 3, 2), "1.3", 3, 40, "", 0},
        {6, "999887777", QDate(2004, 3, 1), "1.2", 2, 40, "", 0},
    };
    for (const auto& r : rows)
        InsertRow(QStringLiteral("tblQZMaster1"),
                  {{QStringLiteral("OBS"), r.obs},
                   {QStringLiteral("SSN"), QLatin1String(r.ssn)},
                   {QStringLiteral("rgdate"), r.rgdate},
                   {QStringLiteral("subpop"), QLatin1String(r.subpop)},
                   {QStringLiteral("spopnum"), r.spopnum},
                   {QStringLiteral("maxdatcol"), r.maxdatcol},
                   {QStringLiteral("tempoffice"), QLatin1String(r.tempoffice)},
                   {QStringLiteral("Vet/VietnamEra"), r.tsm}});
    SignInHeading();
    QString footer;
    RunReport(ui, QStringLiteral("R002-1"), QStringLiteral("N"), footer, QStringLiteral("P"));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = printedText(pdf);
    // The numbers follow from the rows: 3 + 2 = 5 registrations listed. Within the second SSN,
    // registration 5 is a day newer than 4 and comes first.
    for (const char* expected :
         {"Duplicate Registrations", "State: NJ", "OBS Registration Sub- Marks", "SSN 111223333 Registrations: 3",
          "1 2/10/2004 1.1", "2 8/1/2003 none Repeat registration", "3 1/15/2003 1.5 Not in ETA counts TSM",
          "SSN 222334444 Registrations: 2", "5 3/2/2004 1.3", "4 3/1/2004 1.3", "Registrations listed: 5",
          "Page 1 of 1"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // An SSN with a single registration is no duplicate and stays out of the list.
    EXPECT_FALSE(text.contains(QLatin1String("999887777")));
    // Newest first within an SSN.
    EXPECT_LT(text.indexOf(QLatin1String("1 2/10/2004")), text.indexOf(QLatin1String("2 8/1/2003")));
}

// With an empty prefix the tests are named after the fixture alone, followed by the back end.
INSTANTIATE_TEST_SUITE_P(, Validation, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

namespace {

// Keeps each report printed into the PDF file of the settings, in order: the printer
// starts it anew for every report, and panel 1 is emptied when a report is done.
class SummaryCommands : public ::testing::TestWithParam<Backend> {};

} // namespace

TEST(ValidationSummaries, TemplatesOfEachReportAndOfPrintAll)
{
    // The number at the end of a template name follows the population, as in R003c-1 and R003e-2.
    EXPECT_EQ(CatalogueEntry(QStringLiteral("C")).summaryTemplateFor(QStringLiteral("1")), QStringLiteral("R003c-1"));
    EXPECT_EQ(CatalogueEntry(QStringLiteral("V"), QStringLiteral("B")).summaryTemplateFor(QString()),
              QStringLiteral("R003g-1"));
    QStringList names;
    // Report letter, VETS letter and template are joined into one text, so a single comparison
    // covers the choice of reports, their order and their templates. Print All numbers its files
    // in this order.
    for (const ReportEntry* entry : ReportsOfPopulation(ReportCatalogue(), 1))
        names << QLatin1String(entry->report) + QLatin1String(entry->vetsReport) + QLatin1Char(':')
                + entry->summaryTemplateFor(QStringLiteral("1"));
    EXPECT_EQ(
        names,
        QStringList({"A:R003a-1", "B:R003b-1", "C:R003c-1", "D:R003d-1", "VA:R003f-1", "VB:R003g-1", "VC:R003h-1"}));
    QStringList openings;
    for (const ReportEntry* entry : ReportsOfPopulation(ReportCatalogue(), 2))
        openings << QLatin1String(entry->report) + QLatin1String(entry->vetsReport) + QLatin1Char(':')
                + entry->summaryTemplateFor(QStringLiteral("2"));
    EXPECT_EQ(openings, QStringList({"E:R003e-2"}));
}

// Print All prints the summaries of the population in order, each into its own file beside
// the named PDF file, and goes on past one that fails. The reports whose builders are not
// there yet fail in the driver and print nothing. Without the printer one message says so.
TEST_P(SummaryCommands, PrintAllPrintsThePopulationsSummariesInOrder)
{
    // Both objects are made anew in each round, so files, rows and messages of population 1 cannot
    // reach the checks of population 2. The session is declared after the user interface it refers
    // to and is destroyed before it.
    for (const QString population : {QStringLiteral("1"), QStringLiteral("2")}) {
        SCOPED_TRACE(population.toStdString());
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        const QString pdf = QDir(session.folder()).filePath(QStringLiteral("printed.pdf"));
        G().settings.printer = pdf;
        for (const char* name : kTemplates)
            CopyReportTemplate(session.folder(), QLatin1String(name));
        SignInForCounts();
        // Set after the sign-in, so that the population of this round is the one in force when
        // Print All picks its reports.
        G().gPopType = population;
        seedServicesToJobSeekers();

        ui.clear();
        // The test's builder supplies the VETS-200 lines, so all seven reports of population 1
        // have something to print and no failure is expected.
        PrintAllRvSummaryReports(ui, ReportCatalogue(), testBuilder);
        QStringList expected;
        int failed = 0;
        for (const ReportEntry* entry : ReportsOfPopulation(ReportCatalogue(), population.toInt()))
            expected << entry->summaryTemplateFor(population);
        QStringList files;
        // The names are built as printed-1-R003a-1.pdf and so on. With at most seven reports the
        // numbers have one digit, so the folder's order by name is also the printing order.
        for (int i = 0; i < expected.size(); ++i)
            files << QStringLiteral("printed-%1-%2.pdf").arg(i + 1).arg(expected[i]);
        // The pattern would also match printed.pdf itself, so the comparison shows that nothing
        // was written under the plain name.
        EXPECT_EQ(QDir(session.folder()).entryList({QStringLiteral("printed*.pdf")}, QDir::Files, QDir::Name), files)
            << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ui.messages.size(), failed) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ui.statusHistory.value(1).value(0),
                  population == QLatin1String("1") ? QStringLiteral("Printing 1 of 7: ETA 9002A")
                                                   : QStringLiteral("Printing 1 of 1: ETA 9002E"));
        const QMap<QString, const char*> subtitles = {
            {QStringLiteral("R003a-1"), "ETA9002A - Services"},
            {QStringLiteral("R003b-1"), "ETA9002B - Services"},
            {QStringLiteral("R003c-1"), "ETA9002C - Performance"},
            {QStringLiteral("R003d-1"), "ETA9002D - Performance"},
            {QStringLiteral("R003e-2"), "ETA9002E - Job Openings"},
            {QStringLiteral("R003f-1"), "Vets-200(A) DVOP"},
            {QStringLiteral("R003g-1"), "Vets-200(B) LVER"},
            {QStringLiteral("R003h-1"), "Vets-200(C) DVOP/LVER"},
        };
        for (int i = 0; i < expected.size(); ++i) {
            const QString printed = printedText(QDir(session.folder()).filePath(files[i]));
            EXPECT_TRUE(printed.contains(QLatin1String(subtitles.value(expected[i])))) << expected[i].toStdString();
            // 9002E belongs to population 2 and must not turn up in a print of population 1.
            EXPECT_FALSE(printed.contains(QLatin1String("ETA9002E")) && population == QLatin1String("1"));
        }

        // No such printer: one message for the whole run, and no file.
        G().settings.printer = QStringLiteral("QZ-No-Such-Printer");
        ui.clear();
        PrintAllRvSummaryReports(ui, ReportCatalogue(), testBuilder);
        // The missing printer is told once for the whole run, not once for each of the seven
        // reports.
        EXPECT_EQ(ui.texts().count(
                      QStringLiteral("Error in viewing report The printer QZ-No-Such-Printer is not installed.")),
                  expected.isEmpty() ? 0 : 1);
        EXPECT_EQ(ui.messages.size(), failed + (expected.isEmpty() ? 0 : 1))
            << ui.texts().join(QLatin1Char('|')).toStdString();
        // Shows that the run did not get as far as printing a report before it found the printer
        // missing.
        EXPECT_FALSE(ui.statusHistory.value(1).contains(QStringLiteral("Printing Report...")));
        EXPECT_FALSE(ui.busy_);
    }
}

TEST_P(SummaryCommands, MenuItemsPreviewTheSummaryAfterTheDriverRan)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    for (const char* name : kTemplates)
        CopyReportTemplate(session.folder(), QLatin1String(name));
    SignInForCounts();
    seedServicesToJobSeekers();
    RecordingMenu menu;
    // Both sets of commands go into one menu, as the list of items below is shared between them.
    WireSummaryCommands(menu, ui, ReportCatalogue());
    WireEtaCommands(menu, ui);
    for (const char* item :
         {"mnuRptVala(0)", "mnuRptVala(1)", "mnuRptVala(3)", "mnuRptVala(4)", "mnuRptVala(6)", "mnuvets200(0)",
          "mnuvets200(1)", "mnuvets200(2)", "mnuRptVal(0)", "mnuRptVal(8)", "mnuRptVal(10)", "mnuRptVal(14)"})
        EXPECT_TRUE(menu.commands.contains(QLatin1String(item))) << item;

    menu.choose(QStringLiteral("mnuRptVala(3)"));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    // Cells of 9002C in the table show that the menu item ran the driver, and not just the preview
    // on whatever was stored.
    EXPECT_GT(Value(QStringLiteral("select count(*) from tblvalidation where wsid = 'WS1' and RptCell = '9002C/A1-1'"))
                  .toInt(),
              0);
    // The viewer is fetched, not made, so it exists only because the menu item opened it. The
    // fatal checks guard the calls through these pointers.
    ReportViewer* viewer = ReportViewer::existing();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->document(), nullptr);
    EXPECT_TRUE(
        viewer->document()->pageTexts(0).contains(QStringLiteral("ETA9002C - Performance Outcomes - Job Seekers")));

    menu.choose(QStringLiteral("mnuRptVal(8)"));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    // The second report appears in the same viewer. The document is asked for again, since the
    // viewer now shows another one.
    EXPECT_TRUE(viewer->document()->pageTexts(0).contains(QStringLiteral("Duplicate Registrations")));
    // The viewer is closed while the session and the user interface still exist.
    viewer->close();
}

INSTANTIATE_TEST_SUITE_P(, SummaryCommands, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
