#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace qz {

class Connection;

// What the conversion of an extract record needs to know of the signed-in population's
// master table, taken once per import.
struct ExtractLayout {
    QString population;      // gPopType: "1" job seekers, "2" job openings
    int fieldCount = 0;      // gSourceFieldCount: extract columns, 81 or 9
    QVector<int> typeCodes;  // per extract column, the access-layer type code (gSourceFields)
    QVector<int> maxLengths; // per extract column, the most characters a text column holds; 0 = any
    // Per extract column, the largest whole number the column holds on either back end (the
    // smallest is -limit - 1); 0 for a column of another kind.
    QVector<qlonglong> wholeLimits;
    QString state; // gState

    bool isJobSeekers() const { return population == QLatin1String("1"); }

    // The layout of the signed-in population from the program values (gPopType,
    // gSourceFieldCount, gSourceFields, gState) and the text lengths and whole-number
    // ranges of the master table's columns on `conn` (on the desktop database from the
    // type names the columns are declared with, which are the server's). False with the
    // database's text when the table cannot be read.
    static bool Load(Connection& conn, ExtractLayout* layout, QString* error);
};

// One converted extract record: the values of its master row and of its record-table rows,
// typed (whole numbers as qlonglong, amounts as double, texts as QString, dates as QDate,
// Null as an invalid QVariant) and in the tables' column order.
struct ExtractRecord {
    // Master columns 1 to 89 (population 1: extract columns, state, subpop, spopnum, pop,
    // RandNo, filled-column count, Age, rgdate) or 1 to 15 (population 2). The import adds
    // population 1's columns 90 to 101.
    QVariantList master;
    QVariantList rowA; // tblETA9002A (population 1): 52 values
    QVariantList rowB; // tblETA9002B: 75 values, for a veteran or transitioning service member only
    QVariantList rowE; // tblETA9002E (population 2): 35 values, when the SOC code names a group
    // The record's line with "null" removed, and where each of its fields lies in it.
    QString text;
    QVector<qsizetype> fieldStarts;
    QVector<qsizetype> fieldLengths;

    int fieldCount() const { return int(fieldStarts.size()); }
    // Field `column` (1-based) as split from the line, untrimmed; empty when there is none.
    QStringView field(int column) const;
    // A converted extract column's value as text the way the rules read it: the trimmed
    // field, "NULL" for no value. `column` is 1-based; valid after a conversion that passed.
    QString valueText(int column) const;
    void clear();
};

// Converts one extract record. `line` is the file line with apostrophes and surrounding
// blanks removed; `randNo` the record's random number. Returns true when the record is
// rejected, with `message` set to "error in column #", the column, the rejection text,
// " : " and a description; false with the converted values in `record` (message empty).
// Never throws and writes nothing to the database: the caller inserts the rows.
bool ConvertExtractRecord(const QString& line, qint64 randNo, const ExtractLayout& layout, ExtractRecord* record,
                          QString* message);

// True when `typeCode` is one of the text codes 200 to 203.
bool IsTextType(int typeCode);

} // namespace qz
