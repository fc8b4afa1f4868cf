#include "app/ProgramValues.h"
#include "app/ui/QtUserInterface.h"
#include "db/DataSource.h"
#include "db/Database.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qz::ProgramValues& g = qz::G();
    g.programFolder = QCoreApplication::applicationDirPath();
    g.settings = qz::Settings::load(g.programFolder);
    qz::QtUserInterface qtUi;
    qz::UserInterface& ui = qtUi;
    g.gDsn = g.settings.dataSourceName;
    qz::EnsureDsn(ui);
    QString error;
    if (qz::OpenDb(ui, g.gDsn, &error)) {
        ui.showMessage(QStringLiteral("Unable to log into system ") + error, qz::MessageIcon::Critical);
        return 1;
    }
    return 0;
}
