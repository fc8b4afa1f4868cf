/*
 * Runs the start-up steps in a fixed order and returns a main window that is already shown,
 * connected or not. A standard exception from the data source, window or connection steps is
 * reported and leaves the sign-in items disabled.
 */
#include "app/ui/ProgramStart.h"

#include "app/Startup.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"

#include <QApplication>
#include <QScreen>

#include <exception>

namespace qz {

std::unique_ptr<MainWindow> RunStartup(UserInterface& ui, SplashWindow* splash, const StartupHooks& hooks)
{
    ui.setBusy(true);
    if (splash) {
        CenterForm(splash);
        splash->show();
        splash->repaint();
        // Lets the splash appear now, since the steps below keep control away from the event loop.
        QApplication::processEvents();
    }
    std::unique_ptr<MainWindow> window;
    bool connected = false;
    try {
        PrepareStartupDataSource(ui);
        window = std::make_unique<MainWindow>(ui);
        if (hooks.attach)
            hooks.attach(*window);
        window->load();
        connected = ConnectAtStartup(ui);
    } catch (const std::exception& e) {
        ui.showMessage(QStringLiteral("Unable to log into system ") + QString::fromLocal8Bit(e.what()),
                       MessageIcon::Critical);
        if (!window)
            window = std::make_unique<MainWindow>(ui);
        DisableSignInMenus(ui);
        // If the data source step failed, hooks.attach never ran and the user interface may not
        // reach this window, so the items are switched off directly too.
        for (const QString& item : SignInMenuItems())
            window->setMenuEnabled(item, false);
        connected = false;
    }
    // Without a window manager to maximise it, the window is given the screen's room.
    if (QScreen* screen = window->screen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    if (splash) {
        splash->leaveTopmost();
        splash->close();
    }
    ui.setBusy(false);
    if (connected && hooks.openSignIn)
        hooks.openSignIn();
    return window;
}

} // namespace qz
