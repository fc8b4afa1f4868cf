#pragma once

#include <QString>

#include <functional>

class QAction;

namespace qz {

// The main window's menu as a subsystem sees it when it wires its commands: each
// subsystem attaches the commands of its own items through this port, so that the shell
// needs to know none of them.
class MenuCommands {
public:
    virtual ~MenuCommands() = default;

    // Runs `handler` when the item ("mnuImpDat(0)", "mnuRptVala(3)") is chosen. An error
    // (exception) escaping it is shown with the exclamation icon; the menu stays usable.
    virtual void setCommand(const QString& item, std::function<void()> handler) = 0;

    // The QAction of a menu item by name, or null.
    virtual QAction* menuItem(const QString& item) const = 0;
};

} // namespace qz
