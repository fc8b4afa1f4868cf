// Two workstations of one database, in one test process and on both back ends: each with
// its own connection, workstation id and sign-in. What one of them shows, prints, uploads
// and saves is its own, whatever the other has just done.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/WorkstationName.h"
#include "base/ui/Forms.h"
#include "dev/DataElements.h"
#include "dev/SummaryAnalytical.h"
#include "dev/SummaryUpload.h"
#include "dev/WorksheetRecord.h"
#include "dev/ui/DevCommands.h"
#include "reports/ReportDocument.h"
#include "reports/ui/ReportViewer.h"
#include "signin/QuarterDates.h"
#include "signin/SignInCommit.h"
#include "signin/ui/SignInWindow.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/ImportProcess.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/RecordingMenu.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/SubmissionFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"
#include "tests/support/WindowSignInHost.h"
#include "tests/support/Workstations.h"
#include "validation/ui/OutputCommands.h"
#include "validation/ui/SummaryCommands.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace qz;
using namespace qz::test;

namespace {

std::string s(const QString& text)
{
    return text.toStdString();
}

// What one workstation signed in with.
struct SignIn {
    const char* workstation;
    const char* quarter;
    const char* state;
    ReportingPeriod period() const
    {
        ReportingPeriod p;
        EXPECT_TRUE(GetReportingPeriod(QLatin1String(quarter), &p));
        return p;
    }
};

const SignIn kA{"WS-A", "200401", "NJ"};
const SignIn kB{"WS-B", "200304", "PA"};

class TwoWorkstations : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        m_session = std::make_unique<BackendSession>(GetParam(), m_ui);
        m_ws = std::make_unique<Workstations>(m_ui, QLatin1String(kA.workstation), QLatin1String(kB.workstation));
    }
    void TearDown() override
    {
        if (ReportViewer* viewer = ReportViewer::existing())
            viewer->close();
        m_ws.reset();
        m_session.reset();
    }

    // Signs workstation `which` in for job seekers; B saves its choices in Change Reporting
    // Options, so that the population's shared row is B's afterwards.
    void signIn(Workstations::Which which, const SignIn& who)
    {
        m_ws->use(which);
        const ReportingPeriod period = who.period();
        SignInFields f;
        f.population = QStringLiteral("1- 9002 A-D, VETS 200 A-C");
        f.period = f.periodListText = QLatin1String(who.quarter);
        f.abStart = period.startText;
        f.abEnd = period.endText;
        f.state = QLatin1String(who.state);
        WindowSignInHost host(m_ui, f);
        ASSERT_TRUE(CommitSignIn(m_ui, f, which == Workstations::B, host)) << s(m_ui.texts().join(QLatin1Char('|')));
        // LoadGlobals names every workstation of this process alike.
        G().gWSID = QLatin1String(who.workstation);
        m_ui.clear();
    }

    void signInBoth()
    {
        signIn(Workstations::A, kA);
        signIn(Workstations::B, kB);
        ASSERT_EQ(Rows(QStringLiteral("select Period, state from tblsystem where PopType = 1")),
                  QVector<QStringList>({{QLatin1String(kB.quarter), QLatin1String(kB.state)}}));
    }

    // The texts of the first page the viewer shows, one after the other.
    static QString previewedText()
    {
        ReportViewer* viewer = ReportViewer::existing();
        if (!viewer || !viewer->document()) {
            ADD_FAILURE() << "nothing previewed";
            return QString();
        }
        return viewer->document()->pageTexts(0).join(QLatin1Char('|'));
    }

    RecordingUserInterface m_ui;
    std::unique_ptr<BackendSession> m_session;
    std::unique_ptr<Workstations> m_ws;
};

} // namespace

TEST_P(TwoWorkstations, EveryReportHeadingShowsItsOwnWorkstationsSignIn)
{
    for (const char* name : {"R003a-1", "R002-1", "eta9002A", "R004-1", "R005-1", "R005-1SQL"})
        CopyReportTemplate(m_session->folder(), QLatin1String(name));
    signInBoth();
    InsertRow(QStringLiteral("tblsample1"), {{QStringLiteral("OBS"), 1}, {QStringLiteral("SSN"), QStringLiteral("1")}});

    const struct {
        const char* item;
        const char* report;
        bool quarter; // the facsimile names the period only, as the form does
    } cases[] = {
        {"mnuRptVala(0)", "9002A summary", true},
        {"mnuRptVal(8)", "duplicates", true},
        {"mnuFacsimilie(0)", "9002A facsimile", false},
        {"mnuwks1(3)", "summary/analytical", true},
        {"mnuwks1(2)", "worksheets", true},
    };
    for (const auto& [which, mine, theirs] :
         {std::tuple{Workstations::A, kA, kB}, std::tuple{Workstations::B, kB, kA}}) {
        SCOPED_TRACE(mine.workstation);
        m_ws->use(which);
        RecordingMenu menu;
        AnsweringSaveDialog dialog;
        WireSummaryCommands(menu, m_ui, ReportCatalogue());
        WireOutputCommands(menu, m_ui, ReportCatalogue(), dialog);
        WireDevCommands(menu, m_ui);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.report);
            m_ui.clear();
            menu.choose(QLatin1String(c.item));
            ASSERT_TRUE(m_ui.messages.isEmpty()) << s(m_ui.texts().join(QLatin1Char('|')));
            const QString text = previewedText();
            EXPECT_TRUE(text.contains(QLatin1String(mine.state))) << s(text);
            EXPECT_TRUE(text.contains(mine.period().startText)) << s(text);
            EXPECT_TRUE(text.contains(mine.period().endText)) << s(text);
            EXPECT_EQ(text.contains(QLatin1String(mine.quarter)), c.quarter) << s(text);
            EXPECT_FALSE(text.contains(QLatin1String(theirs.quarter))) << s(text);
            EXPECT_FALSE(text.contains(theirs.period().startText)) << s(text);
        }
    }
}

TEST_P(TwoWorkstations, EachSummaryAnalyticalRunIsPrintedAndUploadedAlone)
{
    CopyReportTemplate(m_session->folder(), QStringLiteral("R004-1"));
    signInBoth();

    // A computes, then B, before A prints and uploads.
    m_ws->use(Workstations::A);
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));
    m_ws->use(Workstations::B);
    ASSERT_TRUE(FillSummaryAnalytical(m_ui));
    EXPECT_EQ(
        Rows(QStringLiteral("select WSId, Period, count(*) as n from tblTemp group by WSId, Period order by WSId")),
        QVector<QStringList>({{QLatin1String(kA.workstation), QLatin1String(kA.quarter), QStringLiteral("77")},
                              {QLatin1String(kB.workstation), QLatin1String(kB.quarter), QStringLiteral("77")}}));

    m_ws->use(Workstations::A);
    ASSERT_TRUE(ExportSummaryAnalytical(m_ui));
    const QStringList files = QDir(m_session->folder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const ParsedSubmission upload = ParseSubmission(QDir(m_session->folder()).filePath(files.first()));
    EXPECT_EQ(upload.rows.size(), 77);

    // The Print Summary/Analytical Report command computes A's rows again and prints them alone.
    RecordingMenu menu;
    WireDevCommands(menu, m_ui);
    m_ui.clear();
    menu.choose(QStringLiteral("mnuwks1(3)"));
    ASSERT_TRUE(m_ui.messages.isEmpty()) << s(m_ui.texts().join(QLatin1Char('|')));
    const QStringList pages =
        ReportViewer::existing()->document()->pageTexts(ReportViewer::existing()->document()->pageCount() - 1);
    EXPECT_TRUE(pages.join(QLatin1Char('|')).contains(QLatin1String("Data elements|77"))) << s(pages.join('|'));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) as n from tblTemp where WSId = ? and Period = ?"),
                   {QLatin1String(kB.workstation), QLatin1String(kB.quarter)}),
              QVector<QStringList>({{QStringLiteral("77")}}));
}

TEST_P(TwoWorkstations, AWorksheetSaveWritesTheMarksChangedInItsWindowOnly)
{
    // A sampled record with values for its first three elements (SSN, DateOfBirth, Gender).
    InsertRow(QStringLiteral("tblsample1"),
              {{QStringLiteral("OBS"), 7},
               {QStringLiteral("SSN"), QStringLiteral("111")},
               {QStringLiteral("DateOfBirth"), 19700101},
               {QStringLiteral("Gender"), 1}});
    const QVector<DataElement>& elements = DataElements(QStringLiteral("1"));
    const auto stored = [&] {
        return Rows(QStringLiteral("select %1, %2, %3, chk from tblsample1")
                        .arg(Quoted(elements[0].passFailColumn()), Quoted(elements[1].passFailColumn()),
                             Quoted(elements[2].passFailColumn())))
            .value(0);
    };
    WorksheetRecord a, b;
    QString error;
    m_ws->use(Workstations::A);
    ASSERT_TRUE(a.load(QStringLiteral("7"), QStringLiteral("111"), &error)) << s(error);
    m_ws->use(Workstations::B);
    ASSERT_TRUE(b.load(QStringLiteral("7"), QStringLiteral("111"), &error)) << s(error);

    // A passes SSN; B, who opened the record before, fails DateOfBirth: both stay.
    QVector<ElementMark> marks = a.marks();
    marks[0] = ElementMark::Pass;
    m_ws->use(Workstations::A);
    ASSERT_TRUE(a.save(marks, &error)) << s(error);
    marks = b.marks();
    marks[1] = ElementMark::Fail;
    m_ws->use(Workstations::B);
    ASSERT_TRUE(b.save(marks, &error)) << s(error);
    EXPECT_EQ(stored(), QStringList({"0", "1", "<null>", "NULL"}));
    // B's worksheet knows what is stored now, A's mark included.
    EXPECT_EQ(b.marks().mid(0, 3), QVector<ElementMark>({ElementMark::Pass, ElementMark::Fail, ElementMark::None}));

    // The same element marked on both: the last save wins. The review is complete by the
    // marks stored, whoever saved them.
    marks = a.marks();
    marks[1] = ElementMark::Pass;
    marks[2] = ElementMark::Pass;
    m_ws->use(Workstations::A);
    ASSERT_TRUE(a.save(marks, &error)) << s(error);
    EXPECT_EQ(stored(), QStringList({"0", "0", "0", "Yes"}));
    // B clears SSN; the DateOfBirth mark B's worksheet still shows is not written back.
    marks = b.marks();
    marks[0] = ElementMark::None;
    m_ws->use(Workstations::B);
    ASSERT_TRUE(b.save(marks, &error)) << s(error);
    EXPECT_EQ(stored(), QStringList({"<null>", "0", "0", "NULL"}));
}

INSTANTIATE_TEST_SUITE_P(, TwoWorkstations, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

// ---------------------------------------------------------------- the sign-in of each workstation

namespace {

// The sign-in window of the workstation whose values the program uses, opened as the main
// window opens it: the empty mode for a sign-in, "1" for Change Reporting Options.
class SignInForm {
public:
    SignInForm(UserInterface& ui, const QString& mode) : window(ui) { ShowForm(&window, mode, QStringLiteral("U003")); }
    ~SignInForm() { MainWindowTag().clear(); }

    // The text of a box, or of a list's current entry.
    QString text(const char* name) const
    {
        if (auto* box = window.findChild<QLineEdit*>(QLatin1String(name)))
            return box->text();
        auto* list = window.findChild<QComboBox*>(QLatin1String(name));
        EXPECT_NE(list, nullptr) << name;
        return list ? list->currentText() : QString();
    }
    // The six date boxes, in the order of the window.
    QStringList dates() const
    {
        QStringList texts;
        for (const char* name :
             {"txtETA1Start", "txtETA1End", "txtETA2Start", "txtETA2End", "txtETA3Start", "txtETA3end"})
            texts << text(name);
        return texts;
    }
    void press() { Control<QPushButton>(&window, QStringLiteral("cmdsignin"))->click(); }

    SignInWindow window;
};

SignInFields SignInOf(const char* population, const char* quarter, const QStringList& dates, const char* state)
{
    SignInFields f;
    f.population = QLatin1String(population);
    f.period = f.periodListText = QLatin1String(quarter);
    f.abStart = dates.value(0);
    f.abEnd = dates.value(1);
    f.cdStart = dates.value(2);
    f.cdEnd = dates.value(3);
    f.retStart = dates.value(4);
    f.retEnd = dates.value(5);
    f.state = QLatin1String(state);
    return f;
}

const char* const kJobSeekers = "1- 9002 A-D, VETS 200 A-C";

} // namespace

TEST_P(TwoWorkstations, ChangeReportingOptionsShowsAndKeepsThisWorkstationsOwnSignIn)
{
    SignInFields a = SignInOf(kJobSeekers, "200401",
                              {"7/1/2004", "9/30/2004", "10/1/2003", "12/31/2003", "7/1/2003", "9/30/2003"}, "NJ");
    a.office = QStringLiteral("North");
    a.caseMgr = QStringLiteral("Smith");
    SignInFields b =
        SignInOf(kJobSeekers, "200302", {"10/1/2002", "12/31/2002", "1/1/2002", "3/31/2002", "", ""}, "PA");
    b.office = QStringLiteral("South");
    b.userField = QStringLiteral("U9");
    for (const auto& [which, fields] : {std::pair{Workstations::A, &a}, std::pair{Workstations::B, &b}}) {
        m_ws->use(which);
        WindowSignInHost host(m_ui, *fields);
        ASSERT_TRUE(CommitSignIn(m_ui, *fields, false, host)) << s(m_ui.texts().join(QLatin1Char('|')));
    }
    m_ws->use(Workstations::A);
    m_ui.clear();

    {
        SignInForm change(m_ui, QStringLiteral("1"));
        EXPECT_EQ(s(change.text("txtperiod")), "200401");
        EXPECT_EQ(s(change.text("cboPeriod")), "200401");
        EXPECT_EQ(s(change.text("txtstate")), "NJ");
        EXPECT_EQ(change.dates(),
                  QStringList({"7/1/2004", "9/30/2004", "10/1/2003", "12/31/2003", "7/1/2003", "9/30/2003"}));
        EXPECT_EQ(s(change.text("cboOffice")), "North");
        EXPECT_EQ(s(change.text("cboCaseMgr")), "Smith");
        EXPECT_EQ(s(change.text("cboUserField")), "");

        // Only a filter changed: A keeps its quarter and windows.
        Control<QComboBox>(&change.window, QStringLiteral("cboUserField"))->setEditText(QStringLiteral("U1"));
        change.press();
        EXPECT_TRUE(m_ui.messages.isEmpty()) << s(m_ui.texts().join(QLatin1Char('|')));
        EXPECT_FALSE(change.window.isVisible());
    }
    const ProgramValues& g = G();
    EXPECT_EQ(s(g.gPeriod), "200401");
    EXPECT_EQ(s(g.gReportingPeriodStart), "7/1/2004");
    EXPECT_EQ(s(m_ui.status.value(2)), "Reporting Period - 7/1/2004 - 9/30/2004 (200401)");
    EXPECT_EQ(g.gRptABStart, QDate(2004, 7, 1));
    EXPECT_EQ(g.gRptABEnd, QDate(2004, 9, 30));
    EXPECT_EQ(QStringList({g.gRptCDStart, g.gRptCDEnd, g.gRptCDRetStart, g.gRptCDRetEnd}),
              QStringList({"10/1/2003", "12/31/2003", "7/1/2003", "9/30/2003"}));
    EXPECT_EQ(s(g.gState), "NJ");
    EXPECT_EQ(s(g.gRecFilter), "Office='North' and CaseMgr='Smith' and USERFIELD='U1' ");

    // B's sign-in is its own still.
    m_ws->use(Workstations::B);
    EXPECT_EQ(s(G().gPeriod), "200302");
    EXPECT_EQ(G().gRptABStart, QDate(2002, 10, 1));
    EXPECT_EQ(s(G().gRecFilter), "Office='South' and USERFIELD='U9' ");
}

TEST_P(TwoWorkstations, ASignInWarnsOfTheImportOfThePopulationItSignsInto)
{
    // B works with job openings.
    m_ws->use(Workstations::B);
    const SignInFields openings =
        SignInOf("2- 9002 E", "200302", {"10/1/2002", "12/31/2002", "1/1/2002", "3/31/2002", "", ""}, "PA");
    WindowSignInHost host(m_ui, openings);
    ASSERT_TRUE(CommitSignIn(m_ui, openings, false, host)) << s(m_ui.texts().join(QLatin1Char('|')));

    // Another copy of the program imports job seekers; the connections here stand aside
    // until it has the population's lock and mark.
    for (Workstations::Which which : {Workstations::A, Workstations::B}) {
        m_ws->use(which);
        G().gConn.close();
    }
    ImportProcess importing(*m_session, QStringLiteral("1"),
                            QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/import/jobseekers.txt"),
                            QStringLiteral("pause"), QStringLiteral("Assigning Sub Populations."));
    ASSERT_TRUE(importing.waitForLine(QStringLiteral("paused"))) << s(importing.output().join(QLatin1Char('|')));
    QString error;
    ASSERT_FALSE(OpenDb(m_ui, G().gDsn, &error)) << s(error);

    // B opens the sign-in, which shows job openings: no import of them runs.
    m_ui.clear();
    {
        SignInForm signIn(m_ui, QString());
        EXPECT_TRUE(m_ui.messages.isEmpty()) << s(m_ui.texts().join(QLatin1Char('|')));
        EXPECT_FALSE(m_ui.menus.contains(QStringLiteral("mnuImpDat(0)")));
        // Job seekers chosen and signed into: the import of them is said.
        Control<QComboBox>(&signIn.window, QStringLiteral("cboPopulation"))->setCurrentIndex(0);
        signIn.press();
        EXPECT_FALSE(signIn.window.isVisible());
    }
    EXPECT_EQ(m_ui.texts(), QStringList{ImportWarningText(GetWorkstationName())});
    EXPECT_EQ(m_ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(m_ui.menus.value(QStringLiteral("mnuImpDat(0)"), true));
    EXPECT_EQ(G().gImportFlag, -1);
    EXPECT_EQ(s(G().gImportWS), s(GetWorkstationName()));
    EXPECT_EQ(s(G().gPopType), "1");
    EXPECT_EQ(Rows(QStringLiteral("select importflag, importws from tblsystem where PopType = 1")),
              QVector<QStringList>({{QStringLiteral("-1"), GetWorkstationName()}}))
        << "the running import's mark stays";

    importing.resume();
    EXPECT_TRUE(importing.waitForLine(QStringLiteral("completed"))) << s(importing.output().join(QLatin1Char('|')));
}
