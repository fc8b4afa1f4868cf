#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

namespace qz {

// The import log "ImportError.txt": created anew for every confirmed import, one entry to
// a line, UTF-8. Write errors are remembered rather than raised: the import asks ok()
// where a failure must stop it.
class ImportLog {
public:
    // Creates (or empties) the file. False with the system's reason on failure.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return m_file.isOpen(); }

    void line(const QString& text);
    // A phase line: the label followed directly by the current date and time.
    void phase(const QString& label);

    // False once a write failed; `error` then holds the reason.
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    // Writes out what is buffered and closes the file (false when that failed).
    bool close();

    // The general date form of the log: M/d/yyyy h:mm:ss AM/PM.
    static QString GeneralDate(const QDateTime& when);
    // A count as the log and the import window show it: a whole number in full ("200000",
    // never "2e+05"), any other number in its shortest decimal form.
    static QString Count(double value);

private:
    QFile m_file;
    bool m_ok = true;
    QString m_error;
};

} // namespace qz
