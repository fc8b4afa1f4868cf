#pragma once

#include <functional>
#include <memory>

namespace qz {

class MainWindow;
class SplashWindow;
class UserInterface;

struct StartupHooks {
    // Called once the main window exists, before its load: connects the user interface to
    // it and wires its commands.
    std::function<void(MainWindow&)> attach;
    // Opens the sign-in window at the end of a start-up that connected.
    std::function<void()> openSignIn;
};

// Start-up after the one-instance check: shows the splash (when given), takes the data
// source from the settings and makes sure it exists, builds and loads the main window,
// opens the connection, shows the main window maximised and closes the splash. Connected,
// it opens the sign-in window; not connected, it has shown "Unable to log into system "
// with the reason, and the main window offers only File, Switch Database, Window and Help.
std::unique_ptr<MainWindow> RunStartup(UserInterface& ui, SplashWindow* splash, const StartupHooks& hooks);

} // namespace qz
