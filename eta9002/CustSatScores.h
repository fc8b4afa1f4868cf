#pragma once

#include "base/Connection.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace qz {

// One customer satisfaction row of tblETA9002A (spopnum 99): its line number among the
// 9002C customer satisfaction lines, its report cell, its description and the score or
// count the user entered (Null when none).
struct CustSatRow {
    int obs = 0;
    QString cell;
    QString description;
    QVariant score;
};

// The customer satisfaction rows in line order. False with the database's text in `*error`.
bool ReadCustSatRows(QVector<CustSatRow>* rows, QString* error);

// The score typed for a row: a whole number, 0 or more, or nothing at all (an empty text,
// stored as Null). False with a message for the user when the text is neither.
bool ParseCustSatScore(const QString& text, QVariant* score, QString* error);

// Stores the score of the customer satisfaction row of line `obs`.
ExecResult WriteCustSatScore(int obs, const QVariant& score);

} // namespace qz
