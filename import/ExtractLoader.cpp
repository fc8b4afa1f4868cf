#include "import/ExtractLoader.h"

#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/SessionSettings.h"
#include "import/ExtractReadAhead.h"
#include "import/HelperThread.h"
#include "import/ImportLog.h"

#include <cmath>
#include <optional>

namespace qz {

namespace {

// The description a log line gives for a record that the program's own checks rejected
// (the database reports nothing then).
const QString kRejected = QStringLiteral("Record rejected.");

// Rows a batch may hold in lines before it is committed, whatever its record count.
constexpr qsizetype kBatchTextLimit = 16 * 1024 * 1024;

constexpr int kRowAColumns = 52;
constexpr int kRowBColumns = 75;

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
    ExtractReadAhead ahead(reader, m_layout, m_random);
    if (QString error; !ahead.start(&error)) {
        fail(QStringLiteral("The extract file could not be read: the system gave no thread to read it on (%1).")
                 .arg(error));
        return LoadEnd::Failed;
    }
    m_sinceEvents.start();
    m_sinceCommit.start();
    m_eventsDue = true;
    // Each batch is one transaction, which a failing batch is rolled back from.
    if (const ExecResult begun = G().gConn.beginTransaction(); !begun) {
        fail(begun.error);
        return LoadEnd::Failed;
    }
    m_errorsAtBatchStart = m_errors;
    // The thread that lays rows out while others are written, for the whole load; it stops
    // when run() returns, however it returns.
    HelperThread helper;
    m_ahead = &ahead;
    m_helper = &helper;
    struct Forget {
        ExtractLoader& loader;
        ~Forget()
        {
            loader.m_ahead = nullptr;
            loader.m_helper = nullptr;
        }
    } forget{*this};
    Converted item;
    const int waitMs = m_options.eventIntervalMs > 0 ? m_options.eventIntervalMs : 1;
    for (;;) {
        if (G().gImportCancel == -1) {
            completeBatch(false);
            return m_stop != Stop::None ? stopped() : LoadEnd::Cancelled;
        }
        const ExtractReadAhead::Next next = ahead.next(&item, waitMs);
        if (next == ExtractReadAhead::Next::Waiting) {
            // Reading is behind: the window system gets its turn meanwhile.
            showProgress();
            m_ui.processEvents();
            m_sinceEvents.restart();
            continue;
        }
        if (next == ExtractReadAhead::Next::Finished) {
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

ExtractLoader::Outcome ExtractLoader::process(const Entry& entry)
{
    return ExtractReadAhead::Check(entry, m_layout, &m_record);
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
// rows already written are deleted. The 9002C customer satisfaction rows stay in tblETA9002A
// through the load, numbered by OBS like records, with the scores the user typed: the delete
// leaves them (spopnum 99) alone, while every row the load wrote has spopnum 0.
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
    // Only when an earlier record with this OBS had rows to write: on the server the record
    // tables have no index during the load, so each delete reads the whole table.
    if (!m_written.contains(*number))
        return;
    for (const QString& table : std::as_const(m_recordTables)) {
        const QString keep = table == QLatin1String("tblETA9002A") ? QStringLiteral(" and spopnum <> 99") : QString();
        const ExecResult r = G().gConn.execute(
            QStringLiteral("delete from ") + table + QStringLiteral(" where obs = ?") + keep, {key});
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
        m_written.insert(obs.toLongLong());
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
    // rows are laid out in their inserts' buffers on the helper thread (without one, each
    // flush lays its rows out itself).
    const bool layingOut = m_master->pendingRows() > 1 && m_helper && m_helper->start([this] {
        if (m_options.beforeLayOut)
            m_options.beforeLayOut();
        if (m_rowsB)
            m_rowsB->layOutAhead();
        m_master->layOutAhead();
    });
    bool ok = m_rowsA->flush(error, spent);
    if (QString failure; layingOut && !m_helper->wait(&failure)) {
        // Rows laid out halfway are never written: the load stops on the failure.
        fail(QStringLiteral("The rows to write could not be laid out: ") + failure);
        *error = m_failure;
        ok = false;
    }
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
    if (ok) {
        if (const ExecResult committed = conn.commit(); !committed) {
            ok = false;
            error = committed.error;
        }
    }
    // The load stops on its own failure: nothing is written again. A rollback fails only
    // where the session, and the batch with it, is gone.
    if (!ok && m_stop == Stop::Failed)
        (void)conn.rollback();
    else if (!ok)
        ok = replayBatch(error);
    m_pendingError.clear();
    if (m_ahead)
        m_ahead->recycle(m_batch);
    m_batch.clear();
    m_batchBytes = 0;
    m_errorsAtBatchStart = m_errors;
    m_sinceCommit.restart();
    if (more && m_stop == Stop::None) {
        if (const ExecResult begun = conn.beginTransaction(); !begun) {
            fail(begun.error);
            return false;
        }
    }
    return ok;
}

// Rolls the batch back and writes its records again one by one without a transaction, so
// that the records the database refuses are rejected and the others stay.
bool ExtractLoader::replayBatch(const QString& batchError)
{
    Connection& conn = G().gConn;
    // A rollback fails only where the session is gone, which the look below finds.
    (void)conn.rollback();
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
                    m_written.insert(obs.toLongLong());
                reject(entry, outcome, true);
            } else if (!obs.isNull()) {
                m_written.insert(obs.toLongLong());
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
