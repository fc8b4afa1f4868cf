#include "import/ExtractLoader.h"

#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/SessionSettings.h"
#include "import/ExtractReader.h"
#include "import/ImportLog.h"
#include "import/RecordChecks.h"

#include <QSqlError>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace qz {

namespace {

// The description a log line gives for a record that the program's own checks rejected
// (the database reports nothing then).
const QString kRejected = QStringLiteral("Record rejected.");

// Rows a batch may hold in lines before it is committed, whatever its record count.
constexpr qsizetype kBatchTextLimit = 16 * 1024 * 1024;

constexpr int kFilterBits = 1 << 24;

constexpr int kRowAColumns = 52;
constexpr int kRowBColumns = 75;

quint64 mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// OBS as the number the record tables compare with; none when it is no whole number.
std::optional<qlonglong> obsNumber(const QString& obs)
{
    const QString t = obs.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (ok)
        return n;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18)
        return qlonglong(d);
    return std::nullopt;
}

bool hasLongText(const QVariantList& row)
{
    for (const QVariant& v : row)
        if (v.metaType().id() == QMetaType::QString
            && static_cast<const QString*>(v.constData())->size() > BulkInserter::kLongestArrayText)
            return true;
    return false;
}

} // namespace

// Reads the records of the file on a thread of its own, checks and converts them on helper
// threads, and hands them over in the file's order, a chunk at a time. It holds at most a
// few chunks ahead of the taker (read, being converted or converted), so memory stays flat
// whatever the file's size. The reader and the random engine belong to the reading thread
// from start() until the object is destroyed (which stops and joins every thread): the
// random numbers are drawn in the file's order, whatever thread converts a record. What the
// taker is done with (the records taken, their rows once written) goes back to be freed by
// the converting threads, which allocated most of it: memory freed by a thread that did not
// allocate it costs the allocator's locks on both sides.
class ExtractLoader::ReadAhead {
public:
    enum class Next { Record, Waiting, Finished };

    ReadAhead(ExtractReader& reader, const ExtractLayout& layout, std::mt19937_64& random)
        : m_reader(reader), m_layout(layout), m_random(random)
    {}
    ~ReadAhead()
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
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    void start()
    {
        m_threads.emplace_back([this] { read(); });
        for (int i = 0; i < ConverterCount(); ++i)
            m_threads.emplace_back([this] { convert(); });
    }

    // The next record into `out`; Waiting when none came within `waitMs`; Finished when the
    // whole file has been handed over (or reading failed: see failed()).
    Next next(Converted* out, int waitMs)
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

    // Gives rows written, or entries done with, back to be freed on a converting thread.
    void recycle(QVector<QVariantList>& rows)
    {
        if (rows.isEmpty())
            return;
        std::lock_guard lock(m_mutex);
        m_binRows.push_back(std::move(rows));
        rows = {};
    }
    void recycle(std::vector<Entry>& entries)
    {
        if (entries.empty())
            return;
        std::lock_guard lock(m_mutex);
        m_binEntries.push_back(std::move(entries));
        entries = {};
    }

    // After Finished: whether reading the file failed, and why.
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }

private:
    static constexpr size_t kChunkRecords = 256;
    static constexpr qsizetype kChunkText = 1024 * 1024; // a chunk of long lines is handed over sooner
    static constexpr size_t kChunksAhead = 6;
    // The text that may wait ahead of the taker: beyond it, one chunk at most (so a file of
    // long lines holds a line or two ahead, not several chunks of them).
    static constexpr qsizetype kTextAhead = 2 * kChunkText;

    // The converting threads: two, or one where the machine runs no more than two threads
    // at a time (beside the writing thread and the reading one, which mostly waits on them).
    static int ConverterCount() { return std::thread::hardware_concurrency() > 2 ? 2 : 1; }

    struct Chunk {
        std::vector<Converted> records;
        qsizetype text = 0; // characters of its lines
        qint64 number = 0;  // its place in the file's order of chunks
    };

    // The reading thread: lines, their random numbers and ordinals, a chunk at a time.
    void read()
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
    void convert()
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

    ExtractReader& m_reader;
    const ExtractLayout& m_layout;
    std::mt19937_64& m_random;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_ready;     // the next chunk is converted, or the end is there
    std::condition_variable m_room;      // the taker took a chunk, or the threads are to stop
    std::condition_variable m_work;      // a chunk is read, reading ended, or the threads are to stop
    std::deque<Chunk> m_read;            // read, waiting to be converted
    std::map<qint64, Chunk> m_converted; // converted, by their number
    size_t m_inFlight = 0;               // chunks read and not yet taken
    qsizetype m_aheadText = 0;           // characters of those chunks
    qint64 m_nextTaken = 0;              // the number of the chunk the taker takes next
    bool m_readingDone = false;
    bool m_stopping = false;
    bool m_failed = false;
    QString m_error;
    std::vector<Converted> m_current; // the chunk being taken, on the taker's side
    size_t m_taken = 0;
    // Given back by the taker, to be freed by a converting thread.
    std::vector<std::vector<Converted>> m_binChunks;
    std::vector<QVector<QVariantList>> m_binRows;
    std::vector<std::vector<Entry>> m_binEntries;
};

ExtractLoader::ExtractLoader(UserInterface& ui, ImportLabels& labels, ImportLog& log,
                             const ExtractImportOptions& options, std::mt19937_64& random)
    : m_ui(ui), m_labels(labels), m_log(log), m_options(options), m_random(random)
{}

ExtractLoader::~ExtractLoader() = default;

QString ExtractLoader::ProgressText(qint64 records, qint64 errors)
{
    return QStringLiteral("Record - ") + QString::number(records) + QStringLiteral("                Errors -  ")
        + QString::number(errors);
}

bool ExtractLoader::prepare(QString* error)
{
    Connection& conn = G().gConn;
    if (!ExtractLayout::Load(conn, &m_layout, error))
        return false;
    const Engine engine = Engine::current();
    const int perCall = engine.bulkRowsPerCall();
    m_master =
        std::make_unique<BulkInserter>(conn, QStringLiteral("tblQZMaster") + m_layout.population, engine, perCall);
    if (m_layout.isJobSeekers()) {
        m_recordTables = {QStringLiteral("tblETA9002A"), QStringLiteral("tblETA9002B")};
        // The record tables have columns after those the import writes (spopnum, progsrc),
        // which keep their defaults.
        m_rowsA = std::make_unique<BulkInserter>(conn, m_recordTables[0], engine, perCall, kRowAColumns);
        m_rowsB = std::make_unique<BulkInserter>(conn, m_recordTables[1], engine, perCall, kRowBColumns);
    } else {
        m_recordTables = {QStringLiteral("tblETA9002E")};
        m_rowsA = std::make_unique<BulkInserter>(conn, m_recordTables[0], engine, perCall);
    }
    if (!m_master->prepare(error) || !m_rowsA->prepare(error) || (m_rowsB && !m_rowsB->prepare(error)))
        return false;
    m_written.assign(kFilterBits / 64, 0);
    return true;
}

void ExtractLoader::showProgress()
{
    m_labels.setCountLabel(ProgressText(m_recordsRead, m_errors));
}

void ExtractLoader::fail(const QString& error)
{
    if (m_stop != Stop::Failed)
        m_failure = error;
    m_stop = Stop::Failed;
}

LoadEnd ExtractLoader::run(ExtractReader& reader)
{
    const auto stopped = [this] { return m_stop == Stop::ErrorLimit ? LoadEnd::ErrorLimit : LoadEnd::Failed; };
    m_sinceEvents.start();
    m_sinceCommit.start();
    m_eventsDue = true;
    G().gConn.beginTransaction();
    m_errorsAtBatchStart = m_errors;
    ReadAhead ahead(reader, m_layout, m_random);
    ahead.start();
    m_ahead = &ahead;
    struct Forget {
        ReadAhead*& ahead;
        ~Forget() { ahead = nullptr; }
    } forget{m_ahead};
    Converted item;
    const int waitMs = m_options.eventIntervalMs > 0 ? m_options.eventIntervalMs : 1;
    for (;;) {
        if (G().gImportCancel == -1) {
            completeBatch(false);
            return m_stop != Stop::None ? stopped() : LoadEnd::Cancelled;
        }
        const ReadAhead::Next next = ahead.next(&item, waitMs);
        if (next == ReadAhead::Next::Waiting) {
            // Reading is behind: the window system gets its turn meanwhile.
            showProgress();
            m_ui.processEvents();
            m_sinceEvents.restart();
            continue;
        }
        if (next == ReadAhead::Next::Finished) {
            completeBatch(false);
            showProgress();
            if (m_stop != Stop::None)
                return stopped();
            if (ahead.failed()) {
                fail(ahead.error());
                return LoadEnd::Failed;
            }
            return G().gImportCancel == -1 ? LoadEnd::Cancelled : LoadEnd::EndOfFile;
        }
        const Entry& entry = item.entry;
        m_recordsRead = entry.ordinal;
        if (m_options.eventIntervalMs <= 0 || m_eventsDue || m_sinceEvents.elapsed() >= m_options.eventIntervalMs) {
            showProgress();
            m_ui.processEvents();
            m_sinceEvents.restart();
            m_eventsDue = false;
        }

        m_batch.push_back(entry);
        m_batchBytes += entry.line.size();
        if (entry.longLine)
            m_batchBytes += entry.longLine->longBytes();
        if (item.outcome.rejected) {
            m_batch.back().rejected = true;
            reject(entry, item.outcome, true);
        } else if (!queueRows(item.record)) {
            completeBatch(); // the failed rows are written again one record at a time
        }
        if (m_stop != Stop::None) {
            completeBatch();
            showProgress();
            return stopped();
        }
        if ((int(m_batch.size()) >= qMax(1, m_options.commitEvery)
             && m_sinceCommit.elapsed() >= m_options.commitIntervalMs)
            || m_batchBytes > kBatchTextLimit)
            completeBatch();
        if (m_stop != Stop::None) {
            showProgress();
            return stopped();
        }
    }
}

ExtractLoader::Outcome ExtractLoader::Check(const Entry& entry, const ExtractLayout& layout, ExtractRecord* record)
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

ExtractLoader::Outcome ExtractLoader::process(const Entry& entry)
{
    return Check(entry, m_layout, &m_record);
}

void ExtractLoader::reject(const Entry& entry, const Outcome& outcome, bool logIt)
{
    ++m_errors;
    if (logIt) {
        m_log.line(QStringLiteral("Error with OBS code - ") + outcome.obs + QStringLiteral(". ") + outcome.description
                   + QLatin1Char(' ') + outcome.message + QLatin1Char(' ')
                   + (entry.longLine ? entry.longLine->wholeText() : entry.line));
        if (!m_log.ok())
            fail(m_log.error());
    }
    removeRecordRows(outcome.obs);
    if (m_errors >= m_options.errorLimit) {
        m_errorsSeen = false;
        if (m_stop == Stop::None)
            m_stop = Stop::ErrorLimit;
    } else {
        m_errorsSeen = true;
    }
}

// Takes out the record-table rows whose OBS equals the rejected record's, its own and those
// of any earlier record with the same OBS. Rows still waiting to be written are dropped;
// rows already written are deleted when the filter of written OBS values may hold it.
void ExtractLoader::removeRecordRows(const QString& obs)
{
    const auto number = obsNumber(obs);
    if (!number)
        return; // no record row can carry an OBS that is no number
    const QVariant key(*number);
    // A row's OBS is a whole number, read in place; a value of another kind is compared as a QVariant.
    auto sameObs = [&](const QVariantList& row) {
        if (row.isEmpty())
            return false;
        const QVariant& v = row[0];
        if (v.typeId() == QMetaType::LongLong)
            return *static_cast<const qlonglong*>(v.constData()) == *number;
        return v == key;
    };
    m_rowsA->dropPending(sameObs);
    if (m_rowsB)
        m_rowsB->dropPending(sameObs);
    if (!mayBeWritten(*number))
        return;
    for (const QString& table : std::as_const(m_recordTables)) {
        const ExecResult r =
            G().gConn.execute(QStringLiteral("delete from ") + table + QStringLiteral(" where obs = ?"), {key});
        if (!r) {
            fail(r.error);
            return;
        }
    }
}

bool ExtractLoader::queueRows(ExtractRecord& record)
{
    QVariantList& master = record.master;
    const bool alone = record.longTexts || hasLongText(master);
    QString error;
    if (alone && !flushRows(&error))
        return false;
    const QVariant obs = master.value(0);
    if (!obs.isNull())
        markWritten(obs.toLongLong());
    m_master->add(std::move(master));
    if (m_layout.isJobSeekers()) {
        m_rowsA->add(std::move(record.rowA));
        if (!record.rowB.isEmpty())
            m_rowsB->add(std::move(record.rowB));
    } else if (!record.rowE.isEmpty()) {
        m_rowsA->add(std::move(record.rowE));
    }
    if (record.longTexts)
        return flushLongRow(&error);
    if (alone || m_master->pendingRows() >= m_master->rowsPerCall())
        return flushRows(&error);
    return true;
}

// A row with texts held in UTF-8 is written under the engine's settings for a long row; the
// load's own settings come back after.
bool ExtractLoader::flushLongRow(QString* error)
{
    const Engine engine = Engine::current();
    const SessionSettings settings(G().gConn, engine, engine.longRowSettings());
    m_wroteLongRows = true;
    return flushRows(error);
}

bool ExtractLoader::flushRows(QString* error)
{
    QVector<QVariantList>* spent = m_ahead ? &m_spent : nullptr;
    // While the record rows of the first table are written, the others' rows and the master
    // rows are laid out in their inserts' buffers on a helper thread (without a thread to
    // spare, each flush lays its rows out itself).
    std::future<void> layingOut;
    if (m_master->pendingRows() > 1) {
        try {
            layingOut = std::async(std::launch::async, [this] {
                if (m_rowsB)
                    m_rowsB->layOutAhead();
                m_master->layOutAhead();
            });
        } catch (const std::system_error&) {
        }
    }
    bool ok = m_rowsA->flush(error, spent);
    if (layingOut.valid())
        layingOut.wait();
    ok = ok && (!m_rowsB || m_rowsB->flush(error, spent));
    ok = ok && m_master->flush(error, spent);
    if (m_ahead)
        m_ahead->recycle(m_spent);
    if (!ok) {
        m_master->clear();
        m_rowsA->clear();
        if (m_rowsB)
            m_rowsB->clear();
        m_pendingError = *error;
    }
    return ok;
}

void ExtractLoader::markWritten(qlonglong obs)
{
    const quint64 h = mix(quint64(obs));
    for (int i = 0; i < 3; ++i) {
        const quint64 bit = (h >> (i * 21)) & (kFilterBits - 1);
        m_written[bit / 64] |= quint64(1) << (bit % 64);
    }
}

bool ExtractLoader::mayBeWritten(qlonglong obs) const
{
    const quint64 h = mix(quint64(obs));
    for (int i = 0; i < 3; ++i) {
        const quint64 bit = (h >> (i * 21)) & (kFilterBits - 1);
        if (!(m_written[bit / 64] >> (bit % 64) & 1))
            return false;
    }
    return true;
}

bool ExtractLoader::databaseAlive()
{
    return bool(G().gConn.execute(QStringLiteral("select 1")));
}

// Writes what waits, commits, and opens the next transaction when `more` rows follow and the
// load goes on; the load never returns with a transaction open. A
// batch that fails is rolled back and written again record by record (unless the load
// already stops on a failure of its own).
bool ExtractLoader::completeBatch(bool more)
{
    Connection& conn = G().gConn;
    QString error = m_pendingError;
    bool ok = error.isEmpty() && flushRows(&error);
    if (ok && !conn.commit()) {
        ok = false;
        error = conn.database().lastError().text();
    }
    if (!ok && m_stop == Stop::Failed)
        conn.rollback(); // the load stops on its own failure: nothing is written again
    else if (!ok)
        ok = replayBatch(error);
    m_pendingError.clear();
    if (m_ahead)
        m_ahead->recycle(m_batch);
    m_batch.clear();
    m_batchBytes = 0;
    m_errorsAtBatchStart = m_errors;
    m_sinceCommit.restart();
    if (more && m_stop == Stop::None)
        conn.beginTransaction();
    return ok;
}

// Rolls the batch back and writes its records again one by one without a transaction, so
// that the records the database refuses are rejected and the others stay.
bool ExtractLoader::replayBatch(const QString& batchError)
{
    Connection& conn = G().gConn;
    conn.rollback();
    m_master->clear();
    m_rowsA->clear();
    if (m_rowsB)
        m_rowsB->clear();
    if (!databaseAlive()) {
        fail(batchError);
        return false;
    }
    m_errors = m_errorsAtBatchStart;
    if (m_stop == Stop::ErrorLimit)
        m_stop = Stop::None;
    for (const Entry& entry : m_batch) {
        Outcome outcome = process(entry);
        if (outcome.rejected) {
            reject(entry, outcome, !entry.rejected);
        } else {
            const bool hasB = m_layout.isJobSeekers() && !m_record.rowB.isEmpty();
            const bool hasRow = m_layout.isJobSeekers() || !m_record.rowE.isEmpty();
            const QVariant obs = m_record.master.value(0);
            QString error;
            bool rowsOk = true;
            if (hasRow) {
                m_rowsA->add(m_layout.isJobSeekers() ? m_record.rowA : m_record.rowE);
                rowsOk = m_rowsA->flush(&error);
            }
            if (rowsOk && hasB) {
                m_rowsB->add(m_record.rowB);
                rowsOk = m_rowsB->flush(&error);
            }
            bool masterOk = false;
            if (rowsOk) {
                m_master->add(m_record.master);
                masterOk = m_master->flush(&error);
            }
            if (!rowsOk || !masterOk) {
                if (!databaseAlive()) {
                    fail(error);
                    return false;
                }
                outcome.rejected = true;
                outcome.description = rowsOk ? error : kRejected;
                outcome.message = rowsOk ? QString()
                                         : QStringLiteral("error in column #")
                        + QString::number(m_layout.fieldCount + 1) + QStringLiteral(" : ") + error;
                if (!obs.isNull())
                    markWritten(obs.toLongLong());
                reject(entry, outcome, true);
            } else if (!obs.isNull()) {
                markWritten(obs.toLongLong());
            }
        }
        if (m_stop != Stop::None) {
            m_recordsRead = entry.ordinal;
            return false;
        }
    }
    return true;
}

} // namespace qz
