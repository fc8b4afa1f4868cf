// Speed of the report validation count builders, measured through the program's own core on
// the desktop database and, when a PostgreSQL server is given, on the server: N generated
// records are imported as the program imports them, then each builder runs and, in the same
// run, one full scan of the tables it reads (one select summing every column it counts):
// the limit. Prints one figure a line as "name: value"; asserts nothing.
//
//   validation_bench [records]     default 1000000 job seekers (and as many job openings)
//
// The server figures need the variables the test script sets for the tests (QZ_TEST_PGHOST,
// QZ_TEST_PGPORT, QZ_TEST_PGTEMPLATE, QZ_TEST_PGUSER, QZ_DB_PASSWORD); bench/run-validation-bench.sh
// starts a private server and runs the benchmark with them. QZ_BENCH_ONLY=desktop or
// QZ_BENCH_ONLY=server measures one back end alone.
#include "ExtractGenerator.h"

#include "base/ProgramValues.h"
#include "eta9002/EtaBuilders.h"
#include "eta9002/EtaReports.h"
#include "db/Recordset.h"
#include "import/ExtractImport.h"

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

// The windows of a program year that the generated records fill.
void signInWindows()
{
    ProgramValues& g = G();
    g.gRptABStart = QDate(2003, 7, 1);
    g.gRptABEnd = QDate(2004, 6, 30);
    g.gRptCDStart = QStringLiteral("1/1/2003");
    g.gRptCDEnd = QStringLiteral("12/31/2003");
    g.gRptCDRetStart = QStringLiteral("7/1/2003");
    g.gRptCDRetEnd = QStringLiteral("9/30/2003");
    g.gRecFilter.clear();
}

// One measured builder: what it runs, the population whose records it reads, and the one
// select that reads what it counts once.
struct Measured {
    const char* name;
    int population;
    std::function<ExecResult()> run;
    QString scan;
};

QString sumsOf(const QString& table, const QStringList& columns, const Dialect& dialect)
{
    QStringList sums;
    for (int i = 0; i < columns.size(); ++i)
        sums << QStringLiteral("sum(%1) as s%2").arg(dialect.name(columns[i])).arg(i);
    return QStringLiteral("select %1 from %2").arg(sums.join(QStringLiteral(", ")), table);
}

std::vector<Measured> measured(const Dialect& d)
{
    return {
        {"eta9002a", 1, [] { return RunEtaBuilder(QStringLiteral("A")); },
         sumsOf(QStringLiteral("tblETA9002A"), JobSeekerRecordColumns(), d)},
        {"eta9002c", 1, [] { return RunEtaBuilder(QStringLiteral("C")); },
         sumsOf(QStringLiteral("tblETA9002A"), JobSeekerRecordColumns(), d)},
        {"eta9002b", 1, [] { return RunEtaBuilder(QStringLiteral("B")); },
         sumsOf(QStringLiteral("tblETA9002B"), VeteranRecordColumns(), d)},
        {"eta9002d", 1, [] { return RunEtaBuilder(QStringLiteral("D")); },
         sumsOf(QStringLiteral("tblETA9002B"), VeteranRecordColumns(), d)},
        {"eta9002e", 2, [] { return RunEtaBuilder(QStringLiteral("E")); },
         sumsOf(QStringLiteral("tblETA9002E"), JobOpeningRecordColumns(), d)},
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
    const std::vector<Measured> builders = measured(Dialect::forType(backEnd == QLatin1String("server") ? QStringLiteral("MSQL") : QString()));
    for (int population : {1, 2}) {
        if (std::none_of(builders.begin(), builders.end(), [&](const Measured& m) { return m.population == population; }))
            continue;
        bench::SignIn(ui, folder, dsn, population);
        importExtract(ui, extracts[population - 1]);
    }
    for (const Measured& m : builders) {
        bench::SignIn(ui, folder, dsn, m.population);
        signInWindows();
        ExecResult result;
        const double builder = bench::BestSeconds(3, [&] { result = m.run(); });
        if (!result)
            bench::Die(QLatin1String(m.name) + QStringLiteral(": ") + result.error);
        QString error;
        const double scan = bench::BestSeconds(3, [&] {
            Recordset rs;
            rs.open(G().gConn, m.scan, {}, &error);
        });
        if (!error.isEmpty())
            bench::Die(error);
        const QByteArray prefix = QByteArray(m.name) + '_' + backEnd.toLatin1();
        bench::Figure(prefix + "_s", builder);
        bench::Figure(prefix + "_scan_s", scan);
        bench::Figure(prefix + "_vs_scan", builder / scan);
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
        bench::AdminStatement(s, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    }
    return 0;
}
