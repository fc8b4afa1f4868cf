// The extract import end to end on small fixture files, on a SQLite file and on the real
// PostgreSQL: the rows of the master and record tables, the pick lists, the customer
// satisfaction rows, the import mark, the import log and the window's labels; declining,
// cancelling, the error limit, bad input, a database that refuses a record or goes away,
// and the server's import indexes.
#include "base/ProgramValues.h"
#include "base/WorkstationName.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "import/ExtractImport.h"
#include "import/ExtractReader.h"
#include "import/ImportIndexes.h"
#include "import/ImportLog.h"
#include "signin/SourceLayout.h"
#include "tests/import_fixture.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace qz;
using namespace qz::test;

namespace {

// Each test imports a fixture file and then judges the import from outside, by table rows, log
// lines, labels and the messages shown. In the parameterised suite, signing in comes first, since
// it settles which population the file is read for; then comes the import, then the queries. A
// test steers a running import through the ui.onProcessEvents hook, the import options or a
// trigger in the database. Expected results that differ between the back ends branch on server().
// The last tests need no sign-in and feed bytes straight to the line reader.
const QStringList kJobSeekerPhases = {
    QStringLiteral("Truncate Master Tables Start:"),
    QStringLiteral("Truncate Master Tables End:"),
    QStringLiteral("Start Import:"),
    QStringLiteral("End Import:"),
    QStringLiteral("Assign Sub Populations Start:"),
    QStringLiteral("Assign Sub Populations End:"),
    QStringLiteral("Exclude From ETA Start:"),
    QStringLiteral("Exclude From ETA End:"),
    QStringLiteral("Check For Duplicates Start:"),
    QStringLiteral("Check For Duplicates End:"),
    QStringLiteral("Update ETA9002 Tables Start:"),
    QStringLiteral("Update ETA9002 Tables End:"),
    QStringLiteral("Populate Sample Tables Start:"),
    QStringLiteral("Populate Sample Tables End:"),
    QStringLiteral("Populate Support Tables Start:"),
    QStringLiteral("Populate Support Tables End:"),
};

// Parameterised over the back ends at the end of the suite. It adds to ImportTest a way to make
// the database itself refuse one record, so that the import meets a failed write rather than a
// record it rejects on its own. A test that calls refuseMasterRow twice must call allowMasterRows
// between, because the trigger's name is fixed and creating it a second time fails.
class Import : public ImportTest {
protected:
    // A trigger on the master table refuses the insert of the record with this OBS, until
    // allowMasterRows().
    void refuseMasterRow(int obs)
    {
        // The number goes into the statement text because neither database takes bound parameters
        // in a trigger definition. PostgreSQL needs two statements in this order, as the trigger
        // names a function that must already exist; SQLite holds both the condition and the
        // refusal in the trigger itself.
        const QString when = QString::number(obs);
        const QStringList statements = server()
            ? QStringList{QStringLiteral("create function qz_refuse() returns trigger language plpgsql as "
                                         "$$ begin if new.obs = %1 then raise exception 'refused by the test'; "
                                         "end if; return new; end $$")
                              .arg(when),
                          QStringLiteral("create trigger qz_refuse before insert on tblqzmaster1 for each row "
                                         "execute function qz_refuse()")}
            : QStringList{QStringLiteral("create trigger qz_refuse before insert on tblQZMaster1 when new.obs = %1 "
                                         "begin select raise(abort, 'refused by the test'); end")
                              .arg(when)};
        for (const QString& sql : statements) {
            const ExecResult e = G().gConn.execute(sql);
            // ASSERT_TRUE only returns from this helper. The calling test carries on with the
            // failure recorded, so a trigger that was not created also shows up as wrong counts
            // further down.
            ASSERT_TRUE(e) << str(e.error);
        }
    }
    void allowMasterRows()
    {
        // The trigger goes before its function: PostgreSQL will not drop a function that a trigger
        // still depends on.
        const QStringList statements = server()
            ? QStringList{QStringLiteral("drop trigger qz_refuse on tblqzmaster1"),
                          QStringLiteral("drop function qz_refuse()")}
            : QStringList{QStringLiteral("drop trigger qz_refuse")};
        for (const QString& sql : statements) {
            const ExecResult e = G().gConn.execute(sql);
            ASSERT_TRUE(e) << str(e.error);
        }
    }
};

// While it lives, every thread started gets a stack larger than any system gives, so starting
// one fails the way it fails on a system out of threads or memory.
class NoThreadToSpare {
public:
    // Saves the process-wide default thread attributes, then replaces them with a copy that
    // differs from the standard ones only in its stack size. Code that starts threads without
    // attributes of its own picks the default up, so the import needs no hook for this.
    NoThreadToSpare()
    {
        pthread_getattr_default_np(&m_saved);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        // 1 << 62 is 4,611,686,018,427,387,904 bytes, far more than a 64-bit process can map, so
        // the stack cannot be allocated. The cast to size_t matters, because shifting a plain int
        // by 62 places is undefined.
        pthread_attr_setstacksize(&huge, size_t(1) << 62);
        // A constructor cannot return a result, so the outcome is kept for set(). The test asserts
        // it before it imports: had the default not been taken, threads would start as usual and
        // the import would simply succeed.
        m_set = pthread_setattr_default_np(&huge) == 0;
        pthread_attr_destroy(&huge);
    }
    ~NoThreadToSpare()
    {
        // The saved default is put back before its attribute object is destroyed. The setting
        // holds for the whole process, so leaving it in place would make later tests fail wherever
        // they start a thread.
        pthread_setattr_default_np(&m_saved);
        pthread_attr_destroy(&m_saved);
    }
    // A copy would restore and destroy the same saved attributes a second time when it went out of
    // scope.
    NoThreadToSpare(const NoThreadToSpare&) = delete;
    NoThreadToSpare& operator=(const NoThreadToSpare&) = delete;
    bool set() const { return m_set; }

private:
    pthread_attr_t m_saved;
    bool m_set = false;
};

// The lines of a fixture file, without their line ends.
QList<QByteArray> fixtureLines(const QString& name)
{
    // The open is checked with EXPECT_TRUE because an ASSERT macro cannot be used in a function
    // that returns a value. A file that does not open reads as no bytes, and the list comes back
    // empty; callers therefore assert the number of lines before they index it.
    QFile f(fixture(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << str(name);
    QList<QByteArray> lines = f.readAll().split('\n');
    // A file that ends with a line feed splits into one piece too many: "a\nb\n" gives "a", "b"
    // and an empty text. Only that last piece is dropped, so empty lines inside the file stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// Writes `bytes` to the file `name` in `dir` and returns its path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    // The file is closed when f goes out of scope on return, which writes out what is still
    // buffered, so the caller can import the path at once. Truncate allows the same name to be
    // written again with shorter contents, as the test of blank lines does.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << str(path);
    f.write(bytes);
    return path;
}

// The numbers here hang together. Ten records are read and two rejected, which leaves eight master
// rows; one of those is a repeat registration and loses its sub-population, which leaves seven
// assigned rows in tblETA9002A. The final label shows the same sums: 10 - 2 - 1 = 7 imported, and
// 2 + 1 = 3 errors, duplicates included.
TEST_P(Import, JobSeekersLoadCompletelyWithTheLogTheLabelsAndThePickLists)
{
    signIn("1");
    // The desktop connection's page cache, which the import enlarges for its duration.
    const QString cacheSize = server() ? QString() : scalar(QStringLiteral("pragma cache_size")).toString();
    const ExtractImportResult r = run(fixture(QStringLiteral("jobseekers.txt")));
    if (!server())
        EXPECT_EQ(scalar(QStringLiteral("pragma cache_size")).toString(), cacheSize);
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.recordsRead, 10);
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(r.duplicates, 1);
    // The first message is the confirmation asked before the load, so the search starts behind it.
    // A later message that is not a question would be a notice of something gone wrong, and its
    // text is printed if the check fails.
    EXPECT_TRUE(std::none_of(ui.messages.begin() + 1, ui.messages.end(), [](const RecordingUserInterface::Message& m) {
        return !m.question;
    })) << str(ui.texts().join(QLatin1Char('|')));
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.messages.first().text,
              QStringLiteral("This process will reload the Master Validation Table.\n"
                             "Press Yes to continue / No to stop"));
    EXPECT_EQ(ui.messages.first().icon, MessageIcon::Exclamation);

    // Master: every accepted record, the repeat registration without its sub-population.
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")),
              QStringList({"1", "2", "4", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1 where spopnum = 0")), 1);
    // The two counts are needed together: the first says that a single row has no sub-population,
    // the second that it is the one with this SSN.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1 where spopnum = 0 and ssn = '111111111'")), 1);
    // The office that reads like SQL must arrive as plain text; the checks on tblsystem further
    // down would fail if it had been run as a statement. The office of OBS 7 reads NULL here and
    // in the record table, but does not turn up in the pick list.
    EXPECT_EQ(column(QStringLiteral("select office from tblQZMaster1 order by obs")),
              QStringList({"Newark", "Trenton", "OBrien Center", "Newark", "NULL", QStringLiteral("Gen\u00e8ve"),
                           "x; drop table tblsystem; --", "Camden"}));
    EXPECT_EQ(column(QStringLiteral("select casemgr from tblQZMaster1 where obs = 9")), QStringList({"ab"}));
    EXPECT_EQ(column(QStringLiteral("select statecode from tblQZMaster1 group by statecode")), QStringList({"NJ"}));

    // Record tables: the rows of the assigned records only, with their sub-population.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum between 1 and 21")), 7);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 0")), 0);
    EXPECT_EQ(column(QStringLiteral("select obs from tblETA9002B order by obs")), QStringList({"2", "4"}));
    EXPECT_EQ(column(QStringLiteral("select rtype from tblETA9002A where obs = 4")), QStringList({"T"}));
    EXPECT_EQ(column(QStringLiteral("select tempoffice from tblETA9002B where obs = 4")), QStringList({"Vet19-44"}));
    EXPECT_EQ(column(QStringLiteral("select office from tblETA9002A where obs = 7")), QStringList({"NULL"}));
    // The join asks for four equal columns, randno among them. A result of 7, the number of
    // assigned rows, shows that the rows were written with the random number and the
    // sub-population of their own master record, and not merely with a matching OBS.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A a, tblQZMaster1 m where a.obs = m.obs "
                                   "and a.ssn = m.ssn and a.randno = m.randno and a.spopnum = m.spopnum")),
              7);

    // The customer satisfaction rows: the shipped defaults, back in place.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")),
              count(QStringLiteral("select count(*) from Eta900CSup")));
    // Without this check the comparison above would also pass with both tables empty.
    EXPECT_GT(count(QStringLiteral("select count(*) from Eta900CSup")), 0);

    // Pick lists of the assigned rows, without the text NULL.
    EXPECT_EQ(sorted(column(QStringLiteral("select office from tblsupport where stype = 'S1' and office <> ''"))),
              QStringList({"Camden", QStringLiteral("Gen\u00e8ve"), "Newark", "OBrien Center", "Trenton",
                           "x; drop table tblsystem; --"}));
    EXPECT_EQ(sorted(column(QStringLiteral("select casemgr from tblsupport where stype = 'S1' and casemgr <> ''"))),
              QStringList({"CM A", "CM B", "ab"}));
    EXPECT_EQ(sorted(column(QStringLiteral("select userfield from tblsupport where stype = 'S1' and userfield <> ''"))),
              QStringList({"U1", "U2"}));

    // tblsystem: the import mark cleared, the state written, the filter choices emptied.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0 and importws = ''")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where state = 'NJ'")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where (office is null or office = '') and "
                                   "(casemgr is null or casemgr = '') and (userfield is null or userfield = '') and "
                                   "tempoffice = '' and tempcasemgr = ''")),
              2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblRportedCounts where reportedcount <> 0")), 0);
    // The mark is held in the program's values as well as in tblsystem, and both have to be reset.
    EXPECT_EQ(G().gImportFlag, 0);

    // The log.
    const QStringList log = logLines();
    // Guards the three header lines read by index just below.
    ASSERT_GE(log.size(), 3);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Process log for file: ") + fixture(QStringLiteral("jobseekers.txt"))
                                  + QStringLiteral(" on ")));
    EXPECT_EQ(log[1], QString());
    EXPECT_EQ(log[2], QString());
    QStringList expectedPhases = kJobSeekerPhases;
    // The shared list gives the desktop order. On the server the two index phases follow "End
    // Import:", which stands at position 3, so they go in at 4 and 5. The second position counts
    // on the first insertion having been made; the comma keeps both under the one condition.
    if (server())
        expectedPhases.insert(4, QStringLiteral("Add Index Start:")),
            expectedPhases.insert(5, QStringLiteral("Add Index end:"));
    EXPECT_EQ(phases(), expectedPhases);
    // The phase lines end with a date and time, so they are found by their beginning. Here "Start
    // Import:" stands at 5, after the header, two empty lines and the two truncation phases, and
    // "End Import:" at 8, which leaves exactly two lines between for the two rejected records. If
    // neither were found, both would be -1 and the difference 0, and the assertion would stop the
    // test before the list is indexed.
    const int start = int(log.indexOf(QRegularExpression(QStringLiteral("^Start Import:.*"))));
    const int end = int(log.indexOf(QRegularExpression(QStringLiteral("^End Import:.*"))));
    ASSERT_EQ(end - start, 3) << str(log.join(QLatin1Char('\n')));
    EXPECT_TRUE(
        log[start + 1].startsWith(QStringLiteral("Error with OBS code - 3. Record rejected. SSN is missing. 3,,")))
        << str(log[start + 1]);
    EXPECT_TRUE(log[start + 2].startsWith(QStringLiteral("Error with OBS code - 5. Record rejected.  Staff Assisted "
                                                         "Service is more than 4qtr from the Reg Date. 5,555555555,")))
        << str(log[start + 2]);
    const int dupsEnd = int(log.indexOf(QRegularExpression(QStringLiteral("^Check For Duplicates End:.*"))));
    ASSERT_GT(dupsEnd, 0);
    // value() gives an empty text past the end of the list, so a log that stops at this phase
    // fails the comparison instead of being read out of range.
    EXPECT_EQ(log.value(dupsEnd + 1),
              QStringLiteral("1 duplicates exits. Please see the duplicates report for detail."));

    // The labels.
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Complete."));
    EXPECT_EQ(labels.countLabel, QStringLiteral("Number of Records Imported: 7\nNumber of Errors: 3"));
    EXPECT_EQ(labels.phaseLabel,
              QStringLiteral("There were errors in the import File.\nPlease review file ")
                  + QDir::toNativeSeparators(logPath()) + QLatin1Char('.'));
    // The count label is overwritten as the import goes on, and at the end only its last text is
    // left. The recorded history is what shows that the progress of the load and the waiting text
    // were displayed on the way.
    EXPECT_TRUE(labels.countHistory.contains(QStringLiteral("Record - 10                Errors -  2")));
    EXPECT_TRUE(labels.countHistory.contains(QStringLiteral("Working Please Wait.")));
    EXPECT_TRUE(labels.countHistory.contains(QStringLiteral("Number of Records Imported: 7")));
    for (const char* phase : {"Deleting Records. Please wait.....", "Assigning Sub Populations.",
                              "Checking for duplicates.", "Building Samples....."})
        EXPECT_TRUE(labels.phaseHistory.contains(QString::fromLatin1(phase))) << phase;
    EXPECT_FALSE(labels.cancelEnabled);
}

// A record that meets no sub-population's rule is not an error. It gets a line in the log and
// keeps its master row with spopnum 0, but has no row in tblETA9002A. The error count stays 0, the
// label counts all three records as imported, and the phase label is left empty instead of sending
// the user to the log.
TEST_P(Import, RecordWithoutSubPopulationIsLoggedAndLeavesTheLabelsComplete)
{
    signIn("1");
    const ExtractImportResult r = run(fixture(QStringLiteral("unassigned.txt")));
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(logLines().contains(QStringLiteral("OBS #2,SSN #222222222 - Unable to assign -- some columns do not "
                                                   "meet data requirements (e.g. date or other field format, or "
                                                   "field missing.)")))
        << str(logLines().join(QLatin1Char('\n')));
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Complete."));
    EXPECT_EQ(labels.countLabel, QStringLiteral("Number of Records Imported: 3"));
    EXPECT_EQ(labels.phaseLabel, QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where obs = 2")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1 where obs = 2 and spopnum = 0")), 1);
}

// Five records are read and numbers 2 and 3 rejected, one for its Naics code and one for its SOC
// code. The other three all get sub-population 2 in the master table, while tblETA9002E holds rows
// for only two of them, 1 and 5.
TEST_P(Import, JobOpeningsLoadWithTheirOwnRules)
{
    signIn("2");
    const ExtractImportResult r = run(fixture(QStringLiteral("jobopenings.txt")));
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.recordsRead, 5);
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster2 where spopnum = 2 and subpop = '2' order by obs")),
              QStringList({"1", "4", "5"}));
    EXPECT_EQ(column(QStringLiteral("select obs from tblETA9002E order by obs")), QStringList({"1", "5"}));
    EXPECT_EQ(column(QStringLiteral("select neicscode from tblETA9002E order by obs")), QStringList({"44", "92"}));
    EXPECT_EQ(column(QStringLiteral("select office from tblQZMaster2 order by obs")),
              QStringList({"Newark", "Trenton", "NULL"}));
    EXPECT_EQ(sorted(column(QStringLiteral("select office from tblsupport where stype = 'S2' and office <> ''"))),
              QStringList({"Newark", "Trenton"}));
    const QStringList log = logLines();
    EXPECT_TRUE(log.filter(QStringLiteral("Error with OBS code - 2. Record rejected. error in column #5 the Naics code "
                                          "is not within the prescribed values. : "))
                    .size()
                == 1)
        << str(log.join(QLatin1Char('\n')));
    EXPECT_EQ(
        log.filter(QStringLiteral("Error with OBS code - 3. Record rejected. error in column #4 the SOC code")).size(),
        1);
    // The job openings import has fewer phases than the job seekers one: no exclusion, no
    // duplicate check, no ETA9002 update and no samples. The index phases still follow "End
    // Import:", so the positions 4 and 5 are right here as well.
    QStringList expected = {QStringLiteral("Truncate Master Tables Start:"),
                            QStringLiteral("Truncate Master Tables End:"),
                            QStringLiteral("Start Import:"),
                            QStringLiteral("End Import:"),
                            QStringLiteral("Assign Sub Populations Start:"),
                            QStringLiteral("Assign Sub Populations End:"),
                            QStringLiteral("Populate Support Tables Start:"),
                            QStringLiteral("Populate Support Tables End:")};
    if (server())
        expected.insert(4, QStringLiteral("Add Index Start:")), expected.insert(5, QStringLiteral("Add Index end:"));
    EXPECT_EQ(phases(), expected);
    EXPECT_EQ(labels.countLabel, QStringLiteral("Number of Records Imported: 3\nNumber of Errors: 2"));
}

TEST_P(Import, DecliningChangesNothing)
{
    signIn("1");
    // This row is the witness. An import that emptied the master table before it asked, or in
    // spite of the answer, would take it away.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("insert into tblQZMaster1 (obs, ssn) values (77, 'kept')")));
    ui.answers.push_back(Answer::No);
    // The import is called directly with No as the queued answer. The result then has confirmed
    // false, no log file exists, and the file label is never written, though the count label does
    // show 0.
    const ExtractImportResult r = ImportExtractFile(ui, labels, fixture(QStringLiteral("jobseekers.txt")));
    EXPECT_FALSE(r.confirmed);
    EXPECT_EQ(labels.fileLabel, QString());
    EXPECT_EQ(labels.countLabel, QStringLiteral("Number of Records Imported: 0"));
    EXPECT_EQ(column(QStringLiteral("select ssn from tblQZMaster1")), QStringList({"kept"}));
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0")), 2);
}

TEST_P(Import, CountsAreShownInFull)
{
    signIn("1");
    // A hundred thousand records without an SSN: the count of errors is a round number
    // that a shortest floating-point form would write as 1e+05.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nossn.txt"));
    QFile source(fixture(QStringLiteral("six.txt")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QList<QByteArray> fields = source.readLine().trimmed().split(',');
    fields[1].clear();
    // The first line of the fixture serves as the pattern. Its SSN is cleared and its OBS left
    // off, so the loop can put a number of its own in front: OBS 7 becomes "7,," followed by the
    // remaining fields.
    const QByteArray rest = fields.mid(1).join(',');
    QByteArray text;
    for (int obs = 1; obs <= 100000; ++obs)
        text += QByteArray::number(obs) + ',' + rest + "\r\n";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    // Closing writes out what is still buffered, so that the import sees the whole file.
    out.close();
    ExtractImportOptions options;
    // The limit must lie above the 100000 rejections expected, or the import would stop early and
    // never show the full count.
    options.errorLimit = 200000;
    const ExtractImportResult r = run(path, options);
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.errors, 100000);
    EXPECT_EQ(labels.countLabel, QStringLiteral("Number of Records Imported: 0\nNumber of Errors: 100000"));
    EXPECT_TRUE(labels.countHistory.contains(QStringLiteral("Number of Records Imported: 0")));
}

TEST(ImportLog, CountsAreWholeNumbersInFull)
{
    // A shortest floating-point form would turn 200000 into 2e+05 and 1.2e7 into 1.2e+07, and
    // these are what the user would then read. The negative number and 2.5 show that a sign and a
    // real fraction are kept.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},   {7, "7"},     {200000, "200000"}, {1000000, "1000000"}, {199998, "199998"}, {1.2e7, "12000000"},
        {-3, "-3"}, {2.5, "2.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ImportLog::Count(value), QString::fromLatin1(text)) << value;
    // The imported count: records read less errors and duplicates.
    EXPECT_EQ(ImportLog::Count(double(200000) - (double(0) + 2.0)), QStringLiteral("199998"));
}

TEST_P(Import, CancelStopsTheLoadKeepsTheRowsSoFarAndClearsTheMark)
{
    signIn("1");
    // The import calls back here whenever it lets the window system have its turn. That is how a
    // test looks at the database, or presses cancel, in the middle of a load without a second
    // thread.
    ui.onProcessEvents = [this] {
        if (!labels.countLabel.startsWith(QStringLiteral("Record - ")))
            return; // a turn of the window system outside the load
        EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where poptype = 1 and importflag = -1 and "
                                       "importws = ?"),
                        {GetWorkstationName()}),
                  1)
            << "the import mark is set while the load runs";
        // The blank after the 3 is part of the match; without it "Record - 30" would match too.
        if (labels.countLabel.startsWith(QStringLiteral("Record - 3 ")))
            G().gImportCancel = -1;
    };
    ExtractImportOptions options;
    // With batches of two, records 1 and 2 are written together and record 3 is still waiting when
    // the cancel arrives. Finding all three rows afterwards shows that a cancel writes out the
    // waiting rows before it stops.
    options.commitEvery = 2;
    options.commitIntervalMs = 0;
    const ExtractImportResult r = run(fixture(QStringLiteral("six.txt")), options);
    ui.onProcessEvents = nullptr;
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.recordsRead, 3);
    EXPECT_EQ(labels.countLabel, QStringLiteral("Process has been aborted."));
    EXPECT_EQ(labels.fileLabel, QString());
    // The rows still have spopnum 0, because a cancelled load never reaches the phase that assigns
    // sub-populations. For the same reason there is no pick list and no "End Import:" in the log.
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 where spopnum = 0 order by obs")),
              QStringList({"1", "2", "3"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 0")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsupport where stype = 'S1'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0 and importws = ''")), 2);
    EXPECT_FALSE(phases().contains(QStringLiteral("End Import:")));
    // The customer satisfaction rows are put back even so.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")),
              count(QStringLiteral("select count(*) from Eta900CSup")));
}

// Two things have to be told at once here. The count label must keep saying that the import was
// aborted and not be replaced by totals, while the phase label still sends the user to the log for
// the two records rejected before the cancel.
TEST_P(Import, ACancelAfterRejectedRecordsStillSaysTheImportWasAborted)
{
    signIn("1");
    // errors.txt rejects its second and fourth records; the cancel comes at the fourth.
    ui.onProcessEvents = [this] {
        if (labels.countLabel.startsWith(QStringLiteral("Record - 4 ")))
            G().gImportCancel = -1;
    };
    const ExtractImportResult r = run(fixture(QStringLiteral("errors.txt")));
    ui.onProcessEvents = nullptr;
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.recordsRead, 4);
    EXPECT_EQ(r.errors, 2);
    EXPECT_EQ(labels.fileLabel, QString());
    EXPECT_EQ(labels.countLabel, QStringLiteral("Process has been aborted."));
    EXPECT_TRUE(labels.phaseLabel.startsWith(QStringLiteral("There were errors in the import File.\n")))
        << str(labels.phaseLabel);
    EXPECT_EQ(logLines().filter(QStringLiteral("Error with OBS code - ")).size(), 2);
}

TEST_P(Import, TheErrorLimitStopsTheImport)
{
    signIn("1");
    ExtractImportOptions options;
    // errors.txt has six records, of which the second, fourth and fifth are rejected. The third
    // rejection therefore comes at record 5: five records are read, the sixth is never reached,
    // and the master table keeps 1 and 3.
    options.errorLimit = 3;
    const ExtractImportResult r = run(fixture(QStringLiteral("errors.txt")), options);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.errors, 3);
    EXPECT_EQ(r.recordsRead, 5);
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.last().text, QStringLiteral("You have reached the maximum number of errors allowed"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), QStringList({"1", "3"}));
    // A stopped import leaves the last progress text in the count label. The totals shown after a
    // complete import do not replace it.
    EXPECT_EQ(labels.countLabel, QStringLiteral("Record - 5                Errors -  3"));
    EXPECT_TRUE(labels.phaseLabel.startsWith(QStringLiteral("There were errors in the import File.")));
    EXPECT_EQ(logLines().filter(QStringLiteral("Error with OBS code - ")).size(), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0")), 2);
}

TEST_P(Import, AFailureWhileRowsAreLaidOutOnTheHelperThreadFailsTheImport)
{
    signIn("1");
    ExtractImportOptions options;
    options.commitEvery = 2;
    options.commitIntervalMs = 0;
    const std::thread::id testThread = std::this_thread::get_id();
    // Atomic because the hook writes it on one thread and the test reads it on another.
    std::atomic<bool> onTestThread = false;
    // The hook runs just before a batch of rows is laid out. An exception thrown there leaves the
    // helper thread's own code, so it has to be caught, carried over to the importing thread and
    // shown as a message; an exception that escaped a thread would end the whole program.
    options.beforeLayOut = [&] {
        onTestThread = onTestThread || std::this_thread::get_id() == testThread;
        throw std::runtime_error("no room for the rows");
    };
    const ExtractImportResult r = run(fixture(QStringLiteral("six.txt")), options);
    // This alone would also hold if the hook had never run. The message checked below carries the
    // exception's text and so proves that it did.
    EXPECT_FALSE(onTestThread);
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    ASSERT_EQ(ui.messages.size(), 2) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(ui.last().text, QStringLiteral("The rows to write could not be laid out: no room for the rows"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(phases().contains(QStringLiteral("End Import:")));
    // The first two records' rows, whose flush failed, are not written.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum <> 99")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0")), 2);
}

TEST_P(Import, EnteredCustomerSatisfactionValuesSurviveTheNextImport)
{
    signIn("1");
    ASSERT_TRUE(run(fixture(QStringLiteral("six.txt"))).completed);
    const int rows = count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99"));
    ASSERT_GT(rows, 0);
    // The doubled quote stores the text It's ours. The apostrophe is there on purpose: the next
    // import has to put the value back unharmed, whatever way it keeps the rows in the meantime.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblETA9002A set jobseeker = 78.5, ssn = 'It''s ours' "
                                                 "where spopnum = 99 and obs = 12")));
    ASSERT_TRUE(run(fixture(QStringLiteral("jobseekers.txt"))).completed);
    // The same number of rows shows that the entered rows were neither joined by the shipped
    // defaults nor written twice; the two values after it show that the defaults did not take
    // their place.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")), rows);
    EXPECT_EQ(scalar(QStringLiteral("select jobseeker from tblETA9002A where spopnum = 99 and obs = 12")).toDouble(),
              78.5);
    EXPECT_EQ(scalar(QStringLiteral("select ssn from tblETA9002A where spopnum = 99 and obs = 12")).toString(),
              QStringLiteral("It's ours"));
}

TEST_P(Import, ARejectedRecordTakesTheRowsOfItsObsWithIt)
{
    signIn("1");
    // repeated_obs.txt: records 5 and 6, then a record 5 that is rejected.
    const QList<QByteArray> lines = fixtureLines(QStringLiteral("repeated_obs.txt"));
    ASSERT_EQ(lines.size(), 3);
    QTemporaryDir dir;
    // The same three records with the first two exchanged, so that the OBS run 6, 5, 5. This
    // covers an import that might count on later records having higher numbers.
    const QString descending =
        writeFile(dir, QStringLiteral("descending.txt"), lines[1] + '\n' + lines[0] + '\n' + lines[2] + '\n');
    struct Case {
        const char* what;
        QString path;
        int commitEvery;
    };
    // The earlier record 5 can be in one of two places when its namesake is rejected. With a batch
    // size of 5000 the three records all fit in one batch, and its rows are still in memory; with
    // a size of 1 they are already in the database. The rows have to go in both cases.
    const Case cases[] = {
        {"the earlier rows still wait to be written", fixture(QStringLiteral("repeated_obs.txt")), 5000},
        {"the earlier rows are written and committed", fixture(QStringLiteral("repeated_obs.txt")), 1},
        {"OBS numbers that descend, the earlier rows committed", descending, 1},
    };
    for (const Case& c : cases) {
        ui.clear();
        ExtractImportOptions options;
        options.commitEvery = c.commitEvery;
        options.commitIntervalMs = 0;
        const ExtractImportResult r = run(c.path, options);
        EXPECT_TRUE(r.completed) << c.what;
        EXPECT_EQ(r.errors, 1) << c.what;
        // Only the record tables lose the rows. The master row of the first record 5 stays, so the
        // master table still lists 5 and 6 while tblETA9002A is left with 6 alone.
        EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), QStringList({"5", "6"}))
            << c.what;
        EXPECT_EQ(column(QStringLiteral("select obs from tblETA9002A where spopnum <> 99 order by obs")),
                  QStringList({"6"}))
            << c.what;
        EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002B")), 0) << c.what;
    }
}

TEST_P(Import, ARejectedRecordLeavesTheCustomerSatisfactionRowOfItsObsAndItsScore)
{
    signIn("1");
    ASSERT_TRUE(run(fixture(QStringLiteral("six.txt"))).completed);
    // Scores typed into the rows whose OBS the records below share.
    ASSERT_TRUE(G().gConn.execute(
        QStringLiteral("update tblETA9002A set jobseeker = obs + 0.5 where spopnum = 99 and obs in (12, 17, 21)")));
    const QString custSat = QStringLiteral("select obs, ssn, jobseeker, rtype from tblETA9002A where spopnum = 99 "
                                           "order by obs");
    const QVector<QStringList> entered = Rows(custSat);
    ASSERT_EQ(entered.size(), 10);
    // The query orders by OBS, so the first row is OBS 12. Its score shows that the update took
    // effect; without this the comparisons below might only prove that untouched rows stayed
    // untouched.
    ASSERT_EQ(entered[0].value(2).toDouble(), 12.5);
    // custsat_obs.txt: records 3, 12, 17, 21 and 4, then records 12, 17 and 21 without an SSN.
    struct Case {
        const char* what;
        int commitEvery;
        bool refuseRecord4; // the batch fails and is written again record by record
        QStringList recordRows;
        qint64 errors;
    };
    // The file's last three records are rejected and take the record rows of 12, 17 and 21 with
    // them, which leaves 3 and 4 and makes three errors. In the last case the database refuses
    // record 4 as well: the rows shrink to 3 alone and the errors rise to 3 + 1 = 4.
    const Case cases[] = {
        {"the earlier rows still wait to be written", 5000, false, {"3", "4"}, 3},
        {"the earlier rows are written and committed", 1, false, {"3", "4"}, 3},
        {"a refused batch written again record by record", 5000, true, {"3"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refuseRecord4)
            refuseMasterRow(4);
        ui.clear();
        ExtractImportOptions options;
        options.commitEvery = c.commitEvery;
        options.commitIntervalMs = 0;
        const ExtractImportResult r = run(fixture(QStringLiteral("custsat_obs.txt")), options);
        // Lifted straight after the import and ahead of the checks, so that the trigger does not
        // outlive its case.
        if (c.refuseRecord4)
            allowMasterRows();
        EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(r.errors, c.errors);
        // The whole rows are compared, not just their number. A deletion by OBS alone would also
        // hit the satisfaction rows 12, 17 and 21, which share the table with the record rows and
        // differ from them in spopnum.
        EXPECT_EQ(Rows(custSat), entered);
        EXPECT_EQ(column(QStringLiteral("select obs from tblETA9002A where spopnum <> 99 order by obs")),
                  c.recordRows);
        // The refusal happens twice, first for the batch and then for the record when it is
        // written by itself. Only the second may be logged, or one record would be reported as two
        // errors.
        if (c.refuseRecord4)
            EXPECT_EQ(logLines().filter(QStringLiteral("refused by the test")).size(), 1);
    }
}

TEST_P(Import, AnImportThatGetsNoThreadToReadOnFailsWithTheReason)
{
    signIn("1");
    // A complete import first, so that there are master rows and satisfaction rows for the failing
    // import to lose or keep.
    ASSERT_TRUE(run(fixture(QStringLiteral("six.txt"))).completed);
    const QStringList custSat = TableDump(QStringLiteral("tblETA9002A"), QStringLiteral(" where spopnum = 99"));
    ui.clear();
    ExtractImportResult r;
    {
        // The block ends the shortage before the checks begin, so only the import itself runs
        // without threads. The result is declared outside the block for that reason.
        const NoThreadToSpare noThread;
        ASSERT_TRUE(noThread.set());
        r = run(fixture(QStringLiteral("six.txt")));
    }
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    ASSERT_EQ(ui.messages.size(), 2) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(ui.last().text,
              QStringLiteral("The extract file could not be read: the system gave no thread to read it on "
                             "(Resource temporarily unavailable)."));
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(phases().contains(QStringLiteral("End Import:")));
    // The thread fails to start after the tables have been emptied, so the rows of the first
    // import are gone. The satisfaction rows must be back all the same, and the import mark
    // cleared.
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 0);
    EXPECT_EQ(TableDump(QStringLiteral("tblETA9002A"), QStringLiteral(" where spopnum = 99")), custSat);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0")), 2);
}

TEST_P(Import, AwkwardLinesAreRejectedOrReadAsTheyAre)
{
    signIn("1");
    const ExtractImportResult r = run(fixture(QStringLiteral("awkward.txt")));
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.recordsRead, 6);
    // The three errors are the two lines with a wrong number of columns and the line of plain
    // words, each checked in the log below. The other three of the six records load with their
    // accents and odd characters as written.
    EXPECT_EQ(r.errors, 3);
    EXPECT_EQ(column(QStringLiteral("select office from tblQZMaster1 order by obs")),
              QStringList({QStringLiteral("S\u00e3o Paulo"), "DArcys; x", QStringLiteral("M\u00fcnchen")}));
    EXPECT_EQ(column(QStringLiteral("select casemgr from tblQZMaster1 where obs = 6")),
              QStringList({"select * from tblsystem"}));
    const QStringList log = logLines();
    EXPECT_EQ(log.filter(QStringLiteral("The number of columns imported does not match table count.")).size(), 2);
    EXPECT_EQ(log.filter(QStringLiteral("Error with OBS code - just some words. Record rejected. Registration Date is "
                                        "required. just some words"))
                  .size(),
              1);
    // The line of three blanks is no record.
    EXPECT_EQ(log.filter(QStringLiteral("Error with OBS code -    .")).size(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where state = 'NJ'")), 2);
}

TEST_P(Import, LinesOfBlanksAreSkippedAndCountedNowhere)
{
    signIn("1");
    // errors.txt: six records, three of them rejected.
    const QList<QByteArray> records = fixtureLines(QStringLiteral("errors.txt"));
    ASSERT_EQ(records.size(), 6);
    // What an import of the file leaves: its counts, the rows' OBS and the rejected records' log lines.
    QTemporaryDir dir;
    // Builds a file from the six records with blanks put before the first, between the third and
    // fourth and after the last, imports it and returns the outcome as one list: the counts, the
    // OBS left in two tables and the log lines of the rejected records. One comparison of two such
    // lists then covers everything at once.
    auto outcome = [&](const QByteArray& before, const QByteArray& between, const QByteArray& after) {
        QByteArray text = before;
        for (qsizetype i = 0; i < records.size(); ++i)
            text += (i == 3 ? between : QByteArray()) + records[i] + "\r\n";
        const ExtractImportResult r = runAfresh(writeFile(dir, QStringLiteral("blanks.txt"), text + after));
        return QStringList{QStringLiteral("completed %1 read %2 errors %3")
                               .arg(int(r.completed))
                               .arg(r.recordsRead)
                               .arg(r.errors),
                           column(QStringLiteral("select obs from tblQZMaster1 order by obs")).join(QLatin1Char(',')),
                           column(QStringLiteral("select obs from tblETA9002A where spopnum <> 99 order by obs"))
                               .join(QLatin1Char(','))}
            + logLines().filter(QStringLiteral("Error with OBS code - "));
    };
    const QStringList plain = outcome({}, {}, {});
    // Checked on its own because the cases are only compared with this outcome. If the plain file
    // failed too, the lists could agree and prove nothing.
    ASSERT_EQ(plain.value(0), QStringLiteral("completed 1 read 6 errors 3"));
    struct Case {
        const char* what;
        QByteArray before, between, after;
    };
    // Where the blanks end in a lone carriage return, that character has to end the line, or the
    // blanks would run into the fourth record. Form feed and vertical tab count as blanks as well,
    // and a last line of blanks without a line end must not become a record.
    const Case cases[] = {
        {"blanks before the first record", "   \r\n\t\r\n", {}, {}},
        {"blanks between records, one line ended by a lone carriage return", {}, " \t \r\n  \r", {}},
        {"blanks at the end, the last line without a line end", {}, {}, "\r\n \f\v\r\n\t"},
        {"blanks everywhere", "\t\n", "\r\n   \n", "  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome(c.before, c.between, c.after), plain) << c.what;
}

TEST_P(Import, ALineOfSeveralMegabytesIsLoaded)
{
    signIn("1");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QFile source(fixture(QStringLiteral("six.txt")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = source.readAll().split('\n');
    QList<QByteArray> fields = lines[1].split(',');
    QByteArray ids;
    // The ids have six digits, running from 100000 to 499999. With a separator between them they
    // come to 400000 * 7 - 1 = 2,799,999 bytes, which is above the 2,097,152 bytes asserted for
    // the file further down.
    for (int i = 0; i < 400000; ++i)
        ids += (i ? ";" : "") + QByteArray::number(100000 + i % 900000);
    fields[75] = ids; // employer ids of the quarter before registration: a long text column
    lines[1] = fields.join(',');
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    out.close();
    ASSERT_GT(QFileInfo(path).size(), 2 * 1024 * 1024);

    const ExtractImportResult r = run(path);
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 6);
    EXPECT_EQ(scalar(QStringLiteral("select empid1stqtrpriorregqtr from tblQZMaster1 where obs = 2")).toString().size(),
              ids.size());
}

// Long lines keep their texts as a short line does: each character as written (quotes and
// backslashes too), trimmed, without "null", in UTF-8 and in Latin-1; the employer-list flags
// are those of the whole lists; every other value is the one the line read as text leaves;
// a rejected long line is logged whole.
TEST_P(Import, LongLinesKeepTheirTextsAndAreLoggedWhole)
{
    // A long list and lists of another kind: 100005 is in the long list, 999999 is not.
    QByteArray ids;
    // The ids run from 100000 to 199999. That is why 100005 counts as an employer found in both
    // lists and 999999 as one found in only one of them.
    for (int i = 0; i < 100000; ++i)
        ids += (i ? ";" : "") + QByteArray::number(100000 + i);
    const QString idText = QString::fromLatin1(ids);
    const QByteArray awkward = ids + ";S\xC3\xA3o\"\\x\\\\\"\xE2\x82\xAC";
    const QString awkwardText = idText + QStringLiteral(";S\u00e3o\"\\x\\\\\"\u20ac");
    // Characters of three bytes throughout: a text cut at a round number of bytes is cut
    // within a character.
    const QByteArray euros = "100005;S" + QByteArray("\xE2\x82\xAC").repeated(300000);
    const QString eurosText = QStringLiteral("100005;S") + QString(300000, QChar(0x20ac));
    struct Case {
        const char* what;
        QByteArray ssn, list1, list2;
        QString want1, want2; // empty: the record is rejected
        int flag1, flag2;     // "ein-1in+1" and "ein+1in-1"
        int sameRowsAs;       // the case whose rows the record leaves, the lists aside; -1: none
    };
    // The expected flags follow one pattern: the first is 1 when the first list has an employer
    // that the second lacks, the other when it is the other way round. In the first case the long
    // list has many more ids than 100005 and the short list nothing new, so they are 1 and 0. With
    // "100005;999999" against the long list, 999999 is found only in the first and 100000 only in
    // the second, so both are 1.
    const Case cases[] = {
        {"UTF-8, quotes and backslashes", "100000002", awkward, "100005", awkwardText, QStringLiteral("100005"), 1, 0,
         -1},
        {"the same list with blanks around", "100000002", "  " + awkward + " ", "100005", awkwardText,
         QStringLiteral("100005"), 1, 0, 0},
        {"a long list of three-byte characters", "100000002", euros, "100005", eurosText, QStringLiteral("100005"), 1,
         0, 0},
        {"a long second list", "100000002", "100005;999999", ids, QStringLiteral("100005;999999"), idText, 1, 1, -1},
        {"UTF-8, blanks around, null inside", "100000002", "  " + ids + ";S\xC3\xA3o \xE2\x82\xAC  ",
         "nullx\\\"1", idText + QStringLiteral(";S\u00e3o \u20ac"), QStringLiteral("x\\\"1"), 1, 1, -1},
        {"Latin-1", "100000002", ids + ";Jos\xE9", "100005", idText + QStringLiteral(";Jos\u00e9"),
         QStringLiteral("100005"), 1, 0, -1},
        {"rejected", "", awkward, "7", QString(), QString(), 0, 0, -1},
    };
    // The record's rows, without its random number and its lists.
    auto recordRows = [] {
        QStringList rows;
        for (const char* table : {"tblQZMaster1", "tblETA9002A", "tblETA9002B"}) {
            Recordset rs;
            QString error;
            EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("select * from %1 where obs = 2").arg(QLatin1String(table)),
                                {}, &error))
                << str(error);
            for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QString name = rs.fieldName(i).toLower();
                    if (name != QLatin1String("randno") && !name.startsWith(QLatin1String("empid")))
                        rows << name + QLatin1Char('=')
                                + (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
                }
            }
        }
        return rows;
    };
    QFile source(fixture(QStringLiteral("six.txt")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QList<QByteArray> sourceLines = source.readAll().split('\n');
    QVector<QStringList> rowsOf;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signIn("1");
        QList<QByteArray> lines = sourceLines;
        QList<QByteArray> fields = lines[1].split(',');
        fields[1] = c.ssn;
        fields[75] = c.list1;
        fields[76] = c.list2;
        // Emptied so that only the two lists under test can affect the flags.
        fields[77] = "";
        lines[1] = fields.join(',');
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.txt"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
        out.close();

        const ExtractImportResult r = runAfresh(path);
        EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
        // Added for rejected records too, ahead of the continue below, so that the position in
        // rowsOf stays the position in cases. sameRowsAs relies on this, and may only point to a
        // case that comes earlier.
        rowsOf.push_back(recordRows());
        if (c.want1.isEmpty()) {
            EXPECT_EQ(r.errors, 1);
            EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 5);
            // The log has to repeat the whole line, several hundred thousand characters of it,
            // without its line end. The carriage return is cut here because splitting at the line
            // feed leaves it on the text.
            const QString logged = QStringLiteral("Error with OBS code - 2. Record rejected. SSN is missing. ")
                + QString::fromUtf8(lines[1].endsWith('\r') ? lines[1].chopped(1) : lines[1]);
            EXPECT_EQ(logLines().filter(logged).size(), 1);
            continue;
        }
        EXPECT_EQ(r.errors, 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 6);
        EXPECT_EQ(scalar(QStringLiteral("select empid1stqtrpriorregqtr from tblQZMaster1 where obs = 2")).toString(),
                  c.want1);
        EXPECT_EQ(scalar(QStringLiteral("select empid1stqtrafterregqtr from tblQZMaster1 where obs = 2")).toString(),
                  c.want2);
        EXPECT_EQ(count(QStringLiteral("select %1 from tblQZMaster1 where obs = 2").arg(Quoted("ein-1in+1"))), c.flag1);
        EXPECT_EQ(count(QStringLiteral("select %1 from tblQZMaster1 where obs = 2").arg(Quoted("ein+1in-1"))), c.flag2);
        // Makes sure that there is something to compare: two records without rows would give two
        // empty lists, which are equal.
        EXPECT_GT(rowsOf.back().size(), 100);
        if (c.sameRowsAs >= 0)
            EXPECT_EQ(rowsOf.back(), rowsOf[c.sameRowsAs]);
    }
}

TEST_P(Import, LinesEndingInACarriageReturnAloneAreRecordsOfTheirOwn)
{
    signIn("1");
    QFile source(fixture(QStringLiteral("six.txt")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = source.readAll().split('\n');
    lines.removeAll(QByteArray());
    ASSERT_EQ(lines.size(), 6);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cr.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The file now holds no line feed at all. A reader that waited for one would take the six
    // records for a single line with far too many fields.
    out.write(lines.join('\r') + '\r');
    out.close();

    const ExtractImportResult r = run(path);
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.recordsRead, 6);
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")),
              QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST_P(Import, BadFilesStopBeforeAnythingChanges)
{
    signIn("1");
    // Each case below must leave this row alone, which shows that the file is judged before the
    // tables are emptied.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("insert into tblQZMaster1 (obs, ssn) values (77, 'kept')")));
    QTemporaryDir dir;
    const QString blanks = dir.filePath(QStringLiteral("blanks.txt"));
    {
        QFile f(blanks);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A UTF-8 byte order mark followed by nothing but blanks and line ends. The mark must not
        // be taken for the content of a record, or the file would pass as having one.
        f.write("\xEF\xBB\xBF   \r\n\t\r\n  \r\r\n");
    }
    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {fixture(QStringLiteral("binary.dat")),
         QStringLiteral("The file %1 holds binary data, not the lines of an extract file.")
             .arg(fixture(QStringLiteral("binary.dat")))},
        {fixture(QStringLiteral("no-such-file.txt")),
         QStringLiteral("Unable to open the file ") + fixture(QStringLiteral("no-such-file.txt"))},
        // A file without a record line would empty the tables and load nothing.
        {fixture(QStringLiteral("empty.txt")),
         QStringLiteral("The file %1 holds no records: it is empty or has only blank lines.")
             .arg(fixture(QStringLiteral("empty.txt")))},
        {fixture(QStringLiteral("empty_lines.txt")),
         QStringLiteral("The file %1 holds no records: it is empty or has only blank lines.")
             .arg(fixture(QStringLiteral("empty_lines.txt")))},
        {blanks, QStringLiteral("The file %1 holds no records: it is empty or has only blank lines.").arg(blanks)},
    };
    for (const Case& c : cases) {
        const ExtractImportResult r = runAfresh(c.path);
        EXPECT_FALSE(r.completed);
        ASSERT_EQ(ui.messages.size(), 2) << str(ui.texts().join(QLatin1Char('|')));
        EXPECT_TRUE(ui.last().text.startsWith(c.message)) << str(ui.last().text);
        EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
        EXPECT_EQ(column(QStringLiteral("select ssn from tblQZMaster1")), QStringList({"kept"}));
        EXPECT_FALSE(QFile::exists(logPath()));
    }

    // A log that cannot be written: a folder stands where the file would go.
    ASSERT_TRUE(QDir().mkdir(logPath()));
    const ExtractImportResult r = runAfresh(fixture(QStringLiteral("six.txt")));
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Unable to create the import log "))) << str(ui.last().text);
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    EXPECT_EQ(column(QStringLiteral("select ssn from tblQZMaster1")), QStringList({"kept"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0")), 2);
}

namespace {

// Every row of the tables an extract import changes, each as one text, in code-point order.
QStringList importedRows()
{
    // The table's name leads each text, so rows of different tables cannot be mistaken for one
    // another. The rows are sorted at the end because the queries ask for no order and the
    // database may return them in any.
    QStringList rows;
    for (const char* table :
         {"tblQZMaster1", "tblQZMaster2", "tblETA9002A", "tblETA9002B", "tblETA9002E", "tempTblEta900A", "tblsample1",
          "tblsample2", "tblsupport", "tblsystem", "tblRportedCounts"}) {
        Recordset rs;
        QString error;
        EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("select * from ") + QLatin1String(table), {}, &error))
            << table << ": " << str(error);
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList values = {QLatin1String(table)};
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << (rs.value(i).isNull() ? QStringLiteral("<null>") : rs.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    return sorted(rows);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that is not there reads as no bytes, so a log that existed before and is gone
    // afterwards does not compare equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_P(Import, AFileWhoseFirstRecordDoesNotFitThePopulationChangesNothing)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& text) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    };
    const QByteArray six = fileBytes(fixture(QStringLiteral("six.txt")));
    // The first record line comes after blank lines; a later line has one field too many
    // (under an OBS of its own).
    const QString neither = write("neither.txt", "\r\n   \r\n1,2,3,4\r\n" + six);
    const QByteArray first = six.left(six.indexOf('\n')).trimmed();
    // Takes the first record, puts 99 in place of its OBS and adds one field, which makes 82
    // instead of 81. As a later line it must cost only itself: seven records are read, one is
    // rejected and the import completes.
    const QString laterLine = write("later.txt", "\n\n" + six + "99" + first.mid(first.indexOf(',')) + ",x\n");
    const QString openings = fixture(QStringLiteral("jobopenings.txt"));
    const QString seekers = fixture(QStringLiteral("jobseekers.txt"));

    const struct {
        const char* population;
        QString path;
        QString message; // empty: imported
    } cases[] = {
        {"1", openings,
         QStringLiteral("The file %1 holds job openings records of 9 fields; signed in for job seekers, the import "
                        "needs records of 81 fields.")
             .arg(openings)},
        {"2", seekers,
         QStringLiteral("The file %1 holds job seekers records of 81 fields; signed in for job openings, the import "
                        "needs records of 9 fields.")
             .arg(seekers)},
        {"1", neither,
         QStringLiteral("The file %1 holds records of 4 fields, an extract of neither population; signed in for job "
                        "seekers, the import needs records of 81 fields.")
             .arg(neither)},
        {"1", laterLine, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.population + (": " + str(c.path)));
        signIn(c.population);
        // The population's own extract first, then the one to judge.
        const bool seeking = c.population == std::string("1");
        ASSERT_TRUE(runAfresh(seeking ? seekers : openings).completed) << str(ui.texts().join(QLatin1Char('|')));
        // The changed counts and the sample row give the import something more to destroy. After
        // an import these counts are 0, so one that wrongly cleared them again would otherwise go
        // unnoticed.
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblRportedCounts set reportedcount = 5")));
        ASSERT_TRUE(G().gConn.execute(
            QStringLiteral("insert into tblsample%1 (obs) values (77)").arg(QLatin1String(c.population))));
        // Rows and log are taken after the preparation and directly before the import under test.
        // A refused file must leave both exactly so, which means that the old log may not be
        // started afresh either.
        const QStringList rows = importedRows();
        const QByteArray log = fileBytes(logPath());

        const ExtractImportResult r = runAfresh(c.path);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
            EXPECT_EQ(r.recordsRead, 7);
            EXPECT_EQ(r.errors, 1);
            const QStringList rejected = logLines().filter(QStringLiteral("Error with OBS code - 99. "));
            ASSERT_EQ(rejected.size(), 1);
            EXPECT_TRUE(
                rejected[0].contains(QStringLiteral("The number of columns imported does not match table count.")))
                << str(rejected[0]);
            continue;
        }
        EXPECT_FALSE(r.completed);
        ASSERT_EQ(ui.messages.size(), 2) << str(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(ui.last().text, c.message);
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
        EXPECT_EQ(importedRows(), rows);
        EXPECT_EQ(fileBytes(logPath()), log);
    }
}

TEST_P(Import, ARecordTheDatabaseRefusesIsRejectedAndTheRestLoads)
{
    signIn("1");
    // The other records reach the database along with the refused one, so the import has to keep
    // their rows when a write fails. The refused record loses its tblETA9002A row as well as its
    // master row, and the database's own message becomes the reason given in the log.
    refuseMasterRow(3);
    const ExtractImportResult r = run(fixture(QStringLiteral("six.txt")));
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")),
              QStringList({"1", "2", "4", "5", "6"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where obs = 3")), 0);
    const QStringList rejected = logLines().filter(QStringLiteral("Error with OBS code - 3. "));
    ASSERT_EQ(rejected.size(), 1);
    EXPECT_TRUE(rejected[0].contains(QStringLiteral("refused by the test"))) << str(rejected[0]);
}

// The rows one fixture leaves, RandNo aside, on one back end.
QMap<QString, QStringList> importedRows(Backend backend)
{
    // Stands outside the Import fixture, because one test needs both back ends in turn. It
    // therefore sets the population, the state and the report window itself. The session is
    // declared after ui, which it is given, and so ends before ui does.
    RecordingUserInterface ui;
    RecordingImportLabels labels;
    BackendSession session(backend, ui);
    ProgramValues& g = G();
    g.gPopType = QStringLiteral("1");
    g.gState = QStringLiteral("NJ");
    g.gWSID = QStringLiteral("TESTWS");
    g.gRptABStart = QDate(2004, 1, 1);
    g.gRptABEnd = QDate(2004, 12, 31);
    QString error;
    EXPECT_TRUE(LoadSourceFields(&error)) << str(error);
    ui.answers.push_back(Answer::Yes);
    EXPECT_TRUE(ImportExtractFile(ui, labels, fixture(QStringLiteral("jobseekers.txt"))).completed);
    QMap<QString, QStringList> rows;
    for (const char* table :
         {"tblQZMaster1", "tblETA9002A", "tblETA9002B", "tblsupport", "tempTblEta900A", "tblsystem"}) {
        rows[QLatin1String(table)] = TableDump(QLatin1String(table));
    }
    return rows;
}

TEST(ImportOnBothBackEnds, TheSameFixtureLeavesTheSameRows)
{
    const QMap<QString, QStringList> desktop = importedRows(Backend::Desktop);
    const QMap<QString, QStringList> server = importedRows(Backend::Server);
    // Eight rows are known from this fixture's own test. The check keeps the loop from passing on
    // two imports that both left nothing.
    EXPECT_EQ(desktop.value(QStringLiteral("tblQZMaster1")).size(), 8);
    for (auto it = desktop.cbegin(); it != desktop.cend(); ++it) {
        if (it.key() == QLatin1String("tblsystem"))
            continue; // the server keeps emptied filter choices as Null, the desktop as ''
        EXPECT_EQ(it.value(), server.value(it.key())) << str(it.key());
    }
}

// Server only: the import index set around the load, and a database that goes away.
TEST_P(Import, ServerIndexesAreDroppedAndCreatedAgain)
{
    signIn("1");
    auto indexes = [this] {
        // In a LIKE pattern an underscore stands for any one character, so it is escaped to match
        // only names that really begin with "ix_".
        return column(QStringLiteral("select indexname from pg_indexes where schemaname = 'public' and "
                                     "indexname like 'ix\\_%' order by indexname"));
    };
    if (!server()) {
        ASSERT_TRUE(run(fixture(QStringLiteral("six.txt"))).completed);
        EXPECT_FALSE(phases().contains(QStringLiteral("Add Index Start:")));
        return;
    }
    QStringList expected;
    // The server keeps the indexes of both populations, 37 and 8, so 45 names are expected even
    // though only job seekers are imported here. They are put in lower case because PostgreSQL
    // folds names written without quotes.
    for (const char* population : {"1", "2"})
        for (const ImportIndex& i : ImportIndexSet(QString::fromLatin1(population)))
            expected << i.name.toLower();
    expected.sort();
    EXPECT_EQ(ImportIndexSet(QStringLiteral("1")).size(), 37);
    EXPECT_EQ(ImportIndexSet(QStringLiteral("2")).size(), 8);
    EXPECT_EQ(indexes(), expected) << "the server database ships with the set";

    ASSERT_TRUE(run(fixture(QStringLiteral("six.txt"))).completed);
    // The one message is the confirmation. Anything more would be an index that could not be
    // dropped or built.
    EXPECT_EQ(ui.messages.size(), 1) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(indexes(), expected);

    // Without the indexes (an import that stopped early left them dropped): the drops that
    // find nothing are no error, and the whole set is built again.
    for (const ImportIndex& i : ImportIndexSet(QStringLiteral("1")))
        ASSERT_TRUE(G().gConn.execute(DropIndexStatement(i)));
    ui.clear();
    ASSERT_TRUE(run(fixture(QStringLiteral("six.txt"))).completed);
    EXPECT_EQ(ui.messages.size(), 1) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(indexes(), expected);
}

// Desktop only: the master's indexes are dropped for the load and built again after it, so
// every import, however it ends, leaves the indexes the database ships with.
TEST_P(Import, EveryDesktopImportLeavesTheShippedIndexes)
{
    if (server())
        return; // the server's import index set: ServerIndexesAreDroppedAndCreatedAgain
    auto indexes = [this] {
        // The indexes that SQLite makes by itself for unique and primary keys have no SQL text and
        // are left out. The statement is part of the compared text, so an index rebuilt on another
        // column would show even under its old name.
        return column(QStringLiteral("select name || ' ' || tbl_name || ' ' || sql from sqlite_master "
                                     "where type = 'index' and sql is not null order by name"));
    };
    const QStringList shipped = indexes();
    // Ties the program's list to the database: each index it would drop and rebuild must be there
    // exactly once with this very statement.
    for (const char* population : {"1", "2"})
        for (const ImportIndex& i : DesktopMasterIndexes(QString::fromLatin1(population)))
            EXPECT_EQ(shipped.filter(QStringLiteral("%1 %2 CREATE INDEX %1 ON %2 (%3)").arg(i.name, i.table, i.column))
                          .size(),
                      1)
                << str(i.name);
    struct Case {
        const char* what;
        const char* population;
        const char* file;
        bool completed;
        int errorLimit = kMaxImportErrors;
        bool cancel = false;
        const char* refusal = nullptr; // a trigger that fails a statement of the preparation
    };
    // The order counts. The trigger of the second case fires for each row deleted, so it needs the
    // pick lists that the first case leaves behind; with an empty table nothing would be refused
    // and the import would complete.
    const Case cases[] = {
        {"job seekers", "1", "six.txt", true},
        // The pick lists the import before left are refused their deletion.
        {"failed after the drop", "1", "six.txt", false, kMaxImportErrors, false,
         "create trigger qz_refuse before delete on tblsupport begin select raise(abort, 'refused'); end"},
        {"job openings", "2", "jobopenings.txt", true},
        {"cancelled", "1", "six.txt", false, kMaxImportErrors, true},
        {"error limit", "1", "errors.txt", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        signIn(c.population);
        if (c.refusal)
            ASSERT_TRUE(G().gConn.execute(QString::fromLatin1(c.refusal)));
        if (c.cancel)
            ui.onProcessEvents = [this] {
                if (labels.countLabel.startsWith(QStringLiteral("Record - 3 ")))
                    G().gImportCancel = -1;
            };
        ExtractImportOptions options;
        options.errorLimit = c.errorLimit;
        ui.clear();
        const ExtractImportResult r = run(fixture(QString::fromLatin1(c.file)), options);
        ui.onProcessEvents = nullptr;
        EXPECT_EQ(r.completed, c.completed) << str(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(indexes(), shipped);
        if (c.refusal) {
            EXPECT_TRUE(ui.texts().join(QLatin1Char('|')).contains(QStringLiteral("refused")));
            // The later cases delete pick lists too and would be refused if the trigger were still
            // there.
            ASSERT_TRUE(G().gConn.execute(QStringLiteral("drop trigger qz_refuse")));
        }
    }
}

TEST_P(Import, IndexesThatCannotBeBuiltAgainFailTheImport)
{
    if (!server())
        return; // the desktop database keeps its indexes through an import
    signIn("1");
    // A schema where the login may no longer create anything.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("revoke create on schema public from pg_database_owner")));
    const ExtractImportResult r = run(fixture(QStringLiteral("six.txt")));
    EXPECT_FALSE(r.completed);
    ASSERT_EQ(ui.messages.size(), 2) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(ui.last().text.contains(QStringLiteral("permission denied for schema public"))) << str(ui.last().text);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    EXPECT_TRUE(phases().contains(QStringLiteral("Add Index Start:")));
    EXPECT_FALSE(phases().contains(QStringLiteral("Assign Sub Populations Start:")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where importflag = 0")), 2);
}

TEST_P(Import, StatementsRunOnSessionsOfTheirOwnAndTheFirstFailureIsReported)
{
    if (!server())
        return; // only the server's index builds run this way
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("create table qz_sessions (pid integer, setting text)")));
    QStringList statements;
    // Eight statements are shared among four sessions. The sleep of 0.2 seconds keeps a session
    // busy long enough for the others to take their part; without it one quick session could run
    // several and fewer than four process ids might turn up.
    for (int i = 0; i < 8; ++i)
        statements << QStringLiteral("insert into qz_sessions select pg_backend_pid(), current_setting('work_mem') "
                                     "from pg_sleep(0.2)");
    QString error;
    ASSERT_TRUE(RunOnOwnSessions(statements, 4, {QStringLiteral("SET work_mem = '7MB'")}, &error)) << str(error);
    EXPECT_EQ(count(QStringLiteral("select count(*) from qz_sessions")), 8);
    EXPECT_EQ(count(QStringLiteral("select count(distinct pid) from qz_sessions")), 4);
    // A setting made with SET belongs to one session. Finding only 7MB shows that the preparing
    // statement was run on each of the sessions that wrote a row, and the next check that the
    // program's own connection was not one of them.
    EXPECT_EQ(column(QStringLiteral("select distinct setting from qz_sessions")), QStringList({"7MB"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from qz_sessions where pid = pg_backend_pid()")), 0);

    // The failing statement is third of nine, so others are running beside it and more are
    // waiting. The database's reason for this one has to come back through error.
    statements.insert(2, QStringLiteral("select 1/0"));
    EXPECT_FALSE(RunOnOwnSessions(statements, 4, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("division by zero"))) << str(error);
}

TEST_P(Import, TheServerGoingAwayStopsTheImportWithItsError)
{
    if (!server())
        return; // the desktop file cannot go away under the connection
    signIn("1");
    const QString database = scalar(QStringLiteral("select current_database()")).toString();
    bool killed = false;
    ui.onProcessEvents = [&] {
        // The label may still show record 4 at the next turn of the window system, so the flag
        // keeps the sessions from being ended a second time.
        if (labels.countLabel.startsWith(QStringLiteral("Record - 4 ")) && !killed) {
            killed = true;
            // Sent through the administration helper rather than the import's own connection,
            // which is among the sessions to be ended.
            PgDatabase::Admin(
                QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity where datname = '%1'")
                    .arg(database));
        }
    };
    ExtractImportOptions options;
    // Records 1 and 2 form the first batch and are committed. The connection is lost at record 4,
    // before the second batch is committed, so 3 and 4 are not in the database at the end.
    options.commitEvery = 2;
    options.commitIntervalMs = 0;
    const ExtractImportResult r = run(fixture(QStringLiteral("six.txt")), options);
    // The hook refers to local variables of this test, while ui belongs to the fixture and lives
    // on after them.
    ui.onProcessEvents = nullptr;
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    ASSERT_GE(ui.messages.size(), 2);
    EXPECT_FALSE(ui.messages[1].question);
    QString error;
    // OpenDb returns false when it succeeds, which is why the assertion is turned round. A new
    // connection is needed because the old one ended with its session.
    ASSERT_FALSE(OpenDb(ui, session->dsn(), &error)) << str(error);
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), QStringList({"1", "2"}))
        << "the records committed before the server went away stay";
}

// Runs each Import test once on either back end, with BackendName giving the part of the test's
// name that tells them apart. A test meant for one back end returns early on the other and counts
// as passed there.
INSTANTIATE_TEST_SUITE_P(, Import, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

// The lines the reader gives for a file's bytes.
QStringList readLines(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closed by hand because the reader opens the same path while f is still in scope, and bytes
    // left in the buffer would not be in the file yet.
    f.close();
    ExtractReader reader;
    QString error;
    EXPECT_TRUE(reader.open(path, &error)) << str(error);
    QStringList lines;
    QString line;
    while (reader.readLine(&line))
        lines << line;
    // The loop ends when readLine returns false, whether at the end of the file or on a read
    // error, so this check tells the two apart.
    EXPECT_FALSE(reader.failed());
    return lines;
}

TEST(ExtractReader, EveryKindOfLineEndEndsALine)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
    };
    const QByteArray megabyte(1 << 20, 'x');
    // In the mixed case each line end counts once: two in a row give an empty line between them,
    // CR LF gives a single end, and the CR after "d" adds no empty line behind it. In the last
    // case the CR is byte 1,048,576, the last of the first mebibyte, and the reader has to look
    // beyond it to learn that no line feed follows.
    const Case cases[] = {
        {"CR LF", "a,1\r\nb,2\r\n", {"a,1", "b,2"}},
        {"LF", "a,1\nb,2", {"a,1", "b,2"}},
        {"CR alone", "a,1\rb,2\rc,3", {"a,1", "b,2", "c,3"}},
        {"mixed, with empty lines", "a\r\rb\n\nc\r\n\r\nd\r", {"a", "", "b", "", "c", "", "d"}},
        {"CR LF across the reader's chunks",
         megabyte.left((1 << 20) - 3) + "\r\nz",
         {QString::fromLatin1(megabyte.left((1 << 20) - 3)), "z"}},
        {"CR at the end of a chunk, then a line",
         megabyte.left((1 << 20) - 1) + "\ry",
         {QString::fromLatin1(megabyte.left((1 << 20) - 1)), "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readLines(c.bytes), c.lines) << c.what;

    // Many short lines that end in CR alone are read one by one, not as one long line.
    QByteArray many;
    for (int i = 0; i < 200000; ++i)
        many += QByteArray::number(i) + ",record\r";
    const QStringList lines = readLines(many);
    ASSERT_EQ(lines.size(), 200000);
    EXPECT_EQ(lines.last(), QStringLiteral("199999,record"));
}

} // namespace
