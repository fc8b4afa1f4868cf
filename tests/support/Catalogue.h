#pragma once

#include "counts/ReportEntry.h"

#include <QString>

namespace qz::test {

// The program's entry of a report, found in the list of all reports the program works
// with, by its letters for the validation driver: "A" to "E" for an ETA 9002 report, "V"
// with "A", "B" or "C" for a VETS-200 report. A report the list lacks throws, which fails
// the test that named it.
const ReportEntry& CatalogueEntry(const QString& report, const QString& vetsReport = QString());

} // namespace qz::test
