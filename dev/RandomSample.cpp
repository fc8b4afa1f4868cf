#include "dev/RandomSample.h"

#include "app/UserInterface.h"

namespace qz {

void FillRandomSample(UserInterface&, const QString&)
{
}

} // namespace qz
