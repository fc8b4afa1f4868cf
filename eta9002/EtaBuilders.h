#pragma once

#include "base/Connection.h"

#include <QChar>
#include <QString>

namespace qz {

struct CountReport;

// The validation count builders of the ETA 9002 reports. Each replaces this workstation's
// rows of its report's result table with the rows of one run, in the desktop database's
// dialect or (the "Msql" twin) in the server's. The windows the report tests are checked
// first: an empty or unreadable one stops the builder before anything changes. After that
// the first failing statement ends the run (the rows before it stay). They show nothing:
// the error comes back to the caller.
ExecResult FillEta9002ATemp();
ExecResult FillEta9002ATempMsql();
ExecResult FillEta9002BTemp();
ExecResult FillEta9002BTempMsql();
ExecResult FillEta9002CTemp();
ExecResult FillEta9002CTempMsql();
ExecResult FillEta9002DTemp();
ExecResult FillEta9002DTempMsql();
ExecResult FillEta9002ETemp();
ExecResult FillEta9002ETempMsql();

// Runs the builder of report `letter` ("A" to "E") in the dialect of the back end: the
// server's when gDbType is "MSQL", else the desktop database's. A letter without a
// builder is an error.
ExecResult RunEtaBuilder(const QString& letter);

// The result table a report's builder writes and its callers read ("tblRptETA9002Atemp"
// for "A" and "C", "tblRptETA9002Btemp" for "B" and "D", "tblRptETA9002Etemp" for "E"),
// or empty for a letter without one.
QString EtaResultTable(const QString& letter);

// The report of a letter as data (its result table and value columns in table order), or
// null for a letter without a builder.
const CountReport* EtaCountReport(const QString& letter);

} // namespace qz
