// The import window U011 driven offscreen through its controls: both modes, the file
// dialog (replaced by a chooser), Cancel with its question, the state of the controls
// while an import runs, Exit closing the windows an import makes stale, and the import
// mark cleared on close.
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/ui/Forms.h"
#include "db/Recordset.h"
#include "import/ui/ImportWindow.h"
#include "import/ui/SourceTableWindow.h"
#include "signin/SourceLayout.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ViewActions.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace qz;
using namespace qz::test;

namespace {

// Records every question and lets a test look at the window while the question is asked,
// that is, in the middle of an import.
class SnoopingUserInterface : public RecordingUserInterface {
public:
    // The hook runs first and the base class is called after it, so the hook sees the window as it
    // stands while the question is open, before an answer exists. The check on onAsk is needed
    // because calling an empty std::function throws std::bad_function_call.
    Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
               MessageIcon icon) override
    {
        if (onAsk)
            onAsk(text);
        return RecordingUserInterface::ask(text, title, buttons, defaultAnswer, icon);
    }
    std::function<void(const QString&)> onAsk;
};

// The question texts are compared whole, line break included. Which of the two reload questions
// appears tells the tests in which mode an import ran: this one for reported counts, the next one
// for an extract.
const QString kReportedQuestion = QStringLiteral("This process will reload the Reported Counts Table.\n"
                                                 "Press Yes to continue / No to stop");
const QString kExtractQuestion = QStringLiteral("This process will reload the Master Validation Table.\n"
                                                "Press Yes to continue / No to stop");
const QString kCancelQuestion = QStringLiteral("Press OK to continue or Cancel to abort");

// QZ_SOURCE_DIR has to be a macro for a string literal, since it is joined to the literal behind
// it at compile time. The fixtures are read straight from the source tree and are not copied into
// the session's folder.
QString reportedFixture(const char* name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/reported/") + QLatin1String(name);
}

QString text(QWidget* window, const char* label)
{
    return Control<QLabel>(window, label)->text();
}

// Makes `window` the active window and lets the window system run until `done` holds (at
// most a bounded number of turns).
void activate(QWidget* window, const std::function<bool()>& done)
{
    // Only asks for the activation. What the window does in answer to it is queued and happens in
    // the turns of the loop below.
    QApplication::setActiveWindow(window);
    // The condition is tested before each turn, so no turn is run when it already holds. A
    // condition that is never true spends all 200 turns, which gives something that must not
    // happen the time to happen. Running out of turns is not reported here; a caller has to assert
    // on the outcome itself.
    for (int i = 0; i < 200 && !done(); ++i)
        QApplication::processEvents();
}

// EXPECT_TRUE records a failed statement and goes on. ASSERT_TRUE could not stand here, because it
// returns without a value and this function has to return one.
int count(const QString& sql)
{
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
    return rs.value(0).toInt();
}

// A job-openings extract of `records` lines, every one valid.
QString writeOpeningsExtract(const QTemporaryDir& dir, int records)
{
    const QString path = dir.filePath(QStringLiteral("openings.txt"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= records; ++i)
        f.write(QStringLiteral("%1,20050115,FCJL,%2-1011,441110,E%3,North,CM%4,UF\r\n")
                    .arg(i)
                    .arg(11 + 2 * (i % 23))
                    .arg(i % 50)
                    .arg(i % 3)
                    .toLatin1());
    // The QFile closes when the function returns, which flushes the lines before an import reads
    // them. The file goes away with the caller's QTemporaryDir, so that has to outlive the import.
    return path;
}

// Answers the window's file dialog with `path`, counting the times it is shown.
void answerDialogWith(ImportWindow* window, const QString& path, int* shown)
{
    // The lambda holds its own copy of the path but only a pointer to the counter, so the counter
    // has to be alive whenever the window may still ask for a file. An empty path plays the part
    // of a dialog that was cancelled.
    window->setFileChooser([path, shown](QWidget*) {
        // The count goes up before the window has the path, so it shows that an import was offered
        // and not that it is over. Waits therefore also look at isImporting().
        ++*shown;
        return path;
    });
}

// What a sign-in for job openings sets that the extract import reads.
void signInForJobOpenings()
{
    // Population 2 is the one whose rows the extract tests count in tblQZMaster2 and whose mark
    // they read with importMark(2). The tests call this once their BackendSession exists.
    G().gPopType = QStringLiteral("2");
    G().gState = QStringLiteral("NJ");
    QString error;
    // A failure leaves only this function: the test that called it goes on, though it is marked as
    // failed.
    ASSERT_TRUE(LoadSourceFields(&error)) << error.toStdString();
}

// The import mark in one population's row of tblsystem: the flag is -1 while the mark is set and 0
// once it is cleared, and ws is the text stored beside it.
struct Mark {
    int flag;
    QString ws;
};

// Reads the row afresh at each call, so a test can compare the mark before and after a close. A
// null ImportWS comes out as an empty string, so a mark cleared to null and one cleared to '' look
// the same here.
Mark importMark(int population)
{
    Recordset rs;
    EXPECT_TRUE(rs.open(G().gConn,
                        QStringLiteral("select ImportFlag as f, ImportWS as w from tblsystem where PopType = ?"),
                        {population}));
    return {rs.value(0).toInt(), rs.value(1).toString()};
}

// Each test takes the back end from GetParam() and opens its own BackendSession on it, so no rows
// pass from one test to the next.
class ImportWin : public ::testing::TestWithParam<Backend> {
protected:
    // The tag belongs to the whole program and outlives a test. A "1" left behind by a test that
    // stopped at an ASSERT would open the next test's window in the mode for reported counts.
    void TearDown() override { MainWindowTag() = QString(); }
};

} // namespace

TEST_P(ImportWin, ReportedCountsModeImportsTheChosenFileAndLocksTheWindowMeanwhile)
{
    // Declared before the session and the window that are given it, so it is still there when the
    // session is destroyed.
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    // Selects the mode for reported counts. It has to be set before the window is made, since a
    // window keeps the mode it was opened in whatever the tag says later.
    MainWindowTag() = QStringLiteral("1");
    // The program folder holds the shipped animation.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_PROGRAM_DIR "/filecopy.gif"),
                            session.folder() + QStringLiteral("/filecopy.gif")));

    auto* window = new ImportWindow(ui, ReportCatalogue());
    // Becomes null when the window is deleted. The test looks at it after the import, before it
    // reads the labels through the plain pointer.
    QPointer<ImportWindow> alive(window);
    int chosen = 0;
    const QString path = reportedFixture("eta9002a.txt");
    answerDialogWith(window, path, &chosen);
    EXPECT_EQ(window->objectName(), QStringLiteral("U011"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("U011 -  Import File."));
    EXPECT_TRUE(Control<QPushButton>(window, "cmdExit")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(window, "cmdCancel")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(window, "anmAVI")->isVisible());

    // What the window shows while the import asks its question.
    struct During {
        // Each starting value is the opposite of what the checks below expect, and the two texts
        // start empty, so a hook that never ran fails those checks instead of passing unnoticed.
        bool exitEnabled = true, cancelEnabled = false, animationVisible = false, animationRunning = false;
        bool closed = true;
        QString label1, panel1;
    } during;
    ui.onAsk = [&](const QString&) {
        during.exitEnabled = Control<QPushButton>(window, "cmdExit")->isEnabled();
        during.cancelEnabled = Control<QPushButton>(window, "cmdCancel")->isEnabled();
        auto* animation = Control<QLabel>(window, "anmAVI");
        // isVisible() is true only when the window around the label is shown as well, which is why
        // show() has to come before the import.
        during.animationVisible = animation->isVisible();
        // The label has no movie until one is set, so the pointer is tested first. Asking for more
        // than one frame tells an animation from a still picture, which could also be started.
        during.animationRunning = animation->movie() && animation->movie()->state() == QMovie::Running
            && animation->movie()->frameCount() > 1;
        during.label1 = text(window, "Label1");
        during.panel1 = ui.status.value(1);
        // close() returns false when the window ignores the close event. Were the close accepted
        // here, the import would go on behind a closed window.
        during.closed = window->close(); // refused while the import runs
    };
    ui.answers = {Answer::Yes};
    window->show();
    // isImporting() is false before the import begins as well as after it ends, so it cannot end
    // the wait alone; the dialog must have been shown too.
    activate(window, [&] { return chosen > 0 && !window->isImporting(); });

    ASSERT_EQ(chosen, 1);
    EXPECT_FALSE(during.exitEnabled);
    EXPECT_TRUE(during.cancelEnabled);
    EXPECT_TRUE(during.animationVisible);
    EXPECT_TRUE(during.animationRunning);
    EXPECT_FALSE(during.closed);
    // The hook stored this while the question was open, so the label names the file before the
    // user has agreed to the reload.
    EXPECT_EQ(during.label1, QStringLiteral("Importing File: ") + path);
    EXPECT_EQ(during.panel1, QStringLiteral("Importing File. Please wait...."));

    ASSERT_EQ(ui.texts(), QStringList{kReportedQuestion});
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where rType = 'R' and progsrc = 4")), 17);
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(text(window, "Label1"), QStringLiteral("Importing File: ") + path);
    EXPECT_EQ(text(window, "Label2"), QStringLiteral("Done!"));
    EXPECT_TRUE(Control<QLabel>(window, "Label1")->isVisible());
    // The buttons have changed places. At the start both were enabled, during the import only
    // Cancel was, and now only Exit is.
    EXPECT_TRUE(Control<QPushButton>(window, "cmdExit")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(window, "cmdCancel")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(window, "anmAVI")->isVisible());
    EXPECT_TRUE(ui.status.value(1).isEmpty());
    EXPECT_FALSE(ui.busy_);

    // Closed after the import: the mode text goes back to empty.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(MainWindowTag().isEmpty());
}

TEST_P(ImportWin, CancellingTheDialogImportsNothing)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    // The mode tag stays empty here, which makes the window one for extract files.
    G().gPopType = QStringLiteral("1");
    // Stands on the stack, so nothing in this test may close it: a closed ImportWindow deletes
    // itself afterwards, as the tests with a QPointer show. Tests that close their window do not
    // put it on the stack.
    ImportWindow window(ui, ReportCatalogue());
    int chosen = 0;
    answerDialogWith(&window, QString(), &chosen);
    window.show();
    activate(&window, [&] { return chosen > 0 && !window.isImporting(); });

    ASSERT_EQ(chosen, 1);
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("No file has been selected."));
    // Without a file there is nothing to reload, so not even the question is asked.
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(Control<QPushButton>(&window, "cmdExit")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(&window, "anmAVI")->isVisible());
    EXPECT_TRUE(ui.status.value(1).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster1")), 0);
}

TEST_P(ImportWin, AWindowClosedBeforeItsImportBeganStartsNone)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    QPointer<ImportWindow> window(new ImportWindow(ui, ReportCatalogue()));
    int chosen = 0;
    answerDialogWith(window, QString(), &chosen);
    window->show();
    QApplication::setActiveWindow(window); // the activation queues the import
    // No event has been processed since the activation, so the queued import is still waiting when
    // the window closes.
    ASSERT_TRUE(window->close());
    // Gives the queued import twenty turns in which it could still start. The dialog's count
    // staying at 0 shows that it did not.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(chosen, 0);
    // A window that deletes itself does so through a DeferredDelete event, which processEvents()
    // called outside an event loop leaves in the queue. It has to be sent by hand before the
    // pointer can be expected to be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_P(ImportWin, ClosingWithoutAConnectionShowsNothing)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    QPointer<ImportWindow> window(new ImportWindow(ui, ReportCatalogue()));
    window->setFileChooser([](QWidget*) { return QString(); });
    window->show();
    activate(window, [&] { return !window->isImporting(); });
    // Closing the window clears the import mark, which needs the database. With the connection
    // gone the close must still be accepted, and the user must not get a message about it.
    G().gConn.close();
    EXPECT_TRUE(window->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(ImportWin, EveryActivationOffersAFurtherImportInTheModeTheWindowWasOpenedIn)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    MainWindowTag() = QStringLiteral("1");
    ImportWindow window(ui, ReportCatalogue());
    // The second file goes to another table than the first, so the two imports can be told apart
    // by the rows they leave.
    QStringList files = {reportedFixture("eta9002a.txt"), reportedFixture("eta9002b_then_d.txt")};
    int chosen = 0;
    // The index is the count before this call: the first dialog gets files[0] and leaves chosen at
    // 1. QStringList::value() gives an empty string past the end, so a third dialog would act as a
    // cancelled one and show up only in the count.
    window.setFileChooser([&](QWidget*) { return files.value(chosen++); });
    ui.answers = {Answer::Yes, Answer::Yes};
    window.show();
    activate(&window, [&] { return chosen == 1 && !window.isImporting(); });
    ASSERT_EQ(chosen, 1);

    // Another window opened meanwhile with the normal mode text, then back to this one.
    MainWindowTag() = QString();
    QWidget other;
    other.show();
    // The condition never holds, so all 200 turns are run. An import started by losing the
    // activation would have raised the count by then.
    activate(&other, [] { return false; });
    EXPECT_EQ(chosen, 1);
    activate(&window, [&] { return chosen == 2 && !window.isImporting(); });

    ASSERT_EQ(chosen, 2);
    // The second question is again the one for reported counts although the tag has been emptied
    // since, so the mode comes from the window and not from the tag.
    EXPECT_EQ(ui.texts(), QStringList({kReportedQuestion, kReportedQuestion}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002A where rType = 'R' and progsrc = 4")), 17);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002B where rType = 'R' and progsrc = 6")), 2);
    EXPECT_EQ(text(&window, "Label2"), QStringLiteral("Done!"));
}

TEST_P(ImportWin, ClosingAfterAFailedImportClearsThePopulationsImportMark)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    MainWindowTag() = QStringLiteral("1");
    // Has no where clause, so the rows of both populations are marked. The close may clear only
    // the row of population 1, and the other row is there to show that.
    ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set ImportFlag = -1, ImportWS = 'OTHER-PC'")));

    auto* window = new ImportWindow(ui, ReportCatalogue());
    QPointer<ImportWindow> alive(window);
    int chosen = 0;
    answerDialogWith(window, reportedFixture("bad_count.txt"), &chosen);
    ui.answers = {Answer::Yes};
    window->show();
    activate(window, [&] { return chosen && !window->isImporting(); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(text(window, "Label1"), QStringLiteral("Import Failed!"));
    // A failed import leaves the mark set, so the 0 found further down is the work of the close.
    EXPECT_EQ(importMark(1).flag, -1);

    EXPECT_TRUE(window->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(importMark(1).flag, 0);
    EXPECT_EQ(importMark(1).ws, QString());
    // The other population's mark is not this window's.
    EXPECT_EQ(importMark(2).flag, -1);
    EXPECT_EQ(importMark(2).ws, QStringLiteral("OTHER-PC"));
    EXPECT_TRUE(MainWindowTag().isEmpty());
}

TEST_P(ImportWin, ExitClosesTheWindowsAnImportMakesStale)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");

    QPointer<SourceTableWindow> sourceView(new SourceTableWindow(ui));
    sourceView->show();
    // Plain widgets with nothing but the object names to be recognised by. They are on the stack
    // and do not delete themselves, so a close merely hides them and isVisible() tells whether it
    // came.
    QWidget u006, u010, u003;
    u006.setObjectName(QStringLiteral("U006"));
    u010.setObjectName(QStringLiteral("U010"));
    u003.setObjectName(QStringLiteral("U003"));
    for (QWidget* w : {&u006, &u010, &u003})
        w->show();

    QPointer<ImportWindow> window(new ImportWindow(ui, ReportCatalogue()));
    int chosen = 0;
    answerDialogWith(window, QString(), &chosen);
    window->show();
    activate(window, [&] { return chosen && !window->isImporting(); });
    // The click runs the handler before it returns, but the windows that delete themselves are
    // gone only after the DeferredDelete events below.
    Control<QPushButton>(window, "cmdExit")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(sourceView.isNull());
    EXPECT_FALSE(u006.isVisible());
    EXPECT_FALSE(u010.isVisible());
    EXPECT_TRUE(u003.isVisible()); // not touched by an import
}

TEST_P(ImportWin, CancelOutsideAnImportOnlySetsTheFlagWhenAnsweredCancel)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    // The window is not shown, so it is not activated and no import starts: Cancel is pressed with
    // nothing running.
    ImportWindow window(ui, ReportCatalogue());
    struct Case {
        Answer answer;
        qint16 flag;
    };
    for (const Case& c : {Case{Answer::Ok, 0}, Case{Answer::Cancel, -1}}) {
        // The flag keeps its value between presses, so it is put back for each case. Answering OK
        // has to leave the 0, answering Cancel has to turn it into -1.
        G().gImportCancel = 0;
        ui.clear();
        ui.answers = {c.answer};
        Control<QPushButton>(&window, "cmdCancel")->click();
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.last().text, kCancelQuestion);
        EXPECT_EQ(ui.last().icon, MessageIcon::Exclamation);
        EXPECT_EQ(G().gImportCancel, c.flag);
    }
    // Cancel is the default button.
    G().gImportCancel = 0;
    ui.clear();
    // No answer has been queued, so the default answer handed over with the question decides. The
    // -1 shows that it is Cancel.
    Control<QPushButton>(&window, "cmdCancel")->click();
    EXPECT_EQ(G().gImportCancel, -1);
}

TEST_P(ImportWin, AWholeExtractImportOfJobOpenings)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    signInForJobOpenings();
    QTemporaryDir dir;
    const QString path = writeOpeningsExtract(dir, 5);

    ImportWindow window(ui, ReportCatalogue());
    int chosen = 0;
    answerDialogWith(&window, path, &chosen);
    ui.answers = {Answer::Yes};
    window.show();
    activate(&window, [&] { return chosen && !window.isImporting(); });

    ASSERT_TRUE(chosen);
    ASSERT_FALSE(ui.messages.isEmpty());
    // Only the first message is fixed, since the import may report more once the question is
    // answered.
    EXPECT_EQ(ui.messages.first().text, kExtractQuestion);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster2")), 5);
    EXPECT_EQ(text(&window, "Label1"), QStringLiteral("Import Complete."));
    // The label goes on after the number, so only its beginning is compared. The count of rows
    // above settles that the number is 5 and not, say, 50.
    EXPECT_TRUE(text(&window, "Label2").startsWith(QStringLiteral("Number of Records Imported: 5")))
        << text(&window, "Label2").toStdString();
    EXPECT_TRUE(Control<QPushButton>(&window, "cmdExit")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(&window, "cmdCancel")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(&window, "anmAVI")->isVisible());
    EXPECT_TRUE(ui.status.value(1).isEmpty());
    EXPECT_FALSE(ui.busy_);
    // A completed import clears the mark itself: the window is still open at this point. After a
    // failed import that is left to the close.
    EXPECT_EQ(importMark(2).flag, 0);
}

TEST_P(ImportWin, CancelDuringAnExtractImportStopsItOnlyWhenAnsweredCancel)
{
    struct Case {
        Answer answer;
        bool stops;
    };
    // Each case gets a new interface, session and window, so the second starts from an empty table
    // and can expect exactly 300 rows.
    for (const Case& c : {Case{Answer::Cancel, true}, Case{Answer::Ok, false}}) {
        SCOPED_TRACE(c.stops ? "answered Cancel" : "answered OK");
        SnoopingUserInterface ui;
        BackendSession session(GetParam(), ui);
        signInForJobOpenings();
        QTemporaryDir dir;
        const QString path = writeOpeningsExtract(dir, 300);

        ImportWindow window(ui, ReportCatalogue());
        ExtractImportOptions options;
        options.eventIntervalMs = 0; // a turn of the window system after every line
        window.setExtractOptions(options);
        int chosen = 0;
        answerDialogWith(&window, path, &chosen);
        // The user presses Cancel while the count shows the tenth record.
        bool pressed = false;
        ui.onProcessEvents = [&] {
            // The hook is called from inside the running import. The space after 10 keeps the text
            // from matching record 100.
            if (!pressed && text(&window, "Label2").startsWith(QStringLiteral("Record - 10 "))) {
                // Set before the click, because the click asks a question while the label still
                // shows record 10; if the hook were entered again then, it would press Cancel a
                // second time.
                pressed = true;
                // Queued before the click, since the question is asked and answered before click()
                // returns. The Yes for the reload question was used up when the import began.
                ui.answers.push_back(c.answer);
                Control<QPushButton>(&window, "cmdCancel")->click();
            }
        };
        ui.answers = {Answer::Yes};
        window.show();
        activate(&window, [&] { return chosen && !window.isImporting(); });

        ASSERT_TRUE(pressed);
        EXPECT_TRUE(ui.texts().contains(kCancelQuestion));
        const int loaded = count(QStringLiteral("select count(*) from tblQZMaster2"));
        if (c.stops) {
            EXPECT_EQ(text(&window, "Label2"), QStringLiteral("Process has been aborted."));
            // Rows loaded before the cancel stay in the table. The tenth record was on show when
            // Cancel was pressed, so at most ten can be in; whether the tenth itself is, the check
            // leaves open.
            EXPECT_GT(loaded, 0);
            EXPECT_LE(loaded, 10);
        } else {
            EXPECT_EQ(loaded, 300);
            EXPECT_EQ(text(&window, "Label1"), QStringLiteral("Import Complete."));
        }
        EXPECT_TRUE(Control<QPushButton>(&window, "cmdExit")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>(&window, "cmdCancel")->isEnabled());
        EXPECT_EQ(importMark(2).flag, 0);
    }
}

TEST_P(ImportWin, AsChildWindowsOfTheMainWindow)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    G().gPopType = QStringLiteral("1");
    QMainWindow main;
    // setCentralWidget() hands the area to the main window, which deletes it, so it is made with
    // new and not deleted here.
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    SetMainDocumentArea(area);

    // The source table view opens maximised; opened again, the open one comes forward;
    // after its Exit a new one opens.
    QPointer<SourceTableWindow> sourceView(SourceTableWindow::open(ui));
    QApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_TRUE(area->subWindowList().first()->isMaximized());
    EXPECT_EQ(ui.status.value(1), QStringLiteral("Number of Records in Population: 0"));
    EXPECT_EQ(SourceTableWindow::open(ui), sourceView.data());
    Control<QPushButton>(sourceView, "cmdexit")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sourceView.isNull());
    EXPECT_TRUE(ui.status.value(1).isEmpty());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // This second view stays open to the end. It is the child window that takes the activation
    // away from the import window further down.
    sourceView = SourceTableWindow::open(ui);
    QApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 1);

    // The import window, opened for reported counts, runs its import when it becomes the
    // active child window, and again each time it becomes active again.
    QPointer<ImportWindow> window(ImportWindow::open(ui, QStringLiteral("1"), ReportCatalogue()));
    // The chooser is set before the next turn of the window system, so it is in place when the
    // queued import asks for a file.
    int chosen = 0;
    answerDialogWith(window, reportedFixture("eta9002x.txt"), &chosen);
    // One answer for each of the three imports, in order: the first loads its file, the other two
    // are declined at the question.
    ui.answers = {Answer::Yes, Answer::No, Answer::No};
    auto runUntil = [&](int n) {
        // Unlike activate(), this activates nothing: it waits until the dialog has been shown n
        // times and the import is over, for at most 200 turns.
        for (int i = 0; i < 200 && (chosen < n || window->isImporting()); ++i)
            QApplication::processEvents();
    };
    runUntil(1);
    ASSERT_EQ(chosen, 1);
    EXPECT_EQ(text(window, "Label2"), QStringLiteral("Done!"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblETA9002B where rType = 'R' and progsrc = 7")), 1);
    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(FormFrame(window));
    ASSERT_NE(frame, nullptr);
    // At 96 dots to the inch a pixel is 15 twips: 8,505 / 15 = 567 and 5,430 / 15 = 362.
    EXPECT_EQ(frame->size(), QSize(567, 362)); // 8,505 x 5,430 twips

    // The import window has to lose the activation first, since making the active child window
    // active again is no change and would start nothing.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FormFrame(sourceView)));
    QApplication::processEvents();
    EXPECT_EQ(chosen, 1);
    area->setActiveSubWindow(frame);
    runUntil(2);
    EXPECT_EQ(chosen, 2);
    // The question was answered No, so the text of the first import has given way to a count of 0.
    EXPECT_EQ(text(window, "Label2"), QStringLiteral("Number of Records Imported: 0"));

    // Chosen from the menu for an extract file, the open window imports an extract next.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FormFrame(sourceView)));
    QApplication::processEvents();
    // Returns the window that is already open, now in the other mode. That is why the third
    // question below is the one for an extract, while the tag alone changed nothing in the test of
    // repeated activations.
    EXPECT_EQ(ImportWindow::open(ui, QString(), ReportCatalogue()), window.data());
    runUntil(3);
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(ui.texts(), QStringList({kReportedQuestion, kReportedQuestion, kExtractQuestion}));
    EXPECT_EQ(area->subWindowList().size(), 2);

    // Exit closes the source table view and itself, frames and all.
    Control<QPushButton>(window, "cmdExit")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(sourceView.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    // The area is destroyed together with the main window at the end of this test, so the
    // program-wide pointer to it has to be dropped first.
    SetMainDocumentArea(nullptr);
}

TEST_P(ImportWin, ASecondImportWindowStartsNothingWhileAnImportRuns)
{
    SnoopingUserInterface ui;
    BackendSession session(GetParam(), ui);
    signInForJobOpenings();
    QTemporaryDir dir;
    const QString path = writeOpeningsExtract(dir, 40);

    ImportWindow first(ui, ReportCatalogue());
    ExtractImportOptions options;
    options.eventIntervalMs = 0;
    first.setExtractOptions(options);
    int firstChosen = 0;
    answerDialogWith(&first, path, &firstChosen);
    // Made now but not shown, so it gets no activation until the hook shows it in the middle of
    // the other import.
    ImportWindow second(ui, ReportCatalogue());
    int secondChosen = 0;
    answerDialogWith(&second, QString(), &secondChosen);
    // While the first window's import loads, the second window is opened and activated.
    bool opened = false;
    ui.onProcessEvents = [&] {
        // With a turn after every line, at most five of the forty records are in at the fifth
        // turn, so the first import is still under way.
        if (ui.processEventsCalls == 5 && !opened) {
            opened = true;
            second.show();
            QApplication::setActiveWindow(&second);
            // These turns run nested inside the first import. An import queued by the second
            // window would get its chance here, and secondChosen would no longer be 0.
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents();
        }
    };
    ui.answers = {Answer::Yes};
    first.show();
    activate(&first, [&] { return firstChosen && !first.isImporting(); });

    ASSERT_TRUE(opened);
    EXPECT_EQ(secondChosen, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from tblQZMaster2")), 40);
    EXPECT_EQ(text(&first, "Label1"), QStringLiteral("Import Complete."));

    // Once the import is over, the second window works as any other.
    ui.onProcessEvents = nullptr;
    // The second window is still the active one, so activating it again would be no change. The
    // first window takes the activation for a while, so that the second can gain it anew.
    activate(&first, [] { return false; });
    ui.answers = {};
    activate(&second, [&] { return secondChosen > 0 && !second.isImporting(); });
    EXPECT_EQ(secondChosen, 1);
}

// Runs every test of ImportWin once for each back end, with BackendName supplying the ending of
// the test's name.
INSTANTIATE_TEST_SUITE_P(, ImportWin, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
