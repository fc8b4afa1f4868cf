#pragma once

namespace qz {

class MenuCommands;
class UserInterface;

// The Report Validation menu's viewing commands: the report validation summaries, the
// duplicates list, Print All RV Summary Reports, the report validation table view and the
// entry of the 9002C customer satisfaction scores.
void WireSummaryCommands(MenuCommands& menu, UserInterface& ui);

} // namespace qz
