/*
 * Builds the main window and routes each triggered menu item, by its name, to a handler registered
 * from outside. The constructor connects the items once; runCommand looks the handler up at the
 * moment of the click, so handlers can be added or replaced at any later time. attach turns the
 * user interface's status and menu calls into calls on this window, and load sets the state before
 * sign-in. Closing by the user and endProgram share m_ending, which lets the window close without
 * a second question.
 */
#include "app/ui/MainWindow.h"

#include "app/ConfirmExit.h"
#include "app/Startup.h"
#include "app/ui/Artwork.h"
#include "app/ui/MainMenu.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "base/ui/QtUserInterface.h"
#include "db/Maintenance.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include <exception>

namespace qz {

MainWindow::MainWindow(UserInterface& ui, QWidget* parent) : QMainWindow(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("U001"));
    setWindowTitle(plainCaption());
    setWindowIcon(ProgramIcon());

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    // Registers the area for the shared window helpers, which reach it without a reference to this
    // window. The destructor withdraws it.
    SetMainDocumentArea(m_area);

    BuildMainMenu(menuBar(), this, m_items);
    // Each lambda keeps its own copy of the name because the iterator moves on. Items are
    // connected even while they have no command.
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        const QString name = it.key();
        connect(it.value(), &QAction::triggered, this, [this, name] { runCommand(name); });
    }
    if (QAction* windowMenu = m_items.value(QStringLiteral("scrcust")); windowMenu && windowMenu->menu())
        connect(windowMenu->menu(), &QMenu::aboutToShow, this, &MainWindow::refreshWindowList);

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Panels are numbered from 1 but stored from 0, so Panel4, the date, is m_panels[3]. Panels 1
    // and 2 share the spare width 3 to 2; the others have stretch 0.
    for (int panel = 1; panel <= 5; ++panel) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(panel));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(panel == 1 ? 200 : 110);
        bar->addPermanentWidget(label, panel == 1 ? 3 : panel == 2 ? 2 : 0);
        m_panels << label;
    }
    m_panels[3]->setToolTip(QStringLiteral("Current Processing Date"));
    m_panels[3]->setAlignment(Qt::AlignCenter);
    showCurrentDate();

    m_endProgram = [] { QCoreApplication::exit(0); };
}

MainWindow::~MainWindow()
{
    // Clears the registration only if it is still this window's area, so that an area registered
    // later by another window stays in place.
    if (MainDocumentArea() == m_area)
        SetMainDocumentArea(nullptr);
}

QString MainWindow::plainCaption()
{
    return QStringLiteral("Quazeni - Data Validation System.");
}

void MainWindow::setCommand(const QString& item, std::function<void()> handler)
{
    m_commands.insert(item, std::move(handler));
}

void MainWindow::setWayBackCommand(const QString& item, std::function<void()> handler)
{
    // Replaces any earlier handler for the item. Only one item is the way back at a time: the
    // latest call wins.
    setCommand(item, std::move(handler));
    m_wayBack = item;
}

QAction* MainWindow::menuItem(const QString& item) const
{
    return m_items.value(item);
}

void MainWindow::setStatusText(int panel, const QString& text)
{
    // Panel 4 is refused because showCurrentDate owns its text; numbers outside 1 to 5 are
    // ignored. Reading panel 4 through statusText is allowed.
    if (panel >= 1 && panel <= m_panels.size() && panel != 4)
        m_panels[panel - 1]->setText(text);
}

QString MainWindow::statusText(int panel) const
{
    return panel >= 1 && panel <= m_panels.size() ? m_panels[panel - 1]->text() : QString();
}

void MainWindow::setMenuEnabled(const QString& item, bool enabled)
{
    if (QAction* action = m_items.value(item))
        action->setEnabled(enabled);
}

void MainWindow::setMenuChecked(const QString& item, bool checked)
{
    // setChecked emits toggled but not triggered, so a check mark set from code does not run the
    // item's command.
    if (QAction* action = m_items.value(item))
        action->setChecked(checked);
}

void MainWindow::attach(QtUserInterface& ui)
{
    // The sinks are stored in the user interface and may be called after this window is gone; the
    // guarded pointer is then null and the call is dropped.
    QPointer<MainWindow> self(this);
    ui.setParentWindow(this);
    ui.statusSink = [self](int panel, const QString& text) {
        if (self)
            self->setStatusText(panel, text);
    };
    ui.menuSink = [self](const QString& item, bool enabled) {
        if (self)
            self->setMenuEnabled(item, enabled);
    };
    ui.menuCheckSink = [self](const QString& item, bool checked) {
        if (self)
            self->setMenuChecked(item, checked);
    };
}

void MainWindow::load()
{
    ProgramValues& g = G();
    setStatusText(3, QStringLiteral("DB: ") + g.gDsn);
    m_helpFile = QDir(g.programFolder).filePath(QStringLiteral("PNTKA.chm"));
    for (const QString& item : SignInMenuItems())
        setMenuEnabled(item, false);
    // A lost connection switches the items that need it off where it is first noticed (a
    // command, a window's button, a grid), before its notice is shown: only Switch Database
    // goes on from there.
    QPointer<MainWindow> self(this);
    g.gConn.setLostHandler([self] {
        if (self)
            DisableSignInMenus(self->m_ui);
    });
}

void MainWindow::setProgramEndHandler(std::function<void()> handler)
{
    m_endProgram = std::move(handler);
}

void MainWindow::endProgram()
{
    // Set before the handler runs, so that a close event caused by ending the program is accepted
    // without asking again.
    m_ending = true;
    if (m_endProgram)
        m_endProgram();
}

void MainWindow::refreshWindowList()
{
    QMenu* menu = m_items.value(QStringLiteral("scrcust"))->menu();
    // Removes only the entries added by the previous refill, which leaves the menu's fixed items
    // alone.
    for (QAction* action : m_windowList) {
        menu->removeAction(action);
        action->deleteLater();
    }
    m_windowList.clear();
    const QList<QMdiSubWindow*> frames = m_area->subWindowList();
    if (frames.isEmpty())
        return;
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QStringLiteral("WindowListSeparator"));
    m_windowList << separator;
    int n = 0;
    for (QMdiSubWindow* frame : frames) {
        // The second child, titled "Tip of the Day", becomes "&2 Tip of the Day". The title is
        // filled in last, so a percent sign in it is not taken for a placeholder.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(frame->windowTitle()));
        action->setObjectName(QStringLiteral("WindowList"));
        action->setCheckable(true);
        action->setChecked(frame == m_area->activeSubWindow());
        // The child may close while its entry still exists, so the entry holds a guarded pointer.
        QPointer<QMdiSubWindow> target(frame);
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                m_area->setActiveSubWindow(target);
        });
        m_windowList << action;
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_ending) {
        event->accept();
        return;
    }
    // Zero means the exit is confirmed; any other result keeps the window open.
    if (ConfirmExit(m_ui) != 0) {
        event->ignore();
        return;
    }
    event->accept();
    endProgram();
}

void MainWindow::changeEvent(QEvent* event)
{
    // Refreshes the date when the window gains or loses activation, so a program left open past
    // midnight shows the new day once the user returns to it.
    if (event->type() == QEvent::ActivationChange)
        showCurrentDate();
    QMainWindow::changeEvent(event);
}

void MainWindow::runCommand(const QString& item)
{
    const auto it = m_commands.constFind(item);
    // An item can also be registered with an empty function, and calling that would throw.
    if (it == m_commands.cend() || !*it)
        return;
    // A copy: the handler may replace commands while it runs.
    const std::function<void()> handler = *it;
    // Exceptions must not travel out of a slot into Qt's event loop, so they end here as a
    // message.
    try {
        handler();
    } catch (const std::exception& e) {
        m_ui.showMessage(QString::fromLocal8Bit(e.what()), MessageIcon::Exclamation);
    }
    // Also reached after a handler that threw, so a connection lost halfway through a command is
    // still followed up.
    if (item != m_wayBack)
        FollowLostConnection(m_ui, SignInMenuItems());
}

void MainWindow::showCurrentDate()
{
    m_panels[3]->setText(QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
}

} // namespace qz
