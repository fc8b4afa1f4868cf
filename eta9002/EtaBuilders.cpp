#include "eta9002/EtaBuilders.h"

#include "counts/CountRun.h"
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

const Dialect kDesktop(false);
const Dialect kServer(true);

struct EtaBuilder {
    const char* letter;
    const CountReport& (*report)();
};

const EtaBuilder kBuilders[] = {
    {"A", &Eta9002AReport}, {"B", &Eta9002BReport}, {"C", &Eta9002CReport},
    {"D", &Eta9002DReport}, {"E", &Eta9002EReport},
};

const EtaBuilder* builderOf(const QString& letter)
{
    for (const EtaBuilder& b : kBuilders)
        if (letter == QLatin1String(b.letter))
            return &b;
    return nullptr;
}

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
    const EtaBuilder* b = builderOf(letter);
    if (!b) {
        ExecResult r;
        r.error = QStringLiteral("There is no count builder for report ETA 9002%1.").arg(letter);
        return r;
    }
    return RunCountReport(b->report(), Dialect::current());
}

QString EtaResultTable(const QString& letter)
{
    const EtaBuilder* b = builderOf(letter);
    return b ? b->report().table : QString();
}

const CountReport* EtaCountReport(const QString& letter)
{
    const EtaBuilder* b = builderOf(letter);
    return b ? &b->report() : nullptr;
}

} // namespace qz
