/*
 * Turns this workstation's tblvalidation rows into a submission file. The table must have been
 * filled for the same report first, since the query reads whatever rows stand under gWSID.
 * ExportRvSummary builds the statement from the entry's window and title and hands it to the
 * upload, whose result it returns.
 */
#include "validation/RvSummaryUpload.h"

#include "base/ProgramValues.h"
#include "counts/CountReport.h"
#include "counts/ReportEntry.h"
#include "db/Dialect.h"
#include "reports/Submission.h"
#include "signin/DateText.h"

namespace qz {

QString PercentDifference(const Dialect& dialect, const QString& validation, const QString& reported)
{
    // The test for 0 keeps the division from being chosen with a zero divisor. With 200 validated
    // and 150 reported the result is 75, the ratio and not the change; with 200 and 200 it is 0,
    // not 100.
    const QString none = QStringLiteral("(%1) - (%2) = 0 or %1 = %3 or %1 = 0")
                             .arg(validation, reported, QString::number(NotApplicableCount));
    return dialect.iif(none, QStringLiteral("0"), dialect.realDivide(reported, validation) + QStringLiteral(" * 100"));
}

SqlStatement RvSummaryQuery(const Dialect& dialect, CountWindow window, const QString& title)
{
    const ProgramValues& g = G();
    const bool cd = window == CountWindow::CdEer;
    // A date that is not valid is bound as a typed null.
    const QVariant noDate(QMetaType::fromType<QDate>());
    auto date = [&noDate](const QDate& d) { return d.isValid() ? QVariant(d) : noDate; };
    const QVariant start = date(cd ? ParseDateText(g.gRptCDStart) : g.gRptABStart);
    const QVariant end = date(cd ? ParseDateText(g.gRptCDEnd) : g.gRptABEnd);
    // A validation row holds 0 in Rcount and a reported row 0 in vcount, so the sums pair the two
    // rows of a cell.
    const QString validation = QStringLiteral("sum(v.vcount)");
    const QString reported = QStringLiteral("sum(v.Rcount)");
    // The aliases are quoted so that the server keeps their capitals: they name the
    // elements of the file.
    const QString sql =
        QStringLiteral(
            "select ? as \"StateCode\", 'LX' as \"ProgramDescription\", %1 as \"ProgramYear\", "
            "? as \"SubmissionStartDate\", ? as \"SubmissionEndDate\", ? as \"SubmissionDueDate\", "
            "%2 as \"ReportDescription\", 'RV' as \"ValidationType\", v.RptCell as \"MeasurementCode\", "
            "v.Description as \"MeasurementDescription\", %3 as \"ValidationValue\", %4 as \"ReportedValue\", "
            "%3 - %4 as \"Difference\", %5 as \"PercentDifference\" "
            "from tblvalidation v where v.wsid = ? group by v.RptCell, v.Description")
            .arg(QString::number(g.gProgramYear.toInt()), dialect.textLiteral(title), validation, reported,
                 PercentDifference(dialect, validation, reported));
    // The order follows the markers in the text; the end date is bound twice, the second time as
    // the due date.
    return {sql, {g.gState, start, end, end, g.gWSID}};
}

bool ExportRvSummary(UserInterface& ui, const ReportEntry& entry)
{
    const SqlStatement query = RvSummaryQuery(Dialect::current(), entry.reportWindow, QLatin1String(entry.uploadTitle));
    return UploadSubmission(ui, query.sql, query.params, QStringLiteral("tblvalidation"));
}

} // namespace qz
