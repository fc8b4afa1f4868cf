#pragma once

#include "db/Dialect.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qz {

// The assigned records (non-empty subpop) of a population's master table within the sign-in
// record filter, read-only, in pages: the first page when it opens, one further page each
// time a view asks for more. Pages follow a total order (the sort column, then the row's
// own key) and each starts right after the last row read, so that every page costs the
// same however far the reader has gone and the table is never read whole. Runs on gConn,
// on the user-interface thread.
class SourceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kFirstPage = 1501;
    static constexpr int kNextPage = 100;

    explicit SourceTableModel(QObject* parent = nullptr);

    // Which records the model reads and how many each page holds. The default: every
    // assigned record, kFirstPage rows first and kNextPage at a time after.
    struct Scope {
        int group = 0; // a sub-population number: only the records whose spopnum it is
        int firstPage = kFirstPage;
        int nextPage = kNextPage;
    };
    // Applies from the next open.
    void setScope(const Scope& scope) { m_scope = scope; }

    // Opens the records of population "1" or "2" ordered by `sortField` (a column of the
    // master table, matched without regard to case; empty: OBS), ascending or descending,
    // and reads the first page. `recordFilter` is the sign-in record filter (SQL text on
    // the filter columns, empty for none). Returns false with the database's text in
    // `*error`; the model is then empty.
    bool open(const QString& population, const QString& recordFilter, const QString& sortField, bool descending,
              QString* error);
    void close();
    bool isOpen() const { return m_open; }

    // Number of records of the query (mRecordCount) and records read so far (mLoadedRows).
    qint64 recordCount() const { return m_recordCount; }
    int loadedRows() const { return int(m_rows.size()); }

    // Name of a shown column as the database spells it.
    QString fieldName(int column) const { return m_fields.value(column); }
    // The shown column the records are ordered by (-1 while closed or when it is not shown)
    // and the direction.
    int sortColumn() const { return m_open && m_sortColumn < m_fields.size() ? m_sortColumn : -1; }
    bool descending() const { return m_descending; }
    // Text of a column's header: the field name, with the office, case-manager and
    // transitioning-service-member columns named as users know them.
    static QString HeaderText(const QString& fieldName);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A page could not be read; no further pages are offered.
    void pageFailed(const QString& error);

private:
    bool readPage(int rows, QString* error);
    // The scope's condition on the rows of the table, named with `prefix` ("T.").
    QString scopeCondition(const QString& prefix) const;

    Scope m_scope;
    bool m_open = false;
    Dialect m_dialect{false};
    bool m_exhausted = false;
    QString m_table;
    QString m_filter;
    int m_sortColumn = 0; // among all columns of the table
    bool m_descending = false;
    qint64 m_recordCount = 0;
    QStringList m_allFields; // every column of the table, in table order
    QStringList m_fields;    // the shown ones: the table less its computed tail
    QVector<QVariantList> m_rows;
    int m_phase = 0;   // 0 and 1: the two phases of the order (nulls, values); 2: done
    QVariant m_anchor; // key of the last row read in the current phase
};

} // namespace qz
