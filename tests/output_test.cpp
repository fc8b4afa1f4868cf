// The ETA 9002 count export and facsimile on both back ends: the file byte for byte, the
// round trip through the reported-counts import, a cancelled dialog, a file that cannot be
// written or runs out of room, the facsimile rows and their printed form, and the menu
// commands around them.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/ui/QtSaveFileDialog.h"
#include "counts/CountExport.h"
#include "counts/CountExportFile.h"
#include "eta9002/EtaReports.h"
#include "import/ReportedCounts.h"
#include "reports/ui/RunReport.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "validation/ValidationTable.h"
#include "validation/ui/OutputCommands.h"
#include "validation/ui/SummaryCommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace qz;
using namespace qz::test;

namespace {

// A job-seeker record; its 20 counted columns hold `weight`, or with `spread` 1 to 3 by
// column, so that the cells of a line differ.
struct Seeker {
    int spopnum;
    const char* regdate;
    int age;
    int gender = 1;
    int weight = 1;
    bool spread = false;
    const char* staffAssist = nullptr;
};

int gObs = 5000;

void insertSeeker(const Seeker& s)
{
    ++gObs;
    ColumnValues values = {
        {QStringLiteral("OBS"), gObs},
        {QStringLiteral("SSN"), QStringLiteral("S%1").arg(gObs)},
        {QStringLiteral("rType"), QStringLiteral("V")},
        {QStringLiteral("tempoffice"), QString()},
        {QStringLiteral("spopnum"), s.spopnum},
        {QStringLiteral("regdate"), IsoDate(s.regdate)},
        {QStringLiteral("age"), s.age},
        {QStringLiteral("gender"), s.gender},
        {QStringLiteral("progsrc"), 0},
        {QStringLiteral("vet"), gObs % 2},
    };
    if (s.staffAssist)
        values.push_back({QStringLiteral("StaffAssistServDate"), IsoDate(s.staffAssist)});
    const QStringList& record = JobSeekerRecordColumns();
    for (int i = 0; i < record.size(); ++i)
        values.push_back({record[i], s.spread ? s.weight * (1 + (i + gObs) % 3) : s.weight});
    InsertRow(QStringLiteral("tblETA9002A"), values);
}

// A 9002C customer satisfaction row as the entry window stores it.
void insertSatisfaction(int line, const char* text, double value)
{
    InsertRow(QStringLiteral("tblETA9002A"),
              {{QStringLiteral("OBS"), line},
               {QStringLiteral("SSN"), QLatin1String(text)},
               {QStringLiteral("rType"), QStringLiteral("9002C/A1-%1").arg(line)},
               {QStringLiteral("spopnum"), 99},
               {QStringLiteral("JobSeeker"), value}});
}

// The 9002C records behind tests/fixtures/output/ETA9002C.txt: two entered employments
// and a third record in the rate base (line 7: 2 of 3, 66.67), one retained registration
// that is its own base (line 10: 100), and customer satisfaction values to be rounded.
void seedOutcomes()
{
    insertSeeker({1, "2004-01-15", 30});
    insertSeeker({1, "2004-03-01", 40});
    insertSeeker({17, "2004-02-01", 50});
    insertSeeker({2, "2003-02-01", 60});
    insertSatisfaction(12, "Participant Customer Satisfaction - ACSI Score", 75.5);
    insertSatisfaction(13, "Participant Customer Satisfaction - Number of Surveys Completed", 12.5);
    insertSatisfaction(16, "Participant Customer Satisfaction - Response Rate", 66.666);
}

// Records that fill most lines of 9002A and 9002C with differing cells.
void seedVaried()
{
    const Seeker seekers[] = {
        {1, "2004-08-01", 30, 1, 1, true, "2004-09-01"},
        {3, "2004-09-15", 15, 2, 2, true},
        {5, "2005-01-10", 50, 1, 1, true},
        {9, "2005-03-01", 60, 2, 3, true},
        {1, "2004-01-15", 25, 1, 1, true, "2004-02-01"},
        {6, "2004-05-01", 47, 2, 2, true},
        {17, "2004-06-01", 33, 1, 1, true},
        {2, "2003-02-01", 58, 1, 1, true},
        {4, "2003-03-15", 21, 2, 2, true},
        {7, "2003-01-20", 44, 1, 3, true},
    };
    for (const Seeker& s : seekers)
        insertSeeker(s);
    insertSatisfaction(12, "Participant Customer Satisfaction - ACSI Score", 75.5);
    insertSatisfaction(21, "Employer Customer Satisfaction - Response Rate", 48.25);
}

// Veteran records for 9002B and 9002D: active in the A/B window, entered employments of
// the EER window with their rate bases, retained registrations; their counted columns 1 to 3.
void seedVeterans()
{
    const struct {
        const char* rType;
        int spopnum;
        const char* regdate;
        int gender;
        const char* staffAssist;
    } veterans[] = {
        {"V", 1, "2004-08-01", 1, "2004-09-01"}, {"V", 3, "2005-01-10", 2, nullptr},
        {"V", 5, "2004-06-01", 1, "2004-07-15"}, {"V", 1, "2004-01-15", 1, "2004-02-01"},
        {"V", 6, "2004-03-01", 2, nullptr},      {"V", 17, "2004-05-01", 1, nullptr},
        {"N", 8, "2004-06-15", 1, nullptr},      {"V", 2, "2003-02-01", 2, nullptr},
        {"V", 4, "2003-03-01", 1, nullptr},      {"V", 7, "2003-01-15", 1, "2003-01-20"},
        {"V", 10, "2003-02-20", 2, nullptr},
    };
    const QStringList& record = VeteranRecordColumns();
    for (const auto& v : veterans) {
        ++gObs;
        ColumnValues values = {{QStringLiteral("OBS"), gObs},
                               {QStringLiteral("SSN"), QStringLiteral("V%1").arg(gObs)},
                               {QStringLiteral("rType"), QLatin1String(v.rType)},
                               {QStringLiteral("spopnum"), v.spopnum},
                               {QStringLiteral("progsrc"), 1},
                               {QStringLiteral("regdate"), IsoDate(v.regdate)},
                               {QStringLiteral("gender"), v.gender},
                               {QStringLiteral("tempoffice"), QStringLiteral("")}};
        if (v.staffAssist)
            values.push_back({QStringLiteral("StaffAssistServDate"), IsoDate(v.staffAssist)});
        for (int i = 0; i < record.size(); ++i)
            values.push_back({record[i], 1 + (i + gObs) % 3});
        InsertRow(QStringLiteral("tblETA9002B"), values);
    }
}

// Job openings for 9002E, received in the A/B window or not, in several sectors, from
// employers of several kinds; their counted columns 1 to 3.
void seedOpenings()
{
    const struct {
        const char* employer;
        const char* received;
        const char* sector;
        const char* kind;
    } openings[] = {
        {"E1", "2004-08-01", "11", "FCJL"}, {"E1", "2004-09-01", "31", "FCJL"}, {"E2", "2005-01-01", "33", ""},
        {"E3", "2005-06-30", "44", "FCJL"}, {"E4", "2004-07-01", "92", ""},     {"E5", "2004-06-30", "11", "FCJL"},
    };
    const QStringList& record = JobOpeningRecordColumns();
    for (const auto& o : openings) {
        ++gObs;
        ColumnValues values = {{QStringLiteral("OBS"), gObs},
                               {QStringLiteral("EmpId"), QLatin1String(o.employer)},
                               {QStringLiteral("rType"), QStringLiteral("V")},
                               {QStringLiteral("dtRecJobOpen"), IsoDate(o.received)},
                               {QStringLiteral("NeicsCode"), QLatin1String(o.sector)},
                               {QStringLiteral("emptype"), QLatin1String(o.kind)}};
        for (int i = 0; i < record.size(); ++i)
            values.push_back({record[i], 1 + (i + gObs) % 3});
        InsertRow(QStringLiteral("tblETA9002E"), values);
    }
}

// The rows of a result or facsimile table for a workstation, as text; `reported` picks the
// reported-count rows ('99') instead of the computed ones.
QVector<QStringList> resultRows(const QString& table, bool reported, const QString& workstation = QStringLiteral("WS1"))
{
    return Rows(QStringLiteral("select * from %1 where WSId = ? and %2 %3 '99' order by seq")
                    .arg(table, Dialect::current().name(QStringLiteral("Desc")),
                         reported ? QStringLiteral("=") : QStringLiteral("<>")),
                {workstation});
}

// The rounding of the ETA 9002 count exports.
double roundWhole(double value)
{
    return WholeRounding(Halves::UpWithTolerance)(value);
}

class Output : public OutputTest {
protected:
    void SetUp() override
    {
        OutputTest::SetUp();
        Exec(QStringLiteral("delete from tblETA9002A"));
    }

    QString exportCounts(const QString& letter, const QString& file)
    {
        dialog.answer = file;
        ui.clear();
        return ExportCounts(ui, dialog, CatalogueEntry(letter));
    }
};

} // namespace

TEST(RoundTo, HalvesGoUpwardWithTheToleranceBelowTheHalf)
{
    const struct {
        double value;
        int places;
        double rounded;
    } cases[] = {
        {2.5, 0, 3},
        {2.4999999999999, 0, 3},
        {2.4999, 0, 2},
        {66.666, 0, 67},
        {-2.5, 0, -2},
        {-2.6, 0, -3},
        {12.5, 0, 13},
        {0.4, 0, 0},
        {9999998, 0, 9999998},
        {1.25, 1, 1.3},
        {3.14159, 2, 3.14},
        {0, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0},
        {-std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundTo(c.value, c.places, Halves::UpWithTolerance), c.rounded)
            << c.value << " to " << c.places;
}

TEST(CountExportFile, FieldsTrailingCommaAndLineEnds)
{
    SignInForOutput();
    CountExportFile file(QStringLiteral("9002E"));
    QString error;
    ASSERT_TRUE(file.addLine(22, {QVariant(), 999999.0, 9999999.0, 2.5, 66.666, -2.5, 7.0}, true, roundWhole, &error));
    ASSERT_TRUE(file.addLine(3, {1.0, 9999999.0}, false, roundWhole, &error));
    EXPECT_EQ(file.lines(),
              QStringList({QStringLiteral("\"22\",\"NJ\",\"20041231\",\"9002E\",0,,,3,67,-2,7,"),
                           QStringLiteral("\"3\",\"NJ\",\"20041231\",\"9002E\",1,")}));
    EXPECT_FALSE(file.addLine(
        4, {QStringLiteral("twelve")}, false, [](double v) { return v; }, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("twelve"))) << error.toStdString();
}

TEST_P(Output, EtaExportWritesTheFormByteForByteAndAnExistingFileIsReplaced)
{
    seedOutcomes();
    const QString file = path(QStringLiteral("ETA9002C.txt"));
    WriteFileBytes(file, QByteArray(5000, 'x')); // an older, longer file of that name
    EXPECT_TRUE(exportCounts(QStringLiteral("C"), file).isEmpty());
    EXPECT_EQ(dialog.asked, QStringList({session->folder() + QStringLiteral("|ETA9002C.txt|.txt")}));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, QStringLiteral("Done."));
    EXPECT_EQ(ui.last().title, QStringLiteral("ETA Export"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Information);
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(ReadFileBytes(file), ExpectedOutputFile(QStringLiteral("ETA9002C.txt")));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(session->folder()).entryList({QStringLiteral("ETA9002C*")}, QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("ETA9002C.txt")}));
}

TEST_P(Output, EveryCountRoundTripsThroughTheReportedCountsImport)
{
    seedVaried();
    Exec(QStringLiteral("delete from tblETA9002B"));
    seedVeterans();
    Exec(QStringLiteral("delete from tblETA9002E"));
    seedOpenings();
    const struct {
        const char* letter;
        const char* population;
        int columns;
    } reports[] = {{"A", "1", 20}, {"B", "1", 21}, {"C", "1", 20}, {"D", "1", 21}, {"E", "2", 24}};
    for (const auto& report : reports) {
        const QString letter = QLatin1String(report.letter);
        SCOPED_TRACE(letter.toStdString());
        G().gPopType = QLatin1String(report.population);
        const QString table = CatalogueEntry(letter).resultTable();
        const QString file = path(QStringLiteral("ETA9002%1.txt").arg(letter));
        ASSERT_TRUE(exportCounts(letter, file).isEmpty());
        ASSERT_EQ(ui.last().text, QStringLiteral("Done."));
        const QVector<QStringList> counted = resultRows(table, false);
        ASSERT_GT(counted.size(), 8);
        int counts = 0; // cells that are neither 0 nor markers
        for (const QStringList& row : counted)
            for (int c = 2; c < row.size() - 1; ++c)
                counts += row[c] != QLatin1String("<null>") && row[c] != QLatin1String("0")
                    && row[c] != QLatin1String("9999999");
        EXPECT_GT(counts, 20);

        ui.clear();
        ui.answers.push_back(Answer::Yes);
        RecordingImportLabels labels;
        ImportReportedCounts(ui, labels, ReportCatalogue(), file);
        ASSERT_EQ(labels.countLabel, QStringLiteral("Done!")) << ui.texts().join(QLatin1Char('\n')).toStdString();

        const ExecResult again = CatalogueEntry(letter).build(Dialect::current());
        ASSERT_TRUE(again.ok) << again.error.toStdString();
        // The counts are the same as before; the state's counts are the file's.
        EXPECT_EQ(resultRows(table, false), counted);
        const QVector<QStringList> reported = resultRows(table, true);
        ASSERT_EQ(reported.size(), counted.size());
        for (int r = 0; r < counted.size(); ++r) {
            SCOPED_TRACE("line " + counted[r][0].toStdString());
            EXPECT_EQ(reported[r][0], counted[r][0]);
            for (int c = 2; c < counted[r].size() - 1; ++c)
                EXPECT_EQ(reported[r][c], ThroughTheFile(counted[r][c], &roundWhole)) << "cell " << c - 2;
        }

        // Validated again in upload mode: every cell's reported count is its validation
        // count as the file rounds it, the markers 0 on both sides.
        ExpectReportedCountsAreTheRoundedCounts(ui, letter, QString(), int(counted.size()) * report.columns,
                                                &roundWhole);
    }
}

TEST_P(Output, AFileThatCannotBeWrittenLeavesNothingBehindAndAnOldFileAsItWas)
{
    seedVaried();
    // A folder that is not there.
    const QString missing = path(QStringLiteral("gone/ETA9002A.txt"));
    EXPECT_TRUE(exportCounts(QStringLiteral("A"), missing).isEmpty());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, QStringLiteral("No file exported.\nNo such file or directory"));
    EXPECT_EQ(ui.last().title, QStringLiteral("ETA Export"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Information);
    EXPECT_FALSE(QFile::exists(missing));

    // A plain file where the folder should be.
    WriteFileBytes(path(QStringLiteral("plain")), "not a folder");
    const QString underFile = path(QStringLiteral("plain/ETA9002A.txt"));
    EXPECT_TRUE(exportCounts(QStringLiteral("A"), underFile).isEmpty());
    EXPECT_EQ(ui.texts(), QStringList({QStringLiteral("No file exported.\nNot a directory")}));
    EXPECT_EQ(ReadFileBytes(path(QStringLiteral("plain"))), QByteArray("not a folder"));
}

TEST(CountExportFile, AWriteThatFailsHalfWayOrAtItsEndLeavesTheOldFileWholeAndNoTemporaryFile)
{
    SignInForOutput();
    const struct {
        int lines;
        double value;
        rlim_t limit;
    } cases[] = {
        {200, 1234567.0, 4096}, // many write buffers: a write half-way meets the limit
        {16, 2.0, 512},         // a count file of the usual size, less than one write buffer:
                                // only the final flush meets the limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("ETA9002A.txt"));
        WriteFileBytes(file, "the export of last quarter\r\n");
        CountExportFile lines(QStringLiteral("9002A"));
        QString error;
        for (int seq = 1; seq <= c.lines; ++seq)
            ASSERT_TRUE(lines.addLine(
                seq, QVector<QVariant>(20, c.value), false, [](double v) { return v; }, &error));
        ASSERT_GT(lines.lines().join(QStringLiteral("\r\n")).size(), qsizetype(c.limit));

        bool written;
        {
            const FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.isSet());
            written = lines.write(file, &error);
        }

        EXPECT_FALSE(written);
        EXPECT_EQ(error, QStringLiteral("File too large"));
        EXPECT_EQ(ReadFileBytes(file), QByteArray("the export of last quarter\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({QStringLiteral("ETA9002A.txt")}));
    }
}

// On a read-only file system a count file, new or in place of an earlier one, is refused
// with the system's reason, and the earlier file stays.
TEST(CountExportFile, OnAReadOnlyFileSystemTheSystemsReasonIsGivenForANewFileAndAnExistingOne)
{
    SignInForOutput();
    const QByteArray earlier("the export of last quarter\r\n");
    const ReadOnlyFolder folder({{QStringLiteral("ETA9002A.txt"), earlier}});
    ASSERT_TRUE(folder.error().isEmpty()) << folder.error().toStdString();
    CountExportFile lines(QStringLiteral("9002A"));
    QString error;
    ASSERT_TRUE(lines.addLine(
        1, QVector<QVariant>(20, 2.0), false, [](double v) { return v; }, &error));
    for (const char* name : {"ETA9002A.txt", "ETA9002B.txt"}) {
        SCOPED_TRACE(name);
        error.clear();
        EXPECT_FALSE(lines.write(folder.filePath(QLatin1String(name)), &error));
        EXPECT_EQ(error, QStringLiteral("Read-only file system"));
    }
    EXPECT_EQ(ReadFileBytes(folder.filePath(QStringLiteral("ETA9002A.txt"))), earlier);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("ETA9002A.txt")}));
}

// The desktop database is itself a file that the export's builder writes, so a file-size
// limit below the size of a count file can only be set around a whole export when the
// counts are computed by the database server.
class OutputOnTheServer : public Output {};

TEST_P(OutputOnTheServer, AnExportThatRunsOutOfRoomSaysNoFileExportedAndKeepsTheOldFile)
{
    seedOutcomes();
    const QString file = path(QStringLiteral("ETA9002C.txt"));
    ExpectAnExportOutOfRoomKeepsTheOldFile(ui, file, QStringLiteral("ETA9002C.txt"),
                                           [&] { return exportCounts(QStringLiteral("C"), file); });

    // With room again the same export is written whole.
    EXPECT_TRUE(exportCounts(QStringLiteral("C"), file).isEmpty());
    EXPECT_EQ(ui.texts(), QStringList({QStringLiteral("Done.")}));
    EXPECT_EQ(ReadFileBytes(file), ExpectedOutputFile(QStringLiteral("ETA9002C.txt")));
}

INSTANTIATE_TEST_SUITE_P(Server, OutputOnTheServer, ::testing::Values(Backend::Server), BackendName);

TEST_P(Output, ExportCommandsShowTheCancelOrTheBuildersErrorAndEndIdle)
{
    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    // A sentinel row shows whether the builder ran.
    InsertRow(QStringLiteral("tblRptETA9002Atemp"),
              {{QStringLiteral("seq"), 1},
               {QStringLiteral("Desc"), QStringLiteral("sentinel")},
               {QStringLiteral("WSId"), QStringLiteral("WS1")}});

    dialog.answer.clear();
    ui.clear();
    menu.choose(QStringLiteral("mnuexport(0)"));
    EXPECT_EQ(dialog.asked.value(0), session->folder() + QStringLiteral("|ETA9002A.txt|.txt"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, SaveFileDialog::cancelText());
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.statusHistory[1].value(0), QStringLiteral("ETA export in progress. "));
    EXPECT_TRUE(ui.status[1].isEmpty());
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblRptETA9002Atemp where WSId = 'WS1'")), QStringLiteral("1"));
    EXPECT_TRUE(QDir(session->folder()).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty());

    // A window the builder cannot use: its message, no file.
    G().gRptABStart = QDate();
    dialog.answer = path(QStringLiteral("ETA9002A.txt"));
    ui.clear();
    menu.choose(QStringLiteral("mnuexport(0)"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.contains(QStringLiteral("ETA9002 A,B and E"))) << ui.last().text.toStdString();
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(ui.status[1].isEmpty());
    EXPECT_FALSE(ui.busy_);
    EXPECT_FALSE(QFile::exists(dialog.answer));

    // Each item exports its own report.
    SignInForOutput();
    const struct {
        const char* item;
        const char* file;
    } items[] = {{"mnuexport(0)", "ETA9002A.txt"}, {"mnuexport(4)", "ETA9002C.txt"}};
    for (const auto& i : items) {
        dialog.asked.clear();
        dialog.answer = path(QLatin1String(i.file));
        ui.clear();
        menu.choose(QLatin1String(i.item));
        EXPECT_EQ(dialog.asked.value(0).section(QLatin1Char('|'), 1, 1), QLatin1String(i.file));
        EXPECT_EQ(ui.texts(), QStringList({QStringLiteral("Done.")}));
        EXPECT_TRUE(ReadFileBytes(dialog.answer).contains(QByteArray("\"9002") + QByteArray(i.file).mid(7, 1) + "\""));
        EXPECT_TRUE(ui.status[1].isEmpty());
        EXPECT_FALSE(ui.busy_);
    }
}

TEST_P(Output, FacsimileCopiesTheComputedLinesWithStateAndPeriodForThisWorkstationOnly)
{
    seedVaried();
    // The reported counts of 9002A, which the facsimile leaves out.
    InsertRow(QStringLiteral("tblETA9002A"),
              {{QStringLiteral("OBS"), 3},
               {QStringLiteral("rType"), QStringLiteral("R")},
               {QStringLiteral("progsrc"), 4},
               {QStringLiteral("JobSeeker"), 17}});
    // The facsimile table holds the result table's columns after its three heading columns.
    const auto columns = [](const QString& table) {
        Recordset rs;
        QString error;
        EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("select * from %1 where 1 = 0").arg(table), {}, &error))
            << error.toStdString();
        QStringList names;
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs.fieldName(i).toLower();
        return names;
    };
    for (const QString letter : {QStringLiteral("A"), QStringLiteral("C")}) {
        QStringList expected = {QStringLiteral("state"), QStringLiteral("rptperiodstart"),
                                QStringLiteral("rptperiodend"), QStringLiteral("seq"), QStringLiteral("desc")};
        for (const QString& c : Eta9002AReport().valueColumns)
            expected << c.toLower();
        expected << QStringLiteral("wsid");
        EXPECT_EQ(columns(QLatin1String(CatalogueEntry(letter).facsimileTable)), expected);
    }

    G().gState = QStringLiteral("N'J");
    G().gWSID = QStringLiteral("WS2");
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("A")).fillFacsimile(ui));
    SignInForOutput();
    G().gState = QStringLiteral("N'J");
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("A")).fillFacsimile(ui));
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("A")).fillFacsimile(ui)); // a second fill replaces the first
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(ui.busy_);

    const QVector<QStringList> computed = resultRows(QStringLiteral("tblRptETA9002Atemp"), false);
    const QVector<QStringList> facsimile = resultRows(QStringLiteral("tblRptEta9002A"), false);
    ASSERT_EQ(computed.size(), 17);
    ASSERT_EQ(facsimile.size(), computed.size());
    for (int r = 0; r < computed.size(); ++r) {
        EXPECT_EQ(facsimile[r].mid(0, 3),
                  QStringList({QStringLiteral("N'J"), QStringLiteral("10/1/2004"), QStringLiteral("12/31/2004")}));
        EXPECT_EQ(facsimile[r].mid(3), computed[r]);
    }
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblRptEta9002A where WSId = 'WS2'")), QStringLiteral("17"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblRptEta9002A where %1 = '99'")
                        .arg(Dialect::current().name(QStringLiteral("Desc")))),
              QStringLiteral("0"));
}

TEST_P(Output, AFacsimileIsPrintedWithItsLinesAndBlankMarkersAndAFailedFillPrintsNothing)
{
    seedOutcomes();
    // Scores and rates entered as whole numbers or with one decimal, and a count.
    insertSatisfaction(17, "Employer Customer Satisfaction - ACSI Score", 78.4);
    insertSatisfaction(18, "Employer Customer Satisfaction - Number of Surveys Completed", 120);
    insertSatisfaction(21, "Employer Customer Satisfaction - Response Rate", 65);
    const QString pdf = path(QStringLiteral("printed.pdf"));
    G().settings.printer = pdf;
    CopyReportTemplate(session->folder(), QStringLiteral("eta9002C"));
    CopyReportTemplate(session->folder(), QStringLiteral("eta9002A"));

    ASSERT_TRUE(CatalogueEntry(QStringLiteral("C")).fillFacsimile(ui));
    RunReport(ui, QStringLiteral("eta9002C"), QString(), QStringLiteral("P"));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString text = pages[0];
    EXPECT_TRUE(text.contains(QStringLiteral("ETA 9002 C - Performance Outcomes - Job Seekers")));
    EXPECT_TRUE(text.contains(QStringLiteral("10/1/2004 to 12/31/2004")));
    EXPECT_TRUE(text.contains(QStringLiteral("NJ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Claimants")));
    // Line 7: the rates under A1, C4, G18, H19 and I20 only, the other cells blank.
    EXPECT_EQ(printedLine(text, QStringLiteral("7 ")),
              QStringLiteral("7 Entered Employment Rate 66.67 66.67 66.67 66.67 66.67"));
    EXPECT_EQ(printedLine(text, QStringLiteral("2 ")),
              QStringLiteral("2 Entered Employment(Youth)") + QStringLiteral(" 0").repeated(20));
    // Customer satisfaction: scores and response rates with two decimals, counts whole.
    const struct {
        const char* seq;
        const char* line;
    } satisfaction[] = {
        {"12 ", "12 Participant Customer Satisfaction - ACSI Score 75.50"},
        {"16 ", "16 Participant Customer Satisfaction - Response Rate 66.67"},
        {"17 ", "17 Employer Customer Satisfaction - ACSI Score 78.40"},
        {"18 ", "18 Employer Customer Satisfaction - Number of Surveys 120"}, // "Completed" wraps below
        {"21 ", "21 Employer Customer Satisfaction - Response Rate 65.00"},
    };
    for (const auto& line : satisfaction)
        EXPECT_EQ(printedLine(text, QLatin1String(line.seq)), QLatin1String(line.line)) << text.toStdString();

    // A fill that fails (9002A without its window) prints nothing through the commands.
    G().gRptABStart = QDate();
    QFile::remove(pdf);
    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    ui.clear();
    menu.choose(QStringLiteral("mnuFacsimilie(0)"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.statusHistory[1].contains(QStringLiteral("Printing Report...")));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(ui.busy_);
}

// Print All shows its progress: before each report the windows are painted again (the menu
// closed), under the hourglass, with the report's line in panel 1, which stays while it
// prints; at the end panel 1 names the folder of the PDF files, and no further box appears.
TEST_P(Output, PrintAllGoesOnPastAFailedFillPrintsOneFormPerFilledReportAndShowsItsProgress)
{
    seedOutcomes();
    const QString pdf = path(QStringLiteral("printed.pdf"));
    G().settings.printer = pdf;
    for (const QString& name : {QStringLiteral("eta9002A"), QStringLiteral("eta9002B"), QStringLiteral("eta9002C"),
                                QStringLiteral("eta9002D"), QStringLiteral("eta9002E"), QStringLiteral("Vets200A"),
                                QStringLiteral("Vets200B"), QStringLiteral("Vets200C")})
        CopyReportTemplate(session->folder(), name);
    G().gRptABStart = QDate(); // 9002A cannot be filled

    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    const auto printedFiles = [&] {
        return QDir(session->folder()).entryList({QStringLiteral("printed*.pdf")}, QDir::Files, QDir::Name);
    };
    struct Painted {
        QString status;
        bool busy;
        QStringList files;
    };
    QVector<Painted> painted;
    ui.onRepaint = [&] { painted.append({ui.status.value(1), ui.busy_, printedFiles()}); };
    ui.clear();
    menu.choose(QStringLiteral("mnuRptVal(15)"));
    // Seven fills for job seekers; each one that failed said so, each other one printed.
    const QStringList files = printedFiles();
    const int printed = int(files.size());
    int failed = 0;
    for (const auto& m : ui.messages)
        failed += m.icon == MessageIcon::Exclamation;
    EXPECT_EQ(printed + failed, 7) << ui.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui.messages.size(), failed);
    EXPECT_TRUE(ui.texts().value(0).contains(QStringLiteral("ETA9002 A,B and E"))) << ui.texts().value(0).toStdString();
    EXPECT_GE(printed, 1); // 9002C at least
    for (const auto& m : ui.messages)
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Error in viewing report"))) << m.text.toStdString();
    // Each report printed went into its own file beside the named one, numbered in the
    // order of the run and named after its template.
    const QStringList order = {QStringLiteral("eta9002A"), QStringLiteral("eta9002B"), QStringLiteral("eta9002C"),
                               QStringLiteral("eta9002D"), QStringLiteral("Vets200A"), QStringLiteral("Vets200B"),
                               QStringLiteral("Vets200C")};
    QVector<qsizetype> reportOfFile;
    for (int i = 0; i < files.size(); ++i) {
        const QString prefix = QStringLiteral("printed-%1-").arg(i + 1);
        ASSERT_TRUE(files[i].startsWith(prefix)) << files[i].toStdString();
        reportOfFile << order.indexOf(files[i].mid(prefix.size()).chopped(4));
        EXPECT_GT(reportOfFile.last(), i > 0 ? reportOfFile[i - 1] : -1) << files[i].toStdString();
        EXPECT_GE(pdfPageCount(path(files[i])), 1) << files[i].toStdString();
    }
    const QStringList titles = {QStringLiteral("ETA 9002A"), QStringLiteral("ETA 9002B"), QStringLiteral("ETA 9002C"),
                                QStringLiteral("ETA 9002D"), QStringLiteral("VETS-200A"), QStringLiteral("VETS-200B"),
                                QStringLiteral("VETS-200C")};
    ASSERT_EQ(painted.size(), 7);
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(painted[r].status, QStringLiteral("Printing %1 of 7: %2").arg(r + 1).arg(titles[r]));
        EXPECT_TRUE(painted[r].busy);
        // Painted after the reports before it and before this one.
        EXPECT_EQ(
            painted[r].files.size(),
            std::count_if(reportOfFile.begin(), reportOfFile.end(), [r](qsizetype report) { return report < r; }));
    }
    EXPECT_FALSE(ui.statusHistory[1].contains(QStringLiteral("Printing Report...")));
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(ui.status.value(1),
              QStringLiteral("Printed to PDF files in ") + QDir::toNativeSeparators(session->folder()));

    // Job openings: 9002E alone.
    G().gPopType = QStringLiteral("2");
    painted.clear();
    ui.clear();
    menu.choose(QStringLiteral("mnuRptVal(15)"));
    ASSERT_EQ(painted.size(), 1);
    EXPECT_EQ(painted[0].status, QStringLiteral("Printing 1 of 1: ETA 9002E"));
    EXPECT_EQ(printedFiles().size() - files.size() + ui.messages.size(), 1)
        << ui.texts().join(QLatin1Char('\n')).toStdString();
}

// Print All RV Summary Reports whose output cannot be written: into a read-only folder, where
// an earlier file holds the first report's name, and into a folder where a folder holds the
// third one's. The first report that cannot be written ends the run with one message naming
// its file and the reason; nothing more is written, and panel 1 says how many were printed.
TEST_P(Output, PrintAllStopsAtTheFirstReportThatCannotBeWrittenAndSaysSoOnce)
{
    seedOutcomes();
    for (const char* name : {"R003a-1", "R003b-1", "R003c-1", "R003d-1", "R003f-1", "R003g-1", "R003h-1"})
        CopyReportTemplate(session->folder(), QLatin1String(name));
    const QByteArray earlier("%PDF-1.4 the summary of last quarter\n");
    const ReadOnlyFolder readOnly({{QStringLiteral("summaries-1-R003a-1.pdf"), earlier}});
    ASSERT_TRUE(readOnly.error().isEmpty()) << readOnly.error().toStdString();
    const QString writable = path(QStringLiteral("printed"));
    ASSERT_TRUE(QDir().mkpath(QDir(writable).filePath(QStringLiteral("summaries-3-R003c-1.pdf"))));
    const struct {
        const char* folder;
        QString path;
        int printed;
        const char* blocked; // the file that cannot be written
        const char* reason;
    } cases[] = {
        {"read-only", readOnly.path(), 0, "summaries-1-R003a-1.pdf", "Read-only file system"},
        {"a folder in the way", writable, 2, "summaries-3-R003c-1.pdf", "Filename refers to a directory"},
    };
    RecordingMenu menu;
    WireSummaryCommands(menu, ui, ReportCatalogue());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const QDir folder(c.path);
        const QStringList before = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        G().settings.printer = folder.filePath(QStringLiteral("summaries.pdf"));
        ui.clear();
        menu.choose(QStringLiteral("mnuRptVal(14)"));

        ASSERT_EQ(ui.messages.size(), 1) << ui.texts().join(QLatin1Char('\n')).toStdString();
        const QString message = ui.last().text;
        EXPECT_TRUE(message.contains(QStringLiteral(" cannot be printed."))) << message.toStdString();
        EXPECT_TRUE(message.contains(folder.filePath(QLatin1String(c.blocked)))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(": ") + QLatin1String(c.reason))) << message.toStdString();
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        // No report after the one that failed was filled or printed.
        EXPECT_EQ(ui.statusHistory.value(1).filter(QStringLiteral("Printing ")).size(), c.printed + 2);
        QStringList files = before;
        for (int r = 0; r < c.printed; ++r)
            files << QStringLiteral("summaries-%1-R003%2-1.pdf").arg(r + 1).arg(QLatin1Char('a' + r));
        files.sort();
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), files);
        EXPECT_FALSE(ui.busy_);
        EXPECT_EQ(
            ui.status.value(1),
            QStringLiteral("Printing stopped: %1 of 7 reports printed").arg(c.printed)
                + (c.printed > 0 ? QStringLiteral(" to PDF files in ") + QDir::toNativeSeparators(c.path) : QString()));
    }
    EXPECT_EQ(ReadFileBytes(readOnly.filePath(QStringLiteral("summaries-1-R003a-1.pdf"))), earlier);
}

TEST_P(Output, AnUploadValidatesInUploadModeAndAFailedValidationUploadsNothing)
{
    seedVaried();
    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    const auto submissions = [&] { return QDir(session->folder()).entryList({QStringLiteral("*.xml")}, QDir::Files); };

    menu.choose(QStringLiteral("mnuUpLoad(2)"));
    EXPECT_EQ(G().gUploadMode, 0);
    EXPECT_EQ(ui.texts(), QStringList({QStringLiteral("Export has completed.")}));
    ASSERT_EQ(submissions().size(), 1);
    const QByteArray xml = ReadFileBytes(path(submissions().first()));
    EXPECT_TRUE(xml.contains("<ReportDescription>ETA9002C - Performance Outcomes - Job Seekers</ReportDescription>"));
    EXPECT_TRUE(xml.contains("<MeasurementCode>9002C/I20-11</MeasurementCode>"));
    // Upload mode: the cells that do not exist are 0, never 9999999.
    EXPECT_FALSE(xml.contains("9999999"));
    EXPECT_EQ(xml.count("<Row>"), 13 * 20); // lines 1 to 11 and two customer satisfaction lines

    // A report window the builder cannot use: the driver says so, and nothing is uploaded.
    G().gRptABStart = QDate();
    ui.clear();
    menu.choose(QStringLiteral("mnuUpLoad(0)"));
    EXPECT_EQ(G().gUploadMode, 0);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.contains(QStringLiteral("ETA9002 A,B and E"))) << ui.last().text.toStdString();
    EXPECT_EQ(submissions().size(), 1);
    EXPECT_FALSE(ui.busy_);
}

TEST(OutputCommands, EveryOutputItemOfTheMenuHasItsCommand)
{
    RecordingUserInterface ui;
    AnsweringSaveDialog dialog;
    RecordingMenu menu;
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    QStringList expected = {QStringLiteral("mnuRptVal(15)")};
    for (const char* facsimiles : {"mnuFacsimilie", "mnuRptValb"})
        for (int item : {0, 1, 3, 4, 6, 8, 9, 10})
            expected << QStringLiteral("%1(%2)").arg(QLatin1String(facsimiles)).arg(item);
    for (int item : {0, 1, 4, 5, 7})
        expected << QStringLiteral("mnuexport(%1)").arg(item);
    for (int item : {0, 1, 2})
        expected << QStringLiteral("mnuexport200(%1)").arg(item);
    for (int item = 0; item <= 7; ++item)
        expected << QStringLiteral("mnuUpLoad(%1)").arg(item);
    expected.sort();
    EXPECT_EQ(menu.commands.keys(), expected);
}

INSTANTIATE_TEST_SUITE_P(BothBackends, Output, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

TEST(CommonDialog1, ProposesTheFileInTheFolderAndReportsTheChoiceOrTheCancel)
{
    QTemporaryDir dir;
    QtSaveFileDialog dialog;
    for (const bool accept : {true, false}) {
        QString seenFolder, seenFile, seenFilter;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->objectName(), QStringLiteral("CommonDialog1"));
            EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
            seenFolder = shown->directory().absolutePath();
            seenFile = shown->selectedFiles().value(0);
            seenFilter = shown->selectedNameFilter();
            if (accept)
                static_cast<QDialog*>(shown)->accept();
            else
                shown->reject();
        });
        QString chosen;
        EXPECT_EQ(dialog.askSaveFile(dir.path(), QStringLiteral("Vets200(B).txt"), QStringLiteral(".txt"), &chosen),
                  accept);
        EXPECT_EQ(seenFolder, QDir(dir.path()).absolutePath());
        EXPECT_EQ(seenFile, QDir(dir.path()).filePath(QStringLiteral("Vets200(B).txt")));
        EXPECT_EQ(seenFilter, QStringLiteral(".txt (*.txt)"));
        EXPECT_EQ(chosen, accept ? QDir(dir.path()).filePath(QStringLiteral("Vets200(B).txt")) : QString());
    }
}
