/*
 * Writes a text log through one QFile and remembers the first failure to write instead of raising
 * it. Entries go through line(), which phase() also uses, and the shared m_ok flag turns later
 * writes into no-ops. close() reports the outcome of the whole run, and open() resets that state.
 */
#include "import/ImportLog.h"

#include <QLocale>

#include <cmath>

namespace qz {

bool ImportLog::open(const QString& path, QString* error)
{
    m_file.setFileName(path);
    m_ok = true;
    m_error.clear();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("Unable to create the import log %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void ImportLog::line(const QString& text)
{
    if (!m_file.isOpen() || !m_ok)
        return;
    QByteArray bytes = text.toUtf8();
    bytes += '\n';
    if (m_file.write(bytes) != bytes.size()) {
        m_ok = false;
        m_error = QStringLiteral("Unable to write the import log %1: %2").arg(m_file.fileName(), m_file.errorString());
    }
}

void ImportLog::phase(const QString& label)
{
    line(label + GeneralDate(QDateTime::currentDateTime()));
}

bool ImportLog::close()
{
    if (!m_file.isOpen())
        return m_ok;
    // The flush can fail although each write was accepted; an earlier reason is kept, not
    // overwritten.
    if (!m_file.flush() && m_ok) {
        m_ok = false;
        m_error = QStringLiteral("Unable to write the import log %1: %2").arg(m_file.fileName(), m_file.errorString());
    }
    m_file.close();
    return m_ok;
}

QString ImportLog::GeneralDate(const QDateTime& when)
{
    // A fixed locale keeps the AM/PM text independent of the workstation's settings.
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    return us.toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString ImportLog::Count(double value)
{
    // Whole numbers up to 2^53 are exact in a double.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) <= 9007199254740992.0)
        return QString::number(qlonglong(value));
    // Reached by fractions such as 2.5, and by infinities and NaN.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace qz
