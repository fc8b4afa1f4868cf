/*
 * Builds the application object, fills the global folder and settings, checks for another
 * instance, then hands the splash window and two callbacks to RunStartup. The main window it
 * returns is owned here while the event loop runs, and the loop's exit code becomes the program's.
 */
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "app/ui/Artwork.h"
#include "app/ui/CommandWiring.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramStart.h"
#include "app/ui/SplashWindow.h"
#include "base/ProgramValues.h"
#include "base/WholeFile.h"
#include "base/ui/QtUserInterface.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qz::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // The program ends through its exit confirmation, not when a last window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(qz::ProgramIcon());

    // The folder is known only once the application object exists, and the settings load from it,
    // so this order must hold.
    qz::ProgramValues& g = qz::G();
    g.programFolder = QCoreApplication::applicationDirPath();
    g.settings = qz::Settings::load(g.programFolder);

    // Declared before the hooks and main window, which are destroyed first: the hooks keep a
    // reference to it.
    qz::QtUserInterface ui;
    qz::SingleInstance instance;
    qz::CheckSingleInstance(ui, instance);

    qz::SplashWindow splash(qz::SplashOnTop(QCoreApplication::arguments()));
    qz::StartupHooks hooks;
    hooks.attach = [&ui](qz::MainWindow& window) {
        window.attach(ui);
        qz::WireCommands(window, ui);
    };
    hooks.openSignIn = [&ui] { qz::OpenSignInWindow(ui, QString()); };
    const std::unique_ptr<qz::MainWindow> mainWindow = qz::RunStartup(ui, &splash, hooks);
    return QApplication::exec();
}
