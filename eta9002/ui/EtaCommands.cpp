/*
 * Ties two menu items to the windows they open, clearing the busy state after each. The handlers
 * keep a pointer to the user interface, which must outlive them.
 */
#include "eta9002/ui/EtaCommands.h"

#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "eta9002/ui/CustSatWindow.h"
#include "eta9002/ui/ValidationTableWindow.h"

namespace qz {

void WireEtaCommands(MenuCommands& menu, UserInterface& ui)
{
    UserInterface* u = &ui;
    menu.setCommand(QStringLiteral("mnuRptVal(0)"), [u] {
        ValidationTableWindow::open(*u);
        u->setBusy(false);
    });
    menu.setCommand(QStringLiteral("mnuRptVal(10)"), [u] {
        CustSatWindow::open(*u);
        u->setBusy(false);
    });
}

} // namespace qz
