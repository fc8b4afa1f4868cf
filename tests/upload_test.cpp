// The report validation summary upload on both back ends: the submission rows read back
// from the file (line breaks included), the report window and state of the sign-in by upload
// item, the percent difference, file names of uploads in the same second, the component's
// error, a value XML cannot carry and a file that runs out of room.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "reports/Submission.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SubmissionFile.h"
#include "tests/support/TestEnvironment.h"
#include "validation/RvSummaryUpload.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

using SubmissionRow = QMap<QString, QString>; // field name -> text

// The rows of a submission file, each with the order of its fields (the last row's in
// `fieldOrder`). The file must read as a submission of kind 2.
QVector<SubmissionRow> readSubmission(const QString& path, QStringList* fieldOrder = nullptr)
{
    const ParsedSubmission p = ParseSubmission(path);
    // This helper returns a value, so it cannot use ASSERT_ macros, which return from a void
    // function. After a failed check it still hands back whatever rows were parsed, and the
    // caller's check on the row count stops the test.
    EXPECT_TRUE(p.error.isEmpty()) << path.toStdString() << ": " << p.error.toStdString();
    EXPECT_EQ(p.root, QStringLiteral("Submission"));
    EXPECT_EQ(p.kind, QStringLiteral("2"));
    QVector<SubmissionRow> rows;
    for (const QVector<SubmissionField>& fields : p.rows) {
        SubmissionRow row;
        QStringList order;
        // The third member of a field is bound but not kept; a row carries names and texts.
        for (const auto& [name, text, null] : fields) {
            order << name;
            // A field name that came twice would overwrite its first text here, but it would still
            // stand twice in the order list, where the comparison of the field order finds it.
            row.insert(name, text);
        }
        if (fieldOrder)
            *fieldOrder = order;
        rows << row;
    }
    return rows;
}

// Uploads the summary of the report of Upload RV Summary item `index` as the program does
// (ExportRvSummary with its entry), with `title` as the report description instead of the
// entry's own.
bool uploadTitled(UserInterface& ui, const QString& title, int index)
{
    // The first entry with the wanted index wins. An index without an entry falls through to
    // ADD_FAILURE, which marks the test as failed even where the caller expects false.
    for (const ReportEntry* entry : ReportCatalogue()) {
        if (entry->uploadItem.index != index)
            continue;
        // constData() points into the buffer of this array, so it must be a named local that
        // outlives the export call. toLatin1 also limits titles to Latin-1 characters.
        const QByteArray text = title.toLatin1();
        // The catalogue's entry is const and shared by the tests, so the title is changed in a
        // copy.
        ReportEntry titled = *entry;
        titled.uploadTitle = text.constData();
        return ExportRvSummary(ui, titled);
    }
    ADD_FAILURE() << "no report of upload item " << index;
    return false;
}

// The submission files of the program folder, by name.
QStringList submissionFiles(const QString& folder)
{
    // Sorting by name lets two listings of an unchanged folder compare equal. The pattern has to
    // match the whole name, so a file with something after .xml is not listed here.
    return QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

// Inserts one row of tblvalidation. Position, seq and poptype are the same for all rows, so the
// rows differ by cell, description, counts and workstation alone. A compared cell takes two calls,
// one with the validated count and one with the reported count.
void addValidation(const QString& cell, const QString& description, double vcount, double rcount,
                   const QString& workstation = QStringLiteral("WS1"))
{
    InsertRow(QStringLiteral("tblvalidation"),
              {{QStringLiteral("RptCell"), cell},
               {QStringLiteral("Description"), description},
               {QStringLiteral("vcount"), vcount},
               {QStringLiteral("Rcount"), rcount},
               {QStringLiteral("position"), 0},
               {QStringLiteral("seq"), 1},
               {QStringLiteral("poptype"), 1},
               {QStringLiteral("wsid"), workstation}});
}

// What a sign-in of this workstation for `population` sets that the upload reads: the
// state and the report windows.
void signedInFor(int population)
{
    ProgramValues& g = G();
    // The shift makes the windows of the two populations differ in both ends. Population 1 gets
    // 7/1/2004 to 6/30/2005 and 10/1/2003 to 9/30/2004; population 2 gets 8/1/2004 to 6/29/2005
    // and 11/1/2003 to 9/29/2004. The AB window is held as dates, the CD window as month/day/year
    // text.
    const int shift = population - 1;
    g.gPopType = QString::number(population);
    g.gState = population == 1 ? QStringLiteral("NJ") : QStringLiteral("PA");
    g.gRptABStart = QDate(2004, 7 + shift, 1);
    g.gRptABEnd = QDate(2005, 6, 30 - shift);
    g.gRptCDStart = QStringLiteral("%1/1/2003").arg(10 + shift);
    g.gRptCDEnd = QStringLiteral("9/%1/2004").arg(30 - shift);
}

// Gives each test a fresh session signed in as WS1 for population 1, with ten validation rows that
// make six uploaded rows, and one row of WS2 that must stay out.
class Upload : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // The session comes first: it sets up the program's values and the open connection, which
        // the assignments and inserts below build on.
        session = std::make_unique<BackendSession>(GetParam(), ui);
        ProgramValues& g = G();
        g.gWSID = QStringLiteral("WS1");
        g.gProgramYear = QStringLiteral("2004");
        signedInFor(1);
        // This row and the next are the two halves of one cell, 200 validated and 150 reported.
        // They must be uploaded as one row.
        addValidation(QStringLiteral("9002A/A1-1"), QStringLiteral("Total Job Seekers - Total Active Job Seekers"), 200,
                      0);
        addValidation(QStringLiteral("9002A/A1-1"), QStringLiteral("Total Job Seekers - Total Active Job Seekers"), 0,
                      150);
        addValidation(QStringLiteral("9002A/H19-3"), QStringLiteral("MSFW - MSFW"), 0, 0);
        addValidation(QStringLiteral("9002A/H19-3"), QStringLiteral("MSFW - MSFW"), 0, 0);
        // Nothing validated but 12 reported: the percentage would divide by zero, and the tests
        // expect 0 for it.
        addValidation(QStringLiteral("9002A/C4-2"), QStringLiteral("UI Eligible Claimants - Veterans"), 0, 0);
        addValidation(QStringLiteral("9002A/C4-2"), QStringLiteral("UI Eligible Claimants - Veterans"), 0, 12);
        addValidation(QStringLiteral("9002A/B2-4"), QStringLiteral("Employed - Interstate"), 9999999, 0);
        addValidation(QStringLiteral("9002A/B2-4"), QStringLiteral("Employed - Interstate"), 0, 5);
        // The reported line's text differs from the builder's: two rows of one key.
        addValidation(QStringLiteral("9002A/B3-5"), QStringLiteral("Not Employed - Male"), 40, 0);
        addValidation(QStringLiteral("9002A/B3-5"), QStringLiteral("Not Employed - "), 0, 30);
        // Same cell and text as WS1's first pair. If the upload lost its workstation filter, the
        // validated value of A1-1 would be 1199 instead of 200.
        addValidation(QStringLiteral("9002A/A1-1"), QStringLiteral("Total Job Seekers - Total Active Job Seekers"), 999,
                      999, QStringLiteral("WS2"));
        // Drops what the set-up may have recorded, because the tests count messages from zero and
        // read the first status text.
        ui.clear();
    }
    void TearDown() override { session.reset(); }

    // Declared before the session, which is built with a reference to it; members are destroyed in
    // reverse order, so the session goes first.
    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
};

} // namespace

// The name is the local date and time without leading zeros on a 12-hour clock, so 13:49:13
// becomes 1_49_13_PM. A taken name gets a number, starting with 2.
TEST(NewSubmissionPath, AFileOfTheSameSecondIsNeverReplaced)
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2005, 3, 15), QTime(13, 49, 13));
    EXPECT_EQ(NewSubmissionPath(dir.path(), when),
              QDir(dir.path()).filePath(QStringLiteral("3-15-2005_1_49_13_PM.xml")));
    // Empty files are enough, since it is their existence that takes a name. With the plain name
    // and _2 both present the next free one is _3.
    for (const char* name : {"3-15-2005_1_49_13_PM.xml", "3-15-2005_1_49_13_PM_2.xml"}) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(NewSubmissionPath(dir.path(), when),
              QDir(dir.path()).filePath(QStringLiteral("3-15-2005_1_49_13_PM_3.xml")));
}

TEST_P(Upload, OneRowPerCellAndDescriptionWithTheDifferencesAndTheWindowOfItsPopulation)
{
    ASSERT_TRUE(uploadTitled(ui, QStringLiteral("ETA9002A - Services to Job Seekers"), 0));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, QStringLiteral("Export has completed."));
    EXPECT_EQ(ui.last().title, QStringLiteral("Export Summary Analytical."));
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    // Panel 1 must have shown the progress text first and be empty again at the end, so both the
    // history and the present text are checked.
    EXPECT_EQ(ui.statusHistory[1].value(0), QStringLiteral("Exporting Summary/Analytical..."));
    EXPECT_TRUE(ui.status[1].isEmpty());
    EXPECT_FALSE(ui.busy_);

    const QStringList files = submissionFiles(session->folder());
    ASSERT_EQ(files.size(), 1);
    QStringList order;
    const QVector<SubmissionRow> rows = readSubmission(QDir(session->folder()).filePath(files[0]), &order);
    // The order is compared as a list because the row maps sort their keys and lose the order in
    // the file.
    EXPECT_EQ(
        order,
        QStringList({"StateCode", "ProgramDescription", "ProgramYear", "SubmissionStartDate", "SubmissionEndDate",
                     "SubmissionDueDate", "ReportDescription", "ValidationType", "MeasurementCode",
                     "MeasurementDescription", "ValidationValue", "ReportedValue", "Difference", "PercentDifference"}));
    QMap<QString, SubmissionRow> byCell;
    for (const SubmissionRow& row : rows) {
        EXPECT_EQ(row["StateCode"], QStringLiteral("NJ"));
        EXPECT_EQ(row["ProgramDescription"], QStringLiteral("LX"));
        EXPECT_EQ(row["ProgramYear"], QStringLiteral("2004"));
        EXPECT_EQ(row["SubmissionStartDate"], QStringLiteral("2004-07-01"));
        EXPECT_EQ(row["SubmissionEndDate"], QStringLiteral("2005-06-30"));
        EXPECT_EQ(row["SubmissionDueDate"], QStringLiteral("2005-06-30"));
        EXPECT_EQ(row["ReportDescription"], QStringLiteral("ETA9002A - Services to Job Seekers"));
        EXPECT_EQ(row["ValidationType"], QStringLiteral("RV"));
        // The description is part of the key because cell B3-5 comes with two descriptions and
        // would otherwise collapse into one entry.
        byCell.insert(row["MeasurementCode"] + QLatin1Char('|') + row["MeasurementDescription"], row);
    }
    // The two counts catch different errors: a surplus row raises the first, and two rows of one
    // cell and description lower the second.
    ASSERT_EQ(rows.size(), 6);
    ASSERT_EQ(byCell.size(), 6);
    // The difference is validation minus reported, and the percentage is reported over validation:
    // 200 and 150 give 50 and 150 / 200 = 75. For 5 of 9999999 the quotient is about 0.00005
    // percent, and exactly 0 is expected.
    const struct {
        const char* key;
        double validation, reported, difference, percent;
    } expected[] = {
        {"9002A/A1-1|Total Job Seekers - Total Active Job Seekers", 200, 150, 50, 75},
        {"9002A/H19-3|MSFW - MSFW", 0, 0, 0, 0},
        {"9002A/C4-2|UI Eligible Claimants - Veterans", 0, 12, -12, 0},
        {"9002A/B2-4|Employed - Interstate", 9999999, 5, 9999994, 0},
        {"9002A/B3-5|Not Employed - Male", 40, 0, 40, 0},
        {"9002A/B3-5|Not Employed - ", 0, 30, -30, 0},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const SubmissionRow row = byCell.value(QLatin1String(e.key));
        // value() gives an empty map for an absent key, whose texts would read as 0 below and
        // satisfy some of the expectations.
        ASSERT_FALSE(row.isEmpty());
        EXPECT_DOUBLE_EQ(row["ValidationValue"].toDouble(), e.validation);
        EXPECT_DOUBLE_EQ(row["ReportedValue"].toDouble(), e.reported);
        EXPECT_DOUBLE_EQ(row["Difference"].toDouble(), e.difference);
        EXPECT_DOUBLE_EQ(row["PercentDifference"].toDouble(), e.percent);
    }
}

TEST_P(Upload, EachItemTakesTheStateAndWindowOfItsReport)
{
    // Items 1 and 7 take the AB window and items 2 and 3 the CD window of population 1. Item 4 is
    // a report of population 2, hence the other state and the shifted dates.
    const struct {
        int index;
        const char* state;
        const char* start;
        const char* end;
    } items[] = {
        {1, "NJ", "2004-07-01", "2005-06-30"}, {2, "NJ", "2003-10-01", "2004-09-30"},
        {3, "NJ", "2003-10-01", "2004-09-30"}, {4, "PA", "2004-08-01", "2005-06-29"},
        {7, "NJ", "2004-07-01", "2005-06-30"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.index);
        // Files of the round before are removed so that the single file found afterwards is this
        // round's.
        for (const QString& file : submissionFiles(session->folder()))
            QFile::remove(QDir(session->folder()).filePath(file));
        ui.clear();
        signedInFor(item.index == 4 ? 2 : 1);
        ASSERT_TRUE(uploadTitled(ui, QStringLiteral("Title %1").arg(item.index), item.index));
        const QStringList files = submissionFiles(session->folder());
        ASSERT_EQ(files.size(), 1);
        const QVector<SubmissionRow> rows = readSubmission(QDir(session->folder()).filePath(files[0]));
        // The item chooses state, dates and title but does not filter cells: all six rows of WS1
        // go out whichever item is uploaded.
        ASSERT_EQ(rows.size(), 6);
        EXPECT_EQ(rows[0]["StateCode"], QLatin1String(item.state));
        EXPECT_EQ(rows[0]["SubmissionStartDate"], QLatin1String(item.start));
        EXPECT_EQ(rows[0]["SubmissionEndDate"], QLatin1String(item.end));
        EXPECT_EQ(rows[0]["ReportDescription"], QStringLiteral("Title %1").arg(item.index));
    }
}

TEST_P(Upload, UploadsInOneSecondKeepEveryFileAndAFolderThatCannotBeWrittenShowsTheComponentsError)
{
    ASSERT_TRUE(uploadTitled(ui, QStringLiteral("ETA9002A - Services to Job Seekers"), 0));
    // Whether or not the clock moves on between the two calls, two files must result; within one
    // second the second gets a numbered name.
    ASSERT_TRUE(uploadTitled(ui, QStringLiteral("ETA9002A - Services to Job Seekers"), 0));
    EXPECT_EQ(submissionFiles(session->folder()).size(), 2);

    // A folder that was never created makes the write fail. The error shows without an icon,
    // unlike the success message, and the panel and busy state must be reset all the same.
    G().programFolder = QDir(session->folder()).filePath(QStringLiteral("gone"));
    ui.clear();
    EXPECT_FALSE(uploadTitled(ui, QStringLiteral("ETA9002A - Services to Job Seekers"), 0));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("error: "))) << ui.last().text.toStdString();
    EXPECT_EQ(ui.last().icon, MessageIcon::None);
    EXPECT_TRUE(ui.status[1].isEmpty());
    EXPECT_FALSE(ui.busy_);
}

TEST_P(Upload, ADescriptionWithLineBreaksReadsBackAsStoredAndOneXmlCannotCarryIsNamed)
{
    // A workstation of its own keeps the rows of the set-up out, so one row is expected.
    G().gWSID = QStringLiteral("WS3");
    // XML readers turn CR LF and a lone CR into LF, so these survive only if the writer escapes
    // them. The text has all three kinds of break, and a tab.
    const QString broken = QStringLiteral("Response Rate\r\nas entered\rby hand\n\tand indented");
    addValidation(QStringLiteral("9002C/A1-16"), broken, 78.5, 0, QStringLiteral("WS3"));
    ASSERT_TRUE(uploadTitled(ui, QStringLiteral("ETA9002C - Job Seekers"), 1))
        << ui.texts().join(QLatin1Char('|')).toStdString();
    const QStringList files = submissionFiles(session->folder());
    ASSERT_EQ(files.size(), 1);
    const QVector<SubmissionRow> rows = readSubmission(QDir(session->folder()).filePath(files[0]));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["MeasurementDescription"], broken);
    EXPECT_EQ(rows[0]["ValidationValue"], QStringLiteral("78.5"));

    // A control character: refused with where it stands, and no file.
    Exec(QStringLiteral("delete from tblvalidation where wsid = 'WS3'"));
    // The hex escape ends at R, which is no hex digit, so the text holds the single character
    // U+0001. XML 1.0 does not allow it even as a character reference.
    addValidation(QStringLiteral("9002C/A1-16"), QStringLiteral("Response\x01Rate"), 78.5, 0, QStringLiteral("WS3"));
    ui.clear();
    EXPECT_FALSE(uploadTitled(ui, QStringLiteral("ETA9002C - Job Seekers"), 1));
    ASSERT_EQ(ui.messages.size(), 1);
    const QString text = ui.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("error: The submission file "))) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("was not written: the value of column MeasurementDescription in row 1 of the "
                                     "rows read from tblvalidation holds the character U+0001")))
        << text.toStdString();
    // The file of the first upload is still there and the refused one added none.
    EXPECT_EQ(submissionFiles(session->folder()), files);
}

TEST_P(Upload, AnUploadThatRunsOutOfRoomSaysTheFileWasNotWrittenAndLeavesNoFile)
{
    ASSERT_TRUE(uploadTitled(ui, QStringLiteral("ETA9002A - Services to Job Seekers"), 0));
    const QStringList before = submissionFiles(session->folder());
    ASSERT_EQ(before.size(), 1);
    const QString earlier = QDir(session->folder()).filePath(before[0]);
    QFile earlierFile(earlier);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlierFile.readAll();
    // The second upload writes the same content, so a first file above 512 bytes proves that the
    // limit below will be hit.
    ASSERT_GT(earlierBytes.size(), 512);
    earlierFile.close();

    ui.clear();
    bool written;
    {
        // The limit lives for this block alone, so the checks and listings after it run without
        // it. The result is carried out in a variable declared before the block.
        const FileSizeLimit limit(512);
        ASSERT_TRUE(limit.isSet());
        written = uploadTitled(ui, QStringLiteral("ETA9002A - Services to Job Seekers"), 0);
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(ui.messages.size(), 1) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("error: The submission file ")))
        << ui.last().text.toStdString();
    EXPECT_TRUE(ui.last().text.contains(QStringLiteral(" was not written: "))) << ui.last().text.toStdString();
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(submissionFiles(session->folder()), before);
    // The wider pattern with hidden files included would also find a temporary file left beside
    // the target under a name such as x.xml.abc.
    EXPECT_EQ(QDir(session->folder()).entryList({QStringLiteral("*.xml*")}, QDir::Files | QDir::Hidden), before);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlierFile.readAll(), earlierBytes);
}

// Runs every Upload test once per back end, with BackendName supplying the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(BothBackends, Upload, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
