// The report validation windows on both back ends, built offscreen and driven through their
// controls: the sub-population table view U006 (group counts under the record filter, a
// group's records in pages, sorting both ways) and the customer satisfaction entry U007 (a
// score stored, one refused, the stored score in the next 9002C run and after a re-import;
// a score or rate with a fraction carried into the count, facsimile and export).
#include "base/ProgramValues.h"
#include "counts/CountExport.h"
#include "db/SourceTableModel.h"
#include "eta9002/SubPopulationGroups.h"
#include "eta9002/ui/CustSatWindow.h"
#include "eta9002/ui/ValidationTableWindow.h"
#include "import/ExtractImport.h"
#include "signin/SourceLayout.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/OutputSupport.h"
#include "tests/support/PdfText.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"
#include "validation/ValidationTable.h"
#include "validation/ui/SummaryCommands.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// Master rows: `count` records of each group, every third of them in the office North and
// the others in O'Brien.
void insertGroups(const QMap<int, int>& counts)
{
    // OBS runs on through the groups in ascending key order, since QMap iterates sorted. {{1, 5},
    // {5, 1730}} gives group 1 the OBS 1 to 5 and group 5 the OBS 6 to 1735; the tests' expected
    // numbers rest on this.
    Connection& conn = G().gConn;
    Transaction t(conn);
    int obs = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        for (int i = 0; i < it.value(); ++i) {
            ++obs;
            // The SSN is scattered but unique: 7919 shares no factor with 1,000,000, so remainders
            // repeat only after a million records. OBS 1 gives 100007919, OBS 127 wraps round to
            // 100005713. Group 0 gets an empty subpop, the others "1." and the group number.
            const ExecResult r = conn.execute(
                QStringLiteral(
                    "insert into tblQZMaster1 (OBS, SSN, Office, subpop, spopnum, RandNo) values (?, ?, ?, ?, ?, ?)"),
                {obs, QStringLiteral("%1").arg(100000000 + (obs * 7919) % 1000000),
                 obs % 3 == 0 ? QStringLiteral("North") : QStringLiteral("O'Brien"),
                 it.key() ? QStringLiteral("1.%1").arg(it.key()) : QString(), it.key(), obs});
            // A failed ASSERT leaves just this helper, before the commit; the calling test carries
            // on and fails at its own counts.
            ASSERT_TRUE(r) << r.error.toStdString();
        }
    }
    ASSERT_TRUE(t.commit());
}

// Types `text` into the score cell of grid row `row` through its editor and presses Enter.
void TypeScore(QTableView* grid, int row, const QString& text)
{
    // Column 2 is the score column of the entry grid; the two before it hold the report cell and
    // the description.
    const QModelIndex cell = grid->model()->index(row, 2);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // For a cell being edited, indexWidget returns the open editor. A null here means that the
    // cell did not go into editing or that its editor is no line edit.
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    // The key goes to the editor itself, where the item delegate watches for Return. Qt's standard
    // delegate commits through a queued call, so events have to run before a caller can check the
    // stored value or the messages.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    Settle();
}

// Every shown header of a grid is whole: its text and the header's margins fit its column.
void expectHeadersWhole(const QTableView* grid)
{
    const QHeaderView* header = grid->horizontalHeader();
    // The style's header margin applies on the left and on the right, hence twice.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // A hidden section reports a size of 0, so its text could not fit.
        if (grid->isColumnHidden(c))
            continue;
        const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
        // With flags 0 the font metrics honour line breaks, so a header of several lines is
        // measured by its widest line. Height is not checked.
        EXPECT_LE(header->fontMetrics().size(0, text).width() + margins, header->sectionSize(c))
            << grid->objectName().toStdString() << " " << text.simplified().toStdString();
    }
}

// Runs each test on the back end given as its parameter, in a session of its own. The session is
// handed `ui`, which is declared first and so outlives it; TearDown ends the session explicitly
// before the members go. The windows are driven through their widgets and the outcome is read from
// three places: the grid models, the database tables and the messages recorded in `ui`.
class RvWindows : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        session = std::make_unique<BackendSession>(GetParam(), ui);
        ProgramValues& g = G();
        g.gPopType = QStringLiteral("1");
        // Report rows are kept per workstation; the queries below on wsid look for this value.
        g.gWSID = QStringLiteral("WS1");
    }
    void TearDown() override { session.reset(); }

    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
};

} // namespace

TEST_P(RvWindows, GroupCountsFollowTheRecordFilterAndSumToTheAssignedRecords)
{
    // Group 0 holds the records left without a group (and duplicates): never counted.
    insertGroups({{0, 7}, {1, 30}, {5, 12}, {21, 3}});
    // Expected counts follow from the OBS ranges: group 1 has 8 to 37, group 5 has 38 to 49, group
    // 21 has 50 to 52. North takes the multiples of 3, so 10, 4 and 1 of them. The doubled quote
    // in O''Brien is the SQL form of a single one.
    const struct {
        const char* filter;
        QMap<int, int> counts;
    } cases[] = {
        {"", {{1, 30}, {5, 12}, {21, 3}}},
        {"Office='North' ", {{1, 10}, {5, 4}, {21, 1}}},
        {"Office='O''Brien' ", {{1, 20}, {5, 8}, {21, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // The filter has to be in place before the window is built, because the summary is read
        // straight after construction.
        G().gRecFilter = QLatin1String(c.filter);
        ValidationTableWindow window(ui);
        const QStandardItemModel* summary = window.summaryModel();
        ASSERT_EQ(summary->rowCount(), kSubPopulationGroups);
        // Fourteen columns: the group number, its count, eleven rule texts in columns 2 to 12, and
        // the group number once more in column 13.
        ASSERT_EQ(summary->columnCount(), 14);
        int total = 0;
        for (int group = 1; group <= kSubPopulationGroups; ++group) {
            const int row = group - 1;
            EXPECT_EQ(summary->index(row, 0).data().toString(), QString::number(group));
            // Groups missing from the map are expected to show 0, which is what QMap::value
            // returns for an absent key.
            EXPECT_EQ(summary->index(row, 1).data().toInt(), c.counts.value(group)) << group;
            EXPECT_EQ(summary->index(row, 13).data().toString(), QString::number(group));
            for (int rule = 0; rule < 11; ++rule)
                EXPECT_EQ(summary->index(row, 2 + rule).data().toString(), SubPopulationRuleTexts(group)[rule]);
            total += summary->index(row, 1).data().toInt();
        }
        // An empty filter adds no clause, since "and ()" would not be valid SQL.
        const QString filter = c.filter[0] ? QStringLiteral(" and (%1)").arg(QLatin1String(c.filter)) : QString();
        // The sum is checked against a separate count in the table: 45 without a filter, 15 for
        // North and 30 for O'Brien. The 7 records of group 0 fall outside the range.
        EXPECT_EQ(
            total,
            Value(QStringLiteral("select count(*) from tblQZMaster1 where spopnum between 1 and 21") + filter).toInt());
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(RvWindows, AGroupsRecordsComeInPagesAndSortBothWays)
{
    // Group 5 is larger than the first page of 1,500 and does not end on a full page of 100, so
    // both the paging and a short last page are exercised.
    insertGroups({{1, 5}, {5, 1730}});
    auto* window = ValidationTableWindow::open(ui);
    // The test does not delete the window itself; this pointer turns null when the window is
    // destroyed, which the last check relies on.
    QPointer<ValidationTableWindow> alive(window);
    window->resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("U006 - - View RV Table"));
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    auto* summaryGrid = window->findChild<QTableView*>(QStringLiteral("grdsummary"));
    auto* detailGrid = window->findChild<QTableView*>(QStringLiteral("grdDetail"));
    ASSERT_TRUE(tabs && summaryGrid && detailGrid);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Quazenis Report Validation. "));
    // The detail tab stays closed until a group has been chosen.
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_TRUE(summaryGrid->isColumnHidden(13));
    const QStringList headers = SubPopulationSummaryHeaders();
    EXPECT_EQ(summaryGrid->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("\n\n\nNumber\nin\nGroup"));
    EXPECT_EQ(summaryGrid->model()->headerData(12, Qt::Horizontal).toString(), headers[12]);
    EXPECT_TRUE(summaryGrid->toolTip().startsWith(QLatin1String("Double Click the arrow on left-hand side")));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Group Summary"));
    expectHeadersWhole(summaryGrid);

    // A double click on group 5: its first 1,500 records in OBS order, 100 more per scroll.
    DoubleClickCell(summaryGrid, summaryGrid->model()->index(4, 3));
    // Summary rows count from 0, so the double-clicked row 4 is group 5.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(tabs->isTabEnabled(1));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Detail for Group - 5"));
    // The label gives the whole group's size, although just 1,500 rows are loaded at this point.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("1730"));
    const SourceTableModel* detail = window->detailModel();
    EXPECT_EQ(detail->rowCount(), 1500);
    EXPECT_EQ(detail->columnCount(), 81);
    expectHeadersWhole(detailGrid);
    // A twip is 1/1440 inch: at 96 dots per inch 1,000 twips are 66.7 pixels, rounded up to 67.
    EXPECT_GE(detailGrid->columnWidth(0), 67); // 1,000 twips at least
    // The row count after each further page: two full pages of 100, then the remaining 30.
    EXPECT_EQ(ScrollToTheEnd(detailGrid), QVector<int>({1600, 1700, 1730}));
    const int obsColumn = FieldColumn(detail, QStringLiteral("OBS"));
    QStringList ascending;
    for (int obs = 6; obs <= 1735; ++obs)
        ascending << QString::number(obs);
    // Comparing the full list shows that no record is lost, repeated or out of order where two
    // pages meet.
    EXPECT_EQ(ColumnTexts(detail, obsColumn), ascending);

    // The first double click on a column sorts it descending, the next ascending.
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // A sort goes back to the first 1,500 rows and must order the whole group, not just the loaded
    // part: descending has to start at OBS 1735. OBS must also sort as a number, since as text
    // "1000" would come before "6".
    for (const QStringList& expected : {descending, ascending}) {
        DoubleClickCell(detailGrid, detail->index(2, obsColumn));
        ASSERT_EQ(detail->rowCount(), 1500);
        ScrollToTheEnd(detailGrid);
        EXPECT_EQ(ColumnTexts(detail, obsColumn), expected);
    }
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Detail for Group - 5"));

    // Entering a cell shows its row number; a click on the tabs hides it.
    auto* rowLabel = window->findChild<QLabel*>(QStringLiteral("Label4"));
    // The label counts rows from 1, so model row 4 reads as 5.
    detailGrid->setCurrentIndex(detail->index(4, 1));
    EXPECT_TRUE(rowLabel->isVisible());
    EXPECT_EQ(rowLabel->text(), QStringLiteral("Current Row Number 5"));
    // The signal is emitted without changing the tab, so the click alone has to hide the label.
    emit tabs->tabBarClicked(0);
    EXPECT_FALSE(rowLabel->isVisible());

    // A group without records: one empty row under the headers.
    tabs->setCurrentIndex(0);
    DoubleClickCell(summaryGrid, summaryGrid->model()->index(6, 0));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Detail for Group - 7"));
    // The placeholder row counts in rowCount but not in recordCount; use recordCount to tell
    // whether a group has records.
    EXPECT_EQ(detail->recordCount(), 0);
    EXPECT_EQ(detail->rowCount(), 1);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("0"));

    EXPECT_FALSE(ui.busy_);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    // Object names are matched with case: this window's button is "cmdexit", the one in the entry
    // window "cmdExit".
    window->findChild<QPushButton*>(QStringLiteral("cmdexit"))->click();
    // A deferred delete takes effect only when its event is delivered, and no event loop is
    // running here, so it is flushed by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_P(RvWindows, ADetailSortedByAColumnOfAFilteredGroup)
{
    insertGroups({{3, 40}});
    G().gRecFilter = QStringLiteral("Office='North' ");
    ValidationTableWindow window(ui);
    // chooseGroup takes the summary row counted from 0, so 2 is group 3.
    window.chooseGroup(2);
    const SourceTableModel* detail = window.detailModel();
    // Group 3 has the OBS 1 to 40; the multiples of 3 up to 39 make 13 North records.
    ASSERT_EQ(detail->recordCount(), 13);
    const int ssn = FieldColumn(detail, QStringLiteral("SSN"));
    window.sortByColumn(ssn);
    QStringList values = ColumnTexts(detail, ssn);
    // Ascending order read backwards means descending order, as the first sort on a column gives.
    // The SSNs all have nine digits, so comparing them as text agrees with comparing them as
    // numbers.
    EXPECT_TRUE(std::is_sorted(values.crbegin(), values.crend())) << values.join(QLatin1Char(' ')).toStdString();
    // Sorting must keep the record filter: a reload without it would bring in O'Brien rows.
    EXPECT_EQ(ColumnTexts(detail, FieldColumn(detail, QStringLiteral("Office"))),
              QStringList(13, QStringLiteral("North")));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(RvWindows, CustomerSatisfactionScoresAreStoredCountedAndKeptAcrossImports)
{
    {
        // Without score rows the entry grid is really empty, unlike the detail grid with its
        // placeholder row. The block closes this window before the import fills the table.
        CustSatWindow empty(ui);
        EXPECT_EQ(empty.findChild<QTableView*>(QStringLiteral("grdRecCounts"))->model()->rowCount(), 0);
    }
    // The import seeds the rows from the shipped defaults.
    ProgramValues& g = G();
    g.gState = QStringLiteral("NJ");
    // The first pair of dates is held as QDate, the second as month/day/year text.
    g.gRptABStart = QDate(2004, 1, 1);
    g.gRptABEnd = QDate(2004, 12, 31);
    g.gRptCDStart = QStringLiteral("10/1/2003");
    g.gRptCDEnd = QStringLiteral("9/30/2004");
    QString error;
    ASSERT_TRUE(LoadSourceFields(&error)) << error.toStdString();
    RecordingImportLabels labels;
    const QString extract = QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/import/six.txt");
    ExtractImportOptions options;
    options.eventIntervalMs = 0;
    // The answer is queued before the call, because the import asks its question while it runs.
    // Each import in this test needs its own Yes.
    ui.answers.push_back(Answer::Yes);
    ASSERT_TRUE(ImportExtractFile(ui, labels, extract, options).completed);
    // Drops what the import reported, so that the later checks for no messages see just those of
    // the entry window.
    ui.clear();

    auto* window = CustSatWindow::open(ui);
    QPointer<CustSatWindow> alive(window);
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("U007 - Enter 9002C Cust. Sat. Scores/Counts"));
    auto* grid = window->findChild<QTableView*>(QStringLiteral("grdRecCounts"));
    QAbstractItemModel* model = grid->model();
    // The score rows are marked by spopnum 99. Their number is read from the table, so the test
    // does not depend on how many defaults are seeded.
    const int rows = Value(QStringLiteral("select count(*) from tblETA9002A where spopnum = 99")).toInt();
    // At least two are needed, as the test edits the second row.
    ASSERT_GT(rows, 1);
    ASSERT_EQ(model->rowCount(), rows);
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Rpt/Cell"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Score/Count"));
    // In line order, with the row's cell and description; only the score can be edited.
    const QVector<QStringList> stored =
        Rows(QStringLiteral("select obs, rtype, ssn from tblETA9002A where spopnum = 99 order by obs"));
    // These rows reuse the columns of the record table: rtype holds the report cell and ssn the
    // description.
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(model->index(r, 0).data().toString(), stored[r][1]);
        EXPECT_EQ(model->index(r, 1).data().toString(), stored[r][2]);
    }
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);

    // Typing a score into the grid's editor and pressing Enter stores it in its row.
    const int line = stored[1][0].toInt();
    const auto type = [&](int row, const QString& text) { TypeScore(grid, row, text); };
    type(1, QStringLiteral("81"));
    // The score lives in jobseeker. It is read back from the database by its line, so a value that
    // reached just the grid would not pass.
    const QString scoreOfLine =
        QStringLiteral("select jobseeker from tblETA9002A where spopnum = 99 and obs = %1").arg(line);
    EXPECT_EQ(Value(scoreOfLine), QStringLiteral("81"));
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("81"));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();

    // Refused: not a whole number; nothing changes.
    for (const char* text : {"7.5", "abc", "-3"}) {
        SCOPED_TRACE(text);
        ui.clear();
        type(1, QLatin1String(text));
        // Exactly one message per refused entry; this is why the messages are cleared on each
        // pass.
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.last().text.contains(QLatin1String("whole number"))) << ui.last().text.toStdString();
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        EXPECT_EQ(Value(scoreOfLine), QStringLiteral("81"));
    }
    ui.clear();

    // The next 9002C run counts the score on the row's line.
    g.gWSID = QStringLiteral("WS1");
    g.gRptCDRetStart.clear();
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("C"))))
        << ui.texts().join(QLatin1Char('|')).toStdString();
    // The row's obs is the line number in the report cell, so a score in the row with obs 13 is
    // looked up as 9002C/A1-13.
    EXPECT_EQ(Value(QStringLiteral("select vcount from tblvalidation where wsid = 'WS1' and RptCell = ?"),
                    {QStringLiteral("9002C/A1-%1").arg(line)}),
              QStringLiteral("81"));

    // After a new import the score is still there.
    window->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    ui.answers.push_back(Answer::Yes);
    // The same extract is imported again, so the seeding of defaults runs against a table that
    // already holds the 81.
    ASSERT_TRUE(ImportExtractFile(ui, labels, extract, options).completed);
    // A new window has to load its rows from the table, so the value cannot come from the earlier
    // model.
    CustSatWindow reopened(ui);
    EXPECT_EQ(reopened.findChild<QTableView*>(QStringLiteral("grdRecCounts"))->model()->index(1, 2).data().toString(),
              QStringLiteral("81"));
}

TEST_P(RvWindows, AScoreOrRateTakesAFractionThatTheCountFacsimileAndExportCarry)
{
    SignInForOutput();
    const struct {
        int obs;
        const char* description;
    } lines[] = {
        {12, "Participant Customer Satisfaction - ACSI Score"},
        {13, "Participant Customer Satisfaction - Number of Surveys Completed"},
        {21, "Employer Customer Satisfaction - Response Rate"},
    };
    for (const auto& l : lines)
        InsertRow(QStringLiteral("tblETA9002A"),
                  {{QStringLiteral("OBS"), l.obs},
                   {QStringLiteral("SSN"), QLatin1String(l.description)},
                   {QStringLiteral("rType"), QStringLiteral("9002C/A1-%1").arg(l.obs)},
                   {QStringLiteral("spopnum"), 99}});
    CustSatWindow window(ui);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdRecCounts"));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    const auto stored = [](int obs) {
        return Value(QStringLiteral("select jobseeker from tblETA9002A where spopnum = 99 and obs = ?"), {obs});
    };

    // What each row takes: a score or rate a number with a fraction, a count a whole number;
    // none a negative number or a text that is not a number.
    const struct {
        // Counted from 0, and also the index into `lines`.
        int row;
        const char* typed;
        const char* kept;    // the stored value afterwards
        const char* refusal; // part of the message, or nothing when taken
    } cases[] = {
        {0, "78.5", "78.5", nullptr},
        {0, "-78.5", "78.5", "number (0 or more)"},
        {0, "abc", "78.5", "number (0 or more)"},
        {0, "1e2", "78.5", "number (0 or more)"},
        {0, "79", "79", nullptr},
        {0, ".5", "0.5", nullptr},
        {0, "78.5", "78.5", nullptr},
        {2, "66.25", "66.25", nullptr},
        {1, "78.5", "<null>", "whole number"},
        {1, "-3", "<null>", "whole number"},
        {1, "40", "40", nullptr},
    };
    // The cases build on each other and must run in this order: a refused entry has to leave the
    // value of the case before it. Row 0 goes from 78.5 to 79, to 0.5 and back to 78.5, the value
    // that the count below expects. "1e2" is refused although it could be read as 100, and ".5"
    // comes back as "0.5".
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in row " + std::to_string(c.row));
        ui.clear();
        TypeScore(grid, c.row, QLatin1String(c.typed));
        EXPECT_EQ(stored(lines[c.row].obs), QLatin1String(c.kept));
        if (c.refusal) {
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_TRUE(ui.last().text.contains(QLatin1String(c.refusal))) << ui.last().text.toStdString();
        } else {
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
            // The grid must show the stored form and not the typed one, as with ".5".
            EXPECT_EQ(grid->model()->index(c.row, 2).data().toString(), QLatin1String(c.kept));
        }
    }
    ui.clear();

    // The 9002C count, the report validation table and the facsimile hold the value as
    // entered; the count file rounds it to a whole number as it does every cell.
    ASSERT_TRUE(FillValidationTable(ui, CatalogueEntry(QStringLiteral("C"))))
        << ui.texts().join(QLatin1Char('|')).toStdString();
    // seq is the report line, equal to the row's obs; %1 takes the table name, so one query serves
    // both the count's table and the facsimile's.
    const QString a1 = QStringLiteral("select A1 from %1 where WSId = 'WS1' and seq = ?");
    EXPECT_EQ(Value(a1.arg(QStringLiteral("tblRptETA9002Atemp")), {12}), QStringLiteral("78.5"));
    EXPECT_EQ(Value(a1.arg(QStringLiteral("tblRptETA9002Atemp")), {21}), QStringLiteral("66.25"));
    EXPECT_EQ(Value(QStringLiteral("select vcount from tblvalidation where wsid = 'WS1' and RptCell = ?"),
                    {QStringLiteral("9002C/A1-12")}),
              QStringLiteral("78.5"));
    // The facsimile is filled after the count and has to carry the same fractions on.
    ASSERT_TRUE(CatalogueEntry(QStringLiteral("C")).fillFacsimile(ui));
    EXPECT_EQ(Value(a1.arg(QStringLiteral("tblRptEta9002C")), {12}), QStringLiteral("78.5"));
    EXPECT_EQ(Value(a1.arg(QStringLiteral("tblRptEta9002C")), {21}), QStringLiteral("66.25"));

    AnsweringSaveDialog dialog;
    dialog.answer = QDir(session->folder()).filePath(QStringLiteral("ETA9002C.txt"));
    ASSERT_TRUE(ExportCounts(ui, dialog, CatalogueEntry(QStringLiteral("C"))).isEmpty());
    EXPECT_EQ(ui.last().text, QStringLiteral("Done."));
    const QStringList exported = QString::fromLatin1(ReadFileBytes(dialog.answer)).split(QStringLiteral("\r\n"));
    // The fields are the line, state, period end and report, quoted, then the unquoted value and
    // empty cells. 78.5 becomes 79, so a half is rounded up here; rounding to the even number
    // would give 78. 66.25 becomes 66.
    EXPECT_TRUE(exported.contains(QStringLiteral("\"12\",\"NJ\",\"20041231\",\"9002C\",79,,,,,,,,,,,,,,,,,,,,")))
        << exported.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(exported.contains(QStringLiteral("\"13\",\"NJ\",\"20041231\",\"9002C\",40,,,,,,,,,,,,,,,,,,,,")));
    EXPECT_TRUE(exported.contains(QStringLiteral("\"21\",\"NJ\",\"20041231\",\"9002C\",66,,,,,,,,,,,,,,,,,,,,")));
}

// The scores and response rates typed into the entry window print on the 9002C summary with
// two decimals in the validation, reported and difference columns, a whole score too; the
// counts of people print as whole numbers.
TEST_P(RvWindows, TheSummaryPrintsScoresAndRatesWithTwoDecimalsAndCountsWhole)
{
    SignInForOutput();
    CopyReportTemplate(session->folder(), QStringLiteral("R003c-1"));
    const QString pdf = QDir(session->folder()).filePath(QStringLiteral("summary.pdf"));
    // The printer setting holds a file path, so the summary ends up in a PDF whose text can be
    // read back.
    G().settings.printer = pdf;
    // Brings in the default rows directly, without running an import.
    Exec(QStringLiteral("insert into tblETA9002A (OBS, SSN, spopnum, rType) "
                        "select obs, ssn, spopnum, rtype from Eta900CSup"));
    CustSatWindow window(ui);
    auto* grid = window.findChild<QTableView*>(QStringLiteral("grdRecCounts"));
    ASSERT_EQ(grid->model()->rowCount(), 10);
    const struct {
        int line;
        const char* typed;
        // Reported is 0 throughout, so the difference equals the validation value: 78.4 prints as
        // 78.40, 0.00 and 78.40.
        const char* printed; // validation, reported and difference
    } lines[] = {
        {12, "65", "65.00 0.00 65.00"},   // a score
        {13, "40", "40 0 40"},            // a count
        {16, "78.4", "78.40 0.00 78.40"}, // a response rate
        {17, "72.5", "72.50 0.00 72.50"}, // a score
        {19, "1200", "1200 0 1200"},      // a count
        {21, "66", "66.00 0.00 66.00"},   // a response rate
    };
    for (const auto& l : lines)
        TypeScore(grid, l.line - 12, QLatin1String(l.typed));
    // Stops here if an entry was refused, since its line could not print as expected.
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(RunValidationSummary(ui, CatalogueEntry(QStringLiteral("C")), QStringLiteral("P")));
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    const QString text = printedText(pdf);
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        // The space after the number ends the cell name, so a longer number starting with the same
        // digits does not match.
        const QString printed = printedLine(text, QStringLiteral("9002C/A1-%1 ").arg(l.line));
        EXPECT_TRUE(printed.endsWith(QLatin1Char(' ') + QLatin1String(l.printed))) << printed.toStdString();
    }
}

// Each test runs once per back end against the same expected values, so a change in SQL, sorting
// or number formatting has to hold on both.
INSTANTIATE_TEST_SUITE_P(, RvWindows, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
