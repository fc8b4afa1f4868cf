#include "eta9002/EmployerCount.h"

namespace qz {

CountCell CountDistinctEmployers(const Condition& openings)
{
    return cell::scalar([openings](const CountContext& c) {
        QStringList tests;
        const QString test = openings.render(c);
        if (!test.isEmpty())
            tests << test;
        if (!c.recordFilter.isEmpty())
            tests << c.recordFilter;
        const QString where = tests.isEmpty() ? QString() : QStringLiteral(" where ") + tests.join(QStringLiteral(" and "));
        return QStringLiteral("select count(*) from (select distinct EmpId from tblETA9002E%1) employers").arg(where);
    });
}

} // namespace qz
