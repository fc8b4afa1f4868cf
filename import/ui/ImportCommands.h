#pragma once

namespace qz {

class MenuCommands;
class UserInterface;

// The Import Data menu: the import window in extract and reported-counts mode, the two
// record layouts and the source table view.
void WireImportCommands(MenuCommands& menu, UserInterface& ui);

} // namespace qz
