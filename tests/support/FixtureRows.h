#pragma once

// Writing and reading fixture rows by column name on either back end, for the tests of
// the steps that follow an extract load (sub-populations, duplicates, sample).
#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"

#include <QDate>
#include <QPair>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace qz::test {

using ColumnValues = QVector<QPair<QString, QVariant>>;

// A column name quoted the way the current back end needs it, whatever it holds.
inline QString Quoted(const QString& column)
{
    return Dialect::current().name(column, Dialect::Quote::Always);
}

// A date written as yyyy-mm-dd, as a column value.
inline QVariant IsoDate(const char* iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// Inserts one row with the given columns; columns left out keep their default. A value
// that is not valid is left out too, so it stays Null.
inline void InsertRow(const QString& table, const ColumnValues& values)
{
    QStringList names, marks;
    QVariantList params;
    for (const auto& [name, value] : values) {
        if (!value.isValid())
            continue;
        names << Quoted(name);
        marks << QStringLiteral("?");
        params << value;
    }
    const ExecResult r = G().gConn.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                                               .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                           params);
    ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
}

// Runs a statement that must succeed.
inline void Exec(const QString& sql)
{
    const ExecResult r = G().gConn.execute(sql);
    ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
}

// The rows of a query, each column as text ("<null>" for Null), for comparisons that
// read the same on both back ends.
inline QVector<QStringList> Rows(const QString& sql, const QVariantList& params = {})
{
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn, sql, params, &error)) << sql.toStdString() << ": " << error.toStdString();
    QVector<QStringList> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            if (v.isNull())
                row << QStringLiteral("<null>");
            else if (v.typeId() == QMetaType::Double && v.toDouble() == double(v.toLongLong()))
                row << QString::number(v.toLongLong());
            else
                row << v.toString();
        }
        rows << row;
    }
    return rows;
}

// The first column of a query's first row, as text.
inline QString Value(const QString& sql, const QVariantList& params = {})
{
    const QVector<QStringList> rows = Rows(sql, params);
    return rows.isEmpty() ? QString() : rows.first().value(0);
}

// Every row of a table, RandNo aside (it is random), as text with the same form on both
// back ends; sorted in code-point order. `where` is appended to the statement as it is.
inline QStringList TableDump(const QString& table, const QString& where = QString())
{
    QSqlQuery q(G().gConn.database());
    EXPECT_TRUE(q.exec(QStringLiteral("select * from ") + table + where)) << table.toStdString();
    QStringList lines;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QStringList cells;
        for (int i = 0; i < rec.count(); ++i) {
            if (rec.fieldName(i).compare(QLatin1String("randno"), Qt::CaseInsensitive) == 0)
                continue;
            const QVariant v = q.value(i);
            if (v.isNull())
                cells << QStringLiteral("<null>");
            else if (v.metaType().id() == QMetaType::QDate)
                cells << v.toDate().toString(Qt::ISODate);
            else if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float)
                cells << QString::number(v.toDouble(), 'g', 15);
            else
                cells << v.toString();
        }
        lines << cells.join(QLatin1Char('|'));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace qz::test
