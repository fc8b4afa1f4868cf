#include "vets200/VetsBuilders.h"

#include "base/ProgramValues.h"

namespace qz {

namespace {

ExecResult notBuilt()
{
    ExecResult r;
    r.error = QStringLiteral("The VETS-200 count builders are not available yet.");
    return r;
}

} // namespace

ExecResult FillRptVets200A() { return notBuilt(); }
ExecResult FillRptVets200AMsql() { return notBuilt(); }
ExecResult FillRptVets200B() { return notBuilt(); }
ExecResult FillRptVets200BMsql() { return notBuilt(); }
ExecResult FillRptVets200C() { return notBuilt(); }
ExecResult FillRptVets200CMsql() { return notBuilt(); }

ExecResult RunVetsBuilder(const QString& letter)
{
    const bool server = G().gDbType == QLatin1String("MSQL");
    if (letter == QLatin1String("A"))
        return server ? FillRptVets200AMsql() : FillRptVets200A();
    if (letter == QLatin1String("B"))
        return server ? FillRptVets200BMsql() : FillRptVets200B();
    if (letter == QLatin1String("C"))
        return server ? FillRptVets200CMsql() : FillRptVets200C();
    ExecResult r;
    r.error = QStringLiteral("There is no VETS-200 report %1.").arg(letter);
    return r;
}

} // namespace qz
