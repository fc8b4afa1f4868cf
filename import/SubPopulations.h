#pragma once

namespace qz {

class UserInterface;

// Assigns every population 1 master record to its sub-population: runs the group views
// 1sub1 to 1sub21 in that order, each taking the records still unassigned, so a record
// that meets several rules gets the lowest group. Records that meet none keep spopnum 0.
// Stops at the first failing statement, shows its error (exclamation icon) and returns
// normally; the groups assigned before it keep their numbers.
void AssignSubPopulations(UserInterface& ui);

} // namespace qz
