#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace qz {

// Repeat registrations of one person (one SSN) in a population 1 extract. A registration
// is a master row with a non-zero spopnum; it and its rows in tblETA9002A and tblETA9002B
// share OBS, SSN and RandNo. Both passes read the SSNs of vRptValDups and their
// registrations in one ordered pass, decide every mark in memory and write the marks in
// batches of set-based updates, committed every few thousand registrations: after a
// failure the marks committed before it stay and the rest since leaves nothing. All run on
// gConn, on the UI thread.

// The registrations of the repeated SSNs as a pass read them, kept for the pass after it.
// The exclusion pass marks nothing that the read returns (it writes rType and tempoffice),
// so an import that runs it and then the duplicate pass hands both the same RepeatedSsns
// and the registrations are read once. The duplicate pass, whose marks change them, empties
// it when it is done.
class RepeatedSsns {
public:
    RepeatedSsns();
    ~RepeatedSsns();

    struct Groups;
    // The registrations, read at the first call and kept; null with the database's text in
    // `*error` when the read fails.
    const Groups* read(QString* error);
    // Forgets them: the next call of read reads again.
    void clear();

private:
    std::unique_ptr<Groups> m_groups;
};

// Keeps the older registrations of a repeated SSN that lie outside the window
// gRptABStart..gRptABEnd (both days inside) out of the ETA 9002 A and B counts: their
// record rows get rType 'N' (a transitioning service member's 'T' row also tempoffice 'T')
// and their master row tempoffice 'N'. The newest registration is never touched. An older
// transitioning service member registration whose next newer one is not gets only the
// tempoffice 'T' of its 'T' row.
// Errors are passed on: false with the database's text in `*error`. The registrations are
// read, or taken from `kept` when it holds them (and left there when it is given).
bool ExcludeOldRegistrationsFromEta(QString* error, RepeatedSsns* kept = nullptr);

// Takes repeat registrations that lie less than four quarters from a retained one out of
// their sub-population (master row: spopnum 0, subpop '', maxdatcol 99999) and adds 1 to
// `*duplicates` per mark; the caller sets it to 0 first. Errors are passed on: false with
// the database's text in `*error`, the count then holding the marks that were kept. The
// registrations are read, or taken from `kept` when it holds them; `kept` is empty after.
bool MarkDuplicateRegistrations(double* duplicates, QString* error, RepeatedSsns* kept = nullptr);

// Whether every registration of `ssn` carries the same Vet/VietnamEra value (Null read as
// 0), also when it has none. nullopt with the database's text in `*error` on failure.
std::optional<bool> HasUniformTsmFlag(const QString& ssn, QString* error);

// Number of calendar-quarter boundaries from `from` to `to`: negative when `to` lies in an
// earlier quarter. January and December 2003 are 3 apart, January 2003 and 2004 are 4.
int QuarterDistance(const QDate& from, const QDate& to);

} // namespace qz
