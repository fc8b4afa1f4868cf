#pragma once

#include "counts/ReportEntry.h"

#include <QVector>

namespace qz {

// The catalogue entries of the ETA 9002 reports A to E, in menu order.
const QVector<ReportEntry>& Eta9002Entries();

} // namespace qz
