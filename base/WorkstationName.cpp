#include "base/WorkstationName.h"

#include <unistd.h>

namespace qz {

QString GetWorkstationName()
{
    char name[256] = {};
    if (gethostname(name, 255) != 0)
        return QStringLiteral("Unknown");
    return QString::fromLocal8Bit(name); // cut at the first NUL
}

} // namespace qz
