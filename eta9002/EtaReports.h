#pragma once

#include "eta9002/CountReport.h"

namespace qz {

// The ETA 9002 reports as data, each written once for both dialects.
const CountReport& Eta9002AReport();
const CountReport& Eta9002BReport();
const CountReport& Eta9002CReport();
const CountReport& Eta9002DReport();
const CountReport& Eta9002EReport();

// The value columns of tblRptETA9002Atemp (9002A and 9002C) in table order, and the
// tblETA9002A column each one counts (or copies on a reported-count row).
const QStringList& JobSeekerResultColumns();
const QStringList& JobSeekerRecordColumns();

// The value columns of tblRptETA9002Btemp (9002B and 9002D) in table order, and the
// tblETA9002B column each one counts in 9002D and copies on a reported-count row of either
// report. 9002B adds the Vietnam-era band of C9 to C12 into each of A1 to A4.
const QStringList& VeteranResultColumns();
const QStringList& VeteranRecordColumns();

// The value columns of tblRptETA9002Etemp (9002E) in table order, and the tblETA9002E
// column each one counts (or copies on a reported-count row).
const QStringList& JobOpeningResultColumns();
const QStringList& JobOpeningRecordColumns();

} // namespace qz
