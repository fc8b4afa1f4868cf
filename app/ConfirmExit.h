#pragma once

#include <QtGlobal>

namespace qz {

class UserInterface;

// Asks "Are you sure you want to exit?" (Yes/No, No the default). Yes releases gConn and
// gives 0; No gives 1 and leaves everything as it was.
qint16 ConfirmExit(UserInterface& ui);

} // namespace qz
