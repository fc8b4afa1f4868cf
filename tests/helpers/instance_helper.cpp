// Stands in for a copy of the program at its first start-up step: takes the one-instance
// lock exactly as the program does, reports on standard output, and ("hold") keeps the
// lock until its standard input is closed.
#include "app/SingleInstance.h"
#include "base/UserInterface.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class ConsoleUserInterface : public qz::UserInterface {
public:
    void showMessage(const QString& text, qz::MessageIcon, const QString&) override
    {
        std::printf("%s\n", text.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    qz::Answer ask(const QString& text, const QString& title, qz::Buttons, qz::Answer defaultAnswer,
                   qz::MessageIcon icon) override
    {
        showMessage(text, icon, title);
        return defaultAnswer;
    }
    void setBusy(bool) override {}
    void setStatusText(int, const QString&) override {}
    void setMenuEnabled(const QString&, bool) override {}
    void processEvents() override {}
    [[noreturn]] void endProgram(int exitCode) override
    {
        std::fflush(stdout);
        std::exit(exitCode);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool hold = argc > 1 && std::strcmp(argv[1], "hold") == 0;
    ConsoleUserInterface ui;
    qz::SingleInstance instance;
    qz::CheckSingleInstance(ui, instance);
    std::printf("started\n");
    std::fflush(stdout);
    if (hold) {
        while (std::getchar() != EOF) {
        }
    }
    return 0;
}
