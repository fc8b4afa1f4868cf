#pragma once

#include "counts/ReportEntry.h"

namespace qz {

class MenuCommands;
class SaveFileDialog;
class UserInterface;

// The Report Validation menu's output commands, for ETA 9002 and VETS-200 alike: the
// facsimiles (View Facsimiles, its hidden twin under the summaries, Print All Facsimilie
// Reports), the count exports and the summary uploads of `reports` (the program's list of
// all). The exports ask for their file in the main window's save dialog.
void WireOutputCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports);

// The same with the save dialog the exports ask (tests answer it); `dialog` must outlive
// the menu.
void WireOutputCommands(MenuCommands& menu, UserInterface& ui, const ReportList& reports, SaveFileDialog& dialog);

} // namespace qz
