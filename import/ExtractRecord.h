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
    // Some values are long texts held in UTF-8 (QByteArray values, see LongLine).
    bool longTexts = false;

    int fieldCount() const { return int(fieldStarts.size()); }
    // Field `column` (1-based) as split from the line, untrimmed; empty when there is none.
    QStringView field(int column) const;
    // A converted extract column's value as text the way the rules read it: the trimmed
    // field, "NULL" for no value. `column` is 1-based; valid after a conversion that passed.
    QString valueText(int column) const;
    void clear();
};

// A line of many megabytes (a list of employer ids, above all) read without its text being
// held twice over: each long field stays in the UTF-8 bytes it has in the file, its place in
// the line's text taken by a short stand-in, and restore() puts the bytes, as QByteArray
// values, where the conversion put the stand-in. So a long text is held once from the file
// to the insert. Only fields whose text goes to the tables as it is take this way.
struct LongLine {
    QString text;              // the line, each long field replaced by its stand-in
    QVector<int> columns;      // the long fields' columns (1-based)
    QVector<QByteArray> bytes; // their texts in UTF-8

    // Lines of more bytes than this are read as a LongLine when they allow it.
    static constexpr qsizetype kLongLine = 64 * 1024;

    // The whole line as text.
    QString wholeText() const;
    // The bytes of the long texts.
    qsizetype longBytes() const
    {
        qsizetype n = 0;
        for (const QByteArray& b : bytes)
            n += b.size();
        return n;
    }
    // Splits the bytes of a line (valid UTF-8 without zero bytes, apostrophes removed). False,
    // `line` left as it is, when the line must be read as text after all: none of its fields
    // is long, or one is long that is not a text the rules leave as it is (a column with a
    // length limit, one read as a number, date or code), that has blanks at either end or
    // holds "null". On success `line`'s storage may be taken by the longest field.
    static bool Split(QByteArray& line, const ExtractLayout& layout, LongLine* out);
    // Puts the long texts in place of their stand-ins in the record's rows.
    void restore(ExtractRecord* record) const;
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
