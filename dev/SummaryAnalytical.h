#pragma once

#include <QString>

namespace qz {

class UserInterface;

// Rebuilds this workstation's rows (gWSID) of the summary/analytical table tblTemp for the
// signed-in population: deleted, then for population 1 one row per data element from the
// figures of vSummaryAnalytical (its column count less 78 elements; the desktop database
// reads the second figures from vSummaryAnalytical2, the server from the first view's
// columns from 77 on): the element, gPeriod, '', the sampled count, the element's index,
// the error rate and the number of errors, '1'. Without sampled records a row carries
// '0', the number of errors and '0' instead. Population 2 leaves this workstation no rows.
// Other workstations' rows are left as they are.
//
// The rows are stored in one transaction. A failure is shown (exclamation icon) and returns
// false, with the rows written so far kept; when the commit itself fails, its failure is
// shown and none are. Either way the caller must not print or upload the table as if it
// were complete.
bool FillSummaryAnalytical(UserInterface& ui);

} // namespace qz
