#include "dev/ui/DevCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/MenuCommands.h"
#include "db/Engine.h"
#include "dev/RandomSample.h"
#include "dev/SummaryAnalytical.h"
#include "dev/SummaryUpload.h"
#include "dev/ui/CommentsWindow.h"
#include "dev/ui/SamplingWindow.h"
#include "reports/ui/RunReport.h"

namespace qz {

void WireDevCommands(MenuCommands& menu, UserInterface& ui)
{
    UserInterface* u = &ui;
    menu.setCommand(QStringLiteral("mnuwks1(0)"), [u] {
        SamplingWindow::open(*u);
        u->setBusy(false);
    });
    menu.setCommand(QStringLiteral("mnuwks1(2)"), [u] {
        RunReport(*u, Engine::current().sampleWorksheetTemplate(G().gPopType), QStringLiteral("N"), QString());
    });
    // A summary/analytical table that could not be rebuilt is neither printed nor uploaded.
    menu.setCommand(QStringLiteral("mnuwks1(3)"), [u] {
        if (FillSummaryAnalytical(*u))
            RunReport(*u, QStringLiteral("R004-") + G().gPopType, QStringLiteral("N"), QString());
    });
    menu.setCommand(QStringLiteral("mnuwks1(4)"), [u] {
        if (FillSummaryAnalytical(*u))
            ExportSummaryAnalytical(*u);
    });
    menu.setCommand(QStringLiteral("mnuwks1(6)"), [u] {
        CommentsWindow::open(*u);
        u->setBusy(false);
    });
    // The File menu's item that draws the sample again; it is never shown.
    menu.setCommand(QStringLiteral("mnuFile(1)"), [u] { FillRandomSample(*u, G().gPopType); });
}

} // namespace qz
