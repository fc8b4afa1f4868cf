/*
 * Turns the answer to the exit question into a number for the caller; any answer but Yes leaves
 * the shared connection open.
 */
#include "app/ConfirmExit.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"

namespace qz {

qint16 ConfirmExit(UserInterface& ui)
{
    const Answer answer = ui.ask(QStringLiteral("Are you sure you want to exit?"), QStringLiteral("Quazeni."),
                                 Buttons::YesNo, Answer::No, MessageIcon::Question);
    if (answer != Answer::Yes)
        return 1;
    G().gConn.close();
    return 0;
}

} // namespace qz
