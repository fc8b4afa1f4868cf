// The VETS-200 count export and facsimile on both back ends: the file byte for byte, the
// round trip through the reported-counts import, a cancelled dialog, a file that cannot be
// written or runs out of room, the facsimile rows and their printed form, and a fill that
// fails.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/Rounding.h"
#include "counts/CountExport.h"
#include "import/ReportedCounts.h"
#include "reports/ui/RunReport.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "validation/ValidationTable.h"
#include "validation/ui/OutputCommands.h"
#include "vets200/VetsFacsimile.h"
#include "vets200/VetsLineSums.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace qz;
using namespace qz::test;

namespace {

// Both insert helpers count up from this one number and nothing here sets it back, so each record
// gets its own OBS and SSN, even when a veteran and a job seeker are seeded in turn. The first
// record of a run gets 7001, as the number is raised before it is used.
int gObs = 7000;

// A veteran record of report A's role (DVOP, program source 1), aged 19 to 44, with
// VetTot 1 and the veteran categories `flags` says (D campaign, E disabled, F special
// disabled, G recently separated); female by gender.
void insertVeteran(int spopnum, const char* regdate, int gender, const char* flags = "", int progsrc = 1)
{
    // Each letter is looked up on its own, so order does not matter: "DG" sets CampaignVetTot and
    // NewlySepVetTot to 1 and leaves the disabled columns at 0. An empty text sets all four to 0.
    const QString f = QLatin1String(flags);
    // The braced lists are evaluated from left to right, so the SSN reads the number that OBS has
    // just raised: OBS 7001 goes with SSN V7001.
    InsertRow(QStringLiteral("tblETA9002B"),
              {{QStringLiteral("OBS"), ++gObs},
               {QStringLiteral("SSN"), QStringLiteral("V%1").arg(gObs)},
               {QStringLiteral("rType"), QStringLiteral("V")},
               {QStringLiteral("spopnum"), spopnum},
               {QStringLiteral("progsrc"), progsrc},
               {QStringLiteral("srccnt"), 1},
               {QStringLiteral("regdate"), IsoDate(regdate)},
               {QStringLiteral("gender"), gender},
               {QStringLiteral("tempoffice"), QStringLiteral("")},
               {QStringLiteral("Vet19-44"), 1},
               {QStringLiteral("Vet45-54"), 0},
               {QStringLiteral("Vet55plus"), 0},
               {QStringLiteral("VetTot"), 1},
               {QStringLiteral("VietnamEraVetTot"), 0},
               {QStringLiteral("CampaignVetTot"), int(f.contains(QLatin1Char('D')))},
               {QStringLiteral("DisabledVetTot"), int(f.contains(QLatin1Char('E')))},
               {QStringLiteral("SpecialDisabledVetTot"), int(f.contains(QLatin1Char('F')))},
               {QStringLiteral("NewlySepVetTot"), int(f.contains(QLatin1Char('G')))},
               {QStringLiteral("female"), gender == 2 ? 1 : 0}});
}

// A job seeker of the master table, no transitioning service member, aged 30.
void insertJobSeeker(int spopnum, const char* rgdate, int gender, int progsrc = 1)
{
    InsertRow(QStringLiteral("tblQZMaster1"),
              {{QStringLiteral("OBS"), ++gObs},
               {QStringLiteral("SSN"), QStringLiteral("M%1").arg(gObs)},
               {QStringLiteral("tempoffice"), QStringLiteral("")},
               {QStringLiteral("spopnum"), spopnum},
               {QStringLiteral("progsrc"), progsrc},
               {QStringLiteral("rgdate"), IsoDate(rgdate)},
               {QStringLiteral("Gender"), gender},
               {QStringLiteral("Age"), 30}});
}

// The records behind tests/fixtures/output/Vets200(A).txt: one woman active in the A/B
// window (rows 1, 3 and 4), and entered employments of the EER window: 5 of a base of 8
// veterans (row 19 B: 62.5, which rounds to 62) and 1 of 2 master records (row 19 A: 50).
void seedDvop()
{
    // The flags D and G put this woman in cells D and G of her rows as well as in B; the job
    // seeker of the next line supplies cell A.
    insertVeteran(1, "2004-12-01", 2, "DG");
    insertJobSeeker(1, "2004-12-01", 2);
    // These five count in both parts of the rate, while the three with spopnum 17 below add to the
    // base alone: 5 / (5 + 3) = 62.5 percent. The value lies exactly on a half so that the
    // rounding rule shows in the file.
    for (int i = 0; i < 5; ++i)
        insertVeteran(1, "2004-01-15", 1);
    for (int i = 0; i < 3; ++i)
        insertVeteran(17, "2004-02-15", 1);
    // The same split for the master table: one entered employment and one record of the base alone
    // give 1 / 2 = 50.
    insertJobSeeker(1, "2004-01-15", 1);
    insertJobSeeker(17, "2004-02-15", 1);
}

// Records that fill many cells of all three reports, with fractions in the rates.
void seedVaried()
{
    // The facsimile test still expects 50 and 62.5 in row 19 of report A after this seeding, so
    // records added below must leave that base and its entered employments as they are. The ones
    // with spopnum 17 have program source 2 for that reason.
    seedDvop();
    insertVeteran(3, "2004-03-01", 2, "DEF", 2);
    insertVeteran(17, "2004-04-01", 1, "E", 2);
    insertVeteran(17, "2004-05-01", 2, "G", 2);
    insertVeteran(2, "2003-02-01", 1, "DF", 1);
    insertVeteran(5, "2003-02-15", 2, "G", 2);
    insertVeteran(7, "2003-03-01", 1, "", 1);
    insertVeteran(9, "2005-02-01", 1, "DEFG", 2);
    insertJobSeeker(3, "2004-03-01", 2, 2);
    insertJobSeeker(17, "2004-05-01", 1, 2);
    insertJobSeeker(5, "2005-01-10", 2, 2);
}

// This workstation's computed (or, with `reported`, the state's) VETS-200 lines, added
// up per seq and Desc and ordered by seq, as text.
QVector<QStringList> lineSums(bool reported)
{
    // Column 0 of the result is seq, column 1 is Desc and columns 2 to 9 are the cells A to H; the
    // tests index the rows by these positions.
    QString sql = Vets200LineSums(Dialect::current(), true);
    // The reported lines are read with the same statement, its '99' condition turned round. This
    // depends on the exact spelling in the statement: if the text is not found, nothing is
    // replaced and the computed lines come back a second time.
    if (reported)
        sql.replace(QStringLiteral("<> '99'"), QStringLiteral("= '99'"));
    return Rows(sql, {G().gWSID});
}

// Emptying both record tables before each test makes the counts rest on the rows the test seeds
// itself. The letter picks the report, and exportCounts clears earlier messages so that a test
// sees those of its own export.
class VetsOutput : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        Exec(QStringLiteral("delete from tblETA9002B"));
        Exec(QStringLiteral("delete from tblQZMaster1"));
    }

    QString exportCounts(const QString& letter, const QString& file)
    {
        // The path is set before the export because the dialog hands it back when asked. The text
        // returned by exportCounts is empty when the export succeeded.
        dialog.answer = file;
        ui.clear();
        return ExportCounts(ui, dialog, CatalogueEntry(QStringLiteral("V"), letter));
    }
};

} // namespace

// Ordinary rounding takes 62.5 to 63; here a half goes to the even neighbour, so 62.5 gives 62 and
// 63.5 gives 64, and -2.5 gives -2. Values off the half round to the nearest number: 66.666 gives
// 67.
TEST(RoundHalfToEven, HalvesGoToTheEvenNumber)
{
    const struct {
        double value;
        double rounded;
    } cases[] = {{62.5, 62}, {63.5, 64}, {0.5, 0}, {1.5, 2}, {66.666, 67}, {2.4999, 2}, {-2.5, -2}, {9999998, 9999998}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Vets200CellText, FixedFormWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end.
    // The checks between are EXPECTs, which go on after a failure and so let the last line run.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Vets200CellText(QVariant()), QStringLiteral("0"));
    EXPECT_EQ(Vets200CellText(9999999.0), QStringLiteral("9999999"));
    // German writes a decimal comma, so a conversion that followed the locale would give "62,5".
    EXPECT_EQ(Vets200CellText(62.5), QStringLiteral("62.5"));
    // Fifteen significant digits are kept: two before the point and thirteen after it. The next
    // check shows that a seven-digit number is written out in full, without an exponent.
    EXPECT_EQ(Vets200CellText(200.0 / 3), QStringLiteral("66.6666666666667"));
    EXPECT_EQ(Vets200CellText(1234567.0), QStringLiteral("1234567"));
    QLocale::setDefault(saved);
}

TEST_P(VetsOutput, ExportWritesTheFormByteForByte)
{
    seedDvop();
    const QString file = path(QStringLiteral("Vets200(A).txt"));
    EXPECT_TRUE(exportCounts(QStringLiteral("A"), file).isEmpty());
    // The fake dialog records the folder, the proposed file name and the extension, joined by
    // bars. A single entry also shows that the user was asked once.
    EXPECT_EQ(dialog.asked, QStringList({session->folder() + QStringLiteral("|Vets200(A).txt|.txt")}));
    ASSERT_EQ(ui.messages.size(), 1) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.last().text, QStringLiteral("Done."));
    EXPECT_EQ(ui.last().title, QStringLiteral("Vets Export"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Information);
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(ReadFileBytes(file), ExpectedOutputFile(QStringLiteral("Vets200(A).txt")));
}

// The desktop database is itself a file that the export's builder writes, so a file-size
// limit below the size of a count file can only be set around a whole export when the
// counts are computed by the database server.
class VetsOutputOnTheServer : public VetsOutput {};

TEST_P(VetsOutputOnTheServer, AnExportThatRunsOutOfRoomSaysNoFileExportedAndKeepsTheOldFile)
{
    seedDvop();
    const QString file = path(QStringLiteral("Vets200(A).txt"));
    // The export is passed as a callable so that the helper can run it within the limit it sets.
    ExpectAnExportOutOfRoomKeepsTheOldFile(ui, file, QStringLiteral("Vets200(A).txt"),
                                           [&] { return exportCounts(QStringLiteral("A"), file); });
    EXPECT_FALSE(ui.busy_);
}

// The tests of the base fixture are not run again here: a TEST_P belongs to the suite it names, so
// this line instantiates the one test above.
INSTANTIATE_TEST_SUITE_P(Server, VetsOutputOnTheServer, ::testing::Values(Backend::Server), BackendName);

TEST_P(VetsOutput, EveryCountRoundTripsThroughTheReportedCountsImport)
{
    seedVaried();
    for (const QString letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        SCOPED_TRACE(letter.toStdString());
        const QString file = path(QStringLiteral("Vets200(%1).txt").arg(letter));
        ASSERT_TRUE(exportCounts(letter, file).isEmpty());
        ASSERT_EQ(ui.texts(), QStringList({QStringLiteral("Done.")}));
        // The counts are kept before the import so that the rebuild below can be compared with
        // them: equal lines show that the import did not disturb the computed counts.
        const QVector<QStringList> counted = lineSums(false);
        ASSERT_EQ(counted.size(), 31);

        ui.clear();
        // The import asks one question on its way; the answer is queued beforehand.
        ui.answers.push_back(Answer::Yes);
        RecordingImportLabels labels;
        ImportReportedCounts(ui, labels, ReportCatalogue(), file);
        ASSERT_EQ(labels.countLabel, QStringLiteral("Done!")) << ui.texts().join(QLatin1Char('\n')).toStdString();

        const ExecResult again = CatalogueEntry(QStringLiteral("V"), letter).build(Dialect::current());
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        EXPECT_EQ(lineSums(false), counted);
        const QVector<QStringList> reported = lineSums(true);
        ASSERT_EQ(reported.size(), 31);
        for (int r = 0; r < 31; ++r) {
            SCOPED_TRACE("line " + counted[r][0].toStdString());
            EXPECT_EQ(reported[r][0], counted[r][0]);
            for (int c = 2; c < 10; ++c)
                EXPECT_EQ(reported[r][c], ThroughTheFile(counted[r][c], &RoundHalfEven))
                    << "cell " << char('A' + c - 2);
        }

        // All 31 lines with 8 cells each are compared, 248 counts per report.
        ExpectReportedCountsAreTheRoundedCounts(ui, QStringLiteral("V"), letter, 31 * 8, &RoundHalfEven);
    }
}

TEST_P(VetsOutput, ACancelledDialogRebuildsNothingAndAFileThatCannotBeWrittenIsReported)
{
    seedDvop();
    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    // This row stands in for lines built earlier. If the count is still one after the cancelled
    // dialog, the command asked for the file before it touched the table.
    InsertRow(QStringLiteral("tblRptVets200"),
              {{QStringLiteral("seq"), 1},
               {QStringLiteral("Desc"), QStringLiteral("sentinel")},
               {QStringLiteral("WSId"), QStringLiteral("WS1")}});

    dialog.answer.clear();
    menu.choose(QStringLiteral("mnuexport200(1)"));
    EXPECT_EQ(dialog.asked.value(0), session->folder() + QStringLiteral("|Vets200(B).txt|.txt"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, SaveFileDialog::cancelText());
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblRptVets200 where WSId = 'WS1'")), QStringLiteral("1"));
    EXPECT_TRUE(QDir(session->folder()).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());

    // The folder "gone" does not exist and the export does not create it, so opening the file
    // fails and the system's own error text follows the message.
    const QString missing = path(QStringLiteral("gone/Vets200(B).txt"));
    dialog.answer = missing;
    ui.clear();
    menu.choose(QStringLiteral("mnuexport200(1)"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, QStringLiteral("No file exported.\nNo such file or directory"));
    EXPECT_EQ(ui.last().title, QStringLiteral("Vets Export"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Information);
    EXPECT_FALSE(ui.busy_);
    EXPECT_FALSE(QFile::exists(missing));

    // A window text the builder cannot read: its message, no file.
    G().gRptCDStart = QStringLiteral("13/45/2004");
    // This path can be written, so a missing file afterwards is due to the failed build and not to
    // the place.
    dialog.answer = path(QStringLiteral("Vets200(B).txt"));
    ui.clear();
    menu.choose(QStringLiteral("mnuexport200(1)"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.busy_);
    EXPECT_FALSE(QFile::exists(dialog.answer));
}

TEST_P(VetsOutput, FacsimileHoldsTheLineSumsAsTextsForThisWorkstationAndReport)
{
    seedVaried();
    // Report C is filled for another workstation first; the last check of the test counts its 31
    // rows to show that the fills for WS1 left them alone.
    G().gWSID = QStringLiteral("WS2");
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("V"), QStringLiteral("C")).fillFacsimile(ui));
    SignInForOutput();
    // The apostrophe would end a text literal in SQL early if the state were put into a statement
    // unquoted.
    G().gState = QStringLiteral("N'J");
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("V"), QStringLiteral("B")).fillFacsimile(ui));
    // B was filled just before for the same workstation, so finding exactly 31 rows, all with the
    // letter A, shows that a fill replaces that workstation's earlier rows.
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("V"), QStringLiteral("A")).fillFacsimile(ui));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(ui.busy_);

    const QVector<QStringList> sums = lineSums(false);
    const QVector<QStringList> rows = Rows(QStringLiteral("select * from tblrpt200 where WSId = 'WS1' order by seq"));
    ASSERT_EQ(rows.size(), 31);
    for (int r = 0; r < 31; ++r) {
        SCOPED_TRACE(r + 1);
        ASSERT_EQ(rows[r].size(), 14);
        EXPECT_EQ(rows[r].mid(0, 5),
                  QStringList({sums[r][0], QStringLiteral("A"), QStringLiteral("N'J"), QStringLiteral("20041231"),
                               sums[r][1]}));
        // Cells start at column 5 of the facsimile but at column 2 of the sums. A NULL sum is read
        // as the text "<null>" and is turned back into an empty value, which the facsimile stores
        // as "0".
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(rows[r][5 + c],
                      Vets200CellText(sums[r][2 + c] == QLatin1String("<null>") ? QVariant()
                                                                                : QVariant(sums[r][2 + c].toDouble())));
        EXPECT_EQ(rows[r][13], QStringLiteral("WS1"));
    }
    EXPECT_EQ(rows[1][12], QStringLiteral("9999999"));          // row 2, cell H
    EXPECT_EQ(rows[18].mid(5, 2), QStringList({"50", "62.5"})); // row 19: the rates keep their fraction
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblrpt200 where WSId = 'WS2' and Rpt = 'C'")),
              QStringLiteral("31"));
}

TEST_P(VetsOutput, AFacsimileIsPrintedWithBlankMarkersAndAFailedFillPrintsNothing)
{
    seedDvop();
    const QString pdf = path(QStringLiteral("printed.pdf"));
    // The printer setting takes a file path here, so the printed report can be read back as a PDF.
    G().settings.printer = pdf;
    CopyReportTemplate(session->folder(), QStringLiteral("Vets200A"));
    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);

    ASSERT_TRUE(CatalogueEntry(QStringLiteral("V"), QStringLiteral("A")).fillFacsimile(ui));
    RunReport(ui, QStringLiteral("Vets200A"), QString(), QStringLiteral("P"));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];
    EXPECT_TRUE(text.contains(QStringLiteral("VETS-200 A - DVOP Quarterly Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("12/31/2004")));
    // The 1s under A and B are the job seeker and the veteran of the seed, those under D and G her
    // flags. The marker 9999999 in a cell prints as nothing, which leaves seven numbers.
    EXPECT_EQ(printedLine(text, QStringLiteral("3 ")), QStringLiteral("3 Female 1 1 0 1 0 0 1")); // H blank
    EXPECT_EQ(printedLine(text, QStringLiteral("16 ")),
              QStringLiteral("16 Referred to FCJL Job 0 0 0")); // A, B, C, E, H blank
    // The printed rate keeps two decimals, 62.50, where the export file has 62.
    EXPECT_EQ(printedLine(text, QStringLiteral("19 ")),
              QStringLiteral("19 Entered Employment Rate 50.00 62.50 0.00 0.00 0.00 0.00 0.00 0.00"));

    // A fill that fails prints nothing.
    G().gRptCDStart = QStringLiteral("13/45/2004");
    // The PDF of the first print is removed, otherwise it would still be there for the check
    // below.
    QFile::remove(pdf);
    ui.clear();
    menu.choose(QStringLiteral("mnuFacsimilie(8)"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.statusHistory[1].contains(QStringLiteral("Printing Report...")));
    EXPECT_FALSE(QFile::exists(pdf));
    // The successful fill above had stored this workstation's rows, so zero shows that a failed
    // fill leaves no old rows behind to be printed by mistake.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblrpt200 where WSId = 'WS1'")), QStringLiteral("0"));
    EXPECT_FALSE(ui.busy_);
}

INSTANTIATE_TEST_SUITE_P(BothBackends, VetsOutput, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
