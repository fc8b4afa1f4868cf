// The data element validation windows offscreen through their controls, on a sample drawn
// by a real extract import, on both back ends: the sampling window U010 with its list, totals
// and reviewed count, the worksheet U015 marked, saved and reopened, and the comments U018.
#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/ui/Forms.h"
#include "dev/DataElements.h"
#include "dev/ui/CommentsWindow.h"
#include "dev/ui/SamplingWindow.h"
#include "dev/ui/WorksheetWindow.h"
#include "import/ExtractImport.h"
#include "reports/ui/ReportViewer.h"
#include "signin/SourceLayout.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// Hands back a visible marker for an absent item, so a failed comparison reads "<no item>" and an
// empty grid position can't pass for an item whose text is empty.
QString cell(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QStringLiteral("<no item>");
}

// Settle runs before the lookup so that opens and closes set off by the previous click have taken
// effect. qobject_cast yields null for a form of another type, so callers compare the result with
// nullptr both to prove that a form closed and to stop before using one that isn't there.
template <typename T>
T* openForm(const char* name)
{
    Settle();
    return qobject_cast<T*>(FindOpenForm(QLatin1String(name)));
}

// The list row of a sampled record, by its OBS; -1 when the list does not hold it.
int listRow(QTableWidget* list, const QString& obs)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->text() == obs)
            return r;
    return -1;
}

// The reddish and the greenish pixels a list cell shows.
struct MarkPixels {
    int red = 0;
    int green = 0;
};

// Judges a mark by what is painted, not by the item's data. The cell is scrolled into view first
// because visualItemRect is in viewport coordinates and grab can render only what lies inside the
// viewport.
MarkPixels markPixels(QTableWidget* list, int row, int column)
{
    QTableWidgetItem* item = list->item(row, column);
    list->scrollToItem(item);
    const QImage shot = list->viewport()->grab(list->visualItemRect(item)).toImage();
    MarkPixels seen;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The three channels are tested together so that light backgrounds and dark text count
            // for neither colour. White (255, 255, 255) passes the red limit but fails green < 90,
            // as does the reviewed row's (192, 189, 239); black reaches neither 150 nor 100. Pure
            // red (255, 0, 0) counts as red.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++seen.red;
            else if (c.green() > 100 && c.red() < 90 && c.blue() < 90)
                ++seen.green;
        }
    }
    return seen;
}

// Fixture run once for each back end. It gives a test a database session, the program values and a
// visible main window with a document area; the helpers then drive the windows by control name.
// The recording interface is declared before the session it is passed to, so it is constructed
// earlier and destroyed later.
class DevWindows : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        m_session = std::make_unique<BackendSession>(GetParam(), m_ui);
        ProgramValues& g = G();
        // Population type "1" is Job Seekers. The test for Job Openings overwrites it with "2"
        // before it opens a window.
        g.gPopType = QStringLiteral("1");
        g.gPeriod = QStringLiteral("200403");
        g.gState = QStringLiteral("NJ");
        g.gWSID = QStringLiteral("TESTWS");
        m_main = new QMainWindow;
        m_area = new QMdiArea(m_main);
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        // The forms under test are opened as children of this area, so it has to be registered
        // before a test opens the first one.
        SetMainDocumentArea(m_area);
        // The main window must be shown, since a child widget reports isVisible() only when its
        // ancestors are visible too.
        m_main->show();
    }

    // The order matters. Windows close while the area and the database session still exist,
    // because closing a sampling window can write to the sample table. The area pointer is
    // withdrawn before the main window, which owns the area, is deleted. The session goes last.
    void TearDown() override
    {
        m_area->closeAllSubWindows();
        // The report viewer is fetched and closed by itself, as a preview may have been left open
        // by a test that answered Yes to printing.
        if (ReportViewer* viewer = ReportViewer::existing())
            viewer->close();
        Settle();
        SetMainDocumentArea(nullptr);
        delete m_main;
        Settle();
        m_session.reset();
    }

    // Imports the job-seeker fixture, which draws the sample; the OBS of the sampled records.
    QStringList importSample()
    {
        QString error;
        EXPECT_TRUE(LoadSourceFields(&error)) << error.toStdString();
        // Matches the stored period of population type 1 to the gPeriod value from SetUp, before
        // the import runs.
        Exec(QStringLiteral("update tblsystem set Period = 200403 where PopType = 1"));
        G().gRptABStart = QDate(2004, 1, 1);
        G().gRptABEnd = QDate(2004, 12, 31);
        RecordingImportLabels labels;
        ExtractImportOptions options;
        options.eventIntervalMs = 0;
        // The answer has to be queued before the call, because the import runs to its result
        // without returning to the test in between.
        m_ui.answers.push_back(Answer::Yes);
        const ExtractImportResult result = ImportExtractFile(
            m_ui, labels, QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/endtoend/jobseekers.txt"), options);
        EXPECT_TRUE(result.completed);
        // Drops what the import recorded, so that a later check for an empty message list speaks
        // only of the windows under test.
        m_ui.clear();
        QStringList obs;
        for (const QStringList& row : Rows(QStringLiteral("select OBS from tblsample1 order by OBS")))
            obs << row[0];
        // The tests index this list up to obs[2]. EXPECT is used because the ASSERT macros need a
        // function returning void; the tests themselves make the fatal checks.
        EXPECT_GE(obs.size(), 5);
        return obs;
    }

    // Opens the sampling window and chooses its first summary row.
    SamplingWindow* openList()
    {
        // The double click is emitted as the grid's signal instead of being simulated with the
        // mouse, so it doesn't depend on where the cell is painted. It reaches the window's
        // handler directly, and the records are listed when emit returns.
        SamplingWindow* window = SamplingWindow::open(m_ui);
        auto* summary = Control<QTableWidget>(window, QStringLiteral("grdsummary"));
        EXPECT_EQ(summary->rowCount(), 1);
        emit summary->cellDoubleClicked(0, 0);
        return window;
    }

    // Opens the worksheet of a sampled record by a double click on its row of the list.
    WorksheetWindow* openWorksheet(const QString& obs)
    {
        // Uses the sampling window that is already open, such as the one that comes back after a
        // worksheet is saved, and opens one only when there is none. Opening the worksheet closes
        // the sampling window, so a pointer to that window or its list must not be used after this
        // call. The result is null when no worksheet opened, which callers check.
        SamplingWindow* sampling = openForm<SamplingWindow>("U010");
        if (!sampling)
            sampling = openList();
        auto* list = Control<QTableWidget>(sampling, QStringLiteral("ctList1"));
        const int row = listRow(list, obs);
        EXPECT_GE(row, 0) << obs.toStdString();
        emit list->cellDoubleClicked(row, 2);
        return openForm<WorksheetWindow>("U015");
    }

    // Reads one mark straight from the table, past the windows. The text is "0" for passed, "1"
    // for failed and "<null>" for no mark. The column name must be quoted because names such as
    // SSNP/F contain a slash.
    QString mark(const QString& obs, const QString& column)
    {
        return Value(QStringLiteral("select %1 from tblsample1 where OBS = %2").arg(Quoted(column), obs));
    }

    RecordingUserInterface m_ui;
    std::unique_ptr<BackendSession> m_session;
    // Deleted by hand in TearDown. The document area below is its child and goes with it, so the
    // area is never deleted separately.
    QMainWindow* m_main = nullptr;
    QMdiArea* m_area = nullptr;
};

} // namespace

// Follows the sampling window from the summary to the record list and back. The marks are written
// by SQL before the window opens, so the expected cells, colours and totals can be worked out from
// the two updates.
TEST_P(DevWindows, SamplingListShowsMarksTotalsAndTheReviewedCount)
{
    const QStringList obs = importSample();
    const QString a = obs[0], b = obs[1];
    // Record a: SSN, Gender and progsrc failed, DateOfBirth passed, reviewed; record b: SSN
    // failed, Gender passed; an employer list with a semicolon.
    Exec(QStringLiteral("update tblsample1 set %1 = 1, %2 = 1, %3 = 1, %4 = 0, chk = 'Yes', "
                        "EmpId1stQTRPriorRegQtr = '7;8' where OBS = %5")
             .arg(Quoted("SSNP/F"), Quoted("GenderP/F"), Quoted("progsrcP/F"), Quoted("DateOfBirthP/F"), a));
    // Here chk holds the four-letter text NULL, not an SQL Null. It is the value a worksheet
    // stores when it is saved incomplete, and such a record must not count as reviewed.
    Exec(QStringLiteral("update tblsample1 set %1 = 1, %2 = 0, chk = 'NULL' where OBS = %3")
             .arg(Quoted("SSNP/F"), Quoted("GenderP/F"), b));

    SamplingWindow* window = SamplingWindow::open(m_ui);
    EXPECT_EQ(window->objectName(), QStringLiteral("U010"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("U010 - Data Validation Sampling."));
    EXPECT_TRUE(FormFrame(window)->isMaximized());
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Label1"))->text(), QStringLiteral("QZ Sample Validation."));
    auto* tabs = Control<QTabWidget>(window, QStringLiteral("SSTab1"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The second tab holds the records of one summary row, so it stays disabled until a row is
    // chosen.
    EXPECT_FALSE(tabs->isTabEnabled(1));
    auto* summary = Control<QTableWidget>(window, QStringLiteral("grdsummary"));
    ASSERT_EQ(summary->rowCount(), 1);
    EXPECT_EQ(summary->horizontalHeaderItem(0)->text(), QStringLiteral("TransAction Types"));
    EXPECT_EQ(cell(summary, 0, 0), QStringLiteral("Job Seekers"));
    EXPECT_EQ(cell(summary, 0, 2), QString::number(obs.size()));
    EXPECT_TRUE(summary->isColumnHidden(3));

    // The double click falls in column 1 here and in column 0 in openList: the row decides which
    // type is listed, not the column.
    emit summary->cellDoubleClicked(0, 1);
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Label2"))->text(), QStringLiteral("Job Seekers"));
    EXPECT_EQ(window->sampleType(), QStringLiteral("C1"));

    auto* list = Control<QTableWidget>(window, QStringLiteral("ctList1"));
    // Three leading columns, 77 pairs of value and mark, and chk make 3 + 2 * 77 + 1 = 158.
    // Element k, counted from zero, has its value in column 3 + 2k and its mark in 4 + 2k. SSN (0)
    // is thus in 3 and 4, DateOfBirth (1) in 5 and 6, Gender (2) in 7 and 8.
    ASSERT_EQ(list->columnCount(), 158);
    ASSERT_EQ(list->rowCount(), obs.size());
    const QStringList firstHeadings = {"OBS", "WIB/Office", "Office/Case Mgr", "SSN", "Pass/Fail", "DateOfBirth"};
    for (int c = 0; c < firstHeadings.size(); ++c)
        EXPECT_EQ(list->horizontalHeaderItem(c)->text(), firstHeadings[c]);
    EXPECT_EQ(list->horizontalHeaderItem(3 + 2 * 19)->text(), QStringLiteral("TransServicemembers"));
    EXPECT_EQ(list->horizontalHeaderItem(157)->text(), QStringLiteral("chk"));
    EXPECT_EQ(list->columnWidth(0), 100);
    EXPECT_EQ(list->columnWidth(3), 150);
    EXPECT_EQ(list->columnWidth(4), 60);
    // The heading DateOfBirth has 11 letters, and 12 pixels for each give 132. The SSN column
    // above has a width of 150 instead.
    EXPECT_EQ(list->columnWidth(5), 12 * 11);

    const int ra = listRow(list, a), rb = listRow(list, b);
    ASSERT_GE(ra, 0);
    ASSERT_GE(rb, 0);
    // A mark is carried by the item's check state: partially checked means failed, checked means
    // passed.
    EXPECT_EQ(list->item(ra, 4)->checkState(), Qt::PartiallyChecked); // SSN failed
    EXPECT_TRUE(list->item(ra, 4)->text().isEmpty());
    EXPECT_EQ(list->item(ra, 6)->checkState(), Qt::Checked);             // DateOfBirth passed
    EXPECT_EQ(list->item(rb, 8)->checkState(), Qt::Checked);             // Gender passed
    // The role is read directly because checkState() would return Unchecked for a missing state as
    // well. An unmarked cell must hold no state at all, otherwise Qt would draw an empty box.
    EXPECT_FALSE(list->item(rb, 6)->data(Qt::CheckStateRole).isValid()); // not reviewed
    // At a glance: failed a red cross, passed a green tick, not reviewed nothing.
    const struct {
        const char* state;
        int row, column;
        bool red, green;
        const char* tip;
    } marks[] = {
        {"failed", ra, 4, true, false, "Failed"},
        {"passed", ra, 6, false, true, "Passed"},
        {"not reviewed", rb, 6, false, false, ""},
    };
    // Only the presence of each colour is compared, since the number of pixels depends on how the
    // mark is drawn. SCOPED_TRACE adds the state's name to a failure.
    for (const auto& m : marks) {
        SCOPED_TRACE(m.state);
        const MarkPixels seen = markPixels(list, m.row, m.column);
        EXPECT_EQ(seen.red > 0, m.red) << seen.red;
        EXPECT_EQ(seen.green > 0, m.green) << seen.green;
        EXPECT_EQ(list->item(m.row, m.column)->toolTip(), QLatin1String(m.tip));
    }
    // The stored employer list 7;8 is shown with a colon in place of the semicolon. Element 74 has
    // its value in column 3 + 148 = 151.
    EXPECT_EQ(cell(list, ra, 3 + 2 * 74), QStringLiteral("7:8"));
    // The background tells reviewed rows apart: record a has chk Yes and is coloured, record b has
    // the text NULL and keeps no brush.
    EXPECT_EQ(list->item(ra, 1)->background().color(), QColor(192, 189, 239));
    EXPECT_EQ(list->item(rb, 1)->background().style(), Qt::NoBrush);

    // The totals: each the failed marks of its element, empty where none is set.
    auto* totals = Control<QTableWidget>(window, QStringLiteral("grdsumm"));
    ASSERT_EQ(totals->rowCount(), 1);
    ASSERT_EQ(totals->columnCount(), 76);
    // Counts the totals columns separately from the elements, because an element that isn't
    // totalled takes no column. Using the element's own index would shift every comparison after
    // the first one skipped.
    int column = 0;
    for (const DataElement& e : DataElements(QStringLiteral("1"))) {
        if (!e.totalled())
            continue;
        EXPECT_EQ(totals->horizontalHeaderItem(column)->text(), e.heading);
        const int failed =
            Value(QStringLiteral("select count(*) from tblsample1 where %1 = 1").arg(Quoted(e.passFailColumn())))
                .toInt();
        // Counts passed and failed marks together, to tell "none failed" from "none marked".
        // DateOfBirth has one passed mark, so its total is "0"; an element without marks has an
        // empty total.
        const int marked =
            Value(
                QStringLiteral("select count(*) from tblsample1 where %1 is not null").arg(Quoted(e.passFailColumn())))
                .toInt();
        EXPECT_EQ(cell(totals, 0, column), marked ? QString::number(failed) : QString()) << e.column.toStdString();
        ++column;
    }
    // By hand from the two updates: SSN failed on both records, DateOfBirth failed on none and
    // passed on one, Gender failed on record a only.
    EXPECT_EQ(cell(totals, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(totals, 0, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(totals, 0, 2), QStringLiteral("1"));
    // Label4 is the reviewed count. Record a counts with chk Yes; record b, with the text NULL,
    // does not.
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Label4"))->text(), QStringLiteral("1"));

    // Selecting a record shows whom the reviewer works on.
    list->setCurrentCell(rb, 5);
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("lblWorkingOn"))->text(),
              QStringLiteral("Your are working on SSN: ") + cell(list, rb, 3));

    // Refresh Counts reads the marks another workstation made meanwhile.
    Exec(QStringLiteral("update tblsample1 set chk = 'Yes', %1 = 1 where OBS = %2").arg(Quoted("GenderP/F"), b));
    // The update above makes b reviewed and turns its Gender from passed to failed. The reviewed
    // count therefore goes from 1 to 2 and the failed Gender marks from 1 to 2, without reopening
    // the window.
    Control<QPushButton>(window, QStringLiteral("cmdcounts"))->click();
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Label4"))->text(), QStringLiteral("2"));
    EXPECT_EQ(cell(totals, 0, 2), QStringLiteral("2"));

    // Back on the summary the Worksheet tab is out of reach again.
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(tabs->isTabEnabled(1));
    Control<QPushButton>(window, QStringLiteral("cmdexit"))->click();
    EXPECT_EQ(openForm<SamplingWindow>("U010"), nullptr);
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
}

// Takes a worksheet through a complete save, a reopening and an incomplete save, checking the
// table after each save. The answer to the print question decides what happens to the window: No
// closes it, Yes keeps it open beside the preview.
TEST_P(DevWindows, WorksheetMarkedSavedAndReopenedKeepsEveryValue)
{
    const QStringList obs = importSample();
    const QString target = obs[2];
    // The apostrophe would end an SQL literal early if the SSN reached a statement unescaped on
    // its way from the list to the worksheet.
    const QString ssn = QStringLiteral("O'Hara 2");
    // replace() changes the string it is called on, so it works on a copy; ssn itself must keep
    // its single apostrophe for the comparisons below.
    Exec(QStringLiteral("update tblsample1 set SSN = '%1' where OBS = %2")
             .arg(QString(ssn).replace(QLatin1Char('\''), QStringLiteral("''")), target));
    // The templates must be in the session's folder before the report is previewed. The macro is
    // needed because a fatal failure inside a helper ends only the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(CopyReportTemplate(m_session->folder(), QStringLiteral("R005-1")));
    ASSERT_NO_FATAL_FAILURE(CopyReportTemplate(m_session->folder(), QStringLiteral("R005-1SQL")));

    WorksheetWindow* sheet = openWorksheet(target);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(openForm<SamplingWindow>("U010"), nullptr); // the worksheet takes its place
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("U015 - Data Validation Sampling."));
    EXPECT_TRUE(FormFrame(sheet)->isMaximized());
    EXPECT_EQ(G().gWorksheetSsn, ssn);
    EXPECT_EQ(Control<QLineEdit>(sheet, QStringLiteral("Text1"))->text(), target);
    EXPECT_EQ(Control<QLineEdit>(sheet, QStringLiteral("Text2"))->text(), ssn);
    // Control indexes start at zero and captions at one, so Label1(19) is captioned 20.
    EXPECT_EQ(Control<QLabel>(sheet, QStringLiteral("Label1(19)"))->text(),
              QStringLiteral("20. Trans. Servicemembers"));
    EXPECT_EQ(Control<QLabel>(sheet, QStringLiteral("Label1(45)"))->text(), QStringLiteral("46. WIAServReferredDate"));
    EXPECT_EQ(Control<QTabWidget>(sheet, QStringLiteral("SSTab1"))->tabText(3),
              QStringLiteral("Validation Field 61 - 77"));

    // The lambdas capture sheet by reference and look up the control at each call. After sheet is
    // assigned the reopened window they work on that one, so they may be called only while sheet
    // points to an open worksheet.
    auto pass = [&](int k) { return Control<QCheckBox>(sheet, QStringLiteral("Check1(%1)").arg(k)); };
    auto fail = [&](int k) { return Control<QCheckBox>(sheet, QStringLiteral("Check2(%1)").arg(k)); };
    auto valued = [&](int k) {
        return !Control<QLineEdit>(sheet, QStringLiteral("Text3(%1)").arg(k))->text().isEmpty();
    };

    // Pass and Fail exclude each other.
    pass(0)->click();
    fail(0)->click();
    EXPECT_FALSE(pass(0)->isChecked());
    EXPECT_TRUE(fail(0)->isChecked());
    pass(0)->click();
    EXPECT_TRUE(pass(0)->isChecked());
    EXPECT_FALSE(fail(0)->isChecked());
    // A second click on a checked box clears the mark altogether. It also returns element 0 to
    // unmarked, which the loop below needs: its single click has to set a mark, not remove one.
    pass(0)->click();
    EXPECT_FALSE(pass(0)->isChecked());
    EXPECT_FALSE(fail(0)->isChecked());

    // Every element with a value marked: the failed ones are those whose row number is odd.
    int withValue = 0, without = -1;
    for (int k = 0; k < 77; ++k) {
        // An element without a value can't be marked, so its box is disabled and the loop skips
        // it. The last such index is kept to check later that its column stays Null.
        EXPECT_EQ(pass(k)->isEnabled(), valued(k)) << k;
        if (!valued(k)) {
            without = k;
            continue;
        }
        ++withValue;
        (k % 2 ? fail(k) : pass(k))->click();
    }
    // Makes sure the imported record exercises both cases. The second check also guards the use of
    // without as an index into the elements.
    ASSERT_GT(withValue, 5);
    ASSERT_GE(without, 0);
    m_ui.answers = {Answer::No};
    Control<QPushButton>(sheet, QStringLiteral("cmdSave"))->click();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Would You like to Print the Report?")});
    EXPECT_EQ(openForm<WorksheetWindow>("U015"), nullptr);
    // The sampling window is back with its records listed.
    SamplingWindow* sampling = openForm<SamplingWindow>("U010");
    ASSERT_NE(sampling, nullptr);
    EXPECT_EQ(Control<QTabWidget>(sampling, QStringLiteral("SSTab1"))->currentIndex(), 1);
    EXPECT_EQ(Control<QTableWidget>(sampling, QStringLiteral("ctList1"))->rowCount(), obs.size());

    // The record counts as reviewed although elements without a value have no mark: only those
    // with a value need one.
    EXPECT_EQ(Value(QStringLiteral("select chk from tblsample1 where OBS = ") + target), QStringLiteral("Yes"));
    const QVector<DataElement>& elements = DataElements(QStringLiteral("1"));
    EXPECT_EQ(mark(target, elements[without].passFailColumn()), QStringLiteral("<null>"));
    // Element 1 is odd and was failed, stored as 1; element 2 is even and was passed, stored as 0.
    // Both rely on the fixture record having values there.
    EXPECT_EQ(mark(target, elements[1].passFailColumn()), QStringLiteral("1"));
    EXPECT_EQ(mark(target, elements[2].passFailColumn()), QStringLiteral("0"));

    // Reopened, the worksheet shows every mark as saved.
    sheet = openWorksheet(target);
    ASSERT_NE(sheet, nullptr);
    for (int k = 0; k < 77; ++k) {
        EXPECT_EQ(pass(k)->isChecked(), valued(k) && k % 2 == 0) << k;
        EXPECT_EQ(fail(k)->isChecked(), valued(k) && k % 2 == 1) << k;
    }

    // One element left unmarked: incomplete, stored as Null; Yes previews the worksheet and
    // keeps it open.
    fail(1)->click();
    m_ui.clear();
    m_ui.answers = {Answer::Yes};
    Control<QPushButton>(sheet, QStringLiteral("cmdSave"))->click();
    EXPECT_EQ(m_ui.texts(), QStringList{QStringLiteral("Would You like to Print the Report?")});
    EXPECT_EQ(openForm<WorksheetWindow>("U015"), sheet);
    ASSERT_NE(ReportViewer::existing(), nullptr);
    EXPECT_TRUE(ReportViewer::existing()->isVisible());
    // Two kinds of null meet here: chk holds the text NULL for an incomplete record, while the
    // removed mark is a real SQL Null, which Value renders as "<null>".
    EXPECT_EQ(Value(QStringLiteral("select chk from tblsample1 where OBS = ") + target), QStringLiteral("NULL"));
    EXPECT_EQ(mark(target, elements[1].passFailColumn()), QStringLiteral("<null>"));
}

// Covers two reviewers on one record. The other one's mark is written after this worksheet was
// opened, so its Gender boxes are still empty at the moment of saving. A save that wrote every box
// would replace the stored 0 with Null.
TEST_P(DevWindows, ASaveKeepsWhatAnotherReviewerSavedMeanwhileAndShowsTheRecordAsStored)
{
    const QStringList obs = importSample();
    const QString target = obs[0];
    ASSERT_NO_FATAL_FAILURE(CopyReportTemplate(m_session->folder(), QStringLiteral("R005-1")));
    ASSERT_NO_FATAL_FAILURE(CopyReportTemplate(m_session->folder(), QStringLiteral("R005-1SQL")));
    WorksheetWindow* sheet = openWorksheet(target);
    ASSERT_NE(sheet, nullptr);
    auto pass = [&](int k) { return Control<QCheckBox>(sheet, QStringLiteral("Check1(%1)").arg(k)); };

    // Another workstation saves Gender passed on the same record; this one passes SSN.
    Exec(QStringLiteral("update tblsample1 set %1 = 0 where OBS = %2").arg(Quoted("GenderP/F"), target));
    pass(0)->click();
    EXPECT_TRUE(sheet->hasUnsavedChanges());
    // Yes keeps the worksheet open after the save, which is what lets the checks below look at its
    // refreshed boxes.
    m_ui.answers = {Answer::Yes};
    Control<QPushButton>(sheet, QStringLiteral("cmdSave"))->click();
    EXPECT_EQ(mark(target, QStringLiteral("SSNP/F")), QStringLiteral("0"));
    EXPECT_EQ(mark(target, QStringLiteral("GenderP/F")), QStringLiteral("0"));
    // The worksheet, kept open to print, shows both marks, and nothing is left unsaved.
    EXPECT_TRUE(pass(0)->isChecked());
    EXPECT_TRUE(pass(2)->isChecked());
    EXPECT_FALSE(sheet->hasUnsavedChanges());

    // Back on the list, the record shows as stored.
    Control<QPushButton>(sheet, QStringLiteral("cmdExit"))->click();
    SamplingWindow* sampling = openForm<SamplingWindow>("U010");
    ASSERT_NE(sampling, nullptr);
    auto* list = Control<QTableWidget>(sampling, QStringLiteral("ctList1"));
    // The list belongs to a new sampling window, so the row is looked up again by OBS.
    const int row = listRow(list, target);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->item(row, 4)->checkState(), Qt::Checked); // SSN
    EXPECT_EQ(list->item(row, 8)->checkState(), Qt::Checked); // Gender
}

// Both marks are reversed on screen, SSN from failed to passed and Gender from passed to failed.
// Exit must then leave the stored 1 and 0 untouched, and it does so without a question or message.
TEST_P(DevWindows, ExitWithoutSavingKeepsTheOldMarks)
{
    const QStringList obs = importSample();
    const QString target = obs[0];
    Exec(QStringLiteral("update tblsample1 set %1 = 1, %2 = 0 where OBS = %3")
             .arg(Quoted("SSNP/F"), Quoted("GenderP/F"), target));
    WorksheetWindow* sheet = openWorksheet(target);
    ASSERT_NE(sheet, nullptr);
    auto* ssnFail = Control<QCheckBox>(sheet, QStringLiteral("Check2(0)"));
    EXPECT_TRUE(ssnFail->isChecked());
    Control<QCheckBox>(sheet, QStringLiteral("Check1(0)"))->click();
    Control<QCheckBox>(sheet, QStringLiteral("Check2(2)"))->click();
    Control<QPushButton>(sheet, QStringLiteral("cmdExit"))->click();

    EXPECT_EQ(openForm<WorksheetWindow>("U015"), nullptr);
    SamplingWindow* sampling = openForm<SamplingWindow>("U010");
    ASSERT_NE(sampling, nullptr);
    EXPECT_EQ(Control<QTabWidget>(sampling, QStringLiteral("SSTab1"))->currentIndex(), 1);
    EXPECT_EQ(mark(target, QStringLiteral("SSNP/F")), QStringLiteral("1"));
    EXPECT_EQ(mark(target, QStringLiteral("GenderP/F")), QStringLiteral("0"));
    // chk is a real Null here: neither opening the worksheet nor leaving it writes a review state.
    EXPECT_EQ(Value(QStringLiteral("select chk from tblsample1 where OBS = ") + target), QStringLiteral("<null>"));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
}

// Opens the worksheet directly, since the list offers only records that exist. An empty OBS and
// one that matches no record must both give a single warning, an empty OBS box and a disabled Save
// button.
TEST_P(DevWindows, AWorksheetWithoutItsRecordCannotBeSaved)
{
    for (const QString& obsText : {QString(), QStringLiteral("999999")}) {
        m_ui.clear();
        WorksheetWindow* sheet = WorksheetWindow::open(m_ui, obsText, QStringLiteral("123"));
        ASSERT_EQ(m_ui.messages.size(), 1);
        EXPECT_EQ(m_ui.last().icon, MessageIcon::Exclamation);
        EXPECT_FALSE(Control<QPushButton>(sheet, QStringLiteral("cmdSave"))->isEnabled());
        EXPECT_TRUE(Control<QLineEdit>(sheet, QStringLiteral("Text1"))->text().isEmpty());
        // Closes the window so that the next round starts with a new one.
        Control<QPushButton>(sheet, QStringLiteral("cmdExit"))->click();
    }
}

// Job openings are marked reviewed by the sampling window itself, with no worksheet involved, when
// all their marks are set. The rows are inserted directly, so no import is needed.
TEST_P(DevWindows, JobOpeningsAreMarkedReviewedWhenTheWindowCloses)
{
    G().gPopType = QStringLiteral("2");
    const QVector<DataElement>& elements = DataElements(QStringLiteral("2"));
    for (int obs = 1; obs <= 3; ++obs) {
        ColumnValues row{{QStringLiteral("OBS"), obs},
                         {QStringLiteral("SampleType"), QString::fromLatin1(obs == 3 ? "C2" : "C1")}};
        // Marks alternate between 0 and 1 by element. Record 2 gets Null for k = 4 and is the one
        // incomplete record; records 1 and 3 have every mark.
        for (int k = 0; k < elements.size(); ++k)
            row.append({elements[k].passFailColumn(), obs == 2 && k == 4 ? QVariant() : QVariant(k % 2)});
        InsertRow(QStringLiteral("tblsample2"), row);
    }
    SamplingWindow* window = SamplingWindow::open(m_ui);
    auto* summary = Control<QTableWidget>(window, QStringLiteral("grdsummary"));
    // One summary row for each sample type: C1 with records 1 and 2, C2 with record 3. The first
    // row is chosen below, so the list shows two records.
    ASSERT_EQ(summary->rowCount(), 2);
    EXPECT_EQ(cell(summary, 0, 0), QStringLiteral("Job Openings"));
    emit summary->cellDoubleClicked(0, 0);
    auto* list = Control<QTableWidget>(window, QStringLiteral("ctList1"));
    EXPECT_EQ(list->columnCount(), 13);
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(Control<QTableWidget>(window, QStringLiteral("grdsumm"))->columnCount(), 5);
    EXPECT_EQ(Control<QLabel>(window, QStringLiteral("Label4"))->text(),
              QStringLiteral("1")); // marked as it was chosen

    CloseForm(window);
    // Record 3 is reviewed as well, although its type C2 was never chosen in the summary. Record 2
    // keeps a real Null because one of its marks is absent.
    EXPECT_EQ(Rows(QStringLiteral("select OBS, chk from tblsample2 order by OBS")),
              (QVector<QStringList>{{"1", "Yes"}, {"2", "<null>"}, {"3", "Yes"}}));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(DevWindows, CommentsAreStoredAndShownBackUnchanged)
{
    CommentsWindow* window = CommentsWindow::open(m_ui);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("QZ Data Element Validation Comments"));
    auto* notes = Control<QPlainTextEdit>(window, QStringLiteral("txtNotes"));
    EXPECT_TRUE(notes->toPlainText().isEmpty());

    // Apostrophes, a blank line and leading spaces are the parts most easily lost to SQL quoting
    // or trimming, so the text is compared whole, both on screen and in the table.
    const QString comment = QStringLiteral("Reviewer's note:\nO'Hara's file was missing.\n\n  'quoted' line");
    notes->setPlainText(comment);
    Control<QPushButton>(window, QStringLiteral("cmdUpdate"))->click();
    EXPECT_EQ(notes->toPlainText(), comment);
    EXPECT_EQ(Value(QStringLiteral("select Comments from tblValSummaryNotes where ID = '1'")), comment);

    // Cancel goes back to what is stored; Exit stores nothing.
    notes->setPlainText(QStringLiteral("typed, not stored"));
    Control<QPushButton>(window, QStringLiteral("cmdCancel"))->click();
    EXPECT_EQ(notes->toPlainText(), comment);
    notes->setPlainText(QStringLiteral("typed, not stored"));
    Control<QPushButton>(window, QStringLiteral("cmdExit"))->click();
    EXPECT_EQ(Value(QStringLiteral("select Comments from tblValSummaryNotes where ID = '1'")), comment);

    // Reopened it shows the stored comment; an empty box stores an empty text.
    window = CommentsWindow::open(m_ui);
    notes = Control<QPlainTextEdit>(window, QStringLiteral("txtNotes"));
    EXPECT_EQ(notes->toPlainText(), comment);
    notes->clear();
    Control<QPushButton>(window, QStringLiteral("cmdUpdate"))->click();
    // A null QString equals an empty one, so this expects an empty text. An SQL Null would come
    // back as "<null>" and fail.
    EXPECT_EQ(Value(QStringLiteral("select Comments from tblValSummaryNotes where ID = '1'")), QString());
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();

    // Without the comment row the window says the comment was not stored, and keeps the text.
    Exec(QStringLiteral("delete from tblValSummaryNotes"));
    notes->setPlainText(QStringLiteral("kept"));
    Control<QPushButton>(window, QStringLiteral("cmdUpdate"))->click();
    // The check just before the delete found no messages, so the single one counted here comes
    // from this update.
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.last().text,
              QStringLiteral("The comment could not be stored: the database holds no validation comment record."));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("kept"));
}

// A QMdiArea normally passes the maximised state on to the subwindow activated next. The comments
// window must not take it over, either when it opens or when the sampling window closes and leaves
// it active.
TEST_P(DevWindows, CommentsOpenAtTheirOwnSizeCentredOverAMaximisedSamplingWindow)
{
    // Small enough for the centred window to stay on the screen.
    m_main->resize(780, 560);
    Settle();
    SamplingWindow* sampling = SamplingWindow::open(m_ui);
    Settle();
    QWidget* samplingFrame = FormFrame(sampling);
    ASSERT_TRUE(samplingFrame->isMaximized());

    CommentsWindow* comments = CommentsWindow::open(m_ui);
    Settle();
    auto* frame = qobject_cast<QMdiSubWindow*>(FormFrame(comments));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isMaximized());
    // A twip is 1/1440 inch. At 96 pixels per inch 15 twips make one pixel, which would give 549
    // by 357.
    EXPECT_EQ(frame->size(), QSize(TwipsToPixels(8235), TwipsToPixels(5355)));
    // Centred in the document area (offset by the main window's place, as every child is).
    const QSize inner = m_area->viewport()->size();
    // Half the space left over on each axis. With a viewport of 780 by 560 and a frame of 549 by
    // 357 that is 115 and 101, before the main window's position is added.
    const QPoint centred =
        QPoint((inner.width() - frame->width()) / 2, (inner.height() - frame->height()) / 2) + m_main->pos();
    // manhattanLength adds the horizontal and vertical differences, so two pixels in all are
    // allowed for rounding.
    EXPECT_LE((frame->pos() - centred).manhattanLength(), 2) << frame->x() << "," << frame->y();
    EXPECT_EQ(m_area->activeSubWindow(), frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(samplingFrame->isMaximized());

    // Back to the sampling window and out of it: the comments keep their own size.
    m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(samplingFrame));
    EXPECT_TRUE(samplingFrame->isMaximized());
    EXPECT_FALSE(frame->isMaximized());
    // Closing the maximised window makes the comments window active, the second moment at which it
    // could be maximised; state and size are therefore checked again.
    Control<QPushButton>(sampling, QStringLiteral("cmdexit"))->click();
    Settle();
    EXPECT_EQ(m_area->activeSubWindow(), frame);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(TwipsToPixels(8235), TwipsToPixels(5355)));
    EXPECT_TRUE(m_ui.messages.isEmpty()) << m_ui.texts().join(QLatin1Char('|')).toStdString();
}

// Runs every test above on both back ends, with BackendName supplying the suffix that tells the
// two runs apart in the results.
INSTANTIATE_TEST_SUITE_P(, DevWindows, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
