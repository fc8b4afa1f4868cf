#include "eta9002/ui/SummaryCommands.h"

#include "base/ui/MenuCommands.h"

namespace qz {

void WireSummaryCommands(MenuCommands& menu, UserInterface& ui)
{
    (void)menu;
    (void)ui;
}

} // namespace qz
