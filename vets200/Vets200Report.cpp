#include "vets200/VetsReports.h"

#include <functional>

namespace qz {

namespace {

// Whose records a report counts: the records of its program source or with a staff-assisted
// service of its role. Role-dependent columns end in the role word; report C takes either
// role, and each of its role-dependent tests is the DVOP form or the LVER form.
struct VetsRole {
    const char* letter;
    int reportedProgsrc; // progsrc of the report's reported-count rows
    const char* progsrcOp;
    int progsrc;
    QStringList words;
};

const VetsRole kRoles[] = {
    {"A", 1, "=", 1, {QStringLiteral("Dvop")}},
    {"B", 2, "=", 2, {QStringLiteral("Lver")}},
    {"C", 3, "<>", 0, {QStringLiteral("Dvop"), QStringLiteral("Lver")}},
};

const QStringList kCells = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                            QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H")};

// The report lines' texts, the same on every row of a line.
const char* const kDesc[] = {
    nullptr,
    "Total Active Job Seekers",
    "Male",
    "Female",
    "19-44",
    "45-54",
    "55 And Over",
    "Received Staff Assisted Services",
    "Received Career Guidance",
    "Provided Case Mgmt. Services",
    "Referred to Federal Training",
    "Referred to WIA Services",
    "Referred to Support Services",
    "Received Job Search Activities",
    "Referred to Employment",
    "Referred to Federal Job",
    "Referred to FCJL Job",
    "Entered Employment",
    "Entered Employment Rate Base",
    "Entered Employment Rate",
    "Employment Retention at Six Months",
    "Employment Retention at Six Months Base",
    "Employment Retention at Six Months Rate",
    "Entered Employment Following S-A Services",
    "Entered Employment Following S-A Services Base",
    "Entered Employment Following S-A Services Rate",
    "Entered Employment Following Case Management",
    "Entered Employment Following Case Management Base",
    "Entered Employment Following Case Management Rate",
    "Federal Training Placements",
    "Placed in Federal Job",
    "Placed in FCJL Job",
};

QString desc(int seq)
{
    return QLatin1String(kDesc[seq]);
}

// A veteran-sum row's cells: 0 in A, the sums in B to H, but the marker in the cells named in
// `markers` and 0 in those named in `zeros`.
QVector<CountCell> veteranSums(const QStringList& markers = {}, const QStringList& zeros = {})
{
    QVector<CountCell> cells{cell::zero()};
    for (int i = 1; i < kCells.size(); ++i)
        cells << (markers.contains(kCells[i])     ? cell::marker()
                      : zeros.contains(kCells[i]) ? cell::zero()
                                                  : cell::sum(Vets200VeteranColumns()[i]));
    return cells;
}

// A master-count or placement-count row's cells: the number of records in A, 0 in B to H.
QVector<CountCell> recordCount()
{
    return QVector<CountCell>{cell::rowCount()} + cell::repeat(cell::zero(), 7);
}

// A rate row of lines `numerator` over `base` in cell A alone or in cells B to H alone.
QVector<CountCell> rateCells(int numerator, int base, bool cellA)
{
    if (cellA)
        return QVector<CountCell>{cell::rate(numerator, base)} + cell::repeat(cell::zero(), 7);
    return QVector<CountCell>{cell::zero()} + cell::repeat(cell::rate(numerator, base), 7);
}

FixedRow notApplicable(int seq, const QStringList& markers = {QStringLiteral("A")})
{
    QVector<CountCell> cells;
    for (const QString& c : kCells)
        cells << (markers.contains(c) ? cell::marker() : cell::zero());
    return FixedRow{seq, desc(seq), cells, 1};
}

CountReport build(const VetsRole& role)
{
    const auto inWindow = [](const QString& column) { return InWindow(column, CountWindow::AB); };
    // The test of a role-dependent column in each role word of the report, joined by "or".
    const auto ofRole = [&](const std::function<Condition(const QString& word)>& test) {
        QVector<Condition> forms;
        for (const QString& word : role.words)
            forms << test(word);
        return Any(forms);
    };
    const auto served = [&](const char* column) {
        return ofRole([&](const QString& w) { return inWindow(QLatin1String(column) + w); });
    };
    const auto present = [&](const char* column) {
        return ofRole([&](const QString& w) { return NotNull(QLatin1String(column) + w); });
    };
    // The master keeps its other service dates as the extract's yyyymmdd, its own spelling
    // of the role word at the end.
    const auto servedText = [&](const char* column) {
        return ofRole(
            [&](const QString& w) { return TextDateInWindow(QLatin1String(column) + w.toLower(), CountWindow::AB); });
    };
    const QString staffAssisted = QStringLiteral("StaffAssistServDate");
    // The role predicate, the same on both tables.
    QVector<Condition> roleTests{Compare(QStringLiteral("progsrc"), role.progsrcOp, role.progsrc)};
    for (const QString& w : role.words)
        roleTests << NotNull(staffAssisted + w);
    const Condition ofTheRole = Any(roleTests);
    // Active in the A/B window: registered in it or served by the role's staff in it.
    const auto active = [&](const QString& registered) {
        QVector<Condition> tests{inWindow(registered)};
        for (const QString& w : role.words)
            tests << inWindow(staffAssisted + w);
        return Any(tests);
    };
    const QString spopnum = QStringLiteral("spopnum");
    const Condition entered = In(spopnum, {1, 3, 5, 6, 8, 9});
    const Condition enteredBase = In(spopnum, {1, 3, 5, 6, 8, 9, 17});
    const Condition retained = In(spopnum, {1, 2, 3, 4});
    const Condition retainedBase = In(spopnum, {1, 2, 3, 4, 5, 7, 8, 10});
    const auto eer = [](const char* column) { return InWindow(QLatin1String(column), CountWindow::CdEer); };
    const Condition retention = InWindow(QStringLiteral("regdate"), CountWindow::Retention);
    const auto ageFlag = [](const char* band) {
        return Any({Compare(QLatin1String(band), "=", 1), Equals(QStringLiteral("tempoffice"), QLatin1String(band))});
    };
    const auto age = [](const char* op, int value) { return Compare(QStringLiteral("Age"), op, value); };

    // tblETA9002B: cells B to H of every counting line and cell A of the placement lines. A
    // reported-count row is the state's figure, never a record: no line counts it, also
    // those that test no record kind.
    const Condition activeVeteran =
        All({Equals(QStringLiteral("rType"), QStringLiteral("V")), active(QStringLiteral("regdate"))});
    const auto activeLine = [&](int seq, Condition test, const QStringList& markers = {}) {
        return CountLine{seq, desc(seq), All({activeVeteran, std::move(test)}), veteranSums(markers)};
    };
    const auto placed = [&](const char* column) {
        return All({NotEquals(QStringLiteral("rType"), QStringLiteral("N")), active(QStringLiteral("regdate")),
                    served(column)});
    };
    const Condition notTsm = Compare(QStringLiteral("VietnamEraVetTot"), "=", 0);
    CountPass veterans;
    veterans.source = QStringLiteral("tblETA9002B");
    veterans.sharedTests = true;
    veterans.base =
        All({Any({IsNull(QStringLiteral("rType")), NotEquals(QStringLiteral("rType"), QStringLiteral("R"))}),
             Compare(spopnum, "<>", 0), ofTheRole});
    veterans.lines = {
        CountLine{1, desc(1), activeVeteran, veteranSums()},
        activeLine(2, Compare(QStringLiteral("gender"), "=", 1), {QStringLiteral("H")}),
        activeLine(3, Compare(QStringLiteral("gender"), "=", 2), {QStringLiteral("H")}),
        activeLine(4, ageFlag("Vet19-44")),
        activeLine(5, ageFlag("Vet45-54")),
        activeLine(6, ageFlag("Vet55plus")),
        activeLine(7, served("StaffAssistServDate")),
        activeLine(8, served("CareerGuidanceDate")),
        activeLine(9, served("CaseMgmtServDate")),
        activeLine(10, served("ReffFedTrainDate")),
        activeLine(11, served("WIASerReffEndDate")),
        activeLine(12, served("ReffSuppServDate")),
        activeLine(13, served("JobSearchDate")),
        activeLine(14, served("ReffEmpDate")),
        activeLine(15, served("ReffFedJobDate")),
        activeLine(16, served("ReffFCJLJobDate"),
                   {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("H")}),
        CountLine{17, desc(17), All({entered, eer("regdate")}), veteranSums()},
        CountLine{18, desc(18), All({enteredBase, eer("regdate")}), veteranSums()},
        CountLine{20, desc(20), All({retained, retention}), veteranSums()},
        CountLine{21, desc(21), All({retainedBase, retention}), veteranSums()},
        CountLine{23, desc(23), All({entered, present("StaffAssistServDate"), eer("regdate")}), veteranSums()},
        CountLine{24, desc(24), All({enteredBase, present("StaffAssistServDate"), eer("regdate")}), veteranSums()},
        CountLine{26, desc(26), All({entered, present("CaseMgmtServDate"), eer("regdate")}), veteranSums()},
        CountLine{27, desc(27), All({enteredBase, present("CaseMgmtServDate"), eer("regdate")}), veteranSums()},
        CountLine{29, desc(29), placed("PlacedFedTrainDate"), veteranSums()},
        CountLine{30, desc(30), placed("PlacedFedJobDate"), veteranSums()},
        CountLine{31, desc(31), placed("PlacedFCJLJobDate"),
                  veteranSums({QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("H")}, {QStringLiteral("C")})},
        // The placements of veterans: a transitioning service member's adds to C alone.
        CountLine{29, desc(29), All({placed("PlacedFedTrainDate"), notTsm}), recordCount()},
        CountLine{30, desc(30), All({placed("PlacedFedJobDate"), notTsm}), recordCount()},
    };

    // tblQZMaster1: cell A of lines 1 to 15, 17 and 18, counting no transitioning service
    // member.
    const Condition activeJobSeeker =
        All({NotEquals(QStringLiteral("tempoffice"), QStringLiteral("N")), active(QStringLiteral("rgdate"))});
    const auto counted = [&](int seq, Condition test) {
        return CountLine{seq, desc(seq), All({activeJobSeeker, std::move(test)}), recordCount()};
    };
    CountPass jobSeekers;
    jobSeekers.source = QStringLiteral("tblQZMaster1");
    jobSeekers.sharedTests = true;
    jobSeekers.base = All({IsNull(QStringLiteral("Vet/VietnamEra")), Compare(spopnum, "<>", 0), ofTheRole});
    jobSeekers.lines = {
        CountLine{1, desc(1), activeJobSeeker, recordCount()},
        counted(2, Compare(QStringLiteral("Gender"), "=", 1)),
        counted(3, Compare(QStringLiteral("Gender"), "=", 2)),
        counted(4, All({age(">=", 19), age("<=", 44)})),
        counted(5, All({age(">=", 45), age("<=", 54)})),
        counted(6, age(">=", 55)),
        counted(7, served("StaffAssistServDate")),
        counted(8, servedText("CareerGuidanceDate")),
        counted(9, servedText("CaseMgmtServDate")),
        counted(10, servedText("RefferedFedTrainDate")),
        counted(11, servedText("WIAServRefferdDate")),
        counted(12, servedText("ReferredSuppServDate")),
        counted(13, servedText("JobSearchDate")),
        counted(14, servedText("ReferredEmpDate")),
        counted(15, servedText("RefferedFedJobDate")),
        CountLine{17, desc(17), All({entered, eer("rgdate")}), recordCount()},
        CountLine{18, desc(18), All({enteredBase, eer("rgdate")}), recordCount()},
    };

    const CopiedRows reported =
        ReportedRows(QStringLiteral("tblETA9002B"), Vets200VeteranColumns(), role.reportedProgsrc);

    // Each rate reads the rows its line reads where the statements run one line at a time:
    // line 19's B to H the one veteran-sum row of lines 17 and 18 (written before the
    // master's rows), its A the two rows of each added up, lines 22, 25 and 28 the row of
    // their lines that is not the not-applicable one.
    const Condition notMarked = Compare(QStringLiteral("A"), "<>", NotApplicableCount);
    const RateLine veteransEntered{19, desc(19), rateCells(17, 18, false), {}};
    const RateLine jobSeekersEntered{19, desc(19), rateCells(17, 18, true), {true, Condition()}};
    const auto filteredRate = [&](int seq) {
        return RateLine{seq, desc(seq), rateCells(seq - 2, seq - 1, false), {false, notMarked}};
    };

    CountReport report;
    report.table = QStringLiteral("tblRptVets200");
    report.valueColumns = kCells;
    report.windows = {CountWindow::AB, CountWindow::CdEer, CountWindow::Retention};
    report.steps = {veterans, reported, veteransEntered};
    for (int seq = 22; seq <= 28; ++seq)
        report.steps << notApplicable(seq);
    report.steps << notApplicable(31, {QStringLiteral("A"), QStringLiteral("C")});
    report.steps << jobSeekers << notApplicable(16) << jobSeekersEntered << notApplicable(20) << notApplicable(21)
                 << filteredRate(22) << filteredRate(25) << filteredRate(28);
    return report;
}

} // namespace

const CountReport* Vets200Report(const QString& letter)
{
    static const CountReport reports[] = {build(kRoles[0]), build(kRoles[1]), build(kRoles[2])};
    for (int i = 0; i < 3; ++i)
        if (letter == QLatin1String(kRoles[i].letter))
            return &reports[i];
    return nullptr;
}

} // namespace qz
