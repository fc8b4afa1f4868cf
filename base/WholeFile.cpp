#include "base/WholeFile.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace qz {

WholeFile::WholeFile(const QString& path) : m_file(path) {}

WholeFile::~WholeFile()
{
    cancel();
}

bool WholeFile::open(QString* error)
{
    m_open = m_file.open(QIODevice::WriteOnly);
    if (!m_open)
        *error = openError();
    return m_open;
}

QString WholeFile::openError() const
{
    // An existing file that may not be written is refused before anything is tried, in
    // words of Qt's own ("Existing file ... is not writable") that do not say why; the
    // system's answer does (a read-only file system, no permission).
    const QString target = m_file.fileName();
    const QByteArray path = QFile::encodeName(target);
    if (QFileInfo::exists(target) && ::access(path.constData(), W_OK) != 0) {
        const int reason = errno;
        return qt_error_string(reason);
    }
    return m_file.errorString();
}

QString WholeFile::writeError() const
{
    return m_file.error() == QFileDevice::NoError ? QString() : m_file.errorString();
}

bool WholeFile::commit(QString* error)
{
    if (!m_open) {
        *error = QStringLiteral("the file is not open");
        return false;
    }
    // The end of the content may still sit in the write buffer: a failure to write it
    // shows only once it is flushed, and the rename of QSaveFile::commit() does not wait
    // for that answer.
    const qint64 written = m_file.pos();
    // A write the system cut short (the disk full, the file-size limit reached) leaves the
    // device with no reason but "Unknown error"; what was not written stays buffered, and
    // writing it again meets the system's refusal itself, which says why.
    if (!m_file.flush())
        m_file.flush();
    if (m_file.error() != QFileDevice::NoError) {
        *error = m_file.errorString();
        cancel();
        return false;
    }
    if (m_file.size() != written) {
        *error = QStringLiteral("only %1 of %2 bytes could be written").arg(m_file.size()).arg(written);
        cancel();
        return false;
    }
    m_open = false;
    if (!m_file.commit()) {
        *error = m_file.errorString();
        return false;
    }
    return true;
}

void WholeFile::cancel()
{
    if (!m_open)
        return;
    m_file.cancelWriting();
    m_file.commit(); // with the write cancelled this only closes and removes the temporary file
    m_open = false;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace qz
