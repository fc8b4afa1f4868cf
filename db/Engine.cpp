#include "db/Engine.h"

#include "base/Connection.h"
#include "db/Recordset.h"

namespace qz {

namespace {

// The desktop database's helper threads for the sorts of a count pass.
constexpr int kDesktopSortThreads = 4;
// The server's workers at most for one pass of a count run (the table's size sets fewer
// for a small table).
constexpr int kServerPassWorkers = 4;
// The server's workers at most for one pass of a report of many groups, and the table size
// from which a pass takes a second worker (a third at three times the size, and so on):
// the default eight megabytes give three workers to a million job openings.
constexpr int kServerManyGroupsWorkers = 6;
const char* const kServerManyGroupsTableStep = "'1MB'";
// The desktop database's page cache during an import, in KiB.
constexpr int kImportCacheKiB = 64 * 1024;
// The desktop database's page cache, in KiB, while it builds the master indexes; it also
// bounds the memory of each part of an index's sort.
constexpr int kIndexBuildCacheKiB = 16 * 1024;
// Pages of the desktop database's cache while a row with a long text is written.
constexpr int kLongRowCachePages = 500;

// A server session's reading queries shared among up to `workers` workers each, with the
// costs that let the planner choose them for a table of a few hundred thousand rows, and
// without compiling their expressions (which takes longer than the queries it would speed up).
QVector<SessionSetting> serverParallelReads(int workers)
{
    return {{QStringLiteral("jit"), QStringLiteral("off")},
            {QStringLiteral("max_parallel_workers_per_gather"), QString::number(workers)},
            {QStringLiteral("parallel_setup_cost"), QStringLiteral("100")},
            {QStringLiteral("parallel_tuple_cost"), QStringLiteral("0.01")}};
}

} // namespace

Engine Engine::current()
{
    return Engine(Dialect::current());
}

QVector<SessionSetting> Engine::countRunSettings(CountGroups groups) const
{
    if (!m_dialect.isServer())
        return {{QStringLiteral("threads"), QString::number(kDesktopSortThreads)}};
    const bool many = groups == CountGroups::Many;
    QVector<SessionSetting> settings = {{QStringLiteral("work_mem"), QStringLiteral("'64MB'")}};
    settings += serverParallelReads(many ? kServerManyGroupsWorkers : kServerPassWorkers);
    if (many)
        settings.append({QStringLiteral("min_parallel_table_scan_size"), QLatin1String(kServerManyGroupsTableStep)});
    return settings;
}

QVector<SessionSetting> Engine::importLoadSettings() const
{
    if (m_dialect.isServer())
        return {};
    return {{QStringLiteral("cache_size"), QStringLiteral("-%1").arg(kImportCacheKiB)}};
}

QVector<SessionSetting> Engine::importPassSettings() const
{
    if (m_dialect.isServer())
        return {{QStringLiteral("work_mem"), QStringLiteral("'128MB'")}};
    return {};
}

QVector<SessionSetting> Engine::subPopulationSettings() const
{
    if (!m_dialect.isServer())
        return {};
    return serverParallelReads(kServerPassWorkers);
}

QVector<SessionSetting> Engine::longRowSettings() const
{
    if (m_dialect.isServer())
        return {};
    return {{QStringLiteral("cache_size"), QString::number(kLongRowCachePages)}};
}

QVector<SessionSetting> Engine::masterIndexSettings() const
{
    if (m_dialect.isServer())
        return {};
    return {{QStringLiteral("cache_size"), QStringLiteral("-%1").arg(kIndexBuildCacheKiB)},
            {QStringLiteral("threads"), QString::number(kDesktopSortThreads)}};
}

QStringList Engine::applySettings(Connection& conn, const QVector<SessionSetting>& settings, QString* error) const
{
    QStringList restore;
    const auto failed = [error](const QString& text) {
        if (error && error->isEmpty())
            *error = text;
    };
    for (const SessionSetting& setting : settings) {
        if (m_dialect.isServer()) {
            // A setting of the session goes back to the session's default.
            if (const ExecResult r = conn.execute(QStringLiteral("SET %1 = %2").arg(setting.name, setting.value)))
                restore << QStringLiteral("RESET ") + setting.name;
            else
                failed(r.error);
            continue;
        }
        // The desktop database has no default to go back to: its value before is read first.
        // A setting the database does not know gives no row, and stays as it is.
        Recordset rs;
        QString readError;
        if (!rs.open(conn, QStringLiteral("pragma ") + setting.name, {}, &readError)) {
            failed(readError);
            continue;
        }
        if (rs.eof())
            continue;
        const QString before = rs.value(0).toString();
        rs.close();
        if (const ExecResult r = conn.execute(QStringLiteral("pragma %1 = %2").arg(setting.name, setting.value)))
            restore << QStringLiteral("pragma %1 = %2").arg(setting.name, before);
        else
            failed(r.error);
    }
    return restore;
}

bool Engine::groupsKeptWrites() const
{
    return !m_dialect.isServer();
}

bool Engine::probesSubPopulationGroups() const
{
    return m_dialect.isServer();
}

Engine::BulkLoad Engine::bulkLoad() const
{
    return m_dialect.isServer() ? BulkLoad::RowArray : BulkLoad::PreparedRows;
}

int Engine::bulkRowsPerCall() const
{
    return m_dialect.isServer() ? 512 : 1024;
}

bool Engine::rebuildsImportIndexes() const
{
    return m_dialect.isServer();
}

bool Engine::buildsMasterIndexesAfterLoad() const
{
    return !m_dialect.isServer();
}

bool Engine::compactsBeforeLoad() const
{
    return !m_dialect.isServer();
}

Engine::PopulationLock Engine::populationLock() const
{
    return m_dialect.isServer() ? PopulationLock::SessionLock : PopulationLock::LockFile;
}

bool Engine::wholeNumberWidthFromTypeCode() const
{
    return m_dialect.isServer();
}

bool Engine::declaredColumnTypes(Connection& conn, const QString& table, QStringList* types, QString* error) const
{
    types->clear();
    if (wholeNumberWidthFromTypeCode())
        return true;
    RowReader columns(conn, QStringLiteral("select type from pragma_table_info(?) order by cid"), {table});
    while (columns.next())
        *types << columns.value(0).toString();
    if (columns.ok())
        return true;
    if (error)
        *error = columns.error();
    return false;
}

QString Engine::blankSystemField() const
{
    return m_dialect.isServer() ? QStringLiteral("null") : QStringLiteral("''");
}

bool Engine::maintainsDatabaseFile() const
{
    return !m_dialect.isServer();
}

QString Engine::sampleWorksheetTemplate(const QString& population) const
{
    return QStringLiteral("R005-") + population + (m_dialect.isServer() ? QStringLiteral("SQL") : QString());
}

bool Engine::summaryFiguresInOneView() const
{
    return m_dialect.isServer();
}

bool Engine::drawsQuarterInOneInsert() const
{
    return m_dialect.isServer();
}

} // namespace qz
