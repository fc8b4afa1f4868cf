/*
 * Shows the source records of the current population in a read-only grid that can be re-sorted by
 * double-clicking. The constructor connects the signals and does the first load; each later sort
 * goes through sortByColumn, which flips the direction, to FillDetail, which reopens the model.
 * The model is the authority on sort column and direction, and the header's mark is set back to it
 * after each load or click. Closing the window closes the model and clears the status text.
 */
#include "import/ui/SourceTableWindow.h"

#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "base/ui/GridColumns.h"
#include "db/SourceTableModel.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace qz {

SourceTableWindow::SourceTableWindow(UserInterface& ui, QWidget* parent) : MaximisedForm(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("U002"));
    setWindowTitle(QStringLiteral("U002 - Source Data Table"));

    mSourceRs = new SourceTableModel(this);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdsourcefile"));
    m_grid->setModel(mSourceRs);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one line of text; the style's default row is twice that.
    QHeaderView* rows = m_grid->verticalHeader();
    rows->hide();
    // Lowered first, because the header bounds the default section size by its minimum and could
    // otherwise keep the rows taller than asked.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    QHeaderView* header = m_grid->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);

    m_buttonFrame = new QFrame(this);
    m_buttonFrame->setObjectName(QStringLiteral("Frame1"));
    m_buttonFrame->setFrameShape(QFrame::NoFrame);
    m_currentRow = new QLabel(m_buttonFrame);
    m_currentRow->setObjectName(QStringLiteral("Label3"));
    m_currentRow->setStyleSheet(QStringLiteral("color: red;"));
    m_currentRow->setMinimumWidth(TwipsToPixels(2400));
    m_currentRow->hide();
    m_exit = new QPushButton(QStringLiteral("Exit"), m_buttonFrame);
    m_exit->setObjectName(QStringLiteral("cmdexit"));
    auto* frameLayout = new QHBoxLayout(m_buttonFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(m_currentRow);
    frameLayout->addWidget(m_exit);
    // The frame is in no layout, so it keeps this size and resizeEvent only moves it. The row
    // label is hidden at this point and a layout's size hint leaves hidden widgets out, hence the
    // minimum in twips.
    m_buttonFrame->resize(m_buttonFrame->sizeHint().expandedTo(QSize(TwipsToPixels(4000), TwipsToPixels(500))));

    connect(m_grid, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { sortByColumn(index.column()); });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { sortByColumn(section); });
    // The selection model exists only since setModel above, and another setModel call would
    // replace it and lose this connection. An invalid current index leaves the label as it was.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid())
            return;
        // Row 0 of the grid is its header, so records count from 1.
        m_currentRow->setText(QStringLiteral("Current Row Number %1").arg(current.row() + 1));
        m_currentRow->show();
    });
    connect(mSourceRs, &SourceTableModel::pageFailed, this,
            [this](const QString& error) { m_ui.showMessage(error, MessageIcon::Exclamation); });
    connect(m_exit, &QPushButton::clicked, this, &SourceTableWindow::exitWindow);
    // A click on a header moves the header's sort mark by itself; it goes back to the order
    // the records are in.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &SourceTableWindow::showSortIndicator);

    // Loads last, when the model's error signal and the header's sort signal are already
    // connected. The empty field asks for no sort column, and mSortDir is still empty, so
    // descending is false.
    FillDetail(QString());
}

SourceTableWindow* SourceTableWindow::open(UserInterface& ui)
{
    // An open window is brought forward with the records it holds.
    auto* window = qobject_cast<SourceTableWindow*>(FindOpenForm(QStringLiteral("U002")));
    if (!window)
        window = new SourceTableWindow(ui);
    ShowForm(window, QString(), QStringLiteral("U002"));
    return window;
}

// Reopens the model with the population and record filter that G() holds at this moment, so a sort
// also picks up a changed filter. On failure the columns keep their widths, the busy state ends,
// and the header mark is still matched to what the model reports.
void SourceTableWindow::FillDetail(const QString& sortField)
{
    QString error;
    if (!mSourceRs->open(G().gPopType, G().gRecFilter, sortField, mSortDir == QLatin1String("Desc"), &error)) {
        m_ui.showMessage(error, MessageIcon::Exclamation);
        m_ui.setBusy(false);
        showSortIndicator();
        return;
    }
    SizeGridColumns(m_grid, 1000);
    showSortIndicator();
}

// Runs as a slot of the very signal that setSortIndicator emits. The comparison ends that loop:
// the nested call finds section and order already equal and changes nothing.
void SourceTableWindow::showSortIndicator()
{
    QHeaderView* header = m_grid->horizontalHeader();
    const int column = mSourceRs->sortColumn();
    const Qt::SortOrder order = mSourceRs->descending() ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (header->sortIndicatorSection() != column || header->sortIndicatorOrder() != order)
        header->setSortIndicator(column, order);
}

void SourceTableWindow::sortByColumn(int column)
{
    const QString field = mSourceRs->fieldName(column);
    if (field.isEmpty())
        return;
    m_ui.setBusy(true);
    // One direction serves the whole window, not one per column. It starts empty, so successive
    // sorts run Asc, Desc, Asc, even when the second is on a different column.
    mSortDir =
        (mSortDir.isEmpty() || mSortDir == QLatin1String("Desc")) ? QStringLiteral("Asc") : QStringLiteral("Desc");
    FillDetail(field);
    m_ui.setBusy(false);
}

void SourceTableWindow::showRecordCount()
{
    m_ui.setStatusText(1, QStringLiteral("Number of Records in Population: %1").arg(mSourceRs->recordCount()));
}

void SourceTableWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize frame = m_buttonFrame->size();
    // The frame moves before the grid is laid out, since the grid's height is taken from the
    // frame's new y. The grid starts 10 twips down and is 30 twips shorter than that y, so it ends
    // 20 twips above the frame. qMax keeps its size from going negative in a very small window.
    m_buttonFrame->move(width() - frame.width() - TwipsToPixels(10), height() - frame.height() - TwipsToPixels(10));
    m_grid->setGeometry(TwipsToPixels(10), TwipsToPixels(10), qMax(0, width() - TwipsToPixels(20)),
                        qMax(0, m_buttonFrame->y() - TwipsToPixels(20) - TwipsToPixels(10)));
    showRecordCount();
}

void SourceTableWindow::showEvent(QShowEvent* event)
{
    MaximisedForm::showEvent(event);
    // A window shown again without a change of size gets no resize event, so the count is written
    // here as well.
    showRecordCount();
}

void SourceTableWindow::exitWindow()
{
    m_ui.setStatusText(1, QString());
    m_currentRow->clear();
    // Unloaded rather than hidden: a hidden child window no longer counts as open, so the
    // sign-in and the import, which close this window because its records go stale, would
    // miss it, and it would later come back with the records of another sign-in.
    CloseForm(this);
}

void SourceTableWindow::closeEvent(QCloseEvent* event)
{
    // Cleans up for closes that do not come through exitWindow too, such as the import window's
    // Exit button, which closes U002 itself.
    mSourceRs->close();
    m_ui.setStatusText(1, QString());
    QWidget::closeEvent(event);
}

} // namespace qz
