// The source table view U002 on both back ends: paging, sorting in both directions across
// page boundaries (nulls and ties included), the record filter, read-only cells, the
// header texts and the window's own controls.
#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "db/SourceTableModel.h"
#include "import/ui/SourceTableWindow.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

using namespace qz;
using namespace qz::test;

namespace {

// One row of tblQZMaster1 as the tests know it. The same vector is inserted and then used to work
// out the expected grid, so the fields hold what filters and comparators need. An empty subpop
// marks a record the view must leave out.
struct Record {
    int obs;
    QString ssn;
    QString office;
    QVariant caseMgr; // null for some
    QString subpop;
};

// `assigned` records with a sub-population and, between them, records without one (every
// seventh). SSNs run against the OBS order; case managers repeat (ties across pages) and
// are null for every thirteenth record; one office holds an apostrophe.
QVector<Record> makeRecords(int assigned)
{
    QVector<Record> records;
    int obs = 0;
    // The loop counts only records with a sub-population, so the vector returned is longer than
    // `assigned`. For 20 it runs to OBS 23, as 7, 14 and 21 have none; for 3000 it runs to OBS
    // 3499. It stops on reaching the count, so the last record is an assigned one.
    while (std::count_if(records.cbegin(), records.cend(), [](const Record& r) { return !r.subpop.isEmpty(); })
           < assigned) {
        ++obs;
        Record r;
        r.obs = obs;
        // The product is reduced modulo 1,000,000 before the subtraction: OBS 1 gives 999992080
        // and OBS 2 gives 999984161. At OBS 127 the product passes a million and the SSN jumps
        // back up to 999994286. As 7919 shares no factor with 1,000,000, no two records below that
        // OBS have the same SSN, so sorting by it has no ties.
        r.ssn = QStringLiteral("%1").arg(999999999 - obs * 7919 % 1000000, 9, 10, QLatin1Char('0'));
        r.office = obs % 5 == 0 ? QStringLiteral("O'Brien") : QStringLiteral("Office%1").arg(obs % 3);
        r.caseMgr = obs % 13 == 0 ? QVariant() : QVariant(QStringLiteral("CM%1").arg(obs % 4));
        // A multiple of 21 is also a multiple of 7 and gets no sub-population, so the number after
        // "1." runs from 2 to 21.
        r.subpop = obs % 7 == 0 ? QString() : QStringLiteral("1.%1").arg(obs % 21 + 1);
        records << r;
    }
    return records;
}

// Needs an open G().gConn, so the tests create their BackendSession first. The function returns
// void because ASSERT_TRUE can only leave such a function; a failed insert ends this helper, not
// the test that called it.
void insertRecords(const QVector<Record>& records)
{
    Connection& conn = G().gConn;
    Transaction t(conn);
    for (const Record& r : records) {
        // A missing case manager is bound as a null of type QString, so the parameter keeps its
        // type. spopnum is 1 for records with a sub-population and 0 for the others, and RandNo
        // simply repeats OBS.
        const ExecResult res = conn.execute(
            QStringLiteral("insert into tblQZMaster1 (OBS, SSN, Office, CaseMgr, subpop, spopnum, RandNo) "
                           "values (?, ?, ?, ?, ?, ?, ?)"),
            {r.obs, r.ssn, r.office, r.caseMgr.isNull() ? QVariant(QMetaType(QMetaType::QString)) : r.caseMgr, r.subpop,
             r.subpop.isEmpty() ? 0 : 1, r.obs});
        ASSERT_TRUE(res) << res.error.toStdString();
    }
    ASSERT_TRUE(t.commit());
}

// Looks the grid up by its object name and gives nullptr when the window has no table view of that
// name.
QTableView* grid(QWidget* w)
{
    return w->findChild<QTableView*>(QStringLiteral("grdsourcefile"));
}

// Holds no state. It only carries the back end, which each test passes to its own BackendSession
// through GetParam().
class SourceView : public ::testing::TestWithParam<Backend> {};

} // namespace

TEST_P(SourceView, OpensWithTheFirstPageAndPagesOnScrollUntilTheLastRecord)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    const QVector<Record> records = makeRecords(3000);
    insertRecords(records);

    // The window loads its data while it is being constructed, so the population type and the
    // records must be in place before this line.
    SourceTableWindow window(ui);
    window.resize(900, 600);
    window.show();
    // Handling the events of showing and laying out the window first means that the row count
    // checked below also proves that showing it fetches no further page.
    QApplication::processEvents();

    QTableView* view = grid(&window);
    ASSERT_NE(view, nullptr);
    const SourceTableModel* model = window.model();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("U002 - Source Data Table"));
    // The record count is the full total from the start, while the row count covers only the rows
    // fetched so far: 1501 on opening.
    EXPECT_EQ(model->recordCount(), 3000);
    EXPECT_EQ(model->rowCount(), 1501);
    EXPECT_EQ(ui.status.value(1), QStringLiteral("Number of Records in Population: 3000"));

    // 100 more per scroll, the last page holding what is left, and nothing after it.
    QVector<int> expectedCounts;
    // From 1501 the counts go 1601, 1701 and so on up to 2901, the last value below 3000. The
    // final page then brings 99 rows, so 3000 is appended by hand.
    for (int n = 1601; n < 3000; n += 100)
        expectedCounts << n;
    expectedCounts << 3000;
    EXPECT_EQ(ScrollToTheEnd(view), expectedCounts);
    EXPECT_EQ(model->rowCount(), 3000);
    EXPECT_EQ(model->loadedRows(), 3000);

    // Every assigned record once, in OBS order; no record without a sub-population.
    QStringList expected;
    for (const Record& r : records)
        if (!r.subpop.isEmpty())
            expected << QString::number(r.obs);
    EXPECT_EQ(ColumnTexts(model, FieldColumn(model, QStringLiteral("OBS"))), expected);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(SourceView, DoubleClicksSortByTheColumnAlternatingTheDirection)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    QVector<Record> records = makeRecords(1800);
    insertRecords(records);
    // The unassigned records were inserted so that the view has something to leave out. They are
    // dropped here because the expected orders below are built from the 1800 records it must show.
    records.erase(std::remove_if(records.begin(), records.end(), [](const Record& r) { return r.subpop.isEmpty(); }),
                  records.end());

    SourceTableWindow window(ui);
    window.resize(900, 600);
    window.show();
    QTableView* view = grid(&window);
    const SourceTableModel* model = window.model();
    const int ssnColumn = FieldColumn(model, QStringLiteral("SSN"));
    const int obsColumn = FieldColumn(model, QStringLiteral("OBS"));
    const int caseColumn = FieldColumn(model, QStringLiteral("CaseMgr"));
    const int genderColumn = FieldColumn(model, QStringLiteral("Gender")); // never filled here
    ASSERT_GE(ssnColumn, 0);

    // One double click and what the whole grid must look like after it. `before` orders the
    // records as the view should, and `key` gives the text expected in `keyColumn` for each of
    // them.
    struct Step {
        int column;
        bool descending; // the direction the double click must give
        std::function<bool(const Record&, const Record&)> before;
        int keyColumn;
        std::function<QString(const Record&)> key;
    };
    // Case managers tie a lot and are null now and then: within a tie the order is the
    // table's own, so a tie is checked by value only. Nulls come first going up, last
    // going down.
    auto caseKey = [](const Record& r) { return r.caseMgr.toString(); };
    // The steps share one window and their order matters, because the direction alternates with
    // each double click, whichever column is hit. The sequence is up, down, up, down, up, although
    // SSN, OBS and Gender are each clicked only once.
    const Step steps[] = {
        {ssnColumn, false, [](const Record& a, const Record& b) { return a.ssn < b.ssn; }, ssnColumn,
         [](const Record& r) { return r.ssn; }},
        {obsColumn, true, [](const Record& a, const Record& b) { return a.obs > b.obs; }, obsColumn,
         [](const Record& r) { return QString::number(r.obs); }},
        {caseColumn, false,
         [](const Record& a, const Record& b) {
             // When just one of the two is null, the null one goes first: null against "CM1" gives
             // true, the reverse false. Two nulls compare as equal empty texts and form a tie.
             return a.caseMgr.isNull() != b.caseMgr.isNull() ? a.caseMgr.isNull()
                                                             : a.caseMgr.toString() < b.caseMgr.toString();
         },
         caseColumn, caseKey},
        {caseColumn, true,
         [](const Record& a, const Record& b) {
             // The null rule is turned round together with the text comparison. Of the 1800
             // records 138 have no case manager, so the nulls begin after row 1662, inside a later
             // page, and run on over the next page boundary.
             return a.caseMgr.isNull() != b.caseMgr.isNull() ? b.caseMgr.isNull()
                                                             : a.caseMgr.toString() > b.caseMgr.toString();
         },
         caseColumn, caseKey},
        // A column without any value: every page comes from the records without one.
        {genderColumn, false, [](const Record&, const Record&) { return false; }, genderColumn,
         [](const Record&) { return QString(); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(model->fieldName(s.column).toStdString() + (s.descending ? " desc" : " asc"));
        DoubleClickCell(view, model->index(3, s.column));
        // The previous step left all 1800 rows loaded, so 1501 here shows that sorting starts
        // again with a first page instead of rearranging the rows already fetched.
        ASSERT_EQ(model->rowCount(), 1501);
        EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), s.column);
        EXPECT_EQ(view->horizontalHeader()->sortIndicatorOrder(),
                  s.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        ScrollToTheEnd(view);
        ASSERT_EQ(model->rowCount(), int(records.size()));

        QVector<Record> sorted = records;
        // A stable sort keeps tied records in OBS order. That need not be the grid's order within
        // a tie, which does no harm because only the key texts are compared.
        std::stable_sort(sorted.begin(), sorted.end(), s.before);
        QStringList expected;
        for (const Record& r : sorted)
            expected << s.key(r);
        EXPECT_EQ(ColumnTexts(model, s.keyColumn), expected);
        // Every record exactly once, whatever the ties.
        QStringList obs = ColumnTexts(model, obsColumn);
        // With tied or empty keys the comparison above would not notice one record shown twice and
        // another lost at a page boundary. The OBS texts are sorted only to bring equal ones
        // together, so it does not matter that "10" sorts before "2".
        std::sort(obs.begin(), obs.end());
        EXPECT_EQ(std::adjacent_find(obs.cbegin(), obs.cend()), obs.cend());
        EXPECT_EQ(obs.size(), records.size());
    }
    EXPECT_FALSE(ui.busy_);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(SourceView, RecordFilterLimitsTheRecords)
{
    // A filter in SQL and the same condition in C++. The two must agree, since `keep` decides
    // which OBS numbers are expected.
    struct Case {
        const char* filter;
        std::function<bool(const Record&)> keep;
    };
    // The apostrophe is doubled inside the SQL literal but single in the comparison. The first
    // filter finds OBS 5, 10, 15 and so on, without 35, which has no sub-population. The second
    // needs OBS % 12 to be 7: it skips 7 for the same reason and starts with 19, 31 and 43.
    const Case cases[] = {
        {"Office='O''Brien' ", [](const Record& r) { return r.office == QLatin1String("O'Brien"); }},
        {"Office='Office1' and CaseMgr='CM3' ",
         [](const Record& r) {
             return r.office == QLatin1String("Office1") && r.caseMgr.toString() == QLatin1String("CM3");
         }},
        {"", [](const Record&) { return true; }},
    };
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    const QVector<Record> records = makeRecords(400);
    insertRecords(records);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // The filter is a program-wide value and must be set before the window is built, so each
        // case gets a new window.
        G().gRecFilter = QLatin1String(c.filter);
        SourceTableWindow window(ui);
        QStringList expected;
        for (const Record& r : records)
            if (!r.subpop.isEmpty() && c.keep(r))
                expected << QString::number(r.obs);
        // Guards against a case that matches nothing, which would compare two empty lists and
        // prove little. With 400 assigned records the first page holds every match, so no
        // scrolling is needed.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(window.model()->recordCount(), expected.size());
        EXPECT_EQ(ColumnTexts(window.model(), FieldColumn(window.model(), QStringLiteral("OBS"))), expected);
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(SourceView, ColumnsHeadersReadOnlyCellsAndTheWindowsControls)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    insertRecords(makeRecords(20));
    // A hundred wide letters make the Office content far wider than the limit on column widths,
    // which the width check below relies on.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblQZMaster1 set Office = ? where OBS = 3"),
                                  {QString(100, QLatin1Char('W'))}));

    // Created on the heap because Exit makes the window delete itself; on the stack it would be
    // destroyed a second time. The QPointer turns null when that happens.
    auto* window = new SourceTableWindow(ui);
    QPointer<SourceTableWindow> alive(window);
    window->resize(900, 600);
    window->show();
    QApplication::processEvents();
    QTableView* view = grid(window);
    const SourceTableModel* model = window->model();

    // The 81 extract columns; the 20 computed ones are not shown.
    ASSERT_EQ(model->columnCount(), 81);
    // Field names are compared in upper case, so the case in which a back end reports them does
    // not matter.
    EXPECT_EQ(model->fieldName(0).toUpper(), QStringLiteral("OBS"));
    EXPECT_EQ(model->fieldName(80).toUpper(), QStringLiteral("USERFIELD"));
    const QHeaderView* header = view->horizontalHeader();
    auto headerText = [&](const char* field) {
        return model->headerData(FieldColumn(model, QLatin1String(field)), Qt::Horizontal).toString();
    };
    EXPECT_EQ(headerText("Office"), QStringLiteral("WIB/Office"));
    EXPECT_EQ(headerText("CaseMgr"), QStringLiteral("Office/CaseMgr"));
    EXPECT_EQ(headerText("Vet/VietnamEra"), QStringLiteral("Trans. Servicemembers"));
    EXPECT_EQ(headerText("SSN").toUpper(), QStringLiteral("SSN"));

    // Every header is shown whole; a column is as wide as its header or its content, the
    // content up to 4,500 twips; column 0 keeps at least 1,000 twips.
    EXPECT_GE(header->sectionSize(0), 67);
    for (int c = 0; c < model->columnCount(); ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << model->fieldName(c).toStdString();
    const int office = FieldColumn(model, QStringLiteral("Office"));
    // The content alone would need more than 300 pixels, so it counts as 300 and only a wider
    // header could make the column wider still.
    EXPECT_EQ(header->sectionSize(office), qMax(300, header->sectionSizeHint(office)));
    const int birth = FieldColumn(model, QStringLiteral("DateOfBirth")); // empty in every record
    EXPECT_EQ(header->sectionSize(birth), header->sectionSizeHint(birth));
    const int ssn = FieldColumn(model, QStringLiteral("SSN"));
    EXPECT_GT(header->sectionSize(ssn), view->fontMetrics().horizontalAdvance(model->index(0, ssn).data().toString()));
    // Rows of one line of text.
    const int line = view->fontMetrics().height();
    EXPECT_GE(view->rowHeight(0), line);
    EXPECT_LT(view->rowHeight(0), line + 10);

    // The order shows in the header; a single click on a header does not move the mark.
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    const QPoint onSsn(header->sectionViewportPosition(ssn) + header->sectionSize(ssn) / 2, header->height() / 2);
    // A real click is a press followed by a release. Qt reports the buttons still held after the
    // event, hence the left button for the press and none for the release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(onSsn), QPointF(header->viewport()->mapToGlobal(onSsn)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &click);
    }
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Nothing can be edited.
    const QModelIndex cell = model->index(2, 1);
    EXPECT_FALSE(model->flags(cell) & Qt::ItemIsEditable);
    EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QString before = cell.data().toString();
    view->setCurrentIndex(cell);
    // Calling edit() directly does not depend on the edit triggers, so it is the model's flags
    // that must stop it. An open editor would be returned by indexWidget().
    view->edit(cell);
    EXPECT_EQ(view->indexWidget(cell), nullptr);
    // The window hands out its model as const. The cast allows setData() to be called without
    // going through the view, to show that the model itself refuses the change.
    EXPECT_FALSE(const_cast<SourceTableModel*>(model)->setData(cell, QStringLiteral("changed")));
    EXPECT_EQ(cell.data().toString(), before);

    // Entering a cell shows its grid row number (the header is row 0).
    auto* label = window->findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(label, nullptr);
    view->setCurrentIndex(model->index(4, 2));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Current Row Number 5"));
    EXPECT_EQ(ui.status.value(1), QStringLiteral("Number of Records in Population: 20"));

    // Exit unloads the window and empties the panel.
    auto* exit = window->findChild<QPushButton*>(QStringLiteral("cmdexit"));
    ASSERT_NE(exit, nullptr);
    // The click is handled at once, but the window is deleted later. The label can therefore still
    // be read on the next line, and must not be touched after the deferred deletion.
    exit->click();
    EXPECT_TRUE(label->text().isEmpty());
    // Deferred deletions wait for an event loop, and none is running in the test, so they are
    // delivered explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(ui.status.value(1).isEmpty());
}

TEST_P(SourceView, JobOpeningsShowTheirNineColumnsAndAnEmptyResultOneEmptyRow)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("2");
    {
        SourceTableWindow window(ui);
        const SourceTableModel* model = window.model();
        EXPECT_EQ(model->columnCount(), 9);
        EXPECT_EQ(model->recordCount(), 0);
        // The single row is a blank one and does not count as a record. canFetchMore() must be
        // false here, or the view would go on asking for rows that do not exist.
        ASSERT_EQ(model->rowCount(), 1);
        for (int c = 0; c < 9; ++c)
            EXPECT_TRUE(model->index(0, c).data().toString().isEmpty());
        EXPECT_FALSE(model->canFetchMore(QModelIndex()));
    }
    // Inserted out of order, so the 1, 2, 3 expected below can only come from the view's sorting.
    // The first window is already gone, and a new one is needed to read these records.
    for (int obs : {3, 1, 2})
        ASSERT_TRUE(
            G().gConn.execute(QStringLiteral("insert into tblQZMaster2 (OBS, EmployerType, Office, subpop, spopnum) "
                                             "values (?, 'FCJL', 'North', '2', 2)"),
                              {obs}));
    SourceTableWindow window(ui);
    const SourceTableModel* model = window.model();
    EXPECT_EQ(model->columnCount(), 9);
    EXPECT_EQ(model->fieldName(8).toUpper(), QStringLiteral("USERFIELD"));
    EXPECT_EQ(ColumnTexts(model, 0), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(ColumnTexts(model, FieldColumn(model, QStringLiteral("Office"))),
              QStringList(3, QStringLiteral("North")));
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(SourceView, AQueryThatFailsShowsItsErrorAndAnEmptyGrid)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    insertRecords(makeRecords(10));
    G().gRecFilter = QStringLiteral("NoSuchColumn='x' ");
    // Set to busy beforehand, so that the check below proves that the failing path resets the
    // state.
    ui.setBusy(true);
    SourceTableWindow window(ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_FALSE(ui.last().text.isEmpty());
    EXPECT_FALSE(ui.busy_);
    // A failed query leaves no row at all, unlike an empty result, which shows one blank row.
    EXPECT_EQ(window.model()->rowCount(), 0);
}

// Runs every SourceView test once for each back end, with BackendName supplying the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(, SourceView, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
