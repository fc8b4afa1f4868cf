#include "eta9002/EmployerCount.h"
#include "eta9002/EtaReports.h"

namespace qz {

namespace {

CountReport build()
{
    const QStringList& result = JobOpeningResultColumns();
    const QStringList& record = JobOpeningRecordColumns();
    const QString sector = QStringLiteral("NeicsCode");
    // Sectors are tested on the two-character industry code as text, ranges inclusive.
    const auto line = [&](int seq, const char* desc, const char* low, const char* high = nullptr) {
        const Condition test =
            high ? TextRange(sector, QLatin1String(low), QLatin1String(high)) : Equals(sector, QLatin1String(low));
        return CountLine{seq, QLatin1String(desc), test, cell::sums(result, record)};
    };
    // A1 alone: the other columns have no cell on these lines.
    const auto firstOnly = [&](const CountCell& first) {
        QVector<CountCell> cells = cell::repeat(cell::marker(), result.size());
        cells[0] = first;
        return cells;
    };
    const Condition window = InWindow(QStringLiteral("dtRecJobOpen"), CountWindow::AB);
    const Condition federalContractor = Equals(QStringLiteral("emptype"), QStringLiteral("FCJL"));

    CountPass pass;
    pass.source = QStringLiteral("tblETA9002E");
    // Openings received in the window, whatever their kind: the reported rows carry no date.
    pass.base = window;
    // Every line tests the sector or the employer type alone, each of few values.
    pass.groupColumns = {sector, QStringLiteral("emptype")};
    pass.lines = {
        CountLine{1, QStringLiteral("1 - Total Openings Received"), Condition(), cell::sums(result, record)},
        line(2, "11 - Agriculture, Forestry, Fishing, and Hunting", "11"),
        line(3, "21 - Mining", "21"),
        line(4, "22 - Utilities", "22"),
        line(5, "23 - Construction", "23"),
        line(6, "31-33 - Manufacturing", "31", "33"),
        line(7, "42 - Wholesale Trade", "42"),
        line(8, "44-45 - Retail Trade", "44", "45"),
        line(9, "48-49 - Transportation and Warehousing", "48", "49"),
        line(10, "51 - Information", "51"),
        line(11, "52 - Finance and Insurance", "52"),
        line(12, "53 - Real Estate and Rental and Leasing", "53"),
        line(13, "54 - Professional, Scientific and Technical Services", "54"),
        line(14, "55 - Management of Companies and Enterprises", "55"),
        line(15, "56 - Admin. And Spt. Waste Mgt. And Remediation Svcs.", "56"),
        line(16, "61 - Educational Services", "61"),
        line(17, "62 - Health Care and Social Assistance", "62"),
        line(18, "71 - Arts, Entertainment, and Recreation", "71"),
        line(19, "72 - Accommodation and Food Services", "72"),
        line(20, "81 - Other Services", "81"),
        line(21, "92 - Public Administration", "92"),
        // The number of federal contractor openings, 0 when there is none.
        CountLine{22, QStringLiteral("2 - Federal Contractor Job Listings"), federalContractor,
                  firstOnly(cell::rowCount())},
    };

    // Both employer counts from one grouping of the openings in the window by employer,
    // written from the population's tblsystem row.
    ComputedRows employers;
    employers.values = CountDistinctEmployers(window, federalContractor);
    employers.rows = {
        FixedRow{23, QStringLiteral("3 - Federal Contractors"),
                 firstOnly(cell::computed(QStringLiteral("contractors"))), 2},
        FixedRow{24, QStringLiteral("4 - Total Employers"), firstOnly(cell::computed(QStringLiteral("employers"))), 2},
    };

    // Every reported row of the report: tblETA9002E holds no other report's.
    const CopiedRows reported = ReportedRows(QStringLiteral("tblETA9002E"), record);

    CountReport report;
    report.table = QStringLiteral("tblRptETA9002Etemp");
    report.valueColumns = result;
    report.windows = {CountWindow::AB};
    report.steps = {pass, employers, reported};
    // The employers' grouping holds tens of thousands of groups.
    report.manyGroups = true;
    return report;
}

} // namespace

const CountReport& Eta9002EReport()
{
    static const CountReport report = build();
    return report;
}

} // namespace qz
