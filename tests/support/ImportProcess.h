#pragma once

// A copy of the program importing a file in a process of its own
// (tests/helpers/import_helper.cpp), for the tests whose CMake target defines
// QZ_IMPORT_HELPER as the helper's path.
#include "tests/support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace qz::test {

class ImportProcess {
public:
    enum class Kind { Extract, ReportedCounts };

    ImportProcess(const BackendSession& session, const QString& population, const QString& file,
                  const QString& mode = QString(), const QString& text = QString(), Kind kind = Kind::Extract)
    {
        QStringList arguments = {session.folder(), session.dsn(), population, file};
        if (kind == Kind::ReportedCounts)
            arguments.prepend(QStringLiteral("reported"));
        if (!mode.isEmpty())
            arguments << mode << text;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(QZ_IMPORT_HELPER), arguments);
        EXPECT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
    }
    ~ImportProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    ImportProcess(const ImportProcess&) = delete;
    ImportProcess& operator=(const ImportProcess&) = delete;

    // Waits until the process has written `line` (true) or ended without it (false).
    bool waitForLine(const QString& line)
    {
        QDeadlineTimer deadline(120000);
        for (;;) {
            while (m_process.canReadLine()) {
                const QString read = QString::fromLocal8Bit(m_process.readLine()).trimmed();
                m_output << read;
                if (read == line)
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(200);
        }
    }
    void resume()
    {
        m_process.write("\n");
        m_process.waitForBytesWritten();
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // Waits for the end; true when the process was killed rather than ending by itself.
    bool waitUntilKilled()
    {
        EXPECT_TRUE(m_process.waitForFinished(120000));
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                m_output << QString::fromLocal8Bit(line);
        return m_process.exitStatus() == QProcess::CrashExit;
    }
    QStringList output() const { return m_output; }

private:
    QProcess m_process;
    QStringList m_output;
};

} // namespace qz::test
