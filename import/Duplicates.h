#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace qz {

// Repeat registrations of one person (one SSN) in a population 1 extract. A registration
// is a master row with a non-zero spopnum; it and its rows in tblETA9002A and tblETA9002B
// share OBS, SSN and RandNo. Both passes read the SSNs of vRptValDups and their
// registrations in one ordered pass, decide every mark in memory and write the marks in
// batches of set-based updates, committed every few thousand registrations: after a
// failure the marks committed before it stay and the rest since leaves nothing. All run on
// gConn, on the UI thread.

// Keeps the older registrations of a repeated SSN that lie outside the window
// gRptABStart..gRptABEnd (both days inside) out of the ETA 9002 A and B counts: their
// record rows get rType 'N' (a transitioning service member's 'T' row also tempoffice 'T')
// and their master row tempoffice 'N'. The newest registration is never touched. An older
// transitioning service member registration whose next newer one is not gets only the
// tempoffice 'T' of its 'T' row. `kind` is accepted and not read (the import passes "T").
// Errors are passed on: false with the database's text in `*error`.
bool ExcludeOldRegistrationsFromEta(const QString& kind, QString* error);

// Takes repeat registrations that lie less than four quarters from a retained one out of
// their sub-population (master row: spopnum 0, subpop '', maxdatcol 99999) and adds 1 to
// `*duplicates` per mark; the caller sets it to 0 first. Errors are passed on: false with
// the database's text in `*error`, the count then holding the marks that were kept.
bool MarkDuplicateRegistrations(double* duplicates, QString* error);

// Whether every registration of `ssn` carries the same Vet/VietnamEra value (Null read as
// 0), also when it has none. nullopt with the database's text in `*error` on failure.
std::optional<bool> HasUniformTsmFlag(const QString& ssn, QString* error);

// Number of calendar-quarter boundaries from `from` to `to`: negative when `to` lies in an
// earlier quarter. January and December 2003 are 3 apart, January 2003 and 2004 are 4.
int QuarterDistance(const QDate& from, const QDate& to);

} // namespace qz
