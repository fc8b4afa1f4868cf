/*
 * Builds the support addresses as URLs and checks a program path on disk, without opening or
 * starting anything itself.
 */
#include "app/ShellLinks.h"

#include <QFileInfo>

namespace qz {

QUrl SupportMailUrl(const QString& address)
{
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject= QZ Help Request"));
}

QUrl SupportWebUrl(const QString& address)
{
    // The test looks for "://" anywhere in the text, not only at its start.
    if (address.contains(QStringLiteral("://")))
        return QUrl(address);
    return QUrl(QStringLiteral("http://") + address);
}

bool SysInfoProgramAvailable(const QString& path)
{
    if (path.isEmpty())
        return false;
    // A folder at the path fails isFile, and an empty file fails the size test.
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace qz
