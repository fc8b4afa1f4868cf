#pragma once

#include "counts/ReportEntry.h"

#include <QVector>

namespace qz {

// Every validated report, in the order of the menus: ETA 9002 A to E, then VETS-200 A to C.
QVector<const ReportEntry*> ReportCatalogue();

// The entry of ETA 9002 report `letter` ("A" to "E"), or null for any other letter.
const ReportEntry* Eta9002Entry(const QString& letter);

// The entry of VETS-200 report `letter` ("A", "B" or "C"), or null for any other letter.
const ReportEntry* Vets200Entry(const QString& letter);

// The entry the validation driver names: `report` "A" to "E" for an ETA 9002 report, or "V"
// with `vetsReport` "A", "B" or "C" for a VETS-200 report; null for any other pair.
const ReportEntry* ValidatedReport(const QString& report, const QString& vetsReport);

// The reports of a population, in menu order: for population 1 ETA 9002 A to D and
// VETS-200 A to C, for any other the one report of job openings, ETA 9002E.
QVector<const ReportEntry*> ReportsOfPopulation(int population);

// The report of item `index` of Upload RV Summary (0 to 7), or null.
const ReportEntry* UploadedReport(int index);

// The entries each family brings to the catalogue, in menu order. Each family defines its
// own (eta9002/EtaEntries.cpp, vets200/VetsEntries.cpp); everyone else reads them through
// the functions above.
const QVector<ReportEntry>& Eta9002Entries();
const QVector<ReportEntry>& Vets200Entries();

} // namespace qz
