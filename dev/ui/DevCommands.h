#pragma once

namespace qz {

class MenuCommands;
class UserInterface;

// The Data Element Validation menu: the sampling window, the worksheets, the
// summary/analytical report and its upload, and the comments window; and the hidden File
// item that draws the data element validation sample again.
void WireDevCommands(MenuCommands& menu, UserInterface& ui);

// Asked before something closes the data element validation windows with the connection
// they work on (a switch of the database): when the worksheet U015 or the comments window
// U018 is open with changes that are not saved, asks whether to close them all the same
// (Yes/No, No the default). True when no such change is open or the answer is Yes.
bool DevWindowsMayClose(UserInterface& ui);

} // namespace qz
