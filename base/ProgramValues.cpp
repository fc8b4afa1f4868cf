#include "base/ProgramValues.h"

namespace qz {

namespace {
ProgramValues& instance()
{
    // Never destroyed: the connection must not outlive Qt's SQL registry at program exit.
    static ProgramValues* values = new ProgramValues;
    return *values;
}
} // namespace

ProgramValues& G()
{
    return instance();
}

void ResetProgramValues()
{
    // Moving a fresh set in closes the old connection (Connection's move assignment).
    instance() = ProgramValues();
}

} // namespace qz
