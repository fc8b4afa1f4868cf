#pragma once

#include <QString>

namespace qz {

class Dialect;

// Which rows of this workstation's VETS-200 counts are added up: the computed lines, or
// the counts the state reported (Desc '99').
enum class VetsRows { Computed, Reported };

// This workstation's VETS-200 counts, tblRptVets200 rows added up per seq and Desc.
// Columns: seq, Desc and the sums of A to H as A1 to H1; one "?" for the workstation id.
// `ordered` sorts the lines by seq; otherwise their order is the database's.
QString Vets200LineSums(const Dialect& dialect, bool ordered, VetsRows rows = VetsRows::Computed);

} // namespace qz
