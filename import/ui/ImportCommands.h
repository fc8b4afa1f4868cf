#pragma once

#include "counts/ReportEntry.h"

namespace qz {

class MenuCommands;
class UserInterface;

// The Import Data menu: the import window in extract and reported-counts mode (reading the
// reported counts of `reports`, the program's list of all), the two record layouts and the
// source table view.
void WireImportCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports);

} // namespace qz
