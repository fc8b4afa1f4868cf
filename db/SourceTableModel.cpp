/*
 * Pages through one master table by key: the key of the last row read, not an offset, says where
 * the next page starts. open() checks the sort column against the table's layout, counts the
 * matching records and reads the first page; after that a view drives canFetchMore() and
 * fetchMore(), which lead back to readPage(). The phase, the anchor key and the exhausted flag
 * carry the position from page to page, and close() resets them. Rows once read stay in memory,
 * where data() finds them.
 */
#include "db/SourceTableModel.h"

#include "base/ProgramValues.h"
#include "db/Recordset.h"

namespace qz {

namespace {

// Computed columns at the end of each population's master table, never shown.
int computedColumns(const QString& population)
{
    return population == QLatin1String("2") ? 6 : 20;
}

} // namespace

SourceTableModel::SourceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

QString SourceTableModel::HeaderText(const QString& fieldName)
{
    if (fieldName.compare(QLatin1String("Office"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("WIB/Office");
    if (fieldName.compare(QLatin1String("CaseMgr"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Office/CaseMgr");
    // A substring test, unlike the two whole-name tests above, so Vet/VietnamEra matches as well
    // as longer names built on it.
    if (fieldName.contains(QLatin1String("Viet"), Qt::CaseInsensitive))
        return QStringLiteral("Trans. Servicemembers");
    return fieldName;
}

void SourceTableModel::close()
{
    // Table, filter and sort settings keep their old values here; open() sets them anew, and
    // rowCount() and sortColumn() look at m_open first.
    beginResetModel();
    m_open = false;
    m_exhausted = false;
    m_recordCount = 0;
    m_allFields.clear();
    m_fields.clear();
    m_rows.clear();
    m_phase = 0;
    m_anchor = QVariant();
    endResetModel();
}

// `error` must not be null, since the missing-column case writes to it directly.
bool SourceTableModel::open(const QString& population, const QString& recordFilter, const QString& sortField,
                            bool descending, QString* error)
{
    close();
    ProgramValues& g = G();
    const QString pop = population == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1");
    m_dialect = Dialect::current();
    m_table = QStringLiteral("tblQZMaster") + pop;
    m_filter = recordFilter.trimmed();
    m_descending = descending;

    // The column list alone, from a query that reads no row.
    Recordset layout;
    if (!layout.open(g.gConn, QStringLiteral("select * from %1 where 1 = 0").arg(m_table), {}, error))
        return false;
    QStringList all;
    for (int i = 0; i < layout.fieldCount(); ++i)
        all << layout.fieldName(i);
    const QString wanted = sortField.isEmpty() ? QStringLiteral("OBS") : sortField;
    int sortColumn = -1;
    // The match yields an index, and readPage() builds its SQL from the table's own spelling at
    // that index, not from the caller's text.
    for (int i = 0; i < all.size(); ++i)
        if (all[i].compare(wanted, Qt::CaseInsensitive) == 0)
            sortColumn = i;
    if (sortColumn < 0) {
        *error = QStringLiteral("The table %1 has no column %2.").arg(m_table, wanted);
        return false;
    }

    QString where = QStringLiteral(" where ") + scopeCondition(QString());
    // The parentheses keep an OR inside the filter from reaching past the scope condition, as AND
    // binds tighter.
    if (!m_filter.isEmpty())
        where += QStringLiteral(" AND (") + m_filter + QLatin1Char(')');
    // The count uses the same conditions as the pages. It is taken once per open, and
    // canFetchMore() stops when that many rows are loaded.
    Recordset count;
    if (!count.open(g.gConn, QStringLiteral("select count(*) as n from ") + m_table + where, {}, error))
        return false;

    beginResetModel();
    m_allFields = all;
    // A table of 100 columns shows its first 80 for population 1 and its first 94 for population
    // 2. The lower bound of 0 matters because mid() takes a length of -1 as everything.
    m_fields = all.mid(0, qMax(0, int(all.size()) - computedColumns(pop)));
    m_sortColumn = sortColumn;
    m_recordCount = count.value(0).toLongLong();
    m_open = true;
    endResetModel();
    // The fields and the sort column must be set by now, as readPage() builds its SQL from them. A
    // failure discards rows that an earlier phase of this page may have brought.
    if (!readPage(m_scope.firstPage, error)) {
        close();
        return false;
    }
    return true;
}

// Collects up to `rows` records with one query per pass, going on to the second phase when the
// first runs dry, so a page can hold rows of both. Rows read before a failure are still added to
// the model, although the result is false.
bool SourceTableModel::readPage(int rows, QString* error)
{
    ProgramValues& g = G();
    // The row's own key breaks ties of the sort column, so that the order is total and a
    // page can start right after the last row read.
    const QString key = m_dialect.rowKey();
    const QString keyParam = m_dialect.rowKeyParameter();
    // Quoted, so that names beginning with a digit or holding / - + & are taken as they are.
    const QString column = m_dialect.name(m_allFields[m_sortColumn], Dialect::Quote::Always);
    const QString sortT = QStringLiteral("T.") + column;
    const QString keyT = QStringLiteral("T.") + key;
    const QString dir = m_descending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    const QString after = m_descending ? QStringLiteral("<") : QStringLiteral(">");
    QString base = QStringLiteral("select %1 as qz_key, T.* from %2 T where %3")
                       .arg(keyT, m_table, scopeCondition(QStringLiteral("T.")));
    if (!m_filter.isEmpty())
        base += QStringLiteral(" AND (") + m_filter + QLatin1Char(')');

    QVector<QVariantList> page;
    bool failed = false;
    // With 100 rows wanted and 30 left in the first phase, the first pass asks for 100 and gets
    // 30, and the second asks the next phase for 70.
    while (page.size() < rows && m_phase < 2) {
        // Records without a value in the sort column come first going up and last going
        // down. Each phase is read on its own, so that neither needs a null ordering of
        // its own and an index on the sort column serves both directions.
        const bool nullsPhase = m_descending ? m_phase == 1 : m_phase == 0;
        QString sql = base;
        QVariantList params;
        if (nullsPhase) {
            sql += QStringLiteral(" and %1 is null").arg(sortT);
            if (m_anchor.isValid()) {
                sql += QStringLiteral(" and %1 %2 %3").arg(keyT, after, keyParam);
                params << m_anchor;
            }
            sql += QStringLiteral(" order by ") + keyT + dir;
        } else {
            sql += QStringLiteral(" and %1 is not null").arg(sortT);
            // If the last row had value 5 and key 40, going up, the plain bound admits values from
            // 5 on, and the pair comparison then drops those with value 5 and a key of 40 or less.
            if (m_anchor.isValid()) {
                // The last row's value is taken from the table itself, so that it compares
                // exactly, whatever its type; the plain bound lets an index serve.
                sql += QStringLiteral(" and %1 %2= (select S.%3 from %4 S where S.%5 = %6)"
                                      " and (%1, %7) %2 (select S.%3, S.%5 from %4 S where S.%5 = %6)")
                           .arg(sortT, after, column, m_table, key, keyParam, keyT);
                // The key's placeholder stands in both subqueries, so the anchor is bound twice.
                params << m_anchor << m_anchor;
            }
            sql += QStringLiteral(" order by ") + sortT + dir + QStringLiteral(", ") + keyT + dir;
        }
        const int wanted = rows - int(page.size());
        sql += QStringLiteral(" limit %1").arg(wanted);

        Recordset rs;
        if (!rs.open(g.gConn, sql, params, error)) {
            failed = true;
            // Ends the paging, so that a view does not repeat a failing query each time it asks
            // for more.
            m_phase = 2;
            break;
        }
        for (const QVariantList& row : rs.rows())
            page << row;
        // Column 0 is qz_key, which the select list puts ahead of the table's own columns.
        if (rs.recordCount() > 0)
            m_anchor = rs.rows().last().value(0);
        // Fewer rows than asked for means the phase is used up. When the last rows fill the page
        // exactly, the phase stays and the next query finds none. The anchor is cleared because it
        // holds only within its own phase.
        if (rs.recordCount() < wanted) {
            ++m_phase;
            m_anchor = QVariant();
        }
    }
    if (m_phase == 2)
        m_exhausted = true;
    if (page.isEmpty())
        return !failed;

    const int shown = int(m_fields.size());
    // rowCount() already reports 1 while nothing is loaded, so the first rows need a reset; an
    // insertion would leave views with one row too many.
    const int first = int(m_rows.size());
    // An empty result shows one empty row, which the first real row replaces.
    if (first == 0)
        beginResetModel();
    else
        beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    // Drops qz_key in front and the computed columns at the end, so index 0 of a stored row is the
    // first shown field.
    for (const QVariantList& row : page)
        m_rows << row.mid(1, shown);
    if (first == 0)
        endResetModel();
    else
        endInsertRows();
    return !failed;
}

QString SourceTableModel::scopeCondition(const QString& prefix) const
{
    // A group replaces the subpop test instead of adding to it.
    if (m_scope.group > 0)
        return prefix + QStringLiteral("spopnum = ") + QString::number(m_scope.group);
    return prefix + QStringLiteral("subpop <> ''");
}

int SourceTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_open)
        return 0;
    return m_rows.isEmpty() ? 1 : int(m_rows.size());
}

int SourceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant SourceTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    // The empty row shown for an empty result has no stored data and ends here.
    if (index.row() >= m_rows.size())
        return QVariant();
    const QVariant& v = m_rows[index.row()].value(index.column());
    return v.isNull() ? QVariant() : QVariant(v.toString());
}

QVariant SourceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return HeaderText(m_fields[section]);
}

Qt::ItemFlags SourceTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool SourceTableModel::canFetchMore(const QModelIndex& parent) const
{
    // The exhausted flag is needed beside the count: if records vanish after counting, the loaded
    // rows never reach m_recordCount and a view would go on asking.
    return !parent.isValid() && m_open && !m_exhausted && m_rows.size() < m_recordCount;
}

void SourceTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    QString error;
    if (!readPage(m_scope.nextPage, &error))
        emit pageFailed(error);
}

} // namespace qz
