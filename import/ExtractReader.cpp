#include "import/ExtractReader.h"

#include <QStringDecoder>

#include <cstring>

namespace qz {

namespace {
constexpr qsizetype kChunk = 1 << 20;
constexpr qsizetype kSniff = 64 * 1024;

// True when the characters (bytes of the file or of a decoded line) are nothing but blanks
// and line ends.
template <typename Char>
bool isBlank(const Char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = data[i];
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\f' && c != u'\v')
            return false;
    }
    return true;
}
QString noRecordsText(const QString& path)
{
    return QStringLiteral("The file %1 holds no records: it is empty or has only blank lines.").arg(path);
}

} // namespace

bool ExtractReader::open(const QString& path, QString* error)
{
    m_file.setFileName(path);
    m_buffer.clear();
    m_pos = 0;
    m_eof = false;
    m_afterCr = false;
    m_failed = false;
    m_error.clear();
    if (!m_file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Unable to open the file %1: %2").arg(path, m_file.errorString());
        return false;
    }
    const QByteArray head = m_file.peek(kSniff);
    if (head.contains('\0')) {
        m_file.close();
        if (error)
            *error = QStringLiteral("The file %1 holds binary data, not the lines of an extract file.").arg(path);
        return false;
    }
    const qint64 start = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Most files show a record in their first bytes; only a blank start is read further.
    if (IsBlank(QByteArrayView(head).sliced(start)) && !hasRecordLine(start)) {
        m_file.close();
        if (error)
            *error = noRecordsText(path);
        return false;
    }
    m_start = start;
    m_file.seek(start);
    return true;
}

bool ExtractReader::firstRecordLine(QString* line, QString* error)
{
    bool found = false;
    while (!found && readLine(line))
        found = !IsBlank(*line);
    if (!m_failed) {
        m_buffer.clear();
        m_pos = 0;
        m_eof = false;
        m_afterCr = false;
        if (!m_file.seek(m_start)) {
            m_failed = true;
            m_error = QStringLiteral("Unable to read the file %1: %2").arg(m_file.fileName(), m_file.errorString());
        }
    }
    if (m_failed || !found) {
        if (error)
            *error = m_failed ? m_error : noRecordsText(m_file.fileName());
        return false;
    }
    return true;
}

bool ExtractReader::hasRecordLine(qint64 from)
{
    if (!m_file.seek(from))
        return true; // reading will tell what is wrong
    for (;;) {
        const QByteArray chunk = m_file.read(kChunk);
        if (chunk.isEmpty())
            return false;
        if (!IsBlank(chunk))
            return true;
    }
}

bool ExtractReader::fill()
{
    if (m_eof)
        return false;
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    // A buffer that grew for a long line gives its room back once the line is read.
    if (m_buffer.capacity() > 4 * kChunk && m_buffer.size() < kChunk)
        m_buffer.squeeze();
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + kChunk);
    const qint64 got = m_file.read(m_buffer.data() + old, kChunk);
    if (got < 0) {
        m_buffer.resize(old);
        m_failed = true;
        m_eof = true;
        m_error = QStringLiteral("Unable to read the file %1: %2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    m_buffer.resize(old + got);
    if (got == 0)
        m_eof = true;
    return got > 0;
}

bool ExtractReader::readLine(QString* line, QByteArray* longLine, qsizetype longBytes)
{
    if (longLine)
        *longLine = QByteArray();
    qsizetype scanFrom = m_pos;
    for (;;) {
        // The line feed of a CR LF whose CR ended the line before.
        if (m_afterCr && scanFrom < m_buffer.size()) {
            m_afterCr = false;
            if (m_buffer[scanFrom] == '\n')
                m_pos = ++scanFrom;
        }
        const char* const data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        // The first LF, then the first CR before it: whichever comes first ends the line.
        const void* lf = std::memchr(data + scanFrom, '\n', size_t(size - scanFrom));
        qsizetype end = lf ? static_cast<const char*>(lf) - data : size;
        if (const void* cr = std::memchr(data + scanFrom, '\r', size_t(end - scanFrom)))
            end = static_cast<const char*>(cr) - data;
        if (end < size) {
            m_afterCr = data[end] == '\r';
            if (longLine && end - m_pos > longBytes && takeLongLine(end, longLine)) {
                line->clear();
                return true;
            }
            *line = Decode(data + m_pos, end - m_pos);
            m_pos = end + 1;
            releaseLongLine();
            return true;
        }
        const qsizetype scanned = m_buffer.size() - m_pos;
        if (!fill()) {
            if (m_failed || m_pos >= m_buffer.size())
                return false;
            // The last line, without a line end.
            if (longLine && m_buffer.size() - m_pos > longBytes && takeLongLine(m_buffer.size(), longLine)) {
                line->clear();
                return true;
            }
            *line = Decode(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_buffer.size();
            releaseLongLine();
            return true;
        }
        scanFrom = m_pos + scanned;
    }
}

// Hands the line from m_pos to `end` over as bytes when it is valid UTF-8 without a zero
// byte: the buffer itself becomes the line (no copy), what follows the line end goes to a
// new buffer.
bool ExtractReader::takeLongLine(qsizetype end, QByteArray* longLine)
{
    const QByteArrayView bytes(m_buffer.constData() + m_pos, end - m_pos);
    if (bytes.contains('\0'))
        return false;
    // Checked a piece at a time, each starting on a character: the text is not made.
    constexpr qsizetype kPiece = 64 * 1024;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype to = qMin(at + kPiece, bytes.size());
        for (int back = 0; back < 3 && to < bytes.size() && (uchar(bytes[to]) & 0xc0) == 0x80; ++back)
            --to;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString piece = utf8.decode(bytes.sliced(at, to - at));
        if (utf8.hasError())
            return false;
        at = to;
    }
    QByteArray rest = end < m_buffer.size() ? m_buffer.mid(end + 1) : QByteArray();
    m_buffer.truncate(end);
    m_buffer.remove(0, m_pos);
    *longLine = std::move(m_buffer);
    m_buffer = std::move(rest);
    m_pos = 0;
    return true;
}

// A buffer that grew for a long line gives its room back as soon as the line is decoded,
// not only at the next read: the line's bytes and its text are not held both for long.
void ExtractReader::releaseLongLine()
{
    if (m_buffer.capacity() <= 4 * kChunk)
        return;
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    m_buffer.squeeze();
}

bool ExtractReader::IsBlank(QStringView line)
{
    return isBlank(line.data(), line.size());
}

bool ExtractReader::IsBlank(QByteArrayView line)
{
    return isBlank(line.data(), line.size());
}

QString ExtractReader::Decode(const char* data, qsizetype size)
{
    bool ascii = true;
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return QString::fromLatin1(data, size);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(data, size));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(data, size);
}

} // namespace qz
