#pragma once

namespace qz {

class UserInterface;

// Assigns every population 1 master record to its sub-population. Stops at the first
// failing statement, shows its error and returns normally.
void AssignSubPopulations(UserInterface& ui);

} // namespace qz
