#pragma once

#include <QString>

class QMdiArea;
class QPushButton;
class QWidget;

namespace qz {

class UserInterface;

// What every window needs of the main window, reachable without it: the mode text (the
// main window's tag) and the child-window helpers. Windows are built with a
// UserInterface& handed in; these helpers only place and show them.

// The main window's mode text: empty for the normal mode, "1" for the alternative mode of
// the sign-in and import windows, which read it when they load and set it back to empty
// when they close.
QString& MainWindowTag();

// The main window's document area, or null while there is none (start-up, tests).
QMdiArea* MainDocumentArea();
void SetMainDocumentArea(QMdiArea* area);

// Stores the mode text, then shows the window modeless: as a child of the main window
// when there is one, else on its own. A window whose constructor reads the mode text is
// built after `MainWindowTag() = mode`.
void ShowForm(QWidget* window, const QString& mode, const QString& name = QString());

// The open child window whose objectName is `name` (such as "U003"), or null.
QWidget* FindOpenForm(const QString& name);

// Places a window: centred in the main window's document area when it is a child window,
// else centred on the screen (arithmetic: CenterFormPosition). With `ui`, the pointer and
// status bar panel 1 are left idle afterwards, as after every command.
void CenterForm(QWidget* window, UserInterface* ui = nullptr);

// The frame of a window: the child-window frame (QMdiSubWindow) that holds it in the main
// window, or the window itself.
QWidget* FormFrame(QWidget* window);

// Sizes a window's frame in twips (15 to a pixel), as the windows' load code does.
void SetFormSizeTwips(QWidget* window, int widthTwips, int heightTwips);

// Closes a window through its frame (a child window's frame goes with it).
void CloseForm(QWidget* window);

// Gives a window a default button (Enter, unless the focus is on another button) and a
// cancel button (Escape); either may be null.
void SetFormButtons(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton);

} // namespace qz
