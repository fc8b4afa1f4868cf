#pragma once

#include "base/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace qz {

class UserInterface;

// Access-layer type codes of a column, as the rest of the system compares them.
enum FieldType : int {
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adBoolean = 11,
    adBigInt = 20,
    adNumeric = 131,
    adDBDate = 133,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
};

// Type code of a column from the ODBC SQL type its driver reports. Every character type,
// narrow or wide, is a single-byte text type here, so both back ends answer alike.
int FieldTypeFromSqlType(int sqlType);

// The rows of a SELECT, fetched whole: gone through from the first on (all of them at once
// in rows()), with a record count and an end-of-file test. Copies are independent clones.
class Recordset {
public:
    // Runs the statement on the connection; false with the database's text in `*error`.
    bool open(Connection& conn, const QString& sql, const QVariantList& params = {}, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_open; }

    int recordCount() const { return int(m_rows.size()); }
    bool eof() const { return !m_open || m_pos >= m_rows.size(); }

    void moveFirst() { m_pos = 0; }
    void moveNext()
    {
        if (m_pos < m_rows.size())
            ++m_pos;
    }

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int column) const { return m_names.value(column); }
    int fieldType(int column) const { return m_types.value(column); }
    // Column number of a name, compared without regard to case; -1 when absent.
    int fieldIndex(const QString& name) const;

    // Values of the current row. Reading past the end gives an invalid QVariant.
    QVariant value(int column) const;
    QVariant value(const QString& name) const;

    const QVector<QVariantList>& rows() const { return m_rows; }

private:
    bool m_open = false;
    qsizetype m_pos = 0;
    QStringList m_names;
    QVector<int> m_types;
    QVector<QVariantList> m_rows;
};

// Opens the rows of `sql` on gConn. `count` receives the number of rows when there is at
// least one and is left alone for an empty result. An error shows its text (exclamation
// icon) and leaves `rs` not open, `count` untouched.
void OpenRecordset(UserInterface& ui, const QString& sql, Recordset& rs, double& count,
                   const QVariantList& params = {});

// A figure read from a recordset as a table of figures stores it: `nullText` for Null, a
// number in a fixed form whatever the locale (plain digits, a point before a fraction, at
// most 15 significant digits, no trailing zeros), anything else as it is. The server's
// driver hands exact numbers over as text; both come out alike.
QString FigureText(const QVariant& value, const QString& nullText);

} // namespace qz
