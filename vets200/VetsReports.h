#pragma once

#include "counts/CountReport.h"
#include "counts/ReportCountColumns.h"

namespace qz {

// The VETS-200 reports A (DVOP), B (LVER) and C (DVOP/LVER) as data, each written once for
// both dialects; null for any other letter. They write tblRptVets200: two rows per report
// line, each cell filled by one of them and 0 in the other, that readers add per seq and
// Desc, and the state's reported counts of the report as '99' rows.
const CountReport* Vets200Report(const QString& letter);

} // namespace qz
