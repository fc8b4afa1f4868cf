#include "counts/ReportEntry.h"

#include "counts/CountReport.h"
#include "counts/CountRun.h"

namespace qz {

QString ReportMenuItem::name() const
{
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

ExecResult ReportEntry::build(const Dialect& dialect) const
{
    return RunCountReport(countReport(), dialect);
}

QString ReportEntry::resultTable() const
{
    return countReport().table;
}

QString ReportEntry::summaryTemplateFor(const QString& population) const
{
    return QLatin1String(summaryTemplate) + (summaryPopulation ? QLatin1String(summaryPopulation) : population);
}

QString ReportEntry::cellKey(const QString& column, int seq) const
{
    return QStringLiteral("%1/%2-%3").arg(QLatin1String(cellKeyPrefix), column, QString::number(seq));
}

QString ReportEntry::title() const
{
    return (family == ReportFamily::Vets200 ? QStringLiteral("VETS-200") : QStringLiteral("ETA 9002"))
        + QLatin1String(letter);
}

} // namespace qz
