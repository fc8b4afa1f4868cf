/*
 * Turns rows of counts into quoted, comma-separated text lines and writes them out together. The
 * constructor fixes the key fields that every line shares, addRows reads a recordset and hands
 * each row to addLine, and addLine gathers the finished text in m_lines. Only write touches the
 * disk, so a bad cell is found before there is any file. After a failed addRows the lines before
 * the bad one stay in m_lines, so the caller must not go on to write.
 */
#include "counts/CountExportFile.h"

#include "base/ProgramValues.h"
#include "base/WholeFile.h"
#include "counts/CountReport.h"
#include "db/Recordset.h"

#include <cmath>

namespace qz {

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Fixes the places and the mode of RoundTo, because Rounding is a plain function pointer that
// takes the value alone.
double wholeToEven(double value)
{
    return RoundTo(value, 0, Halves::ToEven);
}

double wholeUp(double value)
{
    return RoundTo(value, 0, Halves::UpWithTolerance);
}

} // namespace

CountExportFile::Rounding WholeRounding(Halves halves)
{
    return halves == Halves::ToEven ? &wholeToEven : &wholeUp;
}

CountExportFile::CountExportFile(const QString& reportId)
{
    const ProgramValues& g = G();
    // Taken once here, so a later change of the program values does not reach this file's lines.
    // Report id 9002A ends the key as ,"9002A" with its quotes.
    m_key = quoted(g.gState) + QLatin1Char(',') + quoted(g.gRptPeriodEndYmd) + QLatin1Char(',') + quoted(reportId);
}

bool CountExportFile::addRows(Recordset& rows, int firstCell, int endCell,
                              const std::function<bool(qint64)>& trailingComma, Rounding round, QString* error)
{
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const qint64 seq = rows.value(0).toLongLong();
        QVector<QVariant> cells;
        for (int c = firstCell; c < endCell; ++c)
            cells << rows.value(c);
        if (!addLine(seq, cells, trailingComma(seq), round, error))
            return false;
    }
    return true;
}

bool CountExportFile::addLine(qint64 seq, const QVector<QVariant>& cells, bool trailingComma, Rounding round,
                              QString* error)
{
    QString line = quoted(QString::number(seq)) + QLatin1Char(',') + m_key;
    for (const QVariant& cell : cells) {
        line += QLatin1Char(',');
        if (cell.isNull())
            line += QLatin1Char('0');
        else {
            bool ok = false;
            const double value = cell.toDouble(&ok);
            if (!ok) {
                *error = QStringLiteral("The value %1 of line %2 is not a number.")
                             .arg(cell.toString(), QString::number(seq));
                return false;
            }
            // Tested before rounding, with the comma already written, so the field stays empty but
            // keeps its place: cells 5, 9999999 and Null give ,5,,0.
            if (IsNotApplicableCount(value))
                continue;
            // The test below is negated so that NaN, which fails every comparison, is refused as
            // well. Below 1e15 the cast to qint64 cannot overflow.
            const double rounded = round(value);
            // A whole number far beyond any count cannot be written as digits.
            if (!(std::fabs(rounded) < 1e15)) {
                *error = QStringLiteral("The value %1 of line %2 cannot be written as a whole number.")
                             .arg(cell.toString(), QString::number(seq));
                return false;
            }
            line += QString::number(qint64(rounded));
        }
    }
    if (trailingComma)
        line += QLatin1Char(',');
    // Reached only when every cell was accepted, so a failed call adds nothing to m_lines.
    m_lines << line;
    return true;
}

bool CountExportFile::write(const QString& path, QString* error) const
{
    WholeFile file(path);
    if (!file.open(error))
        return false;
    for (const QString& line : m_lines) {
        file.device()->write(line.toLatin1());
        file.device()->write("\r\n", 2);
    }
    return file.commit(error);
}

} // namespace qz
