// Times the post-load passes of a population 1 extract import on a generated master table:
// sub-population assignment, exclusion of older registrations, duplicate marks and the
// sample draw. Prints its figures; asserts nothing.
//
//   duplicates_bench [records]            desktop database: a copy of the program folder's QZ.db
//   QZ_BENCH_DSN=name duplicates_bench    an existing data source, e.g. a server database made
//                                         from the shipped schema (login from QZ_DB_PASSWORD);
//                                         its master and record tables are replaced
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "dev/RandomSample.h"
#include "import/Duplicates.h"
#include "import/SubPopulations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "bench/BenchSupport.h"

using namespace qz;

namespace {

// Every setup statement goes through here. A failure prints the SQL with the error and ends the
// process with status 1, so no pass is timed on a half-built table.
void run(const QString& sql)
{
    const ExecResult r = G().gConn.execute(sql);
    if (!r) {
        std::fprintf(stderr, "%s\n  %s\n", qPrintable(sql), qPrintable(r.error));
        std::exit(1);
    }
}

// Records 1..n: about one SSN in six has two registrations; every 25th record is a
// transitioning service member's; registration dates spread over 2002 to 2004.
void generate(int n, bool server)
{
    // Record numbers wrap at 85% of n to give the SSNs. With n = 1000000 the modulus is 850000, so
    // records 850001 to 1000000 reuse the SSNs of records 1 to 150000. n must be at least 2, since
    // 1 gives a modulus of 0.
    const int ssnModulus = n * 85 / 100;
    const QString numbers = server ? QStringLiteral("select g as n from generate_series(1, %1) g").arg(n)
                                   : QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c "
                                                    "where n < %1) select n from c")
                                         .arg(n);
    // The second registration of an SSN comes 60 days after the first.
    const QString offset = QStringLiteral("(((n % %1) * 7 + (n / %1) * 60) % 1095)").arg(ssnModulus);
    // Offsets run from 0 to 1094, so dates stay between 2002-01-01 and 2004-12-30. With a modulus
    // of 850000, record 1 gets offset 7 (2002-01-08) and record 850001, the same SSN, gets 7 + 60
    // = 67 (2002-03-09).
    const QString date = server ? QStringLiteral("(date '2002-01-01' + %1)").arg(offset)
                                : QStringLiteral("date('2002-01-01', '+' || %1 || ' days')").arg(offset);
    // RegDate takes the date as an integer, 20020108 for record 1, while rgdate takes the date
    // expression itself.
    const QString ymd = server ? QStringLiteral("cast(to_char(%1, 'YYYYMMDD') as integer)").arg(date)
                               : QStringLiteral("cast(strftime('%Y%m%d', %1) as integer)").arg(date);
    const QString q = server ? QStringLiteral("\"") : QStringLiteral("[");
    const QString qe = server ? QStringLiteral("\"") : QStringLiteral("]");
    // PostgreSQL compares quoted names case-sensitively, so the name is lowered before quoting;
    // SQLite ignores the case.
    auto col = [&](const char* name) { return q + QString::fromLatin1(name).toLower() + qe; };
    for (const char* t : {"tblQZMaster1", "tblETA9002A", "tblETA9002B", "tblsample1"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    run(QStringLiteral("update tblsystem set Period = 200403 where PopType = 1"));
    // The arg calls fill the lowest markers left, so their order matters: six column names, then
    // the modulus as %7, then %8 to %10 together. The modulo signs need the space after them, or
    // QString would read a marker such as %25. The bigint cast keeps n * 7919 from overflowing 32
    // bits beyond about 271000 records. RandNo is distinct for each n below 99999989; record 1
    // gets 7920.
    run(QStringLiteral(
            "insert into tblQZMaster1 (OBS, SSN, RegDate, %1, %2, %3, %4, Office, CaseMgr, subpop, "
            "spopnum, pop, RandNo, Age, rgdate, %5, %6, tempoffice) "
            "select n, 'S' || cast(n % %7 as varchar(20)), %8, "
            "case when n % 25 = 0 then 2 else 0 end, (n % 3) * 100, (n % 4) * 100, (n % 5) * 100, "
            "'Office' || cast(n % 40 as varchar(20)), 'NULL', '', 0, 1, "
            "(cast(n as bigint) * 7919) % 99999989 + 1, 15 + n % 50, %9, n % 2, (n / 2) % 2, '' from (%10) s")
            .arg(col("Vet/VietnamEra"), col("1stQTRAfterRegAmt"), col("2ndQTRAfterRegAmt"), col("3rdQTRAfterRegAmt"),
                 col("EIN+1in-1"), col("EIN+2in-1"))
            .arg(ssnModulus)
            .arg(ymd, date, numbers));
    // Reads the master rows just inserted, so it must follow them. Each gets one row here, 'T' for
    // every 25th record and 'V' for the others.
    run(QStringLiteral("insert into tblETA9002A (OBS, SSN, regdate, rType, tempoffice, RandNo) "
                       "select OBS, SSN, rgdate, case when %1 = 2 then 'T' else 'V' end, '', RandNo from tblQZMaster1")
            .arg(col("Vet/VietnamEra")));
    // Multiples of 25 are multiples of 5 too, so this takes one record in five: 200000 rows for
    // 1000000 records.
    run(QStringLiteral("insert into tblETA9002B (OBS, SSN, regdate, rType, tempoffice, RandNo) "
                       "select OBS, SSN, rgdate, 'V', '', RandNo from tblQZMaster1 where OBS % 5 = 0 or %1 = 2")
            .arg(col("Vet/VietnamEra")));
    if (server) {
        // The server's import index set, as the import creates it after a load.
        int number = 0;
        // The names are numbered by position and existing ones are kept, so on a data source used
        // before, a changed list needs the old indexes dropped first.
        for (const char* index : {"tblQZMaster1 (SSN)", "tblQZMaster1 (rgdate)", "tblQZMaster1 (RandNo)",
                                  "tblQZMaster1 (spopnum)", "tblQZMaster1 (OBS)", "tblETA9002A (RandNo)",
                                  "tblETA9002B (RandNo)", "tblETA9002A (OBS)", "tblETA9002B (OBS)"})
            run(QStringLiteral("create index if not exists ix_bench_%1 on %2").arg(++number).arg(QLatin1String(index)));
        // Gives the planner statistics on the new rows before the passes are timed.
        run(QStringLiteral("analyze"));
    }
}

// Wall-clock time of one call, flushed at once so that progress shows even through a pipe.
template <typename F>
void timed(const char* what, F f)
{
    QElapsedTimer t;
    t.start();
    f();
    std::printf("%-34s %8.2f s\n", what, double(t.elapsed()) / 1000.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    bench::ConsoleUserInterface ui;
    QTemporaryDir dir;
    ResetProgramValues();
    G().programFolder = dir.path();
    QString dsn = qEnvironmentVariable("QZ_BENCH_DSN");
    if (dsn.isEmpty()) {
        if (!bench::PrepareOdbc(dir.path()))
            std::exit(1);
        const QString db = dir.filePath(QStringLiteral("QZ.db"));
        // The passes change the tables, so they work on a copy in the temporary folder.
        if (!QFile::copy(bench::ShippedDesktopDatabase(), db))
            return 1;
        dsn = QStringLiteral("QZBENCH");
        if (!CreateDesktopDsn(ui, dsn, db))
            return 1;
    }
    G().gDsn = dsn;
    G().settings.loginPassword = qEnvironmentVariable("QZ_DB_PASSWORD");
    QString error;
    // OpenDb returns a true value on failure.
    if (OpenDb(ui, dsn, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const bool server = G().isServer();
    std::printf("%d records, %s\n", records, server ? "server" : "desktop database");
    timed("generate", [&] { generate(records, server); });

    G().gPopType = QStringLiteral("1");
    // The report period is the first of the four quarters set below, which cover 2004 without a
    // gap. All are set before the first pass.
    G().gRptABStart = QDate(2004, 1, 1);
    G().gRptABEnd = QDate(2004, 3, 31);
    G().gQtr1Start = QDate(2004, 1, 1), G().gQtr1End = QDate(2004, 3, 31);
    G().gQtr2Start = QDate(2004, 4, 1), G().gQtr2End = QDate(2004, 6, 30);
    G().gQtr3Start = QDate(2004, 7, 1), G().gQtr3End = QDate(2004, 9, 30);
    G().gQtr4Start = QDate(2004, 10, 1), G().gQtr4End = QDate(2004, 12, 31);

    timed("AssignSubPopulations", [&] { AssignSubPopulations(ui); });
    // A failed pass only prints its error; its time is still printed and the later passes still
    // run, so check stderr before using the figures.
    timed("ExcludeOldRegistrationsFromEta", [&] {
        if (!ExcludeOldRegistrationsFromEta(&error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
    });
    double duplicates = 0;
    timed("MarkDuplicateRegistrations", [&] {
        if (!MarkDuplicateRegistrations(&duplicates, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
    });
    timed("FillRandomSample", [&] { FillRandomSample(ui, QStringLiteral("1")); });
    std::printf("duplicates marked: %.0f\n", duplicates);
    // Closed before dir goes out of scope and removes the folder holding the desktop copy.
    G().gConn.close();
    return 0;
}
