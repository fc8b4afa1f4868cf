/*
 * Defines the 9002D report as data: a counting pass over tblETA9002B, three rate lines computed
 * from its results, and a copy of the reported rows. Lines are combined from a few shared
 * conditions on spopnum, regdate and StaffAssistServDate, so one veteran row can count on several
 * lines. The report is built at the first request and the same object is handed out after that;
 * RunCountReport runs it in either dialect.
 */
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

CountReport build()
{
    const QStringList& result = VeteranResultColumns();
    const QStringList& record = VeteranRecordColumns();
    const auto line = [&](int seq, const char* desc, Condition test) {
        // The test is taken by value, so it can be moved into the line while the shared conditions
        // below stay intact for the next one.
        return CountLine{seq, QLatin1String(desc), std::move(test), cell::sums(result, record)};
    };
    const auto rate = [&](int seq, const char* desc, int numerator, int base) {
        // A rate has no test of its own: numerator and base are the seq numbers of lines of this
        // report, divided column by column.
        return RateLine{seq, QLatin1String(desc), cell::rates(result, numerator, base, result), {}};
    };
    const QString spopnum = QStringLiteral("spopnum");
    const Condition eer = InWindow(QStringLiteral("regdate"), CountWindow::CdEer);
    const Condition retention = InWindow(QStringLiteral("regdate"), CountWindow::Retention);
    const Condition entered = In(spopnum, {1, 3, 5, 6, 8, 9});
    const Condition enteredBase = In(spopnum, {1, 3, 5, 6, 8, 9, 17});
    const Condition served = NotNull(QStringLiteral("StaffAssistServDate"));

    CountPass pass;
    pass.source = QStringLiteral("tblETA9002B");
    pass.sharedTests = true;
    // Counted veterans and the older registrations of a repeated SSN alike; reported rows
    // stay out. The sub-populations are those of the lines.
    pass.base = All({InTexts(QStringLiteral("rType"), {QStringLiteral("V"), QStringLiteral("N")}),
                     Compare(spopnum, "<>", 0), In(spopnum, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17})});
    pass.lines = {
        line(1, "Entered Employment", All({entered, eer})),
        line(2, "Entered Employment Rate Base", All({enteredBase, eer})),
        line(4, "Employment Retention at Six Months", All({In(spopnum, {1, 2, 3, 4}), retention})),
        line(5, "Employment Retention at Six Months Base", All({In(spopnum, {1, 2, 3, 4, 5, 7, 8, 10}), retention})),
        line(7, "Entered Employment Follow S-A Services", All({entered, eer, served})),
        line(8, "Entered Employment Follow S-A Services Base", All({enteredBase, eer, served})),
    };

    const CopiedRows reported = ReportedRows(QStringLiteral("tblETA9002B"), record, 7);

    CountReport report;
    report.table = QStringLiteral("tblRptETA9002Btemp");
    report.valueColumns = result;
    // Both windows tested above are named here, because the check before a run can stop only on
    // windows it knows of.
    report.windows = {CountWindow::CdEer, CountWindow::Retention};
    // The rates after the lines they read and before any reported row is written.
    report.steps = {pass, rate(3, "Entered Employment Rate", 1, 2),
                    rate(6, "Employment Retention Rate at Six Months", 4, 5),
                    rate(9, "Entered Employment Follow S-A Services Rate", 7, 8), reported};
    return report;
}

} // namespace

const CountReport& Eta9002DReport()
{
    static const CountReport report = build();
    return report;
}

} // namespace qz
