#include "import/ImportIndexes.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Dialect.h"
#include "db/Engine.h"
#include "db/SessionSettings.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qz {

namespace {

// Sessions that build indexes at once after the passes, and how long one may take to open.
constexpr int kBuildSessions = 4;
constexpr int kSessionTimeoutSeconds = 35;

QVector<ImportIndex> populationOne()
{
    const QString m = QStringLiteral("tblQZMaster1"), a = QStringLiteral("tblETA9002A"),
                  b = QStringLiteral("tblETA9002B");
    const char* const rows[][3] = {
        {"IX_tblQZMaster1_rdDate", "m", "rgdate"},
        {"IX_tblQZMaster1_randno", "m", "RandNo"},
        {"IX_tblQZMaster1_SSN", "m", "SSN"},
        {"IX_tblQZMaster1_Age", "m", "Age"},
        {"IX_tblQZMaster1_ProgSrc", "m", "ProgSrc"},
        {"IX_tblQZMaster1_rgdate", "m", "rgdate"},
        {"IX_tblQZMaster1_Gender", "m", "Gender"},
        {"IX_tblQZMaster1_StaffAssistedServDate", "m", "StaffAssistServDate"},
        {"IX_tblQZMaster1_StaffAssistedServDateDvop", "m", "StaffAssistServDateDvop"},
        {"IX_tblQZMaster1_StaffAssistedServDateLver", "m", "StaffAssistServDateLver"},
        {"IX_tblQZMaster1_spopnum", "m", "spopnum"},
        {"IX_tblQZMaster1_Office", "m", "Office"},
        {"IX_tblQZMaster1_CaseMgr", "m", "CaseMgr"},
        {"IX_tblQZMaster1_UserField", "m", "UserField"},
        {"IX_tblQZMaster1_4thQTRAfterRegAmt", "m", "4thQTRAfterRegAmt"},
        {"IX_tblQZMaster1_2ndQTRAfterRegAmt", "m", "2ndQTRAfterRegAmt"},
        {"IX_tblQZMaster1_EIN+1in-1", "m", "EIN+1in-1"},
        {"IX_tblQZMaster1_EIN+2in-1", "m", "EIN+2in-1"},
        {"IX_tblETA9002A", "a", "rType"},
        {"IX_tblETA9002A_RegDate", "a", "RegDate"},
        {"IX_tblETA9002A_spopnum", "a", "spopnum"},
        {"IX_tblETA9002A_age", "a", "Age"},
        {"IX_tblETA9002A_vet", "a", "Vet"},
        {"IX_tblETA9002A_RandNo", "a", "RandNo"},
        {"IX_tblETA9002A_StaffAssistServDate", "a", "StaffAssistServDate"},
        {"IX_tblETA9002A_StaffAssistServDateDvop", "a", "StaffAssistServDateDvop"},
        {"IX_tblETA9002A_StaffAssistServDateLver", "a", "StaffAssistServDateLver"},
        {"IX_tblETA9002B_RandNo", "b", "RandNo"},
        {"IX_tblETA9002B", "b", "rType"},
        {"IX_tblETA9002B_RegDate", "b", "RegDate"},
        {"IX_tblETA9002B_spopnum", "b", "spopnum"},
        {"IX_tblETA9002B_Gender", "b", "Gender"},
        {"IX_tblETA9002B_StaffAssistServDate", "b", "StaffAssistServDate"},
        {"IX_tblETA9002B_StaffAssistServDateDvop", "b", "StaffAssistServDateDvop"},
        {"IX_tblETA9002B_StaffAssistServDateLver", "b", "StaffAssistServDateLver"},
        {"IX_tblQZMaster1_VetVietnamEra", "m", "Vet/VietnamEra"},
        {"IX_tblQZMaster1_3rdQTRAfterRegAmt", "m", "3rdQTRAfterRegAmt"},
    };
    QVector<ImportIndex> set;
    for (const auto& r : rows) {
        const QString table = r[1][0] == 'm' ? m : r[1][0] == 'a' ? a : b;
        // The exclusion and duplicate passes find registrations by RandNo (with OBS and SSN).
        const bool key = QLatin1String(r[2]) == QLatin1String("RandNo");
        const IndexStage stage = !key ? IndexStage::AfterPasses
            : table == m              ? IndexStage::BeforeMarks
                                      : IndexStage::AfterLoad;
        set.push_back({QLatin1String(r[0]), table, QLatin1String(r[2]), stage});
    }
    return set;
}

QVector<ImportIndex> populationTwo()
{
    // Population 2 has no passes after its one-statement assignment: all come after the load.
    const QString m = QStringLiteral("tblQZMaster2"), e = QStringLiteral("tblETA9002E");
    const IndexStage load = IndexStage::AfterLoad;
    return {
        {QStringLiteral("IX_tblQZMaster2_RandNo"), m, QStringLiteral("RandNo"), load},
        {QStringLiteral("IX_tblQZMaster2_spopnum"), m, QStringLiteral("spopnum"), load},
        {QStringLiteral("IX_tblQZMaster2_Office"), m, QStringLiteral("Office"), load},
        {QStringLiteral("IX_tblQZMaster2_CaseMgr"), m, QStringLiteral("CaseMgr"), load},
        {QStringLiteral("IX_tblQZMaster2_UserField"), m, QStringLiteral("UserField"), load},
        {QStringLiteral("IX_tblETA9002E_dtrecjobopen"), e, QStringLiteral("dtRecJobOpen"), load},
        {QStringLiteral("IX_tblETA9002E_rType"), e, QStringLiteral("rType"), load},
        {QStringLiteral("IX_tblETA9002E_NeicsCode"), e, QStringLiteral("NeicsCode"), load},
    };
}

// A server identifier, quoted where it needs it.
QString serverName(const QString& identifier)
{
    return Dialect(true).name(identifier);
}

// Runs the statement of every index of `set` that `take` accepts, in order, up to the first
// that fails; false with the database's text then.
template <typename Statement, typename Take>
bool runSet(const QVector<ImportIndex>& set, Statement statement, Take take, QString* error)
{
    for (const ImportIndex& index : set) {
        if (!take(index))
            continue;
        const ExecResult r = G().gConn.execute(statement(index));
        if (!r) {
            *error = r.error;
            return false;
        }
    }
    return true;
}

// A `take` for runSet that accepts every index.
bool every(const ImportIndex&)
{
    return true;
}

} // namespace

const QVector<ImportIndex>& ImportIndexSet(const QString& population)
{
    static const QVector<ImportIndex> one = populationOne();
    static const QVector<ImportIndex> two = populationTwo();
    return population == QLatin1String("1") ? one : two;
}

QString CreateIndexStatement(const ImportIndex& index)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(serverName(index.name), serverName(index.table), serverName(index.column));
}

QString DropIndexStatement(const ImportIndex& index)
{
    return QStringLiteral("DROP INDEX IF EXISTS %1").arg(serverName(index.name));
}

QString AnalyzeStatement(const QString& population)
{
    if (population != QLatin1String("1"))
        return QStringLiteral("ANALYZE tblQZMaster2 (obs), tblETA9002E (obs)");
    return QStringLiteral("ANALYZE tblQZMaster1 (obs, ssn, randno), tblETA9002A (obs, ssn, randno), "
                          "tblETA9002B (obs, ssn, randno)");
}

void DropImportIndexes(UserInterface& ui)
{
    QString error;
    if (!runSet(ImportIndexSet(G().gPopType), &DropIndexStatement, every, &error))
        ui.showMessage(error, MessageIcon::Exclamation);
}

bool RunOnOwnSessions(const QStringList& statements, int sessions, const QStringList& setup, QString* error)
{
    const ProgramValues& g = G();
    // The sessions are opened one after another on this thread, each running `setup`; only
    // the statements run side by side, each session on a thread of its own.
    // A session whose setup fails fails the step: no statement is handed out.
    std::vector<std::unique_ptr<Connection>> own;
    QString failure;
    while (failure.isEmpty() && own.size() < size_t(qMin<qsizetype>(sessions, statements.size()))) {
        auto conn = std::make_unique<Connection>();
        QString openError;
        if (!conn->open(g.gDsn, g.settings.loginUser, g.settings.loginPassword, kSessionTimeoutSeconds, &openError))
            break;
        for (const QString& sql : setup) {
            if (const ExecResult r = conn->execute(sql); !r) {
                failure = r.error;
                break;
            }
        }
        own.push_back(std::move(conn));
    }
    // Each session goes to a thread of its own: a standard thread, whose end a thread checker
    // sees at its join. The database layer knows a thread by its QThread, which Qt makes for
    // such a thread when the thread first asks for it; so every thread first tells its QThread,
    // its session is then handed over to it here, and it hands the session back before it ends.
    struct Worker {
        Connection* session;
        QThread* qthread = nullptr; // the thread's QThread, once the thread told it
        std::thread thread;
    };
    std::mutex mutex;
    std::condition_variable changed;
    bool go = false;
    qsizetype next = 0;
    QThread* const home = QThread::currentThread();
    std::vector<Worker> workers;
    workers.reserve(own.size()); // each thread holds on to its entry
    // A setup that failed has failed the step: no thread is started.
    for (const std::unique_ptr<Connection>& conn : own) {
        if (!failure.isEmpty())
            break;
        Worker* const worker = &workers.emplace_back(Worker{conn.get(), nullptr, {}});
        try {
            worker->thread = std::thread([&, worker] {
                std::unique_lock lock(mutex);
                worker->qthread = QThread::currentThread();
                changed.notify_all();
                changed.wait(lock, [&] { return go; });
                while (next < statements.size() && failure.isEmpty()) {
                    const qsizetype mine = next++;
                    lock.unlock();
                    const ExecResult r = worker->session->execute(statements[mine]);
                    lock.lock();
                    if (!r && failure.isEmpty())
                        failure = r.error;
                }
                lock.unlock();
                worker->session->moveToThread(home);
            });
        } catch (const std::system_error&) {
            workers.pop_back(); // no thread to spare: the session goes unused
        }
    }
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] {
            return std::all_of(workers.begin(), workers.end(), [](const Worker& w) { return w.qthread; });
        });
        for (Worker& worker : workers)
            worker.session->moveToThread(worker.qthread);
        go = true;
    }
    changed.notify_all();
    for (Worker& worker : workers)
        worker.thread.join();
    own.clear();
    if (!failure.isEmpty()) {
        *error = failure;
        return false;
    }
    if (!workers.empty() || statements.isEmpty())
        return true;
    // No session of its own could be had: the program's connection does the work.
    for (const QString& sql : setup) {
        if (const ExecResult r = G().gConn.execute(sql); !r) {
            *error = r.error;
            return false;
        }
    }
    for (const QString& sql : statements) {
        const ExecResult r = G().gConn.execute(sql);
        if (!r) {
            *error = r.error;
            return false;
        }
    }
    return true;
}

bool CreateImportIndexes(IndexStage stage, QString* error)
{
    // Statistics are missing after a bulk load (or are those of the previous import), and
    // the planner then scans whole tables for the few hundred keys of a pass's statement.
    // Only the keys the passes look rows up by are analyzed: every column would take
    // seconds. After the passes the server's own autovacuum brings them up to date. A login
    // that may not analyze a table is only warned.
    if (stage == IndexStage::AfterLoad) {
        const ExecResult analyzed = G().gConn.execute(AnalyzeStatement(G().gPopType));
        if (!analyzed) {
            *error = analyzed.error;
            return false;
        }
    }
    if (stage == IndexStage::AfterPasses) {
        // The bulk of the set: several builds at once, each on a session of its own, each
        // sorting in memory of its own.
        QStringList statements;
        for (const ImportIndex& index : ImportIndexSet(G().gPopType))
            statements << CreateIndexStatement(index);
        return RunOnOwnSessions(statements, kBuildSessions,
                                {QStringLiteral("SET maintenance_work_mem = '128MB'"),
                                 QStringLiteral("SET max_parallel_maintenance_workers = 1")},
                                error);
    }
    // A build or two: on the program's connection, sorting in more memory than the server
    // grants by default and sharing the build among more of its processes. The settings
    // that fail to be put in force or to go again fail the step, as a build does.
    SessionSettings settings(G().gConn, Engine::current(),
                             {{QStringLiteral("maintenance_work_mem"), QStringLiteral("'256MB'")},
                              {QStringLiteral("max_parallel_maintenance_workers"), QStringLiteral("4")}});
    if (!settings.failure().isEmpty()) {
        *error = settings.failure();
        return false;
    }
    const bool built = runSet(
        ImportIndexSet(G().gPopType), &CreateIndexStatement,
        [stage](const ImportIndex& index) { return index.stage == stage; }, error);
    QString restoreError;
    if (!settings.restore(&restoreError) && built) {
        *error = restoreError;
        return false;
    }
    return built;
}

const QVector<ImportIndex>& DesktopMasterIndexes(const QString& population)
{
    static const auto set = [](const QString& table, std::initializer_list<const char*> columns) {
        QVector<ImportIndex> indexes;
        for (const char* column : columns)
            indexes.push_back(
                {QStringLiteral("IX_%1_%2").arg(table, QLatin1String(column)), table, QLatin1String(column)});
        return indexes;
    };
    static const QVector<ImportIndex> one =
        set(QStringLiteral("tblQZMaster1"), {"OBS", "SSN", "rgdate", "RandNo", "spopnum"});
    static const QVector<ImportIndex> two = set(QStringLiteral("tblQZMaster2"), {"OBS", "RandNo", "spopnum"});
    return population == QLatin1String("1") ? one : two;
}

bool DropDesktopMasterIndexes(QString* error)
{
    return runSet(
        DesktopMasterIndexes(G().gPopType),
        [](const ImportIndex& i) { return QStringLiteral("DROP INDEX IF EXISTS %1").arg(i.name); }, every, error);
}

bool CreateDesktopMasterIndexes(QString* error)
{
    return runSet(
        DesktopMasterIndexes(G().gPopType),
        [](const ImportIndex& i) {
            return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(i.name, i.table, i.column);
        },
        every, error);
}

bool DropTableImportIndexes(const QString& table, QString* error)
{
    return runSet(
        ImportIndexSet(G().gPopType), &DropIndexStatement,
        [&table](const ImportIndex& index) { return index.table == table; }, error);
}

} // namespace qz
