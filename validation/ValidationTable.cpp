#include "validation/ValidationTable.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "counts/CountReport.h"
#include "counts/CountRun.h"
#include "counts/ReportEntry.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace qz {

namespace {

// Rows written by one insert statement.
constexpr int kRowsPerInsert = 100;

// Where one report's cells come from: the two selects (seq, the row text, then one value
// per column, validation rows and reported rows), the column names of the keys and the
// tblsupport texts.
struct CellSource {
    QString validationSql;
    QString reportedSql;
    QStringList columns;
    QString columnTextRpt; // rpt of the column texts: "9002A", "Vets200"
    QString rowTextRpt;    // rpt of the reported rows' line texts: "A", "V"
};

void cellSource(const ReportEntry& entry, const Dialect& d, CellSource* source)
{
    source->columns = entry.countReport().valueColumns;
    source->columnTextRpt = QLatin1String(entry.columnTextRpt);
    source->rowTextRpt = QLatin1String(entry.rowTextRpt);
    source->validationSql = entry.linesQuery(d, ReportLines::Computed);
    source->reportedSql = entry.linesQuery(d, ReportLines::Reported);
}

// The texts of tblsupport under one rpt, by cell; the first row of a cell counts.
bool supportTexts(const QString& rpt, QHash<QString, QString>* texts, QString* error)
{
    const Dialect d = Dialect::current();
    Recordset rs;
    if (!rs.open(G().gConn,
                 QStringLiteral("select cell, %1 from tblsupport where rpt = ?").arg(d.name(QStringLiteral("desc"))),
                 {rpt}, error))
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString cell = rs.value(0).toString();
        if (!texts->contains(cell))
            texts->insert(cell, rs.value(1).toString());
    }
    return true;
}

// A count as written: Null is 0, and in upload mode the markers are 0 as well.
double cellValue(const QVariant& value, bool upload)
{
    if (value.isNull())
        return 0;
    const double v = value.toDouble();
    if (upload && IsNotApplicableCount(v))
        return 0;
    return v;
}

// A number as SQL text: a point for the decimals whatever the locale, every digit kept.
QString numberLiteral(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// One row of tblvalidation: its value tuple "(?, ?, vcount, Rcount, position, seq, poptype, ?)"
// and the texts bound to its markers (key, description, wsid).
struct CellRow {
    QString tuple;
    QVariantList texts;
};

// The rows of tblvalidation for the validation cells or for the reported cells.
bool cellRows(const ReportEntry& entry, const CellSource& source, bool reported,
              const QHash<QString, QString>& columnTexts, const QHash<QString, QString>& rowTexts,
              QVector<CellRow>* rows, QString* error)
{
    ProgramValues& g = G();
    Recordset rs;
    if (!rs.open(g.gConn, reported ? source.reportedSql : source.validationSql, {g.gWSID}, error))
        return false;
    const bool upload = g.gUploadMode != 0;
    const QString population = QString::number(g.gPopType.toInt());
    const QString zero = QStringLiteral("0");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int seq = rs.value(0).toInt();
        const QString rowText = reported ? rowTexts.value(QString::number(seq)) : rs.value(1).toString();
        for (int i = 0; i < source.columns.size(); ++i) {
            const QString& column = source.columns[i];
            const QString value = numberLiteral(cellValue(rs.value(2 + i), upload));
            *rows << CellRow{
                QStringLiteral("(?, ?, %1, %2, %3, %4, %5, ?)")
                    .arg(reported ? zero : value, reported ? value : zero, QString::number(i), QString::number(seq),
                         population),
                {entry.cellKey(column, seq), columnTexts.value(column) + QStringLiteral(" - ") + rowText, g.gWSID}};
        }
    }
    return true;
}

ExecResult fail(const QString& error)
{
    ExecResult r;
    r.error = error;
    return r;
}

// Steps after the arguments were accepted: the check of the report's date windows, the
// delete, the builder, the rows. A window the builder would refuse is refused here first,
// so that the workstation's rows stay as they were.
ExecResult rebuild(const ReportEntry& entry, const ValidationBuilder& builder)
{
    ProgramValues& g = G();
    CountWindowDates windows;
    QString refused;
    if (!SignedInWindows(entry.countReport().windows, &windows, &refused))
        return fail(refused);
    ExecResult r = g.gConn.execute(QStringLiteral("delete from tblvalidation where wsid = ?"), {g.gWSID});
    if (!r)
        return r;
    r = builder(entry);
    if (!r)
        return r;

    CellSource source;
    QHash<QString, QString> columnTexts, rowTexts;
    QVector<CellRow> rows;
    QString error;
    cellSource(entry, Dialect::current(), &source);
    if (!supportTexts(source.columnTextRpt, &columnTexts, &error) || !supportTexts(source.rowTextRpt, &rowTexts, &error)
        || !cellRows(entry, source, false, columnTexts, rowTexts, &rows, &error)
        || !cellRows(entry, source, true, columnTexts, rowTexts, &rows, &error))
        return fail(error);

    QVector<SqlStatement> inserts;
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerInsert) {
        SqlStatement insert{QStringLiteral("insert into tblvalidation values "), {}};
        for (qsizetype k = first; k < std::min(first + kRowsPerInsert, rows.size()); ++k) {
            if (k > first)
                insert.sql += QStringLiteral(", ");
            insert.sql += rows[k].tuple;
            insert.params += rows[k].texts;
        }
        inserts.append(insert);
    }
    if (inserts.isEmpty()) {
        r.ok = true;
        return r;
    }
    return g.gConn.executeAll(inserts);
}

} // namespace

ExecResult RunValidationBuilder(const ReportEntry& entry)
{
    return entry.build(Dialect::current());
}

bool FillValidationTable(UserInterface& ui, const ReportEntry& entry, const ValidationBuilder& builder)
{
    ui.setBusy(true);
    const ExecResult r = rebuild(entry, builder);
    if (!r)
        ui.showMessage(r.error, MessageIcon::Exclamation);
    ui.setBusy(false);
    return r.ok;
}

} // namespace qz
