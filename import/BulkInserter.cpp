#include "import/BulkInserter.h"

#include "base/Connection.h"
#include "db/Recordset.h"

#include <QDate>

#include <langinfo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qz {

BindKind BindKindForType(int typeCode)
{
    switch (typeCode) {
    case adSmallInt:
    case adInteger:
    case adBigInt:
    case adBoolean:
        return BindKind::Integer;
    case adSingle:
    case adDouble:
    case adNumeric:
        return BindKind::Real;
    case adDBDate:
    case adDBTimeStamp:
        return BindKind::Date;
    default:
        return BindKind::Text;
    }
}

namespace {

// A text field of a row literal that is itself an element of an array literal, quoted at
// both levels in one pass: within the row a text is quoted with `"` and its `"` and `\`
// are escaped with `\`; within the array every `"` and `\` of the row is escaped again.
// So the field's quotes become `\"`, a `"` of the text `\\\"` and a `\` of the text
// `\\\\`, and no text reads as Null or as part of either literal's syntax.
void appendRowField(QString& out, QStringView text)
{
    out += QLatin1StringView("\\\"");
    const QChar* p = text.data();
    const QChar* const end = p + text.size();
    const QChar* from = p;
    for (; p < end; ++p) {
        if (*p == QLatin1Char('"') || *p == QLatin1Char('\\')) {
            out.append(from, p - from);
            out += QLatin1StringView("\\\\\\");
            out += *p;
            from = p + 1;
        }
    }
    out.append(from, end - from);
    out += QLatin1StringView("\\\"");
}

// Whether the driver takes narrow texts as UTF-8 as they are: it reads them in the encoding
// of the program's locale.
bool narrowTextIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "UTF8") == 0);
}

bool holdsUtf8Text(const QVariantList& row)
{
    for (const QVariant& v : row)
        if (v.typeId() == QMetaType::QByteArray)
            return true;
    return false;
}

// The most bytes of a long text the server's driver is handed at a time (see insertPiecedRow).
constexpr qsizetype kTextPiece = 256 * 1024;

bool isTextAbovePiece(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray && static_cast<const QByteArray*>(v.constData())->size() > kTextPiece;
}

bool holdsTextAbovePiece(const QVariantList& row)
{
    return std::any_of(row.begin(), row.end(), isTextAbovePiece);
}

// Where the piece of UTF-8 `text` that starts at `from` ends: at most kTextPiece bytes on, and
// never within a character.
qsizetype pieceEnd(const QByteArray& text, qsizetype from)
{
    qsizetype end = qMin(from + kTextPiece, text.size());
    while (end < text.size() && end > from + 1 && (uchar(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// Writes `text` as UTF-8 at `out` (room for three bytes a character) and returns the end. A
// lone surrogate becomes U+FFFD, as Qt's own conversion does.
char* Utf8Encode(QStringView text, char* out)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    auto put = [&out](char32_t c) {
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xc0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            *out++ = char(0xe0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        } else {
            *out++ = char(0xf0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3f));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        }
    };
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u >= 0xd800 && u < 0xdc00 && p < end && *p >= 0xdc00 && *p < 0xe000) {
            put(0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*p++) - 0xdc00));
        } else if (u >= 0xd800 && u < 0xe000) {
            put(0xfffd);
        } else {
            put(u);
        }
    }
    return out;
}

// The bytes of `text` in UTF-8 (a lone surrogate counts as the three of U+FFFD).
qsizetype Utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (u >= 0xd800 && u < 0xdc00 && p < end && *p >= 0xdc00 && *p < 0xe000) {
            bytes += 4;
            ++p;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// Whole numbers and dates are written straight into the literal: formatting them through
// QString would allocate for every value.
void appendInteger(QString& out, qlonglong n)
{
    char digits[24];
    char* p = digits + sizeof(digits);
    unsigned long long u = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
        *--p = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0)
        *--p = '-';
    out += QLatin1StringView(p, digits + sizeof(digits) - p);
}

void appendDate(QString& out, const QDate& d)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    const char text[10] = {char('0' + year / 1000 % 10),
                           char('0' + year / 100 % 10),
                           char('0' + year / 10 % 10),
                           char('0' + year % 10),
                           '-',
                           char('0' + month / 10),
                           char('0' + month % 10),
                           '-',
                           char('0' + day / 10),
                           char('0' + day % 10)};
    out += QLatin1StringView(text, 10);
}

// Text room a column keeps between calls; more, taken by a long text, is given back.
constexpr size_t kKeptTextRoom = 4 * 1024 * 1024;

} // namespace

// The statements and, per column, the buffer of its values for one call.
struct BulkInserter::Buffers {
    explicit Buffers(Connection& conn) : statement(conn), rowStatement(conn) {}

    DriverStatement statement; // prepared rows: the insert of one row; a row array: the unnest
    std::vector<ParameterColumn> columns;
    QString rowArray; // the rows of a call as an array of the table's row type
    // A row array: the insert of one row, for a row with texts held in UTF-8, its values
    // bound one by one as the prepared rows bind them.
    DriverStatement rowStatement;
    QString rowInsert; // its statement, prepared when first needed
    QString insertHead; // "insert into <table> " with the column list when one is named
    DriverLength rowArrayLength = 0;

    // Runs `statement`, whose parameters are bound, for `rows` rows; a row the database
    // refuses fails the call. The room a long text took goes back at once rather than
    // staying for the rest of the load.
    bool execute(DriverStatement& statement, int rows, const QString& table, QString* error)
    {
        bool refused = false;
        QString text;
        const bool ok = statement.executeRows(rows, &refused, &text);
        for (ParameterColumn& col : columns) {
            if (col.encoded.capacity() > kKeptTextRoom)
                std::vector<char>().swap(col.encoded);
            if (col.text.capacity() > kKeptTextRoom)
                std::vector<char>().swap(col.text);
        }
        if (!ok && error)
            *error = refused ? QStringLiteral("A row of the insert into %1 was refused.").arg(table) : text;
        return ok;
    }
};

BulkInserter::BulkInserter(Connection& conn, const QString& table, const Engine& engine, int rowsPerCall, int columns)
    : m_conn(conn), m_table(table), m_engine(engine), m_rowsPerCall(qMax(1, rowsPerCall)), m_columns(columns)
{}

BulkInserter::~BulkInserter() = default;

bool BulkInserter::prepare(QString* error)
{
    m_buffers.reset();
    {
        RowReader columns(m_conn, QStringLiteral("select * from ") + m_table + QStringLiteral(" where 1 = 0"));
        if (!columns.ok()) {
            if (error)
                *error = columns.error();
            return false;
        }
        m_kinds.clear();
        m_names.clear();
        m_tableColumns = columns.columnCount();
        const int written = m_columns > 0 ? qMin(m_columns, m_tableColumns) : m_tableColumns;
        for (int i = 0; i < written; ++i) {
            m_kinds << BindKindForType(FieldTypeFromSqlType(columns.columnType(i)));
            m_names << columns.columnName(i);
        }
    }
    auto buffers = std::make_unique<Buffers>(m_conn);
    buffers->columns.resize(size_t(columnCount()));
    // Whole rows go without a column list, by position, as the master tables expect; a row
    // of the first columns names them.
    QString head = QStringLiteral("insert into ") + m_table + QLatin1Char(' ');
    QString names;
    if (m_columns > 0) {
        const Dialect& dialect = m_engine.dialect();
        for (int c = 0; c < columnCount(); ++c) {
            if (c)
                names += QLatin1Char(',');
            names += dialect.name(m_names[c]);
        }
        head += QLatin1Char('(') + names + QStringLiteral(") ");
    }
    // One row's values, bound one by one.
    QString row = QStringLiteral("(");
    for (int c = 0; c < columnCount(); ++c)
        row += c ? QStringLiteral(",?") : QStringLiteral("?");
    row += QLatin1Char(')');
    if (m_engine.bulkLoad() == Engine::BulkLoad::RowArray) {
        if (!buffers->statement.prepare(head + QStringLiteral("select ") + (m_columns > 0 ? names : QStringLiteral("*"))
                                            + QStringLiteral(" from unnest(?::") + m_table + QStringLiteral("[])"),
                                        error))
            return false;
        buffers->rowInsert = head + QStringLiteral("values ") + row;
        buffers->insertHead = head;
    } else {
        // The desktop driver keeps a statement compiled between executions only when the
        // statement reads rows, which it tells by the first word; any other statement it
        // compiles again for every row of a parameter array. An insert that starts with a
        // common table expression counts as reading, so it is compiled once and each row
        // of the array only binds its values and runs it.
        if (!buffers->statement.prepare(
                QStringLiteral("with bulk_rows as (select 1) ") + head + QStringLiteral("values ") + row, error))
            return false;
    }
    m_buffers = std::move(buffers);
    m_connectionName = m_conn.connectionName();
    return true;
}

bool BulkInserter::flush(QString* error, QVector<QVariantList>* spent)
{
    const int total = pendingRows();
    bool ok = true;
    for (const QVariantList& row : std::as_const(m_pending)) {
        if (row.size() != columnCount()) {
            if (error)
                *error = QStringLiteral("A row for %1 has %2 values; %3 are written.")
                             .arg(m_table, QString::number(row.size()), QString::number(columnCount()));
            ok = false;
            break;
        }
    }
    if (ok && total > 0 && !m_buffers) {
        if (error)
            *error = QStringLiteral("The insert into %1 is not prepared.").arg(m_table);
        ok = false;
    }
    if (ok && total > 0 && (m_conn.connectionName() != m_connectionName || !m_conn.isOpen())) {
        // The statements belong to the connection they were prepared on.
        if (error)
            *error = QStringLiteral("The database connection was closed or replaced during the insert into %1.")
                         .arg(m_table);
        ok = false;
    }
    for (int done = 0; ok && done < total;) {
        const int rows = qMin(m_rowsPerCall, total - done);
        if (rows == 1 && holdsUtf8Text(m_pending[done])) {
            if (m_engine.bulkLoad() != Engine::BulkLoad::RowArray)
                ok = insertUtf8Row(done, error, m_buffers->statement);
            else if (narrowTextIsUtf8() && holdsTextAbovePiece(m_pending[done]))
                ok = insertPiecedRow(done, error);
            else if (narrowTextIsUtf8())
                ok = prepareRowInsert(error) && insertUtf8Row(done, error, m_buffers->rowStatement);
            else
                ok = unnestRows(done, rows, error);
        } else {
            ok = m_engine.bulkLoad() == Engine::BulkLoad::RowArray ? unnestRows(done, rows, error)
                                                                   : addRows(done, rows, error);
        }
        done += rows;
    }
    if (spent && spent->isEmpty())
        spent->swap(m_pending);
    else if (spent)
        spent->append(std::move(m_pending));
    m_pending.clear();
    m_laidOut = 0;
    return ok;
}

// A row array's insert of one row, prepared on its first use.
bool BulkInserter::prepareRowInsert(QString* error)
{
    return m_buffers->rowStatement.isPrepared() || m_buffers->rowStatement.prepare(m_buffers->rowInsert, error);
}

// Lays the values of rows firstRow to firstRow + rows - 1 out in the columns' buffers.
void BulkInserter::layOutArrays(int firstRow, int rows)
{
    Buffers& b = *m_buffers;
    const auto& pending = std::as_const(m_pending);
    const int columns = columnCount();
    // Element i of a column's buffer belongs to the i-th row of the call. The values are read
    // row by row, in the order they lie in memory, each to its column's buffer; a call's rows
    // read column by column would each be fetched from memory again for every column.
    for (int c = 0; c < columns; ++c)
        b.columns[size_t(c)].sizeFor(m_kinds[c], size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const QVariantList& row = pending[firstRow + i];
        for (int c = 0; c < columns; ++c) {
            ParameterColumn& col = b.columns[size_t(c)];
            const QVariant& v = row[c];
            switch (m_kinds[c]) {
            case BindKind::Integer:
            case BindKind::Real:
            case BindKind::Date:
                col.setValue(size_t(i), m_kinds[c], v);
                break;
            case BindKind::Text:
                // Texts go as UTF-8 ended by a zero, which the driver hands to the database
                // as they are; wide texts would be converted and copied value by value. The
                // texts are encoded once, one after another, and then laid out at the
                // longest one's width.
                if (v.isNull()) {
                    col.indicator[size_t(i)] = kDriverNull;
                } else {
                    const qsizetype start = qsizetype(col.encoded.size());
                    QString converted;
                    const QString& s = v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData())
                                                                        : (converted = v.toString());
                    // Room for the worst case, or for a long text exactly what it needs (and
                    // the zero that ends it when it goes alone).
                    const qsizetype room = (s.size() > kLongestArrayText ? Utf8Size(s) : s.size() * 3) + 1;
                    col.encoded.resize(size_t(start + room));
                    char* end = Utf8Encode(s, col.encoded.data() + start);
                    col.encoded.resize(size_t(end - col.encoded.data()));
                    col.indicator[size_t(i)] = kDriverEndedText;
                    col.longest = qMax(col.longest, qsizetype(col.encoded.size()) - start);
                }
                col.ends[size_t(i)] = qsizetype(col.encoded.size());
                break;
            }
        }
    }
}

void BulkInserter::layOutAhead()
{
    m_laidOut = 0;
    const int rows = qMin(m_rowsPerCall, pendingRows());
    if (!m_buffers || rows == 0 || (rows == 1 && holdsUtf8Text(m_pending[0])))
        return;
    for (int i = 0; i < rows; ++i)
        if (m_pending[i].size() != columnCount())
            return; // flush() reports the row
    layOut(0, rows);
    m_laidOut = rows;
}

// Lays a call's rows out, unless layOutAhead() laid out these very rows.
void BulkInserter::layOutCall(int firstRow, int rows)
{
    const bool laidOut = firstRow == 0 && m_laidOut == rows;
    m_laidOut = 0;
    if (!laidOut)
        layOut(firstRow, rows);
}

void BulkInserter::layOut(int firstRow, int rows)
{
    if (m_engine.bulkLoad() == Engine::BulkLoad::RowArray)
        layOutRowArray(firstRow, rows);
    else
        layOutArrays(firstRow, rows);
}

bool BulkInserter::addRows(int firstRow, int rows, QString* error)
{
    layOutCall(firstRow, rows);
    Buffers& b = *m_buffers;
    const int columns = columnCount();
    DriverStatement& statement = b.statement;
    for (int c = 0; c < columns; ++c) {
        ParameterColumn& col = b.columns[size_t(c)];
        bool bound = true;
        const int number = c + 1;
        if (m_kinds[c] != BindKind::Text) {
            bound = statement.bindValues(number, col, m_kinds[c], error);
        } else if (rows == 1) {
            // One row, a long text above all, binds its encoding as it is: no second copy.
            col.encoded.push_back(0);
            bound = statement.bindText(number, col.encoded.data(), col.encoded.size(), col.longest,
                                       col.indicator.data(), TextFor::Text, error);
        } else {
            const size_t width = size_t(col.longest) + 1;
            col.text.assign(size_t(rows) * width, 0);
            for (int i = 0; i < rows; ++i) {
                const qsizetype start = i ? col.ends[i - 1] : 0;
                std::memcpy(col.text.data() + size_t(i) * width, col.encoded.data() + start,
                            size_t(col.ends[i] - start));
            }
            bound = statement.bindText(number, col.text.data(), width, col.longest, col.indicator.data(), TextFor::Text,
                                       error);
        }
        if (!bound)
            return false;
    }
    return b.execute(statement, rows, m_table, error);
}

// Writes row `at` alone, its values bound one by one on `statement` (a statement of one row),
// a text held in UTF-8 from where it lies: the driver takes it as the C string it is (it
// holds no zero byte), without a copy. The other values are bound as addRows binds them,
// except that the server reads a number from the text a row array would give it. The
// columns in `unbound` have no parameter: the statement gives them their values.
bool BulkInserter::insertUtf8Row(int at, QString* error, DriverStatement& statement, const QList<int>& unbound)
{
    Buffers& b = *m_buffers;
    const QVariantList& row = m_pending[at];
    const bool server = m_engine.bulkLoad() == Engine::BulkLoad::RowArray;
    int number = 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (unbound.contains(c))
            continue;
        ParameterColumn& col = b.columns[size_t(c)];
        col.indicator.resize(1);
        DriverLength& indicator = col.indicator[0];
        const QVariant& v = row[c];
        ++number;
        bool ok = !v.isNull();
        auto bindText = [&](QByteArray text, TextFor textFor) {
            indicator = ok ? kDriverEndedText : kDriverNull;
            col.encoded.assign(text.constData(), text.constData() + text.size() + 1);
            return statement.bindText(number, col.encoded.data(), col.encoded.size(), text.size(), col.indicator.data(),
                                      textFor, error);
        };
        bool bound = true;
        switch (m_kinds[c]) {
        case BindKind::Real:
            if (server) {
                const double d = ok ? v.toDouble(&ok) : 0;
                ok = ok && std::isfinite(d);
                bound = bindText(ok ? QByteArray::number(d, 'g', 17) : QByteArray(), TextFor::Number);
                break;
            }
            [[fallthrough]];
        case BindKind::Integer:
        case BindKind::Date:
            col.sizeFor(m_kinds[c], 1);
            col.setValue(0, m_kinds[c], v);
            bound = statement.bindValues(number, col, m_kinds[c], error);
            break;
        case BindKind::Text:
            if (v.typeId() == QMetaType::QByteArray) {
                const QByteArray& bytes = *static_cast<const QByteArray*>(v.constData());
                indicator = kDriverEndedText;
                bound = statement.bindText(number, const_cast<char*>(bytes.constData()), size_t(bytes.size()) + 1,
                                           bytes.size(), col.indicator.data(), TextFor::Text, error);
            } else {
                bound = bindText(ok ? v.toString().toUtf8() : QByteArray(), TextFor::Text);
            }
            break;
        }
        if (!bound)
            return false;
    }
    return b.execute(statement, 1, m_table, error);
}

// A server row with a text longer than a piece: the driver copies a parameter whole, and its
// connection copies the copy whole again into what it sends, so such a text goes to a temporary
// table a piece at a time and the row's insert puts the pieces together. The row the table
// gets is the one insertUtf8Row writes; a failure is the row's failure.
bool BulkInserter::insertPiecedRow(int at, QString* error)
{
    const QVariantList& row = m_pending[at];
    const QString pieces = QStringLiteral("pg_temp.long_text_pieces");
    QList<int> pieced;
    QString values;
    for (int c = 0; c < columnCount(); ++c) {
        if (c)
            values += QLatin1Char(',');
        if (!isTextAbovePiece(row[c])) {
            values += QLatin1Char('?');
            continue;
        }
        pieced << c;
        values += QStringLiteral("(select string_agg(piece, '' order by n) from ") + pieces
                  + QStringLiteral(" where col = ") + QString::number(c) + QLatin1Char(')');
    }
    auto run = [&](const QString& sql, QString* failure) {
        DriverStatement statement(m_conn);
        return statement.prepare(sql, failure) && statement.execute(failure);
    };
    bool ok = run(QStringLiteral("create temporary table if not exists ") + pieces
                      + QStringLiteral(" (col integer, n integer, piece text)"),
                  error)
              && run(QStringLiteral("truncate ") + pieces, error);
    if (ok) {
        DriverStatement put(m_conn);
        std::int32_t column = 0, n = 0;
        DriverLength length = 0;
        ok = put.prepare(QStringLiteral("insert into ") + pieces + QStringLiteral(" values (?, ?, ?)"), error)
            && put.bindInteger(1, &column, error) && put.bindInteger(2, &n, error);
        for (int c : std::as_const(pieced)) {
            const QByteArray& text = *static_cast<const QByteArray*>(row[c].constData());
            column = c;
            n = 0;
            for (qsizetype from = 0; ok && from < text.size(); ++n) {
                const qsizetype end = pieceEnd(text, from);
                length = DriverLength(end - from);
                ok = put.bindText(3, const_cast<char*>(text.constData() + from), size_t(length), length, &length,
                                  TextFor::Text, error)
                    && put.execute(error);
                from = end;
            }
        }
    }
    if (ok) {
        {
            DriverStatement insert(m_conn);
            ok = insert.prepare(m_buffers->insertHead + QStringLiteral("values (") + values + QLatin1Char(')'), error)
                && insertUtf8Row(at, error, insert, pieced);
        }
        // The pieces go at once (after a failure within a transaction, with its rollback).
        QString clearing;
        const bool cleared = run(QStringLiteral("truncate ") + pieces, &clearing);
        if (ok && !cleared && error)
            *error = clearing;
        ok = ok && cleared;
    }
    return ok;
}

// Writes rows firstRow to firstRow + rows - 1 into the buffer's row array.
void BulkInserter::layOutRowArray(int firstRow, int rows)
{
    Buffers& b = *m_buffers;
    const auto& pending = std::as_const(m_pending);
    // An array of the table's row type: {"(v1,v2,...)","(...)"}. A text field is quoted
    // within its row, and each row is quoted within the array; Null is an empty field, and
    // the columns after those written are Null.
    QString& a = b.rowArray;
    a.resize(0); // keeps the room of earlier calls
    if (rows == 1) {
        // A row alone may hold a long text: room for it at once, not grown step by step to
        // up to twice its size.
        qsizetype room = 16 + 4 * qsizetype(m_tableColumns);
        for (const QVariant& v : pending[firstRow])
            if (v.metaType().id() == QMetaType::QString)
                room += 2 * v.toString().size();
        if (room > a.capacity())
            a.reserve(room);
    }
    a += QLatin1Char('{');
    for (int i = 0; i < rows; ++i) {
        if (i)
            a += QLatin1Char(',');
        a += QStringLiteral("\"(");
        const QVariantList& values = pending[firstRow + i];
        for (int c = 0; c < m_tableColumns; ++c) {
            if (c)
                a += QLatin1Char(',');
            if (c >= columnCount())
                continue;
            const QVariant& v = values[c];
            // The converter's own value types are read in place: this loop runs for every
            // value of the load, and the general conversions cost more than the writing.
            const int type = v.typeId();
            if (type == QMetaType::UnknownType)
                continue; // Null
            if (type == QMetaType::QString && m_kinds[c] == BindKind::Text) {
                appendRowField(a, *static_cast<const QString*>(v.constData()));
                continue;
            }
            if (m_kinds[c] == BindKind::Integer && (type == QMetaType::LongLong || type == QMetaType::Int)) {
                appendInteger(a,
                              type == QMetaType::Int ? *static_cast<const int*>(v.constData())
                                                     : *static_cast<const qlonglong*>(v.constData()));
                continue;
            }
            if (v.isNull())
                continue;
            bool ok = true;
            switch (m_kinds[c]) {
            case BindKind::Integer: {
                const qlonglong n = v.toLongLong(&ok);
                if (ok)
                    appendInteger(a, n);
                break;
            }
            case BindKind::Real: {
                const double d = v.toDouble(&ok);
                if (ok && std::isfinite(d))
                    a += QString::number(d, 'g', 17);
                break;
            }
            case BindKind::Date: {
                const QDate d = v.toDate();
                if (d.isValid() && d.year() > 0 && d.year() < 10000)
                    appendDate(a, d);
                break;
            }
            case BindKind::Text:
                appendRowField(a, v.toString());
                break;
            }
        }
        a += QStringLiteral(")\"");
    }
    a += QLatin1Char('}');
}

bool BulkInserter::unnestRows(int firstRow, int rows, QString* error)
{
    layOutCall(firstRow, rows);
    Buffers& b = *m_buffers;
    QString& a = b.rowArray;
    const bool ok = b.statement.bindLongText(1, a, &b.rowArrayLength, error) && b.statement.execute(error);
    if (size_t(a.capacity()) * sizeof(QChar) > kKeptTextRoom)
        a = QString();
    return ok;
}

} // namespace qz
