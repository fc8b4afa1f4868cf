#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace qz {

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
// else centred on the screen.
void CenterForm(QWidget* window);

} // namespace qz
