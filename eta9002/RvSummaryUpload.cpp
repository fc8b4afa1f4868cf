/*
 * Turns the validation rows of this workstation into a submission file. RvSummaryQuery writes one
 * grouped query that sums validation and reported counts for each cell, with PercentDifference
 * supplying its last column. ExportRvSummary checks that a query came back and hands it to
 * UploadSubmission.
 */
#include "eta9002/RvSummaryUpload.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"
#include "reports/Submission.h"

namespace qz {

QString PercentDifference(const Dialect& dialect, const QString& validation, const QString& reported)
{
    // The zero test must come before the division, which would otherwise divide by zero. With 80
    // validated and 60 reported the result is 60 / 80 * 100 = 75; with 80 and 80 it is 0, not 100.
    const QString none = QStringLiteral("(%1) - (%2) = 0 or %1 = 9999999 or %1 = 0").arg(validation, reported);
    return dialect.iif(none, QStringLiteral("0"), dialect.realDivide(reported, validation) + QStringLiteral(" * 100"));
}

QString RvSummaryQuery(const Dialect& dialect, int index, const QString& title, const QString& programYear)
{
    if (index < 0 || index > 7)
        return QString();
    // Items 2 and 3 are 9002C and 9002D; every other index takes the A&B dates.
    const bool cd = index == 2 || index == 3;
    const int population = index == 4 ? 2 : 1;
    // The ampersand in these column names is not valid in a bare SQL name, so the dialect has to
    // quote them.
    const QString start = QStringLiteral("s.") + dialect.name(cd ? QStringLiteral("rptC&DStartDt") : QStringLiteral("rptA&BStartDt"));
    const QString end = QStringLiteral("s.") + dialect.name(cd ? QStringLiteral("rptC&DendDt") : QStringLiteral("rptA&BEndDt"));
    const QString validation = QStringLiteral("sum(v.vcount)");
    const QString reported = QStringLiteral("sum(v.Rcount)");
    // The aliases are quoted so that the server keeps their capitals: they name the
    // elements of the file.
    return QStringLiteral(
               "select s.state as \"StateCode\", 'LX' as \"ProgramDescription\", %1 as \"ProgramYear\", "
               "%2 as \"SubmissionStartDate\", %3 as \"SubmissionEndDate\", %3 as \"SubmissionDueDate\", "
               "%4 as \"ReportDescription\", 'RV' as \"ValidationType\", v.RptCell as \"MeasurementCode\", "
               "v.Description as \"MeasurementDescription\", %5 as \"ValidationValue\", %6 as \"ReportedValue\", "
               "%5 - %6 as \"Difference\", %7 as \"PercentDifference\" "
               "from tblsystem s, tblvalidation v where s.PopType = %8 and v.wsid = ? "
               "group by s.state, %2, %3, v.RptCell, v.Description")
        .arg(QString::number(programYear.toInt()), start, end, dialect.textLiteral(title), validation, reported,
             PercentDifference(dialect, validation, reported), QString::number(population));
}

bool ExportRvSummary(UserInterface& ui, const QString& title, int index)
{
    const ProgramValues& g = G();
    const QString sql = RvSummaryQuery(Dialect::current(), index, title, g.gProgramYear);
    // An empty query is the sign of an index outside 0 to 7, so nothing is sent to the database.
    if (sql.isEmpty()) {
        ui.showMessage(QStringLiteral("There is no report validation summary to upload for item %1.").arg(index),
                       MessageIcon::Exclamation);
        return false;
    }
    return UploadSubmission(ui, sql, {g.gWSID});
}

} // namespace qz
