#include "reports/PrintRun.h"

#include <QDir>
#include <QFileInfo>

namespace qz {

QString PrintRun::nextFile(const QString& pdfFile, const QString& templateName)
{
    const QFileInfo named(pdfFile);
    ++m_files;
    return named.dir().filePath(
        QStringLiteral("%1-%2-%3.%4").arg(named.completeBaseName()).arg(m_files).arg(templateName, named.suffix()));
}

bool PrintRun::firstTime(const QString& message)
{
    if (m_shown.contains(message))
        return false;
    m_shown << message;
    return true;
}

} // namespace qz
