// Two workstations of one database, in one test process and on both back ends: each with
// its own connection, workstation id and sign-in. What one of them shows, prints, uploads
// and saves is its own, whatever the other has just done.
#include "base/ProgramValues.h"
#include "dev/DataElements.h"
#include "dev/SummaryAnalytical.h"
#include "dev/SummaryUpload.h"
#include "dev/WorksheetRecord.h"
#include "dev/ui/DevCommands.h"
#include "eta9002/ui/OutputCommands.h"
#include "eta9002/ui/SummaryCommands.h"
#include "reports/ReportDocument.h"
#include "reports/ui/ReportViewer.h"
#include "signin/QuarterDates.h"
#include "signin/SignInCommit.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/RecordingMenu.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/SubmissionFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowSignInHost.h"
#include "tests/support/Workstations.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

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
        WireSummaryCommands(menu, m_ui);
        WireOutputCommands(menu, m_ui, dialog);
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
