#pragma once

#include "import/BulkInserter.h"
#include "import/ExtractImport.h"
#include "import/ExtractReadAhead.h"
#include "import/ExtractRecord.h"
#include "import/ObsSet.h"

#include <QElapsedTimer>
#include <QString>
#include <QVector>

#include <memory>
#include <random>
#include <vector>

namespace qz {

class ExtractReader;
class HelperThread;
class ImportLog;
class UserInterface;

// How the load of an extract file ended.
enum class LoadEnd {
    EndOfFile,  // every line was read
    Cancelled,  // the window's Cancel was seen
    ErrorLimit, // the error limit was reached
    Failed,     // an error outside a record (reading the file, writing the log, the database)
};

// The load step of an extract import: reads the file line by line, checks and converts
// each record, writes its master row and record rows, and logs and takes out every
// rejected record, until the end of the file, a cancel, the error limit or a failure.
// Rows are written many at a time inside transactions that commit every
// options.commitEvery records (no sooner than options.commitIntervalMs after the last
// commit) and whenever the load stops, so that what the load leaves is the same as one
// statement per row would leave; a batch the database refuses is rolled back and written
// again record by record, so that only the records it refuses are rejected. The window system gets a turn (and Label2
// the count) at most every options.eventIntervalMs.
//
// Reading and converting the records runs ahead on threads of their own (ExtractReadAhead),
// a few hundred records at a time, while this thread writes the rows, logs and takes out the
// rejected records, commits and gives the window system its turns, in the file's order.
// Only records this thread has taken count as read; a stop leaves the records read ahead
// untouched. While one table's rows of a flush are written, the other tables' rows are laid
// out on a helper thread, one for the whole load; a failure there stops the load as a
// failure of its own (Failed, with the failure's text), and so is a load for whose reading
// the system gives no thread.
class ExtractLoader {
public:
    ExtractLoader(UserInterface& ui, ImportLabels& labels, ImportLog& log, const ExtractImportOptions& options,
                  std::mt19937_64& random);
    ~ExtractLoader();

    // Takes the layout of the signed-in population and prepares the inserts on gConn.
    bool prepare(QString* error);
    LoadEnd run(ExtractReader& reader);

    qint64 recordsRead() const { return m_recordsRead; }
    qint64 errors() const { return m_errors; }
    bool errorsSeen() const { return m_errorsSeen; }
    // Whether a line was read as a LongLine and its rows written.
    bool wroteLongRows() const { return m_wroteLongRows; }
    // The error text of a Failed load.
    QString failure() const { return m_failure; }

    // The progress text of Label2.
    static QString ProgressText(qint64 records, qint64 errors);

private:
    using Entry = ExtractReadAhead::Entry;
    using Outcome = ExtractReadAhead::Outcome;
    using Converted = ExtractReadAhead::Converted;

    enum class Stop { None, ErrorLimit, Failed };

    Outcome process(const Entry& entry);
    void reject(const Entry& entry, const Outcome& outcome, bool logIt);
    void removeRecordRows(const QString& obs);
    bool queueRows(ExtractRecord& record);
    bool flushRows(QString* error);
    bool flushLongRow(QString* error);
    bool completeBatch(bool more = true);
    bool replayBatch(const QString& batchError);
    bool databaseAlive();
    void showProgress();
    void fail(const QString& error);

    UserInterface& m_ui;
    ImportLabels& m_labels;
    ImportLog& m_log;
    ExtractImportOptions m_options;
    std::mt19937_64& m_random;

    ExtractLayout m_layout;
    ExtractRecord m_record;
    std::unique_ptr<BulkInserter> m_master;
    std::unique_ptr<BulkInserter> m_rowsA; // tblETA9002A, or tblETA9002E for population 2
    std::unique_ptr<BulkInserter> m_rowsB;
    QStringList m_recordTables;

    ExtractReadAhead* m_ahead = nullptr; // while run() runs
    HelperThread* m_helper = nullptr;    // while run() runs
    QVector<QVariantList> m_spent; // rows written, on their way back to the reading thread
    std::vector<Entry> m_batch;
    qsizetype m_batchBytes = 0;
    qint64 m_errorsAtBatchStart = 0;
    QString m_pendingError;         // the text of a failed write that the batch has yet to recover from
    ObsSet m_written;               // the OBS of every record whose rows were written or wait to be
    QElapsedTimer m_sinceEvents;
    QElapsedTimer m_sinceCommit;
    bool m_eventsDue = true;

    qint64 m_recordsRead = 0;
    qint64 m_errors = 0;
    bool m_errorsSeen = false;
    bool m_wroteLongRows = false;
    Stop m_stop = Stop::None;
    QString m_failure;
};

} // namespace qz
