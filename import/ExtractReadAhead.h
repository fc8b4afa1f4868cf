#pragma once

#include "import/ExtractRecord.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace qz {

class ExtractReader;

// The reading side of an extract load: reads the records of the file on a thread of its own,
// checks and converts them on helper threads, and hands them over in the file's order, a
// chunk at a time. It holds at most a few chunks ahead of the taker (read, being converted or
// converted), so memory stays flat whatever the file's size. The reader and the random engine
// belong to the reading thread from start() until the object is destroyed (which stops and
// joins every thread): the random numbers are drawn in the file's order, whatever thread
// converts a record. What the taker is done with (the records taken, their rows once written)
// goes back to be freed by the converting threads, which allocated most of it: memory freed
// by a thread that did not allocate it costs the allocator's locks on both sides. Every
// public function but the constructor and Check is for the one taking thread.
class ExtractReadAhead {
public:
    // A record line as read.
    struct Entry {
        QString line; // as read, apostrophes removed
        qint64 randNo = 0;
        qint64 ordinal = 0; // records read up to and including this one
        bool rejected = false;
        std::shared_ptr<const LongLine> longLine; // a line read as a LongLine (`line` is its text)
    };
    // What the checks and the conversion made of a record.
    struct Outcome {
        bool rejected = false;
        QString obs;
        QString description;
        QString message;
    };
    // A record as it is handed over: the entry, the checks' outcome and, when it passed, its rows.
    struct Converted {
        Entry entry;
        Outcome outcome;
        ExtractRecord record;
    };
    enum class Next { Record, Waiting, Finished };

    // The checks and the conversion of one record (thread-safe: reads `layout` only).
    static Outcome Check(const Entry& entry, const ExtractLayout& layout, ExtractRecord* record);

    ExtractReadAhead(ExtractReader& reader, const ExtractLayout& layout, std::mt19937_64& random);
    ~ExtractReadAhead();
    ExtractReadAhead(const ExtractReadAhead&) = delete;
    ExtractReadAhead& operator=(const ExtractReadAhead&) = delete;

    // Starts the reading thread and the converting ones. False, with the system's reason, when
    // the system gives no thread for one of them: the threads started stop when the object goes.
    bool start(QString* error);
    // The next record into `out`; Waiting when none came within `waitMs`; Finished when the
    // whole file has been handed over (or reading failed: see failed()).
    Next next(Converted* out, int waitMs);
    // Gives rows written, or entries done with, back to be freed on a converting thread.
    void recycle(QVector<QVariantList>& rows);
    void recycle(std::vector<Entry>& entries);

    // After Finished: whether reading the file failed, and why.
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }

private:
    struct Chunk {
        std::vector<Converted> records;
        qsizetype text = 0; // characters of its lines
        qint64 number = 0;  // its place in the file's order of chunks
    };

    void read();
    void convert();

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

} // namespace qz
