#include "reports/PrintRun.h"

#include "base/UserInterface.h"

#include <QDir>
#include <QFileInfo>

namespace qz {

PrintRun::PrintRun(UserInterface& ui, int count) : m_ui(ui), m_count(count) {}

PrintRun::~PrintRun()
{
    finish();
}

void PrintRun::startReport(const QString& title)
{
    ++m_started;
    m_status = QStringLiteral("Printing %1 of %2: %3").arg(m_started).arg(m_count).arg(title);
    m_ui.setBusy(true);
    m_ui.setStatusText(1, m_status);
    m_ui.repaint();
}

QString PrintRun::nextFile(const QString& pdfFile, const QString& templateName)
{
    const QFileInfo named(pdfFile);
    ++m_files;
    return named.dir().filePath(
        QStringLiteral("%1-%2-%3.%4").arg(named.completeBaseName()).arg(m_files).arg(templateName, named.suffix()));
}

void PrintRun::printedInto(const QString& file)
{
    m_folder = QFileInfo(file).absolutePath();
}

bool PrintRun::firstTime(const QString& message)
{
    if (m_shown.contains(message))
        return false;
    m_shown << message;
    return true;
}

void PrintRun::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_ui.setBusy(false);
    m_ui.setStatusText(1,
                       m_folder.isEmpty()
                           ? QString()
                           : QStringLiteral("Printed to PDF files in ") + QDir::toNativeSeparators(m_folder));
}

} // namespace qz
