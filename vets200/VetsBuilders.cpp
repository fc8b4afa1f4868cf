/*
 * Starts a count run either for a fixed pair of report letter and dialect, through one shared
 * helper, or for a letter known only at run time, through its catalogue entry and the current
 * dialect.
 */
#include "vets200/VetsBuilders.h"

#include "counts/CountRun.h"
#include "counts/ReportCatalogue.h"
#include "vets200/VetsReports.h"

namespace qz {

namespace {

const Dialect kDesktop(false);
const Dialect kServer(true);

// The letter must be A, B or C, because Vets200Report answers null for others and the pointer is
// dereferenced here.
ExecResult run(const char* letter, const Dialect& dialect)
{
    return RunCountReport(*Vets200Report(QLatin1String(letter)), dialect);
}

} // namespace

ExecResult FillRptVets200A()
{
    return run("A", kDesktop);
}

ExecResult FillRptVets200AMsql()
{
    return run("A", kServer);
}

ExecResult FillRptVets200B()
{
    return run("B", kDesktop);
}

ExecResult FillRptVets200BMsql()
{
    return run("B", kServer);
}

ExecResult FillRptVets200C()
{
    return run("C", kDesktop);
}

ExecResult FillRptVets200CMsql()
{
    return run("C", kServer);
}

ExecResult RunVetsBuilder(const QString& letter)
{
    if (const ReportEntry* entry = Vets200Entry(letter))
        return entry->build(Dialect::current());
    ExecResult r;
    r.error = QStringLiteral("There is no VETS-200 report %1.").arg(letter);
    return r;
}

} // namespace qz
