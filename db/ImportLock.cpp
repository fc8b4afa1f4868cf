#include "db/ImportLock.h"

#include "base/ProgramValues.h"
#include "db/Engine.h"
#include "db/Maintenance.h"
#include "db/Recordset.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qz {

namespace {

// The first key of the server's advisory lock of an import (the second is the
// population): a number of this program's own, "QZIM" in ASCII.
constexpr int kServerLockKey = 0x515A494D;

// What a session holding the import lock calls itself: the prefix and the workstation.
const QString kApplicationPrefix = QStringLiteral("QZ import on ");
// The server keeps at most 63 characters of an application name.
constexpr int kApplicationNameLimit = 63;

QString ServerValue(const QString& sql, const QVariantList& params, QString* error)
{
    Recordset rs;
    if (!rs.open(G().gConn, sql, params, error) || rs.eof())
        return QString();
    return rs.value(0).toString();
}

// Gives the server's import lock of a population back; the connection's text in `error` when
// that fails.
void ServerUnlock(const QString& population, QString* error)
{
    ServerValue(QStringLiteral("select case when pg_advisory_unlock(?, ?) then 1 else 0 end as released"),
                {kServerLockKey, population.toInt()}, error);
}

// The session holding the server's import lock of a population, found through the server's
// lock table: it names its workstation in its application name.
ImportLock::Holder ServerHolder(const QString& population)
{
    ImportLock::Holder holder;
    Recordset rs;
    if (!rs.open(G().gConn,
                 QStringLiteral("select a.application_name as holder, "
                                "case when a.pid = pg_backend_pid() then 1 else 0 end as own "
                                "from pg_locks l join pg_stat_activity a on a.pid = l.pid "
                                "where l.locktype = 'advisory' and l.granted and l.objsubid = 2 "
                                "and l.database = (select oid from pg_database where datname = current_database()) "
                                "and l.classid::bigint = ? and l.objid::bigint = ?"),
                 {kServerLockKey, population.toInt()}, &holder.error)) {
        holder.state = ImportLock::Holder::State::Unknown;
        return holder;
    }
    if (rs.eof())
        return holder;
    holder.state = ImportLock::Holder::State::Running;
    const QString name = rs.value(0).toString();
    holder.workstation = name.startsWith(kApplicationPrefix) ? name.mid(kApplicationPrefix.size()) : QString();
    holder.thisProgram = rs.value(1).toInt() == 1;
    return holder;
}

// The desktop database's lock file of a population's import.
bool LockFilePath(const QString& population, QString* path, QString* error)
{
    QString database;
    if (!DesktopDatabaseFile(&database, error))
        return false;
    *path = database + QStringLiteral(".import") + population + QStringLiteral(".lock");
    return true;
}

// What went wrong with the lock file at `path`: it "cannot be opened", "cannot be locked"
// or "cannot be written", for the system's reason `err`.
QString LockFileText(const QString& path, const char* what, int err)
{
    return QStringLiteral("The lock file %1 of the import %2: %3")
        .arg(path, QLatin1String(what), QString::fromLocal8Bit(std::strerror(err)));
}

// The workstation and process id an import wrote into its lock file.
void ReadLockFile(int fd, QString* workstation, qint64* pid)
{
    char buffer[256];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    const QList<QByteArray> lines = n > 0 ? QByteArray(buffer, int(n)).split('\n') : QList<QByteArray>();
    *workstation = QString::fromUtf8(lines.value(0)).trimmed();
    *pid = lines.value(1).trimmed().toLongLong();
}

// The holder of a desktop lock file: a shared lock that cannot be had means an import holds
// the file; the shared lock, when had, goes with the file at once.
ImportLock::Holder FileHolder(const QString& population)
{
    ImportLock::Holder holder;
    QString path;
    if (!LockFilePath(population, &path, &holder.error)) {
        holder.state = ImportLock::Holder::State::Unknown;
        return holder;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return holder; // no import has ever run here
        holder.state = ImportLock::Holder::State::Unknown;
        holder.error = LockFileText(path, "cannot be opened", errno);
        return holder;
    }
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::close(fd);
        return holder;
    }
    const int why = errno;
    if (why == EWOULDBLOCK) {
        qint64 pid = 0;
        holder.state = ImportLock::Holder::State::Running;
        ReadLockFile(fd, &holder.workstation, &pid);
        holder.thisProgram = pid == qint64(::getpid());
    } else {
        holder.state = ImportLock::Holder::State::Unknown;
        holder.error = LockFileText(path, "cannot be locked", why);
    }
    ::close(fd);
    return holder;
}

// Takes the file's exclusive lock without waiting for an import that holds it. A look of
// FileHolder, on this workstation or another, holds a shared lock for an instant only: a
// refusal is tried again for a moment before it counts. False with errno when refused.
bool lockExclusively(int fd)
{
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK || attempt == 20)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

ImportLock::Holder ImportLock::FindHolder(const QString& population)
{
    return Engine::current().populationLock() == Engine::PopulationLock::SessionLock ? ServerHolder(population)
                                                                                     : FileHolder(population);
}

std::optional<QString> ImportLock::ImportingElsewhere(const QString& population)
{
    const Holder holder = FindHolder(population);
    if (holder.state != Holder::State::Running || holder.thisProgram)
        return std::nullopt;
    return holder.workstation;
}

ImportLock::~ImportLock()
{
    release();
}

QString ImportLock::HeldText(const QString& population, const QString& holder)
{
    return QStringLiteral("Population %1 is being imported by %2. This import has not started; "
                          "run it again once that import has ended.")
        .arg(population, HolderText(holder));
}

QString ImportLock::HolderText(const QString& workstation)
{
    return workstation.isEmpty() ? QStringLiteral("another workstation") : QStringLiteral("workstation ") + workstation;
}

ImportLock::Outcome ImportLock::take(const QString& population, const QString& workstation, QString* text)
{
    release();
    m_population = population;
    m_kind = Engine::current().populationLock();
    const Outcome outcome = m_kind == Engine::PopulationLock::SessionLock ? takeSessionLock(workstation, text)
                                                                          : takeLockFile(workstation, text);
    m_held = outcome == Outcome::Taken;
    return outcome;
}

ImportLock::Outcome ImportLock::takeSessionLock(const QString& workstation, QString* text)
{
    const QVariantList keys = {kServerLockKey, m_population.toInt()};
    QString error;
    const QString taken = ServerValue(QStringLiteral("select case when pg_try_advisory_lock(?, ?) then 1 else 0 end "
                                                     "as taken"),
                                      keys, &error);
    if (!error.isEmpty()) {
        *text = error;
        return Outcome::Failed;
    }
    if (taken != QLatin1String("1")) {
        // The session that holds the lock names its workstation.
        *text = HeldText(m_population, ServerHolder(m_population).workstation);
        return Outcome::Held;
    }
    // The session names the workstation while it holds the lock: the refusal of another
    // import says who imports. A session that cannot be named gives the lock back, and this
    // import does not start.
    m_applicationName = ServerValue(QStringLiteral("select current_setting('application_name') as name"), {}, &error);
    if (error.isEmpty())
        ServerValue(QStringLiteral("select set_config('application_name', ?, false) as name"),
                    {(kApplicationPrefix + workstation).left(kApplicationNameLimit)}, &error);
    if (!error.isEmpty()) {
        // An unlock that fails too finds the session gone, and the lock with it.
        QString unlockError;
        ServerUnlock(m_population, &unlockError);
        *text = error;
        return Outcome::Failed;
    }
    return Outcome::Taken;
}

ImportLock::Outcome ImportLock::takeLockFile(const QString& workstation, QString* text)
{
    QString path;
    if (!LockFilePath(m_population, &path, text))
        return Outcome::Failed;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        *text = LockFileText(path, "cannot be opened", errno);
        return Outcome::Failed;
    }
    if (!lockExclusively(fd)) {
        const int why = errno;
        QString holder;
        qint64 pid = 0;
        if (why == EWOULDBLOCK)
            ReadLockFile(fd, &holder, &pid);
        ::close(fd);
        if (why != EWOULDBLOCK) {
            *text = LockFileText(path, "cannot be locked", why);
            return Outcome::Failed;
        }
        *text = HeldText(m_population, holder);
        return Outcome::Held;
    }
    // The file is ours; whatever a process that ended left in it goes.
    const QByteArray content = workstation.toUtf8() + '\n' + QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, content.constData(), size_t(content.size()), 0) != content.size()) {
        *text = LockFileText(path, "cannot be written", errno);
        ::close(fd);
        return Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Taken;
}

void ImportLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd); // ends the lock; the next import that takes it writes its own name
        m_fd = -1;
    }
    if (m_held && m_kind == Engine::PopulationLock::SessionLock && G().gConn.isOpen()) {
        // The import is over whatever happens here. The two statements fail only where the
        // session has gone, and the lock and the session's name have gone with it: nothing
        // is left to give back, and the import goes on to its end.
        QString error;
        ServerUnlock(m_population, &error);
        if (error.isEmpty())
            ServerValue(QStringLiteral("select set_config('application_name', ?, false) as name"), {m_applicationName},
                        &error);
    }
    m_held = false;
}

} // namespace qz
