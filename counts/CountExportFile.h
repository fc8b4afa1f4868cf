#pragma once

#include "base/Rounding.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace qz {

class Recordset;

// A count export file as the ETA 9002 and VETS-200 exports write it and the reported-counts
// import reads it back: one line per report line, CR LF after each,
//   "seq","state","period end yyyymmdd","report id",value,value,...
// with a value field per cell: 0 for Null, empty for the not-applicable markers
// (IsNotApplicableCount), else the value rounded to a whole number. Lines whose report has no last cell
// carry one further comma. The lines are gathered first and the file is written whole.
// The text is Latin-1 and a field has no way to hold a comma or a line break, so the key
// values must be free of both (CountExportKeyFault).
class CountExportFile {
public:
    using Rounding = double (*)(double);

    // The key fields of every line: gState, gRptPeriodEndYmd and `reportId` ("9002A", "200B").
    explicit CountExportFile(const QString& reportId);

    // Adds the line of report line `seq` with its cells in order, each rounded by `round`.
    // False with a message when a cell is not a number.
    bool addLine(qint64 seq, const QVector<QVariant>& cells, bool trailingComma, Rounding round, QString* error);

    // Adds a line for each row of `rows`, from the first: seq in column 0, the cells in the
    // columns from `firstCell` up to before `endCell`. False at the first line that cannot
    // be added.
    bool addRows(Recordset& rows, int firstCell, int endCell, const std::function<bool(qint64)>& trailingComma,
                 Rounding round, QString* error);

    const QStringList& lines() const { return m_lines; }

    // Writes the lines into `path` through a temporary file in its folder that replaces
    // the file only once every line is written and closed: on failure a file of that name
    // is left as it was and no partial file stays. False with the reason.
    bool write(const QString& path, QString* error) const;

private:
    QString m_key;
    QStringList m_lines;
};

// The rounding of a count to a whole number, its halves going as `halves` says (RoundTo).
CountExportFile::Rounding WholeRounding(Halves halves);

} // namespace qz
