#pragma once

#include "eta9002/CountReport.h"

namespace qz {

// A cell holding the number of employers of the job openings in tblETA9002E that meet
// `openings` and the record filter, counted by the database in the statement that writes
// the row. The openings without an employer id count as one employer together, as one
// entry of the list of distinct ids.
CountCell CountDistinctEmployers(const Condition& openings);

} // namespace qz
