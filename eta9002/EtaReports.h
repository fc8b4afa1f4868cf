#pragma once

#include "eta9002/CountReport.h"

namespace qz {

// The ETA 9002 reports as data, each written once for both dialects.
const CountReport& Eta9002AReport();
const CountReport& Eta9002CReport();

// The value columns of tblRptETA9002Atemp (9002A and 9002C) in table order, and the
// tblETA9002A column each one counts (or copies on a reported-count row).
const QStringList& JobSeekerResultColumns();
const QStringList& JobSeekerRecordColumns();

} // namespace qz
