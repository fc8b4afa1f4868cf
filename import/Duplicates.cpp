#include "import/Duplicates.h"

namespace qz {

bool ExcludeOldRegistrationsFromEta(const QString&, QString*)
{
    return true;
}

bool MarkDuplicateRegistrations(double* duplicates, QString*)
{
    *duplicates = 0;
    return true;
}

} // namespace qz
