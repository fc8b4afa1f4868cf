#pragma once

#include <QString>

namespace qz {

class UserInterface;

// The main-window menus a sign-in sets, in the order the commit applies them.

// Enables every item the population table names, mnuRptVal 1 and 2, mnuwks1 1, the top
// menus "&Report Validation", "Data Element &Validation", "&Import Data" and "Change
// Reporting &Options", and "&Compact Database" / "&Fix Database".
void EnableSignInMenus(UserInterface& ui);

// Enables the commands of the signed-in population and disables those of the other one:
// population 1 works with ETA 9002 A to D, VETS-200 and data element validation,
// population 2 with ETA 9002 E only. Items the table leaves alone stay as they are.
void ApplyPopulationMenus(UserInterface& ui, const QString& population);

} // namespace qz
