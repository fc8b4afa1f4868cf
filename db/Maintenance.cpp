#include "db/Maintenance.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Engine.h"
#include "db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <limits>

namespace qz {

namespace {

const QString kUnableToLogIn = QStringLiteral("Unable to log into system ");

// How long a repair waits for other connections to let go of the database file.
constexpr int kBusyWaitMs = 5000;

// One SQLite handle, closed on destruction.
class SqliteDb {
public:
    SqliteDb() = default;
    ~SqliteDb() { close(); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    bool open(const QString& path, int flags, QString* error, int busyTimeoutMs = kBusyWaitMs)
    {
        close();
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            *error = QStringLiteral("%1: %2").arg(path, m_db ? message() : QString::fromUtf8(sqlite3_errstr(rc)));
            close();
            return false;
        }
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
        return true;
    }
    void close()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    sqlite3* handle() const { return m_db; }
    QString message() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // Runs the first statement of `sql` only: schema texts read from a damaged file are
    // run one statement at a time, whatever else they hold.
    bool execOne(const QString& sql, QString* error)
    {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
        if (rc == SQLITE_OK && stmt)
            rc = sqlite3_step(stmt);
        const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW || (rc == SQLITE_OK && !stmt);
        if (!ok)
            *error = message();
        sqlite3_finalize(stmt);
        return ok;
    }

    bool exec(const QString& sql, QString* error)
    {
        char* text = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &text) == SQLITE_OK)
            return true;
        *error = text ? QString::fromUtf8(text) : message();
        sqlite3_free(text);
        return false;
    }

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement, finalised on destruction.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        m_rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

// A table or column name of the file, whatever it holds.
QString quoted(const QString& name)
{
    return Dialect(false).name(name, Dialect::Quote::Always);
}

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Whether a failure of SQLite means that another connection holds the database.
bool IsBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString InUseText(const QString& path, const QString& what)
{
    return QStringLiteral("The database %1 is in use by another program; it was not %2. "
                          "Try again when the other program has closed it.")
        .arg(QDir::toNativeSeparators(path), what);
}

void ReopenOrEnd(UserInterface& ui)
{
    QString error;
    if (OpenDb(ui, G().gDsn, &error)) {
        ui.showMessage(kUnableToLogIn + error, MessageIcon::Critical);
        ui.endProgram(1);
    }
}

// Compacts the database file in place with SQLite's VACUUM: SQLite rebuilds the file
// under its own locks and journal, so every other connection keeps a whole file and a
// failure leaves it as it was. The file is never renamed or replaced. A connection that
// holds the database longer than `waitMs` makes the compaction fail with InUseText.
bool CompactFile(UserInterface& ui, const QString& scratch, int waitMs, QString* error)
{
    QString source;
    if (!DesktopDatabaseFile(&source, error))
        return false;
    // SQLite keeps the compaction's scratch data in its own temporary folder; a scratch
    // file left in the program folder goes all the same.
    if (QFile::exists(scratch) && !QFile::remove(scratch)) {
        *error = QStringLiteral("The file %1 cannot be deleted.").arg(scratch);
        return false;
    }
    G().gConn.close();
    ui.setStatusText(1, QStringLiteral("Compacting Database Please wait...."));
    ui.processEvents();
    SqliteDb db;
    if (!db.open(source, SQLITE_OPEN_READWRITE, error, waitMs))
        return false;
    Statement vacuum(db.handle(), QStringLiteral("VACUUM"));
    const int rc = vacuum.ok() ? sqlite3_step(vacuum.get()) : sqlite3_errcode(db.handle());
    if (rc == SQLITE_DONE)
        return true;
    *error = IsBusy(rc) ? InUseText(source, QStringLiteral("compacted")) : db.message();
    return false;
}

// Writes every page of the database file `from` into the database file `target` through
// SQLite's backup, which takes the target's locks and journal like any writer: the
// target keeps its place on the disk, and connections that have it open see the new
// content.
bool CopyPagesInto(const QString& from, const QString& target, QString* error)
{
    SqliteDb src, dst;
    if (!src.open(from, SQLITE_OPEN_READONLY, error) || !dst.open(target, SQLITE_OPEN_READWRITE, error))
        return false;
    sqlite3_backup* backup = sqlite3_backup_init(dst.handle(), "main", src.handle(), "main");
    if (!backup) {
        *error = dst.message();
        return false;
    }
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step == SQLITE_DONE && finish == SQLITE_OK)
        return true;
    *error = IsBusy(step) ? InUseText(target, QStringLiteral("repaired")) : dst.message();
    return false;
}

// ---------------------------------------------------------------------------------------
// Repair

// A file name beside `target` for the rebuilt copy of it (a leftover one is deleted).
QString StagingFile(const QString& target, const char* suffix)
{
    const QString staging = target + QLatin1String(suffix);
    QFile::remove(staging);
    return staging;
}

bool IsDamage(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR || primary == SQLITE_FORMAT;
}

// The integrity check: true when SQLite finds the file whole.
bool FileIsWhole(SqliteDb& db)
{
    Statement check(db.handle(), QStringLiteral("PRAGMA integrity_check"));
    if (!check.ok())
        return false;
    if (sqlite3_step(check.get()) != SQLITE_ROW)
        return false;
    const bool ok = columnText(check.get(), 0) == QLatin1String("ok");
    return ok && sqlite3_step(check.get()) == SQLITE_DONE;
}

struct TableCopy {
    qint64 rows = 0;
    bool damaged = false;
};

// Where reading a table can go on after a damaged part: whether a search for the first row
// at or after `rowid` succeeds, and the row it finds (none: the table ends before).
bool ProbeRowid(sqlite3* db, const QString& table, qint64 rowid, bool* found, qint64* next)
{
    Statement probe(db,
                    QStringLiteral("select rowid from %1 where rowid >= ?1 order by rowid limit 1").arg(quoted(table)));
    if (!probe.ok())
        return false;
    sqlite3_bind_int64(probe.get(), 1, rowid);
    const int rc = sqlite3_step(probe.get());
    if (rc == SQLITE_ROW) {
        *found = true;
        *next = sqlite3_column_int64(probe.get(), 0);
        return true;
    }
    *found = false;
    return rc == SQLITE_DONE;
}

// Inserts one row of `read` (columns from 1) through `write`.
bool WriteRow(sqlite3_stmt* write, sqlite3_value* const* values, int columns, QString* error)
{
    for (int c = 0; c < columns; ++c)
        sqlite3_bind_value(write, c + 1, values[c]);
    const bool ok = sqlite3_step(write) == SQLITE_DONE;
    if (!ok)
        *error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(write)));
    sqlite3_reset(write);
    return ok;
}

// Copies the rows with rowids between `after` and `before` (both left out) that a read
// backwards from `before` reaches, in rowid order.
bool CopyRowsBackward(sqlite3* src, sqlite3_stmt* write, const QString& table, int columns, qint64 after, qint64 before,
                      TableCopy* result, QString* error)
{
    Statement read(src,
                   QStringLiteral("select rowid, * from %1 where rowid > ?1 and rowid < ?2 order by rowid desc")
                       .arg(quoted(table)));
    if (!read.ok())
        return true;
    sqlite3_bind_int64(read.get(), 1, after);
    sqlite3_bind_int64(read.get(), 2, before);
    QVector<QVector<sqlite3_value*>> rows;
    while (sqlite3_step(read.get()) == SQLITE_ROW) {
        QVector<sqlite3_value*> row;
        for (int c = 1; c <= columns; ++c)
            row.append(sqlite3_value_dup(sqlite3_column_value(read.get(), c)));
        rows.append(row);
    }
    bool ok = true;
    for (qsizetype i = rows.size() - 1; i >= 0 && ok; --i) {
        ok = WriteRow(write, rows[i].constData(), columns, error);
        if (ok)
            ++result->rows;
    }
    for (const auto& row : std::as_const(rows))
        for (sqlite3_value* v : row)
            sqlite3_value_free(v);
    return ok;
}

// Copies every row of `table` that can be read. Reading goes in rowid order; where a
// damaged page stops it, the first rowid past the damage is searched for (doubling steps,
// then halving back) and reading goes on from there.
bool CopyTableRows(sqlite3* src, sqlite3* dst, const QString& table, TableCopy* result, QString* error)
{
    Statement read(src, QStringLiteral("select rowid, * from %1 where rowid >= ?1 order by rowid").arg(quoted(table)));
    if (!read.ok()) {
        result->damaged = true;
        return true;
    }
    const int columns = sqlite3_column_count(read.get()) - 1;
    QStringList names, marks;
    for (int c = 1; c <= columns; ++c) {
        names << quoted(QString::fromUtf8(sqlite3_column_name(read.get(), c)));
        marks << QStringLiteral("?%1").arg(c);
    }
    Statement write(dst,
                    QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    if (!write.ok()) {
        *error = QString::fromUtf8(sqlite3_errmsg(dst));
        return false;
    }
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // Reading starts at `from`; `last` is the last rowid read. Reading resumes with a
    // search for a rowid at or after a point: "rowid > last" would look the last row up
    // again, and that lookup can lead into the damaged page.
    qint64 from = kMin;
    qint64 last = kMin;
    qint64 previousFrom = kMin;
    for (;;) {
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), 1, from);
        int rc;
        while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
            QVarLengthArray<sqlite3_value*, 64> values;
            for (int c = 1; c <= columns; ++c)
                values.append(sqlite3_column_value(read.get(), c));
            if (!WriteRow(write.get(), values.constData(), columns, error))
                return false;
            last = sqlite3_column_int64(read.get(), 0);
            ++result->rows;
        }
        if (rc == SQLITE_DONE)
            return true;
        if (!IsDamage(rc)) {
            *error = QString::fromUtf8(sqlite3_errmsg(src));
            return false;
        }
        result->damaged = true;
        sqlite3_reset(read.get());

        // The first point past the damage where a lookup works: doubling steps forward,
        // then halving back.
        const qint64 base = std::max(last, from == kMin ? qint64(0) : from - 1);
        bool found = false, ok = false;
        qint64 next = 0, low = base, high = base;
        for (qint64 step = 1; step > 0 && base <= kMax - step; step *= 2) {
            high = base + step;
            if (ProbeRowid(src, table, high, &found, &next)) {
                ok = true;
                break;
            }
            low = high;
        }
        if (!ok)
            return true; // nothing readable after the damage
        while (high - low > 1) {
            const qint64 mid = low + (high - low) / 2;
            bool midFound = false;
            qint64 midNext = 0;
            if (ProbeRowid(src, table, mid, &midFound, &midNext)) {
                high = mid;
                found = midFound;
                next = midNext;
            } else {
                low = mid;
            }
        }
        // Rows just below that point can sit under a divider that still leads into the
        // damaged page: reading backwards from the point reaches them.
        if (!CopyRowsBackward(src, write.get(), table, columns, last, found ? next : high, result, error))
            return false;
        if (!found)
            return true;
        last = next - 1; // everything below the point is copied or lost
        from = next;
        // A row whose page can be reached but that cannot be read itself is left out.
        if (from <= previousFrom) {
            if (next == kMax)
                return true;
            from = next + 1;
        }
        previousFrom = from;
    }
}

// Rebuilds a damaged SQLite file from what can be read of it: every readable row goes into
// a fresh file beside it, whose pages are then written back into the damaged file.
// `report` tells the user what happened.
bool RebuildDatabaseFile(SqliteDb& src, const QString& path, QString* report, QString* error)
{
    struct SchemaItem {
        QString type, name, sql;
    };
    QVector<SchemaItem> schema;
    {
        Statement list(src.handle(),
                       QStringLiteral("select type, name, sql from sqlite_master where sql is not null "
                                      "order by rowid"));
        if (!list.ok()) {
            *error = QStringLiteral("The structure of the database cannot be read: ") + src.message();
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW)
            schema.append({columnText(list.get(), 0), columnText(list.get(), 1), columnText(list.get(), 2)});
        if (rc != SQLITE_DONE) {
            *error = QStringLiteral("The structure of the database cannot be read: ") + src.message();
            return false;
        }
    }

    const QString staging = StagingFile(path, ".repair");
    qint64 rows = 0;
    QStringList damagedTables;
    {
        SqliteDb dst;
        if (!dst.open(staging, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error))
            return false;
        bool ok = dst.exec(QStringLiteral("BEGIN"), error);
        for (const SchemaItem& item : schema)
            if (ok && item.type == QLatin1String("table") && !item.name.startsWith(QLatin1String("sqlite_")))
                ok = dst.execOne(item.sql, error);
        for (const SchemaItem& item : schema) {
            if (!ok || item.type != QLatin1String("table")
                || (item.name.startsWith(QLatin1String("sqlite_")) && item.name != QLatin1String("sqlite_sequence")))
                continue;
            TableCopy copy;
            ok = CopyTableRows(src.handle(), dst.handle(), item.name, &copy, error);
            rows += copy.rows;
            if (copy.damaged)
                damagedTables << item.name;
        }
        for (const SchemaItem& item : schema)
            if (ok && item.type != QLatin1String("table") && !item.name.startsWith(QLatin1String("sqlite_")))
                ok = dst.execOne(item.sql, error);
        ok = ok && dst.exec(QStringLiteral("COMMIT"), error);
        if (ok && !FileIsWhole(dst)) {
            *error = QStringLiteral("The rebuilt database does not pass the integrity check.");
            ok = false;
        }
        if (!ok) {
            dst.close();
            QFile::remove(staging);
            return false;
        }
    }
    src.close();
    const bool copied = CopyPagesInto(staging, path, error);
    QFile::remove(staging);
    if (!copied)
        return false;
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    *report = QStringLiteral("\n\nThe database was damaged and has been rebuilt from the %1 rows that could be read.")
                  .arg(us.toString(rows));
    if (!damagedTables.isEmpty())
        *report +=
            QStringLiteral(" Rows of %1 could not be read and are lost.").arg(damagedTables.join(QStringLiteral(", ")));
    else
        *report += QStringLiteral(" No row was lost.");
    return true;
}

// Checks a desktop database file and rebuilds it when the check fails.
bool RepairDatabaseFile(const QString& path, QString* report, QString* error)
{
    report->clear();
    if (!QFile::exists(path)) {
        *error = QStringLiteral("The database file %1 does not exist.").arg(path);
        return false;
    }
    SqliteDb db;
    if (!db.open(path, SQLITE_OPEN_READWRITE, error))
        return false;
    if (FileIsWhole(db))
        return true;
    return RebuildDatabaseFile(db, path, report, error);
}

} // namespace

bool DesktopDatabaseFile(QString* file, QString* error)
{
    Recordset rs;
    if (!rs.open(G().gConn, QStringLiteral("select file from pragma_database_list where name = 'main'"), {}, error))
        return false;
    *file = rs.eof() ? QString() : rs.value(0).toString();
    if (file->isEmpty()) {
        *error = QStringLiteral("The connection has no desktop database file.");
        return false;
    }
    return true;
}

void CompactDb(UserInterface& ui, int waitMs)
{
    ui.setBusy(true);
    const QString scratch = QDir(G().programFolder).filePath(QStringLiteral("temp.db"));
    QString error;
    const bool ok = CompactFile(ui, scratch, waitMs, &error);
    if (!ok)
        ui.showMessage(error, MessageIcon::Exclamation);
    ReopenOrEnd(ui);
    ui.restoreIdle();
}

void FixDb(UserInterface& ui)
{
    if (ui.ask(QStringLiteral("Repair the QZ database?"), QString(), Buttons::YesNo, Answer::Yes, MessageIcon::Question)
        != Answer::Yes)
        return;
    QString error;
    QString file;
    QString report;
    bool ok = DesktopDatabaseFile(&file, &error);
    if (ok) {
        ui.setBusy(true);
        G().gConn.close();
        ui.setStatusText(1, QStringLiteral("Fixing Database Please wait...."));
        ui.processEvents();
        ok = RepairDatabaseFile(file, &report, &error);
    }
    ReopenOrEnd(ui);
    ui.setBusy(false);
    if (ok) {
        ui.showMessage(QStringLiteral("End of repair procedure!") + report, MessageIcon::Information);
        return;
    }
    ui.showMessage(QStringLiteral("Repair unsuccessful!\n") + error, MessageIcon::Exclamation);
    ui.setStatusText(1, QString());
}

void SetFileMaintenanceMenus(UserInterface& ui, const Engine& engine)
{
    ui.setMenuItemsEnabled(G().fileMaintenanceItems, engine.maintainsDatabaseFile());
}

void FollowLostConnection(UserInterface& ui, const QStringList& signInItems)
{
    Connection& conn = G().gConn;
    if (!conn.lost())
        return;
    ui.showMessage(conn.closedText(), MessageIcon::Exclamation);
    ui.setMenuItemsEnabled(signInItems, false);
    ui.restoreIdle();
}

void SwitchDb(UserInterface& ui, const QString& dsn, const QStringList& signInItems)
{
    ProgramValues& g = G();
    if (g.gConn.isOpen())
        g.gConn.close();
    ui.setMenuItemsEnabled(signInItems, false);
    g.gDsn = dsn;
    // With no driver name kept, a driver that cannot be read ends the program as at start-up.
    g.gOdbcDriverName.clear();
    QString error;
    if (OpenDb(ui, dsn, &error)) {
        ui.showMessage(kUnableToLogIn + error, MessageIcon::Critical);
        return;
    }
    ui.setMenuItemsEnabled(signInItems, true);
    ui.restoreIdle();
}

QStringList SwitchDataSourceNames()
{
    return ListDataSources(QStringLiteral("QZRO"));
}

QString SwitchConnectString(const QString& dsn)
{
    const Settings& s = G().settings;
    return QStringLiteral("UID=%1;PWD=%2;DSN=%3").arg(s.loginUser, s.loginPassword, dsn);
}

} // namespace qz
