#pragma once

namespace qz {

class MainWindow;
class UserInterface;

// The commands of the shell's own menu items (File, Window and Help). Each leaves the
// pointer and status bar panel 1 idle at its end and shows its errors itself.

// File, "Show Tips At Startup": the item's check mark (already switched by the click) is
// stored as the signed-in population's tips switch.
void ToggleShowTipsCommand(MainWindow& window, UserInterface& ui);

// File, "Exit": ends the program once the user confirms.
void ExitCommand(MainWindow& window, UserInterface& ui);

// Window menu: 0 cascades the child windows, 1 tiles them horizontally (one above the
// other), 2 vertically (side by side).
void ArrangeWindowsCommand(MainWindow& window, UserInterface& ui, int index);

// Help menu: "Help Contents", the contact window and the about window.
void HelpContentsCommand(UserInterface& ui);
void ContactCommand(UserInterface& ui);
void AboutCommand(UserInterface& ui);

} // namespace qz
