#pragma once

#include "base/ui/MenuCommands.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QVector>

#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;

namespace qz {

class QtUserInterface;
class UserInterface;

// The main window U001: the menu tree, the document area holding every child window, and
// the five status bar panels. Commands are attached to menu items from outside with
// setCommand; an item without a command does nothing. Closing asks ConfirmExit first.
class MainWindow : public QMainWindow, public MenuCommands {
    Q_OBJECT
public:
    explicit MainWindow(UserInterface& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The caption while no population is signed in.
    static QString plainCaption();

    // MenuCommands
    void setCommand(const QString& item, std::function<void()> handler) override;
    QAction* menuItem(const QString& item) const override;

    bool hasCommand(const QString& item) const { return m_commands.contains(item); }

    // Attaches the command that is the way back from a lost connection, the one its notice
    // names (Utilities > Switch Database): unlike every other command it is not followed by
    // the notice (FollowLostConnection), so that its window opens at once.
    void setWayBackCommand(const QString& item, std::function<void()> handler);

    // Status bar panel 1 to 5.
    void setStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    void setMenuEnabled(const QString& item, bool enabled);
    void setMenuChecked(const QString& item, bool checked);

    // Makes the running program's user interface write into this window: status panels,
    // menu states, and message boxes parented here.
    void attach(QtUserInterface& ui);

    // The window's load: panel 3 shows the data source, the help file is registered, and
    // the items that need a connection and a sign-in are disabled, and disabled again the
    // moment the program's connection is found lost.
    void load();

    QMdiArea* documentArea() const { return m_area; }
    QString helpFile() const { return m_helpFile; }

    // What ends the program once the exit is confirmed (the application's event loop by
    // default); the window closes without asking again afterwards.
    void setProgramEndHandler(std::function<void()> handler);
    void endProgram();

    // Refills the Window menu's list of open child windows below its items.
    void refreshWindowList();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void runCommand(const QString& item);
    void showCurrentDate();

    UserInterface& m_ui;
    QMdiArea* m_area = nullptr;
    QVector<QLabel*> m_panels;
    QHash<QString, QAction*> m_items;
    QHash<QString, std::function<void()>> m_commands;
    QString m_wayBack;
    QVector<QAction*> m_windowList;
    QString m_helpFile;
    std::function<void()> m_endProgram;
    bool m_ending = false;
};

} // namespace qz
