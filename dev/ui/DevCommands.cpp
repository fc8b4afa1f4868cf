#include "dev/ui/DevCommands.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "base/ui/MenuCommands.h"
#include "db/Engine.h"
#include "db/ui/ImportInProgress.h"
#include "dev/RandomSample.h"
#include "dev/SummaryAnalytical.h"
#include "dev/SummaryUpload.h"
#include "dev/ui/CommentsWindow.h"
#include "dev/ui/SamplingWindow.h"
#include "dev/ui/WorksheetWindow.h"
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
    // The report shows this workstation's rows: another may have computed its own meanwhile.
    // While another workstation imports the population (which draws the sample anew), the
    // user is asked first.
    menu.setCommand(QStringLiteral("mnuwks1(3)"), AskingDuringImport(ui, [u] {
                        if (FillSummaryAnalytical(*u))
                            RunReport(*u, QStringLiteral("R004-") + G().gPopType, QString(), QString());
                    }));
    menu.setCommand(QStringLiteral("mnuwks1(4)"), AskingDuringImport(ui, [u] {
                        if (FillSummaryAnalytical(*u))
                            ExportSummaryAnalytical(*u);
                    }));
    menu.setCommand(QStringLiteral("mnuwks1(6)"), [u] {
        CommentsWindow::open(*u);
        u->setBusy(false);
    });
    // The File menu's item that draws the sample again; it is never shown.
    menu.setCommand(QStringLiteral("mnuFile(1)"), [u] { FillRandomSample(*u, G().gPopType); });
}

bool DevWindowsMayClose(UserInterface& ui)
{
    QStringList unsaved;
    const auto* worksheet = dynamic_cast<const WorksheetWindow*>(FindOpenForm(QStringLiteral("U015")));
    if (worksheet && worksheet->hasUnsavedChanges())
        unsaved << QStringLiteral("the worksheet of OBS %1 (marks not saved)").arg(G().gWorksheetObs);
    const auto* comments = dynamic_cast<const CommentsWindow*>(FindOpenForm(QStringLiteral("U018")));
    if (comments && comments->hasUnsavedChanges())
        unsaved << QStringLiteral("the validation comments (text not updated)");
    if (unsaved.isEmpty())
        return true;
    return ui.askYesNo(QStringLiteral("Switching the database closes %1; the changes are lost.\n"
                                      "Close and switch all the same?")
                           .arg(unsaved.join(QStringLiteral(" and "))),
                       QString());
}

} // namespace qz
