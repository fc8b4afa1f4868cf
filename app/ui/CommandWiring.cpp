#include "app/ui/CommandWiring.h"

#include "app/ReportCatalogue.h"
#include "app/Startup.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/TipWindow.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "db/Maintenance.h"
#include "db/ui/SwitchDatabaseWindow.h"
#include "dev/ui/DevCommands.h"
#include "eta9002/ui/EtaCommands.h"
#include "import/ui/ImportCommands.h"
#include "signin/ui/SignInWindow.h"
#include "validation/ui/OutputCommands.h"
#include "validation/ui/SummaryCommands.h"

#include <QAction>
#include <QMdiArea>
#include <QPointer>

namespace qz {

void OpenSignInWindow(UserInterface& ui, const QString& mode)
{
    QMdiArea* area = MainDocumentArea();
    QPointer<MainWindow> main(area ? qobject_cast<MainWindow*>(area->window()) : nullptr);
    UserInterface* u = &ui;
    SignInWindow::Hooks hooks;
    hooks.setMainCaption = [main](const QString& caption) {
        if (main)
            main->setWindowTitle(caption);
    };
    if (main) {
        hooks.showTipsChecked = [main] {
            QAction* item = main ? main->menuItem(QStringLiteral("mnuFile(12)")) : nullptr;
            return item && item->isChecked();
        };
    }
    hooks.showTipWindow = [u] { TipWindow::open(*u); };
    SignInWindow::open(ui, mode, std::move(hooks));
}

namespace {

// Ends the sign-in before its connection goes: the windows that show the population's
// records close while the connection still serves what they do on closing (the worksheet
// before the sampling window it returns to), and the caption names no population. A
// worksheet or comments window with changes not saved closes only when the user agrees;
// false when the user keeps it, and nothing is ended.
bool EndSignIn(MainWindow& main, UserInterface& ui)
{
    if (!DevWindowsMayClose(ui))
        return false;
    for (const char* name : {"U015", "U010", "U018", "U002", "U006", "U007", "U011"}) {
        if (QWidget* window = FindOpenForm(QLatin1String(name)))
            CloseForm(window);
    }
    main.setWindowTitle(MainWindow::plainCaption());
    return true;
}

} // namespace

void WireCommands(MainWindow& window, UserInterface& ui)
{
    MainWindow* w = &window;
    UserInterface* u = &ui;

    // File
    window.setCommand(QStringLiteral("mnuFile(12)"), [w, u] { ToggleShowTipsCommand(*w, *u); });
    window.setCommand(QStringLiteral("mnuFile(14)"), [w, u] { ExitCommand(*w, *u); });

    // The subsystems' own menus; those that serve every report are handed the list of all.
    const ReportList reports = ReportCatalogue();
    WireImportCommands(window, ui, reports);
    WireSummaryCommands(window, ui, reports);
    WireOutputCommands(window, ui, reports);
    WireEtaCommands(window, ui);
    WireDevCommands(window, ui);

    // Utilities
    window.setCommand(QStringLiteral("mnuUtilities(0)"), [u] { CompactDb(*u); });
    window.setCommand(QStringLiteral("mnuUtilities(1)"), [u] { FixDb(*u); });
    // Switch Database is where the notice of a lost connection sends the user.
    window.setWayBackCommand(QStringLiteral("mnuUtilities(3)"), [w, u] {
        if (QWidget* open = FindOpenForm(QStringLiteral("U012"))) {
            ShowForm(open, QString(), QStringLiteral("U012"));
            return;
        }
        ShowForm(
            new SwitchDatabaseWindow(
                *u, SignInMenuItems(), [u] { OpenSignInWindow(*u, QString()); }, [w, u] { return EndSignIn(*w, *u); }),
            QString(), QStringLiteral("U012"));
    });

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
