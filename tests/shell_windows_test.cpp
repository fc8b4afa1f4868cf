// The shell's windows, built offscreen and driven through their controls: the main window
// with its menu tree, status bar and close path, start-up, the splash, the child-window
// helpers, and the tip, contact and about windows.
#include "app/Startup.h"
#include "app/TipList.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/CommandWiring.h"
#include "app/ui/ContactWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramStart.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/TipWindow.h"
#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/ui/Forms.h"
#include "base/ui/MaximisedForm.h"
#include "base/ui/QtUserInterface.h"
#include "db/DataSource.h"
#include "db/Recordset.h"
#include "dev/ui/WorksheetWindow.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace qz;
using namespace qz::test;

namespace {

// Records like the test double and also writes into the main window, as the program's own
// user interface does once the main window is attached.
class WindowUi : public RecordingUserInterface {
public:
    // Null until a test attaches a window, and set back to null before that window is destroyed.
    // While it is null the calls are only recorded.
    MainWindow* window = nullptr;
    void setStatusText(int panel, const QString& text) override
    {
        RecordingUserInterface::setStatusText(panel, text);
        if (window)
            window->setStatusText(panel, text);
    }
    void setMenuEnabled(const QString& item, bool enabled) override
    {
        RecordingUserInterface::setMenuEnabled(item, enabled);
        if (window)
            window->setMenuEnabled(item, enabled);
    }
    void setMenuChecked(const QString& item, bool checked) override
    {
        RecordingUserInterface::setMenuChecked(item, checked);
        if (window)
            window->setMenuChecked(item, checked);
    }
};

// Receives what the windows ask the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Filled in order of arrival by open(). QDesktopServices calls that slot by the name given to
    // setUrlHandler as text, so renaming it here without changing the text there would leave the
    // list empty.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// A left click; by default in the middle, for a check box on its box.
void click(QWidget* widget, std::optional<QPointF> point = std::nullopt)
{
    const QPointF at = point.value_or(QPointF(widget->width() / 2.0, widget->height() / 2.0));
    // The held buttons differ between the two events, as Qt expects: the left button is down
    // during the press and no longer down at the release. sendEvent delivers at once, so whatever
    // the click sets off has happened when this function returns.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Reads the stored tips switch of one population. A population without a row gives "<no row>", so
// a missing row cannot be mistaken for a switch that is off.
QString tipsSwitch(int population)
{
    Recordset rs;
    EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("select showtips from tblsystem where poptype = ?"), {population}));
    return rs.eof() ? QStringLiteral("<no row>") : rs.value(0).toString();
}

// The menu tree as the main window must show it: container | item | caption | state, where
// the state is H (hidden), O (off when the window loads), C (check mark, none at start).
const char* const kMenuTree = R"(
|filem|&File|
filem|mnuFile(0)|&Import from Extract File|H
filem|mnuFile(1)|Fill Random &Sample Table|H
filem|mnuFile(2)|Source Table &Record Layout|H
filem|mnuFile(3)|&View Source Table|H
filem|mnuFile(8)|-|H
filem|mnuFile(9)|Change &Reporting Parameters|H
filem|mnuFile(10)|Change Reporting Options|H
filem|mnuFile(11)|-|H
filem|mnuFile(12)|Show Tips At Startup|C
filem|mnuFile(13)|-|
filem|mnuFile(14)|E&xit|
|mnuImpData(0)|&Import Data|O
mnuImpData(0)|mnuImpDat(0)|&Import from Extract File|
mnuImpData(0)|mnuImpDat(1)|Import Reported &Counts|
mnuImpData(0)|mnuImpDat(2)|-|
mnuImpData(0)|mnuImpDat(3)|Source Table &Record Layout|
mnuImpData(0)|mnuImpDat(4)|Reported Counts Record &Layout|
mnuImpData(0)|mnuImpDat(5)|-|
mnuImpData(0)|mnuImpDat(6)|&View Source Table|
|mnuChangepop(0)|Change Reporting &Options|O
mnuChangepop(0)|mnuCPop(0)|Change &Population|H
mnuChangepop(0)|mnuCPop(1)|Change &Reporting Options|
|ps(0)|&Report Validation|O
ps(0)|mnuRptVal(0)|View Report Validation &Table|
ps(0)|mnuRptVal(1)|&Enter Reported Counts|H
ps(0)|mnuRptVal(2)|View Report Validation &Summary|
mnuRptVal(2)|mnuRptVala(0)|ETA9002&A - Services to Job Seekers|
mnuRptVal(2)|mnuRptVala(1)|ETA9002&B - Services to Veterans|
mnuRptVal(2)|mnuRptVala(2)|-|
mnuRptVal(2)|mnuRptVala(3)|ETA9002&C - Performance Outcomes - Job Seekers|
mnuRptVal(2)|mnuRptVala(4)|ETA9002&D - Performance Outcomes - Veterans|
mnuRptVal(2)|mnuRptVala(5)|-|
mnuRptVal(2)|mnuRptVala(6)|ETA9002&E - Job Openings Received|
mnuRptVal(2)|mnuRptVala(7)|-|H
mnuRptVal(2)|mnuRptVala(8)|Facsimiles |H
mnuRptVala(8)|mnuRptValb(0)|ETA9002&A - Facsimile Services to Job Seekers|
mnuRptVala(8)|mnuRptValb(1)|ETA9002&B - Facsimile Services to Veterans|
mnuRptVala(8)|mnuRptValb(2)|-|
mnuRptVala(8)|mnuRptValb(3)|ETA9002&C - Facsimile Performance Outcomes - Job Seekers|
mnuRptVala(8)|mnuRptValb(4)|ETA9002&D - Facsimile Performance Outcomes - Veterans|
mnuRptVala(8)|mnuRptValb(5)|-|
mnuRptVala(8)|mnuRptValb(6)|ETA9002&E - Facsimile Job Openings Received|
mnuRptVala(8)|mnuRptValb(7)|-|
mnuRptVala(8)|mnuRptValb(8)|Vets-200(A) DVOP |
mnuRptVala(8)|mnuRptValb(9)|Vets-200(B) LVER|
mnuRptVala(8)|mnuRptValb(10)|Vets-200(C) DVOP/LVER|
mnuRptVal(2)|mnuRptVala(9)|-|
mnuRptVal(2)|mnuRptVala(10)|Vets-200 Reports|
mnuRptVala(10)|mnuvets200(0)|Vets-200(A) DVOP Quarterly Report|
mnuRptVala(10)|mnuvets200(1)|Vets-200(B) LVER Quarterly Report|
mnuRptVala(10)|mnuvets200(2)|Vets-200(C) DVOP/LVER Quarterly Report|
ps(0)|mnuRptVal(3)|View Facsimiles|
mnuRptVal(3)|mnuFacsimilie(0)|ETA9002&A - Facsimile Services to Job Seekers|
mnuRptVal(3)|mnuFacsimilie(1)|ETA9002&B - Facsimile Services to Veterans|
mnuRptVal(3)|mnuFacsimilie(2)|-|
mnuRptVal(3)|mnuFacsimilie(3)|ETA9002&C - Facsimile Performance Outcomes - Job Seekers|
mnuRptVal(3)|mnuFacsimilie(4)|ETA9002&D - Facsimile Performance Outcomes - Veterans|
mnuRptVal(3)|mnuFacsimilie(5)|-|
mnuRptVal(3)|mnuFacsimilie(6)|ETA9002&E - Facsimile Job Openings Received|
mnuRptVal(3)|mnuFacsimilie(7)|-|
mnuRptVal(3)|mnuFacsimilie(8)|Vets-200(A) DVOP |
mnuRptVal(3)|mnuFacsimilie(9)|Vets-200(B) LVER|
mnuRptVal(3)|mnuFacsimilie(10)|Vets-200(C) DVOP/LVER|
ps(0)|mnuRptVal(4)|-|
ps(0)|mnuRptVal(5)|E&xport ETA Counts|
mnuRptVal(5)|mnuexport(0)|ETA9002&A - Services to Job Seekers|
mnuRptVal(5)|mnuexport(1)|ETA9002&B - Services to Veterans|
mnuRptVal(5)|mnuexport(3)|-|
mnuRptVal(5)|mnuexport(4)|ETA9002&C - Performance Outcomes - Job Seekers|
mnuRptVal(5)|mnuexport(5)|ETA9002&D - Performance Outcomes - Veterans|
mnuRptVal(5)|mnuexport(6)|-|
mnuRptVal(5)|mnuexport(7)|ETA9002&E - Job Openings Received|
ps(0)|mnuRptVal(6)|Export Vets-200 Counts|
mnuRptVal(6)|mnuexport200(0)|Vets-200(A)|
mnuRptVal(6)|mnuexport200(1)|Vets-200(B)|
mnuRptVal(6)|mnuexport200(2)|Vets-200(C)|
ps(0)|mnuRptVal(7)|-|
ps(0)|mnuRptVal(8)|View &Duplicates|
ps(0)|mnuRptVal(9)|-|
ps(0)|mnuRptVal(10)|Enter 9002C Cust. Sat. Scores/Counts|
ps(0)|mnuRptVal(11)|-|
ps(0)|mnuRptVal(12)|Upload RV Summary|
mnuRptVal(12)|mnuUpLoad(0)|ETA9002&A - Facsimile Services to Job Seekers|
mnuRptVal(12)|mnuUpLoad(1)|ETA9002&B - Services to Veterans|
mnuRptVal(12)|mnuUpLoad(2)|ETA9002&C - Performance Outcomes - Job Seekers|
mnuRptVal(12)|mnuUpLoad(3)|ETA9002&D - Performance Outcomes - Veterans|
mnuRptVal(12)|mnuUpLoad(4)|ETA9002&E - Job Openings Received|
mnuRptVal(12)|mnuUpLoad(5)|Vets-200(A) DVOP Quarterly Report|
mnuRptVal(12)|mnuUpLoad(6)|Vets-200(B) LVER Quarterly Report|
mnuRptVal(12)|mnuUpLoad(7)|Vets-200(C) DVOP/LVER Quarterly Report|
ps(0)|mnuRptVal(13)|-|
ps(0)|mnuRptVal(14)|Print All RV Summary Reports|
ps(0)|mnuRptVal(15)|Print All Facsimilie Reports|
|mnuwks(0)|Data Element &Validation|O
mnuwks(0)|mnuwks1(0)|Edit Worksheets|
mnuwks(0)|mnuwks1(1)|-|
mnuwks(0)|mnuwks1(2)|Print Worksheets|
mnuwks(0)|mnuwks1(3)|Print Summary/Analytical Report|
mnuwks(0)|mnuwks1(4)|Upload Summary/Analytical Report|
mnuwks(0)|mnuwks1(5)|-|
mnuwks(0)|mnuwks1(6)|Enter Data Validation Comments|
|mnuUtils(0)|&Utilities|
mnuUtils(0)|mnuUtilities(0)|&Compact Database|O
mnuUtils(0)|mnuUtilities(1)|&Fix Database|O
mnuUtils(0)|mnuUtilities(2)|-|
mnuUtils(0)|mnuUtilities(3)|&Switch Database|
|mnuSetup(0)|&Admin|H
mnuSetup(0)|mnuAdmin(0)|&Setup|
mnuAdmin(0)|mnuAdminSetup(0)|Install &Update|
mnuAdmin(0)|mnuAdminSetup(1)|&Update Startup Settings|
mnuAdmin(0)|mnuAdminSetup(2)|&Security|
mnuAdmin(0)|mnuAdminSetup(3)|Setup &User Account|
|scrcust|&Window|
scrcust|custds(0)|Cascade|
scrcust|custds(1)|Tile Horizontal|
scrcust|custds(2)|Tile Vertical|
|mnuHelp|&Help|
mnuHelp|mnuHelpHelp(0)|&Help Contents|
mnuHelp|mnuHelpHelp(1)|&Search for Help on..|H
mnuHelp|mnuHelpHelp(2)|&Help on using help..|H
mnuHelp|mnuHelpHelp(4)|-|
mnuHelp|mnuHelpHelp(5)|Contacting &Quorvane,Inc.|
mnuHelp|mnuHelpHelp(6)|-|
mnuHelp|mnuHelpHelp(7)|&About|
)";

// One line of kMenuTree, split into its fields. An empty container means the menu bar itself, and
// the caption "-" means a separator.
struct ExpectedItem {
    QString container;
    QString name;
    QString caption;
    QString state;
};

QVector<ExpectedItem> expectedMenuTree()
{
    QVector<ExpectedItem> items;
    // Skipping empty parts drops the blank ends of the raw text. The fields of a line are split
    // without that option, because an empty container must keep its place: "|filem|&File|" gives
    // an empty container, filem, &File and an empty state.
    for (const QString& line : QString::fromUtf8(kMenuTree).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('|'));
        items.push_back({f.value(0), f.value(1), f.value(2), f.value(3)});
    }
    return items;
}

// Actions of a container in display order that are menu items of the tree.
QStringList namedActions(const QList<QAction*>& actions)
{
    // Actions without an object name are left out, so the result can be compared directly with the
    // names listed for one container in kMenuTree.
    QStringList names;
    for (QAction* a : actions) {
        if (!a->objectName().isEmpty())
            names << a->objectName();
    }
    return names;
}

// Where CenterForm puts a child window of this size in the main window.
QPoint centredChildPosition(const MainWindow& window, const QSize& size)
{
    // Works in twips, 15 to the pixel: half the free room plus the main window's own position. A
    // child 300 wide in an area 1000 wide, with the main window at 0, gives (15000 - 4500) / 2 =
    // 5250 twips, or 350 pixels. The same steps and roundings as the program's are needed for an
    // exact match.
    const QSize inner = window.documentArea()->viewport()->size();
    const QPoint mainAt = window.pos();
    return {TwipsToPixels(RoundHalfEven((inner.width() * 15.0 - size.width() * 15.0) / 2 + mainAt.x() * 15.0)),
            TwipsToPixels(RoundHalfEven((inner.height() * 15.0 - size.height() * 15.0) / 2 + mainAt.y() * 15.0))};
}

// The menus that stay off until a sign-in. The start-up test leaves them out when it works out
// which items must be enabled.
const QStringList kSignInItems = {QStringLiteral("ps(0)"), QStringLiteral("mnuwks(0)"), QStringLiteral("mnuImpData(0)"),
                                  QStringLiteral("mnuChangepop(0)")};

// A main window as the program wires it, its user interface writing into it.
struct Shell {
    // Declared before the window, which receives it on construction, so that it is also destroyed
    // after the window.
    WindowUi ui;
    MainWindow window{ui};
    int ends = 0;
    // The user interface learns of the window before the commands are wired and the window is
    // loaded, so whatever those steps write reaches the real panels and menu items. The end
    // handler only counts, which lets a test end the program and carry on. The fixed size gives
    // the child windows a known amount of room.
    Shell()
    {
        ui.window = &window;
        WireCommands(window, ui);
        window.setProgramEndHandler([this] { ++ends; });
        window.load();
        window.resize(1000, 700);
        window.show();
    }
    // Runs before the members are destroyed, so nothing said during the window's destruction is
    // passed on to a window that is half gone.
    ~Shell() { ui.window = nullptr; }
};

// Switches to the data source `name` through the switch window's controls.
void switchDatabase(Shell& shell, const QString& name)
{
    shell.window.menuItem(QStringLiteral("mnuUtilities(3)"))->trigger();
    QWidget* window = FindOpenForm(QStringLiteral("U012"));
    // A failed ASSERT leaves only this helper. The calling test goes on and then fails at its own
    // checks.
    ASSERT_NE(window, nullptr);
    // The name is put in as typed text, so it need not be in the list. That is how a data source
    // that does not exist can be asked for.
    Control<QComboBox>(window, "cboDSN")->setEditText(name);
    Control<QPushButton>(window, "cmdSwitch")->click();
    Settle();
}

} // namespace

// ---------------------------------------------------------------------------------------
// The main window

TEST(MainWindow, MenuTreeIsTheSystemsTree)
{
    RecordingUserInterface ui;
    ResetProgramValues();
    MainWindow window(ui);
    window.load();
    const QVector<ExpectedItem> expected = expectedMenuTree();

    // Collects the names container by container as the table lists them, for the comparison of the
    // order after the loop.
    QMap<QString, QStringList> order; // container -> its items in order
    for (const ExpectedItem& e : expected) {
        SCOPED_TRACE(e.name.toStdString());
        // Searching all descendants and asking for exactly one match catches an item that was
        // created twice, even if the second one sits in another menu.
        const QList<QAction*> found = window.findChildren<QAction*>(e.name);
        ASSERT_EQ(found.size(), 1);
        QAction* a = found.first();
        EXPECT_EQ(window.menuItem(e.name), a);
        if (e.caption == QLatin1String("-"))
            EXPECT_TRUE(a->isSeparator());
        else
            EXPECT_EQ(a->text(), e.caption);
        // Each state letter turns into one property: H hides the item, O switches it off and C
        // makes it checkable. An item without a letter must be visible, enabled and not checkable.
        EXPECT_EQ(a->isVisible(), !e.state.contains(QLatin1Char('H')));
        // A hidden item can never be chosen, so Qt reports it disabled as well.
        EXPECT_EQ(a->isEnabled(), !e.state.contains(QLatin1Char('O')) && !e.state.contains(QLatin1Char('H')));
        EXPECT_EQ(a->isCheckable(), e.state.contains(QLatin1Char('C')));
        EXPECT_FALSE(a->isChecked());
        EXPECT_TRUE(a->shortcut().isEmpty());
        const QList<QAction*> siblings =
            e.container.isEmpty() ? window.menuBar()->actions() : window.menuItem(e.container)->menu()->actions();
        EXPECT_TRUE(siblings.contains(a)) << "not in " << e.container.toStdString();
        order[e.container] << e.name;
    }
    // Nothing more and nothing in another order.
    for (auto it = order.cbegin(); it != order.cend(); ++it) {
        // The first loop proves that each listed item is in its container. Comparing the whole
        // list of names proves the other direction: no extra named item in that container, and the
        // same order.
        const QList<QAction*> actions =
            it.key().isEmpty() ? window.menuBar()->actions() : window.menuItem(it.key())->menu()->actions();
        EXPECT_EQ(namedActions(actions), it.value()) << it.key().toStdString();
    }
    // Catches named items in places the table does not mention at all. Names starting with "qt_"
    // are left out, as Qt gives such names to objects of its own.
    int named = 0;
    for (QAction* a : window.findChildren<QAction*>()) {
        if (!a->objectName().isEmpty() && !a->objectName().startsWith(QLatin1String("qt_")))
            ++named;
    }
    // Each expected item was found exactly once above, so equal totals leave no room for an
    // unlisted one.
    EXPECT_EQ(named, expected.size());
}

TEST(MainWindow, CaptionStatusBarAndCurrentDate)
{
    Shell shell;
    EXPECT_EQ(shell.window.objectName(), QStringLiteral("U001"));
    EXPECT_EQ(shell.window.windowTitle(), QStringLiteral("Quazeni - Data Validation System."));
    EXPECT_EQ(MainDocumentArea(), shell.window.documentArea());
    auto* panel4 = Control<QLabel>(&shell.window, "Panel4");
    EXPECT_EQ(panel4->text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    EXPECT_EQ(panel4->toolTip(), QStringLiteral("Current Processing Date"));

    // The running program's interface writes into the panels and menu items.
    QtUserInterface qtUi;
    // From here the program's own user interface takes the place of the recording one, so the
    // checks below cover the real path from a call such as setStatusText to the label.
    shell.window.attach(qtUi);
    const struct {
        int panel;
        const char* text;
    } panels[] = {
        {1, "Printing Report..."}, {2, "Reporting Period - 7/1/2002 - 9/30/2002"}, {3, "DB: QZRO"}, {5, "Filter (ON)"}};
    for (const auto& p : panels) {
        qtUi.setStatusText(p.panel, QString::fromLatin1(p.text));
        EXPECT_EQ(Control<QLabel>(&shell.window, QStringLiteral("Panel%1").arg(p.panel))->text(),
                  QString::fromLatin1(p.text));
    }
    // Panel 4 keeps the processing date whatever is written to it, while the other panels take the
    // text as given.
    qtUi.setStatusText(4, QStringLiteral("not a date"));
    EXPECT_EQ(panel4->text(), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
    // Going back to idle empties panel 1, which held "Printing Report..." from the loop above.
    qtUi.restoreIdle();
    EXPECT_TRUE(shell.window.statusText(1).isEmpty());

    qtUi.setMenuEnabled(QStringLiteral("mnuUtilities(0)"), true);
    EXPECT_TRUE(shell.window.menuItem(QStringLiteral("mnuUtilities(0)"))->isEnabled());
    qtUi.setMenuEnabled(QStringLiteral("ps(0)"), true);
    EXPECT_TRUE(shell.window.menuItem(QStringLiteral("ps(0)"))->isEnabled());
    qtUi.setMenuChecked(QStringLiteral("mnuFile(12)"), true);
    EXPECT_TRUE(shell.window.menuItem(QStringLiteral("mnuFile(12)"))->isChecked());
}

TEST(MainWindow, HiddenAndUnbuiltItemsStartNothing)
{
    Shell shell;
    // Of the hidden items only the sample draw of the File menu has a command.
    for (const ExpectedItem& e : expectedMenuTree()) {
        // Asks for equality and not just for absence, so the test also fails if mnuFile(1) loses
        // its command.
        if (e.state.contains(QLatin1Char('H')))
            EXPECT_EQ(shell.window.hasCommand(e.name), e.name == QLatin1String("mnuFile(1)")) << e.name.toStdString();
    }
    // Items whose windows and procedures are not wired do nothing at all.
    for (const char* item : {"mnuFile(0)", "mnuCPop(0)"}) {
        // Qt ignores trigger() on an action that was switched off. Enabling the item first makes
        // sure that the missing command is what keeps it quiet.
        shell.window.menuItem(QString::fromLatin1(item))->setEnabled(true);
        shell.window.menuItem(QString::fromLatin1(item))->trigger();
    }
    EXPECT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shell.window.documentArea()->subWindowList().isEmpty());
}

// Every command the program wires is a menu item one can choose, and every item one can
// see has a command; of the items out of sight only those listed have one. An item is in
// sight when it and every menu above it are shown.
TEST(MainWindow, WiredCommandsAndMenuItemsMatch)
{
    // The main window as the program wires it, noting each item given a command.
    class WiredWindow : public MainWindow {
    public:
        using MainWindow::MainWindow;
        // Notes the name and then passes the handler on, so hasCommand() answers as it does in the
        // program. The list also keeps names that match no menu item and names given twice, which
        // the first loop looks for.
        void setCommand(const QString& item, std::function<void()> handler) override
        {
            wired << item;
            MainWindow::setCommand(item, std::move(handler));
        }
        QStringList wired;
    };
    // The items out of sight that have a command all the same: the sample draw of the File
    // menu, and the facsimiles of the hidden submenu, which run as those of View Facsimiles.
    const QStringList wiredOutOfSight = {
        QStringLiteral("mnuFile(1)"),    QStringLiteral("mnuRptValb(0)"), QStringLiteral("mnuRptValb(1)"),
        QStringLiteral("mnuRptValb(3)"), QStringLiteral("mnuRptValb(4)"), QStringLiteral("mnuRptValb(6)"),
        QStringLiteral("mnuRptValb(8)"), QStringLiteral("mnuRptValb(9)"), QStringLiteral("mnuRptValb(10)"),
    };

    // The recording interface is used without a forwarding window, as nothing is triggered here:
    // only the wiring and the menu tree are compared.
    RecordingUserInterface ui;
    ResetProgramValues();
    WiredWindow window(ui);
    WireCommands(window, ui);

    for (const QString& item : window.wired) {
        SCOPED_TRACE(item.toStdString());
        QAction* action = window.menuItem(item);
        if (!action) {
            // Reports the name and goes on to the next one, so one wrong name does not hide
            // others. The checks below need a real action and are skipped.
            ADD_FAILURE() << "no such menu item";
            continue;
        }
        EXPECT_FALSE(action->isSeparator());
        EXPECT_EQ(action->menu(), nullptr) << "the item opens a menu";
        EXPECT_EQ(window.wired.count(item), 1) << "wired more than once";
    }

    int leavesWithCommand = 0;
    // Walks the tree from the menu bar down. It is a std::function because a lambda cannot call
    // itself by name otherwise. The flag carries the visibility of the menus above, which an
    // action's own isVisible() does not tell.
    std::function<void(const QList<QAction*>&, bool)> visit = [&](const QList<QAction*>& actions, bool shown) {
        for (QAction* action : actions) {
            const QString item = action->objectName();
            // Entries of the window list are made while the program runs and are no part of the
            // wired tree.
            if (item.isEmpty() || item.startsWith(QLatin1String("WindowList")))
                continue;
            const bool inSight = shown && action->isVisible();
            // An item that opens a menu is not chosen itself, so only its contents are judged. For
            // the hidden mnuRptVala(8) the flag turns false, and its facsimile items count as out
            // of sight although they are not hidden themselves.
            if (action->menu()) {
                visit(action->menu()->actions(), inSight);
                continue;
            }
            if (action->isSeparator())
                continue;
            EXPECT_EQ(window.hasCommand(item), inSight || wiredOutOfSight.contains(item))
                << item.toStdString() << (inSight ? " in sight" : " out of sight");
            // Counts what was reached by walking the menus. If a wired item could be looked up by
            // name but sat in no menu, this total would stay below the number of wired names.
            leavesWithCommand += window.hasCommand(item) ? 1 : 0;
        }
    };
    visit(window.menuBar()->actions(), true);
    // Every wired item is a leaf of the menu tree.
    EXPECT_EQ(leavesWithCommand, window.wired.size());
}

TEST(MainWindow, CommandErrorsAreShownAndTheMenuStaysUsable)
{
    Shell shell;
    int runs = 0;
    // Takes the place of the command wired by Shell. The menu ps(0) above this item is still off,
    // but switching off a menu does not switch off the actions in it, so trigger() gets through.
    shell.window.setCommand(QStringLiteral("mnuRptVal(8)"), [&runs] {
        ++runs;
        throw std::runtime_error("Report file not found.");
    });
    QAction* item = shell.window.menuItem(QStringLiteral("mnuRptVal(8)"));
    item->trigger();
    item->trigger();
    // The second run shows that an exception leaves the item working. Each run gives its own
    // message with the text of the exception.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(shell.ui.messages.size(), 2);
    EXPECT_EQ(shell.ui.last().text, QStringLiteral("Report file not found."));
    EXPECT_EQ(shell.ui.last().icon, MessageIcon::Exclamation);
}

TEST(MainWindow, ExitAskedOnceAndEndsOnlyOnYes)
{
    // The two ways out must behave alike, so each is tried with both answers.
    enum class Way { CloseButton, FileExit };
    const struct {
        const char* name;
        Way way;
        Answer answer;
        bool ends;
    } cases[] = {
        {"close button, No", Way::CloseButton, Answer::No, false},
        {"close button, Yes", Way::CloseButton, Answer::Yes, true},
        {"File Exit, No", Way::FileExit, Answer::No, false},
        {"File Exit, Yes", Way::FileExit, Answer::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session reports to an interface of its own. The messages of opening the database are
        // thus kept apart from those counted for the window.
        RecordingUserInterface dbUi;
        BackendSession session(Backend::Desktop, dbUi);
        Shell shell;
        AboutWindow::open(shell.ui); // a child window open does not change the question
        // Set just before the way out is taken: the answer the recording interface will give to
        // the question.
        shell.ui.answers = {c.answer};
        if (c.way == Way::CloseButton)
            shell.window.close();
        else
            shell.window.menuItem(QStringLiteral("mnuFile(14)"))->trigger();

        ASSERT_EQ(shell.ui.messages.size(), 1);
        EXPECT_EQ(shell.ui.last().text, QStringLiteral("Are you sure you want to exit?"));
        EXPECT_EQ(shell.ui.last().title, QStringLiteral("Quazeni."));
        EXPECT_TRUE(shell.ui.last().question);
        EXPECT_EQ(shell.ends, c.ends ? 1 : 0);
        // Yes closes the database connection as well, while No must leave both the connection and
        // the open child window as they were.
        EXPECT_EQ(G().gConn.isOpen(), !c.ends);
        if (!c.ends) {
            EXPECT_TRUE(shell.window.isVisible());
            EXPECT_NE(FindOpenForm(QStringLiteral("U009")), nullptr);
        } else {
            // Ending closes the window without a second question.
            shell.window.close();
            EXPECT_FALSE(shell.window.isVisible());
            EXPECT_EQ(shell.ui.messages.size(), 1);
        }
    }
}

TEST(MainWindow, HelpContentsSaysHelpIsUnavailable)
{
    Shell shell;
    shell.window.menuItem(QStringLiteral("mnuHelpHelp(0)"))->trigger();
    ASSERT_EQ(shell.ui.messages.size(), 1);
    EXPECT_EQ(shell.ui.last().text, QStringLiteral("Help system is unavailable. Please consult your QZ user guide."));
    EXPECT_EQ(shell.ui.last().icon, MessageIcon::Exclamation);
}

TEST(MainWindow, WindowMenuListsAndArrangesTheChildWindows)
{
    Shell shell;
    // The order matters: the contact window opens first and the about window second, so the list
    // below has them as 1 and 2, with the mark on the one opened last.
    shell.window.menuItem(QStringLiteral("mnuHelpHelp(5)"))->trigger();
    shell.window.menuItem(QStringLiteral("mnuHelpHelp(7)"))->trigger();
    QMdiArea* area = shell.window.documentArea();
    ASSERT_EQ(area->subWindowList().size(), 2);

    QMenu* windowMenu = shell.window.menuItem(QStringLiteral("scrcust"))->menu();
    // The entries are brought up to date when the menu is about to open. Emitting the signal does
    // this without showing a menu on the screen.
    emit windowMenu->aboutToShow();
    QStringList listed;
    QAction* contactEntry = nullptr;
    for (QAction* a : windowMenu->actions()) {
        if (a->objectName() == QLatin1String("WindowList")) {
            listed << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
            if (a->text().contains(QLatin1String("Contact")))
                contactEntry = a;
        }
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 Contact Us."), QStringLiteral("&2 About *")}));
    ASSERT_NE(contactEntry, nullptr);
    contactEntry->trigger();
    // Choosing an entry brings its window to the front, which also puts it last in the stacking
    // order used from here on.
    EXPECT_EQ(area->activeSubWindow()->widget()->objectName(), QStringLiteral("U008"));
    // Listing again does not pile up entries.
    emit windowMenu->aboutToShow();
    EXPECT_EQ(namedActions(windowMenu->actions()).count(QStringLiteral("WindowList")), 2);

    const QSize room = area->viewport()->size();
    // The rectangles are matched with the windows by stacking order, from the lowest to the
    // topmost, so a right set of places given to the wrong windows fails as well.
    for (const bool horizontal : {true, false}) {
        shell.window.menuItem(horizontal ? QStringLiteral("custds(1)") : QStringLiteral("custds(2)"))->trigger();
        const QVector<QRect> expected = TileRects(room, 2, horizontal);
        QVector<QRect> got;
        for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder))
            got << frame->geometry();
        EXPECT_EQ(got, expected) << (horizontal ? "horizontal" : "vertical");
    }
    // Cascaded: each window keeps its size and is set off from the one below it down and
    // to the right, every time.
    QList<QMdiSubWindow*> frames = area->subWindowList(QMdiArea::StackingOrder);
    // Sizes of their own, both different from the tiled ones, show that cascading moves the
    // windows without resizing them. frames[0] is the lower about window and frames[1] the contact
    // window.
    frames[0]->resize(420, 300);
    frames[1]->resize(360, 260);
    // The second round shows that the places do not drift: the lowest window is back at 0, 0 each
    // time and does not start where the last cascade ended.
    for (int time = 0; time < 2; ++time) {
        shell.window.menuItem(QStringLiteral("custds(0)"))->trigger();
        frames = area->subWindowList(QMdiArea::StackingOrder);
        EXPECT_EQ(frames[0]->geometry(), QRect(0, 0, 420, 300));
        EXPECT_EQ(frames[1]->size(), QSize(360, 260));
        const QPoint offset = frames[1]->pos() - frames[0]->pos();
        EXPECT_GT(offset.x(), 0);
        EXPECT_EQ(offset.x(), offset.y());
    }

    // A maximised window comes back at a size of its own, not as a title-bar stub.
    frames[1]->showMaximized();
    shell.window.menuItem(QStringLiteral("custds(0)"))->trigger();
    frames = area->subWindowList(QMdiArea::StackingOrder);
    EXPECT_FALSE(frames[1]->isMaximized());
    EXPECT_EQ(frames[1]->size(), QSize(room.width() * 3 / 4, room.height() * 3 / 4));
    EXPECT_EQ(frames[0]->geometry(), QRect(0, 0, 420, 300));
    EXPECT_TRUE(shell.ui.messages.isEmpty());
}

TEST(MainWindow, CascadeAfterTilingStaggersEveryWindowAndLeavesEveryTitleReadable)
{
    Shell shell;
    shell.window.menuItem(QStringLiteral("mnuHelpHelp(5)"))->trigger();
    shell.window.menuItem(QStringLiteral("mnuHelpHelp(7)"))->trigger();
    // A window that opens maximised, as the source table view does.
    auto* wide = new MaximisedForm;
    wide->setObjectName(QStringLiteral("U002"));
    wide->setWindowTitle(QStringLiteral("U002 - Source Data Table"));
    ShowForm(wide, QString());
    Settle();
    QMdiArea* area = shell.window.documentArea();
    ASSERT_EQ(area->subWindowList().size(), 3);
    // Everything below relies on the window really having opened maximised, so the test stops here
    // if it has not.
    ASSERT_TRUE(FormFrame(wide)->isMaximized());
    const QSize room = area->viewport()->size();
    // The height of a title bar in the current style is the unit for the checks below. Taking it
    // from the style keeps the test independent of a particular look.
    const int step = area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area->subWindowList().first());
    ASSERT_GT(step, 0);

    // Each window a title bar right of and below the one under it, inside the area, as
    // large as `expectedSize` says and wide enough for its whole title.
    auto cascade = [&](const std::function<QSize(int, QMdiSubWindow*)>& expectedSize) {
        shell.window.menuItem(QStringLiteral("custds(0)"))->trigger();
        const QList<QMdiSubWindow*> frames = area->subWindowList(QMdiArea::StackingOrder);
        for (int i = 0; i < int(frames.size()); ++i) {
            QMdiSubWindow* frame = frames[i];
            SCOPED_TRACE(frame->windowTitle().toStdString());
            EXPECT_FALSE(frame->isMaximized());
            EXPECT_EQ(frame->pos(), QPoint(i * step, i * step));
            EXPECT_TRUE(QRect(QPoint(), room).contains(frame->geometry()));
            EXPECT_EQ(frame->size(), expectedSize(i, frame));
            // The title is measured in bold, the widest form it may take, and four title bar
            // heights are added for what else the bar holds.
            QFont bold = frame->font();
            bold.setBold(true);
            EXPECT_GE(frame->width(), QFontMetrics(bold).horizontalAdvance(frame->windowTitle()) + 4 * step);
            EXPECT_GE(frame->height(), 3 * step);
        }
    };

    // After a vertical tiling every column keeps its width and loses to its place only the
    // height it must.
    shell.window.menuItem(QStringLiteral("custds(2)"))->trigger();
    // The sizes are taken before the cascade, because the expectation is built on the tiled ones.
    QHash<QMdiSubWindow*, QSize> tiled;
    for (QMdiSubWindow* frame : area->subWindowList())
        tiled.insert(frame, frame->size());
    cascade([&](int i, QMdiSubWindow* frame) {
        // The window at place i starts i title bars lower, so a column as high as the area has to
        // give up that much: with a step of 20 the third one loses 40. It does not shrink below
        // its minimum size.
        return (tiled.value(frame) - QSize(0, i * step)).expandedTo(frame->minimumSizeHint());
    });

    // Maximised again, the wide window comes back at three quarters of the area.
    FormFrame(wide)->showMaximized();
    // Taken after the wide window was maximised, so the size stored for it is that of the whole
    // area. The expectation below therefore replaces it and uses the stored size only for the
    // others.
    QHash<QMdiSubWindow*, QSize> before;
    for (QMdiSubWindow* frame : area->subWindowList())
        before.insert(frame, frame->size());
    cascade([&](int i, QMdiSubWindow* frame) {
        const QSize own =
            frame == FormFrame(wide) ? QSize(room.width() * 3 / 4, room.height() * 3 / 4) : before.value(frame);
        // A size is cut only where it would stick out: at place i the room left is the area less i
        // steps in both directions.
        return own.boundedTo(room - QSize(i * step, i * step));
    });
    EXPECT_TRUE(shell.ui.messages.isEmpty());
}

TEST(MainWindow, ShowTipsAtStartupItemStoresTheSwitch)
{
    for (const Backend backend : {Backend::Desktop, Backend::Server}) {
        SCOPED_TRACE(backend == Backend::Desktop ? "desktop" : "server");
        RecordingUserInterface dbUi;
        BackendSession session(backend, dbUi);
        Shell shell;
        QAction* item = shell.window.menuItem(QStringLiteral("mnuFile(12)"));
        G().gPopType = QStringLiteral("1");
        // Puts the switch of both populations at 0, so a store that forgets to limit itself to the
        // current population shows up in the value of the other one.
        G().gConn.execute(QStringLiteral("update tblsystem set showtips = 0"));

        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(tipsSwitch(1), QStringLiteral("1"));
        EXPECT_EQ(tipsSwitch(2), QStringLiteral("0"));
        item->trigger();
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(tipsSwitch(1), QStringLiteral("0"));
        EXPECT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();

        // Before any sign-in: the mark changes, the store fails and says so.
        G().gPopType.clear();
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        ASSERT_EQ(shell.ui.messages.size(), 1);
        EXPECT_EQ(shell.ui.last().icon, MessageIcon::Exclamation);
        EXPECT_EQ(tipsSwitch(1), QStringLiteral("0"));
        // Even after the failure no working text may be left in the first panel.
        EXPECT_TRUE(shell.window.statusText(1).isEmpty());
    }
}

TEST(MainWindow, CommandsOpenTheirWindowsInTheModeOfTheItem)
{
    const struct {
        const char* name;
        const char* item; // null: the end of start-up
        const char* form;
        QString caption; // empty: not checked
    } cases[] = {
        {"end of start-up", nullptr, "U003", QStringLiteral("U003 - Sign In")},
        {"Change Reporting Options", "mnuCPop(1)", "U003", QStringLiteral("U003r - Change Reporting Options")},
        {"Import from Extract File", "mnuImpDat(0)", "U011", QString()},
        {"Import Reported Counts", "mnuImpDat(1)", "U011", QString()},
        {"View Source Table", "mnuImpDat(6)", "U002", QString()},
        {"Switch Database", "mnuUtilities(3)", "U012", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface dbUi;
        BackendSession session(Backend::Desktop, dbUi);
        // Stands in for a sign-in: the windows opened below work on the data of a population, and
        // none has been chosen through the sign-in window here.
        G().gPopType = QStringLiteral("1");
        Shell shell;
        if (c.item) {
            QAction* item = shell.window.menuItem(QString::fromLatin1(c.item));
            ASSERT_NE(item, nullptr);
            item->setEnabled(true);
            item->trigger();
        } else {
            // Start-up ends with this call and not with a menu item. The empty mode gives the
            // caption "U003 - Sign In", where the menu item gives the "U003r" one.
            OpenSignInWindow(shell.ui, QString());
        }
        QWidget* form = FindOpenForm(QLatin1String(c.form));
        ASSERT_NE(form, nullptr) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
        if (!c.caption.isEmpty())
            EXPECT_EQ(form->windowTitle(), c.caption);
        // The frame's parent is the viewport of the document area and the area comes one level
        // above, so this shows that the form opened inside the main window.
        EXPECT_EQ(FormFrame(form)->parentWidget()->parentWidget(), shell.window.documentArea());
        CloseForm(form);
        Settle();
    }
}

TEST(MainWindow, SwitchToAMissingDataSourceSaysSoOnceAndSwitchingBackShowsTheStoredSignIn)
{
    RecordingUserInterface dbUi;
    BackendSession session(Backend::Desktop, dbUi);
    // A state that can be recognised later: when the sign-in window shows PA, it has read the
    // stored row of population 1 and not some default.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set state = 'PA' where PopType = 1")));
    Shell shell;

    auto switchTo = [&](const QString& name) { switchDatabase(shell, name); };
    // Used after both failed switches. The first line stops the lambda unless there is exactly one
    // message, as last() needs one to look at.
    auto expectFailedSwitch = [&] {
        ASSERT_EQ(shell.ui.messages.size(), 1) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shell.ui.last().text.startsWith(QStringLiteral("Unable to log into system ")));
        EXPECT_EQ(shell.ui.last().icon, MessageIcon::Critical);
        // No data source, no period, no filter.
        for (int panel : {2, 3, 5})
            EXPECT_EQ(shell.window.statusText(panel), QString()) << panel;
        EXPECT_EQ(FindOpenForm(QStringLiteral("U003")), nullptr);
        // The data menus are off, while Switch Database stays on. Without it there would be no way
        // back from a closed connection.
        EXPECT_FALSE(shell.window.menuItem(QStringLiteral("mnuImpData(0)"))->isEnabled());
        EXPECT_TRUE(shell.window.menuItem(QStringLiteral("mnuUtilities(3)"))->isEnabled());
    };

    // As after a sign-in: the period and the filter in the status bar.
    shell.window.setStatusText(2, QStringLiteral("Reporting Period - 7/1/2002 - 9/30/2002 (200201)"));
    shell.window.setStatusText(3, QStringLiteral("DB: ") + session.dsn());
    shell.window.setStatusText(5, QStringLiteral("Filter (ON)"));
    shell.ui.clear();
    switchTo(QStringLiteral("QZRO_SW_NOT_THERE"));
    expectFailedSwitch();

    // Back to a data source that opens: the sign-in window shows the population's row.
    shell.ui.clear();
    switchTo(session.dsn());
    EXPECT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shell.window.statusText(3), QStringLiteral("DB: ") + session.dsn());
    EXPECT_EQ(shell.window.statusText(2), QString());
    EXPECT_EQ(shell.window.statusText(5), QString());
    QWidget* signIn = FindOpenForm(QStringLiteral("U003"));
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->windowTitle(), QStringLiteral("U003 - Sign In"));
    EXPECT_EQ(Control<QLineEdit>(signIn, "txtstate")->text(), QStringLiteral("PA"));
    EXPECT_EQ(Control<QComboBox>(signIn, "cboPeriod")->currentText(), QStringLiteral("200201"));
    // The period list must be filled from the database and not hold the current period alone.
    EXPECT_GT(Control<QComboBox>(signIn, "cboPeriod")->count(), 1);
    EXPECT_EQ(Control<QLineEdit>(signIn, "txtETA1Start")->text(), QStringLiteral("7/1/2002"));
    EXPECT_EQ(Control<QLineEdit>(signIn, "txtETA1End")->text(), QStringLiteral("9/30/2002"));

    // A sign-in window left open belongs to the data source the switch leaves: it goes.
    shell.ui.clear();
    // The sign-in window opened by the last switch is still there at this point, and
    // expectFailedSwitch requires that none is found afterwards.
    switchTo(QStringLiteral("QZRO_SW_NOT_THERE"));
    expectFailedSwitch();
}

TEST(MainWindow, ASwitchClosesTheDataWindowsAndTheCaptionNamesNoPopulationUntilASignIn)
{
    RecordingUserInterface dbUi;
    BackendSession session(Backend::Desktop, dbUi);
    Shell shell;
    // The bracket is left open on purpose of the startsWith() below: what follows the population
    // number in the caption is not compared.
    const QString signedIn = QStringLiteral("Quazeni - Data Validation System (For Population 1");
    // Signs in through the button of the window already open. The tip window may appear after that
    // and is closed if it does, so that it does not count among the windows looked at later.
    auto signIn = [&] {
        QWidget* window = FindOpenForm(QStringLiteral("U003"));
        ASSERT_NE(window, nullptr);
        Control<QPushButton>(window, "cmdsignin")->click();
        Settle();
        if (QWidget* tips = FindOpenForm(QStringLiteral("U014")))
            CloseForm(tips);
        Settle();
        ASSERT_TRUE(shell.window.windowTitle().startsWith(signedIn)) << shell.window.windowTitle().toStdString();
    };
    auto switchTo = [&](const QString& name) { switchDatabase(shell, name); };
    const char* const dataWindows[] = {"U002", "U006", "U010"};

    OpenSignInWindow(shell.ui, QString());
    signIn();
    // One command for each of the windows listed above. All three show data of the connection that
    // the switch is about to close.
    for (const char* item : {"mnuImpDat(6)", "mnuRptVal(0)", "mnuwks1(0)"})
        shell.window.menuItem(QLatin1String(item))->trigger();
    Settle();
    for (const char* name : dataWindows)
        ASSERT_NE(FindOpenForm(QLatin1String(name)), nullptr) << name;
    shell.ui.clear();

    // A data source that does not open: its one message, no window left on the closed
    // connection, and a caption without a population.
    switchTo(QStringLiteral("QZRO_SW_NOT_THERE"));
    ASSERT_EQ(shell.ui.messages.size(), 1) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
    // After the failure no connection is open at all: the old one was given up before the new one
    // was tried, and it is not taken back.
    EXPECT_FALSE(G().gConn.isOpen());
    for (const char* name : dataWindows)
        EXPECT_EQ(FindOpenForm(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(shell.window.windowTitle(), QStringLiteral("Quazeni - Data Validation System."));

    // Back on a data source that opens: still no population until the sign-in succeeds.
    shell.ui.clear();
    switchTo(session.dsn());
    EXPECT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
    // An open connection is not enough for the caption. It names the population again only after
    // signIn() below.
    EXPECT_EQ(shell.window.windowTitle(), QStringLiteral("Quazeni - Data Validation System."));
    signIn();
    EXPECT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
}

namespace {

// Signs the shell in on a database that holds one sampled record (OBS 5) and opens the
// record's worksheet with a mark that is not saved.
WorksheetWindow* SignInWithAnUnsavedWorksheet(Shell& shell)
{
    InsertRow(QStringLiteral("tblsample1"),
              {{QStringLiteral("OBS"), 5},
               {QStringLiteral("SSN"), QStringLiteral("5")},
               {QStringLiteral("DateOfBirth"), 19700101}});
    OpenSignInWindow(shell.ui, QString());
    Control<QPushButton>(FindOpenForm(QStringLiteral("U003")), "cmdsignin")->click();
    Settle();
    // A tip window may follow the sign-in, and it is closed to leave only the worksheet open.
    if (QWidget* tips = FindOpenForm(QStringLiteral("U014")))
        CloseForm(tips);
    WorksheetWindow* sheet = WorksheetWindow::open(shell.ui, QStringLiteral("5"), QStringLiteral("5"));
    // The click alone makes the change. Nothing saves it, so the worksheet counts as unsaved from
    // here on.
    Control<QCheckBox>(sheet, "Check1(1)")->click();
    return sheet;
}

// The server ends the program's session, as when it stops and starts again.
void EndTheProgramsSession()
{
    // pg_backend_pid() names the session that runs the query, so it has to be asked over the
    // program's own connection. The program is not told of the end: it finds out at its next
    // statement.
    const QString pid = Value(QStringLiteral("select pg_backend_pid() as pid"));
    ASSERT_TRUE(PgDatabase::Admin(QStringLiteral("select pg_terminate_backend(%1)").arg(pid)));
}

} // namespace

TEST(MainWindow, ALostConnectionIsSaidOnceAndTheSwitchKeepsUnsavedWorkUnlessLetGo)
{
    RecordingUserInterface dbUi;
    BackendSession session(Backend::Server, dbUi);
    Shell shell;
    // A worksheet and the comments, each with a change not saved.
    SignInWithAnUnsavedWorksheet(shell);
    // Opens the validation comments, the second window with a change of its own. The switch must
    // name both in its question.
    shell.window.menuItem(QStringLiteral("mnuwks1(6)"))->trigger();
    Settle();
    QWidget* comments = FindOpenForm(QStringLiteral("U018"));
    ASSERT_NE(comments, nullptr);
    Control<QPlainTextEdit>(comments, "txtNotes")->setPlainText(QStringLiteral("Not stored yet"));
    ASSERT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();

    EndTheProgramsSession();
    const QString notice = LostConnectionText(session.dsn());
    EXPECT_TRUE(notice.contains(session.dsn()) && notice.contains(QLatin1String("Utilities > Switch Database")))
        << notice.toStdString();
    shell.ui.clear();
    // The first command that needs the database after the session has ended. It finds the loss and
    // has to show the notice in place of an error of its own.
    shell.window.menuItem(QStringLiteral("mnuRptVala(0)"))->trigger();
    EXPECT_EQ(shell.ui.texts(), QStringList{notice});
    EXPECT_EQ(shell.ui.last().icon, MessageIcon::Exclamation);
    // Only a switch goes on from here.
    for (const char* item : {"ps(0)", "mnuwks(0)", "mnuImpData(0)", "mnuChangepop(0)"})
        EXPECT_FALSE(shell.window.menuItem(QLatin1String(item))->isEnabled()) << item;
    EXPECT_TRUE(shell.window.menuItem(QStringLiteral("mnuUtilities(3)"))->isEnabled());
    // Said once for what the program does before it waits for the user again: what else
    // tries the connection meanwhile adds nothing.
    shell.window.menuItem(QStringLiteral("mnuFile(12)"))->trigger();
    // The test does not return to the event loop between the three tries, so to the program they
    // are one piece of work and the notice stays single.
    Control<QPushButton>(comments, "cmdUpdate")->click();
    EXPECT_EQ(shell.ui.texts(), QStringList{notice});

    // The switch asks before it closes the unsaved worksheet and comments; No leaves all as it was.
    shell.ui.clear();
    // The answer must be in place before the switch is started, as the question comes up within
    // the click on its button.
    shell.ui.answers = {Answer::No};
    switchDatabase(shell, session.dsn());
    ASSERT_EQ(shell.ui.messages.size(), 1) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shell.ui.last().question);
    EXPECT_TRUE(shell.ui.last().text.contains(QLatin1String("the worksheet of OBS 5")));
    EXPECT_TRUE(shell.ui.last().text.contains(QLatin1String("the validation comments")));
    // The switch window itself, U012, stays open after No too, which is why the second try below
    // can press its button directly.
    for (const char* name : {"U015", "U018", "U012"})
        EXPECT_NE(FindOpenForm(QLatin1String(name)), nullptr) << name;
    EXPECT_FALSE(G().gConn.isOpen());

    // Yes: both close and the data source is connected again, ready for a sign-in.
    shell.ui.clear();
    shell.ui.answers = {Answer::Yes};
    Control<QPushButton>(FindOpenForm(QStringLiteral("U012")), "cmdSwitch")->click();
    Settle();
    // The one message is the question itself. Neither the closing of the windows nor the new
    // connection adds another.
    EXPECT_EQ(shell.ui.messages.size(), 1) << shell.ui.texts().join(QLatin1Char('|')).toStdString();
    for (const char* name : {"U015", "U018", "U012"})
        EXPECT_EQ(FindOpenForm(QLatin1String(name)), nullptr) << name;
    EXPECT_TRUE(G().gConn.isOpen());
    EXPECT_NE(FindOpenForm(QStringLiteral("U003")), nullptr);
    // The stored row is still there, read over the new connection: letting go of the unsaved mark
    // did not touch the sampled record.
    EXPECT_EQ(Value(QStringLiteral("select count(*) as n from tblsample1")), QStringLiteral("1"));
}

// The loss found by a window's button: the items that need the connection go off at once,
// and every later try, in the window still open or on a menu still on, is answered.
TEST(MainWindow, ALostConnectionFoundInAWindowTurnsTheMenusOffAtOnceAndEveryLaterTryIsAnswered)
{
    RecordingUserInterface dbUi;
    BackendSession session(Backend::Server, dbUi);
    Shell shell;
    WorksheetWindow* sheet = SignInWithAnUnsavedWorksheet(shell);
    EndTheProgramsSession();
    const QString notice = LostConnectionText(session.dsn());
    const char* const signInMenus[] = {"ps(0)", "mnuwks(0)", "mnuImpData(0)", "mnuChangepop(0)"};
    shell.ui.clear();

    // AsUser runs its steps as one action of the user. The menus are checked inside it, right
    // after the click, so they must go off with the failure itself and not only when the program
    // is idle again.
    AsUser([&] {
        Control<QPushButton>(sheet, "cmdSave")->click();
        for (const char* item : signInMenus)
            EXPECT_FALSE(shell.window.menuItem(QLatin1String(item))->isEnabled()) << item;
    });
    EXPECT_EQ(shell.ui.texts(), QStringList{notice});
    // Print All RV Summary Reports is out of reach with its menu.
    EXPECT_FALSE(shell.window.menuItem(QStringLiteral("ps(0)"))->isEnabled());

    // Each call is a new action of the user, so each gets its own notice, unlike several tries
    // within one action. With the first that makes three.
    AsUser([&] { Control<QPushButton>(sheet, "cmdSave")->click(); });
    AsUser([&] { shell.window.menuItem(QStringLiteral("mnuFile(12)"))->trigger(); });
    EXPECT_EQ(shell.ui.texts(), QStringList({notice, notice, notice}));
    EXPECT_EQ(FindOpenForm(QStringLiteral("U015")), sheet);
    // The failed saves must not mark the worksheet as saved, or its change would be lost without a
    // question at the next switch.
    EXPECT_TRUE(sheet->hasUnsavedChanges());
    EXPECT_TRUE(shell.window.menuItem(QStringLiteral("mnuUtilities(3)"))->isEnabled());

    // Switch Database, the way back the notice names, opens its window without the notice;
    // the command after it is answered again.
    AsUser([&] { shell.window.menuItem(QStringLiteral("mnuUtilities(3)"))->trigger(); });
    EXPECT_EQ(shell.ui.texts(), QStringList({notice, notice, notice}));
    EXPECT_NE(FindOpenForm(QStringLiteral("U012")), nullptr);
    AsUser([&] { shell.window.menuItem(QStringLiteral("mnuFile(12)"))->trigger(); });
    EXPECT_EQ(shell.ui.texts(), QStringList({notice, notice, notice, notice}));
}

// ---------------------------------------------------------------------------------------
// Start-up

class StartupBackends : public ::testing::TestWithParam<Backend> {};

// Runs the whole start-up against a prepared data source on each back end. The sign-in window is
// replaced by a counter, so the test sees the state the program is in just before the user signs
// in.
TEST_P(StartupBackends, ConnectedStartupShowsTheMainWindowAndOpensTheSignIn)
{
    RecordingUserInterface dbUi;
    BackendSession session(GetParam(), dbUi, false);
    // The only place where start-up is told which data source to use; gDsn, the connect string and
    // panel 3 checked below all have to follow from it.
    G().settings.dataSourceName = session.dsn();
    WindowUi ui;
    int signIns = 0;
    SplashWindow splash(true);
    StartupHooks hooks;
    // Attached from within RunStartup, once the main window exists. The user interface has to know
    // the window there, because the status texts and menu changes that follow are checked on the
    // window.
    hooks.attach = [&ui](MainWindow& w) {
        ui.window = &w;
        WireCommands(w, ui);
    };
    hooks.openSignIn = [&signIns] { ++signIns; };
    std::unique_ptr<MainWindow> window = RunStartup(ui, &splash, hooks);

    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(signIns, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_FALSE(splash.isVisible());
    // The splash was created topmost. It has to give that up, or it could cover a message shown
    // during start-up.
    EXPECT_FALSE(splash.isTopmost());
    EXPECT_FALSE(ui.busy_);
    EXPECT_EQ(G().gDsn, session.dsn());
    EXPECT_EQ(G().gConnectString, QStringLiteral("UID=;PWD=;DSN=") + session.dsn());
    EXPECT_EQ(window->statusText(3), QStringLiteral("DB: ") + session.dsn());
    EXPECT_EQ(window->helpFile(), QDir(session.folder()).filePath(QStringLiteral("PNTKA.chm")));

    // Before sign-in: the working menus are off; Compact and Fix follow the back end.
    const bool desktop = GetParam() == Backend::Desktop;
    for (const ExpectedItem& e : expectedMenuTree()) {
        // The letter O in the tree marks exactly the four sign-in menus and the two items for
        // Compact and Fix. The former are still off here, and the latter depend on the back end:
        // on for the desktop and off for the server.
        bool enabled = !kSignInItems.contains(e.name) && !e.state.contains(QLatin1Char('H'));
        if (e.name == QLatin1String("mnuUtilities(0)") || e.name == QLatin1String("mnuUtilities(1)"))
            enabled = desktop;
        EXPECT_EQ(window->menuItem(e.name)->isEnabled(), enabled) << e.name.toStdString();
    }
    // The window is destroyed before ui when the test ends, so ui must stop writing into it first.
    ui.window = nullptr;
}

INSTANTIATE_TEST_SUITE_P(, StartupBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

TEST(Startup, FailedConnectionStillOpensTheMainWindowWithTheWorkingMenusOff)
{
    ResetProgramValues();
    // An empty folder makes the connection fail in the same way on every machine, whatever data
    // sources exist there.
    QTemporaryDir folder; // holds no database file
    G().programFolder = folder.path();
    G().settings.dataSourceName = QStringLiteral("QZRO_NOFILE");
    WindowUi ui;
    int signIns = 0;
    SplashWindow splash(false);
    StartupHooks hooks;
    hooks.attach = [&ui](MainWindow& w) { ui.window = &w; };
    hooks.openSignIn = [&signIns] { ++signIns; };
    std::unique_ptr<MainWindow> window = RunStartup(ui, &splash, hooks);

    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.last().text.startsWith(QStringLiteral("Unable to log into system ")));
    EXPECT_EQ(ui.last().icon, MessageIcon::Critical);
    // A failed connection must skip the sign-in, as there would be nothing to sign in to, yet the
    // main window still opens.
    EXPECT_EQ(signIns, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(window->statusText(3), QStringLiteral("DB: QZRO_NOFILE"));
    for (const char* off :
         {"ps(0)", "mnuwks(0)", "mnuImpData(0)", "mnuChangepop(0)", "mnuUtilities(0)", "mnuUtilities(1)"})
        EXPECT_FALSE(window->menuItem(QString::fromLatin1(off))->isEnabled()) << off;
    // What is left is enough to leave the program, switch to another database and read about it.
    for (const char* on :
         {"filem", "mnuFile(14)", "mnuUtils(0)", "mnuUtilities(3)", "scrcust", "mnuHelp", "mnuHelpHelp(7)"})
        EXPECT_TRUE(window->menuItem(QString::fromLatin1(on))->isEnabled()) << on;
    ui.window = nullptr;
    // The values in G() are shared by the whole test program, so the made-up source and folder are
    // cleared for the tests that follow. The window goes first, while the values it was started
    // with still stand.
    window.reset();
    RemoveDsn(QStringLiteral("QZRO_NOFILE"));
    ResetProgramValues();
}

TEST(Splash, TopmostUnlessStartedWithAnArgumentAndCentredOnTheScreen)
{
    const struct {
        // The first entry is the program's name, as in any argument list. A second one of whatever
        // text keeps the splash from being topmost.
        QStringList arguments;
        bool topmost;
    } cases[] = {{{QStringLiteral("qzdv")}, true}, {{QStringLiteral("qzdv"), QStringLiteral("/x")}, false}};
    for (const auto& c : cases) {
        SplashWindow splash(SplashOnTop(c.arguments));
        EXPECT_EQ(splash.isTopmost(), c.topmost);
        EXPECT_EQ(splash.objectName(), QStringLiteral("U000"));
        EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Qt::SplashScreen is made up of several bits that other window types use too. Comparing
        // the whole type under the mask is exact, where testing for single flags would not be.
        EXPECT_EQ((splash.windowFlags() & Qt::WindowType_Mask), Qt::SplashScreen); // not in the task bar
        EXPECT_EQ(splash.size(), QSize(525, 190));
        CenterForm(&splash);
        const QRect screen = splash.screen()->geometry();
        // 525 by 190 pixels are 7875 by 2850 twips at 15 to the pixel. The screen's top left
        // corner is added afterwards, which matters on a second screen that does not start at 0,
        // 0.
        const QPoint expected(TwipsToPixels(RoundHalfEven((screen.width() * 15.0 - 7875) / 2)),
                              TwipsToPixels(RoundHalfEven((screen.height() * 15.0 - 2850) / 2)));
        EXPECT_EQ(splash.pos(), screen.topLeft() + expected);
    }
}

// ---------------------------------------------------------------------------------------
// Child windows: ShowForm, FindOpenForm, CenterForm

TEST(ChildWindows, ShowFormStoresTheModeAndOpensAChildWindow)
{
    Shell shell;
    // Created without a parent: ShowForm gives the form a frame in the document area, and
    // CloseForm later ends both.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("U003"));
    form->setWindowTitle(QStringLiteral("U003 - Sign In"));
    ShowForm(form, QStringLiteral("1"), QStringLiteral("U003"));
    // The mode passed as the second argument is kept as the main window's tag, where the form
    // shown can read it. The later call with an empty mode replaces it.
    EXPECT_EQ(MainWindowTag(), QStringLiteral("1"));
    EXPECT_EQ(FindOpenForm(QStringLiteral("U003")), form);
    EXPECT_EQ(FormFrame(form)->parentWidget()->parentWidget(), shell.window.documentArea());
    EXPECT_TRUE(form->isVisible());
    ShowForm(form, QString()); // a second show keeps the one frame
    EXPECT_EQ(MainWindowTag(), QString());
    EXPECT_EQ(shell.window.documentArea()->subWindowList().size(), 1);
    CloseForm(form);
    Settle();
    EXPECT_EQ(FindOpenForm(QStringLiteral("U003")), nullptr);
}

TEST(ChildWindows, WithoutAMainWindowAFormOpensOnItsOwn)
{
    // Holds only while no main window is alive, so it also shows that the tests before this one
    // have taken theirs down.
    ASSERT_EQ(MainDocumentArea(), nullptr);
    // It can live on the stack because no frame takes it over: without a document area the form
    // stays a window of its own.
    QWidget form;
    form.setObjectName(QStringLiteral("U005"));
    ShowForm(&form, QString());
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(FindOpenForm(QStringLiteral("U005")), &form);
}

TEST(ChildWindows, CenterFormPlacesAChildAndLeavesMaximisedOnesAlone)
{
    Shell shell;
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("U006"));
    ShowForm(form, QString());
    QWidget* frame = FormFrame(form);
    // The size is set on the frame, since it is the frame that CenterForm moves and whose size
    // counts for the middle.
    frame->resize(300, 200);
    CenterForm(form, &shell.ui);
    EXPECT_EQ(frame->pos(), centredChildPosition(shell.window, QSize(300, 200)));
    EXPECT_FALSE(shell.ui.busy_);
    EXPECT_TRUE(shell.ui.status.value(1).isEmpty());

    frame->showMaximized();
    const QRect maximised = frame->geometry();
    CenterForm(form);
    EXPECT_EQ(frame->geometry(), maximised);

    // Back to normal and at a place that is not the centre, so that any move made by the next call
    // would show. With the main window minimised there must be none.
    frame->showNormal();
    frame->move(7, 9);
    shell.window.showMinimized();
    CenterForm(form);
    EXPECT_EQ(frame->pos(), QPoint(7, 9));
}

// ---------------------------------------------------------------------------------------
// Tip window

class TipWindowBackends : public ::testing::TestWithParam<Backend> {};

TEST_P(TipWindowBackends, OpeningStoresTheSwitchAndTheBoxClearsIt)
{
    RecordingUserInterface dbUi;
    BackendSession session(GetParam(), dbUi);
    G().gPopType = QStringLiteral("1");
    // Starts with the switch off for both populations. The value 1 found after opening can then
    // come only from the tip window, and only for population 1.
    G().gConn.execute(QStringLiteral("update tblsystem set showtips = 0"));
    Shell shell;

    TipWindow* tips = TipWindow::open(shell.ui);
    EXPECT_EQ(tips->objectName(), QStringLiteral("U014"));
    EXPECT_EQ(tips->windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(tipsSwitch(1), QStringLiteral("1")); // stored on opening, before any click
    EXPECT_EQ(tipsSwitch(2), QStringLiteral("0"));
    EXPECT_TRUE(shell.window.menuItem(QStringLiteral("mnuFile(12)"))->isChecked());
    auto* box = Control<QCheckBox>(tips, "chkLoadTipsAtStartup");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->text(), QStringLiteral("&Show Tips at Startup"));

    QWidget* frame = FormFrame(tips);
    EXPECT_EQ(frame->size(), QSize(435, 376));
    // Centred at its design size, then grown to the right and downwards.
    EXPECT_EQ(frame->pos(), centredChildPosition(shell.window, QSize(427, 349)));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    // A point near the left edge, on the box itself: the middle of the widget may lie beside the
    // text, where a click does nothing.
    click(box, QPointF(6, box->height() / 2.0));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(tipsSwitch(1), QStringLiteral("0"));
    EXPECT_FALSE(shell.window.menuItem(QStringLiteral("mnuFile(12)"))->isChecked());
    EXPECT_TRUE(shell.ui.messages.isEmpty()) << shell.ui.texts().join(QLatin1Char('|')).toStdString();

    Control<QPushButton>(tips, "cmdClose")->click();
    Settle();
    EXPECT_EQ(FindOpenForm(QStringLiteral("U014")), nullptr);
    // Closing the window must not store the switch again, as opening does.
    EXPECT_EQ(tipsSwitch(1), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(, TipWindowBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

TEST(TipWindow, TipsComeInFileOrderThroughNextTip)
{
    const struct {
        const char* name;
        // An empty array means that no file is written, so this table cannot describe a file that
        // exists but is empty.
        QByteArray file;   // empty: no tips file at all
        QStringList shown; // on opening, then after each Next Tip
    } cases[] = {
        {"three lines wrap to the first",
         "Sign in first.\nImport next.\nThen validate.\n",
         {"Sign in first.", "Import next.", "Then validate.", "Sign in first."}},
        {"an ampersand breaks the line, a blank line is an empty tip",
         "one&two\n\nthree\n",
         {"one\ntwo", "", "three", "one\ntwo"}},
        {"a missing file shows where to get it", QByteArray(), {MissingTipsFileText(), MissingTipsFileText()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface dbUi;
        BackendSession session(Backend::Desktop, dbUi);
        G().gPopType = QStringLiteral("1");
        if (!c.file.isEmpty()) {
            // The file has to be in the session's folder before the tip window opens. Leaving this
            // block destroys f, which closes the file and writes out what is still buffered.
            QFile f(QDir(session.folder()).filePath(QStringLiteral("QZRO.DLL")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.file);
        }
        Shell shell;
        TipWindow* tips = TipWindow::open(shell.ui);
        auto* text = Control<QLabel>(tips, "lblTipText");
        auto* next = Control<QPushButton>(tips, "cmdNextTip");
        EXPECT_EQ(next->text(), QStringLiteral("&Next Tip"));
        // The first tip is already on display, so four expected texts take three clicks. In the
        // second case the blank line counts as a tip while the final line break does not: after
        // "three" the first tip comes again.
        QStringList shown{text->text()};
        for (qsizetype i = 1; i < c.shown.size(); ++i) {
            next->click();
            shown << text->text();
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(shell.ui.messages.isEmpty());
    }
}

TEST(TipWindow, EscapeAndEnterClose)
{
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        RecordingUserInterface dbUi;
        BackendSession session(Backend::Desktop, dbUi);
        G().gPopType = QStringLiteral("1");
        Shell shell;
        TipWindow* tips = TipWindow::open(shell.ui);
        // The focus is on the check box, as it might be for a user, while the key goes to the
        // window itself. Both keys must close it all the same.
        Control<QCheckBox>(tips, "chkLoadTipsAtStartup")->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(tips, &press);
        Settle();
        EXPECT_EQ(FindOpenForm(QStringLiteral("U014")), nullptr) << key;
    }
}

// ---------------------------------------------------------------------------------------
// Contact and about windows

TEST(ContactWindow, ShowsTheSupportContactsAndOpensMailAndWeb)
{
    ResetProgramValues();
    G().settings.contactEmail = QStringLiteral("help@quorvane.example");
    G().settings.contactWeb = QStringLiteral("www.quorvane.example/support");
    G().settings.contactPhone = QStringLiteral("(555) 010-9999");
    UrlCatcher catcher;
    // All three schemes are caught, so no mail program or browser starts during the test,
    // whichever form the window gives an address.
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");

    Shell shell;
    shell.window.menuItem(QStringLiteral("mnuHelpHelp(5)"))->trigger();
    auto* contact = qobject_cast<QWidget*>(FindOpenForm(QStringLiteral("U008")));
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->windowTitle(), QStringLiteral("Contact Us."));
    EXPECT_EQ(FormFrame(contact)->size(), QSize(375, 361));
    EXPECT_EQ(FormFrame(contact)->pos(), centredChildPosition(shell.window, QSize(375, 361)));
    EXPECT_TRUE(Control<QLabel>(contact, "lblPhone")->text().contains(QStringLiteral("(555) 010-9999")));
    auto* mail = Control<QLabel>(contact, "lblMailLink");
    auto* web = Control<QLabel>(contact, "lblweblink");
    EXPECT_EQ(mail->text(), QStringLiteral("help@quorvane.example"));
    EXPECT_TRUE(mail->font().underline());

    // The links are labels and not buttons, so they get real mouse events. The order of the two
    // clicks is the order of the addresses expected below.
    click(mail);
    click(web);
    EXPECT_EQ(catcher.urls,
              (QList<QUrl>{QUrl(QStringLiteral("mailto:help@quorvane.example?subject= QZ Help Request")),
                           QUrl(QStringLiteral("http://www.quorvane.example/support"))}));
    EXPECT_TRUE(shell.ui.messages.isEmpty());

    auto* ok = Control<QPushButton>(contact, "cmdOK");
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    ok->click();
    Settle();
    EXPECT_EQ(FindOpenForm(QStringLiteral("U008")), nullptr);
    // The catcher is local to this test. The handlers must go before it does, or a later call
    // would reach a destroyed object.
    for (const char* scheme : {"mailto", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST(AboutWindow, SysInfoShownOnlyWhenTheProgramIsThere)
{
    QTemporaryDir dir;
    const QString program = QDir(dir.path()).filePath(QStringLiteral("sysinfo"));
    const QString empty = QDir(dir.path()).filePath(QStringLiteral("empty"));
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        // Opening for writing creates the file and nothing is written to it: a program that is
        // there by name but has no content.
        QFile e(empty);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    }
    const struct {
        QString program;
        // Only the file with content brings up the button. The empty file and the missing one are
        // treated alike.
        bool shown;
    } cases[] = {{program, true}, {empty, false}, {QDir(dir.path()).filePath(QStringLiteral("missing")), false}};
    for (const auto& c : cases) {
        ResetProgramValues();
        G().settings.sysInfoProgram = c.program;
        Shell shell;
        shell.window.menuItem(QStringLiteral("mnuHelpHelp(7)"))->trigger();
        QWidget* about = FindOpenForm(QStringLiteral("U009"));
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(FormFrame(about)->size(), QSize(371, 217));
        EXPECT_EQ(FormFrame(about)->pos(), centredChildPosition(shell.window, QSize(371, 217)));
        EXPECT_EQ(Control<QLabel>(about, "lblTitle")->text(), QStringLiteral("Quazeni Data Validation System."));
        EXPECT_EQ(Control<QLabel>(about, "lblVersion")->text(), QStringLiteral("Version 2.01"));
        auto* info = Control<QPushButton>(about, "cmdInfo");
        EXPECT_EQ(info->text(), QStringLiteral("SysInfo"));
        // isVisibleTo() asks whether the button would show when its window does, so the answer
        // depends on the button alone and not on the state of the windows around it.
        EXPECT_EQ(info->isVisibleTo(about), c.shown) << c.program.toStdString();
        Control<QPushButton>(about, "cmdOK")->click();
        Settle();
        EXPECT_EQ(FindOpenForm(QStringLiteral("U009")), nullptr);
    }
}

#include "shell_windows_test.moc"
