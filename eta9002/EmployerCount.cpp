#include "eta9002/EmployerCount.h"

namespace qz {

Condition::Render CountDistinctEmployers(const Condition& openings, const Condition& contractors)
{
    return [openings, contractors](const CountContext& c) {
        QStringList tests;
        const QString test = openings.render(c);
        if (!test.isEmpty())
            tests << test;
        if (!c.recordFilter.isEmpty())
            tests << c.recordFilter;
        const QString where =
            tests.isEmpty() ? QString() : QStringLiteral(" where ") + tests.join(QStringLiteral(" and "));
        const QString contractor = contractors.render(c);
        const QString mark =
            contractor.isEmpty() ? QStringLiteral("1") : QStringLiteral("case when %1 then 1 end").arg(contractor);
        // Grouped rather than distinct: the desktop database groups by sorting, several
        // times faster than its distinct list, and a Null id still makes one group.
        return QStringLiteral("select count(*) as employers, count(contractor) as contractors from "
                              "(select max(%1) as contractor from tblETA9002E%2 group by EmpId) ids")
            .arg(mark, where);
    };
}

} // namespace qz
