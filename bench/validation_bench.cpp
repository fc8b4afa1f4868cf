// Speed of the report validation count builders, measured through the program's own core on
// the desktop database and, when a PostgreSQL server is given, on the server: N generated
// records are imported as the program imports them, then each builder runs and, in the same
// run, one full scan of the tables it reads (one select summing every column it counts):
// the limit. The report validation driver is timed whole for each ETA report (its builder
// included), beside what it adds to the builder in scans. Prints one figure a line as
// "name: value"; asserts nothing.
//
//   validation_bench [records]     default 1000000 job seekers (and as many job openings)
//
// The server figures need the variables the test script sets for the tests (QZ_TEST_PGHOST,
// QZ_TEST_PGPORT, QZ_TEST_PGTEMPLATE, QZ_TEST_PGUSER, QZ_DB_PASSWORD); `bench/run-bench.sh validation`
// starts a private server and runs the benchmark with them. QZ_BENCH_ONLY=desktop or
// QZ_BENCH_ONLY=server measures one back end alone; QZ_BENCH_KEEP=1 keeps the work folder
// (the desktop database) and the server's database for a closer look (EXPLAIN ANALYZE) on a
// server that outlives the run.
#include "ExtractGenerator.h"

#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "eta9002/EtaReports.h"
#include "import/ExtractImport.h"
#include "validation/ValidationTable.h"
#include "vets200/VetsReports.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/BenchSupport.h"

using namespace qz;

namespace {

class SilentLabels : public ImportLabels {
public:
    void setFileLabel(const QString&) override {}
    void setCountLabel(const QString&) override {}
    void setPhaseLabel(const QString&) override {}
    void setCancelEnabled(bool) override {}
};

// One measured builder: the report it counts, the population whose records it reads, and
// the one select that reads what it counts once.
struct Measured {
    const char* name;
    int population;
    const ReportEntry* report;
    QString scan;
};

// The program's report of the validation driver's letters (report, VETS-200 report).
const ReportEntry* reportOf(const char* report, const char* vetsReport = "")
{
    for (const ReportEntry* entry : ReportCatalogue())
        if (qstrcmp(entry->report, report) == 0 && qstrcmp(entry->vetsReport, vetsReport) == 0)
            return entry;
    bench::Die(QStringLiteral("no report %1%2").arg(QLatin1String(report), QLatin1String(vetsReport)));
    return nullptr;
}

QString sumsOf(const QString& table, const QStringList& columns, const Dialect& dialect)
{
    QStringList sums;
    for (int i = 0; i < columns.size(); ++i)
        sums << QStringLiteral("sum(%1) as s%2").arg(dialect.name(columns[i])).arg(i);
    return QStringLiteral("select %1 from %2").arg(sums.join(QStringLiteral(", ")), table);
}

// The two tables a VETS-200 report reads, in one select: the veteran table's counted
// columns, and the master columns its lines test (they count rows), more than any one
// index holds, so that every master row is read.
QString vetsScan(const Dialect& d)
{
    const QStringList master = {QStringLiteral("Vet/VietnamEra"), QStringLiteral("spopnum"), QStringLiteral("progsrc"),
                                QStringLiteral("Gender"), QStringLiteral("Age")};
    return QStringLiteral("select * from (%1) v, (%2) j")
        .arg(sumsOf(QStringLiteral("tblETA9002B"), Vets200VeteranColumns().mid(1), d),
             sumsOf(QStringLiteral("tblQZMaster1"), master, d));
}

std::vector<Measured> measured(const Dialect& d)
{
    return {
        {"eta9002a", 1, reportOf("A"), sumsOf(QStringLiteral("tblETA9002A"), JobSeekerRecordColumns(), d)},
        {"eta9002c", 1, reportOf("C"), sumsOf(QStringLiteral("tblETA9002A"), JobSeekerRecordColumns(), d)},
        {"eta9002b", 1, reportOf("B"), sumsOf(QStringLiteral("tblETA9002B"), VeteranRecordColumns(), d)},
        {"eta9002d", 1, reportOf("D"), sumsOf(QStringLiteral("tblETA9002B"), VeteranRecordColumns(), d)},
        {"eta9002e", 2, reportOf("E"), sumsOf(QStringLiteral("tblETA9002E"), JobOpeningRecordColumns(), d)},
        {"vets200a", 1, reportOf("V", "A"), vetsScan(d)},
        {"vets200b", 1, reportOf("V", "B"), vetsScan(d)},
        {"vets200c", 1, reportOf("V", "C"), vetsScan(d)},
    };
}

void importExtract(UserInterface& ui, const QString& path)
{
    SilentLabels labels;
    if (!ImportExtractFile(ui, labels, path).completed)
        bench::Die(QStringLiteral("the import did not complete"));
}

// Imports both populations on a data source, then times every builder beside its scan.
void measureBackEnd(UserInterface& ui, const QString& folder, const QString& dsn, const QString& backEnd,
                    const QString (&extracts)[2])
{
    const std::vector<Measured> builders =
        measured(Dialect::forType(backEnd == QLatin1String("server") ? QStringLiteral("MSQL") : QString()));
    for (int population : {1, 2}) {
        if (std::none_of(builders.begin(), builders.end(),
                         [&](const Measured& m) { return m.population == population; }))
            continue;
        bench::SignIn(ui, folder, dsn, population);
        importExtract(ui, extracts[population - 1]);
    }
    // Report validation runs on tables the server has tidied after their load (its own
    // background vacuum does the same within minutes): statistics, hint bits and the
    // visibility map are in place, so the figures are those of the days of use, not of
    // the seconds after an import.
    if (backEnd == QLatin1String("server")) {
        bench::SignIn(ui, folder, dsn, 1);
        for (const char* table : {"tblQZMaster1", "tblETA9002A", "tblETA9002B", "tblQZMaster2", "tblETA9002E"})
            if (const ExecResult r = G().gConn.execute(QStringLiteral("VACUUM ANALYZE ") + QLatin1String(table)); !r)
                bench::Die(r.error);
    }
    for (const Measured& m : builders) {
        bench::SignIn(ui, folder, dsn, m.population);
        // The scan and the builder take turns, so that both meet the tables alike (pages in
        // the cache, the server's own work after a load such as its statistics and hint bits).
        ExecResult result;
        QString error;
        double builder = 1e300, scan = 1e300;
        for (int turn = 0; turn < 3; ++turn) {
            scan = std::min(scan, bench::BestSeconds(1, [&] {
                                Recordset rs;
                                rs.open(G().gConn, m.scan, {}, &error);
                            }));
            builder = std::min(builder, bench::BestSeconds(1, [&] { result = m.report->build(Dialect::current()); }));
            if (!error.isEmpty())
                bench::Die(error);
            if (!result)
                bench::Die(QLatin1String(m.name) + QStringLiteral(": ") + result.error);
        }
        const QByteArray prefix = QByteArray(m.name) + '_' + backEnd.toLatin1();
        bench::Figure(prefix + "_s", builder);
        bench::Figure(prefix + "_scan_s", scan);
        bench::Figure(prefix + "_vs_scan", builder / scan);

        // The report validation driver whole (its builder, then the rows of tblvalidation),
        // and its own part alone: the same run over the result rows its builder left.
        if (QByteArray(m.name).startsWith("eta9002")) {
            const ValidationBuilder rowsLeft = [](const ReportEntry&) { return ExecResult{true, QString(), 0}; };
            bool filled = true;
            const double table = bench::BestSeconds(3, [&] { filled = FillValidationTable(ui, *m.report) && filled; });
            const double own =
                bench::BestSeconds(3, [&] { filled = FillValidationTable(ui, *m.report, rowsLeft) && filled; });
            if (!filled)
                bench::Die(QStringLiteral("validation table %1 failed").arg(QLatin1String(m.report->letter)));
            const QByteArray name = "validation_table_" + prefix;
            bench::Figure(name + "_s", table);
            bench::Figure(name + "_own_s", own);
            bench::Figure(name + "_own_vs_scan", own / scan);
        }
    }
    ResetProgramValues();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    if (records <= 0)
        bench::Die(QStringLiteral("usage: validation_bench [records]"));

    QTemporaryDir work;
    if (qEnvironmentVariableIsSet("QZ_BENCH_KEEP")) {
        work.setAutoRemove(false);
        std::printf("work folder kept: %s\n", qPrintable(work.path()));
    }
    if (!bench::PrepareOdbc(work.path()))
        bench::Die(QStringLiteral("cannot write the ODBC configuration"));
    const QString extracts[2] = {work.filePath(QStringLiteral("jobseekers.txt")),
                                 work.filePath(QStringLiteral("jobopenings.txt"))};
    for (int population : {1, 2})
        if (!bench::ExtractGenerator(population).write(extracts[population - 1], records))
            bench::Die(QStringLiteral("cannot write the extract files"));
    bench::Figure("records", double(records));
    bench::ConsoleUserInterface ui(Answer::Yes);

    const QString only = qEnvironmentVariable("QZ_BENCH_ONLY");
    if (only != QLatin1String("server")) {
        const QString folder = work.filePath(QStringLiteral("desktop"));
        QDir().mkpath(folder);
        bench::CopyDesktopDatabase(folder, QStringLiteral("QZBENCH_DESKTOP"));
        measureBackEnd(ui, folder, QStringLiteral("QZBENCH_DESKTOP"), QStringLiteral("desktop"), extracts);
    }
    const bench::PgServer s = bench::TestServer();
    if (only != QLatin1String("desktop") && s.given()) {
        const QString database = QStringLiteral("qzvalbench_%1").arg(QCoreApplication::applicationPid());
        bench::CreateServerDatabase(s, database, QStringLiteral("QZBENCH_SERVER"));
        const QString folder = work.filePath(QStringLiteral("server"));
        QDir().mkpath(folder);
        measureBackEnd(ui, folder, QStringLiteral("QZBENCH_SERVER"), QStringLiteral("server"), extracts);
        if (qEnvironmentVariableIsSet("QZ_BENCH_KEEP"))
            std::printf("server database kept: %s\n", qPrintable(database));
        else
            bench::AdminStatement(s, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    }
    return 0;
}
