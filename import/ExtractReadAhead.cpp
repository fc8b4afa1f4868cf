#include "import/ExtractReadAhead.h"

#include "import/ExtractReader.h"
#include "import/RecordChecks.h"

#include <chrono>
#include <system_error>

namespace qz {

namespace {

constexpr size_t kChunkRecords = 256;
constexpr qsizetype kChunkText = 1024 * 1024; // a chunk of long lines is handed over sooner
constexpr size_t kChunksAhead = 6;
// The text that may wait ahead of the taker: beyond it, one chunk at most (so a file of
// long lines holds a line or two ahead, not several chunks of them).
constexpr qsizetype kTextAhead = 2 * kChunkText;

// The converting threads: two, or one where the machine runs no more than two threads
// at a time (beside the writing thread and the reading one, which mostly waits on them).
int converterCount()
{
    return std::thread::hardware_concurrency() > 2 ? 2 : 1;
}

} // namespace

ExtractReadAhead::Outcome ExtractReadAhead::Check(const Entry& entry, const ExtractLayout& layout,
                                                  ExtractRecord* record)
{
    Outcome out;
    RecordRejection rejection;
    out.rejected = entry.longLine ? CheckExtractRecord(*entry.longLine, entry.randNo, layout, record, &rejection)
                                  : CheckExtractRecord(entry.line, entry.randNo, layout, record, &rejection);
    out.obs = rejection.obs;
    out.description = rejection.description;
    out.message = rejection.message;
    return out;
}

ExtractReadAhead::ExtractReadAhead(ExtractReader& reader, const ExtractLayout& layout, std::mt19937_64& random)
    : m_reader(reader), m_layout(layout), m_random(random)
{}

ExtractReadAhead::~ExtractReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_room.notify_all();
    m_work.notify_all();
    for (std::thread& t : m_threads)
        if (t.joinable())
            t.join();
}

bool ExtractReadAhead::start(QString* error)
{
    try {
        m_threads.emplace_back([this] { read(); });
        for (int i = 0; i < converterCount(); ++i)
            m_threads.emplace_back([this] { convert(); });
    } catch (const std::system_error& e) {
        *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

ExtractReadAhead::Next ExtractReadAhead::next(Converted* out, int waitMs)
{
    // A swap, not a move: what `out` held goes back with the chunk to be freed on a
    // converting thread.
    if (m_taken < m_current.size()) {
        std::swap(*out, m_current[m_taken++]);
        return Next::Record;
    }
    std::unique_lock lock(m_mutex);
    auto nextConverted = [this] { return m_converted.find(m_nextTaken); };
    if (!m_ready.wait_for(lock, std::chrono::milliseconds(qMax(1, waitMs)), [&] {
            return nextConverted() != m_converted.end() || (m_readingDone && m_inFlight == 0);
        }))
        return Next::Waiting;
    const auto found = nextConverted();
    if (found == m_converted.end())
        return Next::Finished;
    m_binChunks.push_back(std::move(m_current));
    m_current = std::move(found->second.records);
    m_aheadText -= found->second.text;
    m_converted.erase(found);
    ++m_nextTaken;
    --m_inFlight;
    lock.unlock();
    m_room.notify_one();
    m_taken = 0;
    std::swap(*out, m_current[m_taken++]);
    return Next::Record;
}

void ExtractReadAhead::recycle(QVector<QVariantList>& rows)
{
    if (rows.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_binRows.push_back(std::move(rows));
    rows = {};
}

void ExtractReadAhead::recycle(std::vector<Entry>& entries)
{
    if (entries.empty())
        return;
    std::lock_guard lock(m_mutex);
    m_binEntries.push_back(std::move(entries));
    entries = {};
}

// The reading thread: lines, their random numbers and ordinals, a chunk at a time.
void ExtractReadAhead::read()
{
    std::uniform_int_distribution<qint64> draw(1, 99999999);
    std::vector<Converted> chunk;
    qsizetype chunkText = 0;
    qint64 ordinal = 0;
    qint64 chunks = 0;
    QString line;
    QByteArray longBytes;
    auto hand = [&] {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] {
            return m_stopping || m_inFlight == 0 || (m_inFlight < kChunksAhead && m_aheadText < kTextAhead);
        });
        if (m_stopping)
            return false;
        m_read.push_back(Chunk{std::move(chunk), chunkText, chunks++});
        ++m_inFlight;
        m_aheadText += chunkText;
        lock.unlock();
        m_work.notify_one();
        chunk = {};
        chunkText = 0;
        return true;
    };
    bool stopped = false;
    while (!stopped) {
        if (!m_reader.readLine(&line, &longBytes, LongLine::kLongLine))
            break;
        // A line of nothing but blanks is no record: skipped and counted nowhere.
        if (longBytes.isNull() ? ExtractReader::IsBlank(line) : ExtractReader::IsBlank(longBytes))
            continue;
        std::shared_ptr<LongLine> longLine;
        if (!longBytes.isNull()) {
            // A long line is split with its long texts kept in UTF-8; one that cannot be
            // is read as text like any other.
            longBytes.removeIf([](char c) { return c == '\''; });
            longLine = std::make_shared<LongLine>();
            if (LongLine::Split(longBytes, m_layout, longLine.get())) {
                line = longLine->text;
                chunkText += longLine->longBytes();
            } else {
                longLine.reset();
                line = ExtractReader::Decode(longBytes.constData(), longBytes.size());
                longBytes = QByteArray();
            }
        }
        line.remove(QLatin1Char('\''));
        Converted c;
        c.entry = Entry{line, draw(m_random), ++ordinal, false, std::move(longLine)};
        chunkText += line.size();
        chunk.push_back(std::move(c));
        if (chunk.size() >= kChunkRecords || chunkText >= kChunkText)
            stopped = !hand();
        std::lock_guard lock(m_mutex);
        stopped = stopped || m_stopping;
    }
    if (!stopped && !chunk.empty())
        hand();
    {
        std::lock_guard lock(m_mutex);
        m_failed = m_reader.failed();
        m_error = m_reader.error();
        m_readingDone = true;
    }
    m_work.notify_all();
    m_ready.notify_one();
}

// A converting thread: checks and converts the records of one chunk read at a time.
void ExtractReadAhead::convert()
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_work.wait(lock, [this] { return m_stopping || !m_read.empty() || m_readingDone; });
        if (m_stopping || m_read.empty())
            return;
        Chunk chunk = std::move(m_read.front());
        m_read.pop_front();
        // What the taker gave back is freed here, outside the lock.
        std::vector<std::vector<Converted>> chunks;
        std::vector<QVector<QVariantList>> rows;
        std::vector<std::vector<Entry>> entries;
        chunks.swap(m_binChunks);
        rows.swap(m_binRows);
        entries.swap(m_binEntries);
        lock.unlock();
        chunks.clear();
        rows.clear();
        entries.clear();
        for (Converted& c : chunk.records)
            c.outcome = Check(c.entry, m_layout, &c.record);
        lock.lock();
        const bool next = chunk.number == m_nextTaken;
        m_converted.emplace(chunk.number, std::move(chunk));
        lock.unlock();
        if (next)
            m_ready.notify_one();
    }
}

} // namespace qz
