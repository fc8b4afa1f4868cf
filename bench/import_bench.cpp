// Speed and memory of the extract import, measured through the program's own core on the
// desktop database and, when a PostgreSQL server is given, on the server; beside them the
// limit of each back end for the same rows: SQLite's own C API in one transaction and
// PostgreSQL's COPY. Prints one figure a line as "name: value"; asserts nothing. Among
// them: desktop_import_s and server_import_s (the whole import, the load and every step
// before and after it), server_import_vs_desktop, and desktop_import_vs_limit (the whole
// desktop import over the time SQLite's own insert of the same rows takes, desktop_limit_s); the load and each
// post-load step in records a second; and the memory an import of one 20 MB line takes beyond what the program held
// before it (population 1), for the load alone and the whole import.
//
//   import_bench [records [population]]     default 1000000 records of population 1
//
// The server figures need the variables the test script sets for the tests (QZ_TEST_PGHOST,
// QZ_TEST_PGPORT, QZ_TEST_PGTEMPLATE, QZ_TEST_PGUSER, QZ_DB_PASSWORD); `bench/run-bench.sh import`
// starts a private server and runs the benchmark with them. QZ_BENCH_ONLY=desktop or
// QZ_BENCH_ONLY=server measures one back end alone; QZ_BENCH_ONLY=inserter only the
// program's bulk inserter on the desktop database (desktop_inserter_records_per_s, also
// printed beside the desktop limit): the driver's share of the load without the reading
// and converting of the records. QZ_BENCH_KEEP=1 keeps the server's database as the import
// left it and prints its name (server_database), for a look at the server's plans.
#include "ExtractGenerator.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Database.h"
#include "import/BulkInserter.h"
#include "import/ExtractImport.h"
#include "import/ExtractReader.h"
#include "import/ImportIndexes.h"
#include "import/RecordChecks.h"
#include "signin/SourceLayout.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <odbcinst.h>
#include <sqlite3.h>
#ifdef QZ_HAVE_LIBPQ
#include <libpq-fe.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"

using namespace qz;

namespace {

double peakRssMb();
double currentRssMb();

// Notes the peak memory of the load when the count label says the load is over.
class SilentLabels : public ImportLabels {
public:
    void setFileLabel(const QString&) override {}
    void setCountLabel(const QString& text) override
    {
        if (text == QLatin1String("Working Please Wait."))
            loadPeakMb = peakRssMb();
    }
    void setPhaseLabel(const QString&) override {}
    void setCancelEnabled(bool) override {}
    double loadPeakMb = 0;
};

// Starts the peak memory count afresh (Linux: 5 written to clear_refs resets VmHWM).
void resetPeakRss()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A memory figure of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes.
double statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double currentRssMb()
{
    return statusMb("VmRSS:");
}

// The most resident memory since the start or the last resetPeakRss().
double peakRssMb()
{
    return statusMb("VmHWM:");
}

// The most memory any import took, from its start to its end.
double s_peakMb = 0;

struct ImportFigures {
    double loadRate = 0; // records a second of the load
    double seconds = 0;  // the whole import: the load and every step before and after it
};

// Runs an import and prints its load and post-load figures under `prefix`, with the peak
// memory of the load alone and of the whole import.
ImportFigures importFigures(UserInterface& ui, const QString& path, const char* prefix)
{
    SilentLabels labels;
    resetPeakRss();
    QElapsedTimer whole;
    whole.start();
    const ExtractImportResult result = ImportExtractFile(ui, labels, path);
    ImportFigures figures;
    figures.seconds = whole.nsecsElapsed() / 1e9;
    if (!result.completed)
        bench::Die(QStringLiteral("the import did not complete"));
    const double records = double(result.recordsRead);
    for (const ImportPhaseTime& p : result.phases) {
        const double seconds = qMax<qint64>(p.msecs, 1) / 1000.0;
        QString name = p.name.toLower();
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QByteArray key = QByteArray(prefix) + '_' + name.toLatin1() + "_records_per_s";
        bench::Figure(key.constData(), records / seconds);
        if (p.name == QLatin1String("Load"))
            figures.loadRate = records / seconds;
    }
    bench::Figure((QByteArray(prefix) + "_import_s").constData(), figures.seconds);
    bench::Figure((QByteArray(prefix) + "_errors").constData(), double(result.errors));
    bench::Figure((QByteArray(prefix) + "_load_peak_rss_mb").constData(), labels.loadPeakMb);
    bench::Figure((QByteArray(prefix) + "_import_peak_rss_mb").constData(), peakRssMb());
    s_peakMb = qMax(s_peakMb, peakRssMb());
    return figures;
}

// An extract of a few records, one of which carries a list of employer ids of `megabytes`
// megabytes: the import's memory for one long line.
QString writeLongLineExtract(const QString& folder, int megabytes)
{
    // Written a field at a time, so that the file's text is not held whole beside the import.
    bench::ExtractGenerator generator(1, 7);
    const QString path = QDir(folder).filePath(QStringLiteral("longline.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        bench::Die(QStringLiteral("cannot write ") + path);
    bool ok = true;
    for (int obs = 1; obs <= 5; ++obs) {
        QList<QByteArray> fields = generator.jobSeeker(obs).split(',');
        if (obs == 3) {
            QByteArray ids;
            ids.reserve((qsizetype(megabytes) << 20) + 16);
            for (int i = 0; ids.size() < qsizetype(megabytes) << 20; ++i) {
                if (i)
                    ids += ';';
                ids += QByteArray::number(100000 + i % 900000);
            }
            fields[75] = std::move(ids);
        }
        for (qsizetype i = 0; i < fields.size(); ++i)
            ok = ok && (!i || f.write(",", 1) == 1) && f.write(fields[i]) == fields[i].size();
        ok = ok && f.write("\r\n", 2) == 2;
    }
    if (!ok || !f.flush())
        bench::Die(QStringLiteral("cannot write ") + path);
    return path;
}

// The peak memory of an import of the long-line extract, beyond the memory before it: of the
// load alone and of the whole import.
void longLineFigures(UserInterface& ui, const QString& path, const char* prefix)
{
    SilentLabels labels;
    const double before = currentRssMb();
    resetPeakRss();
    if (!ImportExtractFile(ui, labels, path).completed)
        bench::Die(QStringLiteral("the long-line import did not complete"));
    bench::Figure((QByteArray(prefix) + "_long_line_load_extra_rss_mb").constData(), labels.loadPeakMb - before);
    bench::Figure((QByteArray(prefix) + "_long_line_import_extra_rss_mb").constData(), peakRssMb() - before);
}

// The rows the import writes, for chunks of the file at a time: `sink` gets each chunk.
using Rows = std::vector<QVariantList>;
struct Chunk {
    Rows master, rowsA, rowsB;
    qint64 records = 0;
};

void convertFile(const QString& path, const std::function<void(const Chunk&)>& sink)
{
    ExtractLayout layout;
    QString error;
    if (!ExtractLayout::Load(G().gConn, &layout, &error))
        bench::Die(error);
    ExtractReader reader;
    if (!reader.open(path, &error))
        bench::Die(error);
    ExtractRecord record;
    RecordRejection rejection;
    Chunk chunk;
    QString line;
    qint64 randNo = 0;
    while (reader.readLine(&line)) {
        if (ExtractReader::IsBlank(line))
            continue;
        line.remove(QLatin1Char('\''));
        if (CheckExtractRecord(line, 1 + (++randNo % 99999999), layout, &record, &rejection))
            continue;
        chunk.master.push_back(record.master);
        if (layout.isJobSeekers()) {
            chunk.rowsA.push_back(record.rowA);
            if (!record.rowB.isEmpty())
                chunk.rowsB.push_back(record.rowB);
        } else if (!record.rowE.isEmpty()) {
            chunk.rowsA.push_back(record.rowE);
        }
        if (++chunk.records == 5000) {
            sink(chunk);
            chunk = Chunk();
        }
    }
    if (chunk.records)
        sink(chunk);
}

// Columns the import writes: the record tables of population 1 have two more (spopnum,
// progsrc) that keep their defaults.
int writtenColumns(const QString& table)
{
    if (table == QLatin1String("tblETA9002A"))
        return 52;
    if (table == QLatin1String("tblETA9002B"))
        return 75;
    return 1000;
}

QStringList recordTables(int population)
{
    return population == 1
        ? QStringList{QStringLiteral("tblQZMaster1"), QStringLiteral("tblETA9002A"), QStringLiteral("tblETA9002B")}
        : QStringList{QStringLiteral("tblQZMaster2"), QStringLiteral("tblETA9002E")};
}

// SQLite's own C API, one prepared insert per table, all rows in one transaction: the time
// spent inside SQLite only, in records a second; `seconds` gets the time itself.
double sqliteLimit(const QString& file, const QString& path, int population, double* seconds)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &db) != SQLITE_OK)
        bench::Die(QStringLiteral("cannot open ") + file);
    const QStringList tables = recordTables(population);
    std::vector<sqlite3_stmt*> statements;
    for (const QString& table : tables) {
        sqlite3_exec(db, ("delete from " + table.toUtf8()).constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* probe = nullptr;
        sqlite3_prepare_v2(db, ("select * from " + table.toUtf8()).constData(), -1, &probe, nullptr);
        const int columns = qMin(sqlite3_column_count(probe), writtenColumns(table));
        QByteArray names, marks;
        for (int c = 0; c < columns; ++c) {
            names += QByteArray(c ? ",[" : "[") + sqlite3_column_name(probe, c) + ']';
            marks += c ? ",?" : "?";
        }
        sqlite3_finalize(probe);
        const QByteArray sql = "insert into " + table.toUtf8() + " (" + names + ") values (" + marks + ")";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            bench::Die(QString::fromUtf8(sqlite3_errmsg(db)));
        statements.push_back(st);
    }
    auto insert = [&](sqlite3_stmt* st, const Rows& rows) {
        for (const QVariantList& row : rows) {
            for (int c = 0; c < row.size(); ++c) {
                const QVariant& v = row[c];
                const int id = v.metaType().id();
                if (v.isNull()) {
                    sqlite3_bind_null(st, c + 1);
                } else if (id == QMetaType::Double) {
                    sqlite3_bind_double(st, c + 1, v.toDouble());
                } else if (id == QMetaType::QString) {
                    const QByteArray b = v.toString().toUtf8();
                    sqlite3_bind_text(st, c + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                } else if (id == QMetaType::QDate) {
                    const QByteArray b = v.toDate().toString(Qt::ISODate).toLatin1();
                    sqlite3_bind_text(st, c + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(st, c + 1, v.toLongLong());
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                bench::Die(QString::fromUtf8(sqlite3_errmsg(db)));
            sqlite3_reset(st);
        }
    };
    qint64 records = 0;
    qint64 nanos = 0;
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    nanos += t.nsecsElapsed();
    convertFile(path, [&](const Chunk& chunk) {
        QElapsedTimer inside;
        inside.start();
        insert(statements[0], chunk.master);
        insert(statements[1], chunk.rowsA);
        if (statements.size() > 2)
            insert(statements[2], chunk.rowsB);
        nanos += inside.nsecsElapsed();
        records += chunk.records;
    });
    t.restart();
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    nanos += t.nsecsElapsed();
    for (sqlite3_stmt* st : statements)
        sqlite3_finalize(st);
    sqlite3_close(db);
    *seconds = qMax<qint64>(nanos, 1) / 1e9;
    return records / *seconds;
}

// The program's own bulk inserter on the signed-in connection, all rows in one transaction:
// the time of its flushes only, to tell the driver's share of the load from the conversion's.
double inserterRate(const QString& path, int population)
{
    const QStringList tables = recordTables(population);
    std::vector<std::unique_ptr<BulkInserter>> inserters;
    const Engine engine = Engine::current();
    for (const QString& table : tables) {
        const int columns = writtenColumns(table);
        inserters.push_back(std::make_unique<BulkInserter>(G().gConn, table, engine, engine.bulkRowsPerCall(),
                                                           columns < 1000 ? columns : 0));
        QString error;
        G().gConn.execute(QStringLiteral("delete from ") + table);
        if (!inserters.back()->prepare(&error))
            bench::Die(error);
    }
    qint64 records = 0, nanos = 0;
    if (const ExecResult begun = G().gConn.beginTransaction(); !begun)
        bench::Die(begun.error);
    convertFile(path, [&](const Chunk& chunk) {
        QElapsedTimer t;
        t.start();
        const Rows* parts[] = {&chunk.master, &chunk.rowsA, &chunk.rowsB};
        for (size_t i = 0; i < inserters.size(); ++i) {
            for (const QVariantList& row : *parts[i]) {
                inserters[i]->add(row);
                QString error;
                if (inserters[i]->pendingRows() >= inserters[i]->rowsPerCall() && !inserters[i]->flush(&error))
                    bench::Die(error);
            }
            QString error;
            if (!inserters[i]->flush(&error))
                bench::Die(error);
        }
        nanos += t.nsecsElapsed();
        records += chunk.records;
    });
    QElapsedTimer t;
    t.start();
    if (const ExecResult committed = G().gConn.commit(); !committed)
        bench::Die(committed.error);
    nanos += t.nsecsElapsed();
    return records / (qMax<qint64>(nanos, 1) / 1e9);
}

#ifdef QZ_HAVE_LIBPQ
// COPY text of one value.
void copyValue(QByteArray& out, const QVariant& v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    const int id = v.metaType().id();
    if (id == QMetaType::QDate) {
        out += v.toDate().toString(Qt::ISODate).toLatin1();
    } else if (id == QMetaType::Double) {
        out += QByteArray::number(v.toDouble(), 'g', 17);
    } else if (id == QMetaType::QString) {
        for (const char c : v.toString().toUtf8()) {
            switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
            }
        }
    } else {
        out += QByteArray::number(v.toLongLong());
    }
}

// PostgreSQL's COPY of the same rows into a fresh database, in one transaction: the time
// of the COPY commands only (building their text is not counted).
double copyLimit(const bench::PgServer& s, const QString& database, const QString& path, int population)
{
    const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                    .arg(s.host, s.port, database, s.user, s.password)
                                    .toUtf8();
    PGconn* pg = PQconnectdb(conninfo.constData());
    if (PQstatus(pg) != CONNECTION_OK)
        bench::Die(QString::fromUtf8(PQerrorMessage(pg)));
    const QStringList tables = recordTables(population);
    auto command = [&](const QByteArray& sql) {
        PGresult* r = PQexec(pg, sql.constData());
        const ExecStatusType st = PQresultStatus(r);
        PQclear(r);
        return st;
    };
    auto copy = [&](const QString& table, const Rows& rows) {
        QByteArray text;
        for (const QVariantList& row : rows) {
            for (int c = 0; c < row.size(); ++c) {
                if (c)
                    text += '\t';
                copyValue(text, row[c]);
            }
            text += '\n';
        }
        PGresult* probe = PQexec(pg, ("select * from " + table.toLower().toUtf8() + " limit 0").constData());
        QByteArray names;
        for (int c = 0; c < qMin(PQnfields(probe), writtenColumns(table)); ++c)
            names += QByteArray(c ? ",\"" : "\"") + PQfname(probe, c) + '"';
        PQclear(probe);
        QElapsedTimer t;
        t.start();
        if (command("copy " + table.toLower().toUtf8() + " (" + names + ") from stdin") != PGRES_COPY_IN)
            bench::Die(QString::fromUtf8(PQerrorMessage(pg)));
        PQputCopyData(pg, text.constData(), int(text.size()));
        PQputCopyEnd(pg, nullptr);
        PGresult* r = PQgetResult(pg);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            bench::Die(QString::fromUtf8(PQerrorMessage(pg)));
        PQclear(r);
        while ((r = PQgetResult(pg)))
            PQclear(r);
        return t.nsecsElapsed();
    };
    // The import loads into tables without the server's import indexes (it builds them
    // afterwards), so COPY gets the same tables.
    for (const ImportIndex& index : ImportIndexSet(QString::number(population)))
        command(DropIndexStatement(index).toUtf8());
    qint64 records = 0, nanos = 0;
    command("begin");
    convertFile(path, [&](const Chunk& chunk) {
        nanos += copy(tables[0], chunk.master);
        nanos += copy(tables[1], chunk.rowsA);
        if (tables.size() > 2)
            nanos += copy(tables[2], chunk.rowsB);
        records += chunk.records;
    });
    QElapsedTimer t;
    t.start();
    command("commit");
    nanos += t.nsecsElapsed();
    PQfinish(pg);
    return records / (qMax<qint64>(nanos, 1) / 1e9);
}
#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    const int population = argc > 2 ? QByteArray(argv[2]).toInt() : 1;
    if (records <= 0 || (population != 1 && population != 2))
        bench::Die(QStringLiteral("usage: import_bench [records [population]]"));

    QTemporaryDir work;
    if (!bench::PrepareOdbc(work.path()))
        bench::Die(QStringLiteral("cannot write the ODBC configuration"));
    const QString extract = work.filePath(QStringLiteral("extract.txt"));
    if (!bench::ExtractGenerator(population).write(extract, records))
        bench::Die(QStringLiteral("cannot write the extract file"));
    bench::Figure("records", double(records));
    bench::Figure("population", population);
    bench::ConsoleUserInterface ui(Answer::Yes);

    // The imports first, on a copy of the shipped desktop database and on a fresh server
    // database, so that the peak memory is the imports' own; then the limits.
    const QString shipped = bench::ShippedDesktopDatabase();
    const QString desktopFolder = work.filePath(QStringLiteral("desktop"));
    QDir().mkpath(desktopFolder);
    bench::CopyDesktopDatabase(desktopFolder, QStringLiteral("QZBENCH_DESKTOP"));
    // QZ_BENCH_ONLY=desktop or =server measures one back end alone (for profiling).
    const QString only = qEnvironmentVariable("QZ_BENCH_ONLY");
    // A long line's memory, for population 1, whose employer lists take any length.
    constexpr int kLongLineMb = 20;
    const QString longLine = population == 1 ? writeLongLineExtract(work.path(), kLongLineMb) : QString();
    if (!longLine.isEmpty())
        bench::Figure("long_line_mb", kLongLineMb);
    ImportFigures desktopRun;
    if (only != QLatin1String("server") && only != QLatin1String("inserter")) {
        bench::SignIn(ui, desktopFolder, QStringLiteral("QZBENCH_DESKTOP"), population);
        desktopRun = importFigures(ui, extract, "desktop");
        ResetProgramValues();
    }

    const bench::PgServer s =
        only == QLatin1String("desktop") || only == QLatin1String("inserter") ? bench::PgServer() : bench::TestServer();
    const QString database = QStringLiteral("qzbench_%1").arg(QCoreApplication::applicationPid());
    const QString copyDatabase = database + QStringLiteral("_copy");
    ImportFigures serverRun;
    if (s.given()) {
        bench::CreateServerDatabase(s, database, QStringLiteral("QZBENCH_SERVER"));
        if (!bench::AdminStatement(s, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copyDatabase, s.templateDb)))
            bench::Die(QStringLiteral("cannot create the server database ") + copyDatabase);
        const QString serverFolder = work.filePath(QStringLiteral("server"));
        QDir().mkpath(serverFolder);
        bench::SignIn(ui, serverFolder, QStringLiteral("QZBENCH_SERVER"), population);
        serverRun = importFigures(ui, extract, "server");
        ResetProgramValues();
    }
    bench::Figure("peak_rss_mb", s_peakMb);
    if (desktopRun.seconds > 0 && serverRun.seconds > 0)
        bench::Figure("server_import_vs_desktop", serverRun.seconds / desktopRun.seconds);
    if (!longLine.isEmpty() && desktopRun.seconds > 0) {
        bench::SignIn(ui, desktopFolder, QStringLiteral("QZBENCH_DESKTOP"), population);
        longLineFigures(ui, longLine, "desktop");
        ResetProgramValues();
    }
    if (!longLine.isEmpty() && serverRun.seconds > 0 && !qEnvironmentVariableIsSet("QZ_BENCH_KEEP")) {
        bench::SignIn(ui, work.filePath(QStringLiteral("server")), QStringLiteral("QZBENCH_SERVER"), population);
        longLineFigures(ui, longLine, "server");
        ResetProgramValues();
    }

    if (only != QLatin1String("server")) {
        const QString limitFile = work.filePath(QStringLiteral("limit.db"));
        QFile::copy(shipped, limitFile);
        QFile(limitFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        bench::SignIn(ui, desktopFolder, QStringLiteral("QZBENCH_DESKTOP"), population); // for the extract layout
        if (only == QLatin1String("inserter")) {
            bench::Figure("desktop_inserter_records_per_s", inserterRate(extract, population));
            return 0;
        }
        double limitSeconds = 0;
        const double desktopLimit = sqliteLimit(limitFile, extract, population, &limitSeconds);
        bench::Figure("desktop_inserter_records_per_s", inserterRate(extract, population));
        bench::Figure("desktop_limit_records_per_s", desktopLimit);
        bench::Figure("desktop_limit_s", limitSeconds);
        bench::Figure("desktop_load_vs_limit", desktopRun.loadRate / desktopLimit);
        if (desktopRun.seconds > 0)
            bench::Figure("desktop_import_vs_limit", desktopRun.seconds / limitSeconds);
        ResetProgramValues();
    }

    if (s.given()) {
#ifdef QZ_HAVE_LIBPQ
        bench::SignIn(ui, desktopFolder, QStringLiteral("QZBENCH_DESKTOP"), population);
        const double copy = copyLimit(s, copyDatabase, extract, population);
        ResetProgramValues();
        bench::Figure("server_copy_records_per_s", copy);
        bench::Figure("server_load_vs_copy", serverRun.loadRate / copy);
#else
        std::printf("server_copy_records_per_s: unavailable (built without libpq)\n");
#endif
        if (qEnvironmentVariableIsSet("QZ_BENCH_KEEP"))
            std::printf("server_database: %s\n", qPrintable(database));
        else
            for (const QString& name : {database, copyDatabase})
                bench::AdminStatement(s, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    }
    return 0;
}
