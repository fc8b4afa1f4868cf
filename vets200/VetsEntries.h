#pragma once

#include "counts/ReportEntry.h"

#include <QVector>

namespace qz {

// The entries of the VETS-200 reports A (DVOP), B (LVER) and C (DVOP/LVER), in that order.
const QVector<ReportEntry>& Vets200Entries();

// The entry of VETS-200 report `letter` ("A", "B" or "C"), or null for any other letter.
const ReportEntry* Vets200Entry(const QString& letter);

} // namespace qz
