// Compacting and repairing the desktop database file, and switching the program to
// another data source through the switch window U012.
#include "app/Startup.h"
#include "base/ProgramValues.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Maintenance.h"
#include "db/Recordset.h"
#include "db/ui/SwitchDatabaseWindow.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

using namespace qz;
using namespace qz::test;

namespace {

// The keys under which the recording interface keeps whether a menu item is enabled.
// mnuUtilities(3), Switch Database, is left out on purpose: it stays usable after a switch that
// failed, and the switch test checks that it is not touched.
const QStringList kSignInItems = {
    QStringLiteral("ps(0)"),           QStringLiteral("mnuwks(0)"),       QStringLiteral("mnuImpData(0)"),
    QStringLiteral("mnuChangepop(0)"), QStringLiteral("mnuUtilities(0)"), QStringLiteral("mnuUtilities(1)"),
};

// Reads through gConn as it is at the moment of the call, so after a switch it asks the new
// database. A failed statement is recorded and the test goes on.
QVariant scalar(const QString& sql)
{
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
    return rs.value(0);
}

// Rows of job openings, each with its marker ROWnnnnn in Office and some padding, so that
// they fill many pages of the file.
void insertRows(int count)
{
    // One transaction for all rows: outside a transaction SQLite commits each insert by itself,
    // with its own write to disk, which makes thousands of rows slow.
    Transaction t(G().gConn);
    const QString padding(120, QLatin1Char('x'));
    // Row 7 gets OBS 7, Office ROW00007 and RandNo 49. With 3,000 rows the padding alone comes to
    // 360,000 bytes, about 88 pages if a page has 4,096 bytes.
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(G().gConn.execute(
            QStringLiteral("insert into tblQZMaster2 (OBS, Office, CaseMgr, RandNo) values (?, ?, ?, ?)"),
            {i, QStringLiteral("ROW%1").arg(i, 5, 10, QLatin1Char('0')), padding, i * 7}));
    ASSERT_TRUE(t.commit());
}

int rowCount()
{
    return scalar(QStringLiteral("select count(*) as n from tblQZMaster2")).toInt();
}

// The number is filled up with zeros to five digits, so 300 looks for ROW00300. Comparing with
// exactly 1 means that a row that came back twice counts as wrong, just like one that is missing.
bool hasMarker(int i)
{
    return scalar(QStringLiteral("select count(*) as n from tblQZMaster2 where Office = 'ROW%1'")
                      .arg(i, 5, 10, QLatin1Char('0')))
               .toInt()
        == 1;
}

// Hashes the bytes on disk, past the database layer. Callers close the program's connection first,
// so that the connection has nothing left to write.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Overwrites with zeros the table page of a SQLite file that holds `marker`, or with
// `headerPage` the first page after its 100-byte file header. Returns how many markers
// ("ROW") the page held.
int damagePage(const QString& path, const QByteArray& marker, bool headerPage = false)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray data = f.readAll();
    // SQLite keeps the page size in bytes 16 and 17 of the file, high byte first: 0x10 0x00 is
    // 4,096. The quint8 casts matter where char is signed, since a byte from 0x80 up would
    // otherwise turn negative and spoil the sum. The largest size, 65,536, does not fit into two
    // bytes and is stored as 1.
    int pageSize = (quint8(data[16]) << 8) | quint8(data[17]);
    if (pageSize == 1)
        pageSize = 65536;
    qsizetype start = -1;
    if (headerPage) {
        start = 100;
    } else {
        // Starts at the second page, since the first holds the file header and the schema. The
        // loop ends with the first page that matches.
        for (qsizetype p = pageSize; p + pageSize <= data.size() && start < 0; p += pageSize) {
            const QByteArray page = data.mid(p, pageSize);
            // 0x0D in the first byte marks a leaf page of a table, where the rows are. Without
            // this test a page of an index that also holds the marker could be taken, and wiping
            // that would lose no row.
            if (page[0] == char(0x0D) && page.contains(marker))
                start = p;
        }
    }
    EXPECT_GE(start, 0) << "no page holds " << marker.toStdString();
    // EXPECT_GE does not leave the function, so without this return the code below would go on
    // with a start of -1.
    if (start < 0)
        return 0;
    // Rounds up to the end of the page that start lies in. With pages of 4,096 bytes, a start of
    // 8,192 gives 12,288, one whole page; a start of 100 gives 4,096, so 3,996 bytes are wiped and
    // the file header stays.
    const qsizetype end = (start / pageSize + 1) * pageSize;
    // Counted in the copy read before the page is overwritten. Each row made by insertRows() has
    // one marker and its padding holds only x, so on a table page this is the number of rows lost.
    const int markers = int(data.mid(start, end - start).count("ROW"));
    f.seek(start);
    f.write(QByteArray(end - start, '\0'));
    f.close();
    return markers;
}

// The file system's number of a file: the same as long as the file is not replaced.
ino_t inodeOf(const QString& path)
{
    // The braces zero the structure, so a failed stat() returns 0 and not whatever was in memory.
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_ino;
}

// Another program's connection to the desktop database file, through SQLite itself.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
    {
        // Opened without SQLITE_OPEN_CREATE, so a wrong path is an error and does not leave a new,
        // empty database behind.
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // Waits up to 20 seconds for a lock before giving SQLITE_BUSY, so this connection sits out
        // a short exclusive phase of the compaction.
        sqlite3_busy_timeout(m_db, 20000);
    }
    ~OtherConnection() { sqlite3_close_v2(m_db); }
    // A copy would close the same handle a second time.
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    // The first value of a statement's first row; -1 with `*rc` set when it failed.
    qint64 value(const char* sql, int* rc = nullptr)
    {
        // Stays null when the statement cannot be prepared; sqlite3_finalize() accepts null, so
        // there is one way out for success and failure alike.
        sqlite3_stmt* st = nullptr;
        int code = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        qint64 v = -1;
        if (code == SQLITE_OK) {
            code = sqlite3_step(st);
            if (code == SQLITE_ROW) {
                // Read before the statement is finalized, because the column's value is gone with
                // it.
                v = sqlite3_column_int64(st, 0);
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                // A statement that gives no row has not failed: it returns -1 with a code of
                // SQLITE_OK. Only the code tells that apart from an error.
                code = SQLITE_OK;
            }
        }
        // The statement is stepped only once, so it is finalizing that ends its read. Outside a
        // transaction this gives up the lock on the file, and between two calls the connection
        // does not stand in the way of a compaction.
        sqlite3_finalize(st);
        if (rc)
            *rc = code;
        return v;
    }
    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // SQLite keeps the text of the latest call only, so it has to be fetched before the connection
    // is used again.
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db = nullptr;
};

// OpenDb returns false on success, hence ASSERT_FALSE. The data source is the one gDsn names now,
// so a test that changed gDsn has to put it back first.
void reopen(RecordingUserInterface& ui)
{
    QString error;
    ASSERT_FALSE(OpenDb(ui, G().gDsn, &error)) << error.toStdString();
}

// --- compact --------------------------------------------------------------------------------

TEST(CompactDb, ShrinksTheFileInPlaceKeepsEveryRowAndRemovesALeftoverScratchFile)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    insertRows(3000);
    // SQLite keeps the pages of deleted rows in the file as free pages. The file thus still has
    // the size for 3,000 rows while 300 are left, which gives the compaction something to shrink.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("delete from tblQZMaster2 where OBS > 300")));
    const QString scratch = QDir(session.folder()).filePath(QStringLiteral("temp.db"));
    {
        // The inner block closes the file before the compaction starts. Its content is no
        // database, so the compaction cannot simply go on with it.
        QFile leftover(scratch);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("left over from an earlier run");
    }
    const qint64 before = QFileInfo(session.databaseFile()).size();
    // Taken before the compaction. A new file put in the place of the old one would have another
    // number, and the other program's connection would stay with the old file.
    const ino_t inode = inodeOf(session.databaseFile());
    const int schedule = scalar(QStringLiteral("select count(*) as n from tblReportingSchedule")).toInt();
    // Another program has the file open from before the compaction to after it.
    OtherConnection other(session.databaseFile());
    ASSERT_EQ(other.value("select count(*) from tblQZMaster2"), 300);
    // Drops what was recorded during the preparation, so the checks below see only what the
    // compaction reports.
    ui.clear();

    CompactDb(ui);

    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(G().gConn.isOpen());
    // One row in ten is left, so a compacted file is far below half the size; the wide margin
    // leaves room for the other tables.
    EXPECT_LT(QFileInfo(session.databaseFile()).size(), before / 2);
    EXPECT_EQ(inodeOf(session.databaseFile()), inode) << "the file is compacted where it is, never replaced";
    EXPECT_EQ(rowCount(), 300);
    EXPECT_TRUE(hasMarker(1));
    EXPECT_TRUE(hasMarker(300));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) as n from tblReportingSchedule")).toInt(), schedule);
    // SQLite is asked which file it has open, so this shows that the program is connected to the
    // same path again.
    EXPECT_EQ(scalar(QStringLiteral("select file from pragma_database_list where name = 'main'")).toString(),
              session.databaseFile());
    EXPECT_FALSE(QFile::exists(scratch));
    EXPECT_TRUE(ui.statusHistory.value(1).contains(QStringLiteral("Compacting Database Please wait....")));
    // Without a turn of the window system the status text would be set but not painted before the
    // work begins.
    EXPECT_GE(ui.processEventsCalls, 1);
    EXPECT_EQ(ui.status.value(1), QString());
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(ui.status.value(3), QStringLiteral("DB: ") + session.dsn());

    // The other program works on with the same file: it sees what the program writes now,
    // and the program sees what it writes.
    EXPECT_EQ(other.value("select count(*) from tblQZMaster2"), 300);
    // From here the two connections write in turn: the program's insert makes 301 rows for the
    // other one, and the other one's insert makes 302 for the program. With two different files
    // each would miss the row of the other.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("insert into tblQZMaster2 (OBS, Office) values (5001, 'ROW05001')")));
    EXPECT_EQ(other.value("select count(*) from tblQZMaster2"), 301);
    ASSERT_TRUE(other.exec("insert into tblQZMaster2 (OBS, Office) values (5002, 'ROW05002')"))
        << other.message().toStdString();
    EXPECT_EQ(rowCount(), 302);
}

TEST(CompactDb, AProgramReadingTheFileMeanwhileSeesEveryRowAndNoError)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    insertRows(3000);
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("delete from tblQZMaster2 where OBS > 2000")));
    // Shared between the test and the reader's thread without a lock, so these are atomic. The
    // QString below is not: it is read only after the thread has been joined.
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0, wrongCounts = 0;
    std::atomic<bool> failed = false;
    QString failure; // written by the reader before it sets `failed`
    std::thread reader([&] {
        // Opened inside the thread that uses it and closed there when the loop ends.
        OtherConnection other(session.databaseFile());
        while (!stop) {
            int rc = SQLITE_OK;
            const qint64 n = other.value("select count(*) from tblQZMaster2 where CaseMgr <> ''", &rc);
            // SQLITE_BUSY only means that the reader was turned away for a while and is let pass.
            // Another code, such as one for a damaged file, ends the thread and the test with it.
            if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
                failure = other.message();
                failed = true;
                return;
            }
            // A busy read returned -1 and says nothing about the rows, so only a read that
            // succeeded is compared with the 2,000 that were kept.
            if (rc == SQLITE_OK && n != 2000)
                ++wrongCounts;
            // Counts busy rounds as well, so the loops that wait for a number of reads get on even
            // while the file is locked.
            ++reads;
        }
    });
    // Called from within CompactDb. A reader that failed has left its loop and counts no further,
    // so the wait also has to end on failed; otherwise it would go on for good.
    ui.onProcessEvents = [&] {
        // The compaction starts only once the reader is under way.
        while (reads < 5 && !failed)
            std::this_thread::yield();
    };
    CompactDb(ui);
    // Asks for five more rounds after the compaction, so the reader has also been at work on the
    // compacted file before it is stopped.
    const int readsAfter = reads + 5;
    while (reads < readsAfter && !failed)
        std::this_thread::yield();
    stop = true;
    // Has to happen before the test returns: the thread uses local variables by reference, and
    // destroying a std::thread that was not joined ends the process.
    reader.join();

    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(failed) << failure.toStdString();
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(rowCount(), 2000);
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

TEST(CompactDb, ADatabaseHeldByAnotherProgramIsReportedInUseAndLeftAsItWas)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    insertRows(50);
    // Leaves pages with little or nothing in them, so the compaction at the end of the test has
    // something to give back.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("delete from tblQZMaster2 where OBS > 10")));
    // The hash is taken with the connection closed, and the file is opened again afterwards for
    // the test itself.
    G().gConn.close();
    const QByteArray hash = fileHash(session.databaseFile());
    reopen(ui);
    // Another program reads in a transaction that stays open.
    OtherConnection other(session.databaseFile());
    // A plain begin takes no lock yet in SQLite. It is the select on the next line that starts the
    // read, and the open transaction then holds it until the commit.
    ASSERT_TRUE(other.exec("begin"));
    ASSERT_EQ(other.value("select count(*) from tblQZMaster2"), 10);
    ui.clear();

    CompactDb(ui, 300);

    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.last().text,
              QStringLiteral("The database %1 is in use by another program; it was not compacted. "
                             "Try again when the other program has closed it.")
                  .arg(QDir::toNativeSeparators(session.databaseFile())));
    ASSERT_TRUE(G().gConn.isOpen());
    // The refusal must leave the program connected and working, not just report itself.
    EXPECT_EQ(rowCount(), 10);
    EXPECT_EQ(ui.status.value(1), QString());
    EXPECT_FALSE(ui.busy_);
    // The other program's transaction is still the one begun above and has not been broken by the
    // attempt.
    EXPECT_EQ(other.value("select count(*) from tblQZMaster2"), 10);
    G().gConn.close();
    EXPECT_EQ(fileHash(session.databaseFile()), hash);

    // Once the other program lets go, the compaction goes through.
    ASSERT_TRUE(other.exec("commit"));
    const qint64 before = QFileInfo(session.databaseFile()).size();
    reopen(ui);
    ui.clear();
    CompactDb(ui, 300);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_LT(QFileInfo(session.databaseFile()).size(), before);
    EXPECT_EQ(rowCount(), 10);
}

TEST(CompactDb, TheProgramEndsWhenTheConnectionCannotBeOpenedAgain)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    insertRows(20);
    // The connection stays open on the session's file while the name now leads nowhere. The
    // compaction can do its work; only the opening afterwards, which goes by this name, fails.
    G().gDsn = QStringLiteral("QZRO_GONE");
    ui.clear();

    // An exception stands in for the end of the program, so the test can look at the message and
    // the state left behind.
    EXPECT_THROW(CompactDb(ui), ProgramEnded);

    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Unable to log into system ")))
        << ui.last().text.toStdString();
    EXPECT_EQ(ui.last().icon, MessageIcon::Critical);
    EXPECT_FALSE(G().gConn.isOpen());
    // The compaction itself went through.
    G().gDsn = session.dsn();
    reopen(ui);
    EXPECT_EQ(rowCount(), 20);
}

// --- repair ---------------------------------------------------------------------------------

TEST(FixDb, NoLeavesEverythingAndAWholeFileEndsTheRepairAtOnce)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    insertRows(100);
    G().gConn.close();
    const QByteArray hash = fileHash(session.databaseFile());
    reopen(ui);
    // Kept for comparison: a connection with the same name after the answer No has not been
    // replaced by a new one.
    const QString connection = G().gConn.connectionName();

    ui.clear();
    ui.answers = {Answer::No};
    FixDb(ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].question);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Repair the QZ database?"));
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
    EXPECT_TRUE(G().gConn.isOpen());
    EXPECT_EQ(G().gConn.connectionName(), connection) << "the connection was not touched";

    ui.clear();
    ui.answers = {Answer::Yes};
    FixDb(ui);
    // The question and the closing message, and nothing about damage or lost rows.
    ASSERT_EQ(ui.messages.size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.last().text, QStringLiteral("End of repair procedure!"));
    EXPECT_EQ(ui.last().icon, MessageIcon::Information);
    EXPECT_TRUE(ui.statusHistory.value(1).contains(QStringLiteral("Fixing Database Please wait....")));
    EXPECT_EQ(ui.status.value(1), QString());
    EXPECT_FALSE(ui.busy_);
    ASSERT_TRUE(G().gConn.isOpen());
    EXPECT_EQ(rowCount(), 100);
    G().gConn.close();
    EXPECT_EQ(fileHash(session.databaseFile()), hash) << "a whole file is left as it is";
}

TEST(FixDb, ADamagedFileIsRebuiltFromEveryReadableRow)
{
    struct Case {
        const char* name;
        QList<QByteArray> damagedPages; // pages found by a marker they hold
        int keptMarker;                 // a row that must come back
        int lostMarker;                 // a row on a damaged page
    };
    // The pages are chosen by their place in the table, the two ends included. A kept row lies
    // well away from the damage, or at the opposite end, so that a rebuild which stops at the
    // first damaged page is noticed.
    const Case cases[] = {
        {"middle", {"ROW01500"}, 3000, 1500},
        {"two pages", {"ROW00500", "ROW02500"}, 1500, 2500},
        {"first page", {"ROW00001"}, 2999, 1},
        {"last page", {"ROW03000"}, 1, 3000},
    };
    const int total = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface ui;
        BackendSession session(Backend::Desktop, ui);
        insertRows(total);
        const int schedule = scalar(QStringLiteral("select count(*) as n from tblReportingSchedule")).toInt();
        // The connection is closed before the file is changed under it: one that stayed open could
        // go on answering from pages it had already read, and the damage would not show.
        G().gConn.close();
        int lost = 0;
        // Adds up the rows over the damaged pages, two of them in the second case. How many fit on
        // a page depends on the page size, so the number is counted and not written into the table
        // of cases.
        for (const QByteArray& marker : c.damagedPages)
            lost += damagePage(session.databaseFile(), marker);
        ASSERT_GT(lost, 0);
        const ino_t inode = inodeOf(session.databaseFile());
        reopen(ui);
        {
            // The block ends the failed read before the repair begins.
            Recordset rs;
            QString error;
            // The condition on CaseMgr makes SQLite read the rows themselves. A bare count(*) may
            // be answered from an index, which has not been damaged, and would succeed.
            EXPECT_FALSE(rs.open(
                G().gConn, QStringLiteral("select count(*) as n from tblQZMaster2 where CaseMgr <> ''"), {}, &error))
                << "the damage shows";
        }
        ui.clear();
        ui.answers = {Answer::Yes};

        FixDb(ui);

        ASSERT_EQ(ui.messages.size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ui.last().icon, MessageIcon::Information);
        EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("End of repair procedure!\n\nThe database was damaged")))
            << ui.last().text.toStdString();
        EXPECT_TRUE(ui.last().text.contains(QStringLiteral("Rows of tblQZMaster2 could not be read and are lost.")))
            << ui.last().text.toStdString();
        ASSERT_TRUE(G().gConn.isOpen());
        EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
        // Every row outside the damaged pages is back.
        EXPECT_EQ(rowCount(), total - lost);
        // Counts again by reading the rows themselves, so the padding must have come back with
        // them and the table must agree with its index.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) as n from tblQZMaster2 where CaseMgr <> ''")).toInt(),
                  total - lost);
        // If a row had been taken over twice while another was missing, the plain count would
        // still be right but this one would be smaller.
        EXPECT_EQ(scalar(QStringLiteral("select count(distinct OBS) as n from tblQZMaster2")).toInt(), total - lost);
        EXPECT_TRUE(hasMarker(c.keptMarker));
        EXPECT_FALSE(hasMarker(c.lostMarker));
        EXPECT_EQ(scalar(QStringLiteral("select count(*) as n from tblReportingSchedule")).toInt(), schedule);
        EXPECT_EQ(scalar(QStringLiteral("select count(*) as n from tblsystem")).toInt(), 2);
        // The index has to exist again in the rebuilt file; rows alone would not make the repair
        // complete.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) as n from sqlite_master where name = 'IX_tblQZMaster2_OBS'"))
                      .toInt(),
                  1);
        EXPECT_FALSE(QFile::exists(session.databaseFile() + QStringLiteral(".repair")));
        EXPECT_EQ(inodeOf(session.databaseFile()), inode) << "the damaged file is written over, never replaced";
        EXPECT_FALSE(ui.busy_);
        EXPECT_EQ(ui.status.value(1), QString());
    }
}

TEST(FixDb, AFileWhoseStructureCannotBeReadIsReportedAndLeftAsItWas)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    insertRows(100);
    G().gConn.close();
    // The marker is not used with headerPage. The file keeps its 100-byte header and so still
    // looks like a database, but the start of the schema is gone and no table can be found.
    damagePage(session.databaseFile(), QByteArray(), true);
    const QByteArray hash = fileHash(session.databaseFile());
    // The opening still has to succeed, as reopen() asserts; the damage comes out only in the
    // repair.
    reopen(ui);
    ui.clear();
    ui.answers = {Answer::Yes};

    FixDb(ui);

    ASSERT_EQ(ui.messages.size(), 2) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Repair unsuccessful!\n"))) << ui.last().text.toStdString();
    // A reason has to follow the heading; its wording is not fixed.
    EXPECT_GT(ui.last().text.size(), QStringLiteral("Repair unsuccessful!\n").size());
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.status.value(1), QString());
    EXPECT_FALSE(ui.busy_);
    EXPECT_TRUE(G().gConn.isOpen());
    G().gConn.close();
    EXPECT_EQ(fileHash(session.databaseFile()), hash);
    EXPECT_FALSE(QFile::exists(session.databaseFile() + QStringLiteral(".repair")));
}

// --- switch ---------------------------------------------------------------------------------

// A data source name not used before in this run: the driver manager keeps what it read
// of a data source, so a name is never given to a second database.
QString freshDsn(const QString& prefix)
{
    // One counter serves every prefix and lives as long as the process, so no number comes twice:
    // QZRO_SW_SECOND1 may be followed by QZRO_SW_LISTED2.
    static int n = 0;
    return prefix + QString::number(++n);
}

// A second database of the same back end, reachable through its own data source.
class SecondDatabase {
public:
    // For the desktop it makes a file in the session's folder, for the server a database of its
    // own. The tests create the session first, so this object is destroyed before it and the
    // folder is still there.
    SecondDatabase(Backend backend, const QString& folder) : m_dsn(freshDsn(QStringLiteral("QZRO_SW_SECOND")))
    {
        const QString& dsn = m_dsn;
        if (backend == Backend::Desktop) {
            m_file = QDir(folder).filePath(QStringLiteral("second.db"));
            QFile::copy(BuiltDesktopDatabase(), m_file);
            // QFile::copy takes over the permissions of the file it copies. The owner's right to
            // write is set explicitly, so that the copy can be used as a database even if the
            // built one is read-only.
            QFile(m_file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            AddSqliteDsn(dsn, m_file);
        } else {
            m_pg = std::make_unique<PgDatabase>();
            AddPostgresDsn(dsn, m_pg->name());
        }
    }
    ~SecondDatabase() { RemoveDsn(m_dsn); }
    QString dsn() const { return m_dsn; }

    // The database gConn is connected to is this one.
    bool isCurrent() const
    {
        // Asks the database itself and not gDsn, so a name that changed while the connection
        // stayed where it was is noticed. m_pg is set only for the server, which makes it the sign
        // of which question to ask. The desktop answer is a full path and has to match m_file
        // letter by letter.
        if (m_pg)
            return scalar(QStringLiteral("select current_database() as d")).toString() == m_pg->name();
        return scalar(QStringLiteral("select file from pragma_database_list where name = 'main'")).toString() == m_file;
    }

private:
    QString m_dsn;
    QString m_file;
    std::unique_ptr<PgDatabase> m_pg;
};

class SwitchOnBothBackends : public ::testing::TestWithParam<Backend> {};

TEST_P(SwitchOnBothBackends, TheListOffersOnlyDataSourcesBeginningWithQZROInCapitals)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    const QString listed = freshDsn(QStringLiteral("QZRO_SW_LISTED"));
    // One name that belongs in the list and three that come close: the right letters in lower
    // case, the prefix in the middle of the name, and a prefix that lacks its last letter.
    const QStringList added = {listed, freshDsn(QStringLiteral("qzro_sw_lower")),
                               freshDsn(QStringLiteral("XQZRO_SW_INSIDE")), freshDsn(QStringLiteral("QZR_SW_SHORT"))};
    for (const QString& dsn : added)
        AddSqliteDsn(dsn, QStringLiteral("/nowhere.db"));
    ui.clear();

    SwitchDatabaseWindow window(ui, SignInMenuItems(), {});
    window.show();
    auto* list = window.findChild<QComboBox*>(QStringLiteral("cboDSN"));
    ASSERT_NE(list, nullptr);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    // Compares the whole lists, so the order has to agree as well.
    EXPECT_EQ(shown, ListDataSources(QStringLiteral("QZRO")));
    EXPECT_TRUE(shown.contains(session.dsn()));
    EXPECT_TRUE(shown.contains(listed));
    // Ignoring case, the filter would catch all four names added above; only the proper one may be
    // left. This relies on other tests having removed their own _SW_ data sources, as
    // SecondDatabase does in its destructor.
    EXPECT_EQ(shown.filter(QStringLiteral("_SW_"), Qt::CaseInsensitive), QStringList{listed});
    for (const QString& name : shown)
        EXPECT_TRUE(name.startsWith(QStringLiteral("QZRO"))) << name.toStdString();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("U012 - Switch Database"));
    EXPECT_EQ(window.size(), QSize(320, 206));
    EXPECT_TRUE(list->isEditable());
    EXPECT_FALSE(ui.busy_);
    EXPECT_TRUE(ui.messages.isEmpty());
    // The data sources are registered outside the session, so they are removed here and do not
    // turn up in the lists of later tests.
    for (const QString& dsn : added)
        RemoveDsn(dsn);
}

TEST_P(SwitchOnBothBackends, SwitchButtonMovesToTheDataSourceOrLeavesTheProgramUnconnected)
{
    struct Case {
        const char* name;
        const char* typed; // nullptr: the second database's data source
        bool connects;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"missing", "QZRO_SW_NOT_THERE", false},
        {"second", nullptr, true},
    };
    // Each case has a session of its own, because a switch changes gDsn and can leave the program
    // without a connection.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        SecondDatabase second(GetParam(), session.folder());
        const QString target = c.typed ? QString::fromUtf8(c.typed) : second.dsn();
        ui.clear();
        int signInOpened = 0;
        // -1 stands for a sign-in window that was not opened; a number of messages cannot be
        // negative.
        qsizetype messagesAtSignIn = -1;
        QPointer<SwitchDatabaseWindow> window = new SwitchDatabaseWindow(ui, SignInMenuItems(), [&] {
            ++signInOpened;
            messagesAtSignIn = ui.messages.size();
        });
        window->show();
        // Typed into the editable box, so a name that the list does not offer can be tried as
        // well.
        window->findChild<QComboBox*>(QStringLiteral("cboDSN"))->setEditText(target);
        window->findChild<QPushButton*>(QStringLiteral("cmdSwitch"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        if (target.isEmpty()) {
            // Nothing happens and the window stays open.
            ASSERT_FALSE(window.isNull());
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(signInOpened, 0);
            EXPECT_TRUE(ui.menus.isEmpty());
            EXPECT_TRUE(G().gConn.isOpen());
            EXPECT_EQ(G().gDsn, session.dsn());
            // The window has stayed open and so does not delete itself.
            delete window;
            continue;
        }
        EXPECT_TRUE(window.isNull()) << "the window closes";
        // Holds for the missing data source too: a failed switch does not go back to the earlier
        // name.
        EXPECT_EQ(G().gDsn, target);
        EXPECT_EQ(G().gConnectString,
                  QStringLiteral("UID=QZUser;PWD=%1;DSN=%2").arg(G().settings.loginPassword, target));
        // The six items wait for a sign-in; Switch Database itself is never disabled.
        for (const QString& item : kSignInItems)
            EXPECT_EQ(ui.menus.value(item, true), false) << item.toStdString();
        EXPECT_FALSE(ui.menus.contains(QStringLiteral("mnuUtilities(3)")));
        // No period and no filter hold after a switch, until a sign-in.
        EXPECT_EQ(ui.status.value(2, QStringLiteral("<untouched>")), QString());
        EXPECT_EQ(ui.status.value(5, QStringLiteral("<untouched>")), QString());
        if (c.connects) {
            EXPECT_EQ(signInOpened, 1);
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(G().gConn.isOpen());
            EXPECT_TRUE(second.isCurrent());
            // The kind of back end has to be known anew after the switch. Both databases are of
            // the same kind here, so it equals the test's parameter.
            EXPECT_EQ(G().isServer(), GetParam() == Backend::Server);
            EXPECT_EQ(ui.status.value(3), QStringLiteral("DB: ") + target);
            EXPECT_EQ(ui.status.value(1), QString());
        } else {
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Unable to log into system ")));
            // The reason for the failure has to follow the fixed beginning.
            EXPECT_GT(ui.last().text.size(), QStringLiteral("Unable to log into system ").size());
            EXPECT_EQ(ui.last().icon, MessageIcon::Critical);
            // The one message: no sign-in window opens without a connection to read from.
            EXPECT_EQ(signInOpened, 0);
            EXPECT_EQ(messagesAtSignIn, -1);
            EXPECT_EQ(ui.status.value(3, QStringLiteral("<untouched>")), QString());
            EXPECT_FALSE(G().gConn.isOpen());
            EXPECT_TRUE(G().gOdbcDriverName.isEmpty());
        }
    }
}

TEST_P(SwitchOnBothBackends, SwitchDbEnablesTheItemsAgainOnlyWhenTheDataSourceOpens)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    SecondDatabase second(GetParam(), session.folder());
    ui.clear();

    // Called directly, without the window. When the data source opens, SwitchDb enables the items
    // again; after the window's button they stay disabled until a sign-in, as the test above
    // shows.
    SwitchDb(ui, second.dsn(), SignInMenuItems());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    // Falls back to false, so an item that SwitchDb did not mention fails here. The check after
    // the failed switch falls back to true for the same reason.
    for (const QString& item : kSignInItems)
        EXPECT_TRUE(ui.menus.value(item, false)) << item.toStdString();
    EXPECT_TRUE(second.isCurrent());
    EXPECT_FALSE(ui.busy_);

    // Empties the recorded menu states as well, so the second check cannot be met by what the
    // first switch left.
    ui.clear();
    SwitchDb(ui, QStringLiteral("QZRO_SW_ABSENT"), SignInMenuItems());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Unable to log into system ")));
    for (const QString& item : kSignInItems)
        EXPECT_FALSE(ui.menus.value(item, true)) << item.toStdString();
    EXPECT_FALSE(G().gConn.isOpen());
    // The name of the data source that failed is kept although there is no connection.
    EXPECT_EQ(G().gDsn, QStringLiteral("QZRO_SW_ABSENT"));
}

TEST(SwitchDatabaseWindow, ExitClosesTheWindowAndChangesNothing)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    ui.clear();
    bool signIn = false;
    QPointer<SwitchDatabaseWindow> window = new SwitchDatabaseWindow(ui, SignInMenuItems(), [&] { signIn = true; });
    window->show();
    window->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(signIn);
    // Nothing was recorded since ui.clear(), so opening and leaving the window changes no menu
    // item.
    EXPECT_TRUE(ui.menus.isEmpty());
    EXPECT_TRUE(G().gConn.isOpen());
    EXPECT_EQ(G().gDsn, session.dsn());
}

// Only the switch runs on both back ends. Compacting and repairing work on the desktop file, so
// those tests name Backend::Desktop themselves.
INSTANTIATE_TEST_SUITE_P(, SwitchOnBothBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

} // namespace
