/*
 * Turns report letters and populations into the summaries that are filled and printed, taking the
 * template names from the report catalogue.
 */
#include "eta9002/ValidationSummaries.h"

#include "counts/ReportCatalogue.h"

namespace qz {

namespace {

ValidationSummary summaryOrNone(const ReportEntry* entry, const QString& report, const QString& vetsReport,
                                const QString& population)
{
    // Without a catalogue entry the letters are kept and the template name stays null, so a caller
    // can tell that there is nothing to print.
    return entry ? SummaryOf(*entry, population) : ValidationSummary{report, vetsReport, QString()};
}

} // namespace

ValidationSummary SummaryOf(const ReportEntry& entry, const QString& population)
{
    return {QLatin1String(entry.report), QLatin1String(entry.vetsReport), entry.summaryTemplateFor(population)};
}

ValidationSummary EtaSummary(const QString& letter, const QString& population)
{
    return summaryOrNone(Eta9002Entry(letter), letter, QString(), population);
}

ValidationSummary VetsSummary(const QString& letter)
{
    return summaryOrNone(Vets200Entry(letter), QStringLiteral("V"), letter, QString());
}

QVector<ValidationSummary> AllValidationSummaries(const QString& population)
{
    QVector<ValidationSummary> summaries;
    // Text that is not a number reads as 0 here.
    for (const ReportEntry* entry : ReportsOfPopulation(population.trimmed().toInt()))
        summaries << SummaryOf(*entry, population);
    return summaries;
}

} // namespace qz
