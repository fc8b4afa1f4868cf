// Data element validation without windows, on both back ends: the summary/analytical table
// from a sample with known marks, its upload read back from the XML file, the state codes,
// the summary/analytical and worksheet reports rendered to PDF, and the menu commands.
#include "base/ProgramValues.h"
#include "base/ui/Forms.h"
#include "db/Database.h"
#include "dev/DataElements.h"
#include "dev/SummaryAnalytical.h"
#include "dev/SummaryUpload.h"
#include "dev/WorksheetRecord.h"
#include "dev/ui/DevCommands.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/RunReport.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordingMenu.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/SubmissionFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace qz;
using namespace qz::test;

namespace {

// The same text is set as the signed-in period and then expected in the Period column of the
// table, in the SubmissionDueDate field of the upload and in the printed report quarter, so a
// change here has to reach the literals "200403" in those tests too.
const QString kPeriod = QStringLiteral("200403");

// Three sampled job seekers with marks on the first elements: SSN failed once, DateOfBirth
// passed three times, Gender never reviewed, RegDate failed twice and progsrc failed once
// with one record unreviewed. Every other element is passed on record 1 only.
struct Sampled {
    // insertSample compares this number with 11 to choose the one record that gets a mark on every
    // remaining element, and the worksheet tests select and recognise records by it.
    int obs;
    QString ssn;
    // A mark of 1 is a failed element and 0 a passed one; an invalid QVariant stands for an
    // element nobody has reviewed, which must stay distinct from 0.
    QVariant ssnMark, dobMark, genderMark, regMark, progsrcMark;
    // Two records hold "Yes" and one holds the four-letter text "NULL", not a database null. The
    // upload test expects 2 as the count of validated cases against 3 sampled.
    QString chk;
};

// The expected rates divide errors by sampled records, not by reviewed ones: progsrc has one
// failure and only two marks, yet its rate is 1 of 3, 33.33, and not 50. RegDate gives 2 of 3,
// 66.67. The apostrophe in the second SSN makes each statement and report that carries it cope
// with a quote inside a value.
const Sampled kSampled[] = {
    {11, QStringLiteral("100000011"), 1, 0, QVariant(), 1, 1, QStringLiteral("Yes")},
    {12, QStringLiteral("O'Neil 12"), 0, 0, QVariant(), 1, QVariant(), QStringLiteral("NULL")},
    {13, QStringLiteral("100000013"), 0, 0, QVariant(), 0, 0, QStringLiteral("Yes")},
};

void insertSample()
{
    const QVector<DataElement>& elements = DataElements(QStringLiteral("1"));
    for (const Sampled& s : kSampled) {
        // The values are picked to be recognisable in print: the amount 1234.5 must come out as
        // 1234.50 on a worksheet, and CaseMgr contains the record number, so "CM 12" can only come
        // from record 12.
        ColumnValues row{{QStringLiteral("OBS"), s.obs},
                         {QStringLiteral("SSN"), s.ssn},
                         {QStringLiteral("DateOfBirth"), 19700101},
                         {QStringLiteral("Gender"), 2},
                         {QStringLiteral("RegDate"), 20040510},
                         {QStringLiteral("1stQTRPriorRegAmt"), 1234.5},
                         {QStringLiteral("EmpId2ndQTRAfterRegQtr"), QStringLiteral("100;200")},
                         {QStringLiteral("Office"), QStringLiteral("Newark")},
                         {QStringLiteral("CaseMgr"), QStringLiteral("CM %1").arg(s.obs)},
                         {QStringLiteral("SSNP/F"), s.ssnMark},
                         {QStringLiteral("DateOfBirthP/F"), s.dobMark},
                         {QStringLiteral("GenderP/F"), s.genderMark},
                         {QStringLiteral("RegDateP/F"), s.regMark},
                         {QStringLiteral("progsrcP/F"), s.progsrcMark},
                         {QStringLiteral("SampleType"), QStringLiteral("C1")},
                         {QStringLiteral("chk"), s.chk}};
        // Elements 0 to 4 got their marks in the list above, so the loop starts at 5; a lower
        // start would name a column twice in the same insert. Only record 11 is passed on these
        // elements, which leaves them with one mark among three records and an expected rate of 0.
        for (int k = 5; k < elements.size(); ++k)
            row.append({elements[k].passFailColumn(), s.obs == 11 ? QVariant(0) : QVariant()});
        InsertRow(QStringLiteral("tblsample1"), row);
    }
}

// What a sign-in for job seekers sets that these parts read.
void signIn(const QString& state = QStringLiteral("NJ"))
{
    // These values live in the program-wide object, so a test that changes one of them, such as
    // the state or the population type, relies on the next sign-in to put it back.
    ProgramValues& g = G();
    g.gPopType = QStringLiteral("1");
    g.gPeriod = kPeriod;
    g.gProgramYear = QStringLiteral("2004");
    g.gState = state;
    g.gWSID = QStringLiteral("WS1");
    // The period limits are given as month/day/year text, while the upload must carry them as
    // 2005-01-01 and 2005-03-31, so the export has to convert them.
    g.gReportingPeriodStart = QStringLiteral("1/1/2005");
    g.gReportingPeriodEnd = QStringLiteral("3/31/2005");
}

// This workstation's (WS1) rows of the summary/analytical table.
QVector<QStringList> tempRows()
{
    // Ordering by ElementNo lets the tests use a row's position as the element's index. The column
    // order here must match the order in which row() builds its expected list.
    return Rows(QStringLiteral("select RptCell, Period, pct, Cfield, ElementNo, CVal, cweight, ElementCount "
                               "from tblTemp where WSId = 'WS1' order by ElementNo"));
}

// Builds an expected table row in the column order of tempRows(). The parameter second lands in
// CVal, the error rate, and first in cweight, the error count: SSN with one failure among three
// records is row("SSN", 0, "3", "33.33", "1"). The empty pct compares equal whether the database
// gives a null or an empty string, since QString equality ignores that difference.
QStringList row(const char* name, int index, const char* sampled, const char* second, const char* first)
{
    return {QString::fromUtf8(name),
            kPeriod,
            QString(),
            QString::fromUtf8(sampled),
            QString::number(index),
            QString::fromUtf8(second),
            QString::fromUtf8(first),
            QStringLiteral("1")};
}

// The rows of a summary/analytical upload file, which must read as a submission of kind 2.
QVector<QVector<SubmissionField>> uploadRows(const QString& path)
{
    // The checks are EXPECT because a function that returns a value cannot use ASSERT. After a
    // parse error the caller still gets the rows that were read, so callers assert the row count
    // before they index.
    const ParsedSubmission p = ParseSubmission(path);
    EXPECT_TRUE(p.error.isEmpty()) << path.toStdString() << ": " << p.error.toStdString();
    EXPECT_EQ(p.kind, QStringLiteral("2"));
    return p.rows;
}

// Finds the export without knowing its name. More than one file fails the check but still returns
// the first, and none returns an empty path, so a test that exports repeatedly must remove each
// file before the next export.
QString onlyXmlFile(const QString& folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
    EXPECT_EQ(files.size(), 1);
    return files.isEmpty() ? QString() : QDir(folder).filePath(files.first());
}

// Makes the commits of the program's connection fail while it lives: on the server the
// session ends as it commits (a trigger deferred to the commit of a write to tblTemp or
// tblsample1 ends it), on the desktop database another program reads the file for longer
// than the program waits for it, and a commit must wait for every reader.
class FailingCommits {
public:
    // Acts on the connection that is open at this moment, so it has to be created after any
    // reconnect and before the command under test.
    explicit FailingCommits(const BackendSession& session)
    {
        if (session.backend() == Backend::Server) {
            // The function ends the very session that runs it. Its null result does not matter,
            // because PostgreSQL ignores what an after-row trigger returns.
            Exec(QStringLiteral("create or replace function qz_end_own_session() returns trigger language plpgsql "
                                "as $$ begin perform pg_terminate_backend(pg_backend_pid()); return null; end $$"));
            // The menu commands write tblTemp and the worksheet save writes tblsample1, so both
            // need the trigger. Dropping it first lets the object be created again on the same
            // database, as the three cases of the test do.
            for (const char* table : {"tbltemp", "tblsample1"}) {
                Exec(QStringLiteral("drop trigger if exists qz_end_at_commit on %1").arg(QLatin1String(table)));
                // Being initially deferred, the trigger runs at the commit, so the insert or
                // update itself still succeeds and the failure appears only at the end of the
                // transaction. An immediate trigger would test a failing statement instead. Reads
                // and deletes do not fire it.
                Exec(QStringLiteral("create constraint trigger qz_end_at_commit after insert or update on %1 "
                                    "deferrable initially deferred for each row execute function qz_end_own_session()")
                         .arg(QLatin1String(table)));
            }
            return;
        }
        // Shortens the wait for a lock to 200 milliseconds, so the refused commit returns quickly.
        // The setting belongs to one connection and is lost on reconnecting, which is why it is
        // made here for each case.
        Exec(QStringLiteral("pragma busy_timeout = 200"));
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(session.databaseFile()).constData(), &m_reader,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        // In SQLite a plain begin takes no lock; the select is what obtains the shared lock, and
        // the open transaction keeps it. Without the select the program's commit would go through.
        EXPECT_EQ(sqlite3_exec(m_reader, "begin; select count(*) from tblTemp", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Ending the read transaction releases the lock, so the database can be written again once the
    // object is gone. On the server there is no reader and nothing to undo here.
    ~FailingCommits()
    {
        if (m_reader) {
            sqlite3_exec(m_reader, "commit", nullptr, nullptr, nullptr);
            sqlite3_close_v2(m_reader);
        }
    }
    // A copy would hold the same reader handle and close it a second time.
    FailingCommits(const FailingCommits&) = delete;
    FailingCommits& operator=(const FailingCommits&) = delete;

private:
    // Stays null on the server, which is how the destructor tells the two back ends apart.
    sqlite3* m_reader = nullptr;
};

// Gives each test its own database session and a recorder for messages and status texts; the test
// body then runs once for each back end.
class DevCore : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // The session comes first and the sign-in values after it. The recorder is cleared last,
        // so that a test which expects no messages, or exactly one, counts only its own.
        m_session = std::make_unique<BackendSession>(GetParam(), m_ui);
        signIn();
        m_ui.clear();
    }
    void TearDown() override { m_session.reset(); }

    // Declared before the session, which is handed this object, so that it is destroyed after it.
    RecordingUserInterface m_ui;
    std::unique_ptr<BackendSession> m_session;
};

} // namespace

TEST_P(DevCore, SummaryAnalyticalHasOneRowPerElementWithCountsAndRates)
{
    insertSample();
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    const QVector<QStringList> rows = tempRows();
    // An assertion rather than an expectation, because the lines below index up to row 76.
    ASSERT_EQ(rows.size(), 77);
    EXPECT_EQ(rows[0], row("SSN", 0, "3", "33.33", "1"));
    EXPECT_EQ(rows[1], row("DateOfBirth", 1, "3", "0", "0"));
    EXPECT_EQ(rows[2], row("Gender", 2, "3", "", "0")); // never reviewed: no rate, no errors
    EXPECT_EQ(rows[3], row("RegDate", 3, "3", "66.67", "2"));
    EXPECT_EQ(rows[4], row("progsrc", 4, "3", "33.33", "1"));
    // A single passed mark is enough for a rate of 0; only an element without any mark, like
    // Gender above, has a blank one.
    EXPECT_EQ(rows[19], row("Vet/VietnamEra", 19, "3", "0", "0"));
    EXPECT_EQ(rows[45], row("WIAServRefferdDate", 45, "3", "0", "0"));
    EXPECT_EQ(rows[76], row("EmpId2ndQTRAfterRegQtr", 76, "3", "0", "0"));
    for (int i = 0; i < 77; ++i)
        EXPECT_EQ(rows[i][0], DataElements(QStringLiteral("1"))[i].column) << i;
}

TEST_P(DevCore, SummaryAnalyticalWithoutSampledRecordsCarriesZeroes)
{
    // This workstation's rows are replaced whole, whatever they held; another's stay.
    Exec(QStringLiteral("insert into tblTemp values ('old', '1', '', '9', 0, '9', '9', '1', 'WS1')"));
    // The row of WS2 shows that the replacement is limited to the signed-in workstation.
    Exec(QStringLiteral("insert into tblTemp values ('theirs', '1', '', '9', 0, '9', '9', '1', 'WS2')"));
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));
    const QVector<QStringList> rows = tempRows();
    ASSERT_EQ(rows.size(), 77);
    // With no records the rate must be "0", not blank as for an unreviewed element among sampled
    // records, and the calculation must get there without dividing by zero.
    for (int i = 0; i < 77; ++i)
        EXPECT_EQ(rows[i], row(DataElements(QStringLiteral("1"))[i].column.toUtf8().constData(), i, "0", "0", "0"));
    EXPECT_EQ(Rows(QStringLiteral("select RptCell from tblTemp where WSId <> 'WS1'")),
              QVector<QStringList>{{QStringLiteral("theirs")}});
}

TEST_P(DevCore, SummaryAnalyticalOfJobOpeningsIsEmptyAndAFailureStopsTheCaller)
{
    // This leftover row proves that the table is cleared even for a population type that produces
    // no rows of its own.
    Exec(QStringLiteral("insert into tblTemp values ('old', '1', '', '9', 0, '9', '9', '1', 'WS1')"));
    G().gPopType = QStringLiteral("2");
    EXPECT_TRUE(FillSummaryAnalytical(m_ui));
    EXPECT_TRUE(m_ui.messages.isEmpty());
    EXPECT_TRUE(tempRows().isEmpty());

    // Without its view the computation says so and reports the failure to its caller.
    G().gPopType = QStringLiteral("1");
    Exec(QStringLiteral("drop view vSummaryAnalytical2"));
    Exec(QStringLiteral("drop view vSummaryAnalytical"));
    // The false result is what lets a caller stop before it prints or uploads; the message alone
    // would not hold it back.
    EXPECT_FALSE(FillSummaryAnalytical(m_ui));
    ASSERT_FALSE(m_ui.messages.isEmpty());
    EXPECT_EQ(m_ui.last().icon, MessageIcon::Exclamation);
}

// A commit refused by the database is said (the lost session in the connection's words, the
// locked file in the database's), and what it was to store is neither printed nor uploaded,
// nor left stored.
TEST_P(DevCore, ACommitThatFailsIsSaidAndItsRowsAreNeitherPrintedNorUploaded)
{
    // With the template in place, a report that does not appear is due to the failed commit and
    // not to a template that could not be found.
    CopyReportTemplate(m_session->folder(), QStringLiteral("R004-1"));
    insertSample();
    const bool server = GetParam() == Backend::Server;
    RecordingMenu menu;
    WireDevCommands(menu, m_ui);
    // OpenDb returns false when the connection succeeds, hence the EXPECT_FALSE; the error text is
    // printed only when it returns true.
    const auto reconnect = [this] {
        QString error;
        EXPECT_FALSE(OpenDb(m_ui, m_session->dsn(), &error)) << error.toStdString();
    };
    // Returns a deferred call, so that the command runs inside the loop while commits are failing.
    // The item is captured as a pointer, which is sound for the string literals passed here.
    const auto choose = [&](const char* item) { return [&menu, item] { menu.choose(QLatin1String(item)); }; };
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"Print Summary/Analytical Report", choose("mnuwks1(3)")},
        {"Upload Summary/Analytical Report", choose("mnuwks1(4)")},
        {"a worksheet saved",
         [this] {
             WorksheetRecord record;
             QString error;
             // ASSERT is allowed because the lambda returns nothing, but a failure leaves only the
             // lambda; the checks in the loop still run.
             ASSERT_TRUE(record.load(QStringLiteral("11"), QStringLiteral("100000011"), &error)) << error.toStdString();
             QVector<ElementMark> marks = record.marks();
             marks[0] = ElementMark::Pass;
             EXPECT_FALSE(record.save(marks, &error));
             // save() reports its failure through its result and the error text, without a message
             // of its own. Showing the text here gives this case the single message that the
             // common checks below expect.
             m_ui.showMessage(error, MessageIcon::Exclamation, QString());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a working connection with default settings.
        reconnect();
        {
            // The inner block ends the lock before the stored rows are read back.
            FailingCommits failing(*m_session);
            m_ui.clear();
            c.run();
        }
        ASSERT_EQ(m_ui.messages.size(), 1) << m_ui.texts().join(QLatin1Char('|')).toStdString();
        if (server)
            EXPECT_EQ(m_ui.last().text, LostConnectionText(m_session->dsn()));
        else
            EXPECT_TRUE(m_ui.last().text.contains(QLatin1String("database is locked")))
                << m_ui.last().text.toStdString();
        for (const char* progress : {"Printing Report...", "Exporting Summary/Analytical..."})
            EXPECT_FALSE(m_ui.statusHistory[1].contains(QLatin1String(progress))) << progress;
        EXPECT_EQ(ReportViewer::existing(), nullptr);
        EXPECT_TRUE(QDir(m_session->folder()).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
        // On the server the session is gone, so nothing could be read without this. On both back
        // ends a new connection also sees only what was really committed, not what a failed
        // transaction had pending.
        reconnect();
        EXPECT_TRUE(tempRows().isEmpty());
        // Record 11 starts with a failed SSN mark, and the worksheet case tried to turn it into a
        // pass; a value that is still "1" shows that the change was not stored. The column name
        // needs quoting because of its slash.
        EXPECT_EQ(
            Value(QStringLiteral("select %1 from tblsample1 where OBS = 11").arg(Quoted(QStringLiteral("SSNP/F")))),
            QStringLiteral("1"));
    }
}

// A database set up from an earlier schema, here tblTemp without its workstation column, is
// said plainly and once: the data source, the column as the database names it, and what to
// do about it; nothing is printed.
TEST_P(DevCore, AColumnTheDatabaseLacksIsSaidPlainlyOnce)
{
    CopyReportTemplate(m_session->folder(), QStringLiteral("R004-1"));
    insertSample();
    Exec(QStringLiteral("alter table tblTemp drop column WSId"));
    RecordingMenu menu;
    WireDevCommands(menu, m_ui);
    m_ui.clear();
    menu.choose(QStringLiteral("mnuwks1(3)"));

    ASSERT_EQ(m_ui.messages.size(), 1) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    // PostgreSQL folds unquoted names to lower case, while SQLite reports the name as it was
    // written.
    const QString column = GetParam() == Backend::Server ? QStringLiteral("wsid") : QStringLiteral("WSId");
    EXPECT_EQ(m_ui.last().text, MissingSchemaText(m_session->dsn(), column, false));
    // The comparison above would hold whatever wording MissingSchemaText produced, so the parts a
    // user needs are also checked one by one against fixed text.
    for (const QString& part :
         {QStringLiteral("data source ") + m_session->dsn(), QStringLiteral("no column ") + column,
          QStringLiteral("another version of the schema"), QStringLiteral("schema that comes with the program"),
          QStringLiteral("add the missing column")})
        EXPECT_TRUE(m_ui.last().text.contains(part)) << part.toStdString() << " in " << m_ui.last().text.toStdString();
    EXPECT_FALSE(m_ui.statusHistory[1].contains(QStringLiteral("Printing Report...")));
    EXPECT_EQ(ReportViewer::existing(), nullptr);
}

TEST_P(DevCore, UploadWritesOneSubmissionRowPerElement)
{
    // Signs in again with the long state name, so that the first field shows the conversion to
    // "MD".
    signIn(QStringLiteral("State of Maryland"));
    insertSample();
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));
    ASSERT_TRUE(ExportSummaryAnalytical(m_ui));
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Export has completed.")});

    const auto rows = uploadRows(onlyXmlFile(m_session->folder()));
    ASSERT_EQ(rows.size(), 77);
    const QStringList names = {"StateCode",         "ProgramDescription", "ProgramYear",       "SubmissionStartDate",
                               "SubmissionEndDate", "SubmissionDueDate",  "ReportDescription", "ValidationType",
                               "SampledCases",      "ValidatedCases",     "DataElement",       "NumberOfErrors",
                               "OverAllErrorRate",  "ReportedErrorRate"};
    // For SSN this reads: 3 sampled, 2 validated, 1 error, rate 33.33. The reported error rate is
    // expected to be empty.
    const QStringList first = {"MD",  "LX", "2004", "2005-01-01", "2005-03-31", "200403", "Summary Analytical",
                               "DEV", "3",  "2",    "SSN",        "1",          "33.33",  ""};
    QStringList got, values;
    for (const auto& [name, value, null] : rows[0]) {
        got << name;
        values << value;
    }
    EXPECT_EQ(got, names);
    EXPECT_EQ(values, first);
    // Field 10 is the element name and field 11 its number of errors, and the second member of a
    // field is its value. RegDate is checked because its count of 2 differs from that of the first
    // row.
    EXPECT_EQ(std::get<1>(rows[3][10]), QStringLiteral("RegDate"));
    EXPECT_EQ(std::get<1>(rows[3][11]), QStringLiteral("2"));
    for (const auto& r : rows)
        EXPECT_EQ(std::get<1>(r[9]), QStringLiteral("2")); // the reviewed records, on every row
}

TEST_P(DevCore, UploadCarriesAStateOfAnyTextAsItsCode)
{
    insertSample();
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));
    // The percent texts look like placeholders of QString::arg. If values were filled in by
    // chained calls, "%1 %2" given the state "%2" would become "%2 %2", and the year would then
    // replace both. The others bring a quote and characters of three and four UTF-8 bytes, the
    // latter taking two QString units.
    for (const char* state : {"%2", "X%1", "O'Brien", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "N\xF0\x9F\x98\x80'J %1"}) {
        const QString text = QString::fromUtf8(state);
        SCOPED_TRACE(text.toStdString());
        G().gState = text;
        m_ui.clear();
        ASSERT_TRUE(ExportSummaryAnalytical(m_ui));
        EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Export has completed.")});
        const QString xml = onlyXmlFile(m_session->folder());
        const auto rows = uploadRows(xml);
        ASSERT_EQ(rows.size(), 77);
        for (const auto& r : rows) {
            EXPECT_EQ(std::get<1>(r[0]), text);
            // The year is checked along with the state because a placeholder left in the state
            // text could shift the values that follow it.
            EXPECT_EQ(std::get<1>(r[2]), QStringLiteral("2004"));
        }
        // The next round looks for exactly one file in the folder, and must not read this one by
        // mistake.
        QFile::remove(xml);
    }
}

TEST_P(DevCore, SummaryReportAndWorksheetsRenderToPdf)
{
    const QString pdf = QDir(m_session->folder()).filePath(QStringLiteral("printed.pdf"));
    // Naming a file as the printer sends the printed pages to a PDF whose text can be read back.
    G().settings.printer = pdf;
    const QString worksheet = GetParam() == Backend::Server ? QStringLiteral("R005-1SQL") : QStringLiteral("R005-1");
    CopyReportTemplate(m_session->folder(), QStringLiteral("R004-1"));
    CopyReportTemplate(m_session->folder(), worksheet);
    insertSample();
    Exec(QStringLiteral("update tblValSummaryNotes set Comments = 'Reviewed against the case files.' where ID = '1'"));
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));

    RunReport(m_ui, QStringLiteral("R004-1"), QStringLiteral("N"), QStringLiteral("P"));
    ASSERT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    QString text = printedText(pdf);
    // The printed number is the element's index plus one, followed by name, sampled records,
    // errors and rate: index 3, RegDate, prints as "4 RegDate 3 2 66.67". Gender is matched
    // without a rate because it has none.
    for (const char* expected :
         {"Data Element Validation Summary/Analytical Report", "Report Quarter 200403", "1 SSN 3 1 33.33",
          "3 Gender 3 0", "4 RegDate 3 2 66.67", "77 EmpId2ndQTRAfterRegQtr 3 0 0", "Data elements 77",
          "Reviewed against the case files."})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();

    // One record's worksheet: its page only, every element labelled, its values and marks.
    QFile::remove(pdf);
    // The third argument picks the record by its OBS number; "N", used further down, prints them
    // all.
    RunReport(m_ui, worksheet, QStringLiteral("12"), QStringLiteral("P"));
    ASSERT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    QStringList pages = squeezedPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (int k = 0; k < 77; ++k)
        EXPECT_TRUE(pages[0].contains(WorksheetLabel(k))) << WorksheetLabel(k).toStdString();
    // Record 12 passed DateOfBirth and failed RegDate, and both lines show an X, so these texts
    // prove that a mark is printed but not which of the two it is.
    for (const char* expected : {"OBS 12", "SSN O'Neil 12", "CM 12", "2. DateOfBirth 19700101 X",
                                 "4. RegDate 20040510 X", "70. 1stQTRPriorRegAmt 1234.50", "100;200"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(expected))) << expected << "\n" << pages[0].toStdString();

    // All worksheets: one page per sampled record.
    QFile::remove(pdf);
    RunReport(m_ui, worksheet, QStringLiteral("N"), QStringLiteral("P"));
    pages = squeezedPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    // Also fixes the order of the pages, which must follow the OBS order of the sample.
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(pages[p].contains(QStringLiteral("OBS %1").arg(kSampled[p].obs))) << p;
}

TEST_P(DevCore, MenuPrintsAndUploadsOnlyAComputedSummary)
{
    RecordingMenu menu;
    WireDevCommands(menu, m_ui);
    for (const char* item : {"mnuwks1(0)", "mnuwks1(2)", "mnuwks1(3)", "mnuwks1(4)", "mnuwks1(6)"})
        EXPECT_TRUE(menu.commands.contains(QLatin1String(item))) << item;

    insertSample();
    // Edit Worksheets and Enter Data Validation Comments open their windows; Print
    // Worksheets previews all worksheets from the template of the back end.
    menu.choose(QStringLiteral("mnuwks1(0)"));
    menu.choose(QStringLiteral("mnuwks1(6)"));
    // Finding each form by name proves that the command opened it, and closing it keeps the window
    // from outliving the test.
    for (const char* name : {"U010", "U018"}) {
        QWidget* window = FindOpenForm(QLatin1String(name));
        ASSERT_NE(window, nullptr) << name;
        window->close();
    }
    CopyReportTemplate(m_session->folder(),
                       GetParam() == Backend::Server ? QStringLiteral("R005-1SQL") : QStringLiteral("R005-1"));
    menu.choose(QStringLiteral("mnuwks1(2)"));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    // Asserted before the pointer is used in the next lines.
    ASSERT_NE(ReportViewer::existing(), nullptr);
    EXPECT_TRUE(ReportViewer::existing()->isVisible());
    ReportViewer::existing()->close();

    // The table has not been filled in this test, so the 77 rows found afterwards show that the
    // upload command computes the summary itself.
    menu.choose(QStringLiteral("mnuwks1(4)"));
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Export has completed.")});
    EXPECT_EQ(tempRows().size(), 77);

    // With the computation failing nothing is uploaded or printed.
    const QString xml = onlyXmlFile(m_session->folder());
    // Removes the good export, so that the search at the end can only find a file written after
    // the computation began to fail.
    QFile::remove(xml);
    Exec(QStringLiteral("drop view vSummaryAnalytical2"));
    Exec(QStringLiteral("drop view vSummaryAnalytical"));
    for (const char* item : {"mnuwks1(4)", "mnuwks1(3)"}) {
        m_ui.clear();
        menu.choose(QLatin1String(item));
        EXPECT_FALSE(m_ui.texts().contains(QStringLiteral("Export has completed."))) << item;
        EXPECT_FALSE(m_ui.statusHistory[1].contains(QStringLiteral("Printing Report..."))) << item;
        EXPECT_FALSE(m_ui.statusHistory[1].contains(QStringLiteral("Exporting Summary/Analytical..."))) << item;
    }
    EXPECT_TRUE(QDir(m_session->folder()).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
}

TEST_P(DevCore, TheHiddenFileItemDrawsTheSampleAgain)
{
    RecordingMenu menu;
    WireDevCommands(menu, m_ui);
    insertSample();
    // States the precondition: the sample has three records but the master table it is drawn from
    // has none, so an empty sample afterwards means that the old one was deleted.
    ASSERT_TRUE(Rows(QStringLiteral("select obs from tblQZMaster1")).isEmpty());
    menu.choose(QStringLiteral("mnuFile(1)"));
    // The draw replaces the sample whole: from a master without records, nothing is drawn.
    EXPECT_TRUE(m_ui.statusHistory[1].contains(QStringLiteral("Filling Sample. Please wait....")));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Rows(QStringLiteral("select obs from tblsample1")).isEmpty());
}

// The empty prefix keeps the suite name short, and BackendName labels the two runs of each test.
INSTANTIATE_TEST_SUITE_P(, DevCore, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

TEST(DevBothBackEnds, SummaryAnalyticalTableAndUploadAreTheSame)
{
    QMap<Backend, QVector<QStringList>> tables;
    QMap<Backend, QVector<QVector<SubmissionField>>> uploads;
    // The session belongs to the loop body, so the first back end is closed before the second
    // opens. The sign-in is repeated for each, and the results are kept outside the loop for
    // comparison.
    for (Backend backend : {Backend::Desktop, Backend::Server}) {
        RecordingUserInterface ui;
        BackendSession session(backend, ui);
        signIn();
        insertSample();
        ASSERT_TRUE(FillSummaryAnalytical(ui));
        tables[backend] = tempRows();
        ASSERT_TRUE(ExportSummaryAnalytical(ui));
        uploads[backend] = uploadRows(onlyXmlFile(session.folder()));
    }
    EXPECT_EQ(tables[Backend::Desktop], tables[Backend::Server]);
    // Compares whole fields, so a value that is null on one back end and empty on the other would
    // also show as a difference.
    EXPECT_EQ(uploads[Backend::Desktop], uploads[Backend::Server]);
}

TEST(GetStateCode, NamesInAnyCaseGiveTheirCodesOtherTextsPassThrough)
{
    // Virginia beside West Virginia rules out matching on a contained name. A leading or trailing
    // space is not trimmed, so such a text comes back unchanged, as do an existing code, an
    // unknown name and an empty text.
    const struct {
        const char* state;
        const char* code;
    } cases[] = {
        {"New Jersey", "NJ"},
        {"NEW JERSEY", "NJ"},
        {"new jersey", "NJ"},
        {"NJ", "NJ"},
        {"Maryland", "MD"},
        {"State of Maryland", "MD"},
        {"STATE OF MARYLAND", "MD"},
        {"Northern Marianas", "CM"},
        {"District of Columbia", "DC"},
        {"Micronesia", "FM"},
        {"West Virginia", "WV"},
        {"Virginia", "VA"},
        {"Virgin Islands", "VI"},
        {"Wyoming", "WY"},
        {"Alabama", "AL"},
        {" New Jersey", " New Jersey"},
        {"New Jersey ", "New Jersey "},
        {"Atlantis", "Atlantis"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetStateCode(QString::fromUtf8(c.state)), QString::fromUtf8(c.code)) << c.state;
}
