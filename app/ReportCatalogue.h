#pragma once

#include "counts/ReportEntry.h"

namespace qz {

// Every validated report, in the order of the menus: ETA 9002 A to E, then VETS-200 A to C.
// The one place where both report families meet: the program hands this list to whoever
// works with all reports (the menus and their commands, the reported-counts import).
ReportList ReportCatalogue();

} // namespace qz
