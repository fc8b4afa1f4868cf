#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qz {

// Reads an extract file line by line without holding more of it than the line at hand
// and a read-ahead of about a megabyte. A line ends at a carriage return and line feed, at
// a line feed alone or at a carriage return alone; the last line needs none. Each line is decoded as UTF-8 when it is
// valid UTF-8 and as Latin-1 otherwise (older extracts write names in Latin-1). A UTF-8 byte order mark at the start is
// skipped.
class ExtractReader {
public:
    // Opens the file. False, with a message for the user, when it cannot be read, holds
    // binary data (a zero byte near its start) rather than lines of text, or holds no
    // record (it is empty or has only blank lines).
    bool open(const QString& path, QString* error);
    // The next line without its line end; false at the end of the file or on a read error.
    // With `longLine`, a line of more than `longBytes` bytes that is valid UTF-8 without a
    // zero byte comes there as its bytes, not decoded (`line` is then empty); `longLine` is
    // null for any other line.
    bool readLine(QString* line, QByteArray* longLine = nullptr, qsizetype longBytes = 0);
    // The first line that holds more than blanks, read ahead of the lines: reading starts
    // at the first line again afterwards. False, with a message for the user, when there
    // is none or the file cannot be read.
    bool firstRecordLine(QString* line, QString* error);
    // True when reading stopped on an error rather than at the end; error() says why.
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }

    // The text of a line's bytes: UTF-8 when valid, else Latin-1.
    static QString Decode(const char* data, qsizetype size);
    // Whether a line holds nothing but blanks (spaces, tabs, carriage returns, line and form
    // feeds), as read or as its bytes: such a line is no record, for the first-record check
    // as for the load, which skips it without counting it.
    static bool IsBlank(QStringView line);
    static bool IsBlank(QByteArrayView line);

private:
    bool fill();
    bool takeLongLine(qsizetype end, QByteArray* longLine);
    void releaseLongLine();
    // Whether anything but blanks and line ends follows position `from`.
    bool hasRecordLine(qint64 from);

    QFile m_file;
    qint64 m_start = 0; // where the first line begins, after a byte order mark
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    bool m_afterCr = false; // the last line ended at a carriage return
    bool m_failed = false;
    QString m_error;
};

} // namespace qz
