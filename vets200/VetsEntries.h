#pragma once

#include "counts/ReportEntry.h"

#include <QVector>

namespace qz {

// The catalogue entries of the VETS-200 reports A (DVOP), B (LVER) and C (DVOP/LVER), in
// menu order.
const QVector<ReportEntry>& Vets200Entries();

} // namespace qz
