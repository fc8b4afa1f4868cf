/*
 * Lays out the score grid above an Exit button and loads the rows while the window is being built.
 * Editing runs through the model; the window itself only reloads, sizes and closes.
 */
#include "eta9002/ui/CustSatWindow.h"

#include "base/FormPlacement.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "eta9002/ui/CustSatModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qz {

CustSatWindow::CustSatWindow(UserInterface& ui, QWidget* parent)
    : ShellForm(QStringLiteral("U007"), QStringLiteral("U007 - Enter 9002C Cust. Sat. Scores/Counts"), parent), m_ui(ui)
{
    m_rows = new CustSatModel(ui, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdRecCounts"));
    m_grid->setModel(m_rows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on a selected cell starts an edit at once, as do a double click and the edit key. The
    // model's flags limit this to the score column.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->hide();
    // The description takes the width the other columns leave.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    m_buttonFrame = new QFrame(this);
    m_buttonFrame->setObjectName(QStringLiteral("Frame1"));
    m_buttonFrame->setFrameShape(QFrame::NoFrame);
    m_exit = new QPushButton(QStringLiteral("Exit"), m_buttonFrame);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    auto* frameLayout = new QHBoxLayout(m_buttonFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addStretch(1);
    frameLayout->addWidget(m_exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_buttonFrame);

    connect(m_exit, &QPushButton::clicked, this, [this] { CloseForm(this); });
    // Comes last because it needs both the model and the grid.
    reload();
}

CustSatWindow* CustSatWindow::open(UserInterface& ui)
{
    return ShellForm::openOnce<CustSatWindow>(QStringLiteral("U007"), ui);
}

void CustSatWindow::reload()
{
    QString error;
    if (!m_rows->load(&error))
        m_ui.showMessage(error, MessageIcon::Exclamation);
    // Column widths do not follow new contents by themselves, so the cell names are measured again
    // after each load.
    m_grid->resizeColumnToContents(0);
}

void CustSatWindow::formLoad()
{
    // A twip is 1/1440 inch; at 96 dpi this is 575 by 338 pixels.
    SetFormSizeTwips(this, 8625, 5070);
    CenterForm(this, &m_ui);
}

} // namespace qz
