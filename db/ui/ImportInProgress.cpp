/*
 * Puts a yes/no question in front of a command while another workstation imports the signed-in
 * population's data.
 */
#include "db/ui/ImportInProgress.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/ImportLock.h"

#include <utility>

namespace qz {

QString ImportInProgressText(const QString& workstation)
{
    return QStringLiteral("An import of the extract file is in progress on %1; the counts may be incomplete.")
        .arg(ImportLock::HolderText(workstation));
}

bool GoOnDuringImport(UserInterface& ui)
{
    const std::optional<QString> importing = ImportLock::ImportingElsewhere(G().gPopType);
    if (!importing)
        return true;
    return ui.askYesNo(ImportInProgressText(*importing) + QStringLiteral("\nGo on all the same?"), QString());
}

std::function<void()> AskingDuringImport(UserInterface& ui, std::function<void()> command)
{
    // `ui` is kept as a pointer and must outlive the returned function. The lock is looked at on
    // each call, not when the command is wrapped.
    return [u = &ui, command = std::move(command)] {
        if (GoOnDuringImport(*u))
            command();
    };
}

} // namespace qz
