// Sign-in and reporting parameters: quarter arithmetic, date texts, the record filter,
// the menus by population, the sign-in commit and LoadGlobals on both back ends.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/WorkstationName.h"
#include "counts/CountExportFile.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "dev/SummaryUpload.h"
#include "import/ReportedCounts.h"
#include "signin/DateText.h"
#include "signin/LoadGlobals.h"
#include "signin/MenuTable.h"
#include "signin/QuarterDates.h"
#include "signin/RecordFilter.h"
#include "signin/SignInCommit.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SubmissionFile.h"
#include "tests/support/TestEnvironment.h"
#include "validation/RvSummaryUpload.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// The leading digit is the population number that reaches PopType. The text after the dash keeps
// its leading blank, which is why the caption expected further down has two spaces: "Population 1
// -  9002 A-D, VETS 200 A-C".
const QString kPop1 = QStringLiteral("1- 9002 A-D, VETS 200 A-C");
const QString kPop2 = QStringLiteral("2- 9002 E");

// Comparing std::string values lets the assertions take plain literals and print readable text on
// failure. A null QString and an empty one both become "", so a comparison through s() cannot tell
// them apart; dateText and text below mark database nulls for that reason.
std::string s(const QString& text)
{
    return text.toStdString();
}

// Stands in for the windows around the commit; LoadGlobals gets the fields' texts as the
// sign-in window would hand them.
class FakeHost : public SignInHost {
public:
    // Both arguments are kept as references, so the interface and the fields must outlive the
    // host. The fields are read when loadGlobals runs, not when the host is built.
    FakeHost(UserInterface& ui, const SignInFields& fields) : m_ui(ui), m_fields(fields) {}

    void setMainCaption(const QString& text) override
    {
        caption = text;
        calls << QStringLiteral("caption");
    }
    void loadGlobals() override
    {
        // The call is logged before LoadGlobals runs, so the list shows the order of entry even
        // when loading fails. The result of LoadGlobals is not passed on; a failure shows in the
        // messages of the user interface.
        calls << QStringLiteral("loadGlobals");
        LoadGlobals(m_ui, {m_fields.period, m_fields.periodListText, m_fields.abStart, m_fields.abEnd},
                    [this](bool on) { tipsMark = on; });
    }
    // Answers with the mark that LoadGlobals set through the callback above, so whether the commit
    // opens the tip window depends on the showtips value of the stored row. The question is not
    // logged in calls, because just the actions are compared.
    bool showTipsChecked() override { return tipsMark; }
    void showTipWindow() override { calls << QStringLiteral("tips"); }
    void closeStaleWindows() override { calls << QStringLiteral("close"); }

    QStringList calls;
    QString caption;
    bool tipsMark = false;

private:
    UserInterface& m_ui;
    const SignInFields& m_fields;
};

// Gives a complete set of fields that the commit accepts for 200201. The date ranges stay the same
// whatever quarter is passed, so a test of another quarter sets its own A/B dates where they
// matter. Office, case manager and user field stay empty, which means no record filter.
SignInFields fieldsFor(const QString& population, const QString& quarter)
{
    SignInFields f;
    f.population = population;
    f.period = quarter;
    f.periodListText = quarter;
    f.abStart = QStringLiteral("7/1/2002");
    f.abEnd = QStringLiteral("9/30/2002");
    f.cdStart = QStringLiteral("10/1/2001");
    f.cdEnd = QStringLiteral("12/31/2001");
    f.retStart = QStringLiteral("7/1/2001");
    f.retEnd = QStringLiteral("9/30/2001");
    f.state = QStringLiteral("NJ");
    return f;
}

// The commit runs against a plain FakeHost made here, and hostOut merely receives a copy of what
// was recorded. A derived host passed as hostOut would never have its overrides called; the test
// with two workstations calls CommitSignIn directly for that reason.
bool commit(RecordingUserInterface& ui, const SignInFields& f, bool changeMode = false, FakeHost* hostOut = nullptr)
{
    FakeHost host(ui, f);
    const bool ok = CommitSignIn(ui, f, changeMode, host);
    if (hostOut) {
        // The members are copied one by one because FakeHost holds references and therefore has no
        // copy assignment.
        hostOut->calls = host.calls;
        hostOut->caption = host.caption;
        hostOut->tipsMark = host.tipsMark;
    }
    return ok;
}

// The population's tblsystem row, each column by its position.
QVariantList systemRow(int population)
{
    // "SELECT *" makes the indexes used by the tests follow the column order of the table, so a
    // column added in the middle of tblsystem shifts them. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("SELECT * from tblsystem where PopType=?"), {population}, &error))
        << s(error);
    // A missing row gives an empty list, so callers check the size before they index into it.
    return rs.eof() ? QVariantList() : rs.rows().first();
}

// Brings a stored date to the short form the sign-in fields use, whether the back end returns text
// or a date. A null becomes "<null>", which keeps it apart from an empty text.
QString dateText(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : ShortDateText(DateFromValue(v));
}

QString text(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// The ASSERT leaves this helper but not the test that called it: after a failed statement the test
// is marked as failed and still runs on.
void run(const QString& sql, const QVariantList& params = {})
{
    const ExecResult r = G().gConn.execute(sql, params);
    ASSERT_TRUE(r.ok) << s(sql) << ": " << s(r.error);
}

// The parameter is the back end, so each TEST_P of this fixture runs once on the desktop database
// and once on the server. Tests call server() where the two are expected to differ, as with the
// utilities menu.
class BothBackends : public ::testing::TestWithParam<Backend> {
protected:
    bool server() const { return GetParam() == Backend::Server; }
};

} // namespace

// ---------------------------------------------------------------- quarter arithmetic

TEST(Quarter, DatesAndProgramYear)
{
    // The calendar dates take the year of the quarter text literally. The period dates apply the
    // program year, which starts in July, so quarters 03 and 04 fall in the following calendar
    // year.
    struct Case {
        const char* quarter;
        bool valid;
        const char* calendarStart; // GetQuarterDates, calendar year of the text
        const char* calendarEnd;
        const char* periodStart; // program-year rule applied
        const char* periodEnd;
        const char* endYmd;
    };
    // For 200203 the quarter is January to March. GetQuarterDates keeps 2002 and gives 1/1/2002 to
    // 3/31/2002, while GetReportingPeriod moves to 2003 and gives 1/1/2003 to 3/31/2003 with the
    // end 20030331. For 200201 and 200202 both functions give the same dates.
    const Case cases[] = {
        {"200201", true, "7/1/2002", "9/30/2002", "7/1/2002", "9/30/2002", "20020930"},
        {"200202", true, "10/1/2002", "12/31/2002", "10/1/2002", "12/31/2002", "20021231"},
        {"200203", true, "1/1/2002", "3/31/2002", "1/1/2003", "3/31/2003", "20030331"},
        {"200204", true, "4/1/2002", "6/30/2002", "4/1/2003", "6/30/2003", "20030630"},
        {"202704", true, "4/1/2027", "6/30/2027", "4/1/2028", "6/30/2028", "20280630"},
        {"200205", false, "", "", "", "", ""},
        {"200200", false, "", "", "", "", ""},
        {"000001", false, "", "", "", "", ""}, // there is no year 0
        {"20a201", false, "", "", "", "", ""},
        {"abcd03", false, "", "", "", "", ""},
        {"2002", false, "", "", "", "", ""},
        {"", false, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quarter);
        // The outputs start as "x" so that the refused quarters prove something: the table expects
        // empty texts there, so GetQuarterDates has to clear both outputs and not just return
        // false.
        QString start = QStringLiteral("x"), end = QStringLiteral("x");
        EXPECT_EQ(GetQuarterDates(QLatin1String(c.quarter), &start, &end), c.valid);
        EXPECT_EQ(s(start), c.calendarStart);
        EXPECT_EQ(s(end), c.calendarEnd);
        ReportingPeriod period;
        EXPECT_EQ(GetReportingPeriod(QLatin1String(c.quarter), &period), c.valid);
        // After a refusal the contents of the period are not checked, so callers should rely on
        // the return value and not on empty members.
        if (c.valid) {
            EXPECT_EQ(s(period.startText), c.periodStart);
            EXPECT_EQ(s(period.endText), c.periodEnd);
            EXPECT_EQ(s(period.endYmd), c.endYmd);
        }
    }
}

// ---------------------------------------------------------------- date texts

TEST(DateText, CheckRewritesDatesAndEmptiesTheRest)
{
    // Needed because a text of month and day without a year, such as "0115", is completed with the
    // current year.
    const QString thisYear = QString::number(QDate::currentDate().year());
    struct Case {
        QString in;
        bool notADate;
        QString out;
    };
    // Digits without separators are split by position: 01152003 is month 01, day 15, year 2003. In
    // 01151 the fifth digit does not count, so it gives the same date as 0115. A day that the
    // calendar does not have is refused in both notations, as 02302003 and 2/30/2003 show.
    const Case cases[] = {
        {QStringLiteral("1/15/2003"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("01/15/2003"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("Jan 15, 2003"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("January 15, 2003"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("15 Jan 2003"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("1/15/2003 10:30 AM"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("2003-01-15"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("01152003"), false, QStringLiteral("1/15/2003")},
        {QStringLiteral("011503"), false, QStringLiteral("1/15/1903")},
        {QStringLiteral("011500"), false, QStringLiteral("1/15/2000")},
        {QStringLiteral("0115"), false, QStringLiteral("1/15/") + thisYear},
        {QStringLiteral("01151"), false, QStringLiteral("1/15/") + thisYear},
        {QStringLiteral("02302003"), true, QString()},
        {QStringLiteral("13152003"), true, QString()},
        {QStringLiteral("2/30/2003"), true, QString()},
        {QStringLiteral("1"), true, QString()},
        {QStringLiteral("1/"), true, QString()},
        {QStringLiteral("Foo 15, 2003"), true, QString()},
        {QStringLiteral("x' or 1=1 --"), true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(s(c.in));
        RecordingUserInterface ui;
        // Busy state and status text are set beforehand so that the checks below can see them
        // being reset, which has to happen for accepted and for refused texts.
        ui.setBusy(true);
        ui.setStatusText(1, QStringLiteral("busy"));
        QString value = c.in;
        // Mind the sense of the result: true means the text is not a date. The text is passed by
        // reference and is rewritten to the short form or emptied.
        EXPECT_EQ(CheckDateText(value, ui), c.notADate);
        EXPECT_EQ(s(value), s(c.out));
        EXPECT_FALSE(ui.busy_);
        EXPECT_EQ(s(ui.status.value(1)), "");
        // A refused text raises no message from CheckDateText; the return value and the emptied
        // text are the signals, and the caller decides what the user is told.
        EXPECT_TRUE(ui.messages.isEmpty());
    }

    // The empty text is accepted and nothing else happens.
    RecordingUserInterface ui;
    ui.setBusy(true);
    QString empty;
    EXPECT_FALSE(CheckDateText(empty, ui));
    EXPECT_TRUE(empty.isEmpty());
    // Busy is still on and no status text was written, unlike in the loop above: an empty text
    // returns before the reset is reached.
    EXPECT_TRUE(ui.busy_);
    EXPECT_TRUE(ui.statusHistory.isEmpty());
}

// ---------------------------------------------------------------- record filter

TEST(RecordFilter, TextsForEachCombination)
{
    // The condition is SQL ready to stand after "where", with the values quoted inside it. The
    // text is the wording for people, without quotes.
    struct Case {
        const char* office;
        const char* caseMgr;
        const char* userField;
        const char* condition;
        const char* text;
    };
    // Both results end in one blank, and the comparisons include it. With X and Z chosen and no
    // case manager, the parts are joined as "Office='X' and USERFIELD='Z' ", so an empty choice in
    // the middle leaves no second "and" behind.
    const Case cases[] = {
        {"", "", "", "", ""},
        {"X", "", "", "Office='X' ", "Office = X "},
        {"", "Y", "", "CaseMgr='Y' ", "CaseMgr = Y "},
        {"", "", "Z", "USERFIELD='Z' ", "USERFIELD = Z "},
        {"X", "", "Z", "Office='X' and USERFIELD='Z' ", "Office = X and USERFIELD = Z "},
        {"X", "Y", "", "Office='X' and CaseMgr='Y' ", "Office = X and CaseMgr = Y "},
        {"X", "Y", "Z", "Office='X' and CaseMgr='Y' and USERFIELD='Z' ",
         "Office = X and CaseMgr = Y and USERFIELD = Z "},
        // A value ending in "and" keeps its letters; only the last joiner goes.
        {"Rand", "", "", "Office='Rand' ", "Office = Rand "},
        {"Rand", "Brand", "", "Office='Rand' and CaseMgr='Brand' ", "Office = Rand and CaseMgr = Brand "},
        {"", "", "Rand", "USERFIELD='Rand' ", "USERFIELD = Rand "},
        // Apostrophes are doubled in the condition and shown once in the words.
        {"O'Brien", "", "", "Office='O''Brien' ", "Office = O'Brien "},
        {"", "x' or 1=1 --", "", "CaseMgr='x'' or 1=1 --' ", "CaseMgr = x' or 1=1 -- "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.office) + "|" + c.caseMgr + "|" + c.userField);
        const RecordFilter f = BuildRecordFilter(QString::fromUtf8(c.office), QString::fromUtf8(c.caseMgr),
                                                 QString::fromUtf8(c.userField));
        EXPECT_EQ(s(f.condition), c.condition);
        EXPECT_EQ(s(f.text), c.text);
    }
}

TEST_P(BothBackends, RecordFilterOfTheCommittedChoicesMatchesExactlyTheChosenValue)
{
    RecordingUserInterface ui;
    // The session is declared after the user interface it is given, so it is destroyed first and
    // the interface is still there while the session closes.
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");

    // Nothing chosen: no filter.
    RebuildRecordFilter(ui, QString(), QString(), QString());
    EXPECT_EQ(s(G().gRecFilter), "");
    EXPECT_EQ(s(G().gRecFilterText), "");
    EXPECT_EQ(s(ui.status.value(5)), "Filter (OFF)");

    // The offices are close neighbours on purpose. O'Brien, OBrien and O''Brien differ just in
    // their apostrophes, so wrong doubling would find another row or none. The text with "or 1=1"
    // would match all seven rows if it were not quoted properly, and x and R are beginnings of
    // other values, which a prefix match would mix up.
    const QStringList offices = {
        QStringLiteral("O'Brien"), QStringLiteral("OBrien"), QStringLiteral("O''Brien"), QStringLiteral("x' or 1=1 --"),
        QStringLiteral("x"),       QStringLiteral("Rand"),   QStringLiteral("R")};
    // The values are bound as parameters, so the rows hold the exact texts and do not depend on
    // the quoting under test. Case manager and user field are the same in each row, which leaves
    // the office as the one thing that tells them apart.
    for (int i = 0; i < offices.size(); ++i)
        run(QStringLiteral("insert into tblQZMaster1 (OBS, Office, CaseMgr, UserField) values (?, ?, ?, ?)"),
            {i + 1, offices[i], QStringLiteral("cm"), QStringLiteral("uf")});

    for (const QString& office : offices) {
        SCOPED_TRACE(s(office));
        RebuildRecordFilter(ui, office, QString(), QStringLiteral("uf"));
        EXPECT_EQ(s(G().gRecFilterText),
                  s(QStringLiteral("Office = ") + office + QStringLiteral(" and USERFIELD = uf ")));
        EXPECT_EQ(s(ui.status.value(5)), "Filter (ON)");
        Recordset rs;
        QString error;
        // The filter is joined to the query as text, without parameters, so its own quoting has to
        // be valid on the back end in use. On failure the filter is printed with the database
        // error.
        ASSERT_TRUE(
            rs.open(G().gConn, QStringLiteral("select Office from tblQZMaster1 where ") + G().gRecFilter, {}, &error))
            << s(error) << " / " << s(G().gRecFilter);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(s(rs.value(0).toString()), s(office));
    }

    // Choices taken back: the filter goes.
    RebuildRecordFilter(ui, QStringLiteral(""), QString(), QString());
    EXPECT_EQ(s(G().gRecFilter), "");
    EXPECT_EQ(s(G().gRecFilterText), "");
    EXPECT_EQ(s(ui.status.value(5)), "Filter (OFF)");
}

// ---------------------------------------------------------------- the commit's statements

TEST(SignInStatements, ShapesOfBothDialects)
{
    SignInFields f = fieldsFor(kPop1, QStringLiteral("200201"));
    ReportingPeriod period;
    ASSERT_TRUE(GetReportingPeriod(f.period, &period));

    // Column names that contain "&" need quoting: brackets on the desktop, double quotes and lower
    // case on the server. The population is written into the statement as a literal, while the
    // fifteen other values are bound. Office and case manager are each bound twice, for their own
    // columns and for the temp columns.
    const QString deskMain = QStringLiteral(
        "update tblsystem set Period=?,PopType='1',ReportingPeriodStart=?,ReportingPeriodEnd=?,[rptA&BStartDt]=?,"
        "[rptA&BEndDt]=?,[rptC&DStartDt]=?,[rptC&DendDt]=?,state=?,office=?,CaseMgr=?,tempoffice=?,TempCaseMgr=?,"
        "[RptC&DStartDtRetention]=?,[RptC&DEndDtRetention]=?,userfield=? where poptype = 1");
    const QString serverMain = QStringLiteral(
        "update tblsystem set Period=?,PopType='1',ReportingPeriodStart=?,ReportingPeriodEnd=?,\"rpta&bstartdt\"=?,"
        "\"rpta&benddt\"=?,\"rptc&dstartdt\"=?,\"rptc&denddt\"=?,state=?,office=?,CaseMgr=?,tempoffice=?,TempCaseMgr=?,"
        "\"rptc&dstartdtretention\"=?,\"rptc&denddtretention\"=?,userfield=? where poptype = 1");

    for (bool server : {false, true}) {
        SCOPED_TRACE(server ? "server" : "desktop");
        const auto withRetention = SignInStatements(f, period, QStringLiteral("1"), Dialect(server));
        // With a retention start one statement is enough. The size is asserted because the next
        // lines index into the list.
        ASSERT_EQ(withRetention.size(), 1);
        EXPECT_EQ(s(withRetention[0].sql), s(server ? serverMain : deskMain));
        ASSERT_EQ(withRetention[0].params.size(), 15);
        // The quarter is bound first and read as a number, and the period start as a date, so the
        // order of the parameters has to follow the order of the columns in the statement.
        EXPECT_EQ(withRetention[0].params[0].toLongLong(), 200201);
        EXPECT_EQ(withRetention[0].params[1].toDate(), QDate(2002, 7, 1));

        SignInFields noRetention = f;
        // Clearing the start alone switches to two statements, although the retention end is still
        // filled: the first sets both retention columns to Null and the second stores the rest.
        noRetention.retStart.clear();
        const auto without = SignInStatements(noRetention, period, QStringLiteral("1"), Dialect(server));
        ASSERT_EQ(without.size(), 2);
        EXPECT_EQ(
            s(without[0].sql),
            server
                ? "update tblsystem set \"rptc&denddtretention\"= Null,\"rptc&dstartdtretention\"= Null where poptype "
                  "= 1"
                : "update tblsystem set [RptC&DEndDtRetention]= Null,[RptC&DStartDtRetention]= Null where poptype = 1");
        // The second statement is the full one without its retention pair, so the expectation is
        // made by cutting that pair out. Two placeholders go with it, which takes the parameters
        // from 15 to 13.
        QString expected = server ? serverMain : deskMain;
        expected.remove(server ? QStringLiteral("\"rptc&dstartdtretention\"=?,\"rptc&denddtretention\"=?,")
                               : QStringLiteral("[RptC&DStartDtRetention]=?,[RptC&DEndDtRetention]=?,"));
        EXPECT_EQ(s(without[1].sql), s(expected));
        EXPECT_EQ(without[1].params.size(), 13);
    }
}

// ---------------------------------------------------------------- the commit on a database

TEST_P(BothBackends, CommitStoresTheRowAsTyped)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);

    struct Case {
        const char* name;
        SignInFields fields;
        int population;
        // Expected stored texts by column position.
        const char* cdStart;
        const char* cdEnd;
        const char* retStart;
        const char* retEnd;
    };
    // 200303 lies in program year 2003, so its dates are 1/1/2004 to 3/31/2004. The C/D start is
    // left empty while the end is filled: an incomplete C/D pair is accepted, and the empty side
    // is stored as Null.
    SignInFields apostrophes = fieldsFor(kPop2, QStringLiteral("200303"));
    apostrophes.abStart = QStringLiteral("1/1/2004");
    apostrophes.abEnd = QStringLiteral("3/31/2004");
    apostrophes.cdStart.clear();
    apostrophes.cdEnd = QStringLiteral("6/30/2003");
    // Apostrophes, comment dashes and a semicolon would each change the statement if these values
    // were joined into it. The checks on the row expect them back letter for letter.
    apostrophes.state = QStringLiteral("N'J");
    apostrophes.office = QStringLiteral("O'Brien");
    apostrophes.caseMgr = QStringLiteral("x' or 1=1 --");
    apostrophes.userField = QStringLiteral("'; delete from tblsystem; --");

    SignInFields noRetentionStart = fieldsFor(kPop1, QStringLiteral("200201"));
    // Without a start the retention end is not stored either: both columns are expected to be Null
    // although retEnd holds 9/30/2001.
    noRetentionStart.retStart.clear();
    noRetentionStart.retEnd = QStringLiteral("9/30/2001");
    noRetentionStart.cdStart.clear();
    noRetentionStart.cdEnd.clear();

    // The opposite case keeps the pair in the statement, so the start is stored and the missing
    // end becomes an empty text, not Null. The table below therefore expects "" here and "<null>"
    // in the case above.
    SignInFields retentionStartOnly = fieldsFor(kPop1, QStringLiteral("200204"));
    retentionStartOnly.abStart = QStringLiteral("4/1/2003");
    retentionStartOnly.abEnd = QStringLiteral("6/30/2003");
    retentionStartOnly.retEnd.clear();

    const Case cases[] = {
        {"defaults of 200201", fieldsFor(kPop1, QStringLiteral("200201")), 1, "10/1/2001", "12/31/2001", "7/1/2001",
         "9/30/2001"},
        {"apostrophes, population 2", apostrophes, 2, "<null>", "6/30/2003", "7/1/2001", "9/30/2001"},
        {"no retention start", noRetentionStart, 1, "<null>", "<null>", "<null>", "<null>"},
        {"retention start only", retentionStartOnly, 1, "10/1/2001", "12/31/2001", "7/1/2001", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        FakeHost host(ui, c.fields);
        ASSERT_TRUE(commit(ui, c.fields, false, &host)) << s(ui.texts().join(QLatin1Char('|')));
        const QVariantList row = systemRow(c.population);
        // The checks below address columns by position up to index 17, so a row of another width
        // must stop the test first.
        ASSERT_EQ(row.size(), 19);
        ReportingPeriod period;
        GetReportingPeriod(c.fields.period, &period);
        EXPECT_EQ(row[0].toLongLong(), c.fields.period.toLongLong());
        EXPECT_EQ(row[1].toInt(), c.population);
        EXPECT_EQ(s(dateText(row[2])), s(period.startText));
        EXPECT_EQ(s(dateText(row[3])), s(period.endText));
        EXPECT_EQ(s(text(row[4])), s(c.fields.state));
        EXPECT_EQ(s(dateText(row[5])), s(c.fields.abStart));
        EXPECT_EQ(s(dateText(row[6])), s(c.fields.abEnd));
        EXPECT_EQ(s(dateText(row[7])), c.cdStart);
        EXPECT_EQ(s(dateText(row[8])), c.cdEnd);
        EXPECT_EQ(s(text(row[9])), s(c.fields.office));
        EXPECT_EQ(s(text(row[10])), s(c.fields.caseMgr));
        EXPECT_EQ(s(text(row[11])), s(c.fields.userField));
        // Columns 12 and 13 are the temp copies of office and case manager, which the commit fills
        // with the same values as columns 9 and 10.
        EXPECT_EQ(s(text(row[12])), s(c.fields.office));
        EXPECT_EQ(s(text(row[13])), s(c.fields.caseMgr));
        // Columns 14 and 15 are the import flag and the workstation that set it; after a sign-in
        // they are 0 and empty.
        EXPECT_EQ(row[14].toInt(), 0);
        EXPECT_EQ(s(text(row[15])), "");
        // The retention columns are compared as plain text, without the date conversion used for
        // columns 2, 3 and 5 to 8, so these two have to be stored in the form 7/1/2001.
        EXPECT_EQ(s(text(row[16])), c.retStart);
        EXPECT_EQ(s(text(row[17])), c.retEnd);
        // Dates are stored as real dates: 'yyyy-mm-dd' text on the desktop, date on the server.
        Recordset raw;
        // The cast happens inside the database, so the test sees the stored form before a driver
        // or helper can convert it. The A/B column contains "&" and therefore gets its quoted name
        // from the dialect.
        ASSERT_TRUE(raw.open(G().gConn,
                             QStringLiteral("select cast(ReportingPeriodEnd as varchar(10)) as e, cast(")
                                 + Dialect::current().name(QStringLiteral("rptA&BStartDt"))
                                 + QStringLiteral(" as varchar(10)) as a from tblsystem where PopType=?"),
                             {c.population}));
        EXPECT_EQ(s(raw.value(0).toString()), s(period.end.toString(Qt::ISODate)));
        EXPECT_EQ(s(raw.value(1).toString()), s(ParseDateText(c.fields.abStart).toString(Qt::ISODate)));
    }
    // Both rows are still there: no text reached the statements as SQL.
    Recordset rs;
    ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select count(*) as n from tblsystem")));
    EXPECT_EQ(rs.value(0).toInt(), 2);
}

TEST_P(BothBackends, CommitSetsTheProgramValuesTheMainWindowAndTheTidyRows)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // Another workstation's import mark, Null filter values in the other row.
    run(QStringLiteral("update tblsystem set importflag = -1, ImportWS = 'OTHER' where PopType = 1"));
    run(QStringLiteral("update tblsystem set office = null, casemgr = null, userfield = null where PopType = 2"));

    // The fields combine a cleared retention start with a filled end, a chosen office and a state
    // other than the default, so the checks below can tell committed values from defaults.
    SignInFields f = fieldsFor(kPop1, QStringLiteral("200201"));
    f.retStart.clear();
    f.retEnd = QStringLiteral("9/30/2001");
    f.office = QStringLiteral("North");
    f.state = QStringLiteral("PA");
    FakeHost host(ui, f);
    ASSERT_TRUE(commit(ui, f, false, &host)) << s(ui.texts().join(QLatin1Char('|')));
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));

    const ProgramValues& g = G();
    EXPECT_EQ(s(g.gReportingPeriodStart), "7/1/2002");
    EXPECT_EQ(s(g.gReportingPeriodEnd), "9/30/2002");
    EXPECT_EQ(s(g.gRptPeriodEndYmd), "20020930");
    EXPECT_EQ(s(g.gPopType), "1");
    EXPECT_EQ(s(g.gPrevPopType), "1");
    // The A/B dates are kept as dates and the C/D and retention dates as texts, which is why the
    // two groups are compared differently.
    EXPECT_EQ(g.gRptABStart, QDate(2002, 7, 1));
    EXPECT_EQ(g.gRptABEnd, QDate(2002, 9, 30));
    EXPECT_EQ(s(g.gRptCDStart), "10/1/2001");
    EXPECT_EQ(s(g.gRptCDEnd), "12/31/2001");
    EXPECT_EQ(s(g.gRptCDRetStart), "");
    EXPECT_EQ(s(g.gRptCDRetEnd), "9/30/2001"); // kept although the row drops it
    EXPECT_EQ(s(g.gState), "PA");
    EXPECT_EQ(s(g.gPeriod), "200201");
    EXPECT_EQ(s(g.gProgramYear), "2002");
    EXPECT_EQ(s(g.gWSID), s(GetWorkstationName()));
    EXPECT_EQ(s(g.gRecFilter), "Office='North' ");
    EXPECT_EQ(s(g.gRecFilterText), "Office = North ");

    EXPECT_EQ(s(host.caption), "Quazeni - Data Validation System (For Population 1 -  9002 A-D, VETS 200 A-C)");
    // The shipped rows have the tips switch on.
    EXPECT_EQ(host.calls, (QStringList{"caption", "loadGlobals", "tips", "close"}));
    EXPECT_EQ(s(ui.status.value(2)), "Reporting Period - 7/1/2002 - 9/30/2002 (200201)");
    EXPECT_EQ(s(ui.status.value(5)), "Filter (ON)");
    // The two utilities items are on for the desktop and off for the server. A missing entry also
    // reads as false here; the menu test further down tells "off" from "never set".
    EXPECT_EQ(ui.menus.value(QStringLiteral("mnuUtilities(0)")), !server());
    EXPECT_EQ(ui.menus.value(QStringLiteral("mnuUtilities(1)")), !server());
    // value() gives false for an item that was never set, so this fails both for a disabled top
    // menu and for a forgotten one.
    for (const char* top : {"ps(0)", "mnuwks(0)", "mnuImpData(0)", "mnuChangepop(0)"})
        EXPECT_TRUE(ui.menus.value(QLatin1String(top))) << top;

    // The import mark of the signed-in population is cleared, whoever set it; Null filter
    // values of every row become empty texts.
    QVariantList row = systemRow(1);
    EXPECT_EQ(row[14].toInt(), 0);
    EXPECT_EQ(s(text(row[15])), "");
    row = systemRow(2);
    EXPECT_EQ(s(text(row[9])), "");
    EXPECT_EQ(s(text(row[10])), "");
    EXPECT_EQ(s(text(row[11])), "");

    // With the tips switch off the tip window stays closed, in change mode as well.
    run(QStringLiteral("update tblsystem set showtips = 0 where PopType = 1"));
    FakeHost again(ui, f);
    // The fields are the same as in the first commit; the stored switch and the change mode are
    // what differ. The tip call drops out while the order of the other calls stays.
    ASSERT_TRUE(commit(ui, f, true, &again));
    EXPECT_EQ(again.calls, (QStringList{"caption", "loadGlobals", "close"}));
}

TEST_P(BothBackends, RefusedCommitChangesNothing)
{
    SignInFields emptyAb = fieldsFor(kPop1, QStringLiteral("200201"));
    emptyAb.abEnd.clear();
    SignInFields badCd = fieldsFor(kPop1, QStringLiteral("200201"));
    badCd.cdStart = QStringLiteral("13/45/2002");
    SignInFields abReversed = fieldsFor(kPop1, QStringLiteral("200201"));
    // These dates show that the order is judged by date and not by text: as text "12/17/2026"
    // sorts before "3/31/2005", yet it is the later date.
    abReversed.abStart = QStringLiteral("12/17/2026");
    abReversed.abEnd = QStringLiteral("3/31/2005");
    SignInFields cdReversed = fieldsFor(kPop1, QStringLiteral("200201"));
    // The start stays at the default 10/1/2001, so this end lies one day before it. The expected
    // message shows 9/30/2001, so the date is named in its short form and not as typed.
    cdReversed.cdEnd = QStringLiteral("09/30/2001");
    SignInFields retentionReversed = fieldsFor(kPop1, QStringLiteral("200201"));
    // A date with a month name is understood before the comparison: it is 10/1/2001, one day after
    // the retention end of 9/30/2001.
    retentionReversed.retStart = QStringLiteral("Oct 1, 2001");
    struct Case {
        const char* name;
        SignInFields fields;
        bool changeMode;
        const char* message;
    };
    // The mode changes the wording for a missing quarter, because change mode asks for the period
    // alone. 000003 has a valid quarter number but the year 0, and it gets the same message as the
    // quarters 00 and 05.
    const Case cases[] = {
        {"change mode, no quarter", fieldsFor(kPop1, QString()), true, "Must enter Period."},
        {"sign-in mode, no quarter", fieldsFor(kPop1, QString()), false, "Must enter both date and population."},
        {"sign-in mode, no population", fieldsFor(QString(), QStringLiteral("200201")), false,
         "Must enter both date and population."},
        {"quarter 05", fieldsFor(kPop1, QStringLiteral("200205")), false, "Please Enter A Valid Quarter."},
        {"quarter 00", fieldsFor(kPop1, QStringLiteral("200200")), true, "Please Enter A Valid Quarter."},
        {"year that is no date", fieldsFor(kPop1, QStringLiteral("000003")), false, "Please Enter A Valid Quarter."},
        {"A,B and E end empty", emptyAb, false, "Must enter both the start and the end date of ETA9002 A,B and E."},
        {"C/D date that is no date", badCd, false, "Please enter a valid date."},
        {"A,B and E start after its end", abReversed, false,
         "The start date of ETA9002 A,B and E (12/17/2026) lies after its end date (3/31/2005)."},
        {"C/D EER start after its end", cdReversed, true,
         "The start date of ETA9002 C/D EER (10/1/2001) lies after its end date (9/30/2001)."},
        {"retention start after its end", retentionReversed, false,
         "The start date of ETA9002 C/D Retention (10/1/2001) lies after its end date (9/30/2001)."},
    };
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        // The row is read before the attempt and compared as a whole afterwards, so a change in a
        // column that no check names would show as well.
        const QVariantList before = systemRow(1);
        FakeHost host(ui, c.fields);
        EXPECT_FALSE(commit(ui, c.fields, c.changeMode, &host));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(s(ui.last().text), c.message);
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        // Not even the caption may be set, so the fields have to be checked before the first call
        // to the host.
        EXPECT_TRUE(host.calls.isEmpty());
        EXPECT_TRUE(ui.menus.isEmpty());
        EXPECT_TRUE(ui.status.isEmpty());
        // No case in this test signs in successfully, so the program values must still be as the
        // new session left them. One value set by a refused commit would also fail the cases after
        // it.
        EXPECT_EQ(s(G().gPopType), "");
        EXPECT_EQ(s(G().gReportingPeriodStart), "");
        EXPECT_EQ(s(G().gState), "");
        EXPECT_FALSE(G().gRptABStart.isValid());
        EXPECT_EQ(systemRow(1), before);
    }
}

TEST_P(BothBackends, AStateTheCountExportsCannotCarryIsRefusedBeforeAnythingIsStored)
{
    const QString cannot = QStringLiteral("The state \"%1\" cannot be written into the count export files: %2.");
    struct Case {
        const char* name;
        QString state;
        QString message; // empty: the state is taken
    };
    const Case cases[] = {
        {"comma", QStringLiteral("NJ,PA"),
         cannot.arg(QStringLiteral("NJ,PA"), QStringLiteral("it holds a comma, which would split the field in two"))},
        {"line feed", QStringLiteral("N\nJ"),
         cannot.arg(QStringLiteral("N\nJ"), QStringLiteral("it holds a line break, which would end the line"))},
        {"carriage return", QStringLiteral("NJ\r"),
         cannot.arg(QStringLiteral("NJ\r"), QStringLiteral("it holds a line break, which would end the line"))},
        {"letter outside Latin-1", QStringLiteral("\u0141\u00d3D\u0179"),
         cannot.arg(QStringLiteral("\u0141\u00d3D\u0179"),
                    QStringLiteral("it holds the character \u0141, which the file's Latin-1 text cannot hold"))},
        {"character beyond 16 bits", QStringLiteral("NJ\U0001F600"),
         cannot.arg(QStringLiteral("NJ\U0001F600"),
                    QStringLiteral("it holds the character \U0001F600, which the file's Latin-1 text cannot hold"))},
        {"longer than the column", QStringLiteral("NEW JERSEY AND PENNSY"),
         QStringLiteral("The state \"NEW JERSEY AND PENNSY\" is longer than the 20 characters a state can have.")},
        {"as long as the column", QStringLiteral("NEW JERSEY AND PENNS"), QString()},
        {"Latin-1 letters", QStringLiteral("S\u00c3O TOM\u00c9"), QString()},
        {"apostrophe", QStringLiteral("O'K"), QString()},
        {"double quote", QStringLiteral("N\"J"), QString()},
        {"empty", QString(), QString()},
    };
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        SignInFields f = fieldsFor(kPop1, QStringLiteral("200201"));
        f.state = c.state;
        const QVariantList before = systemRow(1);
        // The marker shows whether a refused commit touched the state. It is set again for each
        // case because an accepted one replaces it.
        G().gState = QStringLiteral("before");
        const bool signedIn = commit(ui, f);
        if (!c.message.isEmpty()) {
            EXPECT_FALSE(signedIn);
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(s(ui.last().text), s(c.message));
            EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
            EXPECT_TRUE(ui.menus.isEmpty());
            EXPECT_EQ(s(G().gState), "before");
            EXPECT_EQ(systemRow(1), before);
            continue;
        }
        ASSERT_TRUE(signedIn) << s(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(s(G().gState), s(c.state));

        // What the sign-in takes, an export carries and the reported-counts import reads back.
        CountExportFile file(QStringLiteral("9002A"));
        // The cells hold 1 to 20, each different from the others, so a lost or shifted cell
        // changes the last count, which is compared with 20 after reading back.
        QVector<QVariant> cells;
        for (int i = 1; i <= 20; ++i)
            cells << double(i);
        QString error;
        // The function passed in returns each count unchanged, so the numbers in the file are the
        // ones put into the cells.
        ASSERT_TRUE(file.addLine(
            1, cells, false, [](double v) { return v; }, &error))
            << s(error);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("ETA9002A.txt"));
        ASSERT_TRUE(file.write(path, &error)) << s(error);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The file is read as Latin-1, one byte for each character, and the two characters of the
        // line end are cut off because the reader below takes a bare line.
        const QString line = QString::fromLatin1(written.readAll()).chopped(2);
        // The state stands between its quotes exactly as typed, even when it contains a double
        // quote itself. 20020930 is the end of the reporting period of 200201, which the commit
        // has just set.
        EXPECT_TRUE(line.startsWith(QStringLiteral("\"1\",\"") + c.state + QStringLiteral("\",\"20020930\",")))
            << s(line);
        ReportedCountRow row;
        // Reading the line back proves that commas, quotes and letters still leave the fields in
        // their places: the line number and all 20 counts have to come out again.
        ASSERT_EQ(ReadReportedCountLine(ReportCatalogue(), line, QStringLiteral("1"), &row, &error),
                  ReportedCountLineKind::Row)
            << s(error);
        EXPECT_EQ(row.lineNumber, 1);
        ASSERT_EQ(row.counts.size(), 20);
        EXPECT_EQ(row.counts.last(), 20);
    }
}

// ---------------------------------------------------------------- two workstations

namespace {

// The commit of one workstation while another signs in for the same population: the other
// stores its choices in the shared row after this one has stored its own and before this
// one loads its values and builds its filter.
class InterleavedHost : public FakeHost {
public:
    // The other workstation's fields are held by reference, like the base class does with its own,
    // so both sets must outlive the host.
    InterleavedHost(UserInterface& ui, const SignInFields& fields, const SignInFields& other)
        : FakeHost(ui, fields), m_other(other)
    {}
    void loadGlobals() override
    {
        ReportingPeriod period;
        ASSERT_TRUE(GetReportingPeriod(m_other.period, &period));
        // The other sign-in runs its statements directly and not through CommitSignIn. Both
        // workstations share one set of program values in this process, so a full commit would
        // overwrite those of the workstation under test; this way just the shared row changes.
        const ExecResult r = G().gConn.executeAll(
            SignInStatements(m_other, period, PopulationNumber(m_other.population), Dialect::current()));
        ASSERT_TRUE(r.ok) << s(r.error);
        // The normal loading comes last, so it reads a row that already holds the other
        // workstation's choices. If the statements above fail, the ASSERT returns before this call
        // and nothing is loaded.
        FakeHost::loadGlobals();
    }

private:
    const SignInFields& m_other;
};

// The fields of the only submission file in `folder`, by name; the file is removed.
QMap<QString, QString> takeSubmission(const QString& folder)
{
    QMap<QString, QString> fields;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
    // More than one file would mean that an earlier export was not collected, and the first name
    // found could then be the wrong one.
    EXPECT_EQ(files.size(), 1);
    if (files.isEmpty())
        return fields;
    const QString path = QDir(folder).filePath(files.first());
    const ParsedSubmission p = ParseSubmission(path);
    EXPECT_TRUE(p.error.isEmpty()) << s(p.error);
    EXPECT_FALSE(p.rows.isEmpty());
    // The first row of the submission is enough for the callers. The null mark is not carried
    // over, and a name that occurs twice keeps its last text.
    if (!p.rows.isEmpty())
        for (const auto& [name, text, null] : p.rows.first())
            fields.insert(name, text);
    // Removing the file lets the next export in the same folder be found as the single one.
    QFile::remove(path);
    return fields;
}

} // namespace

TEST_P(BothBackends, EachWorkstationKeepsWhatItCommittedWhileAnotherSignsIn)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // The insert names no columns, so the nine values have to follow the column order of tblTemp.
    // The last one ties the row to this workstation.
    run(QStringLiteral("insert into tblTemp values ('SSN', '200201', '', '3', 0, '33.33', '1', '1', ?)"),
        {GetWorkstationName()});

    SignInFields north = fieldsFor(kPop1, QStringLiteral("200201"));
    north.state = QStringLiteral("NJ");
    north.office = QStringLiteral("North");
    north.caseMgr = QStringLiteral("Smith");
    // The A/B start is 1/1/2003 while the reporting period of 200303 starts on 1/1/2004. The
    // difference is needed below, where the two uploads take their start date from different
    // sources.
    SignInFields south = fieldsFor(kPop1, QStringLiteral("200303"));
    south.state = QStringLiteral("PA");
    south.office = QStringLiteral("South");
    south.userField = QStringLiteral("U9");
    south.abStart = QStringLiteral("1/1/2003");
    south.abEnd = QStringLiteral("3/31/2003");
    south.cdStart = QStringLiteral("4/1/2002");
    south.cdEnd = QStringLiteral("6/30/2002");

    struct Case {
        const char* name;
        const SignInFields& mine;
        const SignInFields& other;
        const char* filter;
        const char* periodStart;
    };
    // Each set of fields takes both roles. The two filters use different columns besides the
    // office, so a value picked up from the other workstation would show in the text of the
    // filter.
    const Case cases[] = {
        {"north first", north, south, "Office='North' and CaseMgr='Smith' ", "2002-07-01"},
        {"south first", south, north, "Office='South' and USERFIELD='U9' ", "2004-01-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        InterleavedHost host(ui, c.mine, c.other);
        // CommitSignIn is called directly because the commit helper would run its own host and the
        // other sign-in would never happen.
        ASSERT_TRUE(CommitSignIn(ui, c.mine, false, host)) << s(ui.texts().join(QLatin1Char('|')));
        EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));

        const ProgramValues& g = G();
        EXPECT_EQ(s(g.gRecFilter), c.filter);
        EXPECT_EQ(s(ui.status.value(5)), "Filter (ON)");
        EXPECT_EQ(s(g.gState), s(c.mine.state));
        // The dates and the state are compared with this workstation's fields although the row
        // held the other's when LoadGlobals ran; they have to come from the commit and not from
        // the row.
        EXPECT_EQ(g.gRptABStart, ParseDateText(c.mine.abStart));
        EXPECT_EQ(s(g.gPeriod), s(c.mine.period));
        // The shared row holds the last commit's choices, the defaults of the next sign-in.
        EXPECT_EQ(s(text(systemRow(1)[4])), s(c.other.state));
        EXPECT_EQ(s(text(systemRow(1)[9])), s(c.other.office));

        // Both uploads write what this workstation committed.
        run(QStringLiteral("delete from tblvalidation"));
        InsertRow(QStringLiteral("tblvalidation"),
                  {{QStringLiteral("RptCell"), QStringLiteral("9002A/A1-1")},
                   {QStringLiteral("Description"), QStringLiteral("Total")},
                   {QStringLiteral("vcount"), 5},
                   {QStringLiteral("Rcount"), 4},
                   {QStringLiteral("position"), 0},
                   {QStringLiteral("seq"), 1},
                   {QStringLiteral("poptype"), 1},
                   {QStringLiteral("wsid"), g.gWSID}});
        // The upload takes its rows from tblvalidation, which holds one row for this workstation
        // at this point.
        ASSERT_TRUE(ExportRvSummary(ui, CatalogueEntry(QStringLiteral("A"))));
        QMap<QString, QString> upload = takeSubmission(session.folder());
        EXPECT_EQ(s(upload.value(QStringLiteral("StateCode"))), s(c.mine.state));
        EXPECT_EQ(upload.value(QStringLiteral("SubmissionStartDate")),
                  ParseDateText(c.mine.abStart).toString(Qt::ISODate));
        EXPECT_EQ(upload.value(QStringLiteral("SubmissionEndDate")), ParseDateText(c.mine.abEnd).toString(Qt::ISODate));

        ASSERT_TRUE(ExportSummaryAnalytical(ui));
        upload = takeSubmission(session.folder());
        EXPECT_EQ(s(upload.value(QStringLiteral("StateCode"))), s(c.mine.state));
        // The analytical summary starts with the reporting period, the other upload with the A/B
        // range. For south that is 2004-01-01 here against 2003-01-01 above. SubmissionDueDate
        // carries the quarter text, such as 200303, and not a date.
        EXPECT_EQ(s(upload.value(QStringLiteral("SubmissionStartDate"))), c.periodStart);
        EXPECT_EQ(s(upload.value(QStringLiteral("SubmissionDueDate"))), s(c.mine.period));
    }
}

// ---------------------------------------------------------------- menus by population

TEST_P(BothBackends, MenusFollowThePopulationThroughSuccessiveSignIns)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);

    const QStringList alwaysOn = {"mnuRptVal(1)", "mnuRptVal(2)", "mnuRptVal(5)", "mnuRptVal(7)",  "mnuRptVal(9)",
                                  "mnuwks1(1)",   "ps(0)",        "mnuwks(0)",    "mnuImpData(0)", "mnuChangepop(0)"};
    const QStringList population1Only = {
        "mnuRptVal(0)",      "mnuRptVal(6)",     "mnuRptVal(8)",     "mnuRptVal(10)",    "mnuRptVala(0)",
        "mnuRptVala(1)",     "mnuRptVala(3)",    "mnuRptVala(4)",    "mnuRptVala(10)",   "mnuFacsimilie(0)",
        "mnuFacsimilie(1)",  "mnuFacsimilie(3)", "mnuFacsimilie(4)", "mnuFacsimilie(8)", "mnuFacsimilie(9)",
        "mnuFacsimilie(10)", "mnuexport(0)",     "mnuexport(1)",     "mnuexport(4)",     "mnuexport(5)",
        "mnuexport200(0)",   "mnuexport200(1)",  "mnuexport200(2)",  "mnuUpLoad(0)",     "mnuUpLoad(1)",
        "mnuUpLoad(2)",      "mnuUpLoad(3)",     "mnuUpLoad(5)",     "mnuUpLoad(6)",     "mnuUpLoad(7)",
        "mnuwks1(0)",        "mnuwks1(2)",       "mnuwks1(3)",       "mnuwks1(4)",       "mnuwks1(6)"};
    const QStringList population2Only = {"mnuRptVala(6)", "mnuFacsimilie(6)", "mnuexport(7)", "mnuUpLoad(4)"};

    // Items of the other population are entered as false and not left out, because a change of
    // population has to switch them off explicitly. The result describes the complete set of items
    // that a sign-in sets.
    auto expected = [&](int population) {
        QMap<QString, bool> menus;
        for (const QString& item : alwaysOn)
            menus[item] = true;
        for (const QString& item : population1Only)
            menus[item] = population == 1;
        for (const QString& item : population2Only)
            menus[item] = population == 2;
        menus[QStringLiteral("mnuUtilities(0)")] = !server();
        menus[QStringLiteral("mnuUtilities(1)")] = !server();
        // No import of the population runs: the import item works again after every sign-in.
        menus[QStringLiteral("mnuImpDat(0)")] = true;
        return menus;
    };

    // The menus keep their states between sign-ins, as the main window's do.
    for (int population : {1, 2, 1}) {
        SCOPED_TRACE(population);
        const SignInFields f = fieldsFor(population == 1 ? kPop1 : kPop2, QStringLiteral("200201"));
        ASSERT_TRUE(commit(ui, f)) << s(ui.texts().join(QLatin1Char('|')));
        // The interface is not cleared between the rounds, so an item left on from population 1
        // would still be on in the round for population 2, and the third round shows that it comes
        // back.
        const QMap<QString, bool> want = expected(population);
        // The default passed to value() is the opposite of the expected state, so an item that was
        // never set fails whether it should be on or off.
        for (auto it = want.cbegin(); it != want.cend(); ++it)
            EXPECT_EQ(ui.menus.value(it.key(), !it.value()), it.value()) << s(it.key());
        // Equal sizes rule out items that were set but are not listed in this test.
        EXPECT_EQ(ui.menus.size(), want.size());
    }
}

// ---------------------------------------------------------------- LoadGlobals

TEST_P(BothBackends, LoadGlobalsSampleWindows)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // The windows are four pairs of start and end, each three months long and following on from
    // the one before.
    struct Case {
        const char* retentionStart;
        const char* periodStart;
        QDate windows[8];
    };
    // The first window starts on the first day of the month of the retention start, or of the
    // period start when the retention start is empty. From 10/15/2002 it runs 10/1 to 12/31/2002.
    // From 12/31/2004 it runs 12/1/2004 to 2/28/2005, so a start on the 31st must not spill into
    // another month.
    const Case cases[] = {
        {"10/15/2002",
         "7/1/2002",
         {QDate(2002, 10, 1), QDate(2002, 12, 31), QDate(2003, 1, 1), QDate(2003, 3, 31), QDate(2003, 4, 1),
          QDate(2003, 6, 30), QDate(2003, 7, 1), QDate(2003, 9, 30)}},
        {"",
         "7/1/2002",
         {QDate(2002, 7, 1), QDate(2002, 9, 30), QDate(2002, 10, 1), QDate(2002, 12, 31), QDate(2003, 1, 1),
          QDate(2003, 3, 31), QDate(2003, 4, 1), QDate(2003, 6, 30)}},
        {"1/31/2003",
         "7/1/2002",
         {QDate(2003, 1, 1), QDate(2003, 3, 31), QDate(2003, 4, 1), QDate(2003, 6, 30), QDate(2003, 7, 1),
          QDate(2003, 9, 30), QDate(2003, 10, 1), QDate(2003, 12, 31)}},
        {"",
         "12/31/2004",
         {QDate(2004, 12, 1), QDate(2005, 2, 28), QDate(2005, 3, 1), QDate(2005, 5, 31), QDate(2005, 6, 1),
          QDate(2005, 8, 31), QDate(2005, 9, 1), QDate(2005, 11, 30)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retentionStart);
        ui.clear();
        ProgramValues& g = G();
        g.gPopType = QStringLiteral("1");
        // The start dates go straight into the program values because LoadGlobals takes them from
        // there; its parameters carry just the quarter and the A/B dates.
        g.gRptCDRetStart = QLatin1String(c.retentionStart);
        g.gReportingPeriodStart = QLatin1String(c.periodStart);
        // The last argument is an empty callback, which LoadGlobals has to accept without trying
        // to call it.
        ASSERT_TRUE(LoadGlobals(ui,
                                {QStringLiteral("200201"), QStringLiteral("200201"), QStringLiteral("7/1/2002"),
                                 QStringLiteral("9/30/2002")},
                                {}));
        const QDate got[8] = {g.gQtr1Start, g.gQtr1End, g.gQtr2Start, g.gQtr2End,
                              g.gQtr3Start, g.gQtr3End, g.gQtr4Start, g.gQtr4End};
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], c.windows[i]) << i;
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}

TEST_P(BothBackends, LoadGlobalsReadsTheRowAndTheMasterLayout)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    ProgramValues& g = G();
    // The retention start is not set in this test, so the sample windows need this date; without a
    // usable start LoadGlobals would fail.
    g.gReportingPeriodStart = QStringLiteral("7/1/2002");

    // The state stays as the commit set it, whatever the shared row holds by now.
    struct Case {
        const char* population;
        const char* showtips; // SQL value
        const char* state;    // SQL value
        bool tipsMark;
        int sourceFields;
    };
    // A Null tips switch counts as on, just like 1, and 0 turns it off. The field counts belong to
    // the master tables: 81 for population 1 and 9 for population 2. Alternating layouts of such
    // different size would show fields left over from an earlier load.
    const Case cases[] = {
        {"1", "null", "null", true, 81},
        {"1", "0", "''", false, 81},
        {"2", "1", "'PA'", true, 9},
        {"2", "0", "'O''Hare'", false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.population) + " " + c.showtips + " " + c.state);
        ui.clear();
        g.gPopType = QLatin1String(c.population);
        g.gState = QStringLiteral("DE");
        // The values are SQL fragments put into the statement as text, so that null can be written
        // as well as a quoted text with a doubled apostrophe.
        run(QStringLiteral("update tblsystem set showtips = %1, state = %2 where PopType = %3")
                .arg(QLatin1String(c.showtips), QLatin1String(c.state), QLatin1String(c.population)));
        int marks = 0;
        // The mark starts as the opposite of what is expected, so a callback that never runs
        // cannot pass; the counter beside it also catches a second call.
        bool mark = !c.tipsMark;
        ASSERT_TRUE(LoadGlobals(ui,
                                {QStringLiteral("200303"), QStringLiteral("200303"), QStringLiteral("1/1/2004"),
                                 QStringLiteral("3/31/2004")},
                                [&](bool on) {
                                    ++marks;
                                    mark = on;
                                }));
        EXPECT_EQ(marks, 1);
        EXPECT_EQ(mark, c.tipsMark);
        EXPECT_EQ(s(g.gState), "DE");
        EXPECT_EQ(g.gSourceFieldCount, c.sourceFields);
        ASSERT_EQ(g.gSourceFields.size(), c.sourceFields);
        // The name is compared in upper case because the spelling reported for the column may
        // differ between the back ends.
        EXPECT_EQ(g.gSourceFields[0].name.toUpper(), QStringLiteral("OBS"));
        EXPECT_EQ(s(g.gWSID), s(GetWorkstationName()));
        EXPECT_EQ(s(g.gPeriod), "200303");
        EXPECT_EQ(s(g.gProgramYear), "2003");
        EXPECT_EQ(g.gRptABStart, QDate(2004, 1, 1));
        EXPECT_EQ(g.gRptABEnd, QDate(2004, 3, 31));
        EXPECT_EQ(s(g.gPrevPopType), c.population);
    }
}

TEST_P(BothBackends, LoadGlobalsErrorSkipsTheRestButSetsThePreviousPopulation)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    ProgramValues& g = G();

    // A retention start that is no date: the sample windows and what follows stay unset.
    g.gPopType = QStringLiteral("1");
    // The text is not empty, so LoadGlobals does not fall back to the period start and has to stop
    // when it cannot read a date.
    g.gRptCDRetStart = QStringLiteral("someday");
    bool marked = false;
    EXPECT_FALSE(LoadGlobals(
        ui,
        {QStringLiteral("200201"), QStringLiteral("200201"), QStringLiteral("7/1/2002"), QStringLiteral("9/30/2002")},
        [&](bool) { marked = true; }));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(marked); // the tips switch comes before the windows
    EXPECT_FALSE(g.gQtr1Start.isValid());
    // The quarter is loaded after the sample windows, so it is still empty when they fail.
    EXPECT_EQ(s(g.gPeriod), "");
    // The previous population is set on the failing path too, so a later sign-in compares with the
    // population that was last tried.
    EXPECT_EQ(s(g.gPrevPopType), "1");

    // The master table missing: nothing after the workstation id is loaded.
    ui.clear();
    // From here on the session has no master table for population 2, so this part has to stay at
    // the end of the test.
    run(QStringLiteral("drop table tblQZMaster2"));
    g.gPopType = QStringLiteral("2");
    // The start dates are made usable again, which leaves the missing table as the one reason for
    // the second failure.
    g.gRptCDRetStart.clear();
    g.gReportingPeriodStart = QStringLiteral("7/1/2002");
    marked = false;
    EXPECT_FALSE(LoadGlobals(
        ui,
        {QStringLiteral("200201"), QStringLiteral("200201"), QStringLiteral("7/1/2002"), QStringLiteral("9/30/2002")},
        [&](bool) { marked = true; }));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_FALSE(ui.last().text.isEmpty());
    // The master layout is read before the tips switch, so the callback must not run this time,
    // unlike in the first half. The workstation id comes earlier still and is therefore set.
    EXPECT_FALSE(marked);
    EXPECT_EQ(s(g.gWSID), s(GetWorkstationName()));
    EXPECT_EQ(s(g.gPrevPopType), "2");
}

// The prefix is left empty and BackendName supplies the names of the parameters, so a failing test
// shows in its name which back end it ran on.
INSTANTIATE_TEST_SUITE_P(, BothBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
