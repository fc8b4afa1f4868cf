/*
 * Shows the customer satisfaction rows in a grid and stores an edited score as soon as the editor
 * commits it. Loading fills a list in memory that answers what the view asks; an edit is parsed,
 * written to the database and only then copied into that list.
 */
#include "eta9002/ui/CustSatModel.h"

#include "base/UserInterface.h"

#include <QLocale>

namespace qz {

CustSatModel::CustSatModel(UserInterface& ui, QObject* parent) : QAbstractTableModel(parent), m_ui(ui) {}

bool CustSatModel::load(QString* error)
{
    // The reset brackets the whole reload, so the view drops its old indexes and does not keep
    // rows that are gone.
    beginResetModel();
    const bool ok = ReadCustSatRows(&m_rows, error);
    if (!ok)
        m_rows.clear();
    endResetModel();
    return ok;
}

int CustSatModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CustSatModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant CustSatModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return QVariant();
    const CustSatRow& row = m_rows[index.row()];
    switch (index.column()) {
    case 0:
        return row.cell;
    case 1:
        return row.description;
    default:
        // A null score shows as blank, which keeps "not entered" apart from 0. Others take the
        // shortest digits that read back as the same number, such as 72.5.
        return row.score.isNull() ? QString()
                                  : QString::number(row.score.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
}

QVariant CustSatModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral("Rpt/Cell");
    case 1:
        return QStringLiteral("Description");
    case 2:
        return QStringLiteral("Score/Count");
    }
    return QVariant();
}

Qt::ItemFlags CustSatModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == kScoreColumn ? shown | Qt::ItemIsEditable : shown;
}

bool CustSatModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != kScoreColumn || index.row() >= m_rows.size())
        return false;
    CustSatRow& row = m_rows[index.row()];
    QVariant score;
    QString error;
    // Whether a fraction is accepted depends on the row's description.
    if (!ParseCustSatScore(value.toString(), CustSatTakesFraction(row.description), &score, &error)) {
        m_ui.showMessage(error, MessageIcon::Exclamation);
        return false;
    }
    // The database comes first: if the write fails, the list still holds the old score and the
    // grid goes on showing it.
    const ExecResult r = WriteCustSatScore(row.obs, score);
    if (!r) {
        m_ui.showMessage(r.error, MessageIcon::Exclamation);
        return false;
    }
    row.score = score;
    emit dataChanged(index, index);
    return true;
}

} // namespace qz
