// The sign-in window U003 and the calendar window U004, driven offscreen through their
// controls on both back ends.
#include "base/ProgramValues.h"
#include "base/WorkstationName.h"
#include "base/ui/Forms.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "signin/DateText.h"
#include "signin/ui/CalendarWindow.h"
#include "signin/ui/SignInWindow.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace qz;
using namespace qz::test;

namespace {

// Turns Qt text into std::string so that gtest can compare it with plain literals and print it
// readably on failure. A null QString and an empty one both come out as "", so a test that cares
// about the difference must check isNull() on the value itself.
std::string s(const QString& text)
{
    return text.toStdString();
}

// Runs one statement on the program's own connection, with the parameters bound to its ? marks in
// order. The ASSERT ends this helper and not the calling test: after a failed statement the test
// is marked failed but carries on with its next line.
void run(const QString& sql, const QVariantList& params = {})
{
    const ExecResult r = G().gConn.execute(sql, params);
    ASSERT_TRUE(r.ok) << s(sql) << ": " << s(r.error);
}

// Opens a new recordset on each call, so the value is what the database holds at that moment and
// not what the program has in memory. Tests compare the two to tell a stored choice from one that
// was merely loaded.
QVariant rowValue(int population, const QString& column)
{
    Recordset rs;
    QString error;
    // EXPECT and not ASSERT, because the gtest ASSERT macros contain a bare return and do not
    // compile in a function that returns a value.
    EXPECT_TRUE(rs.open(G().gConn, QStringLiteral("select * from tblsystem where PopType=?"), {population}, &error))
        << s(error);
    return rs.value(column);
}

// Key and mouse input as the window system delivers it to a control.
void keyClick(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString())
{
    // sendEvent delivers at once and returns when the handlers have run, so the effect can be
    // checked on the next line. The event goes to the given widget whether or not it has the
    // focus, so tests that depend on focus must set it themselves.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Sends one press and release per character, so a box sees each partial text on the way. For 'k'
// the key code is that of K (0x4B), as Qt numbers its letter keys, while the event's text stays
// "k", which is what a line edit inserts.
void keyClicks(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        keyClick(widget, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// The point is in the widget's own coordinates. For a table or other scrolling view the widget has
// to be the viewport, since that is what receives mouse events.
void mouseClick(QWidget* widget, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The last button argument is the state after the event: the left button is still down in the
    // press and no button is down in the release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A click on a button: the button takes the focus from the control that had it, then acts.
void press(QAbstractButton* button)
{
    // QAbstractButton::click() does not move the focus. Without this line the box being edited
    // would not get its focus-out before the button acts. Tests that want exactly that case call
    // click() directly instead.
    button->setFocus(Qt::MouseFocusReason);
    button->click();
}

// The sign-in window as the main window opens it, with the main window's side recorded.
class Window {
public:
    // An empty mode opens the window for signing in, and "1" opens it for changing the options.
    // The row must be prepared in the database before this runs, because the tests expect the
    // controls to be filled once the constructor returns.
    Window(UserInterface& ui, const QString& mode)
    {
        SignInWindow::Hooks hooks;
        // Both hooks capture this, so a Window must stay where it was built for as long as the
        // sign-in window may call them.
        hooks.setMainCaption = [this](const QString& text) { caption = text; };
        hooks.showTipWindow = [this] { ++tipWindows; };
        w = std::make_unique<SignInWindow>(ui, hooks);
        ShowForm(w.get(), mode, QStringLiteral("U003"));
        // Qt gives the focus only to a control in the active window. Without this the setFocus
        // calls in the tests would just be remembered, focusWidget() would not report the control,
        // and the checks in leave() would fail.
        QApplication::setActiveWindow(w.get());
    }

    // Looks a control up by object name and type together, so a control that has the name but
    // another class counts as missing too. The lookup is case-sensitive.
    template <typename T>
    T* get(const char* name) const
    {
        T* child = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QLineEdit* box(const char* name) const { return get<QLineEdit>(name); }
    QComboBox* list(const char* name) const { return get<QComboBox>(name); }
    QPushButton* button(const char* name) const { return get<QPushButton>(name); }

    // Puts the focus on a control and moves it on to another, as the Tab key does.
    void leave(QWidget* from, QWidget* to) const
    {
        // Gives the first control the focus even if it had it not, so that the second setFocus
        // brings about a real focus-out. The asserts catch a hidden or disabled control, which
        // would not take the focus and would leave the handlers for leaving it unrun.
        from->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), from);
        to->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), to);
    }

    // Picks a list entry and leaves the list for the state box.
    void choose(const char* listName, const QString& entry) const
    {
        // Setting the index from code emits currentIndexChanged but not activated, the signal of a
        // user's own choice. Leaving the list afterwards is therefore part of the choice, and the
        // tests expect the rest of the window to follow it once this returns.
        QComboBox* l = list(listName);
        const int index = l->findText(entry);
        // An entry that is not in the list gives -1. The ASSERT then ends this helper with the
        // list untouched, and the text printed tells which entry was missing.
        ASSERT_GE(index, 0) << s(entry);
        l->setFocus(Qt::TabFocusReason);
        l->setCurrentIndex(index);
        leave(l, box("txtstate"));
    }

    // The six date boxes in a fixed order: start and end of the A/B, the C/D and the retention
    // window. The expected lists in the tests follow that order. The last name has a small "end",
    // as the control has it.
    QStringList dates() const
    {
        QStringList texts;
        for (const char* name :
             {"txtETA1Start", "txtETA1End", "txtETA2Start", "txtETA2End", "txtETA3Start", "txtETA3end"})
            texts << box(name)->text();
        return texts;
    }

    std::unique_ptr<SignInWindow> w;
    // Stays empty until the window sets the main caption, so an empty text also proves that no
    // sign-in went through.
    QString caption;
    // A count and not a flag, so that a second call for one sign-in would show.
    int tipWindows = 0;
};

// Runs `action` on the modal window that opens next, once it is up.
void onNextModal(std::function<void(QWidget*)> action)
{
    // Must be called before the click that opens the window: that click does not return until the
    // modal window is closed. The zero timer fires in the modal window's own event loop, runs the
    // action there, and the action has to close the window or the test hangs. Locals captured by
    // reference are still alive then, as the caller is waiting inside the click.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ends the lambda only. The action is then skipped, so tests also check a value that the
        // action was to fill in.
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

// Each TEST_P of this fixture runs once for the desktop back end and once for the server. What a
// test expects must therefore hold for both, or branch on GetParam().
class BothBackends : public ::testing::TestWithParam<Backend> {
protected:
    // The mode text belongs to the program and not to a window, so a test that ends with a window
    // open could hand its mode on to the next test.
    void TearDown() override { MainWindowTag().clear(); }
};

} // namespace

TEST_P(BothBackends, SignInModeShowsTheRowOfPopulationOne)
{
    // The order of these locals matters. They are destroyed in reverse, so the window goes first,
    // then the session with its database, and last the recorder that both were given.
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    run(QStringLiteral("update tblsystem set state = null where PopType = 1"));
    Window win(ui, QString());

    EXPECT_EQ(s(win.w->windowTitle()), "U003 - Sign In");
    EXPECT_EQ(s(win.button("cmdsignin")->text()), "Sign In");
    EXPECT_TRUE(win.button("cmdexit")->isEnabled());
    EXPECT_FALSE(win.get<QGroupBox>("Frame3")->isVisible());
    EXPECT_TRUE(win.get<QGroupBox>("Frame2")->isVisible());
    EXPECT_EQ(win.get<QGroupBox>("Frame1")->geometry(), QRect(56, 264, 241, 49));
    // At 15 twips to the pixel, 5805 / 15 = 387, and 5200 / 15 = 346.67 is rounded up to 347.
    EXPECT_EQ(win.w->size(), QSize(387, 347)); // 5805 x 5200 twips
    EXPECT_EQ(win.list("cboPopulation")->geometry(), QRect(72, 16, 169, 22));
    EXPECT_EQ(win.box("txtETA2End")->geometry(), QRect(264, 80, 73, 22));
    EXPECT_EQ(win.list("cboPopulation")->count(), 2);
    EXPECT_EQ(s(win.list("cboPopulation")->itemText(0)), "1- 9002 A-D, VETS 200 A-C");
    EXPECT_EQ(s(win.list("cboPopulation")->itemText(1)), "2- 9002 E");
    EXPECT_EQ(win.list("cboPopulation")->currentIndex(), 0);
    EXPECT_FALSE(win.box("txtperiod")->isVisible());
    EXPECT_EQ(s(win.box("txtperiod")->text()), "200201");
    // Four quarters for each of the 26 years from 2002 to 2027 make 104, so index 103 is the last
    // one, 202704.
    EXPECT_EQ(win.list("cboPeriod")->count(), 104);
    EXPECT_EQ(s(win.list("cboPeriod")->currentText()), "200201");
    EXPECT_EQ(s(win.list("cboPeriod")->itemText(103)), "202704");
    // Quarter 1 of 2002 starts in July 2002, as the program year runs from July to June. The C/D
    // window lies three quarters earlier, in October to December 2001, and the retention window
    // four quarters earlier, in July to September 2001.
    EXPECT_EQ(win.dates(), (QStringList{"7/1/2002", "9/30/2002", "10/1/2001", "12/31/2001", "7/1/2001", "9/30/2001"}));
    EXPECT_EQ(s(win.box("txtstate")->text()), ""); // a Null state shows as an empty box
    EXPECT_EQ(s(G().gState), "");
    // The status map holds the last text of each panel and the history all of them. Together these
    // two lines show that the loading text was put up and then taken away.
    EXPECT_EQ(s(ui.status.value(1)), "");
    EXPECT_TRUE(ui.statusHistory.value(1).contains(QStringLiteral("Loading U003 form.")));
    EXPECT_FALSE(ui.busy_);
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
    // Looks for the key and not its value: without an import mark the window must leave this item
    // alone, neither switching it on nor off.
    EXPECT_FALSE(ui.menus.contains(QStringLiteral("mnuImpDat(0)")));
}

TEST_P(BothBackends, SignInThroughTheControlsStoresThePopulationsRow)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // A quarter whose retention end has no default.
    run(QStringLiteral("update tblReportingSchedule set ") + Dialect::current().name(QStringLiteral("RptC&DRETendDt"))
        + QStringLiteral(" = null where Period = 200303"));
    Window win(ui, QString());

    win.choose("cboPopulation", QStringLiteral("2- 9002 E"));
    EXPECT_EQ(s(G().gPopType), ""); // until the sign-in
    win.choose("cboPeriod", QStringLiteral("200303"));
    EXPECT_EQ(s(win.box("txtperiod")->text()), "200303");
    // Quarter 3 of 2003 is January to March 2004. The last box is empty because the schedule has
    // no retention end for this quarter any more.
    EXPECT_EQ(win.dates(), (QStringList{"1/1/2004", "3/31/2004", "4/1/2003", "6/30/2003", "1/1/2003", ""}));

    QLineEdit* state = win.box("txtstate");
    state->setFocus();
    state->selectAll();
    // Typed in small letters to show that the box itself makes them capitals. The apostrophe would
    // break a statement that was put together without escaping, so the stored value is compared
    // further down.
    keyClicks(state, QStringLiteral("o'k"));
    EXPECT_EQ(s(state->text()), "O'K");

    press(win.button("cmdsignin"));
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));

    EXPECT_FALSE(win.w->isVisible());
    EXPECT_EQ(s(win.caption), "Quazeni - Data Validation System (For Population 2 -  9002 E)");
    EXPECT_EQ(win.tipWindows, 1);
    EXPECT_TRUE(ui.checks.value(QStringLiteral("mnuFile(12)")));
    // The default of true makes a missing entry fail: the item must have been switched off
    // expressly. Where an item is expected on, the default of false does the same work.
    EXPECT_FALSE(ui.menus.value(QStringLiteral("mnuRptVal(0)"), true));
    EXPECT_TRUE(ui.menus.value(QStringLiteral("mnuRptVala(6)")));
    EXPECT_EQ(s(ui.status.value(2)), "Reporting Period - 1/1/2004 - 3/31/2004 (200303)");
    EXPECT_EQ(s(ui.status.value(5)), "Filter (OFF)");
    EXPECT_EQ(s(G().gState), "O'K");
    EXPECT_EQ(s(G().gPopType), "2");
    EXPECT_EQ(s(G().gPrevPopType), "2");
    // The first four digits of the quarter 200303.
    EXPECT_EQ(s(G().gProgramYear), "2003");

    EXPECT_EQ(rowValue(2, QStringLiteral("Period")).toInt(), 200303);
    EXPECT_EQ(s(rowValue(2, QStringLiteral("state")).toString()), "O'K");
    EXPECT_EQ(DateFromValue(rowValue(2, QStringLiteral("rptA&BStartDt"))), QDate(2004, 1, 1));
    EXPECT_EQ(DateFromValue(rowValue(2, QStringLiteral("ReportingPeriodEnd"))), QDate(2004, 3, 31));
    EXPECT_EQ(s(rowValue(2, QStringLiteral("RptC&DStartDtRetention")).toString()), "1/1/2003");
    const QVariant retentionEnd = rowValue(2, QStringLiteral("RptC&DEndDtRetention"));
    // With a retention start but no end, the end is stored as an empty text and not as Null. When
    // both are missing, both are stored as Null, as
    // QuarterWithoutRetentionDefaultsStoresNullRetention checks.
    EXPECT_FALSE(retentionEnd.isNull());
    EXPECT_EQ(s(retentionEnd.toString()), "");
    // Population 1's row is untouched.
    EXPECT_EQ(rowValue(1, QStringLiteral("Period")).toInt(), 200201);
}

TEST_P(BothBackends, DateBoxesTakeOnlyWholeDates)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    Window win(ui, QString());
    QLineEdit* box = win.box("txtETA2Start");

    // An empty expected text goes with a refusal: the box is emptied and one message is shown.
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
    };
    const Case cases[] = {
        {"01/15/2003", "1/15/2003", false},
        {"Jan 15, 2003", "1/15/2003", false},
        {"01152003", "1/15/2003", false},
        {"011503", "1/15/1903", false},
        {"02302003", "", true},
        {"13152003", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Forgets what the case before it left behind, so the count below is that of this case
        // alone.
        ui.clear();
        // A whole text at once, as a paste puts it into the box.
        box->setFocus();
        box->selectAll();
        // insert() replaces the selection in one change, so the box is given a complete text and
        // must check it straight away. Text typed key by key is left alone until the user has
        // finished, as the next test shows.
        box->insert(QLatin1String(c.typed));
        EXPECT_EQ(s(box->text()), c.shown);
        EXPECT_EQ(ui.messages.size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(s(ui.last().text), "Please enter a valid date.");
            EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        }
    }

    // A text the program sets is checked at once.
    ui.clear();
    // Neither a month 13 nor a day 45 exists in any order of the parts. The box is emptied without
    // having the focus or being left.
    box->setText(QStringLiteral("13/45/2002"));
    EXPECT_EQ(s(box->text()), "");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(s(ui.last().text), "Please enter a valid date.");

    // Leaving the quarter list, even unchanged, puts the quarter's defaults back.
    ui.clear();
    box->setText(QStringLiteral("2/2/2002"));
    // The date typed over, 2/2/2002, gives way to the C/D start of quarter 200201.
    win.leave(win.list("cboPeriod"), win.box("txtstate"));
    EXPECT_EQ(s(box->text()), "10/1/2001");
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_P(BothBackends, ADateIsTypedKeyByKeyAndCheckedWhenTheUserHasFinished)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    Window win(ui, QString());
    QLineEdit* box = win.box("txtETA1Start");
    QLineEdit* next = win.box("txtETA1End");

    // Covers the two ways to finish typing: Enter, with the focus staying in the box, and moving
    // on to the next box.
    struct Case {
        const char* typed;
        bool byEnter; // else by leaving the box
        const char* shown;
    };
    // The text "1" is no date but is the start of many, so it may be refused only at the end.
    // 3/32/2005 has the full shape of a date and still must wait until the box is left.
    const Case cases[] = {
        {"3/31/2005", true, "3/31/2005"},
        {"03312005", true, "3/31/2005"},
        {"2005-03-31", false, "3/31/2005"},
        {"03/31/05", false, "3/31/2005"},
        {"1", true, ""},
        {"3/32/2005", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setFocus(Qt::TabFocusReason);
        // The first key replaces the selected text. Without this the typed date would be added to
        // the one the last case left in the box.
        box->selectAll();
        ui.clear();
        keyClicks(box, QLatin1String(c.typed));
        // Nothing is said while the user types.
        EXPECT_EQ(s(box->text()), c.typed);
        EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        if (c.byEnter)
            keyClick(box, Qt::Key_Return);
        else
            win.leave(box, next);
        EXPECT_EQ(s(box->text()), c.shown);
        // An empty expected text marks a date that is refused.
        if (*c.shown) {
            EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        } else {
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(s(ui.last().text), "Please enter a valid date.");
            EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        }
    }

    // Typing ended by a click on the calendar button: the calendar starts at the typed date.
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    keyClicks(box, QStringLiteral("03312005"));
    QDate startedAt;
    onNextModal([&startedAt](QWidget* modal) {
        startedAt = modal->findChild<QCalendarWidget*>(QStringLiteral("calSelect"))->selectedDate();
        keyClick(modal, Qt::Key_Escape);
    });
    // click() leaves the focus in the date box, so the box has had no focus-out yet. The button's
    // handler has to take up the typed text itself before it opens the calendar. If the action
    // above did not run, startedAt stays an invalid date and the check below fails.
    win.get<QToolButton>("Picture2")->click();
    EXPECT_EQ(startedAt, QDate(2005, 3, 31));
    EXPECT_EQ(s(box->text()), "3/31/2005");

    // Typing not yet checked is checked by Sign In, and a refused date stops the sign-in.
    ui.clear();
    QLineEdit* cdStart = win.box("txtETA2Start");
    cdStart->setFocus(Qt::TabFocusReason);
    cdStart->selectAll();
    keyClicks(cdStart, QStringLiteral("2/30/2005"));
    // click() and not press(): the date box keeps the focus, so the check can come only from the
    // sign-in itself. Exactly one message means that the refusal is not followed by a second one.
    win.button("cmdsignin")->click();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(s(ui.last().text), "Please enter a valid date.");
    EXPECT_EQ(s(cdStart->text()), "");
    EXPECT_TRUE(win.w->isVisible());
    // The refusal comes before any menu item is touched.
    EXPECT_TRUE(ui.menus.isEmpty());
    EXPECT_EQ(rowValue(1, QStringLiteral("Period")).toInt(), 200201);
}

TEST_P(BothBackends, AWindowWhoseStartLiesAfterItsEndIsRefusedBeforeAnythingIsStored)
{
    struct Case {
        const char* start;
        const char* end;
        const char* message;
    };
    // One wrong window per case, with the other two left at their defaults, so each message has to
    // name the right window and quote its two dates.
    const Case cases[] = {
        {"txtETA1Start", "txtETA1End",
         "The start date of ETA9002 A,B and E (12/17/2026) lies after its end date (3/31/2005)."},
        {"txtETA2Start", "txtETA2End",
         "The start date of ETA9002 C/D EER (12/17/2026) lies after its end date (3/31/2005)."},
        {"txtETA3Start", "txtETA3end",
         "The start date of ETA9002 C/D Retention (12/17/2026) lies after its end date (3/31/2005)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // A new recorder and session for each case, because every case ends with a successful
        // sign-in that changes both the stored row and the program's values.
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        Window win(ui, QString());
        // Read before the dates are changed, to compare with after the refusal. For the C/D and
        // retention cases it shows that the rest of the row was not written either.
        const QVariant storedStart = rowValue(1, QStringLiteral("rptA&BStartDt"));
        win.box(c.start)->setText(QStringLiteral("12/17/2026"));
        win.box(c.end)->setText(QStringLiteral("3/31/2005"));
        // Setting the dates may have recorded something. From here on, one message must come from
        // the button alone.
        ui.clear();
        press(win.button("cmdsignin"));
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(s(ui.last().text), c.message);
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        EXPECT_TRUE(win.w->isVisible());
        EXPECT_TRUE(ui.menus.isEmpty());
        EXPECT_TRUE(win.caption.isEmpty());
        EXPECT_TRUE(ui.status.isEmpty());
        EXPECT_EQ(s(G().gReportingPeriodStart), "");
        EXPECT_EQ(rowValue(1, QStringLiteral("rptA&BStartDt")), storedStart);

        // Put right (a window of one day), the same window signs in.
        win.box(c.start)->setText(QStringLiteral("3/31/2005"));
        ui.clear();
        press(win.button("cmdsignin"));
        EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        EXPECT_FALSE(win.w->isVisible());
    }
}

TEST_P(BothBackends, CalendarButtonFillsAnEmptyBoxWithTodayOnEsc)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    Window win(ui, QString());
    QLineEdit* box = win.box("txtETA1End");
    box->clear();

    QString title;
    // Esc closes the calendar but does not give up the choice: the date shown is still handed
    // back. For an empty box that is today.
    onNextModal([&title](QWidget* modal) {
        title = modal->windowTitle();
        keyClick(modal, Qt::Key_Escape);
    });
    win.get<QToolButton>("Picture3")->click();
    EXPECT_EQ(s(title), "U004 - Calendar");
    EXPECT_EQ(s(box->text()), s(ShortDateText(QDate::currentDate())));

    // From a filled box: three days on with the arrow key, then Enter.
    QLineEdit* start = win.box("txtETA1Start");
    onNextModal([](QWidget* modal) {
        auto* calendar = modal->findChild<QCalendarWidget*>(QStringLiteral("calSelect"));
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->selectedDate(), QDate(2002, 7, 1));
        // Keys are sent to the table inside the calendar widget, which is where they arrive when
        // the user moves over the days.
        QWidget* view = calendar->findChild<QTableView*>();
        // Three days on from 7/1/2002 give 7/4/2002, and Enter then closes the calendar with that
        // date.
        for (int i = 0; i < 3; ++i)
            keyClick(view, Qt::Key_Right);
        keyClick(view, Qt::Key_Return);
    });
    win.get<QToolButton>("Picture2")->click();
    EXPECT_EQ(s(start->text()), "7/4/2002");
    EXPECT_FALSE(ui.busy_);
    // Not cleared since the start of the test, so this also shows that emptying a date box brings
    // no complaint.
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
}

TEST_P(BothBackends, AnotherWorkstationsImportMarkWarnsAndDisablesTheImport)
{
    struct Case {
        const char* name;
        QString importWS;
        bool warning;
    };
    // The other workstation's name has an apostrophe, which must come through storing and showing
    // unharmed. A mark with this workstation's own name brings no warning, and the program's
    // import values stay at 0 and empty.
    const Case cases[] = {
        {"another workstation", QStringLiteral("OTHER-WS'1"), true},
        {"this workstation", GetWorkstationName(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        // Set before the window is opened, since the mark is looked at while the window loads.
        run(QStringLiteral("update tblsystem set ImportFlag = -1, ImportWS = ? where PopType = 1"), {c.importWS});
        ui.clear();
        Window win(ui, QString());
        if (c.warning) {
            ASSERT_EQ(ui.messages.size(), 1);
            EXPECT_EQ(s(ui.last().text),
                      "Warning import of extract file is in progress.  On workstation " + s(c.importWS));
            EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
            // The default of true makes this fail unless the item was really switched off.
            EXPECT_FALSE(ui.menus.value(QStringLiteral("mnuImpDat(0)"), true));
            EXPECT_EQ(G().gImportFlag, -1);
            EXPECT_EQ(s(G().gImportWS), s(c.importWS));
        } else {
            EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
            EXPECT_FALSE(ui.menus.contains(QStringLiteral("mnuImpDat(0)")));
            EXPECT_EQ(G().gImportFlag, 0);
            EXPECT_EQ(s(G().gImportWS), "");
        }

        // No import of the population runs (none holds its lock): the sign-in clears the
        // mark in the row, whoever set it, and the import item works again.
        press(win.button("cmdsignin"));
        EXPECT_EQ(rowValue(1, QStringLiteral("ImportFlag")).toInt(), 0);
        EXPECT_EQ(s(rowValue(1, QStringLiteral("ImportWS")).toString()), "");
        // mnuImpData(0) and mnuImpDat(0) are two separate items, and both have to be on after the
        // sign-in.
        EXPECT_TRUE(ui.menus.value(QStringLiteral("mnuImpData(0)")));
        EXPECT_TRUE(ui.menus.value(QStringLiteral("mnuImpDat(0)")));
        EXPECT_EQ(G().gImportFlag, 0);
    }
}

TEST_P(BothBackends, ChangeModeLoadsEachPopulationsRowAndListsAndSaves)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    run(QStringLiteral("update tblsystem set office = 'North', casemgr = 'Smith', userfield = '' where PopType = 1"));
    // The doubled apostrophe is SQL's way to write one, so the stored office is O'Brien.
    run(QStringLiteral("update tblsystem set Period = 200302, state = 'PA', office = 'O''Brien', casemgr = '', "
                       "userfield = 'U2' where PopType = 2"));
    // Type, office, case manager and user field of each row. The rows are out of alphabetical
    // order, repeat Smith and have gaps, so the expected lists show sorting, removal of duplicates
    // and skipping of Nulls. The S1 rows feed the lists of population 1 and the S2 rows those of
    // population 2.
    const char* support[][4] = {
        {"S1", "North", "Smith", "A"},  {"S1", "South", "Jones", nullptr}, {"S1", nullptr, "Smith", "B"},
        {"S2", "O'Brien", "Kay", "U2"}, {"S2", "East", nullptr, "U3"},
    };
    for (const auto& r : support)
        run(QStringLiteral("insert into tblsupport (sType, Office, CaseMgr, userfield) values (?, ?, ?, ?)"),
            {QLatin1String(r[0]), r[1] ? QVariant(QLatin1String(r[1])) : QVariant(QMetaType::fromType<QString>()),
             r[2] ? QVariant(QLatin1String(r[2])) : QVariant(QMetaType::fromType<QString>()),
             r[3] ? QVariant(QLatin1String(r[3])) : QVariant(QMetaType::fromType<QString>())});
    // Signed in for population 1 with the choices of its row.
    {
        // In a block of its own, so that the sign-in window is gone before the change window opens
        // over the same values.
        Window signIn(ui, QString());
        press(signIn.button("cmdsignin"));
        ASSERT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        ASSERT_EQ(s(G().gPopType), "1");
    }

    Window win(ui, QStringLiteral("1"));
    EXPECT_EQ(s(win.w->windowTitle()), "U003r - Change Reporting Options");
    EXPECT_EQ(s(win.button("cmdsignin")->text()), "Save");
    EXPECT_FALSE(win.button("cmdexit")->isEnabled());
    EXPECT_TRUE(win.get<QGroupBox>("Frame3")->isVisible());
    EXPECT_EQ(win.get<QGroupBox>("Frame1")->geometry(), QRect(56, 376, 241, 49));
    // 6960 / 15 = 464. The window is taller than for signing in because the frame with the filter
    // lists is shown.
    EXPECT_EQ(win.w->size(), QSize(387, 464)); // 5805 x 6960 twips

    auto items = [](QComboBox* l) {
        QStringList texts;
        for (int i = 0; i < l->count(); ++i)
            texts << l->itemText(i);
        return texts;
    };
    // Compares all that depends on the population in one go. It is called after the window opens
    // and after each switch, so a value left over from the other population would show.
    auto expectPopulation = [&](const char* period, const char* state, QStringList offices, const char* office,
                                const char* caseMgr, const char* userField) {
        EXPECT_EQ(s(win.box("txtperiod")->text()), period);
        EXPECT_EQ(s(win.box("txtstate")->text()), state);
        EXPECT_EQ(items(win.list("cboOffice")), offices);
        EXPECT_EQ(s(win.list("cboOffice")->currentText()), office);
        EXPECT_EQ(s(win.list("cboCaseMgr")->currentText()), caseMgr);
        EXPECT_EQ(s(win.list("cboUserField")->currentText()), userField);
    };
    expectPopulation("200201", "NJ", {"North", "South"}, "North", "Smith", "");
    EXPECT_EQ(items(win.list("cboCaseMgr")), (QStringList{"Jones", "Smith"}));
    EXPECT_EQ(items(win.list("cboUserField")), (QStringList{"A", "B"}));

    win.choose("cboPopulation", QStringLiteral("2- 9002 E"));
    expectPopulation("200302", "PA", {"East", "O'Brien"}, "O'Brien", "", "U2");
    EXPECT_EQ(win.list("cboPopulation")->currentIndex(), 1);
    EXPECT_EQ(s(G().gPrevPopType), "1"); // until the Save

    // Going back must bring the first row's choices again and not keep those of population 2.
    win.choose("cboPopulation", QStringLiteral("1- 9002 A-D, VETS 200 A-C"));
    expectPopulation("200201", "NJ", {"North", "South"}, "North", "Smith", "");

    // Typed filter choices, one with an apostrophe, are saved and filter exactly on them.
    win.list("cboOffice")->setEditText(QStringLiteral("Rand"));
    win.list("cboCaseMgr")->setEditText(QStringLiteral("O'Neil"));
    press(win.button("cmdsignin"));
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
    EXPECT_FALSE(win.w->isVisible());
    // Saving empties the mode text, just as closing the window does.
    EXPECT_EQ(s(MainWindowTag()), "");
    EXPECT_EQ(s(rowValue(1, QStringLiteral("office")).toString()), "Rand");
    EXPECT_EQ(s(rowValue(1, QStringLiteral("tempcasemgr")).toString()), "O'Neil");
    // The filter doubles the apostrophe because it is used as SQL, while the text for the user
    // shows it once. The user field is empty and adds no condition. The blank at the end is part
    // of the expected text.
    EXPECT_EQ(s(G().gRecFilter), "Office='Rand' and CaseMgr='O''Neil' ");
    EXPECT_EQ(s(G().gRecFilterText), "Office = Rand and CaseMgr = O'Neil ");
    EXPECT_EQ(s(ui.status.value(5)), "Filter (ON)");
}

namespace {

// Every program-wide value a sign-in sets, by name, to compare a whole sign-in at once.
QMap<QString, QString> programValues()
{
    const ProgramValues& g = G();
    // An invalid date becomes an empty text, so unset dates compare equal as well.
    auto date = [](const QDate& d) { return d.toString(Qt::ISODate); };
    return {{"gPopType", g.gPopType},
            {"gPrevPopType", g.gPrevPopType},
            {"gPeriod", g.gPeriod},
            {"gProgramYear", g.gProgramYear},
            {"gReportingPeriodStart", g.gReportingPeriodStart},
            {"gReportingPeriodEnd", g.gReportingPeriodEnd},
            {"gRptPeriodEndYmd", g.gRptPeriodEndYmd},
            {"gRptABStart", date(g.gRptABStart)},
            {"gRptABEnd", date(g.gRptABEnd)},
            {"gRptCDStart", g.gRptCDStart},
            {"gRptCDEnd", g.gRptCDEnd},
            {"gRptCDRetStart", g.gRptCDRetStart},
            {"gRptCDRetEnd", g.gRptCDRetEnd},
            {"gQtr",
             QStringList{date(g.gQtr1Start), date(g.gQtr1End), date(g.gQtr2Start), date(g.gQtr2End), date(g.gQtr3Start),
                         date(g.gQtr3End), date(g.gQtr4Start), date(g.gQtr4End)}
                 .join(QLatin1Char(' '))},
            {"gState", g.gState},
            {"gRecFilter", g.gRecFilter},
            {"gRecFilterText", g.gRecFilterText},
            {"gFilter", QStringList{g.gFilterOffice, g.gFilterCaseMgr, g.gFilterUserField}.join(QLatin1Char('|'))},
            {"gWSID", g.gWSID},
            {"gSourceFieldCount", QString::number(g.gSourceFieldCount)},
            {"gImportFlag", QString::number(g.gImportFlag)},
            {"gImportWS", g.gImportWS},
            {"gSavedOffice", g.gSavedOffice},
            {"gSavedCaseMgr", g.gSavedCaseMgr},
            {"gUserField", g.gUserField}};
}

} // namespace

TEST_P(BothBackends, ChangeModeChangesTheProgramOnlyWhenSaved)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    run(QStringLiteral("update tblsystem set Period = 200302, state = 'PA', office = 'East', casemgr = '', "
                       "userfield = '' where PopType = 2"));
    // Set before the window opens, because it decides which population's row is shown first.
    G().gPopType = QStringLiteral("2"); // as after an earlier sign-in for job openings
    {
        Window signIn(ui, QString());
        press(signIn.button("cmdsignin"));
        ASSERT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        ASSERT_EQ(s(signIn.caption), "Quazeni - Data Validation System (For Population 2 -  9002 E)");
    }
    // Changed after the sign-in and different from population 2's row in each of these options. If
    // loading the row changed a program value early, the comparison with the snapshot would show
    // it.
    run(QStringLiteral("update tblsystem set Period = 200303, state = 'NY', office = 'West', casemgr = 'Smith', "
                       "userfield = '' where PopType = 1"));
    const QMap<QString, QString> signedIn = programValues();
    ASSERT_EQ(s(signedIn["gPopType"]), "2");
    ASSERT_EQ(s(signedIn["gRecFilter"]), "Office='East' ");
    // Copies and not references, since the recorder's maps go on changing with the windows below.
    const QMap<QString, bool> menus = ui.menus;
    const QMap<QString, bool> checks = ui.checks;
    const QMap<int, QString> status = ui.status;

    // Population 1 picked, its options loaded, and the window closed by its close box.
    {
        Window change(ui, QStringLiteral("1"));
        change.choose("cboPopulation", QStringLiteral("1- 9002 A-D, VETS 200 A-C"));
        ASSERT_EQ(s(change.box("txtstate")->text()), "NY");
        ASSERT_EQ(s(change.list("cboOffice")->currentText()), "West");
        change.choose("cboPeriod", QStringLiteral("200303"));
        // Closed without Save, after both the population and the quarter were changed in the
        // window. Up to here the choices may live in the controls alone.
        change.w->close();
        EXPECT_EQ(programValues(), signedIn);
        EXPECT_EQ(ui.menus, menus);
        EXPECT_EQ(ui.checks, checks);
        EXPECT_EQ(ui.status, status);
        EXPECT_TRUE(change.caption.isEmpty());
        EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
    }

    // Picked again and saved: every value follows population 1.
    Window change(ui, QStringLiteral("1"));
    // The new window starts at PA, population 2's state, so the choice given up above was not
    // remembered.
    ASSERT_EQ(s(change.box("txtstate")->text()), "PA");
    change.choose("cboPopulation", QStringLiteral("1- 9002 A-D, VETS 200 A-C"));
    press(change.button("cmdsignin"));
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
    const ProgramValues& g = G();
    EXPECT_EQ(s(g.gPopType), "1");
    EXPECT_EQ(s(g.gPrevPopType), "1");
    EXPECT_EQ(s(g.gPeriod), "200303");
    EXPECT_EQ(s(g.gReportingPeriodStart), "1/1/2004");
    EXPECT_EQ(s(g.gState), "NY");
    // Both parts are joined with "and". At the first sign-in the case manager was empty and the
    // filter held the office alone.
    EXPECT_EQ(s(g.gRecFilter), "Office='West' and CaseMgr='Smith' ");
    EXPECT_EQ(s(change.caption), "Quazeni - Data Validation System (For Population 1 -  9002 A-D, VETS 200 A-C)");
    EXPECT_TRUE(ui.menus.value(QStringLiteral("mnuRptVal(0)")));
    EXPECT_FALSE(ui.menus.value(QStringLiteral("mnuRptVala(6)"), true));
    EXPECT_EQ(s(ui.status.value(2)), "Reporting Period - 1/1/2004 - 3/31/2004 (200303)");
    EXPECT_EQ(s(ui.status.value(5)), "Filter (ON)");
}

TEST_P(BothBackends, ASignInWhoseStatementsFailLeavesTheProgramAsItWas)
{
    // The back ends differ in how a lock is waited for, in the trigger syntax, and in having a
    // session that can be ended.
    const bool server = GetParam() == Backend::Server;
    enum class Fault {
        Locked,        // another connection holds the row past this one's wait
        SessionEnds,   // the server ends the program's session
        LaterRefused   // the database refuses the import mark's update, after the row's
    };
    struct Case {
        const char* name;
        Fault fault;
        bool sessionEnds = false;
    };
    std::vector<Case> cases = {{"the database locked", Fault::Locked},
                               {"a later statement refused", Fault::LaterRefused}};
    // Only the server keeps a session that another connection can end.
    if (server)
        cases.push_back({"the session ended", Fault::SessionEnds, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUserInterface ui;
        BackendSession session(GetParam(), ui);
        // On the desktop this program waits a moment only for a lock another connection holds.
        const QString shortWait = session.dsn() + QStringLiteral("_wait");
        if (!server) {
            AddSqliteDsn(shortWait, session.databaseFile(), 200);
            QString error;
            // Here false is the good result; the error text is printed otherwise.
            ASSERT_FALSE(OpenDb(ui, shortWait, &error)) << s(error);
        }
        run(QStringLiteral("update tblsystem set Period = 200302, state = 'PA', office = 'East' where PopType = 2"));
        G().gPopType = QStringLiteral("2"); // the sign-in window then shows job openings
        Window first(ui, QString());
        press(first.button("cmdsignin"));
        ASSERT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        ASSERT_EQ(s(first.caption), "Quazeni - Data Validation System (For Population 2 -  9002 E)");

        // Signing in again, for job seekers, as after a switch of the database.
        Window again(ui, QString());
        again.choose("cboPopulation", QStringLiteral("1- 9002 A-D, VETS 200 A-C"));
        again.choose("cboPeriod", QStringLiteral("200303"));
        // Taken after the choices and right before the fault is set up, so any difference later
        // comes from the failed sign-in.
        const QMap<QString, QString> values = programValues();
        const QMap<QString, bool> menus = ui.menus;
        const QMap<int, QString> status = ui.status;
        const QVariant storedPeriod = rowValue(1, QStringLiteral("Period"));

        // Declared before the transaction that uses it, so on leaving the block the transaction is
        // destroyed while its connection still exists.
        Connection other;
        std::unique_ptr<Transaction> holding;
        if (c.sessionEnds) {
            Recordset rs;
            QString error;
            // Asked on the program's own connection, so the answer is the number of the very
            // session that is to be ended. The ending is then done through the administration
            // connection.
            ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select pg_backend_pid() as pid"), {}, &error)) << s(error);
            ASSERT_TRUE(PgDatabase::Admin(QStringLiteral("select pg_terminate_backend(%1)").arg(rs.value(0).toInt())));
        } else if (c.fault == Fault::LaterRefused) {
            // The trigger fires only for updates that name importflag. The row's own update goes
            // through first and the later one fails, so the sign-in has something to undo. In
            // SQLite, raise(abort) undoes just the failing statement and leaves the earlier update
            // to the program's rollback.
            if (server) {
                run(QStringLiteral("create function refuse_mark() returns trigger language plpgsql as "
                                   "$$ begin raise exception 'mark refused'; end $$"));
                run(QStringLiteral("create trigger refuse_mark before update of importflag on tblsystem "
                                   "for each row execute function refuse_mark()"));
            } else {
                run(QStringLiteral("create trigger refuse_mark before update of importflag on tblsystem "
                                   "begin select raise(abort, 'mark refused'); end"));
            }
        } else {
            QString error;
            ASSERT_TRUE(other.open(session.dsn(), G().settings.loginUser, G().settings.loginPassword, 35, &error))
                << s(error);
            holding = std::make_unique<Transaction>(other);
            // Sets a column to itself: nothing changes in the row, but the lock is taken and held
            // until the transaction ends. On the server that is a lock on the row, on the desktop
            // one on the whole database file.
            ASSERT_TRUE(other.execute(QStringLiteral("update tblsystem set showtips = showtips where PopType = 1")));
            if (server)
                run(QStringLiteral("set lock_timeout = 200"));
        }
        // Clears the messages alone. The recorded menus and status texts must stay, as they are
        // compared with the copies below.
        ui.messages.clear();
        press(again.button("cmdsignin"));
        ASSERT_EQ(ui.messages.size(), 1) << s(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        if (c.sessionEnds)
            EXPECT_EQ(s(ui.last().text), s(LostConnectionText(session.dsn())));
        // The database's own reason has to reach the user within the message.
        if (c.fault == Fault::LaterRefused)
            EXPECT_TRUE(ui.last().text.contains(QStringLiteral("mark refused"))) << s(ui.last().text);
        EXPECT_TRUE(again.w->isVisible());
        EXPECT_TRUE(again.caption.isEmpty()) << s(again.caption);
        EXPECT_EQ(again.tipWindows, 0);
        EXPECT_EQ(programValues(), values);
        EXPECT_EQ(ui.status, status);
        if (c.sessionEnds) {
            // Items may go off once the connection is known to be lost; none comes on.
            for (auto it = ui.menus.cbegin(); it != ui.menus.cend(); ++it)
                EXPECT_TRUE(!it.value() || menus.value(it.key())) << s(it.key());
            // The program's session is gone, so the retry below has no connection to run on.
            continue;
        }
        EXPECT_EQ(ui.menus, menus);

        // The stored row is as it was; once the other connection has let go (or the
        // database takes the mark again), the same window signs in.
        holding.reset();
        // In the refused case the row's update had already run, so an unchanged quarter shows that
        // it was rolled back together with the failed one.
        EXPECT_EQ(rowValue(1, QStringLiteral("Period")), storedPeriod);
        if (c.fault == Fault::LaterRefused)
            run(QStringLiteral("drop trigger refuse_mark") + (server ? QStringLiteral(" on tblsystem") : QString()));
        ui.messages.clear();
        press(again.button("cmdsignin"));
        EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
        EXPECT_EQ(s(again.caption), "Quazeni - Data Validation System (For Population 1 -  9002 A-D, VETS 200 A-C)");
        EXPECT_EQ(s(G().gPopType), "1");
        EXPECT_EQ(s(G().gPeriod), "200303");
        if (!server)
            RemoveDsn(shortWait);
    }
}

TEST_P(BothBackends, StoredQuarterMissingFromTheScheduleIsKeptUnlessTheListIsLeft)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // The list begins at 200201, so this quarter has no entry in it.
    run(QStringLiteral("update tblsystem set Period = 199901 where PopType = 1"));
    Window win(ui, QString());
    // The list falls back to its first entry while the box keeps the stored quarter. The two
    // disagree on purpose, and the sign-in goes by the box.
    EXPECT_EQ(s(win.list("cboPeriod")->currentText()), "200201");
    EXPECT_EQ(s(win.box("txtperiod")->text()), "199901");

    press(win.button("cmdsignin"));
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
    EXPECT_EQ(rowValue(1, QStringLiteral("Period")).toInt(), 199901);
    // Quarter 1 of 1999 runs from July to September 1999, although the schedule has no dates for
    // it.
    EXPECT_EQ(s(ui.status.value(2)), "Reporting Period - 7/1/1999 - 9/30/1999 (199901)");
}

TEST_P(BothBackends, QuarterWithoutRetentionDefaultsStoresNullRetention)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    const Dialect d = Dialect::current();
    // The two-argument form of arg() fills both places in one pass, so text in the first name
    // cannot be taken for the second place.
    run(QStringLiteral("update tblReportingSchedule set %1 = null, %2 = null where Period = 200401")
            .arg(d.name(QStringLiteral("RptC&DRETStartDt")), d.name(QStringLiteral("RptC&DRETendDt"))));
    Window win(ui, QString());
    win.choose("cboPeriod", QStringLiteral("200401"));
    EXPECT_EQ(win.dates(), (QStringList{"7/1/2004", "9/30/2004", "10/1/2003", "12/31/2003", "", ""}));

    press(win.button("cmdsignin"));
    EXPECT_TRUE(ui.messages.isEmpty()) << s(ui.texts().join(QLatin1Char('|')));
    // Null and not an empty text, since neither retention date is there.
    EXPECT_TRUE(rowValue(1, QStringLiteral("RptC&DStartDtRetention")).isNull());
    EXPECT_TRUE(rowValue(1, QStringLiteral("RptC&DEndDtRetention")).isNull());
    EXPECT_EQ(rowValue(1, QStringLiteral("Period")).toInt(), 200401);
    // No retention start: the sample windows follow the reporting period.
    EXPECT_EQ(G().gQtr1Start, QDate(2004, 7, 1));
    // Four quarters from the start of the reporting period: 7/1/2004 to 6/30/2005.
    EXPECT_EQ(G().gQtr4End, QDate(2005, 6, 30));
}

TEST_P(BothBackends, ExitEndsTheProgramInSignInMode)
{
    RecordingUserInterface ui;
    BackendSession session(GetParam(), ui);
    Window win(ui, QString());
    // The end of the program reaches the test as an exception, so the test process itself goes on.
    EXPECT_THROW(win.button("cmdexit")->click(), ProgramEnded);

    // Closing the change-mode window by its close box empties the mode text.
    Window change(ui, QStringLiteral("1"));
    // The mode text is there while the window is open, which makes the empty text after close()
    // mean something.
    EXPECT_EQ(s(MainWindowTag()), "1");
    change.w->close();
    EXPECT_EQ(s(MainWindowTag()), "");
}

TEST(Calendar, KeysMoveTheDateShown)
{
    struct Case {
        const char* start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QDate shown;
    };
    // Left and Right move by a day; Up goes a week forward and Down a week back, so 1/31 becomes
    // 2/7 or 1/24. Page Up and Page Down move a month, or a year with Shift, and the day is cut to
    // the month's length: 1/31 becomes 2/28. Ctrl with Page Up and Shift with Left change nothing.
    const Case cases[] = {
        {"1/31/2003", Qt::Key_Left, Qt::NoModifier, QDate(2003, 1, 30)},
        {"1/31/2003", Qt::Key_Right, Qt::NoModifier, QDate(2003, 2, 1)},
        {"1/31/2003", Qt::Key_Up, Qt::NoModifier, QDate(2003, 2, 7)},
        {"1/31/2003", Qt::Key_Down, Qt::NoModifier, QDate(2003, 1, 24)},
        {"1/31/2003", Qt::Key_PageDown, Qt::NoModifier, QDate(2003, 2, 28)},
        {"1/15/2003", Qt::Key_PageUp, Qt::NoModifier, QDate(2002, 12, 15)},
        {"12/15/2003", Qt::Key_PageDown, Qt::NoModifier, QDate(2004, 1, 15)},
        {"1/15/2003", Qt::Key_PageUp, Qt::ShiftModifier, QDate(2002, 1, 15)},
        {"1/15/2003", Qt::Key_PageDown, Qt::ShiftModifier, QDate(2004, 1, 15)},
        {"1/15/2003", Qt::Key_PageUp, Qt::ControlModifier, QDate(2003, 1, 15)},
        {"1/15/2003", Qt::Key_Left, Qt::ShiftModifier, QDate(2003, 1, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " key " + std::to_string(c.key) + " mods "
                     + std::to_string(int(c.modifiers)));
        RecordingUserInterface ui;
        // The exchange text carries the date in and out. It is declared before the window and has
        // to outlive it, because closing the window writes to it.
        QString exchange = QLatin1String(c.start);
        CalendarWindow window(exchange, ui);
        EXPECT_EQ(s(window.objectName()), "U004");
        window.show();
        QWidget* view = window.calendar()->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        keyClick(view, c.key, c.modifiers);
        EXPECT_EQ(window.calendar()->selectedDate(), c.shown);
        // Moving about does not choose a date; the window stays open until it is closed.
        EXPECT_TRUE(window.isVisible());
        // However the window closes, the exchange text takes the date shown.
        window.close();
        EXPECT_EQ(s(exchange), s(ShortDateText(c.shown)));
        EXPECT_TRUE(ui.messages.isEmpty());
    }
}

TEST(Calendar, MonthAndYearArePickedInTheNavigationBar)
{
    RecordingUserInterface ui;
    QString exchange = QStringLiteral("12/17/2026");
    CalendarWindow window(exchange, ui);
    window.show();
    QApplication::setActiveWindow(&window);
    QCalendarWidget* calendar = window.calendar();

    // The year: a click on it, the year typed, Enter. The window stays open.
    auto* yearButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_NE(yearButton, nullptr);
    ASSERT_NE(yearEdit, nullptr);
    yearButton->click();
    ASSERT_TRUE(yearEdit->isVisible());
    // The first digit replaces the whole year shown, so 2026 becomes 2005. Enter then belongs to
    // the year box and must not close the window, as Enter on the days does.
    keyClicks(yearEdit, QStringLiteral("2005"));
    keyClick(yearEdit, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(yearEdit->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2005, 12, 17));

    // While the year box is open the arrow keys step the year, not the day; Esc takes the
    // year back and leaves the window open.
    yearButton->click();
    keyClick(yearEdit, Qt::Key_Up);
    // The box shows 2006 but the date is still in 2005: the year is taken over with Enter, and Esc
    // drops it.
    EXPECT_EQ(yearEdit->value(), 2006);
    EXPECT_EQ(calendar->selectedDate(), QDate(2005, 12, 17));
    keyClick(yearEdit, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2005, 12, 17));

    // The month, from the button's list; the day is kept where the month has it.
    auto* monthButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(monthButton, nullptr);
    ASSERT_NE(monthButton->menu(), nullptr);
    // Finds the entry by the month number in its data, so the test does not depend on the language
    // of the month names.
    auto pickMonth = [&](int month) {
        for (QAction* action : monthButton->menu()->actions())
            if (action->data().toInt() == month)
                action->trigger();
    };
    pickMonth(3);
    EXPECT_EQ(calendar->selectedDate(), QDate(2005, 3, 17));
    calendar->setSelectedDate(QDate(2005, 3, 31));
    // 2005 is not a leap year, so the 31st is cut to the 28th.
    pickMonth(2);
    EXPECT_EQ(calendar->selectedDate(), QDate(2005, 2, 28));

    // The bar's arrows move the date shown as Page Up and Page Down do.
    auto* previous = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
    ASSERT_NE(previous, nullptr);
    previous->click();
    // One month back from 2/28 is 1/28: the day that was cut does not come back as 31.
    EXPECT_EQ(calendar->selectedDate(), QDate(2005, 1, 28));

    // Enter on the days hands the date shown back.
    keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(s(exchange), "1/28/2005");
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(Calendar, ClickOnADayChoosesItAndABadStartKeepsToday)
{
    RecordingUserInterface ui;
    QString exchange = QStringLiteral("3/5/2004");
    CalendarWindow window(exchange, ui);
    window.show();
    auto* view = window.calendar()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QModelIndex day20;
    // The outer condition ends the search as soon as the day is found; the break leaves only the
    // inner loop.
    for (int row = 0; row < view->model()->rowCount() && !day20.isValid(); ++row)
        for (int col = 0; col < view->model()->columnCount(); ++col) {
            const QModelIndex index = view->model()->index(row, col);
            // The days of the neighbouring months in the grid are late or early ones, so "20" can
            // only be a day of March itself.
            if (index.data().toString() == QLatin1String("20")) {
                day20 = index;
                break;
            }
        }
    ASSERT_TRUE(day20.isValid());
    // visualRect() gives the cell in viewport coordinates, which is what the viewport expects.
    mouseClick(view->viewport(), view->visualRect(day20).center());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(s(exchange), "3/20/2004");

    QString bad = QStringLiteral("not a date");
    // The message comes while the window is being built, before it is shown. The window is still
    // usable and starts at today.
    CalendarWindow other(bad, ui);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
    EXPECT_EQ(other.calendar()->selectedDate(), QDate::currentDate());
}

// The empty prefix keeps the test names short, and BackendName supplies the ending that tells the
// two runs apart.
INSTANTIATE_TEST_SUITE_P(, BothBackends, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
