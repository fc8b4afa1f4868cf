#include "db/Maintenance.h"

#include "app/UserInterface.h"

namespace qz {

void CompactDb(UserInterface&)
{
}

} // namespace qz
