/*
 * Lists the samples of the current population on one tab and the records of a chosen sample on the
 * other. Choosing a summary row runs markReviewed, then FillFormValDetail, which fills the list,
 * makes its tab current and goes on to the totals and the reviewed count. mSampleType carries the
 * chosen sample between these steps and into Refresh Counts. A double click on a listed record
 * hands its two key values to the worksheet window. Failed reads are shown as messages, and the
 * window stays usable.
 */
#include "dev/ui/SamplingWindow.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "base/ui/ShellForm.h"
#include "db/Recordset.h"
#include "dev/DataElements.h"
#include "dev/SampleQueries.h"
#include "dev/ui/WorksheetWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace qz {

namespace {

// These are positions, not names: the tab index follows the order of the addTab calls, and the
// column numbers must match the column order of the summary and list queries. Both columns happen
// to be 3, but they belong to different grids.
constexpr int kWorksheetTab = 1;
constexpr int kSampleTypeColumn = 3;
constexpr int kSsnColumn = 3;
const QColor kReviewedRow(192, 189, 239);
// Widths of the first four list columns (population 1: OBS, WIB/Office, Office/Case Mgr, SSN).
const int kFirstWidths[] = {100, 200, 400, 150};

// The picture of a pass/fail mark: a green tick for passed, a red cross for failed.
QIcon markIcon(bool passed)
{
    QPixmap picture(14, 14);
    // A new pixmap holds undefined pixels; the transparent fill also lets the row's background
    // show around the mark.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(passed ? QColor(0, 140, 0) : QColor(210, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (passed) {
        const QPointF tick[] = {{2.5, 7.5}, {5.5, 11}, {11.5, 3}};
        painter.drawPolyline(tick, 3);
    } else {
        painter.drawLine(QPointF(3, 3), QPointF(11, 11));
        painter.drawLine(QPointF(11, 3), QPointF(3, 11));
    }
    return QIcon(picture);
}

// Pass/fail cells keep their check state but show it as the mark's picture, centred,
// instead of a check box: a partly checked box is hard to tell from a checked one.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Cells without a check state, such as text cells and marks not yet reviewed, keep the
        // ordinary drawing and alignment.
        if (!(option->features & QStyleOptionViewItem::HasCheckIndicator))
            return;
        // Only the option used for drawing loses the check box; the item keeps its check state and
        // its icon, which is then what gets drawn.
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        option->decorationAlignment = Qt::AlignCenter;
        option->displayAlignment = Qt::AlignCenter;
    }
};

QLabel* label(const QString& name, const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Sample names and SSNs come from the database; as plain text, a value holding markup
    // characters is shown literally.
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}

QTableWidget* grid(const QString& name, QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    return g;
}

// Shows the rows of an open recordset in a grid under the given headings; Null is an empty cell.
void fillGrid(QTableWidget* g, const Recordset& rs, const QStringList& headings)
{
    // clear() removes items and headings but keeps the grid's dimensions, so both counts are set
    // again from the new recordset. A record shorter than the headings gives an invalid value for
    // the rest, not an out-of-range access.
    g->clear();
    g->setColumnCount(int(headings.size()));
    g->setHorizontalHeaderLabels(headings);
    g->setRowCount(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < headings.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(ReportedValueText(rs.rows()[r].value(c))));
    g->resizeColumnsToContents();
}

} // namespace

SamplingWindow::SamplingWindow(UserInterface& ui, QWidget* parent) : MaximisedForm(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("U010"));
    setWindowTitle(QStringLiteral("U010 - Data Validation Sampling."));

    m_heading = label(QStringLiteral("Label1"), QString(), QStringLiteral("color: blue; font-weight: bold;"), this);
    m_heading->setAlignment(Qt::AlignCenter);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* summaryTab = new QWidget;
    m_summaryGrid = grid(QStringLiteral("grdsummary"), summaryTab);
    m_summaryGrid->setToolTip(
        QStringLiteral("Double Click the arrow on left-hand side to view individual records in each sub-population."));
    auto* summaryLayout = new QVBoxLayout(summaryTab);
    summaryLayout->addWidget(m_summaryGrid);
    m_tabs->addTab(summaryTab, QStringLiteral("Summary of Samples Taken"));

    auto* worksheetTab = new QWidget;
    m_sampleName =
        label(QStringLiteral("Label2"), QString(), QStringLiteral("color: red; font-weight: bold;"), worksheetTab);
    m_inspectedLabel =
        label(QStringLiteral("Label3"), QStringLiteral("Number samples inspected:"), QString(), worksheetTab);
    m_reviewedCount =
        label(QStringLiteral("Label4"), QStringLiteral("0"), QStringLiteral("color: blue;"), worksheetTab);
    m_recordList = grid(QStringLiteral("ctList1"), worksheetTab);
    m_recordList->setToolTip(
        QStringLiteral("Double Click the arrow on left-hand side to display individual record in a form view."));
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    m_recordList->setItemDelegate(new MarkDelegate(m_recordList));
    m_workingOn = label(QStringLiteral("lblWorkingOn"), QString(), QStringLiteral("color: blue;"), worksheetTab);
    m_totalsGrid = grid(QStringLiteral("grdsumm"), worksheetTab);
    m_totalsGrid->setMaximumHeight(90);
    m_countsButton = new QPushButton(QStringLiteral("Refresh Counts"), worksheetTab);
    m_countsButton->setObjectName(QStringLiteral("cmdcounts"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_sampleName);
    top->addStretch(1);
    top->addWidget(m_inspectedLabel);
    top->addWidget(m_reviewedCount);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_totalsGrid, 1);
    bottom->addWidget(m_countsButton, 0, Qt::AlignTop);
    auto* worksheetLayout = new QVBoxLayout(worksheetTab);
    worksheetLayout->addLayout(top);
    worksheetLayout->addWidget(m_recordList, 1);
    worksheetLayout->addWidget(m_workingOn);
    worksheetLayout->addLayout(bottom);
    m_tabs->addTab(worksheetTab, QStringLiteral("Worksheet"));

    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    // Rows are chosen by a double click on a cell or on the row's selector at the left.
    connect(m_summaryGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseSummaryRow(row); });
    connect(m_summaryGrid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { chooseSummaryRow(row); });
    connect(m_recordList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRecord(row); });
    connect(m_recordList->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { openRecord(row); });
    connect(m_recordList, &QTableWidget::currentCellChanged, this, [this](int row) { showWorkingText(row); });
    // FillFormValDetail enables the Worksheet tab before switching to it, and this handler then
    // notes index 1. Going back to index 0 disables the tab again, so the list cannot be revisited
    // without a fresh choice and a fresh read.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The Worksheet tab is reached only by choosing a summary row.
        if (index == 0 && m_lastTab == kWorksheetTab)
            m_tabs->setTabEnabled(kWorksheetTab, false);
        m_lastTab = index;
    });
    connect(m_countsButton, &QPushButton::clicked, this, &SamplingWindow::refreshCounts);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // m_ui is reached through this window after CloseForm returns, so the window must not be
        // destroyed within that call.
        CloseForm(this);
        m_ui.restoreIdle();
    });

    m_tabs->setCurrentIndex(0);
    // Last, because it uses the heading, the grid and the tabs, and may show a message.
    FillFormValSumm(G().gPopType);
}

SamplingWindow* SamplingWindow::open(UserInterface& ui)
{
    return ShellForm::openOnce<SamplingWindow>(QStringLiteral("U010"), ui);
}

void SamplingWindow::FillFormValSumm(const QString& population)
{
    m_heading->setText(QStringLiteral("QZ Sample Validation."));
    const SampleQuery q = SampleSummaryQuery(population);
    // A population without a summary query leaves the grid and the tabs as they are.
    if (q.isEmpty())
        return;
    Recordset rs;
    QString error;
    if (rs.open(G().gConn, q.sql, q.params, &error))
        fillGrid(m_summaryGrid, rs, q.headings);
    else
        m_ui.showMessage(error, MessageIcon::Exclamation);
    m_tabs->setTabEnabled(kWorksheetTab, false);
    // The column must exist before it can be hidden, hence after fillGrid. Its items stay
    // readable: chooseSummaryRow takes the sample type from there.
    m_summaryGrid->setColumnHidden(kSampleTypeColumn, true);
}

void SamplingWindow::FillFormValDetail(const QString& sampleType)
{
    m_tabs->setTabEnabled(kWorksheetTab, true);
    const SampleQuery q = SampleListQuery(G().gPopType, sampleType);
    // The old list and the SSN text go before the read, so a failed read cannot leave another
    // sample's records on show.
    m_recordList->clear();
    m_recordList->setRowCount(0);
    m_recordList->setColumnCount(0);
    m_workingOn->clear();
    Recordset rs;
    QString error;
    // An empty query leaves `error` empty and ends quietly; a failed open is reported. In both
    // cases the tab is not made current and mSampleType keeps the previous sample.
    if (q.isEmpty() || !rs.open(G().gConn, q.sql, q.params, &error)) {
        if (!error.isEmpty())
            m_ui.showMessage(error, MessageIcon::Exclamation);
        return;
    }
    const int columns = int(q.headings.size());
    m_recordList->setColumnCount(columns);
    m_recordList->setHorizontalHeaderLabels(q.headings);
    // Starting widths from the headings: 60 pixels for a pass/fail column, otherwise 12 per
    // character, so a three-letter heading gets 36. The fixed widths set after the rows replace
    // those of the first four columns.
    for (int c = 0; c < columns; ++c)
        m_recordList->setColumnWidth(c, q.headings[c] == kPassFail ? 60 : 12 * int(q.headings[c].size()));
    // The last column of the list query tells whether the review is complete. Only the exact text
    // Yes colours a row; Null and the text NULL do not.
    const int reviewedColumn = columns - 1;
    const QIcon passedMark = markIcon(true), failedMark = markIcon(false);
    m_recordList->setRowCount(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariantList& record = rs.rows()[r];
        const bool reviewed = record.value(reviewedColumn).toString() == QLatin1String("Yes");
        for (int c = 0; c < columns; ++c) {
            const QVariant value = record.value(c);
            auto* item = new QTableWidgetItem;
            // Keeps the value as read, because the shown text is altered: a value a;b appears as
            // a:b. openRecord takes its keys from here.
            item->setData(Qt::UserRole, value);
            if (q.headings[c] == kPassFail) {
                // Only the mark shows: failed and passed look different, not reviewed is blank.
                const QString mark = value.isNull() ? QString() : value.toString();
                // Qt turns a Null of integer type into the text 0, which would show as passed;
                // that is why Null became an empty text first. So 1 gives the cross, 0 the tick,
                // and Null or any other value a cell without check state or icon.
                if (mark == QLatin1String("1")) {
                    item->setCheckState(Qt::PartiallyChecked);
                    item->setIcon(failedMark);
                    item->setToolTip(QStringLiteral("Failed"));
                } else if (mark == QLatin1String("0")) {
                    item->setCheckState(Qt::Checked);
                    item->setIcon(passedMark);
                    item->setToolTip(QStringLiteral("Passed"));
                }
                // The grid's ban on editing does not cover check boxes; without this a click could
                // toggle a mark on screen.
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            } else {
                item->setText(ReportedValueText(value).replace(QLatin1Char(';'), QLatin1Char(':')));
            }
            if (reviewed)
                item->setBackground(kReviewedRow);
            m_recordList->setItem(r, c, item);
        }
    }
    // The bound on `columns` covers a list with fewer than four columns.
    for (int c = 0; c < columns && c < int(std::size(kFirstWidths)); ++c)
        m_recordList->setColumnWidth(c, kFirstWidths[c]);
    m_tabs->setCurrentIndex(kWorksheetTab);
    // Must precede FillSampleTotals: the reviewed count it refreshes is read for mSampleType, not
    // for the argument passed.
    mSampleType = sampleType;
    FillSampleTotals(sampleType);
}

void SamplingWindow::FillSampleTotals(const QString& sampleType)
{
    const SampleQuery q = SampleTotalsQuery(G().gPopType, sampleType);
    Recordset rs;
    QString error;
    if (!q.isEmpty()) {
        if (rs.open(G().gConn, q.sql, q.params, &error))
            fillGrid(m_totalsGrid, rs, q.headings);
        else
            m_ui.showMessage(error, MessageIcon::Exclamation);
    }
    // Runs even when there is no totals query or its read failed, since the count comes from a
    // read of its own.
    refreshReviewedCount();
}

void SamplingWindow::markReviewed()
{
    // Only population 2 is marked from here; for population 1, WorksheetRecord::save sets the
    // review mark with each saved worksheet.
    if (G().gPopType != QLatin1String("2"))
        return;
    QString error;
    if (!MarkReviewedOpenings(&error))
        m_ui.showMessage(error, MessageIcon::Exclamation);
}

void SamplingWindow::refreshReviewedCount()
{
    int count = 0;
    QString error;
    // A failed read leaves the previous number on the label.
    if (ReviewedCount(G().gPopType, mSampleType, &count, &error))
        m_reviewedCount->setText(QString::number(count));
    else
        m_ui.showMessage(error, MessageIcon::Exclamation);
}

QString SamplingWindow::currentSummarySampleType() const
{
    // Without a current row the first one stands in: a grid of three rows and no selection gives
    // row 0, an empty grid gives -1 and so an empty text.
    const int row =
        m_summaryGrid->currentRow() >= 0 ? m_summaryGrid->currentRow() : (m_summaryGrid->rowCount() > 0 ? 0 : -1);
    const QTableWidgetItem* item = row >= 0 ? m_summaryGrid->item(row, kSampleTypeColumn) : nullptr;
    return item ? item->text() : QString();
}

void SamplingWindow::chooseSummaryRow(int row)
{
    if (row < 0 || row >= m_summaryGrid->rowCount())
        return;
    // A double click on the row selector is handled like one on a cell; setting the current cell
    // here makes currentSummarySampleType agree with the chosen row in both cases.
    m_summaryGrid->setCurrentCell(row, 0);
    m_sampleName->setText(m_summaryGrid->item(row, 0)->text());
    // The totals of the chosen sample read the reviewed count afterwards.
    markReviewed();
    FillFormValDetail(m_summaryGrid->item(row, kSampleTypeColumn)->text());
}

void SamplingWindow::openRecord(int row)
{
    // A record is opened only from a row the list holds.
    if (row < 0 || row >= m_recordList->rowCount() || m_recordList->columnCount() <= kSsnColumn)
        return;
    const QString obs = m_recordList->item(row, 0)->data(Qt::UserRole).toString();
    const QString ssn = m_recordList->item(row, kSsnColumn)->data(Qt::UserRole).toString();
    WorksheetWindow::open(m_ui, obs, ssn);
}

void SamplingWindow::showWorkingText(int row)
{
    // The row is -1 when the list has no current cell; the label then keeps its text.
    if (row < 0 || row >= m_recordList->rowCount() || m_recordList->columnCount() <= kSsnColumn)
        return;
    m_workingOn->setText(QStringLiteral("Your are working on SSN: ") + m_recordList->item(row, kSsnColumn)->text());
}

void SamplingWindow::refreshCounts()
{
    // Marking comes before counting, so that records just found fully reviewed are in the new
    // count. The record list itself is not read again.
    markReviewed();
    FillSampleTotals(mSampleType);
    m_ui.restoreIdle();
}

void SamplingWindow::closeEvent(QCloseEvent* event)
{
    // Without a connection (the program ending, a database switched) there is nothing to mark.
    // The reviewed count is not read again: its label goes with the window.
    if (G().gConn.isOpen())
        markReviewed();
    // A marking that failed has only shown its message; the window closes all the same.
    QWidget::closeEvent(event);
}

} // namespace qz
