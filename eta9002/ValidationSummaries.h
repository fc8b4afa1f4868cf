#pragma once

#include <QString>
#include <QVector>

namespace qz {

struct ReportEntry;

// One report validation summary: the report whose cells the driver writes (an ETA 9002
// letter, or "V" with a VETS-200 letter) and the template that prints it.
struct ValidationSummary {
    QString report;
    QString vetsReport;
    QString templateName;

    bool operator==(const ValidationSummary&) const = default;
};

// The summary of a report for the signed-in population `population`.
ValidationSummary SummaryOf(const ReportEntry& entry, const QString& population);

// The summary of ETA 9002 report `letter` ("A" to "E") for a population: template "R003",
// the letter in lower case, "-" and the population ("R003a-1"). No template for another letter.
ValidationSummary EtaSummary(const QString& letter, const QString& population);

// The summary of VETS-200 report `letter` ("A", "B", "C"): "R003f-1", "R003g-1", "R003h-1".
ValidationSummary VetsSummary(const QString& letter);

// What Print All RV Summary Reports prints, in order: for population 1 the ETA 9002 A to D
// summaries and then VETS-200 A to C; for any other population (read as a number) the
// 9002E summary alone (ReportsOfPopulation).
QVector<ValidationSummary> AllValidationSummaries(const QString& population);

} // namespace qz
