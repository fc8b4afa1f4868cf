#include "counts/CountReport.h"

#include <QHash>

namespace qz {

namespace cell {

CountCell sum(const QString& column)
{
    return sum(QStringList{column});
}

CountCell sum(const QStringList& columns)
{
    CountCell c;
    c.kind = CountCell::Kind::Sum;
    c.columns = columns;
    return c;
}

CountCell rowCount()
{
    CountCell c;
    c.kind = CountCell::Kind::RowCount;
    return c;
}

CountCell column(const QString& name)
{
    CountCell c;
    c.kind = CountCell::Kind::Column;
    c.columns = {name};
    return c;
}

CountCell marker()
{
    CountCell c;
    c.kind = CountCell::Kind::Marker;
    return c;
}

CountCell zero()
{
    return CountCell();
}

CountCell rate(int numerator, int base)
{
    CountCell c;
    c.kind = CountCell::Kind::Rate;
    c.numerator = numerator;
    c.base = base;
    return c;
}

CountCell scalar(Condition::Render sql)
{
    CountCell c;
    c.kind = CountCell::Kind::Scalar;
    c.sql = std::move(sql);
    return c;
}

CountCell computed(const QString& column)
{
    return scalar([column](const CountContext&) { return QStringLiteral("select %1 from computed").arg(column); });
}

QVector<CountCell> repeat(const CountCell& c, int count)
{
    return QVector<CountCell>(count, c);
}

QVector<CountCell> sums(const QStringList& resultColumns, const QStringList& recordColumns, const QStringList& markers)
{
    QVector<CountCell> cells;
    for (int i = 0; i < resultColumns.size(); ++i)
        cells << (markers.contains(resultColumns[i]) ? marker() : sum(recordColumns.value(i)));
    return cells;
}

QVector<CountCell> rates(const QStringList& resultColumns, int numerator, int base, const QStringList& rated)
{
    QVector<CountCell> cells;
    for (const QString& column : resultColumns)
        cells << (rated.contains(column) ? rate(numerator, base) : marker());
    return cells;
}

QVector<CountCell> copies(const QStringList& recordColumns)
{
    QVector<CountCell> cells;
    for (const QString& name : recordColumns)
        cells << column(name);
    return cells;
}

} // namespace cell

namespace {

// Renders the statements of one report for one run.
class Renderer {
public:
    Renderer(const CountReport& report, const CountContext& context)
        : m_report(report), m_context(context), m_dialect(context.dialect)
    {}

    QVector<SqlStatement> render()
    {
        m_statements << SqlStatement{
            QStringLiteral("delete from %1 where WSId = %2").arg(m_report.table, workstation()), {}};
        for (const CountStep& step : m_report.steps)
            std::visit([this](const auto& s) { add(s); }, step);
        return m_statements;
    }

private:
    QString workstation() const { return m_dialect.textLiteral(m_context.workstation); }

    QString name(const QString& identifier) const { return m_dialect.name(identifier); }

    // "insert into T (seq, Desc, values..., WSId)" and the line break before its select.
    QString insertHead() const
    {
        QStringList columns{QStringLiteral("seq"), name(QStringLiteral("Desc"))};
        for (const QString& column : m_report.valueColumns)
            columns << name(column);
        columns << QStringLiteral("WSId");
        return QStringLiteral("insert into %1 (%2)\n").arg(m_report.table, columns.join(QStringLiteral(", ")));
    }

    // The insert that writes one row a query yields, its values bound in column order.
    QString insertValues() const
    {
        QStringList marks(m_report.valueColumns.size() + 3, QStringLiteral("?"));
        return insertHead().trimmed() + QStringLiteral(" values (%1)").arg(marks.join(QStringLiteral(", ")));
    }

    // The select list of one written row: seq, Desc, the cells, the workstation id.
    QString rowValues(const QString& seq, const QString& desc, const QStringList& cells) const
    {
        return QStringList{seq, desc, cells.join(QStringLiteral(", ")), workstation()}.join(QStringLiteral(", "));
    }

    // The condition of a statement with the record filter appended, or nothing.
    QString where(const Condition& condition, bool withFilter) const
    {
        QString text = condition.render(m_context);
        if (withFilter && !m_context.recordFilter.isEmpty())
            text = text.isEmpty() ? m_context.recordFilter : text + QStringLiteral(" and ") + m_context.recordFilter;
        return text.isEmpty() ? QString() : QStringLiteral(" where ") + text;
    }

    QString fixedCell(const CountCell& c) const
    {
        switch (c.kind) {
        case CountCell::Kind::Marker:
            return QString::number(NotApplicableCount);
        case CountCell::Kind::Zero:
            return QStringLiteral("0");
        case CountCell::Kind::Column:
            return name(c.columns.value(0));
        case CountCell::Kind::Scalar:
            return QLatin1Char('(') + c.sql(m_context) + QLatin1Char(')');
        default:
            return QString();
        }
    }

    // How a pass's records are grouped and which groups each line adds up.
    struct LineGroups {
        QStringList codeTerms; // the terms of the code, one bit each
        // line index -> which groups the line adds up: those with its bits in the code, or
        // those whose grouped columns meet its test; lines that hold always have none
        QHash<int, QString> groupTest;
    };

    LineGroups lineGroups(const CountPass& pass) const
    {
        LineGroups groups;
        QHash<QString, qint64> bitOfTest;
        for (int i = 0; i < pass.lines.size(); ++i) {
            const CountLine& line = pass.lines[i];
            if (!pass.groupColumns.isEmpty()) {
                const QString test = line.test.render(m_context);
                if (!test.isEmpty())
                    groups.groupTest.insert(i, test);
                continue;
            }
            QStringList tests;
            if (pass.sharedTests) {
                for (const Condition& part : line.test.conjuncts())
                    tests << part.render(m_context);
            } else {
                tests << line.test.render(m_context);
            }
            qint64 mask = 0;
            for (const QString& test : tests) {
                if (test.isEmpty())
                    continue;
                if (!pass.sharedTests || !bitOfTest.contains(test)) {
                    const qint64 bit = qint64(1) << groups.codeTerms.size();
                    bitOfTest.insert(test, bit);
                    groups.codeTerms
                        << QStringLiteral("case when %1 then %2 else 0 end").arg(test, QString::number(bit));
                    mask |= bit;
                } else {
                    mask |= bitOfTest[test];
                }
            }
            if (mask != 0)
                groups.groupTest.insert(i,
                                        pass.sharedTests ? QStringLiteral("(code & %1) = %1").arg(mask)
                                                         : QStringLiteral("(code & %1) <> 0").arg(mask));
        }
        Q_ASSERT(groups.codeTerms.size() < 63);
        return groups;
    }

    // The record columns a pass's lines sum, each summed once per group under its alias.
    struct SummedColumns {
        QStringList counted;           // the record columns the lines sum
        QStringList sums;              // the group's select list after the code
        QHash<QString, QString> sumOf; // record column -> its alias in the group
    };

    SummedColumns summedColumns(const CountPass& pass) const
    {
        SummedColumns summed;
        for (const CountLine& line : pass.lines)
            for (const CountCell& c : line.cells)
                if (c.kind == CountCell::Kind::Sum)
                    for (const QString& column : c.columns)
                        if (!summed.sumOf.contains(column)) {
                            const QString alias = QStringLiteral("s%1").arg(summed.sumOf.size());
                            summed.sumOf.insert(column, alias);
                            summed.counted << name(column);
                            summed.sums << QStringLiteral("sum(%1) as %2").arg(name(column), alias);
                        }
        summed.sums << QStringLiteral("count(*) as n");
        return summed;
    }

    // "with g as (...)": the pass's records grouped, with their sums and number.
    QString groupQuery(const CountPass& pass, const LineGroups& groups, const SummedColumns& summed) const
    {
        const QString code =
            groups.codeTerms.isEmpty() ? QStringLiteral("0") : groups.codeTerms.join(QStringLiteral(" + "));
        if (!pass.groupColumns.isEmpty()) {
            QStringList names;
            for (const QString& column : pass.groupColumns)
                names << name(column);
            const QString key = names.join(QStringLiteral(", "));
            return QStringLiteral("with g as (select %1, %2 from %3%4 group by %1)\n")
                .arg(key, summed.sums.join(QStringLiteral(", ")), pass.source, where(pass.base, true));
        }
        if (groups.groupTest.size() < pass.lines.size() || !m_dialect.groupsBySorting()) {
            // A line counts every record of the base, or grouping costs little per record:
            // every record joins a group.
            return QStringLiteral("with g as (select %1 as code, %2 from %3%4 group by 1)\n")
                .arg(code, summed.sums.join(QStringLiteral(", ")), pass.source, where(pass.base, true));
        }
        // Records that meet no test are left out before they are grouped. The fence
        // keeps the database from writing the code out again in the outer condition.
        const QStringList counted = QStringList{code + QStringLiteral(" as code")} + summed.counted;
        return QStringLiteral(
                   "with g as (select code, %1 from (select %2 from %3%4%5) r where code <> 0 group by code)\n")
            .arg(summed.sums.join(QStringLiteral(", ")), counted.join(QStringLiteral(", ")), pass.source,
                 where(pass.base, true), m_dialect.subqueryFence());
    }

    // A line's row: the groups that meet its test added up. An aggregate without grouping
    // yields its one row also when no group does (Null sums, a zero count), so the test is
    // tried once a group rather than once a sum.
    QString lineSelect(const CountLine& line, const QString& groupTest, const SummedColumns& summed) const
    {
        QStringList cells;
        for (const CountCell& c : line.cells) {
            if (c.kind == CountCell::Kind::Sum) {
                QStringList terms;
                for (const QString& column : c.columns)
                    terms << QStringLiteral("sum(%1)").arg(summed.sumOf[column]);
                cells << terms.join(QStringLiteral(" + "));
            } else if (c.kind == CountCell::Kind::RowCount) {
                cells << QStringLiteral("coalesce(sum(n), 0)");
            } else {
                cells << fixedCell(c);
            }
        }
        QString select = QStringLiteral("select ")
            + rowValues(QString::number(line.seq), m_dialect.textLiteral(line.desc), cells) + QStringLiteral(" from g");
        if (!groupTest.isEmpty())
            select += QStringLiteral(" where ") + groupTest;
        return select;
    }

    // Count rows: one pass of the record table groups the records by which lines they
    // meet (one bit per line in `code`) and sums the counted columns per group; each line
    // then adds up the groups whose bit it has. So the table is read once for all lines,
    // and a line that no record meets still gets its row, with Null sums. With shared
    // tests a bit stands for one distinct test and a line for the bits of all its tests.
    void add(const CountPass& pass)
    {
        const LineGroups groups = lineGroups(pass);
        const SummedColumns summed = summedColumns(pass);
        QStringList selects;
        for (int i = 0; i < pass.lines.size(); ++i)
            selects << lineSelect(pass.lines[i], groups.groupTest.value(i), summed);
        // The rows are computed by a query and then written: the server reads the table with
        // several workers only for a query.
        m_statements << SqlStatement{
            groupQuery(pass, groups, summed) + selects.join(QStringLiteral("\nunion all\n")), {}, insertValues()};
    }

    // The value of one cell of a line written earlier in this run by this workstation.
    QString operand(const RateLine& line, const QString& column, int seq) const
    {
        QString condition = QStringLiteral("WSId = %1 and seq = %2 and %3 <> '99'")
                                .arg(workstation(), QString::number(seq), name(QStringLiteral("Desc")));
        const QString more = line.operands.where.render(m_context);
        if (!more.isEmpty())
            condition += QStringLiteral(" and ") + more;
        const QString value = line.operands.summed ? QStringLiteral("sum(%1)").arg(name(column)) : name(column);
        return QStringLiteral("(select %1 from %2 where %3)").arg(value, m_report.table, condition);
    }

    void add(const RateLine& line)
    {
        QStringList cells;
        for (int i = 0; i < line.cells.size(); ++i) {
            const CountCell& c = line.cells[i];
            if (c.kind == CountCell::Kind::Rate) {
                const QString column = m_report.valueColumns.value(i);
                cells << m_dialect.rate(operand(line, column, c.numerator), operand(line, column, c.base));
            } else {
                cells << fixedCell(c);
            }
        }
        m_statements << SqlStatement{insertHead() + QStringLiteral("select ")
                                         + rowValues(QString::number(line.seq), m_dialect.textLiteral(line.desc), cells)
                                         + QStringLiteral(" from tblsystem where PopType = 1"),
                                     {}};
    }

    void add(const CopiedRows& rows)
    {
        QStringList cells;
        for (const CountCell& c : rows.cells)
            cells << fixedCell(c);
        const QString desc = rows.descColumn.isEmpty() ? QStringLiteral("'99'") : name(rows.descColumn);
        m_statements << SqlStatement{insertHead() + QStringLiteral("select ")
                                         + rowValues(name(rows.seqColumn), desc, cells) + QStringLiteral(" from ")
                                         + rows.source + where(rows.where, false),
                                     {}};
    }

    // The select of one fixed row, from the population's tblsystem row.
    QString fixedSelect(const FixedRow& row) const
    {
        QStringList cells;
        for (const CountCell& c : row.cells)
            cells << fixedCell(c);
        return QStringLiteral("select ") + rowValues(QString::number(row.seq), m_dialect.textLiteral(row.desc), cells)
            + QStringLiteral(" from tblsystem where PopType = %1").arg(row.population);
    }

    void add(const FixedRow& row) { m_statements << SqlStatement{insertHead() + fixedSelect(row), {}}; }

    // One statement for all the rows, so that the values they read are worked out once.
    void add(const ComputedRows& rows)
    {
        QStringList selects;
        for (const FixedRow& row : rows.rows)
            selects << fixedSelect(row);
        m_statements << SqlStatement{QStringLiteral("with computed as (%1)\n").arg(rows.values(m_context))
                                         + selects.join(QStringLiteral("\nunion all\n")),
                                     {},
                                     insertValues()};
    }

    const CountReport& m_report;
    const CountContext& m_context;
    const Dialect m_dialect;
    QVector<SqlStatement> m_statements;
};

} // namespace

CopiedRows ReportedRows(const QString& source, const QStringList& recordColumns, std::optional<int> progsrc)
{
    CopiedRows rows;
    rows.source = source;
    rows.where = Equals(QStringLiteral("rType"), QStringLiteral("R"));
    if (progsrc)
        rows.where = All({rows.where, Compare(QStringLiteral("progsrc"), "=", *progsrc)});
    rows.seqColumn = QStringLiteral("obs");
    rows.cells = cell::copies(recordColumns);
    rows.progsrc = progsrc;
    return rows;
}

QVector<SqlStatement> RenderCountReport(const CountReport& report, const CountContext& context)
{
    return Renderer(report, context).render();
}

} // namespace qz
