/*
 * Describes the 9002C report as data: one counting pass for employment and retention, two rate
 * lines worked out from its counts, the reported rows and the customer satisfaction figures. The
 * pass sorts records by spopnum code and by whether regdate falls in the CdEer or the Retention
 * window. It leaves line numbers 7 and 10 free for the rates. The result goes to the same table
 * that the 9002A report names.
 */
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

CountReport build()
{
    const QStringList& result = JobSeekerResultColumns();
    const QStringList& record = JobSeekerRecordColumns();
    // Turns the columns a line keeps into the list of those it marks, in result order. Keeping A1
    // and C4 gives markers in every other result column.
    const auto markersBut = [&](const QStringList& kept) {
        QStringList markers;
        for (const QString& column : result)
            if (!kept.contains(column))
                markers << column;
        return markers;
    };
    const QStringList rateCells = {QStringLiteral("A1"), QStringLiteral("C4"), QStringLiteral("G18"),
                                   QStringLiteral("H19"), QStringLiteral("I20")};
    const QStringList retentionCells = {QStringLiteral("A1"), QStringLiteral("C4")};
    const auto line = [&](int seq, const char* desc, Condition test, const QStringList& markers = {}) {
        return CountLine{seq, QLatin1String(desc), std::move(test), cell::sums(result, record, markers)};
    };
    const QString spopnum = QStringLiteral("spopnum");
    const Condition eer = InWindow(QStringLiteral("regdate"), CountWindow::CdEer);
    const Condition retention = InWindow(QStringLiteral("regdate"), CountWindow::Retention);
    const Condition entered = In(spopnum, {1, 3, 5, 6, 8, 9, 11, 13});
    const auto age = [](const char* op, int value) { return Compare(QStringLiteral("age"), op, value); };

    CountPass pass;
    pass.source = QStringLiteral("tblETA9002A");
    pass.sharedTests = true;
    // Transitioning service members of older registrations are marked 'T' in tempoffice and
    // stay out; a record without the mark (Null or empty) counts. The same test on both
    // back ends, so that both give one answer. The sub-populations are those of the lines.
    pass.base =
        All({Any({IsNull(QStringLiteral("tempoffice")), NotEquals(QStringLiteral("tempoffice"), QStringLiteral("T"))}),
             Compare(spopnum, "<>", 0), In(spopnum, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17, 18})});
    pass.lines = {
        line(1, "Entered Employment", All({entered, eer})),
        line(2, "Entered Employment(Youth)", All({In(spopnum, {11, 13}), eer})),
        line(3, "Entered Employment(19-44)", All({entered, eer, age(">=", 19), age("<=", 44)})),
        // Ages 45 to 54, whatever the label says: 55 counts on the next line only.
        line(4, "Entered Employment(45-55)", All({entered, eer, age(">=", 45), age("<=", 54)})),
        line(5, "Entered Employment(55 and over)", All({entered, eer, age(">=", 55)})),
        line(6, "Entered Employment Rate Base", All({In(spopnum, {1, 3, 5, 6, 8, 9, 11, 13, 17, 18}), eer}),
             markersBut(rateCells)),
        line(8, "Employment Retention at Six Mo.", All({In(spopnum, {1, 2, 3, 4}), retention})),
        line(9, "Employment Retention at Six Mo. Base", All({In(spopnum, {1, 2, 3, 4, 5, 7, 8, 10}), retention}),
             markersBut(retentionCells)),
        line(11, "Entered Employment Follow S-A Services",
             All({entered, eer, NotNull(QStringLiteral("StaffAssistServDate"))}), markersBut(retentionCells)),
    };

    RateLine enteredRate{7, QStringLiteral("Entered Employment Rate"), cell::rates(result, 1, 6, rateCells), {}};
    RateLine retentionRate{
        10, QStringLiteral("Employment Retention Rate at Six Mo."), cell::rates(result, 8, 9, retentionCells), {}};

    const CopiedRows reported = ReportedRows(QStringLiteral("tblETA9002A"), record, 5);

    // The customer satisfaction scores and counts as entered: description in SSN, value in
    // JobSeeker.
    CopiedRows satisfaction;
    satisfaction.source = QStringLiteral("tblETA9002A");
    satisfaction.where = Compare(spopnum, "=", 99);
    satisfaction.seqColumn = QStringLiteral("obs");
    satisfaction.descColumn = QStringLiteral("SSN");
    // Every column starts as a marker, and then the first one is replaced by the entered value.
    // The cells run parallel to the value columns, so the count must equal the size of result.
    satisfaction.cells = cell::repeat(cell::marker(), result.size());
    satisfaction.cells[0] = cell::column(QStringLiteral("JobSeeker"));

    CountReport report;
    report.table = QStringLiteral("tblRptETA9002Atemp");
    report.valueColumns = result;
    report.windows = {CountWindow::CdEer, CountWindow::Retention};
    // The order matters: each rate needs the lines of the pass, so the pass comes first.
    report.steps = {pass, enteredRate, reported, retentionRate, satisfaction};
    return report;
}

} // namespace

const CountReport& Eta9002CReport()
{
    static const CountReport report = build();
    return report;
}

} // namespace qz
