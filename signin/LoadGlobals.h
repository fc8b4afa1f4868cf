#pragma once

#include <QString>

#include <functional>

namespace qz {

class UserInterface;

// What LoadGlobals takes from the sign-in window's boxes.
struct LoadGlobalsInput {
    QString period;         // the quarter YYYYQQ of the hidden quarter box
    QString periodListText; // the quarter list's text; its first four characters are the program year
    QString abStart;        // the "ETA9002 A,B and E" window as typed
    QString abEnd;
};

// Loads the program-wide values that follow from a sign-in: gWSID, the source columns of
// the population's master table (gSourceFieldCount, gSourceFields), the tip switch from
// the population's tblsystem row, the four sample windows gQtr1Start to
// gQtr4End (twelve whole months from the month of gRptCDRetStart, or of
// gReportingPeriodStart when no retention start was given), gPeriod, gRptABStart,
// gRptABEnd and gProgramYear. `setShowTipsChecked` receives the check mark of "Show Tips
// At Startup": off when showtips is 0, on for any other value, Null included. gState
// stays as the commit set it from the state typed: the shared row may already hold
// another workstation's.
// The first error shows its text (exclamation icon) and skips the rest of that work;
// gPrevPopType = gPopType is set in any case. Returns false after an error.
bool LoadGlobals(UserInterface& ui, const LoadGlobalsInput& input, const std::function<void(bool)>& setShowTipsChecked);

} // namespace qz
