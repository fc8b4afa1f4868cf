#pragma once

#include "counts/CountReport.h"

namespace qz {

// The employer counts of the job openings in tblETA9002E that meet `openings` and the record
// filter, as the one-row select of ComputedRows: `employers`, the number of employers, and
// `contractors`, the number of those with an opening that also meets `contractors`. The
// openings without an employer id count as one employer together. Both counts come from
// one grouping of the openings by employer.
Condition::Render CountDistinctEmployers(const Condition& openings, const Condition& contractors);

} // namespace qz
