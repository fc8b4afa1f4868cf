#pragma once

// A folder on a read-only file system, with files in it, for as long as the object lives:
// writing there fails with "Read-only file system" for every user, root included, as on a
// mounted DVD or a share mounted read-only. A child process makes a file system of its own
// (tmpfs, in a mount namespace of its own, so nothing changes for the rest of the machine),
// puts the files in, mounts it read-only and waits; this process reaches the folder through
// the child's view of the file system (/proc/PID/root/...). Ends with the child.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace qz::test {

class ReadOnlyFolder {
public:
    // The folder with `files` (name and content) in it.
    explicit ReadOnlyFolder(const QVector<std::pair<QString, QByteArray>>& files = {})
    {
        if (!m_mountPoint.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return;
        }
        // Everything the child needs is made before the fork: after it, in a process of
        // several threads, the child may only make system calls.
        const QByteArray point = QFile::encodeName(m_mountPoint.path());
        QVector<QByteArray> paths;
        QVector<QByteArray> contents;
        for (const auto& [name, content] : files) {
            paths << point + '/' + QFile::encodeName(name);
            contents << content;
        }
        const QByteArray uidMap = "0 " + QByteArray::number(getuid()) + " 1\n";
        const QByteArray gidMap = "0 " + QByteArray::number(getgid()) + " 1\n";
        int ready[2];
        int hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) {
            m_error = QStringLiteral("no pipe");
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            close(hold[1]);
            const char step = makeFileSystem(point, paths, contents, uidMap, gidMap);
            (void)!write(ready[1], &step, 1);
            char ignored;
            while (read(hold[0], &ignored, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        m_hold = hold[1];
        char step = 'x';
        if (m_pid < 0 || read(ready[0], &step, 1) != 1 || step != 0)
            m_error = QStringLiteral("the read-only file system could not be made (step %1)").arg(QLatin1Char(step));
        close(ready[0]);
        if (m_error.isEmpty())
            m_path = QStringLiteral("/proc/%1/root").arg(m_pid) + m_mountPoint.path();
    }

    ~ReadOnlyFolder()
    {
        if (m_hold >= 0)
            close(m_hold);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }

    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Empty when the folder is there; else what failed.
    QString error() const { return m_error; }
    // The folder, as this process reaches it.
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }

private:
    static bool writeAll(const char* path, const char* bytes, size_t size)
    {
        const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool whole = write(fd, bytes, size) == ssize_t(size);
        return close(fd) == 0 && whole;
    }
    static bool writeAll(const char* path, const QByteArray& bytes)
    {
        return writeAll(path, bytes.constData(), size_t(bytes.size()));
    }

    // In the child: 0 when the file system stands, else the letter of the step that failed.
    static char makeFileSystem(const QByteArray& point, const QVector<QByteArray>& paths,
                               const QVector<QByteArray>& contents, const QByteArray& uidMap, const QByteArray& gidMap)
    {
        // A user namespace lets the mounts be made without privileges; within it this
        // process is root over its own mounts only.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return 'u';
        if (!writeAll("/proc/self/setgroups", "deny", 4) || !writeAll("/proc/self/uid_map", uidMap)
            || !writeAll("/proc/self/gid_map", gidMap))
            return 'm';
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return 'p';
        if (mount("qz-read-only", point.constData(), "tmpfs", 0, "size=1m") != 0)
            return 't';
        for (int i = 0; i < paths.size(); ++i)
            if (!writeAll(paths[i].constData(), contents[i]))
                return 'f';
        if (mount(nullptr, point.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 'r';
        return 0;
    }

    QTemporaryDir m_mountPoint;
    pid_t m_pid = -1;
    int m_hold = -1;
    QString m_error;
    QString m_path;
};

} // namespace qz::test
