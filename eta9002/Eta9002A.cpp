/*
 * Describes the 9002A report as data: a counting pass over tblETA9002A followed by a step that
 * copies reported rows. The pass has a base test that every counted record must meet, and each
 * line adds its own test and its cells. The description is built once and handed out by reference.
 */
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

CountReport build()
{
    const QStringList& result = JobSeekerResultColumns();
    const QStringList& record = JobSeekerRecordColumns();
    // Joins a line's number, label and test with its cells. The columns named in markers show a
    // marker instead of a sum, as H19 does on the MSFW line.
    const auto line = [&](int seq, const char* desc, Condition test, const QStringList& markers = {}) {
        return CountLine{seq, QLatin1String(desc), std::move(test), cell::sums(result, record, markers)};
    };
    // A Null date does not meet the window test, so a service that never took place is not
    // counted.
    const auto inWindow = [](const char* column) { return InWindow(QLatin1String(column), CountWindow::AB); };
    const auto age = [](const char* op, int value) { return Compare(QStringLiteral("age"), op, value); };

    CountPass pass;
    pass.source = QStringLiteral("tblETA9002A");
    // Counted records active in the A/B window: registered, or served by staff (also by a
    // DVOP or LVER), within it.
    pass.base = All({InTexts(QStringLiteral("rType"), {QStringLiteral("V"), QStringLiteral("T")}),
                     Compare(QStringLiteral("spopnum"), "<>", 0),
                     Any({inWindow("regdate"), inWindow("StaffAssistServDate"), inWindow("StaffAssistServDateDvop"),
                          inWindow("StaffAssistServDateLver")})});
    pass.lines = {
        line(1, "Total Active Job Seekers", Condition()),
        line(2, "Veterans and TSM Job Seekers", Compare(QStringLiteral("vet"), "=", 1)),
        line(3, "MSFW", Compare(QStringLiteral("MSFW"), "=", 1), {QStringLiteral("H19")}),
        line(4, "Interstate", Compare(QStringLiteral("interstate"), "=", 1)),
        line(5, "Male", Compare(QStringLiteral("gender"), "=", 1)),
        line(6, "Female", Compare(QStringLiteral("gender"), "=", 2)),
        line(7, "Youth", All({age(">=", 10), age("<", 19)})),
        // Every age outside the youth band, so lines 7 and 8 add up to line 1.
        line(8, "Adult(19 and over)", Any({age("<=", 9), age(">=", 19)})),
        line(9, "19 - 44", All({age(">=", 19), age("<=", 44)})),
        line(10, "45 - 54", All({age(">=", 45), age("<=", 54)})),
        line(11, "55 and over", age(">=", 55)),
        line(12, "Received Staff-Assisted Services", inWindow("StaffAssistServDate")),
        line(13, "Career Guidance", inWindow("CareerGuidanceDate")),
        line(14, "Job Search Activities", inWindow("JobSearchDate")),
        line(15, "Referred to Employment", inWindow("ReffEmpDate")),
        line(16, "Referred to WIA Services", inWindow("WIAServRefferdDate")),
        line(17, "Referred to Support Services", inWindow("ReffSuppServDate")),
    };

    const CopiedRows reported = ReportedRows(QStringLiteral("tblETA9002A"), record, 4);

    CountReport report;
    report.table = QStringLiteral("tblRptETA9002Atemp");
    report.valueColumns = result;
    // Must name each window the tests above use; here they all use AB.
    report.windows = {CountWindow::AB};
    report.steps = {pass, reported};
    return report;
}

} // namespace

const CountReport& Eta9002AReport()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const CountReport report = build();
    return report;
}

} // namespace qz
