#include "eta9002/ui/OutputCommands.h"

#include "base/ui/MenuCommands.h"

namespace qz {

void WireOutputCommands(MenuCommands& menu, UserInterface& ui)
{
    (void)menu;
    (void)ui;
}

} // namespace qz
