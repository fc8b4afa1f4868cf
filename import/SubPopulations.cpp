#include "import/SubPopulations.h"

#include "app/UserInterface.h"

namespace qz {

void AssignSubPopulations(UserInterface&)
{
}

} // namespace qz
