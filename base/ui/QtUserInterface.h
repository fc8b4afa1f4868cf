#pragma once

#include "base/UserInterface.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace qz {

// The user interface of the running program: Qt message boxes, the application's
// override cursor, and the main window's status bar and menus through the two sinks the
// main window installs. The connection's own texts (a lost connection, a missing column) are
// shown once for each thing the user does (Connection::repeatsOwnNotice).
class QtUserInterface : public UserInterface {
public:
    void showMessage(const QString& text, MessageIcon icon, const QString& title) override;
    Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
               MessageIcon icon) override;
    void setBusy(bool busy) override;
    void setStatusText(int panel, const QString& text) override;
    void setMenuEnabled(const QString& item, bool enabled) override;
    void setMenuChecked(const QString& item, bool checked) override;
    void processEvents() override;
    void repaint() override;
    [[noreturn]] void endProgram(int exitCode) override;

    // Parent of the message boxes (the main window once it exists).
    void setParentWindow(QWidget* window) { m_parent = window; }
    std::function<void(int, const QString&)> statusSink;
    std::function<void(const QString&, bool)> menuSink;
    std::function<void(const QString&, bool)> menuCheckSink;

private:
    QPointer<QWidget> m_parent;
    bool m_busy = false;
};

// Window title of message boxes that have none of their own.
QString DefaultMessageTitle();

} // namespace qz
