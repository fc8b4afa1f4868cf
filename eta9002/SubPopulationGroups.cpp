/*
 * Supplies what the group summary shows: the rule texts, the column headers and the SQL that
 * counts the records of each group. The query carries the rule texts as literal columns, so each
 * result row arrives ready for display and only the count is worked out by the database. Headers
 * and select list match by position alone: group, count, eleven rules, group again. A change to
 * one order or count therefore has to be made in the other, and in code that addresses a column by
 * number.
 */
#include "eta9002/SubPopulationGroups.h"

#include "db/Dialect.h"

namespace qz {

namespace {

// The row is the group number less one, and the column order is that of headers 1 to 11. An empty
// string holds the place of a rule that does not apply; leaving it out would shift the later texts
// under the wrong headers. The texts are for display only: the query picks records by spopnum, so
// editing a text does not move any record. Neighbouring rows can differ in little: groups 1 and 2
// differ only in columns 8 and 9.
const char* const kRules[kSubPopulationGroups][11] = {
    {"GT or = 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "Wages > 0", "", "Yes", "Yes", "Yes",
     "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "Wages > 0", "",
     "RegQ 8 or 9 Qs before ReportQ", "RegQ 8 or 9 Qs before ReportQ", "Yes", "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "No new EIN not in RQ-1", "At least one new EIN not in RQ-1", "NA", "Wages > 0",
     "Yes", "Yes", "Yes", "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "No new EIN not in RQ-1", "At least one new EIN not in RQ-1", "NA", "Wages > 0",
     "RegQ 8 or 9 Qs before ReportQ", "RegQ 8 or 9 Qs before ReportQ", "Yes", "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "No Wages", "NA", "Yes", "Yes", "No",
     "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "PENDING", "NA", "Yes", "Yes", "", ""},
    {"GT or = 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "No Wages", "NA",
     "RegQ 8 or 9 Qs before ReportQ", "RegQ 8 or 9 Qs before ReportQ", "No", "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "No new EIN not in RQ-1", "At least one new EIN not in RQ-1", "NA", "No Wages",
     "Yes", "Yes", "No", "Yes"},
    {"GT or = 19", "Any", "Within Qtr", "No new EIN not in RQ-1", "At least one new EIN not in RQ-1", "NA", "PENDING",
     "Yes", "Yes", "", ""},
    {"GT or = 19", "Any", "Within Qtr", "No New EIN not in RQ-1", "At least one new EIN not in RQ-1", "NA", "No Wages",
     "RegQ 8 or 9 Qs before ReportQ", "RegQ 8 or 9 Qs before ReportQ", "No", "Yes"},
    {"< 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "", "", "Yes", "Yes", "", ""},
    {"< 19", "Any", "Within Qtr", "At least one new EIN not in RQ-1", "", "", "", "RegQ 8 or 9 Qs before ReportQ",
     "RegQ 8 or 9 Qs before ReportQ", "", ""},
    {"< 19", "Any", "Within Qtr", "No new EIN not in RQ-1", "At least one new EIN not in RQ-1", "", "", "Yes", "Yes",
     "", ""},
    {"< 19", "Any", "Within Qtr", "No new EIN not in RQ-1", "At least one new EIN not in RQ-1", "", "",
     "RegQ 8 or 9 Qs before ReportQ", "RegQ 8 or 9 Qs before ReportQ", "", ""},
    {"Any", "Any", "Within Qtr", "Wages>0 no New EIN not in RQ-1", "No new EIN not in RQ-1", "", "", "", "", "", ""},
    {"Any", "Any", "Within Qtr", "No Wages", "Wages>0 no New EIN not in RQ-1", "", "", "", "", "", ""},
    {"GT or = 19", "Any", "Within Qtr", "No Wages", "No Wages", "", "", "No", "Yes", "", ""},
    {"< 19", "Any", "Within Qtr", "No Wages", "No Wages", "", "", "No", "Yes", "", ""},
    {"GT or = 19", "Any", "Within Qtr", "No Wages", "No Wages", "", "", "RegQ 8 or 9 Qs before ReportQ",
     "RegQ 8 or 9 Qs before ReportQ", "", ""},
    {"< 19", "Any", "Within Qtr", "No Wages", "No Wages", "", "", "RegQ 8 or 9 Qs before ReportQ",
     "RegQ 8 or 9 Qs before ReportQ", "", ""},
    {"GT or = 19", "Any", "Within Qtr", "No Wages or PENDING", "PENDING", "", "", "", "", "", ""},
};

// Empty parts become blank lines, which push the later words down in the header cell: {"1", "",
// "", "", "", "Age"} gives six lines, with the number on the first and "Age" on the last.
QString lines(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* p : parts)
        list << QLatin1String(p);
    return list.join(QLatin1Char('\n'));
}

} // namespace

// A valid group yields eleven texts, the empty ones included, so that a text's position still
// tells its column. Any other number yields an empty list.
QStringList SubPopulationRuleTexts(int group)
{
    QStringList texts;
    // Groups count from 1 and the array from 0: group 21 reads row 20, while 0 or 22 would read
    // outside the array.
    if (group < 1 || group > kSubPopulationGroups)
        return texts;
    for (const char* text : kRules[group - 1])
        texts << QLatin1String(text);
    return texts;
}

QStringList SubPopulationSummaryHeaders()
{
    // Used for both the first and the last header, because the last column repeats the group.
    const QString group = lines({"", "", "", "", "", "", "Group"});
    return {
        group,
        lines({"", "", "", "Number", "in", "Group"}),
        lines({"1", "", "", "", "", "Age"}),
        lines({"2", "", "", "RQ-1", "EINs/", "Wages"}),
        lines({"3", "", "", "", "Registration Qtr", "Reg.Date"}),
        lines({"4", "", "", "RQ+1", "EINs", "Wages"}),
        lines({"5", "", "", "RQ+2", "EINs", "Wages"}),
        lines({"6", "", "", "", "RQ+3", "Wages"}),
        lines({"7", "", "", "", "RQ+4", "Wages"}),
        lines({"8", "", "Entered Employment", "Rate", "Numerator"}),
        lines({"9", "", "Entered Employment", "Rate", "Denominator"}),
        lines({"10", "", "Employment Retention", "Rate", "Numerator"}),
        lines({"11", "", "Employment Retention", "Rate", "Denominator"}),
        group,
    };
}

// Joins 21 single-row selects. A count without "group by" returns a row even when nothing matches,
// so a group without records still appears, with 0. For population "1", each select reads
// tblQZMaster1.
QString SubPopulationSummaryQuery(const QString& population, const QString& recordFilter)
{
    const QString table = QStringLiteral("tblQZMaster") + population;
    // A filter of blanks alone counts as no filter; otherwise the select would end in an empty
    // pair of parentheses, which is not valid SQL.
    const QString filter = recordFilter.trimmed();
    QStringList selects;
    for (int group = 1; group <= kSubPopulationGroups; ++group) {
        const QString number = Dialect::text(QString::number(group));
        QStringList columns = {number + QStringLiteral(" as grp"), QStringLiteral("count(*) as records")};
        const QStringList rules = SubPopulationRuleTexts(group);
        // The aliases run from rule1 to rule11, one higher than the list index.
        for (int i = 0; i < rules.size(); ++i)
            columns << Dialect::text(rules[i]) + QStringLiteral(" as rule%1").arg(i + 1);
        columns << number + QStringLiteral(" as grpkey");
        QString select = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ")
            + table + QStringLiteral(" where spopnum = ") + QString::number(group);
        // The parentheses keep an "or" inside the filter from widening the group: without them,
        // "spopnum = 3 and a or b" would also count records of other groups that meet b.
        if (!filter.isEmpty())
            select += QStringLiteral(" and (") + filter + QLatin1Char(')');
        selects << select;
    }
    return selects.join(QStringLiteral(" Union All "));
}

} // namespace qz
