/*
 * Derives the working details of a report from its entry and its count report. The result table,
 * the reported-count columns and the computed rate lines are read from countReport() on each call,
 * so they follow any change to its steps. Menu names, template names and cell keys are put
 * together from the entry's own fields.
 */
#include "counts/ReportEntry.h"

#include "base/UserInterface.h"
#include "counts/CountReport.h"
#include "counts/CountRun.h"
#include "db/Dialect.h"

#include <algorithm>

namespace qz {

QString ReportMenuItem::name() const
{
    // An entry without a menu item gives "(-1)", so exists() should be asked first.
    return QString::fromLatin1(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

ExecResult ReportEntry::build(const Dialect& dialect) const
{
    return RunCountReport(countReport(), dialect);
}

bool ReportEntry::fillFacsimile(UserInterface& ui) const
{
    ui.setBusy(true);
    const ExecResult filled = fillFacsimileRows(*this);
    if (!filled)
        ui.showMessage(filled.error, MessageIcon::Exclamation);
    // Reached after success and failure alike, so the hourglass does not stay on.
    ui.setBusy(false);
    return filled.ok;
}

QString ReportEntry::resultTable() const
{
    return countReport().table;
}

ReportedCountsTable ReportEntry::reportedCounts() const
{
    // The first copying step without a description column decides; later ones are not looked at. A
    // missing program source becomes 0.
    for (const CountStep& step : countReport().steps) {
        const CopiedRows* rows = std::get_if<CopiedRows>(&step);
        if (!rows || !rows->descColumn.isEmpty())
            continue;
        ReportedCountsTable reported{rows->source, rows->progsrc.value_or(0), {}};
        // A cell without columns adds an empty name, which keeps the later columns at their cell
        // positions.
        for (const CountCell& cell : rows->cells)
            reported.columns << cell.columns.value(0);
        return reported;
    }
    return {};
}

QVector<int> ReportEntry::rateLines() const
{
    QVector<int> lines = scoreLines;
    for (const CountStep& step : countReport().steps)
        if (const RateLine* rate = std::get_if<RateLine>(&step); rate && !lines.contains(rate->seq))
            lines << rate->seq;
    std::sort(lines.begin(), lines.end());
    return lines;
}

QString ReportEntry::summaryTemplateFor(const QString& population) const
{
    return QLatin1String(summaryTemplate) + (summaryPopulation ? QLatin1String(summaryPopulation) : population);
}

QString ReportEntry::cellKey(const QString& column, int seq) const
{
    return QStringLiteral("%1/%2-%3").arg(QLatin1String(cellKeyPrefix), column, QString::number(seq));
}

ReportList ReportsOfPopulation(const ReportList& reports, int population)
{
    ReportList ofPopulation;
    for (const ReportEntry* e : reports)
        if (e->population == (population == 1 ? 1 : 2))
            ofPopulation << e;
    return ofPopulation;
}

QString ResultTableLines(const ReportEntry& entry, const Dialect& dialect, ReportLines which)
{
    const CountReport& counted = entry.countReport();
    const QString desc = dialect.name(QStringLiteral("Desc"));
    QStringList values;
    for (const QString& c : counted.valueColumns)
        values << dialect.name(c);
    // A row whose Desc is null satisfies neither comparison, so it appears in neither set of
    // lines.
    return QStringLiteral("select seq, %1, %2 from %3 where WSId = ? and %1 %4 '99' order by seq")
        .arg(desc, values.join(QStringLiteral(", ")), counted.table,
             which == ReportLines::Reported ? QStringLiteral("=") : QStringLiteral("<>"));
}

} // namespace qz
