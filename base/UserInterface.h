#pragma once

#include <QString>
#include <QStringList>

namespace qz {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

enum class Answer { Ok, Cancel, Yes, No };

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

// Thrown by test doubles of UserInterface::endProgram so that a test can see that the
// program would have ended at that point; the real interface never returns from it.
struct ProgramEnded {
    int exitCode;
};

// The one way the core talks to the person at the screen: message boxes, questions,
// the hourglass pointer, the main window's status bar and menu states, and the
// program's end. The windows layer implements it on Qt; tests use a recording double.
// All calls happen on the user-interface thread.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box with one OK button.
    virtual void showMessage(const QString& text, MessageIcon icon = MessageIcon::Exclamation,
                             const QString& title = QString()) = 0;

    // A message box with the given buttons; `defaultAnswer` is the button that Enter presses.
    virtual Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
                       MessageIcon icon = MessageIcon::Question) = 0;

    // Hourglass (true) or default (false) mouse pointer.
    virtual void setBusy(bool busy) = 0;

    // Text of a status bar panel of the main window, numbered from 1.
    virtual void setStatusText(int panel, const QString& text) = 0;

    // Enabled state of a main-window menu item, named "array(index)" as in "mnuUtilities(0)",
    // or by the bare name of a top menu such as "filem".
    virtual void setMenuEnabled(const QString& item, bool enabled) = 0;

    // Check mark of a main-window menu item, named as for setMenuEnabled (the tips item
    // "mnuFile(12)"). Interfaces without menus ignore it.
    virtual void setMenuChecked(const QString& item, bool checked)
    {
        (void)item;
        (void)checked;
    }

    // Lets the window system handle pending events (repaint, clicks on Cancel).
    virtual void processEvents() = 0;

    // Lets the windows paint what is pending (a menu that has closed, a window that was
    // covered) without handling the user's input, so that a long run started from a menu
    // does not leave the menu painted over the window. Interfaces without windows ignore it.
    virtual void repaint() {}

    // Ends the program at once.
    [[noreturn]] virtual void endProgram(int exitCode) = 0;

    // Convenience: a Yes/No question with the question icon.
    bool askYesNo(const QString& text, const QString& title, bool defaultYes = false)
    {
        return ask(text, title, Buttons::YesNo, defaultYes ? Answer::Yes : Answer::No) == Answer::Yes;
    }

    // The exit code of most procedures: default pointer, panel 1 emptied.
    void restoreIdle()
    {
        setBusy(false);
        setStatusText(1, QString());
    }

    // setMenuEnabled for each of `items`.
    void setMenuItemsEnabled(const QStringList& items, bool enabled)
    {
        for (const QString& item : items)
            setMenuEnabled(item, enabled);
    }
};

} // namespace qz
