#pragma once

#include <QString>

namespace qz {

class UserInterface;

// Draws the data element validation sample of the signed-in population (gPopType; the
// argument is accepted and not read) into tblsample1 or tblsample2, replacing the whole
// previous sample and every review mark. Records go in by ascending RandNo: for
// population 1 up to five per sample window gQtr1..gQtr4 from sub-populations 1 to 5, 7,
// 8 and 10, then the lowest numbers of sub-populations 1 to 4 until 25 are drawn; for
// population 2 the 25 lowest numbers. Shows "Filling Sample. Please wait...." in status
// panel 1 meanwhile. A failing statement ends the draw with its error shown (exclamation
// icon); the rows copied so far stay. Always returns normally with the default pointer and
// panel 1 emptied.
void FillRandomSample(UserInterface& ui, const QString& population);

// The draw itself on an emptied sample table: hourglass pointer, then the window stage
// and the top-up. Reports its own failures and returns normally.
void SelectSampleRecords(UserInterface& ui);

} // namespace qz
