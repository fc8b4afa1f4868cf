/*
 * Binds the import menu's items to handlers that run when an item is chosen. Two open the shared
 * import window and differ only in the mode text, two run layout reports, and one opens the source
 * table.
 */
#include "import/ui/ImportCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "import/ui/ImportWindow.h"
#include "import/ui/SourceTableWindow.h"
#include "reports/ui/RunReport.h"

namespace qz {

void WireImportCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports)
{
    // The handlers keep this pointer, so `ui` must outlive them; `reports` is captured by copy.
    UserInterface* u = &ui;
    menu.setCommand(QStringLiteral("mnuImpDat(0)"), [u, reports] {
        ImportWindow::open(*u, QString(), reports);
        u->setBusy(false);
    });
    menu.setCommand(QStringLiteral("mnuImpDat(1)"), [u, reports] {
        ImportWindow::open(*u, QStringLiteral("1"), reports);
        u->setBusy(false);
    });
    // gPopType is read when the item is chosen, not at wiring: "2" then runs R001-2.
    menu.setCommand(QStringLiteral("mnuImpDat(3)"),
                    [u] { RunReport(*u, QStringLiteral("R001-") + G().gPopType, QStringLiteral("N"), QString()); });
    menu.setCommand(QStringLiteral("mnuImpDat(4)"),
                    [u] { RunReport(*u, QStringLiteral("R001-3"), QStringLiteral("N"), QString()); });
    menu.setCommand(QStringLiteral("mnuImpDat(6)"), [u] {
        SourceTableWindow::open(*u);
        u->setBusy(false);
    });
}

} // namespace qz
