#pragma once

#include <QStringList>

namespace qz {

// The columns of the record tables that hold a report's counts, in the order of the
// report's cells: what a count row of the report sums, and what the reported-count import
// fills and a reported-count row copies.

// tblETA9002A, the cells of 9002A and 9002C ("Emloyed" is the table's own spelling).
const QStringList& JobSeekerRecordColumns();
// tblETA9002B, the cells of 9002B and 9002D (9002B adds the Vietnam-era band into group A).
const QStringList& VeteranRecordColumns();
// tblETA9002E, the cells of 9002E.
const QStringList& JobOpeningRecordColumns();
// tblETA9002B, the cells A to H of the VETS-200 reports (srccnt is copied, never summed).
const QStringList& Vets200VeteranColumns();

} // namespace qz
