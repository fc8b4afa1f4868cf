#pragma once

#include "base/Connection.h"
#include "counts/CountCondition.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <variant>

namespace qz {

// The value written where a report has no cell for a line.
inline constexpr int NotApplicableCount = 9999999;
// A shorter form of the marker, which is never written here but which every reader of the
// counts treats as NotApplicableCount.
inline constexpr int ShortNotApplicableCount = 999999;

// Whether a count holds either marker: the cell does not exist for its line.
constexpr bool IsNotApplicableCount(double value)
{
    return value == NotApplicableCount || value == ShortNotApplicableCount;
}

// What one value cell of a written row holds.
struct CountCell {
    enum class Kind {
        Sum,      // count rows: the sum of the record columns (added together when several)
        RowCount, // count rows: the number of records (0 when none)
        Column,   // copied rows: the record column as stored
        Marker,   // NotApplicableCount
        Zero,     // 0 (a cell another statement of the line fills)
        Rate,     // rate rows: line `numerator` over line `base` of this column, times 100
        Scalar,   // a value the database computes from the text `sql` renders
    };
    Kind kind = Kind::Zero;
    QStringList columns;
    int numerator = 0;
    int base = 0;
    Condition::Render sql;
};

namespace cell {
CountCell sum(const QString& column);
CountCell sum(const QStringList& columns);
CountCell rowCount();
CountCell column(const QString& name);
CountCell marker();
CountCell zero();
CountCell rate(int numerator, int base);
CountCell scalar(Condition::Render sql);
// In a row of ComputedRows: a column of the values computed for the rows.
CountCell computed(const QString& column);
// The same cell in each of `count` columns.
QVector<CountCell> repeat(const CountCell& c, int count);
// A count row's cells: the sum of each record column, in the order of the result
// columns, but the marker in the result columns named in `markers`.
QVector<CountCell> sums(const QStringList& resultColumns, const QStringList& recordColumns,
                        const QStringList& markers = {});
// A rate row's cells: line `numerator` over line `base` in the result columns named in
// `rated`, the marker in the others.
QVector<CountCell> rates(const QStringList& resultColumns, int numerator, int base, const QStringList& rated);
// A copied row's cells: each record column as stored.
QVector<CountCell> copies(const QStringList& recordColumns);
} // namespace cell

// A row computed from the records: its line's own test and a cell per value column.
struct CountLine {
    int seq = 0;
    QString desc;
    Condition test;
    QVector<CountCell> cells;
};

// Count rows over one record table, computed in one pass of it: every line counts the
// records that meet the pass's base condition, the record filter and its own test. An
// aggregate over no record still gives its row, with Null in its summed cells.
struct CountPass {
    QString source;
    Condition base;
    QVector<CountLine> lines;
    // Groups the records by the tests the lines join with "and" (All) instead of by the
    // lines: a test that several lines share is computed once per record, and a line adds
    // the groups that meet all of its tests. For reports whose lines repeat long tests.
    bool sharedTests = false;
    // Empty: the records are grouped by which lines they meet. Otherwise they are grouped
    // by these columns and each line adds up the groups that meet its test, which must
    // then read these columns alone; cheaper where they take few values, as no test is
    // worked out per record.
    QStringList groupColumns;
};

// How the operands of a rate row are read from the rows already written.
struct RateOperands {
    // Adds every row of the line (a line written by several statements) instead of
    // reading its one row.
    bool summed = false;
    // Further test on the rows read, such as one column differing from the marker.
    Condition where;
};

// A row of rates of lines written before it, one row from the population's tblsystem row
// (1 for the job-seeker reports); cells without a rate are markers or zeros.
struct RateLine {
    int seq = 0;
    QString desc;
    QVector<CountCell> cells;
    RateOperands operands;
};

// Rows copied one by one from a record table: the reported counts ('99' rows) and the
// 9002C customer satisfaction rows. No record filter.
struct CopiedRows {
    QString source;
    Condition where;
    QString seqColumn;
    QString descColumn; // empty: the text '99' of a reported-count row
    QVector<CountCell> cells;
    // Reported-count rows: the program source whose rows they are, none where the table's
    // rows carry none (ReportedRows).
    std::optional<int> progsrc;
};

// The counts the state reported for a report: the rows of type 'R' of a record table (of
// one program source when `progsrc` is given), each with its obs as seq and '99' as Desc.
CopiedRows ReportedRows(const QString& source, const QStringList& recordColumns,
                        std::optional<int> progsrc = std::nullopt);

// One row of fixed or database-computed values, taken from the population's tblsystem row.
struct FixedRow {
    int seq = 0;
    QString desc;
    QVector<CountCell> cells;
    int population = 1;
};

// Fixed rows written by one statement whose scalar cells read the one row of `values`, a
// select the database works out once for them all, under the name "computed" (a cell
// "select employers from computed").
struct ComputedRows {
    Condition::Render values;
    QVector<FixedRow> rows;
};

using CountStep = std::variant<CountPass, RateLine, CopiedRows, FixedRow, ComputedRows>;

// One report's rows as data: its result table and value columns in table order, and the
// steps that write the rows after the workstation's old rows are deleted, in the order
// they run (a rate row after the lines it reads).
struct CountReport {
    QString table; // result table
    QStringList valueColumns;
    QVector<CountWindow> windows; // the windows the report's statements test
    QVector<CountStep> steps;
    // True where a step groups the records by a key of thousands of values (the employers of
    // the job openings, the veterans by gender and services), which the server reads
    // with more workers.
    bool manyGroups = false;
};

// The statements of a run: the delete of the workstation's rows, then one statement per
// step. The workstation id is written as a literal with its apostrophes doubled; the
// record filter ends the condition of every count row.
QVector<SqlStatement> RenderCountReport(const CountReport& report, const CountContext& context);

} // namespace qz
