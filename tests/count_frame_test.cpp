// The count frame's forms that the report tests reach only as a whole: the tests a condition
// joins, a pass that computes each shared test once, and the dialect's forms of a date kept
// as yyyymmdd.

#include "counts/CountReport.h"

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Only the AB window is filled in. The retention window stays unset, and the conjunct test below
// depends on that. The flag picks the SQL dialect, and the workstation name turns up as a constant
// in each rendered line.
CountContext context(bool server)
{
    CountContext c;
    c.dialect = Dialect(server);
    c.workstation = QStringLiteral("WS1");
    c.windows.abStart = QDate(2004, 7, 1);
    c.windows.abEnd = QDate(2005, 6, 30);
    return c;
}

// Keeps one entry per condition, including those that render as an empty text, so a test without
// effect remains visible in the comparison.
QStringList texts(const QVector<Condition>& conditions, const CountContext& c)
{
    QStringList list;
    for (const Condition& condition : conditions)
        list << condition.render(c);
    return list;
}

TEST(CountFrame, ConjunctsAreTheTestsAllJoined)
{
    const CountContext c = context(false);
    const Condition a = Compare(QStringLiteral("a"), "=", 1);
    const Condition b = Compare(QStringLiteral("b"), "=", 2);
    const Condition either = Any({a, b});
    // Nested All groups are flattened in order and an empty condition drops out, while Any stays
    // one bracketed test because its parts do not hold separately.
    EXPECT_EQ(texts(All({a, All({b, either}), Condition()}).conjuncts(), c),
              QStringList({"a = 1", "b = 2", "(a = 1 or b = 2)"}));
    EXPECT_EQ(texts(either.conjuncts(), c), QStringList({"(a = 1 or b = 2)"}));
    EXPECT_TRUE(Condition().conjuncts().isEmpty());
    // A retention test without a retention window is no test at all.
    EXPECT_EQ(texts(All({a, InWindow(QStringLiteral("regdate"), CountWindow::Retention)}).conjuncts(), c),
              QStringList({"a = 1", ""}));
}

TEST(CountFrame, SharedTestsAreComputedOnceAndLinesTakeTheGroupsOfAllTheirs)
{
    const Condition active = InWindow(QStringLiteral("regdate"), CountWindow::AB);
    const Condition male = Compare(QStringLiteral("gender"), "=", 1);
    CountPass pass;
    pass.source = QStringLiteral("t");
    pass.sharedTests = true;
    pass.lines = {
        CountLine{1, QStringLiteral("All"), Condition(), {cell::rowCount()}},
        CountLine{2, QStringLiteral("Active"), active, {cell::rowCount()}},
        CountLine{3, QStringLiteral("Active men"), All({active, male}), {cell::rowCount()}},
    };
    CountReport report;
    report.table = QStringLiteral("r");
    report.valueColumns = {QStringLiteral("A")};
    report.steps = {pass};
    const QVector<SqlStatement> statements = RenderCountReport(report, context(false));
    ASSERT_EQ(statements.size(), 2);
    // coalesce turns the null that sum gives when no group matches into a count of 0.
    EXPECT_EQ(statements[1].sql.toStdString(),
              "with g as (select case when (regdate >= '2004-07-01' and regdate <= '2005-06-30') then 1 else 0 end"
              " + case when gender = 1 then 2 else 0 end as code, count(*) as n from t group by 1)\n"
              "select 1, 'All', coalesce(sum(n), 0), 'WS1' from g\n"
              "union all\n"
              "select 2, 'Active', coalesce(sum(n), 0), 'WS1' from g where (code & 1) = 1\n"
              "union all\n"
              "select 3, 'Active men', coalesce(sum(n), 0), 'WS1' from g where (code & 3) = 3");
    // The rows the query yields are written one by one.
    EXPECT_EQ(statements[1].insertRows, QStringLiteral("insert into r (seq, [Desc], A, WSId) values (?, ?, ?, ?)"));
}

TEST(CountFrame, TextDateInAWindowOfEachDialect)
{
    const Condition test = TextDateInWindow(QStringLiteral("CareerGuidanceDatedvop"), CountWindow::AB);
    // The text is turned into a date and back and must come out the same. '20050230' becomes
    // 2005-03-02, differs, and leaves the case without a value, so the row is not counted.
    EXPECT_EQ(test.render(context(false)).toStdString(),
              "(case when length(CareerGuidanceDatedvop) = 8 and substr(CareerGuidanceDatedvop, 1, 4) <> '0000' and "
              "date(substr(CareerGuidanceDatedvop, 1, 4) || '-' || substr(CareerGuidanceDatedvop, 5, 2) || '-' || "
              "substr(CareerGuidanceDatedvop, 7, 2), '+0 days') = substr(CareerGuidanceDatedvop, 1, 4) || '-' || "
              "substr(CareerGuidanceDatedvop, 5, 2) || '-' || substr(CareerGuidanceDatedvop, 7, 2) then "
              "substr(CareerGuidanceDatedvop, 1, 4) || '-' || substr(CareerGuidanceDatedvop, 5, 2) || '-' || "
              "substr(CareerGuidanceDatedvop, 7, 2) end between '2004-07-01' and '2005-06-30')");
    // Only the two ends are compared. The case keeps texts that fail the pattern away from
    // to_date, and '[]' includes both end dates, as between does on the desktop.
    const QString server = test.render(context(true));
    EXPECT_TRUE(server.startsWith(QStringLiteral("(case when (CareerGuidanceDatedvop)::text ~ '^(?!0000)")))
        << server.toStdString();
    EXPECT_TRUE(server.endsWith(QStringLiteral("then to_date((CareerGuidanceDatedvop)::text, 'YYYYMMDD') end "
                                               "<@ daterange('2004-07-01', '2005-06-30', '[]'))")))
        << server.toStdString();
}

} // namespace
