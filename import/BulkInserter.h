#pragma once

#include "base/DriverAccess.h"
#include "db/Engine.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <memory>

namespace qz {

class Connection;

// Bind kind of an access-layer type code (db/Recordset.h).
BindKind BindKindForType(int typeCode);

// Inserts whole rows (the table's first columns, in table order) into one table, many rows
// to a call: the rows are buffered by add() and written by flush(), every value bound to
// its column, never spliced into SQL text, the way the engine's bulk load sends them
// (Engine::bulkLoad): as parameter arrays of a statement compiled once on the connection's
// driver session (DriverStatement), or one array of the table's row type per call, which
// the database unnests into rows. The rows of a flush succeed or fail together as far as
// the caller can tell: after a failed flush the caller rolls its transaction back and
// decides what to write again; the failure's text is the connection's (Connection::
// failureText). A value that does not fit its column's kind (a text in a number column)
// goes as Null: callers convert first. Used on the user-interface thread while the
// connection stays open; the object must not outlive the connection.
class BulkInserter {
public:
    // `table` as written in SQL; `engine` is that of the connection's back end, whose way
    // of sending rows is taken. With `columns` above 0 only the table's first `columns`
    // columns are written (by name), the others keep their defaults.
    BulkInserter(Connection& conn, const QString& table, const Engine& engine, int rowsPerCall = 1024, int columns = 0);
    ~BulkInserter();
    BulkInserter(const BulkInserter&) = delete;
    BulkInserter& operator=(const BulkInserter&) = delete;

    // Reads the table's columns and prepares the statement. False with the driver's text
    // on failure.
    bool prepare(QString* error);
    const QVector<BindKind>& kinds() const { return m_kinds; }

    // Buffers one row of exactly columnCount() values (a row of another size fails the flush).
    void add(QVariantList row)
    {
        m_laidOut = 0;
        m_pending.push_back(std::move(row));
    }
    // Lays the values of the first call's rows out in the insert's buffers (the prepared
    // insert's arrays, or the server's row array) ahead of flush(), which then writes them
    // as they lie. It touches this inserter alone and no connection, so it may run on
    // another thread while nothing else uses this inserter (the flush of another may run
    // meanwhile). Lays out nothing for a row that goes alone with a text held in UTF-8.
    void layOutAhead();
    // Writes every buffered row; the buffer is empty afterwards whatever the outcome. With
    // `spent`, the rows are moved there rather than destroyed, for a caller that frees them
    // elsewhere.
    bool flush(QString* error, QVector<QVariantList>* spent = nullptr);
    // Drops, without writing them, the buffered rows for which `drop` answers true.
    template <typename Predicate>
    void dropPending(Predicate drop)
    {
        QVector<QVariantList> kept;
        kept.reserve(m_pending.size());
        for (QVariantList& row : m_pending)
            if (!drop(std::as_const(row)))
                kept.push_back(std::move(row));
        m_pending = std::move(kept);
        m_laidOut = 0;
    }
    // Forgets the buffered rows.
    void clear()
    {
        m_pending.clear();
        m_laidOut = 0;
    }

    int pendingRows() const { return int(m_pending.size()); }
    int columnCount() const { return int(m_kinds.size()); }
    int rowsPerCall() const { return m_rowsPerCall; }

    // Longest text that goes through the column arrays; a row with a longer one should be
    // flushed on its own, since every row of a call reserves room for the longest value.
    static constexpr int kLongestArrayText = 4000;

private:
    struct Buffers;
    void layOutCall(int firstRow, int rows);
    void layOut(int firstRow, int rows);
    void layOutArrays(int firstRow, int rows);
    void layOutRowArray(int firstRow, int rows);
    bool addRows(int firstRow, int rows, QString* error);
    bool insertUtf8Row(int at, QString* error, DriverStatement& statement, const QList<int>& unbound = {});
    bool insertPiecedRow(int at, QString* error);
    bool prepareRowInsert(QString* error);
    bool unnestRows(int firstRow, int rows, QString* error);

    Connection& m_conn;
    QString m_table;
    Engine m_engine;
    int m_rowsPerCall;
    int m_columns;
    int m_tableColumns = 0;
    QVector<BindKind> m_kinds;
    QStringList m_names;
    std::unique_ptr<Buffers> m_buffers;
    QString m_connectionName; // of the connection the statements were prepared on
    QVector<QVariantList> m_pending;
    int m_laidOut = 0; // rows of the first call that layOutAhead() laid out
};

} // namespace qz
