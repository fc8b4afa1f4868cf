#pragma once

#include "eta9002/CustSatScores.h"

#include <QAbstractTableModel>

namespace qz {

class UserInterface;

// The customer satisfaction rows as a grid: "Rpt/Cell", "Description", "Score/Count". Only
// the score is editable; an edit is parsed and stored in its row of tblETA9002A at once.
// A refused text or a failed write is shown through the user interface and changes
// nothing.
class CustSatModel : public QAbstractTableModel {
public:
    explicit CustSatModel(UserInterface& ui, QObject* parent = nullptr);

    // Reads the rows; false with the database's text in `*error` (the grid is then empty).
    bool load(QString* error);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static constexpr int kScoreColumn = 2;

private:
    UserInterface& m_ui;
    QVector<CustSatRow> m_rows;
};

} // namespace qz
