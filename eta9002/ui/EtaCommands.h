#pragma once

namespace qz {

class MenuCommands;
class UserInterface;

// The Report Validation menu's windows of the ETA 9002 reports: View Report Validation
// Table (the job seekers' sub-population groups, U006) and the entry of the 9002C customer
// satisfaction scores (U007).
void WireEtaCommands(MenuCommands& menu, UserInterface& ui);

} // namespace qz
