#pragma once

namespace qz {

class MenuCommands;
class UserInterface;

// The Data Element Validation menu: the sampling window, the worksheets, the
// summary/analytical report and its upload, and the comments window; and the hidden File
// item that draws the data element validation sample again.
void WireDevCommands(MenuCommands& menu, UserInterface& ui);

} // namespace qz
