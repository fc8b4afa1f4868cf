/*
 * Keeps the busy state and panel 1 of the user interface in step with a series of reports, from
 * startReport before each one to finish at the end. File names handed out and reports printed are
 * counted apart, so a report that fails after nextFile uses up a number without counting as
 * printed.
 */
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

void PrintRun::printed(const QString& pdfFile)
{
    ++m_printed;
    // A report sent to the printer passes no name and leaves the folder noted earlier in place.
    if (!pdfFile.isEmpty())
        m_folder = QFileInfo(pdfFile).absolutePath();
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
    // Set first, so the destructor's call after an explicit finish does not overwrite the panel
    // again.
    m_finished = true;
    m_ui.setBusy(false);
    const QString folder = QDir::toNativeSeparators(m_folder);
    if (m_stopped)
        m_ui.setStatusText(1,
                           QStringLiteral("Printing stopped: %1 of %2 reports printed").arg(m_printed).arg(m_count)
                               + (folder.isEmpty() ? QString() : QStringLiteral(" to PDF files in ") + folder));
    else
        m_ui.setStatusText(1, folder.isEmpty() ? QString() : QStringLiteral("Printed to PDF files in ") + folder);
}

} // namespace qz
