#pragma once

#include <QHash>
#include <QString>

#include <vector>

class QAction;
class QMenuBar;
class QObject;

namespace qz {

// How a menu item starts: shown and enabled unless flagged.
enum MenuItemFlag : unsigned {
    MenuShown = 0,
    MenuHidden = 1,     // never shown by any code
    MenuOffAtStart = 2, // disabled when the main window loads
    MenuCheckable = 4,  // carries a check mark (none at start)
};

// One item of the main window's menu tree. Items of one level share an array name and are
// told apart by a fixed index; a top menu without an index has `index` -1. `parent` is the
// name of the menu the item sits in, empty for the menu bar. A caption of "-" is a
// separator line.
struct MainMenuEntry {
    const char* parent;
    const char* array;
    int index;
    const char* caption;
    unsigned flags;
};

// The whole menu tree of the main window, in display order.
const std::vector<MainMenuEntry>& MainMenuEntries();

// The name a menu item is known by: "mnuUtilities(0)", or the bare array name of a top
// menu without an index ("filem").
QString MenuItemName(const char* array, int index);

// Builds the tree into the menu bar. Every item's QAction gets its name as objectName and
// is entered in `actions` under that name; `owner` becomes the parent of the menus.
void BuildMainMenu(QMenuBar* bar, QObject* owner, QHash<QString, QAction*>& actions);

} // namespace qz
