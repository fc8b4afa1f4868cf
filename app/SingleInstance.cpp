#include "app/SingleInstance.h"

#include "base/UserInterface.h"

#include <QDir>
#include <QStandardPaths>

namespace qz {

SingleInstance::SingleInstance(const QString& lockFile) : m_lock(lockFile)
{
    // A running copy keeps its lock however long it runs; only a lock whose process is
    // gone counts as stale.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (m_lock.isLocked())
        return true;
    return m_lock.tryLock(0);
}

QString SingleInstance::DefaultLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("qzdv.lock"));
}

void CheckSingleInstance(UserInterface& ui, SingleInstance& instance)
{
    if (instance.acquire())
        return;
    ui.showMessage(QStringLiteral("Application is already running"), MessageIcon::Exclamation);
    ui.endProgram(1);
}

} // namespace qz
