#pragma once

#include "counts/CountReport.h"
#include "counts/ReportCountColumns.h"

namespace qz {

// The ETA 9002 reports as data, each written once for both dialects.
const CountReport& Eta9002AReport();
const CountReport& Eta9002BReport();
const CountReport& Eta9002CReport();
const CountReport& Eta9002DReport();
const CountReport& Eta9002EReport();

// The value columns of tblRptETA9002Atemp (9002A and 9002C) in table order; the record
// columns behind them are JobSeekerRecordColumns().
const QStringList& JobSeekerResultColumns();

// The value columns of tblRptETA9002Btemp (9002B and 9002D) in table order; the record
// columns behind them are VeteranRecordColumns().
const QStringList& VeteranResultColumns();

// The value columns of tblRptETA9002Etemp (9002E) in table order; the record columns
// behind them are JobOpeningRecordColumns().
const QStringList& JobOpeningResultColumns();

} // namespace qz
