#include "app/ui/CommandWiring.h"

#include "app/UserInterface.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ShellCommands.h"

namespace qz {

void OpenSignInWindow(UserInterface& ui, const QString& mode)
{
    // The sign-in window is attached here once it exists.
    (void)ui;
    (void)mode;
}

void WireCommands(MainWindow& window, UserInterface& ui)
{
    MainWindow* w = &window;
    UserInterface* u = &ui;

    // File
    window.setCommand(QStringLiteral("mnuFile(12)"), [w, u] { ToggleShowTipsCommand(*w, *u); });
    window.setCommand(QStringLiteral("mnuFile(14)"), [w, u] { ExitCommand(*w, *u); });

    // Change Reporting Options
    window.setCommand(QStringLiteral("mnuCPop(1)"), [u] {
        OpenSignInWindow(*u, QStringLiteral("1"));
        u->restoreIdle();
    });

    // Window
    for (int index = 0; index <= 2; ++index) {
        window.setCommand(QStringLiteral("custds(%1)").arg(index),
                          [w, u, index] { ArrangeWindowsCommand(*w, *u, index); });
    }

    // Help
    window.setCommand(QStringLiteral("mnuHelpHelp(0)"), [u] { HelpContentsCommand(*u); });
    window.setCommand(QStringLiteral("mnuHelpHelp(5)"), [u] { ContactCommand(*u); });
    window.setCommand(QStringLiteral("mnuHelpHelp(7)"), [u] { AboutCommand(*u); });
}

} // namespace qz
