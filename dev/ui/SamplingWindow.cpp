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
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(passed ? QColor(0, 140, 0) : QColor(210, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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
        if (!(option->features & QStyleOptionViewItem::HasCheckIndicator))
            return;
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
        option->decorationAlignment = Qt::AlignCenter;
        option->displayAlignment = Qt::AlignCenter;
    }
};

QLabel* label(const QString& name, const QString& text, const QString& style, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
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

    Label1 = label(QStringLiteral("Label1"), QString(), QStringLiteral("color: blue; font-weight: bold;"), this);
    Label1->setAlignment(Qt::AlignCenter);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* summaryTab = new QWidget;
    grdsummary = grid(QStringLiteral("grdsummary"), summaryTab);
    grdsummary->setToolTip(QStringLiteral(
        "Double Click the arrow on left-hand side to view individual records in each sub-population."));
    auto* summaryLayout = new QVBoxLayout(summaryTab);
    summaryLayout->addWidget(grdsummary);
    SSTab1->addTab(summaryTab, QStringLiteral("Summary of Samples Taken"));

    auto* worksheetTab = new QWidget;
    Label2 = label(QStringLiteral("Label2"), QString(), QStringLiteral("color: red; font-weight: bold;"), worksheetTab);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("Number samples inspected:"), QString(), worksheetTab);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("0"), QStringLiteral("color: blue;"), worksheetTab);
    ctList1 = grid(QStringLiteral("ctList1"), worksheetTab);
    ctList1->setToolTip(
        QStringLiteral("Double Click the arrow on left-hand side to display individual record in a form view."));
    ctList1->setItemDelegate(new MarkDelegate(ctList1));
    lblWorkingOn = label(QStringLiteral("lblWorkingOn"), QString(), QStringLiteral("color: blue;"), worksheetTab);
    grdsumm = grid(QStringLiteral("grdsumm"), worksheetTab);
    grdsumm->setMaximumHeight(90);
    cmdcounts = new QPushButton(QStringLiteral("Refresh Counts"), worksheetTab);
    cmdcounts->setObjectName(QStringLiteral("cmdcounts"));
    auto* top = new QHBoxLayout;
    top->addWidget(Label2);
    top->addStretch(1);
    top->addWidget(Label3);
    top->addWidget(Label4);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(grdsumm, 1);
    bottom->addWidget(cmdcounts, 0, Qt::AlignTop);
    auto* worksheetLayout = new QVBoxLayout(worksheetTab);
    worksheetLayout->addLayout(top);
    worksheetLayout->addWidget(ctList1, 1);
    worksheetLayout->addWidget(lblWorkingOn);
    worksheetLayout->addLayout(bottom);
    SSTab1->addTab(worksheetTab, QStringLiteral("Worksheet"));

    cmdexit = new QPushButton(QStringLiteral("Exit"), this);
    cmdexit->setObjectName(QStringLiteral("cmdexit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdexit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    // Rows are chosen by a double click on a cell or on the row's selector at the left.
    connect(grdsummary, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseSummaryRow(row); });
    connect(grdsummary->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { chooseSummaryRow(row); });
    connect(ctList1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRecord(row); });
    connect(ctList1->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) { openRecord(row); });
    connect(ctList1, &QTableWidget::currentCellChanged, this, [this](int row) { showWorkingText(row); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        // The Worksheet tab is reached only by choosing a summary row.
        if (index == 0 && m_lastTab == kWorksheetTab)
            SSTab1->setTabEnabled(kWorksheetTab, false);
        m_lastTab = index;
    });
    connect(cmdcounts, &QPushButton::clicked, this, &SamplingWindow::refreshCounts);
    connect(cmdexit, &QPushButton::clicked, this, [this] {
        CloseForm(this);
        m_ui.restoreIdle();
    });

    SSTab1->setCurrentIndex(0);
    FillFormValSumm(G().gPopType);
}

SamplingWindow* SamplingWindow::open(UserInterface& ui)
{
    return ShellForm::openOnce<SamplingWindow>(QStringLiteral("U010"), ui);
}

void SamplingWindow::FillFormValSumm(const QString& population)
{
    Label1->setText(QStringLiteral("QZ Sample Validation."));
    const SampleQuery q = SampleSummaryQuery(population);
    if (q.isEmpty())
        return;
    Recordset rs;
    QString error;
    if (rs.open(G().gConn, q.sql, q.params, &error))
        fillGrid(grdsummary, rs, q.headings);
    else
        m_ui.showMessage(error, MessageIcon::Exclamation);
    SSTab1->setTabEnabled(kWorksheetTab, false);
    grdsummary->setColumnHidden(kSampleTypeColumn, true);
}

void SamplingWindow::FillFormValDetail(const QString& sampleType)
{
    SSTab1->setTabEnabled(kWorksheetTab, true);
    const SampleQuery q = SampleListQuery(G().gPopType, sampleType);
    ctList1->clear();
    ctList1->setRowCount(0);
    ctList1->setColumnCount(0);
    lblWorkingOn->clear();
    Recordset rs;
    QString error;
    if (q.isEmpty() || !rs.open(G().gConn, q.sql, q.params, &error)) {
        if (!error.isEmpty())
            m_ui.showMessage(error, MessageIcon::Exclamation);
        return;
    }
    const int columns = int(q.headings.size());
    ctList1->setColumnCount(columns);
    ctList1->setHorizontalHeaderLabels(q.headings);
    for (int c = 0; c < columns; ++c)
        ctList1->setColumnWidth(c, q.headings[c] == kPassFail ? 60 : 12 * int(q.headings[c].size()));
    const int chk = columns - 1;
    const QIcon passedMark = markIcon(true), failedMark = markIcon(false);
    ctList1->setRowCount(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariantList& record = rs.rows()[r];
        const bool reviewed = record.value(chk).toString() == QLatin1String("Yes");
        for (int c = 0; c < columns; ++c) {
            const QVariant value = record.value(c);
            auto* item = new QTableWidgetItem;
            item->setData(Qt::UserRole, value);
            if (q.headings[c] == kPassFail) {
                // Only the mark shows: failed and passed look different, not reviewed is blank.
                const QString mark = value.isNull() ? QString() : value.toString();
                if (mark == QLatin1String("1")) {
                    item->setCheckState(Qt::PartiallyChecked);
                    item->setIcon(failedMark);
                    item->setToolTip(QStringLiteral("Failed"));
                } else if (mark == QLatin1String("0")) {
                    item->setCheckState(Qt::Checked);
                    item->setIcon(passedMark);
                    item->setToolTip(QStringLiteral("Passed"));
                }
                item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            } else {
                item->setText(ReportedValueText(value).replace(QLatin1Char(';'), QLatin1Char(':')));
            }
            if (reviewed)
                item->setBackground(kReviewedRow);
            ctList1->setItem(r, c, item);
        }
    }
    for (int c = 0; c < columns && c < int(std::size(kFirstWidths)); ++c)
        ctList1->setColumnWidth(c, kFirstWidths[c]);
    SSTab1->setCurrentIndex(kWorksheetTab);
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
            fillGrid(grdsumm, rs, q.headings);
        else
            m_ui.showMessage(error, MessageIcon::Exclamation);
    }
    refreshReviewedCount();
}

void SamplingWindow::markReviewed()
{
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
    if (ReviewedCount(G().gPopType, mSampleType, &count, &error))
        Label4->setText(QString::number(count));
    else
        m_ui.showMessage(error, MessageIcon::Exclamation);
}

QString SamplingWindow::currentSummarySampleType() const
{
    const int row = grdsummary->currentRow() >= 0 ? grdsummary->currentRow() : (grdsummary->rowCount() > 0 ? 0 : -1);
    const QTableWidgetItem* item = row >= 0 ? grdsummary->item(row, kSampleTypeColumn) : nullptr;
    return item ? item->text() : QString();
}

void SamplingWindow::chooseSummaryRow(int row)
{
    if (row < 0 || row >= grdsummary->rowCount())
        return;
    grdsummary->setCurrentCell(row, 0);
    Label2->setText(grdsummary->item(row, 0)->text());
    // The totals of the chosen sample read the reviewed count afterwards.
    markReviewed();
    FillFormValDetail(grdsummary->item(row, kSampleTypeColumn)->text());
}

void SamplingWindow::openRecord(int row)
{
    // A record is opened only from a row the list holds.
    if (row < 0 || row >= ctList1->rowCount() || ctList1->columnCount() <= kSsnColumn)
        return;
    const QString obs = ctList1->item(row, 0)->data(Qt::UserRole).toString();
    const QString ssn = ctList1->item(row, kSsnColumn)->data(Qt::UserRole).toString();
    WorksheetWindow::open(m_ui, obs, ssn);
}

void SamplingWindow::showWorkingText(int row)
{
    if (row < 0 || row >= ctList1->rowCount() || ctList1->columnCount() <= kSsnColumn)
        return;
    lblWorkingOn->setText(QStringLiteral("Your are working on SSN: ") + ctList1->item(row, kSsnColumn)->text());
}

void SamplingWindow::refreshCounts()
{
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
    QWidget::closeEvent(event);
}

} // namespace qz
