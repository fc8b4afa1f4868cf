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
    grdRecCounts = new QTableView(this);
    grdRecCounts->setObjectName(QStringLiteral("grdRecCounts"));
    grdRecCounts->setModel(m_rows);
    grdRecCounts->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRecCounts->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    grdRecCounts->verticalHeader()->hide();
    grdRecCounts->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    cmdExit = new QPushButton(QStringLiteral("Exit"), Frame1);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addStretch(1);
    frameLayout->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdRecCounts, 1);
    layout->addWidget(Frame1);

    connect(cmdExit, &QPushButton::clicked, this, [this] { CloseForm(this); });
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
    grdRecCounts->resizeColumnToContents(0);
}

void CustSatWindow::formLoad()
{
    SetFormSizeTwips(this, 8625, 5070);
    CenterForm(this, &m_ui);
}

} // namespace qz
