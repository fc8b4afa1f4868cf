#include "eta9002/EtaReports.h"

namespace qz {

namespace {

CountReport build()
{
    const QStringList& result = VeteranResultColumns();
    const QStringList& record = VeteranRecordColumns();
    // Group A counts every veteran of a band: the veterans' column plus the Vietnam-era
    // veterans' column of the same band, which group C also shows alone.
    const auto cells = [&](const QStringList& markers) {
        QVector<CountCell> c = cell::sums(result, record, markers);
        for (int band = 0; band < 4; ++band)
            if (c[band].kind == CountCell::Kind::Sum)
                c[band] = cell::sum(QStringList{record[band], record[8 + band]});
        return c;
    };
    const auto line = [&](int seq, const char* desc, Condition test, const QStringList& markers = {}) {
        return CountLine{seq, QLatin1String(desc), std::move(test), cells(markers)};
    };
    const auto inWindow = [](const char* column) { return InWindow(QLatin1String(column), CountWindow::AB); };
    const auto gender = [](int value) { return Compare(QStringLiteral("gender"), "=", value); };
    // The federal contractor job lines have no cell in groups A, C and D.
    QStringList fcjlMarkers;
    for (const QString& column : result)
        if (column.startsWith(QLatin1Char('A')) || column.startsWith(QLatin1Char('C'))
            || column.startsWith(QLatin1Char('D')))
            fcjlMarkers << column;

    CountPass pass;
    pass.source = QStringLiteral("tblETA9002B");
    // Counted veterans active in the A/B window: registered, or served by staff (also by a
    // DVOP or LVER), within it. Older registrations ('N') and reported rows stay out.
    pass.base = All({Equals(QStringLiteral("rType"), QStringLiteral("V")), Compare(QStringLiteral("spopnum"), "<>", 0),
                     Any({inWindow("regdate"), inWindow("StaffAssistServDate"), inWindow("StaffAssistServDateDvop"),
                          inWindow("StaffAssistServDateLver")})});
    pass.lines = {
        line(1, "Total Active Veteran and TSM Job Seekers", Condition()),
        line(2, "Male", gender(1)),
        line(3, "Female", gender(2)),
        line(4, "Received Staff-Assisted Services", inWindow("StaffAssistServDate")),
        line(5, "Career Guidance", inWindow("CareerGuidanceDate")),
        line(6, "Job Search Activities", inWindow("JobSearchDate")),
        line(7, "Referred to Employment", inWindow("ReffEmpDate")),
        line(8, "Referred to WIA Services", inWindow("WIASerReffEndDate")),
        line(9, "Referred to Support Services", inWindow("ReffSuppServDate")),
        line(10, "Provided Case Management Services", inWindow("CaseMgmtServDate")),
        line(11, "Referred to Federal Training", inWindow("ReffFedTrainDate")),
        line(12, "Placed in Federal Training", inWindow("PlacedFedTrainDate")),
        line(13, "Referred to Federal Job", inWindow("ReffFedJobDate")),
        line(14, "Placed in Federal Job", inWindow("PlacedFedJobDate")),
        line(15, "Referred to FCJL Jobs", inWindow("ReffFCJLJobDate"), fcjlMarkers),
        line(16, "Placed in FCJL Jobs", inWindow("PlacedFCJLJobDate"), fcjlMarkers),
    };

    // The state's group A values as they were loaded, band by band.
    const CopiedRows reported = ReportedRows(QStringLiteral("tblETA9002B"), record, 6);

    CountReport report;
    report.table = QStringLiteral("tblRptETA9002Btemp");
    report.valueColumns = result;
    report.windows = {CountWindow::AB};
    report.steps = {pass, reported};
    // The pass groups the veterans by gender and the services they had in the window:
    // thousands of groups.
    report.manyGroups = true;
    return report;
}

} // namespace

const CountReport& Eta9002BReport()
{
    static const CountReport report = build();
    return report;
}

} // namespace qz
