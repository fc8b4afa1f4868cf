#include "dev/ui/DevCommands.h"

#include "base/ui/MenuCommands.h"

namespace qz {

void WireDevCommands(MenuCommands& menu, UserInterface& ui)
{
    (void)menu;
    (void)ui;
}

} // namespace qz
