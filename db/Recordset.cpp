/*
 * Runs a SELECT through Qt's SQL classes and copies the whole result into memory, so that reading
 * it later needs no live query. open() fills the names, types and rows, value() reads them at the
 * current position, and OpenRecordset wraps open() for the global connection and shows a failure
 * to the user. FigureText then turns a single value into text.
 */
#include "db/Recordset.h"

#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sql.h>
#include <sqlext.h>

namespace qz {

int FieldTypeFromSqlType(int sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        return adVarChar;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return adLongVarChar;
    case SQL_SMALLINT:
    case SQL_TINYINT:
        return adSmallInt;
    case SQL_INTEGER:
        return adInteger;
    case SQL_BIGINT:
        return adBigInt;
    case SQL_REAL:
        return adSingle;
    // In ODBC, SQL_FLOAT is double precision despite its name; SQL_REAL is the single one.
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return adDouble;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return adNumeric;
    case SQL_BIT:
        return adBoolean;
    // SQL_DATE and SQL_TIMESTAMP are the ODBC 2 codes, the SQL_TYPE_ forms those of ODBC 3; both
    // are accepted.
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return adDBDate;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return adDBTimeStamp;
    default:
        return adVarChar;
    }
}

bool Recordset::open(Connection& conn, const QString& sql, const QVariantList& params, QString* error)
{
    // Old rows go before anything can fail, so a failed open leaves the recordset closed and
    // empty.
    close();
    if (!conn.isOpen()) {
        if (error)
            *error = conn.closedText();
        return false;
    }
    {
        QSqlQuery q(conn.database());
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        if (ok) {
            // Values bind by position, so `params` must follow the order of the placeholders.
            for (const QVariant& v : params)
                q.addBindValue(v);
            ok = q.exec();
        }
        if (!ok) {
            const QSqlError e = q.lastError();
            const QString text = conn.failureText(q, e.databaseText().isEmpty() ? e.text() : e.databaseText());
            if (error)
                *error = text;
            return false;
        }
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            m_names << rec.fieldName(i);
            m_types << FieldTypeFromSqlType(rec.field(i).typeID());
        }
        while (q.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            m_rows << row;
        }
    }
    m_open = true;
    m_pos = 0;
    return true;
}

void Recordset::close()
{
    m_open = false;
    m_pos = 0;
    m_names.clear();
    m_types.clear();
    m_rows.clear();
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int column) const
{
    if (eof())
        return QVariant();
    // QList::value() gives an invalid QVariant for a column out of range, including the -1 that
    // fieldIndex() returns for an unknown name.
    return m_rows[m_pos].value(column);
}

QVariant Recordset::value(const QString& name) const
{
    return value(fieldIndex(name));
}

void OpenRecordset(UserInterface& ui, const QString& sql, Recordset& rs, double& count, const QVariantList& params)
{
    QString error;
    if (!rs.open(G().gConn, sql, params, &error)) {
        ui.showMessage(error, MessageIcon::Exclamation);
        return;
    }
    if (!rs.eof())
        count = rs.recordCount();
}

QString FigureText(const QVariant& value, const QString& nullText)
{
    if (value.isNull())
        return nullText;
    bool number = false;
    // Text that reads as a number is converted too: "12.50" becomes "12.5" and "007" becomes "7".
    const double d = value.toDouble(&number);
    return number ? QString::number(d, 'g', 15) : value.toString();
}

} // namespace qz
