#pragma once

namespace qz {

class MenuCommands;
class UserInterface;

// The Report Validation menu's output commands, for ETA 9002 and VETS-200 alike: the
// facsimiles, the count exports and the summary uploads.
void WireOutputCommands(MenuCommands& menu, UserInterface& ui);

} // namespace qz
