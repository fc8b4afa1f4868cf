// The report engine (templates, formulas, pages), the report printer with its
// restrictions and footer, the shipped record layout templates and the viewer U005.
#include "base/ProgramValues.h"
#include "base/ui/QtUserInterface.h"
#include "dev/SummaryAnalytical.h"
#include "reports/Formula.h"
#include "reports/PrintRun.h"
#include "reports/Report.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinter.h"
#include "reports/ui/ReportViewer.h"
#include "reports/ui/RunReport.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"
#include "validation/ValidationTable.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace qz;
using namespace qz::test;

namespace {

// Replaces the file at the path with the text encoded as UTF-8; leaving the function closes the
// file, so a report run straight afterwards reads the whole template. The assertion ends just this
// helper, because Google Test returns from the enclosing void function, so the calling test goes
// on after a failure that is already recorded.
void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Rows of two workstations for the restriction tests.
void createRows()
{
    // OBS is a text column, so "order by OBS" sorts by characters. The four rows use the single
    // digits 1 to 4, which keeps text order and insertion order the same; a row numbered 10 would
    // sort before 2 and change the order several tests expect.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral(
        "create table tstRptRows (WSId varchar(20), OBS varchar(10), Marker varchar(40), Amount integer, "
        "Office varchar(60))")));
    // Expected totals in the tests below depend on these values: North is 10 + 0 = 10, South is 5
    // + 20 = 25, together 35. Restricted to WS1, charlie drops out, which leaves South at 20 and
    // the whole at 30. Charlie is the one row of WS2, so its presence or absence shows which
    // restriction applied.
    const QVariantList rows[] = {
        {QStringLiteral("WS1"), QStringLiteral("1"), QStringLiteral("alpha"), 10, QStringLiteral("North")},
        {QStringLiteral("WS1"), QStringLiteral("2"), QStringLiteral("bravo"), 0, QStringLiteral("North")},
        {QStringLiteral("WS2"), QStringLiteral("3"), QStringLiteral("charlie"), 5, QStringLiteral("South")},
        {QStringLiteral("WS1"), QStringLiteral("4"), QStringLiteral("delta"), 20, QStringLiteral("South")},
    };
    for (const QVariantList& row : rows)
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("insert into tstRptRows values (?, ?, ?, ?, ?)"), row));
}

// A report over those rows with a subreport over the same rows: main rows print as M:name,
// subreport rows as S:name.
const char* kRowsTemplate = R"(<?xml version="1.0"?>
<report title="Rows">
  <table name="sqRptQZValid">select WSId, OBS, Marker, Amount, Office from tstRptRows order by OBS</table>
  <formula name="WSID">{sqRptQZValid.WSId}</formula>
  <formula name="RptFooter">'stored footer'</formula>
  <formula name="EndDate">''</formula>
  <selection>%1</selection>
  <section kind="pageHeader" height="16"><field x="0" y="0" width="300" height="14">'End date ' + {@EndDate}</field></section>
  <section kind="detail" height="14"><field x="0" y="0" width="300" height="14">'M:' + {sqRptQZValid.Marker}</field></section>
  <section kind="reportFooter" height="16"><subreport x="20" y="0" width="400" name="Rows"/></section>
  <section kind="pageFooter" height="16"><field x="0" y="0" width="540" height="14">{@RptFooter}</field></section>
  <subreport name="Rows">
    <table name="subrows">select WSId, Marker from tstRptRows order by OBS</table>
    <formula name="WSID">{subrows.WSId}</formula>
    <section kind="detail" height="14"><field x="0" y="0" width="300" height="14">'S:' + {subrows.Marker}</field></section>
  </subreport>
</report>
)";

// Puts a selection formula into the template's one %1 marker; without an argument the selection
// element stays empty. The text goes into the XML as it is, so a formula containing < or & would
// have to be passed already escaped, while > is allowed in XML text.
QString rowsTemplate(const QString& selection = QString())
{
    return QString::fromUtf8(kRowsTemplate).arg(selection);
}

// A session with the rows, the template Rows, WS1 as this workstation and a PDF printer.
struct ReportSession {
    // A reference, not a copy: the test creates the interface first, keeps it alive longer than
    // this session, and reads the recorded messages from it directly.
    RecordingUserInterface& ui;
    // Members are initialised before the constructor body runs, so the session is set up by the
    // time createRows sends its statements over the connection. The template and the PDF go into
    // this session's folder.
    BackendSession session;
    QString pdf;

    ReportSession(Backend backend, RecordingUserInterface& u, const QString& templateText = rowsTemplate())
        : ui(u), session(backend, u)
    {
        createRows();
        writeFile(QDir(session.folder()).filePath(QStringLiteral("Rows.rpt")), templateText);
        G().gWSID = QStringLiteral("WS1");
        // Using a path ending in .pdf as the printer setting sends the print to that file, which
        // lets the tests read back what was printed. Tests that print more than once delete it in
        // between, so that finding the file proves the latest run wrote it.
        pdf = QDir(session.folder()).filePath(QStringLiteral("printed.pdf"));
        G().settings.printer = pdf;
        // Drops whatever was recorded while setting up, so a test that expects no messages, or
        // exactly one, counts just those of its own report runs.
        ui.clear();
    }
};

// The parameter is the back end. The instantiation further down supplies Desktop and Server, so
// each TEST_P of this fixture runs once on either one, with the same expectations for both.
class ReportsOnBothBackends : public ::testing::TestWithParam<Backend> {};

// --- formulas ---------------------------------------------------------------------------

class MapScope : public FormulaScope {
public:
    // Keys must be stored in lower case as "table.column", because the lookup lowers the name it
    // is asked for. That is how {T.N} finds the entry "t.n"; an entry stored as "T.N" would not be
    // found.
    QMap<QString, FormulaValue> fields;
    // Formula texts by lower-case name, for the same reason: {@F} is looked up as "f". The texts
    // are parsed afresh on each reference.
    QMap<QString, QString> formulas;

    // Has three outcomes: a stored value, an empty value for the column t.missing, or failure with
    // an error text. The middle one stands for a field that exists but holds nothing, which the
    // formula language treats differently from a field nobody knows.
    bool field(const QString& table, const QString& column, FormulaValue* value, QString* error) const override
    {
        const QString key = (table + QLatin1Char('.') + column).toLower();
        // Returns success with a default-constructed value. Comparisons with it, whether = or <>,
        // are then expected to give False, and joining text to it gives an empty result, all
        // without an error.
        if (key == QLatin1String("t.missing")) {
            *value = FormulaValue();
            return true;
        }
        if (!fields.contains(key)) {
            *error = QStringLiteral("unknown field");
            return false;
        }
        *value = fields.value(key);
        return true;
    }
    // Resolves {@name} by parsing the stored text and evaluating it against this same scope, so a
    // formula may refer to fields and to other formulas. The nesting counter is what stops a
    // formula that leads back to itself.
    bool formula(const QString& name, FormulaValue* value, QString* error) const override
    {
        // With "self" defined as {@self}, the calls enter at depths 0, 1, 2 and so on up to 5, and
        // the seventh, at depth 6, fails here. That error travels back through each level, so the
        // recursion ends with a message instead of exhausting the stack.
        if (m_depth > 5) {
            *error = QStringLiteral("refers to itself");
            return false;
        }
        Formula f;
        if (!Formula::parse(formulas.value(name.toLower()), &f, error))
            return false;
        // The counter goes down again whether or not the evaluation succeeded. One scope serves
        // the whole table of cases, so a count left raised by the self-referring formula would
        // shorten the nesting allowed to later ones.
        ++m_depth;
        const bool ok = f.evaluate(*this, value, error);
        --m_depth;
        return ok;
    }

private:
    // Mutable because the scope interface declares the lookup const, while counting the nesting
    // has to change the object.
    mutable int m_depth = 0;
};

TEST(Formula, EvaluatesTheLanguageAndReportsWhatDoesNotParseOrFit)
{
    // The scope offers one number, one text and one date, so each comparison and conversion rule
    // can be tried against a value of known type. The scope is shared by all cases, and nothing in
    // the table changes its fields.
    MapScope scope;
    scope.fields.insert(QStringLiteral("t.n"), FormulaValue::number(5));
    scope.fields.insert(QStringLiteral("t.s"), FormulaValue::text(QStringLiteral("abc")));
    scope.fields.insert(QStringLiteral("t.d"), FormulaValue::date(QDate(2001, 12, 31)));
    scope.formulas.insert(QStringLiteral("f"), QStringLiteral("'F:' + {t.s}"));
    scope.formulas.insert(QStringLiteral("self"), QStringLiteral("{@self}"));
    struct Case {
        const char* formula;
        const char* result; // displayed value, or nullptr when an error is expected
        const char* error;  // part of the error text
    };
    // Some pairs of cases mark a boundary. 1 + 2.5 shows as 3.50 while 5 + 1 shows as 6, so
    // decimals appear just for a fraction. Comparing 5 with 'five' for equality is False, yet
    // ordering 1 against 'abc' is an error. Error positions count characters from 1: in "1 = = 2"
    // the second equals sign is the fifth character.
    const Case cases[] = {
        {"'a' + 'b'", "ab", nullptr},
        {"1 + 2.5", "3.50", nullptr},
        {"'O''Brien'", "O'Brien", nullptr},
        {"\"say \"\"hi\"\"\"", "say \"hi\"", nullptr},
        {"{t.n} = 5", "True", nullptr},
        {"{T.N} = '5'", "True", nullptr},
        {"{t.n} = 'five'", "False", nullptr},
        {"{t.s} <> 'x' and not ({t.n} < 3)", "True", nullptr},
        {"{t.n} >= 6 or {t.s} <= 'abc'", "True", nullptr},
        {"{t.missing} = 1", "False", nullptr},
        {"{t.missing} <> 1", "False", nullptr},
        {"{t.missing} + 'x'", "", nullptr},
        {"{@F}", "F:abc", nullptr},
        {"{t.d} = '12/31/2001'", "True", nullptr},
        {"{t.d} > '2001-12-30'", "True", nullptr},
        {"   ", "", nullptr},
        {"if {t.n} = 5 then 'N/A' else {t.n}", "N/A", nullptr},
        {"IF {t.n} > 5 Then 'N/A' Else {t.n} + 1", "6", nullptr},
        {"if {t.missing} = 1 then 'x' else if {t.s} = 'abc' then 'y' else 'z'", "y", nullptr},
        {"'<' + (if {t.n} = 5 then 'five' else 'other') + '>'", "<five>", nullptr},
        {"if {t.n} then 1 else 2", nullptr, "if needs a Boolean"},
        {"if {t.n} = 5 then 1", nullptr, "'else' is expected"},
        {"if {t.n} = 5 else 1", nullptr, "'then' is expected at position 14"},
        {"1 < 'abc'", nullptr, "cannot be ordered"},
        {"'a' + 1", nullptr, "+ joins two texts or adds two numbers"},
        {"1 and 2", nullptr, "needs Booleans"},
        {"{@self}", nullptr, "refers to itself"},
        {"{t.nope}", nullptr, "unknown field"},
        {"(1 = 1", nullptr, "the ) is missing"},
        {"1 = = 2", nullptr, "a value is expected at position 5"},
        {"'open", nullptr, "is not closed"},
        {"{t.s", nullptr, "is not closed"},
        {"{nodot}", nullptr, "is not of the form {table.column}"},
        {"iif(1, 2, 3)", nullptr, "the word 'iif' at position 1 is not known"},
        {"1 * 2", nullptr, "the character '*' at position 3 is not allowed"},
        {"1 2", nullptr, "an operator or the end of the formula is expected at position 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Formula f;
        QString error;
        FormulaValue v;
        // The && keeps a formula that did not parse from being evaluated, so the error text
        // belongs to the step that failed. A case therefore need not say whether it expects a
        // parsing error, such as a missing bracket, or an evaluation error, such as adding a
        // number to a text.
        const bool ok = Formula::parse(QString::fromUtf8(c.formula), &f, &error) && f.evaluate(scope, &v, &error);
        // A null result marks an error case. Then just a part of the message is compared, which
        // leaves the wording around it free to change.
        if (c.result) {
            ASSERT_TRUE(ok) << error.toStdString();
            EXPECT_EQ(v.display().toStdString(), c.result);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        }
    }
    // A text becomes a literal by doubling each apostrophe and enclosing the whole in apostrophes,
    // so O'Brien's turns into 'O''Brien''s'. The parser reads the doubled pair as one apostrophe,
    // as the 'O''Brien' case above shows, so the two belong together.
    EXPECT_EQ(FormulaTextLiteral(QStringLiteral("O'Brien's")), QStringLiteral("'O''Brien''s'"));
    // The picture with a comma groups thousands and pads to two decimals, turning 1234.5 into
    // 1,234.50; the bare "0" picture gives 1234 without grouping. The date without a picture shows
    // month and day without leading zeros.
    EXPECT_EQ(FormulaValue::number(1234.5).display(QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
    EXPECT_EQ(FormulaValue::number(1234).display(QStringLiteral("0")), QStringLiteral("1234"));
    EXPECT_EQ(FormulaValue::date(QDate(2004, 3, 9)).display(), QStringLiteral("3/9/2004"));
}

TEST(Formula, ANumberPictureSetsNumbersAndTextsThatAreNumbers)
{
    // A number picture applies to a text as well, provided the text reads as a number: "62.5" with
    // 0.00 shows 62.50. An empty text and "N/A" pass through unchanged, and so does the text "100"
    // when the picture is one for dates or is empty.
    const struct {
        FormulaValue value;
        const char* format;
        const char* shown;
    } cases[] = {
        {FormulaValue::number(100), "0.00", "100.00"},
        {FormulaValue::number(97.3), "0.00", "97.30"},
        {FormulaValue::number(100), "", "100"},
        {FormulaValue::text(QStringLiteral("100")), "0.00", "100.00"},
        {FormulaValue::text(QStringLiteral("62.5")), "0.00", "62.50"},
        {FormulaValue::text(QStringLiteral("")), "0.00", ""},
        {FormulaValue::text(QStringLiteral("N/A")), "0.00", "N/A"},
        {FormulaValue::text(QStringLiteral("100")), "M/d/yyyy", "100"},
        {FormulaValue::text(QStringLiteral("100")), "", "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.display(QString::fromUtf8(c.format)).toStdString(), c.shown) << c.format;
}

// --- preparing a report: selection formulas, footer and end date -------------------------

TEST(PrepareReport, RestrictionsJoinTheSelectionFormulasAsThePrinterDoes)
{
    // The first three columns are the inputs: the selection stored in the template, the
    // restriction argument and the workstation name. The last is the exact selection formula
    // expected on the main report, compared character by character, spaces included.
    struct Case {
        const char* templateSelection;
        const char* restriction;
        const char* wsid;
        const char* reportFormula;
    };
    // An empty restriction adds the workstation condition, "N" adds nothing, and other text is
    // taken as an OBS value. The workstation condition begins with a space of its own, so joining
    // it after " and " gives two spaces in the second case, while standing alone it begins with
    // one. An apostrophe in the OBS value or in the workstation name comes out doubled.
    const Case cases[] = {
        {"", "", "WS1", " {@WSID} = 'WS1'"},
        {"{sqRptQZValid.Amount} > 0", "", "WS1", "{sqRptQZValid.Amount} > 0 and  {@WSID} = 'WS1'"},
        {"", "N", "WS1", ""},
        {"{sqRptQZValid.Amount} > 0", "N", "WS1", "{sqRptQZValid.Amount} > 0"},
        {"", "17", "WS1", "{sqRptQZValid.OBS} = '17'"},
        {"{sqRptQZValid.Amount} > 0", "17", "WS1", "{sqRptQZValid.Amount} > 0 and {sqRptQZValid.OBS} = '17'"},
        {"", "1'7", "WS1", "{sqRptQZValid.OBS} = '1''7'"},
        {"", "", "O'Hara-PC", " {@WSID} = 'O''Hara-PC'"},
    };
    // Declared outside the loop, so one folder serves all cases and each case overwrites Rows.rpt
    // in it. The folder is deleted when the test ends.
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templateSelection) + " | " + c.restriction);
        // Starts each case from reset program values, so nothing set for the case before, such as
        // its workstation name, can produce the expected formula by accident.
        ResetProgramValues();
        G().programFolder = folder.path();
        // No database session is opened in this test: the name just has to be found again as the
        // server of each table, in the main report and in its subreport.
        G().gDsn = QStringLiteral("QZRO_ANY");
        G().gWSID = QString::fromUtf8(c.wsid);
        writeFile(QDir(folder.path()).filePath(QStringLiteral("Rows.rpt")),
                  rowsTemplate(QString::fromUtf8(c.templateSelection)));
        RecordingUserInterface ui;
        ReportJob job;
        QString footer, error;
        ASSERT_TRUE(PrepareReport(ui, job, QStringLiteral("Rows"), QString::fromUtf8(c.restriction), footer, &error))
            << error.toStdString();
        EXPECT_EQ(job.curReport->recordSelectionFormula().toStdString(), c.reportFormula);
        // Subreports always keep to this workstation, whatever the restriction.
        ASSERT_EQ(job.subreports.size(), 2);
        // Subreports are counted from 1, so slot 0 stays null and the one subreport of the
        // template makes a list of two. Code that walks the list has to begin at index 1.
        EXPECT_EQ(job.subreports[0], nullptr);
        ASSERT_NE(job.subreports[1], nullptr);
        EXPECT_TRUE(job.subreportOpened[1]);
        EXPECT_EQ(job.subreports[1]->recordSelectionFormula(), WorkstationCondition(G().gWSID));
        for (const ReportTable& t : job.curReport->tables())
            EXPECT_EQ(t.server, QStringLiteral("QZRO_ANY"));
        for (const ReportTable& t : job.subreports[1]->tables())
            EXPECT_EQ(t.server, QStringLiteral("QZRO_ANY"));
        // The report's formula parses whatever the texts hold.
        Formula f;
        // Covers the quoting from the reader's side: a name such as O'Hara-PC would end the
        // literal early if its apostrophe were not doubled. In the case with no selection and
        // restriction "N" the formula is empty, and that has to parse too.
        EXPECT_TRUE(Formula::parse(job.curReport->recordSelectionFormula(), &f, &error)) << error.toStdString();
        EXPECT_TRUE(ui.messages.isEmpty());
    }
    // The program values outlive the test, and the program folder among them names the temporary
    // folder that is about to be deleted, so they are reset once more for the tests that follow.
    ResetProgramValues();
}

TEST(PrepareReport, FooterAndEndDateFormulas)
{
    struct Case {
        const char* filterText;
        const char* restriction;
        const char* footer;        // what the footer argument receives
        const char* footerFormula; // {@RptFooter} afterwards
    };
    // In the text, Office becomes WIB/Office and CaseMgr becomes Office/Case Mgr; the lower-case
    // "office" stays as it is, so matching depends on case. Restriction "N" still fills the footer
    // argument but leaves the template's formula alone, and an empty filter also leaves the stored
    // formula. An apostrophe is doubled in the formula but not in the argument.
    const Case cases[] = {
        {"Office = 12 and CaseMgr = 7", "", "WIB/Office = 12 and Office/Case Mgr = 7",
         "'Report being run for WIB/Office = 12 and Office/Case Mgr = 7'"},
        {"Office = 12 and CaseMgr = 7", "N", "WIB/Office = 12 and Office/Case Mgr = 7", "'stored footer'"},
        {"Office = 12 and CaseMgr = 7", "5", "WIB/Office = 12 and Office/Case Mgr = 7",
         "'Report being run for WIB/Office = 12 and Office/Case Mgr = 7'"},
        {"", "", "", "'stored footer'"},
        {"Office = O'Brien", "", "WIB/Office = O'Brien", "'Report being run for WIB/Office = O''Brien'"},
        {"office = 1 and UserField = x", "", "office = 1 and UserField = x",
         "'Report being run for office = 1 and UserField = x'"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filterText) + " | " + c.restriction);
        ResetProgramValues();
        G().programFolder = folder.path();
        G().gRecFilterText = QString::fromUtf8(c.filterText);
        G().gRptCDEnd = QStringLiteral("12/31/2001");
        writeFile(QDir(folder.path()).filePath(QStringLiteral("Rows.rpt")), rowsTemplate());
        RecordingUserInterface ui;
        ReportJob job;
        // Starts with a leftover text to prove that the argument is overwritten, also in the case
        // with an empty filter, where it has to come back empty.
        QString footer = QStringLiteral("left over"), error;
        ASSERT_TRUE(PrepareReport(ui, job, QStringLiteral("Rows"), QString::fromUtf8(c.restriction), footer, &error));
        EXPECT_EQ(footer.toStdString(), c.footer);
        QString footerFormula, endDate;
        // The formulas are searched by name, so their order in the template does not matter. If
        // one were absent, its string would stay empty and the comparison below would fail.
        for (const FormulaField& f : job.curReport->formulaFields()) {
            if (f.name == QLatin1String("RptFooter"))
                footerFormula = f.text;
            if (f.name == QLatin1String("EndDate"))
                endDate = f.text;
        }
        EXPECT_EQ(footerFormula.toStdString(), c.footerFormula);
        // The end date is expected in every case, including restriction "N" and the empty filter:
        // unlike the footer, it does not depend on either of them.
        EXPECT_EQ(endDate, QStringLiteral("'12/31/2001'"));
    }
    // Guards the order of the two replacements. If CaseMgr were replaced first, the new
    // "Office/Case Mgr" would itself contain Office and be changed again, giving "WIB/Office/Case
    // Mgr = WIB/Office".
    EXPECT_EQ(ReportFooterText(QStringLiteral("CaseMgr = Office")), QStringLiteral("Office/Case Mgr = WIB/Office"));
    ResetProgramValues();
}

TEST(PrintRun, EachReportOfARunGetsItsOwnFileAndEachMessageIsShownOnce)
{
    RecordingUserInterface ui;
    PrintRun run(ui, 3);
    const struct {
        const char* named;
        const char* templateName;
        const char* file;
    } cases[] = {
        {"/x/out.pdf", "R003a-1", "/x/out-1-R003a-1.pdf"},
        {"/x/out.pdf", "R003b-1", "/x/out-2-R003b-1.pdf"},
        {"/x/my.report.PDF", "Vets200A", "/x/my.report-3-Vets200A.PDF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run.nextFile(QString::fromUtf8(c.named), QString::fromUtf8(c.templateName)).toStdString(), c.file);
    // The run remembers message texts: the first showing of a text is allowed, its repeat is
    // refused, and a different text is again a first. A printer problem that affects several
    // reports of one run thus appears once.
    EXPECT_TRUE(run.firstTime(QStringLiteral("No printer")));
    EXPECT_FALSE(run.firstTime(QStringLiteral("No printer")));
    EXPECT_TRUE(run.firstTime(QStringLiteral("Another reason")));
}

// --- printing through the data source ----------------------------------------------------

TEST_P(ReportsOnBothBackends, EachRestrictionPrintsItsRowsAndSubreportsKeepToThisWorkstation)
{
    struct Case {
        const char* restriction;
        QStringList mainRows;
    };
    // Restriction "3" selects charlie, a row of WS2, although this workstation is WS1: naming a
    // record replaces the workstation condition in the main report instead of adding to it.
    const Case cases[] = {
        {"", {"alpha", "bravo", "delta"}},
        {"N", {"alpha", "bravo", "charlie", "delta"}},
        {"3", {"charlie"}},
    };
    RecordingUserInterface ui;
    ReportSession rs(GetParam(), ui);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restriction);
        // Removed before each run, so the file found afterwards cannot be the previous case's
        // print, whose rows would differ.
        QFile::remove(rs.pdf);
        ui.clear();
        QString footer;
        RunReport(ui, QStringLiteral("Rows"), QString::fromUtf8(c.restriction), footer, QStringLiteral("P"));
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(QFile::exists(rs.pdf));
        const QString text = pdfPages(rs.pdf).join(QLatin1Char('\n'));
        for (const QString& name :
             {QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"), QStringLiteral("delta")}) {
            // The prefixes tell the two sources of a name apart, since the subreport prints the
            // same markers. M:charlie depends on the restriction, while S:charlie must be absent
            // throughout, because the subreport is held to WS1 in each case.
            EXPECT_EQ(text.contains(QStringLiteral("M:") + name), c.mainRows.contains(name)) << name.toStdString();
            EXPECT_EQ(text.contains(QStringLiteral("S:") + name), name != QLatin1String("charlie"))
                << name.toStdString();
        }
        // The progress text is looked up in the history because it is gone by the time the run
        // returns. Together with the next two lines this requires the status panel to be emptied
        // and the busy state to be lifted once printing is done.
        EXPECT_TRUE(ui.statusHistory.value(1).contains(QStringLiteral("Printing Report...")));
        EXPECT_EQ(ui.status.value(1), QString());
        EXPECT_FALSE(ui.busy_);
    }
}

TEST_P(ReportsOnBothBackends, FooterWithAnApostropheAndTheEndDatePrint)
{
    RecordingUserInterface ui;
    ReportSession rs(GetParam(), ui);
    // The apostrophe makes this more than a text comparison: the footer travels through a formula
    // literal, is evaluated while the pages are laid out, and has to print as one apostrophe
    // again.
    G().gRecFilterText = QStringLiteral("Office = O'Brien and CaseMgr = 7");
    G().gRptCDEnd = QStringLiteral("12/31/2001");
    QString footer;
    RunReport(ui, QStringLiteral("Rows"), QString(), footer, QStringLiteral("P"));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(footer, QStringLiteral("WIB/Office = O'Brien and Office/Case Mgr = 7"));
    const QString text = printedText(rs.pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Report being run for WIB/Office = O'Brien and Office/Case Mgr = 7")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("End date 12/31/2001")));

    // With restriction "N" the footer stays as the template stores it.
    ui.clear();
    // Without removing the first print, its text could be read again; it contains "Report being
    // run for", which the second run must not show.
    QFile::remove(rs.pdf);
    RunReport(ui, QStringLiteral("Rows"), QStringLiteral("N"), footer, QStringLiteral("P"));
    const QString unrestricted = pdfPages(rs.pdf).join(QLatin1Char('\n'));
    EXPECT_TRUE(unrestricted.contains(QStringLiteral("stored footer")));
    EXPECT_FALSE(unrestricted.contains(QStringLiteral("Report being run for")));
}

TEST_P(ReportsOnBothBackends, GroupsWithTotalsAndATemplateWithoutTheOptionalFormulas)
{
    // The template has no RptFooter and no EndDate formula. Groups form from consecutive rows with
    // the same office, and the query's order by OBS delivers both North rows before both South
    // rows, so there are exactly two groups.
    const QString templ = QStringLiteral(R"(<?xml version="1.0"?>
<report title="Totals">
  <table name="r">select WSId, Marker, Amount, Office from tstRptRows order by OBS</table>
  <formula name="WSID">{r.WSId}</formula>
  <group by="{r.Office}"/>
  <section kind="groupHeader" group="1" height="14"><field x="0" y="0" width="300" height="14">'Office ' + {r.Office}</field></section>
  <section kind="detail" height="14"><field x="20" y="0" width="200" height="14">{r.Marker}</field></section>
  <section kind="groupFooter" group="1" height="14">
    <field x="20" y="0" width="200" height="14">'Total of ' + {r.Office}</field>
    <field x="220" y="0" width="60" height="14" total="sum" format="#,##0">{r.Amount}</field>
    <field x="300" y="0" width="60" height="14" total="count">{r.Marker}</field>
  </section>
  <section kind="reportFooter" height="14">
    <text x="20" y="0" width="200" height="14">Grand total</text>
    <field x="220" y="0" width="60" height="14" total="sum">{r.Amount}</field>
  </section>
</report>
)");
    RecordingUserInterface ui;
    ReportSession rs(GetParam(), ui, templ);
    // The filter text and the end date are set on purpose, so there is something to put into the
    // two formulas this template lacks. Their absence must pass without a message.
    G().gRecFilterText = QStringLiteral("Office = 12");
    G().gRptCDEnd = QStringLiteral("12/31/2001");
    QString footer;
    RunReport(ui, QStringLiteral("Rows"), QStringLiteral("N"), footer, QStringLiteral("P"));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QStringList lines = printedText(rs.pdf).split(QLatin1Char('\n'));
    QStringList kept;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            kept << l.trimmed();
    // The sum for North is 10 + 0 = 10 with a count of 2, so a row with amount zero still counts.
    // South gives 5 + 20 = 25 with 2 rows, and the report footer adds across groups to 35. The
    // order of the list also fixes each total after the rows of its group.
    const QStringList expected = {
        QStringLiteral("Office North"),   QStringLiteral("alpha"),
        QStringLiteral("bravo"),          QStringLiteral("Total of North 10 2"),
        QStringLiteral("Office South"),   QStringLiteral("charlie"),
        QStringLiteral("delta"),          QStringLiteral("Total of South 25 2"),
        QStringLiteral("Grand total 35"),
    };
    EXPECT_EQ(kept.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());

    // The same template restricted to this workstation leaves charlie (WS2) out of its totals.
    ui.clear();
    QFile::remove(rs.pdf);
    RunReport(ui, QStringLiteral("Rows"), QString(), footer, QStringLiteral("P"));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString restricted = printedText(rs.pdf);
    // Without charlie, South has delta alone: sum 20, count 1. The grand total becomes 10 + 0 + 20
    // = 30, which shows that the totals are built from the selected rows and not from all rows of
    // the query.
    EXPECT_TRUE(restricted.contains(QStringLiteral("Total of South 20 1")));
    EXPECT_TRUE(restricted.contains(QStringLiteral("Grand total 30")));
}

TEST_P(ReportsOnBothBackends, ABrokenTemplateOrDataSourceShowsTheErrorAndPrintsNothing)
{
    struct Case {
        const char* name;
        QString templateText;     // empty: no file
        const char* dsn;          // the data source the tables log on to; nullptr: the session's
        const char* error;        // part of the message after "Error in viewing report "
        const char* plainMessage; // a subreport problem shown before, or nullptr
    };
    const QString rows = rowsTemplate();
    // Each faulty template is the working one with a single passage replaced, so the error can
    // come from nothing else. If the working template is reworded and a passage no longer matches,
    // the replacement does nothing and the case fails for want of a message.
    QString badFooter = rows;
    // Drops the closing quote, which is a parsing error. The next variant, 'page ' + 1, parses but
    // joins a text to a number, so it fails later, when the footer is evaluated.
    badFooter.replace(QStringLiteral("'stored footer'"), QStringLiteral("'stored footer"));
    QString typeError = rows;
    typeError.replace(QStringLiteral("'stored footer'"), QStringLiteral("'page ' + 1"));
    QString unknownField = rowsTemplate(QStringLiteral("{sqRptQZValid.Nope} = 1"));
    QString badQuery = rows;
    // The search text runs on into the formula on the following line because the subreport's query
    // ends in the same words. Matching up to {sqRptQZValid confines the change to the main table,
    // the one the expected message names.
    badQuery.replace(QStringLiteral("from tstRptRows order by OBS</table>\n  <formula name=\"WSID\">{sqRptQZValid"),
                     QStringLiteral("from no_such_table</table>\n  <formula name=\"WSID\">{sqRptQZValid"));
    QString missingSub = rows;
    // The closing "/>" belongs to the place in the report footer where the subreport is inserted;
    // its definition ends in ">" and is not touched. The report then refers to a subreport that
    // does not exist.
    missingSub.replace(QStringLiteral("name=\"Rows\"/>"), QStringLiteral("name=\"Elsewhere\"/>"));
    const Case cases[] = {
        {"Missing", QString(), nullptr, "cannot be opened", nullptr},
        {"NotXml", QStringLiteral("<report><table name=\"t\">select 1"), nullptr, "is not valid", nullptr},
        {"UnknownElement", QStringLiteral("<report><table name=\"t\">select 1 as a</table><chart/></report>"), nullptr,
         "the element <chart> is not known here", nullptr},
        {"BadFooter", badFooter, nullptr, "{@RptFooter} does not parse", nullptr},
        {"TypeError", typeError, nullptr, "+ joins two texts or adds two numbers", nullptr},
        {"UnknownField", unknownField, nullptr, "names the field {sqRptQZValid.Nope}", nullptr},
        {"BadQuery", badQuery, nullptr, "The table sqRptQZValid cannot be read", nullptr},
        {"NoLogon", rows, "QZRO_NO_SUCH_SOURCE", "cannot be logged on to the data source QZRO_NO_SUCH_SOURCE", nullptr},
        {"MissingSub", missingSub, nullptr, "Subreport 1 of the report MissingSub is not open.",
         "no subreport named Elsewhere"},
        {"BreakWithoutGrowing",
         QStringLiteral("<report><table name=\"t\">select 1 as a</table><section kind=\"detail\" height=\"9\">"
                        "<text width=\"9\" height=\"9\" breakWords=\"true\">Word</text></section></report>"),
         nullptr, "breakWords=\"true\" needs canGrow=\"true\"", nullptr},
    };
    RecordingUserInterface ui;
    ReportSession rs(GetParam(), ui);
    // Kept because one case logs on to a source that does not exist. Each later case sets the name
    // back from this copy, and it is restored once more after the loop.
    const QString dsn = G().gDsn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.templateText.isEmpty())
            writeFile(QDir(rs.session.folder()).filePath(QLatin1String(c.name) + QStringLiteral(".rpt")),
                      c.templateText);
        G().gDsn = c.dsn ? QString::fromUtf8(c.dsn) : dsn;
        QFile::remove(rs.pdf);
        ui.clear();
        QString footer;
        RunReport(ui, QString::fromUtf8(c.name), QString(), footer, QStringLiteral("P"));
        // One message is expected per failure, except for the missing subreport, where a plain
        // message about the subreport comes first and the general error follows. Counting also
        // catches an error reported twice.
        ASSERT_EQ(ui.messages.size(), c.plainMessage ? 2 : 1) << ui.texts().join(QLatin1Char('|')).toStdString();
        if (c.plainMessage) {
            EXPECT_EQ(ui.messages.first().icon, MessageIcon::None);
            EXPECT_TRUE(ui.messages.first().text.contains(QString::fromUtf8(c.plainMessage)))
                << ui.messages.first().text.toStdString();
        }
        EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Error in viewing report ")))
            << ui.last().text.toStdString();
        EXPECT_TRUE(ui.last().text.contains(QString::fromUtf8(c.error))) << ui.last().text.toStdString();
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        // A failure must leave no PDF behind, and the two checks after it require the busy state
        // and the status text to be cleared on this path as well as after a successful print.
        EXPECT_FALSE(QFile::exists(rs.pdf));
        EXPECT_FALSE(ui.busy_);
        EXPECT_EQ(ui.status.value(1), QString());
    }
    G().gDsn = dsn;

    // A printer that is not there is an error of the print too.
    G().settings.printer = QStringLiteral("QZ-No-Such-Printer");
    ui.clear();
    RunReport(ui, QStringLiteral("Rows"), QString(), QStringLiteral("P"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().text,
              QStringLiteral("Error in viewing report The printer QZ-No-Such-Printer is not installed."));
}

// --- the shipped record layouts ----------------------------------------------------------

TEST_P(ReportsOnBothBackends, RecordLayoutTemplatesPrintEveryFieldWithHeadersAndNumberedPages)
{
    struct Case {
        const char* name;
        const char* subtitle;
        QStringList texts;
    };
    // The expected texts hold single blanks between the cells of a line, matching pages whose runs
    // of blanks have been squeezed. They pick the beginning and end of each layout and some cells
    // between, so a list cut short would be noticed by its missing last field or count.
    const Case cases[] = {
        {"R001-1",
         "Extract File of Population 1 - Job Seekers",
         {"Record number and job seeker", "1 OBS Record number of the extract Number", "Vet/VietnamEra",
          "Transitioning service member: 2 = yes", "PlacedFCJLJobDatelver", "by an LVER; 00000000 = none",
          "4thQTRAfterRegAmt", "81 UserField", "Number of fields: 81"}},
        {"R001-2",
         "Extract File of Population 2 - Job Openings",
         {"2 JobOpeningReceivedDate Date the job opening was received Date yyyymmdd", "9 UserField",
          "Number of fields: 9"}},
        {"R001-3",
         "Reported Counts File",
         {"4 Report id", "200A to 200C", "ETA 9002A and 9002C: counts from field 5 on", "24 Dislocated",
          "25 NewlySepVetTot", "12 female", "28 MPOccupations", "ETA 9002C lines above line 8"}},
    };
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    const QString pdf = QDir(session.folder()).filePath(QStringLiteral("layout.pdf"));
    G().settings.printer = pdf;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyReportTemplate(session.folder(), QString::fromUtf8(c.name));
        QFile::remove(pdf);
        ui.clear();
        QString footer;
        RunReport(ui, QString::fromUtf8(c.name), QStringLiteral("N"), footer, QStringLiteral("P"));
        ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        const QStringList pages = squeezedPages(pdf);
        const int count = pdfPageCount(pdf);
        // The number of page texts has to equal the page count of the file, because the loop below
        // indexes the texts by page number and uses the count for the expected "Page 1 of n".
        ASSERT_EQ(pages.size(), count);
        // Letter paper is 8.5 by 11 inches, which at 72 points to the inch is 612 by 792.
        EXPECT_TRUE(pdfInfo(pdf).contains(QStringLiteral("612 x 792 pts (letter)"))) << pdfInfo(pdf).toStdString();
        const QString all = pages.join(QLatin1Char('\n'));
        for (const QString& t : c.texts)
            EXPECT_TRUE(all.contains(t)) << t.toStdString();
        // Every page carries the heading, the column titles and its number.
        for (int p = 0; p < count; ++p) {
            const QString& page = pages[p];
            EXPECT_TRUE(page.contains(QString::fromUtf8(c.subtitle))) << p;
            EXPECT_TRUE(page.contains(QStringLiteral("Field Name Content Written as"))) << p;
            EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(count))) << p;
        }
    }
}

// A row of bordered cells, one of which wraps; its amount shows two decimals on the alpha row only.
const char* kCellsTemplate = R"(<?xml version="1.0"?>
<report title="Cells">
  <table name="sqRptQZValid">select WSId, OBS, Marker, Amount, Office from tstRptRows order by OBS</table>
  <formula name="WSID">{sqRptQZValid.WSId}</formula>
  <section kind="detail" height="14">
    <field x="0" y="0" width="30" height="14" border="true" align="right">{sqRptQZValid.OBS}</field>
    <field x="30" y="0" width="60" height="14" border="true" canGrow="true">{sqRptQZValid.Marker} + ' of the office ' + {sqRptQZValid.Office}</field>
    <field x="90" y="0" width="50" height="14" border="true" align="right" canGrow="true" format="0.00" formatIf="{sqRptQZValid.Marker} = 'alpha'">{sqRptQZValid.Amount}</field>
  </section>
</report>
)";

// The template `templateText` laid out over the rows of a session on `backend`, unrestricted;
// null, the test failed with the reason, when it cannot be.
std::shared_ptr<ReportDocument> laidOut(Backend backend, const QString& templateText)
{
    RecordingUserInterface ui;
    ReportSession rs(backend, ui, templateText);
    ReportJob job;
    QString footer, error;
    std::shared_ptr<ReportDocument> doc;
    // The same error string serves preparing and building, so the failure reported below carries
    // the reason of whichever step stopped. Nothing is printed: the tests examine the laid-out
    // items directly.
    if (PrepareReport(ui, job, QStringLiteral("Rows"), QStringLiteral("N"), footer, &error))
        doc = ReportDocument::build(*job.curReport, &error);
    if (!doc)
        ADD_FAILURE() << error.toStdString();
    // The session, the job and its report are destroyed on return, while callers go on to read the
    // pages. The document therefore has to hold what its items need by itself.
    return doc;
}

TEST_P(ReportsOnBothBackends, AWrappedCellMakesItsRowAsTallWithOneBorderAndAFormatHoldsWhereItsConditionDoes)
{
    const std::shared_ptr<ReportDocument> doc = laidOut(GetParam(), QString::fromUtf8(kCellsTemplate));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pageCount(), 1);
    const QVector<ReportPageItem>& items = doc->pages()[0].items;
    // Only the alpha row meets the condition for the 0.00 format and shows 10.00; the others fall
    // back to the plain number, so the zero amount prints as 0 and not as 0.00.
    const char* const amounts[] = {"10.00", "0", "5", "20"};
    // Items come row by row in the order of the template's fields, three for each of the four
    // rows, which is why the cells of a row are found at 3 * row, plus 1 and plus 2.
    ASSERT_EQ(items.size(), 3 * 4);
    double top = items[0].rect.top();
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const ReportPageItem& obs = items[3 * row];
        const ReportPageItem& wrapped = items[3 * row + 1];
        const ReportPageItem& amount = items[3 * row + 2];
        // The template gives the row 14 points. A wrapped cell above 20 therefore shows that it
        // grew, and the loop below requires its two neighbours, top and height alike, to follow
        // it.
        EXPECT_GT(wrapped.rect.height(), 20.0); // two lines at least
        for (const ReportPageItem* cell : {&obs, &wrapped, &amount}) {
            EXPECT_NEAR(cell->rect.top(), top, 0.001); // starts where the row above ends
            EXPECT_NEAR(cell->rect.height(), wrapped.rect.height(), 0.001);
            EXPECT_TRUE(cell->border);
        }
        EXPECT_NEAR(obs.rect.right(), wrapped.rect.left(), 0.001);
        EXPECT_NEAR(wrapped.rect.right(), amount.rect.left(), 0.001);
        // The texts of the cells made taller stay on the row's first line.
        EXPECT_DOUBLE_EQ(obs.textHeight, 14);
        EXPECT_DOUBLE_EQ(wrapped.textHeight, 0);
        EXPECT_EQ(amount.text.toStdString(), amounts[row]);
        top = wrapped.rect.bottom();
    }
}

// --- no word cut by its cell ------------------------------------------------------------------

// What of a text item's text does not fit the item's text area, measured with the item's
// font at the resolution of a PDF file: in a cell that wraps, each word; in one that does
// not, each line; and the height of the text.
QStringList textThatRunsOver(const ReportPageItem& item, const QString& text)
{
    // Font metrics depend on the resolution of the device they are given, so a one-pixel image
    // stands in for a page at 1200 dots per inch. The image wants dots per metre: 1200 / 0.0254
    // rounds to 47244. Being static, it is built once for all calls.
    static const QImage pdfResolution = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(1200 / 0.0254));
        image.setDotsPerMeterY(qRound(1200 / 0.0254));
        return image;
    }();
    // Turns the measured dots into points: 72 / 1200 is 0.06 point per dot. The item rectangles
    // are in points, so each width and height is multiplied by this before it is compared.
    constexpr double kPoint = 72.0 / 1200;
    constexpr double kTolerance = 0.01;
    const QFontMetricsF metrics(item.font, &pdfResolution);
    const QRectF area = item.textRect();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A wrapped text breaks where the line-breaking rules allow it: after a blank or a hyphen.
    QStringList pieces = lines;
    if (item.wrap) {
        pieces.clear();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        // The finder returns -1 once the text is used up, which ends the loop. Each piece runs
        // from one permitted break to the next and is trimmed, because a blank at the end of a
        // line needs no room: "Material Moving" yields "Material" and "Moving".
        for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0; from = to, to = breaks.toNextBoundary())
            pieces << text.mid(from, to - from).trimmed();
    }
    QStringList over;
    for (const QString& piece : pieces) {
        const double width = metrics.horizontalAdvance(piece) * kPoint;
        if (width > area.width() + kTolerance)
            over << QStringLiteral("\"%1\" is %2 pt wide in %3 pt").arg(piece).arg(width).arg(area.width());
    }
    // A wrapping text is laid out in the area's width, converted to dots, with a height so large
    // that it sets no limit, and the resulting height is taken. A text that does not wrap is as
    // tall as its number of lines times the height of one line.
    const double height = item.wrap ? metrics
                                          .boundingRect(QRectF(0, 0, area.width() / kPoint, 1e9),
                                                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
                                          .height()
            * kPoint
                                    : metrics.height() * kPoint * lines.size();
    if (height > area.height() + kTolerance)
        over << QStringLiteral("\"%1\" is %2 pt tall in %3 pt").arg(text).arg(height).arg(area.height());
    // An empty list means that the text fits; otherwise each entry gives the measured and the
    // available size, ready to be used as the failure message.
    return over;
}

// No text of a report prints smaller than this, the size of the smallest text a template draws.
constexpr double kSmallestPrinted = 4.5;

// Cells whose words are too wide: one prints in a smaller size at which its widest word fits;
// one whose word does not fit even at the smallest size prints at that size and breaks the
// word inside; one marked breakWords breaks its word inside at its own size; a line that
// does not wrap prints at the smallest size and breaks between its words; a cell whose words
// fit is left alone. %1: the width of the first cell.
const char* kNarrowCellsTemplate = R"(<?xml version="1.0"?>
<report title="Narrow" fontSize="9">
  <table name="sqRptQZValid">select WSId from tstRptRows</table>
  <formula name="WSID">{sqRptQZValid.WSId}</formula>
  <section kind="reportHeader" height="24">
    <text x="0" y="0" width="%1" height="14" border="true" fontSize="5.5" align="center" canGrow="true">53 - Transportation and Material Moving</text>
    <text x="60" y="0" width="32" height="14" border="true" fontSize="5.5" align="center" canGrow="true">53 - Transportation and Material Moving</text>
    <text x="92" y="0" width="32" height="14" border="true" fontSize="5.5" align="center" canGrow="true" breakWords="true">53 - Transportation and Material Moving</text>
    <text x="124" y="0" width="32" height="14" border="true" fontSize="5.5" align="center" canGrow="true">Material Moving</text>
    <text x="160" y="0" width="40" height="24">A line too wide for its cell</text>
  </section>
</report>
)";

TEST_P(ReportsOnBothBackends, AWordTooWideForItsCellPrintsSmallerDownToTheSmallestSizeThenBreaksWithAHyphen)
{
    // The first cell is as wide as "Transportation" at 5 points, less than the 5.5 points of
    // its template, needs, with the room kept inside its border.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(5);
    // The style has to be part of the measurement, because shaping can alter the width of a word,
    // and the first cell is made to fit by a tenth of a point.
    font.setStyleStrategy(QFont::PreferNoShaping);
    QImage pdfResolution(1, 1, QImage::Format_ARGB32);
    pdfResolution.setDotsPerMeterX(qRound(1200 / 0.0254));
    pdfResolution.setDotsPerMeterY(qRound(1200 / 0.0254));
    const double wordWidth =
        QFontMetricsF(font, &pdfResolution).horizontalAdvance(QStringLiteral("Transportation")) * 72 / 1200;
    // The second cell begins at x = 60, so the first, about four points wider than the word, has
    // to end before it.
    ASSERT_LT(wordWidth + 4, 60);
    const std::shared_ptr<ReportDocument> doc =
        laidOut(GetParam(), QString::fromUtf8(kNarrowCellsTemplate).arg(wordWidth + 4.1));
    ASSERT_NE(doc, nullptr);
    const QVector<ReportPageItem>& items = doc->pages()[0].items;
    ASSERT_EQ(items.size(), 5);
    const QString heading = QStringLiteral("53 - Transportation and Material Moving");
    // Own is the template's size, Smallest is the 4.5-point limit, and Smaller is a size strictly
    // between the two.
    enum Size { Own, Smaller, Smallest };
    // The entries follow the order of the five cells in the template, because the loop pairs them
    // by index. All texts stand in the report header, so the rows of the query add no further
    // items.
    const struct {
        const char* cell;
        QString text; // as printed, the breaks taken out
        double size;  // of the template
        Size printed;
        bool broken;
    } cells[] = {
        {"smaller", heading, 5.5, Smaller, false},
        {"smallest and broken", heading, 5.5, Smallest, true},
        {"broken at its size", heading, 5.5, Own, true},
        {"fitting", QStringLiteral("Material Moving"), 5.5, Own, false},
        {"line", QStringLiteral("A line too wide for its cell"), 9, Smallest, false},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cells[i].cell);
        const ReportPageItem& item = items[i];
        // Checked on the text as laid out, including the breaks put into it, so each cell has to
        // fit after the shrinking or breaking, whichever was applied.
        const QStringList over = textThatRunsOver(item, item.text);
        EXPECT_TRUE(over.isEmpty()) << over.join(QStringLiteral("; ")).toStdString();
        const double size = item.font.pointSizeF();
        switch (cells[i].printed) {
        case Own:
            EXPECT_DOUBLE_EQ(size, cells[i].size);
            break;
        case Smaller:
            EXPECT_LT(size, cells[i].size);
            EXPECT_GT(size, kSmallestPrinted);
            break;
        case Smallest:
            EXPECT_DOUBLE_EQ(size, kSmallestPrinted);
            break;
        }
        // A hyphen followed by a line break marks a word that was divided. A break between words
        // is a line break alone, so the last cell, which continues on further lines, does not
        // count as broken.
        EXPECT_EQ(item.text.contains(QStringLiteral("-\n")), cells[i].broken) << item.text.toStdString();
        // Undoes the layout: the hyphen and line break inside a word vanish and a remaining line
        // break becomes a blank. What is left must equal the template's text, which proves that no
        // character was lost or added.
        EXPECT_EQ(QString(item.text).remove(QStringLiteral("-\n")).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                  cells[i].text)
            << item.text.toStdString();
        if (!cells[i].broken)
            continue;
        // The lines break inside the one word too wide, each break after a hyphen; the other
        // words stay whole.
        const QStringList parts = item.text.split(QStringLiteral("-\n"));
        // "Transportation" starts at offset 5 of the heading and has 14 letters. A break must fall
        // strictly inside it, at offsets 6 to 18, so that at least one letter stands on either
        // side.
        const qsizetype word = heading.indexOf(QStringLiteral("Transportation"));
        qsizetype at = 0;
        // Stops before the last part, since no break follows it. Adding up the lengths of the
        // parts gives the break's offset in the heading, because the split has removed the
        // inserted hyphens and a plain line break counts as one character, like the blank it
        // replaces.
        for (int p = 0; p + 1 < parts.size(); ++p) {
            at += parts[p].size();
            EXPECT_GT(at, word) << item.text.toStdString();
            EXPECT_LT(at, word + 14) << item.text.toStdString();
        }
        EXPECT_EQ(item.align, TextAlign::Center);
        EXPECT_GT(item.rect.height(), 14); // the broken word's lines make the cell taller
    }
    // The line that does not wrap goes on over lines of whole words.
    EXPECT_GT(items[4].text.count(QLatin1Char('\n')), 0) << items[4].text.toStdString();
}

// Every shipped template, filled by the program's own procedures from a few rows (or, for
// the record layouts, from the shipped content) and laid out as its menu command prints it:
// every word of every text item fits the item's text area, no text is taller than it, and
// none prints smaller than the smallest size a template draws (the facsimiles' headings).
TEST_P(ReportsOnBothBackends, EveryWordOfEveryShippedTemplateFitsItsCell)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    SignInForOutput();
    G().gPeriod = QStringLiteral("200403");
    // Two registrations of one SSN for the duplicates list, one sampled record for the
    // worksheets and the customer satisfaction rows of 9002C, as an import leaves them.
    for (int obs : {1, 2})
        InsertRow(QStringLiteral("tblQZMaster1"),
                  {{QStringLiteral("OBS"), obs},
                   {QStringLiteral("SSN"), QStringLiteral("111223333")},
                   {QStringLiteral("rgdate"), QDate(2004, obs, 10)},
                   {QStringLiteral("subpop"), QStringLiteral("1.1")},
                   {QStringLiteral("spopnum"), 1},
                   {QStringLiteral("maxdatcol"), obs == 1 ? 40 : 99999},
                   {QStringLiteral("tempoffice"), QStringLiteral("N")},
                   {QStringLiteral("Vet/VietnamEra"), 2}});
    InsertRow(QStringLiteral("tblsample1"),
              {{QStringLiteral("OBS"), 12},
               {QStringLiteral("SSN"), QStringLiteral("123456789")},
               {QStringLiteral("Office"), QStringLiteral("Newark")},
               {QStringLiteral("CaseMgr"), QStringLiteral("CM 12")},
               {QStringLiteral("DateOfBirth"), 19700101},
               {QStringLiteral("1stQTRPriorRegAmt"), 1234.5},
               {QStringLiteral("EmpId2ndQTRAfterRegQtr"), QStringLiteral("100;200")},
               {QStringLiteral("SSNP/F"), 0}});
    Exec(QStringLiteral("insert into tblETA9002A (OBS, SSN, spopnum, rType, JobSeeker) "
                        "select obs, ssn, spopnum, rtype, 78.4 from Eta900CSup"));

    // The R005-1 report exists in two templates, one for each back end, and this flag picks the
    // one to print in the table below.
    const bool desktop = GetParam() == Backend::Desktop;
    const auto summary = [&](const char* report, const char* vets) {
        // The returned function runs later, in the loop, when the parameters of this helper are
        // gone. It therefore copies the two pointers, which refer to string literals, and refers
        // just to the interface, which lives as long as the test.
        return [=, &ui] { return FillValidationTable(ui, CatalogueEntry(QLatin1String(report), QLatin1String(vets))); };
    };
    const auto etaFacsimile = [&](const char* letter) {
        return [=, &ui] { return CatalogueEntry(QLatin1String(letter)).fillFacsimile(ui); };
    };
    const auto vetsFacsimile = [&](const char* letter) {
        return [=, &ui] { return CatalogueEntry(QStringLiteral("V"), QLatin1String(letter)).fillFacsimile(ui); };
    };
    const auto nothing = [] { return true; };
    // Each row gives a template, the restriction it is printed with, whether it applies to the
    // current back end, and the step that fills its table beforehand. Reports that read rows
    // already inserted, or carry their own content, use the step that does nothing.
    const struct {
        const char* name;
        const char* restriction;
        bool printed; // on this back end
        std::function<bool()> fill;
    } templates[] = {
        {"R001-1", "N", true, nothing},
        {"R001-2", "N", true, nothing},
        {"R001-3", "N", true, nothing},
        {"R002-1", "N", true, nothing},
        {"R003a-1", "", true, summary("A", "")},
        {"R003b-1", "", true, summary("B", "")},
        {"R003c-1", "", true, summary("C", "")},
        {"R003d-1", "", true, summary("D", "")},
        {"R003e-2", "", true, summary("E", "")},
        {"R003f-1", "", true, summary("V", "A")},
        {"R003g-1", "", true, summary("V", "B")},
        {"R003h-1", "", true, summary("V", "C")},
        {"R004-1", "N", true, [&ui] { return FillSummaryAnalytical(ui); }},
        {"R005-1", "N", desktop, nothing},
        {"R005-1SQL", "N", !desktop, nothing},
        {"eta9002A", "", true, etaFacsimile("A")},
        {"eta9002B", "", true, etaFacsimile("B")},
        {"eta9002C", "", true, etaFacsimile("C")},
        {"eta9002D", "", true, etaFacsimile("D")},
        {"eta9002E", "", true, etaFacsimile("E")},
        {"Vets200A", "", true, vetsFacsimile("A")},
        {"Vets200B", "", true, vetsFacsimile("B")},
        {"Vets200C", "", true, vetsFacsimile("C")},
    };
    // Every shipped template is in the table.
    QStringList listed;
    // Lists the templates for the other back end too, although they are skipped below. Both lists
    // are sorted before comparison, so a template added to the program folder without a row in the
    // table fails here.
    for (const auto& t : templates)
        listed << QLatin1String(t.name) + QStringLiteral(".rpt");
    listed.sort();
    EXPECT_EQ(listed,
              QDir(QStringLiteral(QZ_SOURCE_DIR "/resources/program"))
                  .entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name));

    for (const auto& t : templates) {
        if (!t.printed)
            continue;
        SCOPED_TRACE(t.name);
        const QString name = QLatin1String(t.name);
        CopyReportTemplate(session.folder(), name);
        ui.clear();
        // Must come before the document is built, since that is when the rows are read. A failed
        // fill ends the test with the messages it recorded.
        ASSERT_TRUE(t.fill()) << ui.texts().join(QLatin1Char('|')).toStdString();
        ReportJob job;
        QString footer, error;
        ASSERT_TRUE(PrepareReport(ui, job, name, QLatin1String(t.restriction), footer, &error)) << error.toStdString();
        const std::shared_ptr<ReportDocument> doc = ReportDocument::build(*job.curReport, &error);
        ASSERT_NE(doc, nullptr) << error.toStdString();
        int texts = 0;
        for (int page = 0; page < doc->pageCount(); ++page) {
            const QStringList pageTexts = doc->pageTexts(page);
            int k = 0;
            QVector<QRectF> cells;
            for (const ReportPageItem& item : doc->pages()[page].items) {
                if (item.type != ReportPageItem::Type::Text)
                    continue;
                // The page texts have one entry per text item, in item order. The index has to
                // advance before blank texts are skipped; otherwise each later item would be
                // measured with the text of another.
                const QString text = pageTexts.value(k++);
                if (text.trimmed().isEmpty())
                    continue;
                ++texts;
                const QStringList over = textThatRunsOver(item, text);
                EXPECT_TRUE(over.isEmpty())
                    << "page " << page + 1 << ": " << over.join(QStringLiteral("; ")).toStdString();
                EXPECT_GE(item.font.pointSizeF(), kSmallestPrinted)
                    << "page " << page + 1 << ": \"" << text.toStdString() << "\"";
                // A cell grown for its lines stays clear of the cells around it (cells of a form
                // may share a border line's width).
                for (const QRectF& other : std::as_const(cells)) {
                    // Two cells overlap only if the common area exceeds half a point in both
                    // directions. Cells that share an edge have a common area that is long but
                    // very thin, and so pass.
                    const QRectF both = item.rect.intersected(other);
                    EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                        << "page " << page + 1 << ": \"" << text.toStdString() << "\" overlaps another cell";
                }
                // Added after the comparison, so a cell is not compared with itself and each pair
                // on the page is examined once. The list starts empty on each page.
                cells << item.rect;
            }
        }
        // Without a minimum, a report that laid out no text would pass the checks above because
        // they would not run at all.
        EXPECT_GT(texts, 10);
    }
}

// The prefix is left empty, and BackendName supplies the suffix that tells the two runs of a test
// apart in the output.
INSTANTIATE_TEST_SUITE_P(, ReportsOnBothBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

// --- the viewer ----------------------------------------------------------------------------

TEST(ReportViewer, PreviewShowsTheReportMaximisedWithNavigationZoomAndPdfAndIsReused)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    for (const char* name : {"R001-1", "R001-3"})
        CopyReportTemplate(session.folder(), QLatin1String(name));
    const QString printed = QDir(session.folder()).filePath(QStringLiteral("printed.pdf"));
    G().settings.printer = printed;
    ui.clear();

    QString footer;
    // The output argument depends on case: "P" prints, while the lower-case "p" opens the preview,
    // as an empty argument does further down. The printer setting names a file precisely so that
    // its absence can prove that nothing was printed.
    RunReport(ui, QStringLiteral("R001-1"), QStringLiteral("N"), footer, QStringLiteral("p"));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(printed)) << "a lower-case p previews";
    // The viewer is fetched from the class, because the run does not hand it back. The pointer is
    // kept to show later that the second preview uses the same window.
    ReportViewer* viewer = ReportViewer::existing();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), QStringLiteral("U005"));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("QZ Report Viewer"));
    EXPECT_EQ(ui.status.value(1), QString());

    auto* preview = viewer->findChild<QPrintPreviewWidget*>(QStringLiteral("CRViewer"));
    auto* label = viewer->findChild<QLabel*>(QStringLiteral("lblPage"));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(label, nullptr);
    const int pages = viewer->document()->pageCount();
    // The steps below need a second page to move to, and the print from the viewer asks for page
    // 2.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(preview->pageCount(), pages);
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of %1").arg(pages));
    // The viewer control fills the window.
    EXPECT_GE(preview->width(), viewer->width() - 2);

    struct Step {
        const char* button;
        int page;
    };
    // The steps build on each other: each click starts from the page the one before reached. The
    // last one asks for the page before page 1 and has to stay on page 1, with the label
    // unchanged.
    const Step steps[] = {{"cmdNextPage", 2},
                          {"cmdLastPage", pages},
                          {"cmdPreviousPage", pages - 1},
                          {"cmdFirstPage", 1},
                          {"cmdPreviousPage", 1}};
    for (const Step& s : steps) {
        auto* button = viewer->findChild<QToolButton*>(QLatin1String(s.button));
        ASSERT_NE(button, nullptr) << s.button;
        button->click();
        EXPECT_EQ(preview->currentPage(), s.page) << s.button;
        EXPECT_EQ(label->text(), QStringLiteral("Page %1 of %2").arg(s.page).arg(pages)) << s.button;
    }

    auto* zoom = viewer->findChild<QComboBox*>(QStringLiteral("cboZoom"));
    ASSERT_NE(zoom, nullptr);
    // The entry is found by its text, so a renamed or missing one gives index -1 and the zoom
    // checks after it fail.
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("150%")));
    EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(preview->zoomFactor(), 1.5);
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("Whole Page")));
    EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitInView);

    const QString saved = QDir(session.folder()).filePath(QStringLiteral("saved"));
    // This function takes the place of the file dialog and returns its answer. The name has no
    // extension, and the file is expected with .pdf added; an empty answer, as set a few lines
    // below, means that the user cancelled.
    viewer->choosePdfFile = [&] { return saved; };
    viewer->findChild<QToolButton*>(QStringLiteral("cmdExportPdf"))->click();
    ASSERT_TRUE(QFile::exists(saved + QStringLiteral(".pdf")));
    EXPECT_EQ(pdfPageCount(saved + QStringLiteral(".pdf")), pages);
    EXPECT_TRUE(
        pdfPages(saved + QStringLiteral(".pdf")).value(0).contains(QStringLiteral("Source Table Record Layout")));
    viewer->choosePdfFile = [] { return QString(); };
    viewer->findChild<QToolButton*>(QStringLiteral("cmdExportPdf"))->click(); // cancelled: nothing happens
    EXPECT_TRUE(ui.messages.isEmpty());

    // Print asks for the printer and pages, then prints what was chosen.
    const QString printedFromViewer = QDir(session.folder()).filePath(QStringLiteral("from-viewer.pdf"));
    // Takes the place of the print dialog: it sets up the printer as a user would, and returning
    // true accepts the choice. The range from 2 to 2 has to give a file of one page, whose footer
    // still names the full number of pages.
    viewer->choosePrinter = [&](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printedFromViewer);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 2);
        return true;
    };
    viewer->findChild<QToolButton*>(QStringLiteral("cmdPrint"))->click();
    ASSERT_TRUE(QFile::exists(printedFromViewer));
    EXPECT_EQ(pdfPageCount(printedFromViewer), 1);
    EXPECT_TRUE(pdfPages(printedFromViewer).value(0).contains(QStringLiteral("Page 2 of %1").arg(pages)));
    EXPECT_TRUE(ui.messages.isEmpty());

    // The next preview reuses the window with its own report.
    RunReport(ui, QStringLiteral("R001-3"), QStringLiteral("N"), footer, QString());
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ReportViewer::existing(), viewer);
    EXPECT_EQ(viewer->document()->title(), QStringLiteral("Reported Counts Record Layout - Reported Counts File"));
    EXPECT_EQ(preview->pageCount(), viewer->document()->pageCount());
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of %1").arg(viewer->document()->pageCount()));

    // A failed preview leaves the window as it was.
    RunReport(ui, QStringLiteral("NoSuchTemplate"), QStringLiteral("N"), footer, QString());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(viewer->document()->title(), QStringLiteral("Reported Counts Record Layout - Reported Counts File"));

    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
    // Closing hides the window but keeps the object, so it can still be asked: it has let go of
    // the document and gone back to its own caption.
    EXPECT_EQ(viewer->document(), nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("U005- Report Viewer"));
}

// A PDF file that meets the file-size limit half-way, printed on the PDF printer or saved
// from the viewer: the earlier file of that name stays whole, nothing is left beside it, and
// the message names the file and the reason. With room again the same file is written whole.
TEST(ReportViewer, APdfFileThatRunsOutOfRoomKeepsTheEarlierFileAndSaysWhy)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    CopyReportTemplate(session.folder(), QStringLiteral("R001-1"));
    const QString pdf = QDir(session.folder()).filePath(QStringLiteral("layout.pdf"));
    G().settings.printer = pdf;
    // This preview does double duty: it opens the viewer that the second way of writing needs, and
    // it supplies the page count that a complete file must have.
    RunReport(ui, QStringLiteral("R001-1"), QStringLiteral("N"), QString());
    ReportViewer* viewer = ReportViewer::existing();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->document(), nullptr);
    const int pages = viewer->document()->pageCount();

    // The two ways write the same report to the same path, one through the printer setting and one
    // through the viewer, so a single set of checks covers both.
    const struct {
        const char* way;
        std::function<void()> write;
    } ways[] = {
        {"printer", [&] { RunReport(ui, QStringLiteral("R001-1"), QStringLiteral("N"), QStringLiteral("P")); }},
        {"viewer", [&] { viewer->saveAsPdf(pdf); }},
    };
    const QByteArray earlier("%PDF-1.4 the report of last quarter\n");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write(earlier);
        old.close();
        // Taken after the earlier file is in place and with hidden files included, so a partly
        // written file left under any name in the folder would show as a difference.
        const QStringList before = QDir(session.folder()).entryList(QDir::Files | QDir::Hidden);
        ui.clear();
        {
            // The limit holds for this block alone, and its end lifts it again. That matters for
            // the checks, which then read files freely, and for the second attempt, which has to
            // succeed.
            const FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.isSet());
            way.write();
        }
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.last().text.contains(pdf)) << ui.last().text.toStdString();
        // The ending is the operating system's own wording for a file that passes the size limit,
        // so the cause has to reach the user unchanged.
        EXPECT_TRUE(ui.last().text.endsWith(QStringLiteral(": File too large"))) << ui.last().text.toStdString();
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), earlier);
        old.close();
        EXPECT_EQ(QDir(session.folder()).entryList(QDir::Files | QDir::Hidden), before);

        ui.clear();
        // Writes once more without the limit. A full page count shows that the failed attempt left
        // nothing behind that hinders the next one, and that the earlier file is now replaced.
        way.write();
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(pdfPageCount(pdf), pages);
    }
    viewer->close();
}

// Print... from a viewer in front of the main window into a file that cannot be written: the
// print dialog closes, the program's message box (which belongs to the main window) says the
// report cannot be printed and why, and is closed, and the viewer is the active window
// again, not left behind the main window at the same size.
TEST(ReportViewer, AfterAFailedPrintAndItsMessageTheViewerIsTheActiveWindowAgain)
{
    // Two interfaces are used: the recording one serves the session's setup, while the report runs
    // with the real one below, since a recorded message would open no window and could take no
    // focus.
    RecordingUserInterface recording;
    BackendSession session(Backend::Desktop, recording);
    CopyReportTemplate(session.folder(), QStringLiteral("R001-1"));
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    QtUserInterface ui;
    ui.setParentWindow(&mainWindow);
    RunReport(ui, QStringLiteral("R001-1"), QStringLiteral("N"), QString());
    ReportViewer* viewer = ReportViewer::existing();
    ASSERT_NE(viewer, nullptr);
    Settle();
    // Has to hold before the print; otherwise the same check at the end would say nothing about
    // the focus coming back.
    ASSERT_EQ(QApplication::activeWindow(), viewer);

    const ReadOnlyFolder folder;
    ASSERT_TRUE(folder.error().isEmpty()) << folder.error().toStdString();
    viewer->choosePrinter = [&](QPrinter* printer) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder.filePath(QStringLiteral("layout.pdf")));
        return true;
    };
    QString shown;
    // The click below does not return while the message box is open. The timer is queued
    // beforehand and fires inside the box's own event loop, where it copies the text and closes
    // the box. If no box is open, the copied text stays empty and the checks on it fail.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    viewer->findChild<QToolButton*>(QStringLiteral("cmdPrint"))->click();
    Settle();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\"Source Table Record Layout"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral(" cannot be printed.\n"))) << shown.toStdString();
    // The message closes with the system's wording for a read-only file system, which is the
    // condition the folder provides.
    EXPECT_TRUE(shown.endsWith(QStringLiteral(": Read-only file system"))) << shown.toStdString();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), viewer);
    viewer->close();
}

TEST(ReportViewer, APreviewOpensAtTheTopOfItsFirstPageAndStaysThereUntilTheUserMoves)
{
    RecordingUserInterface ui;
    BackendSession session(Backend::Desktop, ui);
    CopyReportTemplate(session.folder(), QStringLiteral("R001-1"));
    ui.clear();

    RunReport(ui, QStringLiteral("R001-1"), QStringLiteral("N"), QString());
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    ReportViewer* viewer = ReportViewer::existing();
    ASSERT_NE(viewer, nullptr);
    // The scrolling area is a child that Qt's preview widget creates for itself, so it is found by
    // its type and not by a name.
    auto* view = viewer->findChild<QPrintPreviewWidget*>(QStringLiteral("CRViewer"))->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->verticalScrollBar();
    Settle();
    // If everything fitted into the window, the bar would have no range, its value would equal its
    // minimum at all times, and the checks below would prove nothing.
    ASSERT_GT(bar->maximum(), bar->minimum()); // the pages are taller than the window
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_EQ(viewer->currentPage(), 1);

    // Laid out again (the window takes another size): still the top of page 1.
    viewer->showNormal();
    for (const QSize size : {QSize(640, 480), QSize(1000, 760)}) {
        viewer->resize(size);
        Settle();
        EXPECT_EQ(bar->value(), bar->minimum()) << size.width();
    }
    // Once the user scrolls, the view stays where the user put it.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    const int scrolled = bar->value();
    EXPECT_GT(scrolled, bar->minimum());
    viewer->resize(900, 700);
    Settle();
    // Compared with the top and not with the earlier value, because the new window size changes
    // the scale of the pages and with it the exact position.
    EXPECT_GT(bar->value(), bar->minimum());

    // The next report opens at its top again.
    RunReport(ui, QStringLiteral("R001-1"), QStringLiteral("N"), QString());
    Settle();
    EXPECT_EQ(bar->value(), bar->minimum());
    viewer->close();
}

} // namespace
