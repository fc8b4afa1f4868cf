#pragma once

#include <QString>

namespace qz {

class MainWindow;
class UserInterface;

// Attaches the commands of every subsystem to the main window's menu items. This file is
// the one place where a menu item meets the window or procedure it starts; an item that is
// not wired here does nothing.
void WireCommands(MainWindow& window, UserInterface& ui);

// Opens the sign-in window U003 in a mode: empty to sign in (end of start-up), "1" to
// change the reporting options.
void OpenSignInWindow(UserInterface& ui, const QString& mode);

} // namespace qz
