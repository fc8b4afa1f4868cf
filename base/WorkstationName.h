#pragma once

#include <QString>

namespace qz {

// The computer name the operating system reports, or "Unknown" when it cannot be read.
// It is the workstation id (gWSID) that every work table row carries.
QString GetWorkstationName();

} // namespace qz
