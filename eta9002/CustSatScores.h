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

// Whether the row of `description` holds a score or a rate ("... - ACSI Score",
// "... - Response Rate"), which may have a fraction, rather than a count of people.
bool CustSatTakesFraction(const QString& description);

// The value typed for a row: a number 0 or more (a whole number on a count row, one with
// a fraction such as 78.5 allowed on a score or rate row, CustSatTakesFraction), or
// nothing at all (an empty text, stored as Null). False with a message for the user when
// the text is neither.
bool ParseCustSatScore(const QString& text, bool fraction, QVariant* score, QString* error);

// Stores the score of the customer satisfaction row of line `obs`.
ExecResult WriteCustSatScore(int obs, const QVariant& score);

} // namespace qz
