#include "eta9002/ui/ValidationTableWindow.h"

#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/GridColumns.h"
#include "db/Recordset.h"
#include "eta9002/SubPopulationGroups.h"
#include "import/SourceTableModel.h"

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

constexpr int kKeyColumn = 13; // the hidden group number of a summary row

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

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto* summaryTab = new QWidget(SSTab1);
    Label1 = label(QStringLiteral("Label1"), QString(), summaryTab);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    Label1->setFont(arial);
    m_summary = new QStandardItemModel(this);
    grdsummary = new QTableView(summaryTab);
    grdsummary->setObjectName(QStringLiteral("grdsummary"));
    grdsummary->setModel(m_summary);
    grdsummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdsummary->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdsummary->setSelectionMode(QAbstractItemView::SingleSelection);
    grdsummary->setWordWrap(true);
    grdsummary->setToolTip(
        QStringLiteral("Double Click the arrow on left-hand side to view individual records in each sub-population."));
    auto* summaryLayout = new QVBoxLayout(summaryTab);
    summaryLayout->addWidget(Label1);
    summaryLayout->addWidget(grdsummary, 1);
    SSTab1->addTab(summaryTab, QStringLiteral("Group Summary"));

    auto* detailTab = new QWidget(SSTab1);
    mDetailRs = new SourceTableModel(this);
    grdDetail = new QTableView(detailTab);
    grdDetail->setObjectName(QStringLiteral("grdDetail"));
    grdDetail->setModel(mDetailRs);
    grdDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetail->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetail->verticalHeader()->hide();
    grdDetail->setToolTip(QStringLiteral("Double Click on the heading of the column you would like to sort by."));
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("Total Number of Records:"), detailTab);
    Label3 = label(QStringLiteral("Label3"), QString(), detailTab);
    Label3->setStyleSheet(QStringLiteral("color: blue;"));
    Label4 = label(QStringLiteral("Label4"), QString(), detailTab);
    Label4->setStyleSheet(QStringLiteral("color: red;"));
    Label4->hide();
    auto* counts = new QHBoxLayout;
    counts->addWidget(Label2);
    counts->addWidget(Label3);
    counts->addStretch(1);
    counts->addWidget(Label4);
    auto* detailLayout = new QVBoxLayout(detailTab);
    detailLayout->addLayout(counts);
    detailLayout->addWidget(grdDetail, 1);
    SSTab1->addTab(detailTab, QStringLiteral("Detail for Group - "));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    cmdexit = new QPushButton(QStringLiteral("Exit"), Frame1);
    cmdexit->setObjectName(QStringLiteral("cmdexit"));
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(cmdexit);
    Frame1->resize(Frame1->sizeHint().expandedTo(QSize(TwipsToPixels(1500), TwipsToPixels(500))));

    connect(grdsummary, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { chooseGroup(index.row()); });
    connect(grdsummary->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int row) { chooseGroup(row); });
    connect(grdDetail, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { sortByColumn(index.column()); });
    connect(grdDetail->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { sortByColumn(section); });
    connect(grdDetail->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid())
            return;
        // Row 0 of the grid is its header, so records count from 1.
        Label4->setText(QStringLiteral("Current Row Number %1").arg(current.row() + 1));
        Label4->show();
    });
    connect(SSTab1, &QTabWidget::tabBarClicked, Label4, &QWidget::hide);
    connect(mDetailRs, &SourceTableModel::pageFailed, this,
            [this](const QString& error) { m_ui.showMessage(error, MessageIcon::Exclamation); });
    connect(cmdexit, &QPushButton::clicked, this, &ValidationTableWindow::exitWindow);

    FillFormValSumm();
}

ValidationTableWindow* ValidationTableWindow::open(UserInterface& ui)
{
    return ShellForm::openOnce<ValidationTableWindow>(QStringLiteral("U006"), ui);
}

void ValidationTableWindow::FillFormValSumm()
{
    const ProgramValues& g = G();
    m_summary->clear();
    Recordset rs;
    QString error;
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
    SSTab1->setTabEnabled(1, false);
    Label1->setText(QStringLiteral("Quazenis Report Validation. "));
    m_summary->setHorizontalHeaderLabels(SubPopulationSummaryHeaders());
    grdsummary->setColumnHidden(kKeyColumn, true);
    SizeGridColumns(grdsummary);
    grdsummary->resizeRowsToContents();
}

void ValidationTableWindow::chooseGroup(int summaryRow)
{
    const int group = m_summary->index(summaryRow, kKeyColumn).data().toInt();
    if (group <= 0)
        return;
    m_ui.setBusy(true);
    m_ui.processEvents();
    FillFormValDet(group);
    m_ui.setBusy(false);
}

void ValidationTableWindow::FillFormValDet(int group, const QString& sortField, bool descending)
{
    m_ui.setBusy(true);
    SSTab1->setTabText(1, QStringLiteral("Detail for Group - ") + QString::number(group));
    SSTab1->setTabEnabled(1, true);
    m_group = group;
    mDetailRs->setScope({group, kFirstPage, kNextPage});
    QString error;
    if (mDetailRs->open(G().gPopType, G().gRecFilter, sortField, descending, &error)) {
        Label3->setText(QString::number(mDetailRs->recordCount()));
        SizeGridColumns(grdDetail, 1000);
        SSTab1->setCurrentIndex(1);
    } else {
        m_ui.showMessage(error, MessageIcon::Exclamation);
    }
    m_ui.setBusy(false);
}

void ValidationTableWindow::sortByColumn(int column)
{
    const QString field = mDetailRs->fieldName(column);
    if (field.isEmpty() || m_group <= 0)
        return;
    // The direction alternates, starting from the ascending order a group opens in.
    FillFormValDet(m_group, field, !mDetailRs->descending());
}

void ValidationTableWindow::formLoad()
{
    FormFrame(this)->showMaximized();
}

void ValidationTableWindow::resizeEvent(QResizeEvent* event)
{
    ShellForm::resizeEvent(event);
    const int gap = TwipsToPixels(60);
    const QSize frame = Frame1->size();
    Frame1->move(width() - frame.width() - gap, height() - frame.height() - gap);
    SSTab1->setGeometry(gap, gap, qMax(0, width() - 2 * gap), qMax(0, Frame1->y() - 2 * gap));
}

void ValidationTableWindow::exitWindow()
{
    SSTab1->setCurrentIndex(0);
    // Unloaded rather than hidden: the sign-in and the import close this window because its
    // records go stale, and a hidden window would escape them.
    CloseForm(this);
}

void ValidationTableWindow::closeEvent(QCloseEvent* event)
{
    SSTab1->setCurrentIndex(0);
    mDetailRs->close();
    ShellForm::closeEvent(event);
}

} // namespace qz
