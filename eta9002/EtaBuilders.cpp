/*
 * Connects the ETA 9002 report definitions with the engine that runs them. The fixed builders each
 * pair one report with one dialect, while the functions taking a letter look up its catalogue
 * entry and go through that. Reports A and C write the same result table, as do B and D, so
 * running one replaces this workstation's rows of the other.
 */
#include "eta9002/EtaBuilders.h"

#include "counts/CountRun.h"
#include "counts/ReportCatalogue.h"
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

const Dialect kDesktop(false);
const Dialect kServer(true);

} // namespace

ExecResult FillEta9002ATemp()
{
    return RunCountReport(Eta9002AReport(), kDesktop);
}

ExecResult FillEta9002ATempMsql()
{
    return RunCountReport(Eta9002AReport(), kServer);
}

ExecResult FillEta9002BTemp()
{
    return RunCountReport(Eta9002BReport(), kDesktop);
}

ExecResult FillEta9002BTempMsql()
{
    return RunCountReport(Eta9002BReport(), kServer);
}

ExecResult FillEta9002CTemp()
{
    return RunCountReport(Eta9002CReport(), kDesktop);
}

ExecResult FillEta9002CTempMsql()
{
    return RunCountReport(Eta9002CReport(), kServer);
}

ExecResult FillEta9002DTemp()
{
    return RunCountReport(Eta9002DReport(), kDesktop);
}

ExecResult FillEta9002DTempMsql()
{
    return RunCountReport(Eta9002DReport(), kServer);
}

ExecResult FillEta9002ETemp()
{
    return RunCountReport(Eta9002EReport(), kDesktop);
}

ExecResult FillEta9002ETempMsql()
{
    return RunCountReport(Eta9002EReport(), kServer);
}

ExecResult RunEtaBuilder(const QString& letter)
{
    const ReportEntry* entry = Eta9002Entry(letter);
    if (!entry) {
        ExecResult r;
        r.error = QStringLiteral("There is no count builder for report ETA 9002%1.").arg(letter);
        return r;
    }
    // The dialect is read at each call, so the builder follows the back end in use at that moment.
    return entry->build(Dialect::current());
}

QString EtaResultTable(const QString& letter)
{
    const ReportEntry* entry = Eta9002Entry(letter);
    return entry ? entry->resultTable() : QString();
}

const CountReport* EtaCountReport(const QString& letter)
{
    const ReportEntry* entry = Eta9002Entry(letter);
    // countReport is a function, and the address is that of the report it returns by reference.
    return entry ? &entry->countReport() : nullptr;
}

} // namespace qz
