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

// The tests of the role-dependent columns: a column's test in each role word of the
// report, joined by "or".
class RoleTests {
public:
    explicit RoleTests(const VetsRole& role) : m_role(role) {}

    // Served by the role's staff in the A/B window.
    Condition served(const char* column) const
    {
        return ofRole([&](const QString& w) { return InWindow(QLatin1String(column) + w, CountWindow::AB); });
    }

    Condition present(const char* column) const
    {
        return ofRole([&](const QString& w) { return NotNull(QLatin1String(column) + w); });
    }

    // The master keeps its other service dates as the extract's yyyymmdd, its own spelling
    // of the role word at the end.
    Condition servedText(const char* column) const
    {
        return ofRole(
            [&](const QString& w) { return TextDateInWindow(QLatin1String(column) + w.toLower(), CountWindow::AB); });
    }

    // The role predicate, the same on both tables.
    Condition ofTheRole() const
    {
        QVector<Condition> tests{Compare(QStringLiteral("progsrc"), m_role.progsrcOp, m_role.progsrc)};
        for (const QString& w : m_role.words)
            tests << NotNull(kStaffAssisted + w);
        return Any(tests);
    }

    // Active in the A/B window: registered in it or served by the role's staff in it.
    Condition active(const QString& registered) const
    {
        QVector<Condition> tests{InWindow(registered, CountWindow::AB)};
        for (const QString& w : m_role.words)
            tests << InWindow(kStaffAssisted + w, CountWindow::AB);
        return Any(tests);
    }

private:
    static inline const QString kStaffAssisted = QStringLiteral("StaffAssistServDate");

    Condition ofRole(const std::function<Condition(const QString& word)>& test) const
    {
        QVector<Condition> forms;
        for (const QString& word : m_role.words)
            forms << test(word);
        return Any(forms);
    }

    const VetsRole& m_role;
};

// The outcomes the extract gives in spopnum.
Condition entered()
{
    return In(QStringLiteral("spopnum"), {1, 3, 5, 6, 8, 9});
}

Condition enteredBase()
{
    return In(QStringLiteral("spopnum"), {1, 3, 5, 6, 8, 9, 17});
}

Condition retained()
{
    return In(QStringLiteral("spopnum"), {1, 2, 3, 4});
}

Condition retainedBase()
{
    return In(QStringLiteral("spopnum"), {1, 2, 3, 4, 5, 7, 8, 10});
}

// Registered in the C/D entered-employment window.
Condition eer(const char* column)
{
    return InWindow(QLatin1String(column), CountWindow::CdEer);
}

// tblETA9002B: cells B to H of every counting line and cell A of the placement lines. A
// reported-count row is the state's figure, never a record: no line counts it, also
// those that test no record kind.
CountPass veteranPass(const RoleTests& role)
{
    const Condition activeVeteran =
        All({Equals(QStringLiteral("rType"), QStringLiteral("V")), role.active(QStringLiteral("regdate"))});
    const auto activeLine = [&](int seq, Condition test, const QStringList& markers = {}) {
        return CountLine{seq, desc(seq), All({activeVeteran, std::move(test)}), veteranSums(markers)};
    };
    const auto placed = [&](const char* column) {
        return All({NotEquals(QStringLiteral("rType"), QStringLiteral("N")), role.active(QStringLiteral("regdate")),
                    role.served(column)});
    };
    const auto ageFlag = [](const char* band) {
        return Any({Compare(QLatin1String(band), "=", 1), Equals(QStringLiteral("tempoffice"), QLatin1String(band))});
    };
    const Condition retention = InWindow(QStringLiteral("regdate"), CountWindow::Retention);
    const Condition notTsm = Compare(QStringLiteral("VietnamEraVetTot"), "=", 0);
    CountPass veterans;
    veterans.source = QStringLiteral("tblETA9002B");
    veterans.sharedTests = true;
    veterans.base =
        All({Any({IsNull(QStringLiteral("rType")), NotEquals(QStringLiteral("rType"), QStringLiteral("R"))}),
             Compare(QStringLiteral("spopnum"), "<>", 0), role.ofTheRole()});
    veterans.lines = {
        CountLine{1, desc(1), activeVeteran, veteranSums()},
        activeLine(2, Compare(QStringLiteral("gender"), "=", 1), {QStringLiteral("H")}),
        activeLine(3, Compare(QStringLiteral("gender"), "=", 2), {QStringLiteral("H")}),
        activeLine(4, ageFlag("Vet19-44")),
        activeLine(5, ageFlag("Vet45-54")),
        activeLine(6, ageFlag("Vet55plus")),
        activeLine(7, role.served("StaffAssistServDate")),
        activeLine(8, role.served("CareerGuidanceDate")),
        activeLine(9, role.served("CaseMgmtServDate")),
        activeLine(10, role.served("ReffFedTrainDate")),
        activeLine(11, role.served("WIASerReffEndDate")),
        activeLine(12, role.served("ReffSuppServDate")),
        activeLine(13, role.served("JobSearchDate")),
        activeLine(14, role.served("ReffEmpDate")),
        activeLine(15, role.served("ReffFedJobDate")),
        activeLine(16, role.served("ReffFCJLJobDate"),
                   {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"), QStringLiteral("H")}),
        CountLine{17, desc(17), All({entered(), eer("regdate")}), veteranSums()},
        CountLine{18, desc(18), All({enteredBase(), eer("regdate")}), veteranSums()},
        CountLine{20, desc(20), All({retained(), retention}), veteranSums()},
        CountLine{21, desc(21), All({retainedBase(), retention}), veteranSums()},
        CountLine{23, desc(23), All({entered(), role.present("StaffAssistServDate"), eer("regdate")}), veteranSums()},
        CountLine{24, desc(24), All({enteredBase(), role.present("StaffAssistServDate"), eer("regdate")}),
                  veteranSums()},
        CountLine{26, desc(26), All({entered(), role.present("CaseMgmtServDate"), eer("regdate")}), veteranSums()},
        CountLine{27, desc(27), All({enteredBase(), role.present("CaseMgmtServDate"), eer("regdate")}), veteranSums()},
        CountLine{29, desc(29), placed("PlacedFedTrainDate"), veteranSums()},
        CountLine{30, desc(30), placed("PlacedFedJobDate"), veteranSums()},
        CountLine{31, desc(31), placed("PlacedFCJLJobDate"),
                  veteranSums({QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("H")}, {QStringLiteral("C")})},
        // The placements of veterans: a transitioning service member's adds to C alone.
        CountLine{29, desc(29), All({placed("PlacedFedTrainDate"), notTsm}), recordCount()},
        CountLine{30, desc(30), All({placed("PlacedFedJobDate"), notTsm}), recordCount()},
    };
    return veterans;
}

// tblQZMaster1: cell A of lines 1 to 15, 17 and 18, counting no transitioning service
// member.
CountPass jobSeekerPass(const RoleTests& role)
{
    const Condition activeJobSeeker =
        All({NotEquals(QStringLiteral("tempoffice"), QStringLiteral("N")), role.active(QStringLiteral("rgdate"))});
    const auto counted = [&](int seq, Condition test) {
        return CountLine{seq, desc(seq), All({activeJobSeeker, std::move(test)}), recordCount()};
    };
    const auto age = [](const char* op, int value) { return Compare(QStringLiteral("Age"), op, value); };
    CountPass jobSeekers;
    jobSeekers.source = QStringLiteral("tblQZMaster1");
    jobSeekers.sharedTests = true;
    jobSeekers.base =
        All({IsNull(QStringLiteral("Vet/VietnamEra")), Compare(QStringLiteral("spopnum"), "<>", 0), role.ofTheRole()});
    jobSeekers.lines = {
        CountLine{1, desc(1), activeJobSeeker, recordCount()},
        counted(2, Compare(QStringLiteral("Gender"), "=", 1)),
        counted(3, Compare(QStringLiteral("Gender"), "=", 2)),
        counted(4, All({age(">=", 19), age("<=", 44)})),
        counted(5, All({age(">=", 45), age("<=", 54)})),
        counted(6, age(">=", 55)),
        counted(7, role.served("StaffAssistServDate")),
        counted(8, role.servedText("CareerGuidanceDate")),
        counted(9, role.servedText("CaseMgmtServDate")),
        counted(10, role.servedText("RefferedFedTrainDate")),
        counted(11, role.servedText("WIAServRefferdDate")),
        counted(12, role.servedText("ReferredSuppServDate")),
        counted(13, role.servedText("JobSearchDate")),
        counted(14, role.servedText("ReferredEmpDate")),
        counted(15, role.servedText("RefferedFedJobDate")),
        CountLine{17, desc(17), All({entered(), eer("rgdate")}), recordCount()},
        CountLine{18, desc(18), All({enteredBase(), eer("rgdate")}), recordCount()},
    };
    return jobSeekers;
}

CountReport build(const VetsRole& role)
{
    const RoleTests tests(role);
    const CountPass veterans = veteranPass(tests);
    const CountPass jobSeekers = jobSeekerPass(tests);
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
