/*
 * Shows the validation groups on one tab and the records of a chosen group on another. The summary
 * is filled once at construction; double-clicking a row reads its hidden group number, opens that
 * group's records in the detail model and switches tabs. Sorting goes through the same fill with a
 * field and a direction. The chosen group is remembered for this, so sorting does nothing before a
 * group has been opened.
 */
#include "eta9002/ui/ValidationTableWindow.h"

#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/GridColumns.h"
#include "db/Recordset.h"
#include "db/SourceTableModel.h"
#include "eta9002/SubPopulationGroups.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace qz {

namespace {

// Counted from 0, this is the last of the 14 columns the summary query returns; it has to move if
// columns are added before it.
constexpr int kKeyColumn = 13; // the hidden group number of a summary row

// Plain text stops Qt from guessing that a text with tags in it is rich text.
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

ValidationTableWindow::ValidationTableWindow(UserInterface& ui, QWidget* parent)
    : ShellForm(QStringLiteral("U006"), QStringLiteral("U006 - - View RV Table"), parent), m_ui(ui)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    auto* summaryTab = new QWidget(m_tabs);
    m_heading = label(QStringLiteral("Label1"), QString(), summaryTab);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    m_heading->setStyleSheet(QStringLiteral("color: blue;"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    m_heading->setFont(arial);
    m_summary = new QStandardItemModel(this);
    m_summaryGrid = new QTableView(summaryTab);
    m_summaryGrid->setObjectName(QStringLiteral("grdsummary"));
    m_summaryGrid->setModel(m_summary);
    m_summaryGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaryGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_summaryGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_summaryGrid->setWordWrap(true);
    m_summaryGrid->setToolTip(
        QStringLiteral("Double Click the arrow on left-hand side to view individual records in each sub-population."));
    auto* summaryLayout = new QVBoxLayout(summaryTab);
    summaryLayout->addWidget(m_heading);
    summaryLayout->addWidget(m_summaryGrid, 1);
    m_tabs->addTab(summaryTab, QStringLiteral("Group Summary"));

    auto* detailTab = new QWidget(m_tabs);
    mDetailRs = new SourceTableModel(this);
    m_detailGrid = new QTableView(detailTab);
    m_detailGrid->setObjectName(QStringLiteral("grdDetail"));
    m_detailGrid->setModel(mDetailRs);
    m_detailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detailGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_detailGrid->verticalHeader()->hide();
    m_detailGrid->setToolTip(QStringLiteral("Double Click on the heading of the column you would like to sort by."));
    m_totalLabel = label(QStringLiteral("Label2"), QStringLiteral("Total Number of Records:"), detailTab);
    m_recordCount = label(QStringLiteral("Label3"), QString(), detailTab);
    m_recordCount->setStyleSheet(QStringLiteral("color: blue;"));
    m_currentRow = label(QStringLiteral("Label4"), QString(), detailTab);
    m_currentRow->setStyleSheet(QStringLiteral("color: red;"));
    m_currentRow->hide();
    auto* counts = new QHBoxLayout;
    counts->addWidget(m_totalLabel);
    counts->addWidget(m_recordCount);
    counts->addStretch(1);
    counts->addWidget(m_currentRow);
    auto* detailLayout = new QVBoxLayout(detailTab);
    detailLayout->addLayout(counts);
    detailLayout->addWidget(m_detailGrid, 1);
    m_tabs->addTab(detailTab, QStringLiteral("Detail for Group - "));

    m_buttonFrame = new QFrame(this);
    m_buttonFrame->setObjectName(QStringLiteral("Frame1"));
    m_buttonFrame->setFrameShape(QFrame::NoFrame);
    m_exit = new QPushButton(QStringLiteral("Exit"), m_buttonFrame);
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    auto* frameLayout = new QHBoxLayout(m_buttonFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_exit);
    // The frame is in no layout, so it gets its size here; resizeEvent uses that size to place it.
    // The minimum of 1500 by 500 twips is about 100 by 33 pixels at 96 dpi.
    m_buttonFrame->resize(m_buttonFrame->sizeHint().expandedTo(QSize(TwipsToPixels(1500), TwipsToPixels(500))));

    connect(m_summaryGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseGroup(index.row()); });
    // The row headers are a widget of their own and their double clicks do not reach the grid's
    // signal, so both are connected. The same holds for the detail grid's column headings.
    connect(m_summaryGrid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { chooseGroup(row); });
    connect(m_detailGrid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { sortByColumn(index.column()); });
    connect(m_detailGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { sortByColumn(section); });
    // Must follow setModel on the detail grid: setting a model gives the view a new selection
    // model, and a connection made to the earlier one would not see its changes.
    connect(m_detailGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                // Row 0 of the grid is its header, so records count from 1.
                m_currentRow->setText(QStringLiteral("Current Row Number %1").arg(current.row() + 1));
                m_currentRow->show();
            });
    // Only a click on the tab bar hides the row number; switching tabs from code does not send
    // this signal. The label returns when another record becomes current.
    connect(m_tabs, &QTabWidget::tabBarClicked, m_currentRow, &QWidget::hide);
    // Reports a page that fails to load, apart from the error that opening the records returns.
    connect(mDetailRs, &SourceTableModel::pageFailed, this,
            [this](const QString& error) { m_ui.showMessage(error, MessageIcon::Exclamation); });
    connect(m_exit, &QPushButton::clicked, this, &ValidationTableWindow::exitWindow);

    // Comes last because it fills the tabs, heading and grid created above.
    FillFormValSumm();
}

ValidationTableWindow* ValidationTableWindow::open(UserInterface& ui)
{
    return ShellForm::openOnce<ValidationTableWindow>(QStringLiteral("U006"), ui);
}

void ValidationTableWindow::FillFormValSumm()
{
    const ProgramValues& g = G();
    // Clearing also drops the headers and the columns, which is why the headers are set and the
    // key column hidden again on every fill.
    m_summary->clear();
    Recordset rs;
    QString error;
    // Uses the current population and record filter. If the query fails, the message is shown and
    // the steps below still run, leaving an empty grid with its headers.
    if (rs.open(G().gConn, SubPopulationSummaryQuery(g.gPopType, g.gRecFilter), {}, &error)) {
        for (const QVariantList& row : rs.rows()) {
            QList<QStandardItem*> items;
            for (const QVariant& value : row) {
                auto* item = new QStandardItem(value.toString());
                item->setEditable(false);
                items << item;
            }
            m_summary->appendRow(items);
        }
    } else {
        m_ui.showMessage(error, MessageIcon::Exclamation);
    }
    // The detail tab stays disabled until a group is chosen, as it has no records to show before
    // that.
    m_tabs->setTabEnabled(1, false);
    m_heading->setText(QStringLiteral("Quazenis Report Validation. "));
    // With no rows, it is these labels that create the 14 columns, so they must come before the
    // key column is hidden.
    m_summary->setHorizontalHeaderLabels(SubPopulationSummaryHeaders());
    m_summaryGrid->setColumnHidden(kKeyColumn, true);
    SizeGridColumns(m_summaryGrid);
    // Runs after the columns have their widths, because the height of a wrapped rule text depends
    // on the width it has.
    m_summaryGrid->resizeRowsToContents();
}

void ValidationTableWindow::chooseGroup(int summaryRow)
{
    // Takes the number from the row's key rather than from its position. A row outside the model
    // gives no data, which reads as 0 and is turned away below.
    const int group = m_summary->index(summaryRow, kKeyColumn).data().toInt();
    if (group <= 0)
        return;
    m_ui.setBusy(true);
    // Lets waiting events be handled before the fill occupies this thread.
    m_ui.processEvents();
    FillFormValDet(group);
    m_ui.setBusy(false);
}

// Serves both a newly chosen group and a new sort order of the current one. The count and the
// switch to the detail tab follow only when the records open; a failure shows its message and
// leaves the current tab in front.
void ValidationTableWindow::FillFormValDet(int group, const QString& sortField, bool descending)
{
    m_ui.setBusy(true);
    m_tabs->setTabText(1, QStringLiteral("Detail for Group - ") + QString::number(group));
    m_tabs->setTabEnabled(1, true);
    // Kept for sortByColumn, which opens the same group again in another order.
    m_group = group;
    // Set before opening, so that the records are opened for the new group and not for the one
    // shown before.
    mDetailRs->setScope({group, kFirstPage, kNextPage});
    QString error;
    if (mDetailRs->open(G().gPopType, G().gRecFilter, sortField, descending, &error)) {
        m_recordCount->setText(QString::number(mDetailRs->recordCount()));
        SizeGridColumns(m_detailGrid, 1000);
        m_tabs->setCurrentIndex(1);
    } else {
        m_ui.showMessage(error, MessageIcon::Exclamation);
    }
    m_ui.setBusy(false);
}

void ValidationTableWindow::sortByColumn(int column)
{
    // The name is empty for a column without a field. The direction belongs to the grid as a
    // whole, not to a column: after a group opens ascending, the first double click sorts
    // descending, and the next one ascending, even on another column.
    const QString field = mDetailRs->fieldName(column);
    if (field.isEmpty() || m_group <= 0)
        return;
    // The direction alternates, starting from the ascending order a group opens in.
    FillFormValDet(m_group, field, !mDetailRs->descending());
}

void ValidationTableWindow::formLoad()
{
    // Maximizes the frame around the form, not the form itself.
    FormFrame(this)->showMaximized();
}

// Places the children by hand, since the window has no layout. With a gap of 4, a window of 800 by
// 600 and a button frame of 100 by 33, the frame goes to (696, 563) and the tabs get 792 by 555
// from (4, 4), ending one gap above the frame.
void ValidationTableWindow::resizeEvent(QResizeEvent* event)
{
    ShellForm::resizeEvent(event);
    const int gap = TwipsToPixels(60);
    const QSize frame = m_buttonFrame->size();
    // The frame moves first because the height of the tabs is taken from its new top edge.
    m_buttonFrame->move(width() - frame.width() - gap, height() - frame.height() - gap);
    // In a very small window the differences turn negative; qMax holds the size at 0.
    m_tabs->setGeometry(gap, gap, qMax(0, width() - 2 * gap), qMax(0, m_buttonFrame->y() - 2 * gap));
}

void ValidationTableWindow::exitWindow()
{
    m_tabs->setCurrentIndex(0);
    // Unloaded rather than hidden: the sign-in and the import close this window because its
    // records go stale, and a hidden window would escape them.
    CloseForm(this);
}

void ValidationTableWindow::closeEvent(QCloseEvent* event)
{
    m_tabs->setCurrentIndex(0);
    // Closes the detail records before the base class handles the event, so this happens whether
    // the close came from Exit or from elsewhere.
    mDetailRs->close();
    ShellForm::closeEvent(event);
}

} // namespace qz
