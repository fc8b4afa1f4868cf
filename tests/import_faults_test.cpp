// The extract import under faults, on a SQLite file and on the real PostgreSQL: an import
// that ends at any point as a crash would end it (a process of its own, killed), and two
// imports at once (one held in its own process while the other tries to start), the
// reported counts' import among them.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/WorkstationName.h"
#include "db/Database.h"
#include "db/ImportLock.h"
#include "db/Recordset.h"
#include "db/ui/ImportInProgress.h"
#include "dev/ui/DevCommands.h"
#include "import/ExtractImport.h"
#include "import/ReportedCounts.h"
#include "import/ui/ImportWindow.h"
#include "reports/ui/ReportViewer.h"
#include "signin/SignInCommit.h"
#include "signin/SourceLayout.h"
#include "tests/import_fixture.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/ImportProcess.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingMenu.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowSignInHost.h"
#include "validation/ui/OutputCommands.h"
#include "validation/ui/SummaryCommands.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <thread>

using namespace qz;
using namespace qz::test;

namespace {

class ImportFaults : public ImportTest {
protected:
    // This workstation signs in for job seekers again (Change Reporting Options).
    void commitSignIn()
    {
        SignInFields f;
        f.population = QStringLiteral("1- 9002 A-D, VETS 200 A-C");
        f.period = f.periodListText = QStringLiteral("200303");
        f.abStart = QStringLiteral("1/1/2004");
        f.abEnd = QStringLiteral("3/31/2004");
        f.state = QStringLiteral("NJ");
        WindowSignInHost host(ui, f);
        ASSERT_TRUE(CommitSignIn(ui, f, true, host)) << str(ui.texts().join(QLatin1Char('|')));
    }
    // The population's import mark as stored: the flag and the workstation.
    QStringList importMark()
    {
        return Rows(QStringLiteral("select importflag, importws from tblsystem where poptype = 1")).value(0);
    }

    // The program's own connection stays out of the way while another process imports.
    void letGo() { G().gConn.close(); }
    void takeBack()
    {
        QString error;
        ASSERT_FALSE(OpenDb(ui, session->dsn(), &error)) << str(error);
    }

    // The last thing asked was refused because another program of this workstation imports
    // population 1: the question, then the refusal naming the workstation, and the file
    // label. Called through ASSERT_NO_FATAL_FAILURE.
    void expectRefusedWhileImported()
    {
        ASSERT_EQ(ui.messages.size(), 2) << str(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(ui.last().text, ImportLock::HeldText(QStringLiteral("1"), GetWorkstationName()));
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        EXPECT_EQ(labels.fileLabel, QStringLiteral("Import Failed!"));
    }

    // The reported 9002A counts as the count export writes them: 17 lines.
    static QString reportedCountsFile()
    {
        return QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/reported/eta9002a.txt");
    }
    int reportedRows()
    {
        return count(QStringLiteral("select (select count(*) from tblETA9002A where rType = 'R') + "
                                    "(select count(*) from tblETA9002B where rType = 'R') as n"));
    }
    void importReportedCounts(const QString& path)
    {
        ui.clear();
        labels = RecordingImportLabels();
        ui.answers = {Answer::Yes};
        ImportReportedCounts(ui, labels, ReportCatalogue(), path);
    }

    // On the server, a killed program's session ends (and its locks with it) once the
    // server has seen the connection go.
    void waitForSessionsToEnd()
    {
        if (!server())
            return;
        for (int i = 0; i < 200; ++i) {
            if (count(QStringLiteral(
                    "select count(*) from pg_stat_activity where application_name like 'QZ import on %'"))
                == 0)
                return;
            QThread::msleep(50);
        }
        ADD_FAILURE() << "the killed import's session did not end";
    }
};

TEST_P(ImportFaults, CustomerSatisfactionValuesSurviveAnImportEndedAtAnyPoint)
{
    signIn("1");
    ASSERT_TRUE(runAfresh(fixture(QStringLiteral("jobseekers.txt"))).completed);
    const int rows = count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99"));
    ASSERT_GT(rows, 0);
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblETA9002A set jobseeker = 78.5, ssn = 'It''s ours' "
                                                 "where spopnum = 99 and obs = 12")));
    const auto entered = [this, rows] {
        EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")), rows);
        EXPECT_EQ(
            scalar(QStringLiteral("select jobseeker from tblETA9002A where spopnum = 99 and obs = 12")).toDouble(),
            78.5);
        EXPECT_EQ(scalar(QStringLiteral("select ssn from tblETA9002A where spopnum = 99 and obs = 12")).toString(),
                  QStringLiteral("It's ours"));
    };

    // Every point where an import shows something new, from the emptying of the tables
    // to the last step.
    QStringList points = {QStringLiteral("Deleting Records. Please wait....."),
                          QStringLiteral("Record - 3 "),
                          QStringLiteral("Working Please Wait."),
                          QStringLiteral("Assigning Sub Populations."),
                          QStringLiteral("Checking for duplicates."),
                          QStringLiteral("Building Samples....."),
                          QStringLiteral("Number of Records Imported")};
    if (!server())
        points.insert(1, QStringLiteral("Compacting Database Please wait...."));
    for (const QString& point : points) {
        SCOPED_TRACE(str(point));
        letGo();
        ImportProcess process(*session, QStringLiteral("1"), fixture(QStringLiteral("jobseekers.txt")),
                              QStringLiteral("kill"), point);
        EXPECT_TRUE(process.waitUntilKilled()) << str(process.output().join(QLatin1Char('|')));
        takeBack();
        waitForSessionsToEnd();
        entered();
        if (!server())
            EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    }

    // The next import that runs to its end keeps them too.
    ASSERT_TRUE(runAfresh(fixture(QStringLiteral("six.txt"))).completed) << str(ui.texts().join(QLatin1Char('|')));
    entered();
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 6);
}

TEST_P(ImportFaults, ASecondImportOfAPopulationIsRefusedWhileTheFirstRunsTheOtherPopulationIsNot)
{
    signIn("1");
    letGo();
    ImportProcess first(*session, QStringLiteral("1"), fixture(QStringLiteral("jobseekers.txt")),
                        QStringLiteral("pause"), QStringLiteral("Assigning Sub Populations."));
    ASSERT_TRUE(first.waitForLine(QStringLiteral("paused"))) << str(first.output().join(QLatin1Char('|')));
    takeBack();
    QFile firstLog(logPath());
    ASSERT_TRUE(firstLog.open(QIODevice::ReadOnly));
    const QByteArray logText = firstLog.readAll();
    firstLog.close();
    const QStringList loaded = column(QStringLiteral("select obs from tblQZMaster1 order by obs"));
    ASSERT_EQ(loaded.size(), 8);

    // The same population: refused before anything changes, naming the workstation.
    const ExtractImportResult refused = runAfresh(fixture(QStringLiteral("six.txt")));
    EXPECT_FALSE(refused.completed);
    ASSERT_NO_FATAL_FAILURE(expectRefusedWhileImported());
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), loaded);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblsystem where poptype = 1 and importflag = -1")), 1)
        << "the running import's mark stays";
    ASSERT_TRUE(firstLog.open(QIODevice::ReadOnly));
    EXPECT_EQ(firstLog.readAll(), logText) << "the running import's log is left alone";
    firstLog.close();

    // The other population imports meanwhile.
    signIn("2");
    const ExtractImportResult openings = runAfresh(fixture(QStringLiteral("jobopenings.txt")));
    EXPECT_TRUE(openings.completed) << str(ui.texts().join(QLatin1Char('|')));
    letGo();

    first.resume();
    EXPECT_TRUE(first.waitForLine(QStringLiteral("completed"))) << str(first.output().join(QLatin1Char('|')));
    takeBack();
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), loaded);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1 where spopnum between 1 and 21")), 7);
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster2 where spopnum = 2 order by obs")),
              QStringList({"1", "4", "5"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")),
              count(QStringLiteral("select count(*) from Eta900CSup")));

    // Once the first has ended, the population imports again.
    signIn("1");
    EXPECT_TRUE(runAfresh(fixture(QStringLiteral("six.txt"))).completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 6);
}

TEST_P(ImportFaults, ReportedCountsAreRefusedWhileAnotherProgramImportsThePopulation)
{
    signIn("1");
    letGo();
    ImportProcess other(*session, QStringLiteral("1"), fixture(QStringLiteral("jobseekers.txt")),
                        QStringLiteral("pause"), QStringLiteral("Assigning Sub Populations."));
    ASSERT_TRUE(other.waitForLine(QStringLiteral("paused"))) << str(other.output().join(QLatin1Char('|')));
    takeBack();

    // Refused before the file is read (a missing file is not even looked for), in the words
    // that refuse a second extract import, with nothing written.
    for (const QString& path : {reportedCountsFile(), QStringLiteral("/no/such/file.txt")}) {
        SCOPED_TRACE(str(path));
        importReportedCounts(path);
        ASSERT_NO_FATAL_FAILURE(expectRefusedWhileImported());
        EXPECT_TRUE(labels.countHistory.isEmpty());
        EXPECT_EQ(reportedRows(), 0);
    }

    // Loaded once the import has ended, they stay.
    letGo();
    other.resume();
    ASSERT_TRUE(other.waitForLine(QStringLiteral("completed"))) << str(other.output().join(QLatin1Char('|')));
    takeBack();
    waitForSessionsToEnd();
    importReportedCounts(reportedCountsFile());
    EXPECT_EQ(labels.countLabel, QStringLiteral("Done!")) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where rType = 'R' and progsrc = 4")), 17);
}

TEST_P(ImportFaults, AnExtractImportIsRefusedWhileAnotherProgramImportsReportedCounts)
{
    signIn("1");
    ASSERT_TRUE(runAfresh(fixture(QStringLiteral("six.txt"))).completed) << str(ui.texts().join(QLatin1Char('|')));
    const QStringList loaded = column(QStringLiteral("select obs from tblQZMaster1 order by obs"));
    letGo();
    ImportProcess other(*session, QStringLiteral("1"), reportedCountsFile(), QStringLiteral("pause"),
                        QStringLiteral("Record - 2"), ImportProcess::Kind::ReportedCounts);
    ASSERT_TRUE(other.waitForLine(QStringLiteral("paused"))) << str(other.output().join(QLatin1Char('|')));
    takeBack();
    EXPECT_EQ(importMark(), QStringList({QStringLiteral("0"), QString()})) << "the lock alone guards it";

    const ExtractImportResult refused = runAfresh(fixture(QStringLiteral("jobseekers.txt")));
    EXPECT_FALSE(refused.completed);
    ASSERT_NO_FATAL_FAILURE(expectRefusedWhileImported());
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), loaded);

    // The reported counts load to their end and stay.
    letGo();
    other.resume();
    ASSERT_TRUE(other.waitForLine(QStringLiteral("completed"))) << str(other.output().join(QLatin1Char('|')));
    takeBack();
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where rType = 'R' and progsrc = 4")), 17);
    EXPECT_EQ(column(QStringLiteral("select obs from tblQZMaster1 order by obs")), loaded);
}

TEST_P(ImportFaults, TheLockOfAnImportThatCrashedIsTakenOver)
{
    signIn("1");
    letGo();
    {
        ImportProcess crashed(*session, QStringLiteral("1"), fixture(QStringLiteral("jobseekers.txt")),
                              QStringLiteral("pause"), QStringLiteral("Record - 2 "));
        ASSERT_TRUE(crashed.waitForLine(QStringLiteral("paused"))) << str(crashed.output().join(QLatin1Char('|')));
        crashed.kill();
    }
    takeBack();
    waitForSessionsToEnd();
    // The mark the stopped import left goes at the next sign-in, which lets this workstation
    // import again.
    EXPECT_EQ(importMark(), QStringList({QStringLiteral("-1"), GetWorkstationName()}));
    ui.menus[QStringLiteral("mnuImpDat(0)")] = false;
    commitSignIn();
    EXPECT_EQ(importMark(), QStringList({QStringLiteral("0"), QString()}));
    EXPECT_TRUE(ui.menus.value(QStringLiteral("mnuImpDat(0)")));
    const ExtractImportResult r = runAfresh(fixture(QStringLiteral("six.txt")));
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")),
              count(QStringLiteral("select count(*) from Eta900CSup")));
}

TEST_P(ImportFaults, WhileAnotherWorkstationImportsCountingCommandsAskFirstAndItsMarkStays)
{
    signIn("1");
    commitSignIn();
    CopyReportTemplate(session->folder(), QStringLiteral("R003a-1"));
    letGo();
    ImportProcess other(*session, QStringLiteral("1"), fixture(QStringLiteral("jobseekers.txt")),
                        QStringLiteral("pause"), QStringLiteral("Assigning Sub Populations."));
    ASSERT_TRUE(other.waitForLine(QStringLiteral("paused"))) << str(other.output().join(QLatin1Char('|')));
    takeBack();
    const QStringList running = {QStringLiteral("-1"), GetWorkstationName()};
    ASSERT_EQ(importMark(), running);

    RecordingMenu menu;
    AnsweringSaveDialog dialog;
    WireSummaryCommands(menu, ui, ReportCatalogue());
    WireOutputCommands(menu, ui, ReportCatalogue(), dialog);
    WireDevCommands(menu, ui);
    const QString question = ImportInProgressText(GetWorkstationName()) + QStringLiteral("\nGo on all the same?");
    EXPECT_EQ(ImportInProgressText(QStringLiteral("A")),
              QStringLiteral("An import of the extract file is in progress on workstation A; "
                             "the counts may be incomplete."));

    // Answered No, a command asks and does nothing else: a summary, Print All, a facsimile,
    // the count exports, an upload and the summary/analytical report and upload.
    for (const char* item : {"mnuRptVala(0)", "mnuRptVal(14)", "mnuFacsimilie(0)", "mnuRptVal(15)", "mnuexport(0)",
                             "mnuexport200(0)", "mnuUpLoad(0)", "mnuwks1(3)", "mnuwks1(4)"}) {
        SCOPED_TRACE(item);
        ui.clear();
        ui.answers = {Answer::No};
        menu.choose(QLatin1String(item));
        EXPECT_EQ(ui.texts(), QStringList{question});
        EXPECT_TRUE(ui.last().question);
        EXPECT_TRUE(ui.statusHistory.isEmpty());
    }
    EXPECT_TRUE(dialog.asked.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblvalidation")), 0);

    // Answered Yes, the summary is counted and previewed.
    ui.clear();
    ui.answers = {Answer::Yes};
    menu.choose(QStringLiteral("mnuRptVala(0)"));
    EXPECT_EQ(ui.texts(), QStringList{question});
    EXPECT_GT(count(QStringLiteral("select count(*) from tblvalidation")), 0);
    ASSERT_NE(ReportViewer::existing(), nullptr);
    EXPECT_TRUE(ReportViewer::existing()->isVisible());
    ReportViewer::existing()->close();

    // Neither a sign-in nor an import window closing meanwhile clears the running import's mark.
    ui.clear();
    commitSignIn();
    {
        const ImportWindow window(ui, ReportCatalogue());
    }
    EXPECT_EQ(importMark(), running);
    EXPECT_FALSE(ui.menus.value(QStringLiteral("mnuImpDat(0)"), false));

    // Once the import has ended: no question, and the next sign-in enables the import item.
    letGo();
    other.resume();
    ASSERT_TRUE(other.waitForLine(QStringLiteral("completed"))) << str(other.output().join(QLatin1Char('|')));
    takeBack();
    waitForSessionsToEnd();
    EXPECT_EQ(importMark(), QStringList({QStringLiteral("0"), QString()}));
    ui.clear();
    menu.choose(QStringLiteral("mnuwks1(4)"));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Export has completed.")});
    commitSignIn();
    EXPECT_TRUE(ui.menus.value(QStringLiteral("mnuImpDat(0)")));
}

TEST_P(ImportFaults, AProgramReadingTheDesktopDatabaseDuringAnImportSeesBusyWaitsAtMost)
{
    if (server())
        return; // another program's connection to the server goes through the server
    signIn("1");
    ASSERT_TRUE(runAfresh(fixture(QStringLiteral("jobseekers.txt"))).completed);
    std::atomic<bool> stop = false, failed = false;
    std::atomic<int> reads = 0;
    int lastCount = -1; // the reader's count once the import has ended
    QString failure;    // written by the reader before it sets `failed`
    std::thread reader([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(session->databaseFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(db, 50);
        while (!stop) {
            sqlite3_stmt* st = nullptr;
            int rc = sqlite3_prepare_v2(db, "select count(*) from tblQZMaster1", -1, &st, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_ROW && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) {
                failure = QString::fromUtf8(sqlite3_errmsg(db));
                failed = true;
                break;
            }
            ++reads;
        }
        // The same connection sees what the import left.
        sqlite3_stmt* st = nullptr;
        sqlite3_busy_timeout(db, 5000);
        if (sqlite3_prepare_v2(db, "select count(*) from tblQZMaster1", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            lastCount = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
    });
    // The reader reads throughout: before the import, at every record and every step.
    ui.onProcessEvents = [&] {
        const int until = reads + 2;
        while (reads < until && !failed)
            std::this_thread::yield();
    };
    const ExtractImportResult r = runAfresh(fixture(QStringLiteral("six.txt")));
    ui.onProcessEvents = nullptr;
    stop = true;
    reader.join();
    EXPECT_FALSE(failed) << str(failure);
    EXPECT_TRUE(r.completed) << str(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(lastCount, 6) << "the other program reads the database the import wrote";
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 6);
    EXPECT_EQ(count(QStringLiteral("select count(distinct obs) from tblQZMaster1")), 6);
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(, ImportFaults, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

} // namespace
