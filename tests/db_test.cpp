// Data sources, the connection, back-end detection, recordsets, dialect forms and the
// shipped schema of both back ends.
#include "base/ProgramValues.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "db/SessionSettings.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

QString systemOdbcIni()
{
    return OdbcFolder() + QStringLiteral("/odbc.ini");
}

// Reads the file directly instead of asking the code under test. A missing section or key gives an
// empty text, so a comparison with a real value fails plainly.
QString iniValue(const QString& section, const QString& key)
{
    QSettings ini(systemOdbcIni(), QSettings::IniFormat);
    return ini.value(section + QLatin1Char('/') + key).toString();
}

// Tables and views of the connected database, each with its columns in order, lower case,
// sorted by table name.
QStringList schemaOutline(bool server)
{
    // Both queries yield the table name first and the column name second, in the column's declared
    // order, so one loop can read either. The desktop form leaves out SQLite's own tables, which
    // have no counterpart on the server.
    const QString sql = server
        ? QStringLiteral("select table_name as t, column_name as c from information_schema.columns "
                         "where table_schema = 'public' order by table_name, ordinal_position")
        : QStringLiteral("select m.name as t, p.name as c from sqlite_master m, pragma_table_info(m.name) p "
                         "where m.type in ('table', 'view') and m.name not like 'sqlite%' "
                         "order by m.name, p.cid");
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
    // The map orders the tables by their lower-case names, so the result does not depend on how
    // either database sorts text. Lowering is needed because PostgreSQL folds unquoted names to
    // lower case while SQLite keeps them as they were written.
    QMap<QString, QStringList> columns;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        columns[rs.value(0).toString().toLower()] << rs.value(1).toString().toLower();
    QStringList lines;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(','));
    return lines;
}

} // namespace

TEST(DataSource, MissingDataSourceIsCreatedForTheDesktopFileEvenWhenTheFileIsMissing)
{
    RecordingUserInterface ui;
    QTemporaryDir folder;
    ResetProgramValues();
    G().programFolder = folder.path();
    G().gDsn = QStringLiteral("QZRO_MISSING");
    // A source left over from an interrupted run would make EnsureDsn do nothing, so its absence
    // is made certain before the test goes on.
    ASSERT_FALSE(SystemDataSourceExists(G().gDsn));

    EnsureDsn(ui);

    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(SystemDataSourceExists(G().gDsn));
    EXPECT_EQ(iniValue(G().gDsn, QStringLiteral("Driver")), QStringLiteral("SQLite3"));
    EXPECT_EQ(iniValue(G().gDsn, QStringLiteral("Database")), QDir(folder.path()).filePath(QStringLiteral("QZ.db")));
    // This entry tells the SQLite driver not to create a database that is missing. Without it the
    // open below would succeed on a new empty file, and the lost database would show up only later
    // as missing tables.
    EXPECT_EQ(iniValue(G().gDsn, QStringLiteral("NoCreat")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(G().gDsn, QStringLiteral("BigInt")), QStringLiteral("1"));

    // The file is not there: the open fails with the driver's own text and creates nothing.
    QString error;
    // OpenDb returns true here although nothing was opened. Whether the connection stands has to
    // be read from the error text or from gConn.isOpen(), not from the return value; the wrong
    // password test below relies on the same rule.
    EXPECT_TRUE(OpenDb(ui, G().gDsn, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(G().gConn.isOpen());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("QZ.db"))));
    RemoveDsn(QStringLiteral("QZRO_MISSING"));
    ResetProgramValues();
}

TEST(DataSource, ExistingDataSourceIsLeftAlone)
{
    RecordingUserInterface ui;
    ResetProgramValues();
    // A folder that differs from the registered path makes a rewrite visible: if EnsureDsn touched
    // the entry, Database would no longer be /somewhere/else.db. Neither path has to exist,
    // because nothing is opened.
    G().programFolder = QStringLiteral("/nonexistent");
    G().gDsn = QStringLiteral("QZRO_EXISTING");
    AddSqliteDsn(G().gDsn, QStringLiteral("/somewhere/else.db"));

    EnsureDsn(ui);

    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(iniValue(G().gDsn, QStringLiteral("Database")), QStringLiteral("/somewhere/else.db"));
    RemoveDsn(G().gDsn);
    ResetProgramValues();
}

TEST(DataSource, ListsOnlyNamesBeginningWithThePrefixExactly)
{
    AddSqliteDsn(QStringLiteral("QZRO_LIST_A"), QStringLiteral("/a.db"));
    AddSqliteDsn(QStringLiteral("qzro_list_lower"), QStringLiteral("/b.db"));
    AddSqliteDsn(QStringLiteral("OTHER_LIST"), QStringLiteral("/c.db"));
    // The three names differ from the prefix in nothing, in case alone, and altogether. Membership
    // is tested rather than the whole list, since other tests or sessions may have sources
    // registered with the same prefix.
    const QStringList names = ListDataSources(QStringLiteral("QZRO"));
    EXPECT_TRUE(names.contains(QStringLiteral("QZRO_LIST_A")));
    EXPECT_FALSE(names.contains(QStringLiteral("qzro_list_lower")));
    EXPECT_FALSE(names.contains(QStringLiteral("OTHER_LIST")));
    for (const char* dsn : {"QZRO_LIST_A", "qzro_list_lower", "OTHER_LIST"})
        RemoveDsn(QLatin1String(dsn));
}

TEST(BackEnd, DriverTable)
{
    struct Case {
        const char* driver;
        const char* kind; // nullptr: not a known driver
    };
    // Driver file names are matched without regard to case. The PostgreSQL drivers share the kind
    // "MSQL" with SQLSRV32.DLL, so that kind means a server in general. The Jet and SQLite drivers
    // have their own upper-case file name as their kind. Unlisted and empty names give no value
    // rather than a default.
    const Case cases[] = {
        {"SQLSRV32.DLL", "MSQL"},         {"sqlsrv32.dll", "MSQL"},
        {"WOD50T.DLL", "SYB5"},           {"DBODBC7.DLL", "SYB5"},
        {"ODBCJT32.DLL", "ODBCJT32.DLL"}, {"sqlite3odbc.so", "SQLITE3ODBC.SO"},
        {"psqlodbcw.so", "MSQL"},         {"PSQLODBCA.SO", "MSQL"},
        {"libmyodbc8w.so", nullptr},      {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto kind = BackEndKindForDriver(QLatin1String(c.driver));
        if (c.kind)
            EXPECT_EQ(kind.value_or(QStringLiteral("<none>")), QLatin1String(c.kind)) << c.driver;
        else
            EXPECT_FALSE(kind.has_value()) << c.driver;
    }
}

TEST(BackEnd, UnreadableDriverAtStartEndsTheProgram)
{
    RecordingUserInterface ui;
    ResetProgramValues();
    G().gDsn = QStringLiteral("QZRO_NO_SUCH_SOURCE");
    // The end of the program arrives as an exception, so the message has to be shown before the
    // throw; the checks below find it already recorded. gDbType stays empty, so no back end is
    // assumed after a failed detection.
    EXPECT_THROW(DetectBackEnd(ui), ProgramEnded);
    ASSERT_FALSE(ui.messages.isEmpty());
    EXPECT_EQ(ui.last().text, QStringLiteral("ODBC Driver not found. Check your ODBC DSN configuration."));
    EXPECT_EQ(ui.last().icon, MessageIcon::Critical);
    EXPECT_TRUE(G().gDbType.isEmpty());

    // A driver name left from an earlier source that is not in the table ends it too.
    ui.clear();
    G().gOdbcDriverName = QStringLiteral("libmyodbc8w.so");
    EXPECT_THROW(DetectBackEnd(ui), ProgramEnded);
    ResetProgramValues();
}

class BothBackends : public ::testing::TestWithParam<Backend> {};

TEST_P(BothBackends, OpenDbDetectsTheBackEndAndSetsMenusAndPanel)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    ASSERT_TRUE(G().gConn.isOpen());
    const bool server = GetParam() == Backend::Server;
    EXPECT_EQ(G().gOdbcDriverName, server ? QStringLiteral("psqlodbcw.so") : QStringLiteral("sqlite3odbc.so"));
    EXPECT_EQ(G().gDbType, server ? QStringLiteral("MSQL") : QStringLiteral("SQLITE3ODBC.SO"));
    EXPECT_EQ(G().isServer(), server);
    // These items are enabled on the desktop and disabled on the server. value() also gives false
    // for an item that was never set, so the server side shows only that they are not enabled.
    EXPECT_EQ(ui.menus.value(QStringLiteral("mnuUtilities(0)")), !server);
    EXPECT_EQ(ui.menus.value(QStringLiteral("mnuUtilities(1)")), !server);
    EXPECT_EQ(ui.status.value(3), QStringLiteral("DB: ") + session.dsn());
    // Both values go into one arg() call, which fills the two places in a single pass. With two
    // chained calls, a password containing "%2" would have the source name put inside it.
    EXPECT_EQ(G().gConn.connectionString(),
              QStringLiteral("uid=QZUser;pwd=%1;dsn=%2").arg(G().settings.loginPassword, session.dsn()));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(BothBackends, WrongPasswordFailsWithTheServersTextOnTheServer)
{
    // Returning early counts as a pass, so the desktop variant of this test proves nothing about
    // logins.
    if (GetParam() == Backend::Desktop)
        return; // the desktop file has no login
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui, false);
    G().settings.loginPassword = QStringLiteral("not-the-password");
    QString error;
    EXPECT_TRUE(OpenDb(ui, session.dsn(), &error));
    // Only one word of the message is compared, in any case, because the rest is the server's own
    // wording. An empty gDbType below shows that a failed login leaves no back end recorded.
    EXPECT_TRUE(error.contains(QStringLiteral("password"), Qt::CaseInsensitive)) << error.toStdString();
    EXPECT_FALSE(G().gConn.isOpen());
    EXPECT_TRUE(G().gDbType.isEmpty());
}

TEST_P(BothBackends, OpenRecordsetCountsRowsAndLeavesCountAloneWhenEmptyOrFailing)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);

    Recordset rs;
    double count = 0;
    // After a successful open the recordset already stands on the first row, so values are read
    // without moveFirst. Rows are counted into a double, which the caller owns.
    OpenRecordset(ui, QStringLiteral("select PopType as p from tblsystem order by PopType"), rs, count);
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(rs.value(0).toInt(), 1);
    rs.moveNext();
    // Column names are found without regard to case: the query calls the column p and the lookup
    // asks for P. Code shared by both back ends depends on this, as they do not report the case of
    // names alike.
    EXPECT_EQ(rs.value(QStringLiteral("P")).toInt(), 2);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());

    // 7 is a value no query here could produce, so it shows whether count was written at all. An
    // empty result leaves it alone and is not an error: the recordset is open, at its end, and no
    // message appears. A caller must therefore set count before the call instead of expecting 0.
    count = 7;
    OpenRecordset(ui, QStringLiteral("select PopType as p from tblsystem where PopType = ?"), rs, count, {99});
    EXPECT_TRUE(rs.isOpen());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(count, 7);
    EXPECT_TRUE(ui.messages.isEmpty());

    // The recordset is still open from the query before. A failing statement has to close it, or
    // the caller would go on reading the old result as if it were the new one.
    OpenRecordset(ui, QStringLiteral("select nonsense from no_such_table"), rs, count);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(count, 7);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.last().text.isEmpty());

    // Messages are cleared so that the size of 1 below counts just the one from the closed
    // connection. The text is fixed, and so the same for both back ends.
    ui.clear();
    G().gConn.close();
    OpenRecordset(ui, QStringLiteral("select * from tblsystem"), rs, count);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(count, 7);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text, QStringLiteral("Operation is not allowed when the object is closed."));
}

TEST_P(BothBackends, ParametersCarryApostrophesAndSqlTextAsPlainValues)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // Pasted unquoted into a statement, the apostrophe after O would end the literal early and the
    // rest could run as a second statement. The row count of 2 at the end shows that the delete
    // remained text.
    const QString hostile = QStringLiteral("O'Brien'; delete from tblsystem; --");
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set office = ? where PopType = 1"), {hostile}));
    Recordset rs;
    ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select office as s from tblsystem where PopType = 1")));
    EXPECT_EQ(rs.value(0).toString(), hostile);
    // The same value is now written into the statement by Dialect::text, which doubles the
    // apostrophe. Finding exactly one row shows that the literal and the bound value are the same
    // text to the database.
    ASSERT_TRUE(rs.open(
        G().gConn, QStringLiteral("select count(*) as n from tblsystem where office = ") + Dialect::text(hostile)));
    EXPECT_EQ(rs.value(0).toInt(), 1);
    ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select count(*) as n from tblsystem")));
    EXPECT_EQ(rs.value(0).toInt(), 2);
}

// Texts a user or a file may give, each written into a statement by the dialect: it reads
// back as itself and compares as the same value bound as a parameter does, in every form
// the count conditions and the record filter use.
TEST_P(BothBackends, TextLiteralsReadBackAndCompareAsTheBoundValue)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    const Dialect d = Dialect::current();
    // The values cover an apostrophe, characters of three and four bytes in UTF-8, a mixture of
    // them, and text that looks like arg() places. The fifth literal is split after \x80 because a
    // hex escape takes in all hex digits that follow, and the b would be read as part of it.
    const char* const values[] = {"Newark",
                                  "O'Brien",
                                  "\xE6\xBC\xA2\xE5\xAD\x97",
                                  "\xF0\x9F\x98\x80",
                                  "a\xF0\x9F\x98\x80"
                                  "b'c \xE2\x82\xAC",
                                  "%2 X%1",
                                  ""};
    // The other row gets a fixed text that is none of the values, so the unequal and ordering
    // tests have a second row to judge and not just the one being varied.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set office = '~' where PopType = 2")));
    for (const char* v : values) {
        const QString value = QString::fromUtf8(v);
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set office = ? where PopType = 1"), {value}));
        const QString literal = d.textLiteral(value);
        Recordset rs;
        QString error;
        ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select %1 as v from tblsystem where PopType = 1").arg(literal),
                            {}, &error))
            << error.toStdString();
        EXPECT_EQ(rs.value(0).toString(), value);
        for (const char* test : {"office = %1", "office <> %1", "office < %1", "office >= %1", "office in (%1, 'zz')",
                                 "(office >= %1 and office <= %1)", "office || 'x' = %1 || 'x'"}) {
            // arg() replaces each %1 of the test in one pass and does not look again at what it
            // inserted, so the value "%2 X%1" arrives unchanged even in forms that use the place
            // twice.
            const QString byLiteral =
                QStringLiteral("select count(*) as n from tblsystem where ") + QLatin1String(test).arg(literal);
            const QString byParameter = QStringLiteral("select count(*) as n from tblsystem where ")
                + QString(QLatin1String(test)).replace(QStringLiteral("%1"), QStringLiteral("?"));
            QVariantList params;
            // One parameter for each question mark: the range form has two places and needs the
            // value twice, the others need it once.
            for (int i = 0; i < byParameter.count(QLatin1Char('?')); ++i)
                params << value;
            ASSERT_TRUE(rs.open(G().gConn, byLiteral, {}, &error)) << test << ": " << error.toStdString();
            // Must be read before the next open, which reuses the recordset and discards this
            // result.
            const int literalCount = rs.value(0).toInt();
            ASSERT_TRUE(rs.open(G().gConn, byParameter, params, &error)) << test << ": " << error.toStdString();
            EXPECT_EQ(literalCount, rs.value(0).toInt()) << test;
        }
    }
}

TEST_P(BothBackends, TransactionsCommitAndRollBack)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    {
        // commitAndContinue makes 'A' permanent and starts a new transaction at once, so the
        // second update belongs to that one. It is never committed, and leaving the block undoes
        // it in the destructor. The value is read after the block, when 'A' must be back.
        Transaction t(G().gConn);
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set ImportWS = 'A' where PopType = 1")));
        EXPECT_TRUE(t.commitAndContinue());
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set ImportWS = 'B' where PopType = 1")));
    } // rolled back
    Recordset rs;
    ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select ImportWS as w from tblsystem where PopType = 1")));
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("A"));
}

TEST_P(BothBackends, DialectFormsRunOnTheirBackEnd)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    const Dialect d = Dialect::current();
    EXPECT_EQ(d.isServer(), GetParam() == Backend::Server);
    // The quarter shows that realDivide does not fall into integer division, which would give 0
    // for 1 / 4. isNull is given a bare NULL and must be true there, so the third column is 1; a
    // comparison with = would be unknown and give 0.
    const QString sql = QStringLiteral("select %1 as a, %2 as b, %3 as c from tblsystem where PopType = 1")
                            .arg(d.iif(QStringLiteral("1 = 1"), QStringLiteral("'yes'"), QStringLiteral("'no'")),
                                 d.realDivide(QStringLiteral("1"), QStringLiteral("4")),
                                 d.iif(d.isNull(QStringLiteral("NULL")), QStringLiteral("1"), QStringLiteral("0")));
    Recordset rs;
    QString error;
    ASSERT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("yes"));
    EXPECT_DOUBLE_EQ(rs.value(1).toDouble(), 0.25);
    EXPECT_EQ(rs.value(2).toInt(), 1);
    // The column name contains an ampersand, so the statement is valid only if name() quotes it in
    // the way this back end accepts. The date literal is likewise compared by the database itself,
    // not as text in the test.
    ASSERT_TRUE(rs.open(G().gConn,
                        QStringLiteral("select count(*) as n from tblReportingSchedule where ")
                            + d.name(QStringLiteral("RptA&BStartDt")) + QStringLiteral(" >= ")
                            + d.dateLiteral(QDate(2020, 7, 1)),
                        {}, &error))
        << error.toStdString();
    EXPECT_GT(rs.value(0).toInt(), 0);
}

// Each job's settings are in force while its guard lives, and the session's own values
// are back afterwards.
TEST_P(BothBackends, SessionSettingsHoldForTheJobAndComeBack)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    const bool server = GetParam() == Backend::Server;
    const Engine engine = Engine::current();
    const auto read = [&](const QString& name) {
        Recordset rs;
        QString error;
        const QString sql =
            server ? QStringLiteral("select current_setting('%1') as v").arg(name) : QStringLiteral("pragma ") + name;
        EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
        return rs.eof() ? QString() : rs.value(0).toString();
    };
    // inForce runs parallel to settings, entry by entry, so reordering an engine's list means
    // reordering it here too. An empty list says that the job changes nothing on that back end.
    // For many groups the server goes from 4 to 6 in the third entry and gets a sixth setting,
    // while the desktop list stays the same.
    const struct {
        const char* job;
        QVector<SessionSetting> settings;
        QStringList inForce; // as the session reports them
    } jobs[] = {
        {"count run", engine.countRunSettings(),
         server ? QStringList{QStringLiteral("64MB"), QStringLiteral("off"), QStringLiteral("4"), QStringLiteral("100"),
                              QStringLiteral("0.01")}
                : QStringList{QStringLiteral("4")}},
        {"count run of many groups", engine.countRunSettings(Engine::CountGroups::Many),
         server ? QStringList{QStringLiteral("64MB"), QStringLiteral("off"), QStringLiteral("6"), QStringLiteral("100"),
                              QStringLiteral("0.01"), QStringLiteral("1MB")}
                : QStringList{QStringLiteral("4")}},
        {"import load", engine.importLoadSettings(), server ? QStringList{} : QStringList{QStringLiteral("-65536")}},
        {"import passes", engine.importPassSettings(), server ? QStringList{QStringLiteral("128MB")} : QStringList{}},
        {"sub-population assignment", engine.subPopulationSettings(),
         server ? QStringList{QStringLiteral("off"), QStringLiteral("4"), QStringLiteral("100"), QStringLiteral("0.01")}
                : QStringList{}},
        {"master index build", engine.masterIndexSettings(),
         server ? QStringList{} : QStringList{QStringLiteral("-16384"), QStringLiteral("4")}},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.job);
        // The loops below index both lists by the same number, so unequal lengths have to stop the
        // test here.
        ASSERT_EQ(job.settings.size(), job.inForce.size());
        QStringList before;
        for (const SessionSetting& s : job.settings)
            before << read(s.name);
        {
            // The guard needs a name: an unnamed one would be destroyed at the end of its own
            // statement, and the settings would be gone before the loop reads them.
            const SessionSettings guard(G().gConn, engine, job.settings);
            for (int i = 0; i < job.settings.size(); ++i)
                EXPECT_EQ(read(job.settings[i].name), job.inForce[i]) << job.settings[i].name.toStdString();
        }
        for (int i = 0; i < job.settings.size(); ++i) {
            // Gives the next check its meaning: if the value in force equalled the earlier one,
            // coming back to it would prove nothing.
            EXPECT_NE(before[i], job.inForce[i]);
            EXPECT_EQ(read(job.settings[i].name), before[i]) << job.settings[i].name.toStdString();
        }
    }
}

TEST(Dialect, Renderings)
{
    const Dialect desk(false), server(true);
    // Only the server kind selects the server. An empty type, as it stands before any connection,
    // and the SQLite driver's kind both give the desktop dialect.
    EXPECT_EQ(Dialect::forType(QStringLiteral("MSQL")).isServer(), true);
    EXPECT_EQ(Dialect::forType(QString()).isServer(), false);
    EXPECT_EQ(Dialect::forType(QStringLiteral("SQLITE3ODBC.SO")).isServer(), false);
    EXPECT_EQ(desk.dateLiteral(QDate(2005, 3, 9)), QStringLiteral("'2005-03-09'"));
    EXPECT_EQ(server.dateLiteral(QDate(2005, 3, 9)), QStringLiteral("'2005-03-09'"));
    EXPECT_EQ(desk.iif("a", "b", "c"), QStringLiteral("iif(a, b, c)"));
    EXPECT_EQ(server.iif("a", "b", "c"), QStringLiteral("case when a then b else c end"));
    EXPECT_EQ(desk.emptyTable("t"), QStringLiteral("delete from t"));
    EXPECT_EQ(server.emptyTable("t"), QStringLiteral("TRUNCATE TABLE t"));
    // A name is quoted when it could not stand bare, because of a sign, a leading digit or a
    // reserved word such as Desc; SSN stays as it is. The server form is lowered inside the
    // quotes, since PostgreSQL stores unquoted names in lower case and a quoted name has to match
    // exactly.
    EXPECT_EQ(desk.name("Vet/VietnamEra"), QStringLiteral("[Vet/VietnamEra]"));
    EXPECT_EQ(server.name("Vet/VietnamEra"), QStringLiteral("\"vet/vietnamera\""));
    EXPECT_EQ(server.name("EIN+1in-1"), QStringLiteral("\"ein+1in-1\""));
    EXPECT_EQ(desk.name("Desc"), QStringLiteral("[Desc]"));
    EXPECT_EQ(server.name("SSN"), QStringLiteral("SSN"));
    EXPECT_EQ(desk.name("1sub5"), QStringLiteral("[1sub5]"));
    EXPECT_EQ(server.name("1stQTRPriorRegAmt"), QStringLiteral("\"1stqtrpriorregamt\""));
    EXPECT_EQ(Dialect::text("O'Brien"), QStringLiteral("'O''Brien'"));
    // Always quoted: names a database reports, whatever they hold.
    const auto always = Dialect::Quote::Always;
    EXPECT_EQ(desk.name("SSN", always), QStringLiteral("[SSN]"));
    EXPECT_EQ(server.name("SSN", always), QStringLiteral("\"ssn\""));
    // Square brackets offer no way to write a closing bracket inside them, so the desktop changes
    // to double quotes for such a name. Within double quotes a quote is doubled, as the server
    // case shows.
    EXPECT_EQ(desk.name("a]b", always), QStringLiteral("\"a]b\""));
    EXPECT_EQ(server.name("a\"b", always), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(desk.name("SSNP/F"), QStringLiteral("[SSNP/F]"));
    EXPECT_EQ(desk.name("Vet.Tot"), QStringLiteral("[Vet.Tot]"));
}

TEST(Dialect, TextLiteralsBeyondSixteenBitsAreBytesOnTheDesktopOnly)
{
    const Dialect desk(false), server(true);
    // Characters up to 16 bits, such as the three bytes E6 BC A2, stay in a plain literal. One
    // beyond that turns the whole text into its UTF-8 bytes on the desktop: O is 4F, the
    // apostrophe 27, and F09F9880 follows. In byte form the apostrophe is not doubled; in the
    // server's quoted form it still is.
    const struct {
        const char* value;
        const char* desk;
        const char* server;
    } cases[] = {
        {"Newark", "'Newark'", "'Newark'"},
        {"O'Brien", "'O''Brien'", "'O''Brien'"},
        {"\xE6\xBC\xA2", "'\xE6\xBC\xA2'", "'\xE6\xBC\xA2'"},
        {"\xF0\x9F\x98\x80", "CAST(X'F09F9880' AS TEXT)", "'\xF0\x9F\x98\x80'"},
        {"O'\xF0\x9F\x98\x80", "CAST(X'4F27F09F9880' AS TEXT)", "'O''\xF0\x9F\x98\x80'"},
        {"", "''", "''"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(desk.textLiteral(QString::fromUtf8(c.value)), QString::fromUtf8(c.desk)) << c.value;
        EXPECT_EQ(server.textLiteral(QString::fromUtf8(c.value)), QString::fromUtf8(c.server)) << c.value;
    }
}

TEST(Schema, EveryShippedFileIsListedOnceForBothBackEnds)
{
    QFile list(QStringLiteral(QZ_SOURCE_DIR "/db/sql/files.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList listed;
    for (const QString& line : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
            listed << line.trimmed();
    for (const char* folder : {"sqlite", "postgres"}) {
        QStringList present = QDir(QStringLiteral(QZ_SOURCE_DIR "/db/sql/") + QLatin1String(folder))
                                  .entryList({QStringLiteral("*.sql")}, QDir::Files);
        // Both lists are sorted because the file list has an order of its own while the folder has
        // none worth comparing. Equality works in both directions: a file missing from the list, a
        // listed file missing from the folder and a name listed twice each make the two differ.
        QStringList sorted = listed;
        present.sort();
        sorted.sort();
        EXPECT_EQ(present, sorted) << folder;
    }
}

TEST(Schema, BothBackEndsHoldTheSameTablesAndColumnsInTheSameOrder)
{
    RecordingUserInterface ui;
    QStringList desktop, server;
    {
        // Each session has its own block so that the desktop one has ended before the server one
        // begins. Both work through the shared G().gConn, and schemaOutline reads whichever
        // database that is connected to.
        BackendSession session(Backend::Desktop, ui);
        desktop = schemaOutline(false);
    }
    {
        BackendSession session(Backend::Server, ui);
        server = schemaOutline(true);
    }
    // Two empty outlines would be equal, so a query that failed on both sides could pass the
    // comparison without this check.
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_EQ(desktop.join(QLatin1Char('\n')).toStdString(), server.join(QLatin1Char('\n')).toStdString());
}

// The prefix is left empty, so test names start with the suite itself, and BackendName supplies
// the ending that tells the two runs of each test apart.
INSTANTIATE_TEST_SUITE_P(, BothBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
