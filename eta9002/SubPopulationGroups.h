#pragma once

#include <QString>
#include <QStringList>

namespace qz {

// The 21 sub-population groups of the job seekers as the report validation table view
// shows them.
inline constexpr int kSubPopulationGroups = 21;

// The 11 rule texts of group 1 to 21: age; employer ids and wages of the quarter before
// registration; registration quarter and date; employer ids and wages of the first and the
// second quarter after it; wages of the third and the fourth; numerator and denominator of
// the entered employment rate and of the employment retention rate. Empty where the group
// has no rule.
QStringList SubPopulationRuleTexts(int group);

// The headers of the summary's 14 columns (lines separated by "\n"): the group, the number
// of records, the 11 rules, and the group again (the hidden key).
QStringList SubPopulationSummaryHeaders();

// The summary: one row per group in order, 14 columns (the group as text, its number of
// records, the 11 rule texts, the group as text again), counting the records of the
// population's master table (tblQZMaster followed by `population`) whose spopnum is the
// group and which meet `recordFilter` (SQL on the master's filter columns, empty for all).
QString SubPopulationSummaryQuery(const QString& population, const QString& recordFilter);

} // namespace qz
