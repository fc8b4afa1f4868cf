/*
 * Builds the window's controls in code and moves the program from one data source to another. The
 * list is filled on first showing, and the Switch button runs the whole change in switchClicked(),
 * whose steps depend on their order: the old sign-in ends first, the connection changes next, and
 * only then can a new sign-in open. The outcome is read from the global connection, not from a
 * return value.
 */
#include "db/ui/SwitchDatabaseWindow.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "db/Maintenance.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qz {

SwitchDatabaseWindow::SwitchDatabaseWindow(UserInterface& ui, QStringList signInItems, std::function<void()> openSignIn,
                                           std::function<bool()> endSignIn, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_signInItems(std::move(signInItems)), m_openSignIn(std::move(openSignIn)),
      m_endSignIn(std::move(endSignIn))
{
    setObjectName(QStringLiteral("U012"));
    setWindowTitle(QStringLiteral("U012 - Switch Database"));
    // The window deletes itself when closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // No minimise or maximise button.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    auto* label = new QLabel(QStringLiteral("Data Source"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_dsn = new QComboBox(this);
    m_dsn->setObjectName(QStringLiteral("cboDSN"));
    m_dsn->setEditable(true);
    // A typed name can be used for a switch but is not added to the list.
    m_dsn->setInsertPolicy(QComboBox::NoInsert);
    label->setBuddy(m_dsn);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* switchButton = new QPushButton(QStringLiteral("Switch"), frame);
    switchButton->setObjectName(QStringLiteral("cmdSwitch"));
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), frame);
    exitButton->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout(frame);
    buttons->addWidget(switchButton);
    buttons->addWidget(exitButton);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_dsn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    layout->addWidget(frame);

    connect(switchButton, &QPushButton::clicked, this, &SwitchDatabaseWindow::switchClicked);
    connect(exitButton, &QPushButton::clicked, this, &SwitchDatabaseWindow::closeWindow);
}

void SwitchDatabaseWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the window is hidden and shown; loading a second time would
    // resize it and wipe a name already typed.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void SwitchDatabaseWindow::load()
{
    SetFormSizeTwips(this, 4800, 3090);
    CenterForm(this);
    FillDataSourceList();
    m_ui.restoreIdle();
}

void SwitchDatabaseWindow::FillDataSourceList()
{
    // Clearing first keeps a refill from listing names twice; it also empties the edit field.
    m_dsn->clear();
    m_dsn->addItems(SwitchDataSourceNames());
}

void SwitchDatabaseWindow::switchClicked()
{
    const QString name = m_dsn->currentText();
    if (name.isEmpty())
        return;
    // Without an `endSignIn` function the switch goes ahead unasked. This must come before
    // SwitchDb, while the old connection can still serve the windows being closed.
    if (m_endSignIn && !m_endSignIn())
        return;
    if (QWidget* signIn = FindOpenForm(QStringLiteral("U003")))
        CloseForm(signIn);
    // A switch ends the sign-in; OpenDb writes the new data source when it opens.
    for (const int panel : {2, 3, 5})
        m_ui.setStatusText(panel, QString());
    SwitchDb(m_ui, name, m_signInItems);
    ProgramValues& g = G();
    // The name and connect string are recorded even when the new data source did not open.
    g.gDsn = name;
    g.gConnectString = SwitchConnectString(name);
    // Without a connection the sign-in window could only fail to read its values.
    if (g.gConn.isOpen() && m_openSignIn)
        m_openSignIn();
    // Every command that needs a population waits for the sign-in.
    m_ui.setMenuItemsEnabled(m_signInItems, false);
    // Stays last, because the window is deleted on closing and its members cannot be relied on
    // afterwards.
    closeWindow();
}

void SwitchDatabaseWindow::closeWindow()
{
    CloseForm(this);
}

} // namespace qz
