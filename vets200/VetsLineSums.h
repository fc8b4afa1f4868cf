#pragma once

#include <QString>

namespace qz {

class Dialect;

// The computed lines of this workstation's VETS-200 counts: tblRptVets200 rows added up
// per seq and Desc, the reported-count rows ('99') left out. Columns: seq, Desc and the
// sums of A to H as A1 to H1; one "?" for the workstation id. `ordered` sorts the lines
// by seq; otherwise their order is the database's.
QString Vets200LineSums(const Dialect& dialect, bool ordered);

} // namespace qz
