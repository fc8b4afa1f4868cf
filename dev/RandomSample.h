#pragma once

#include <QString>

namespace qz {

class UserInterface;

// Empties and refills the data element validation sample of the signed-in population.
// Reports its own errors and always returns normally.
void FillRandomSample(UserInterface& ui, const QString& population);

} // namespace qz
