#include "dev/WorksheetRecord.h"

#include "base/ProgramValues.h"
#include "db/Dialect.h"
#include "db/Recordset.h"
#include "dev/DataElements.h"

namespace qz {

namespace {

const QString kPopulation = QStringLiteral("1");

QString keyCondition()
{
    return QStringLiteral(" where SSN = ? and OBS = ?");
}

QVariant markValue(ElementMark mark)
{
    switch (mark) {
    case ElementMark::Pass:
        return 0;
    case ElementMark::Fail:
        return 1;
    case ElementMark::None:
        break;
    }
    return QVariant(QMetaType::fromType<int>());
}

ElementMark markOf(const QVariant& stored)
{
    if (stored.isNull())
        return ElementMark::None;
    const int v = stored.toInt();
    return v == 0 ? ElementMark::Pass : v == 1 ? ElementMark::Fail : ElementMark::None;
}

} // namespace

bool WorksheetRecord::load(const QString& obs, const QString& ssn, QString* error)
{
    *this = WorksheetRecord();
    bool number = false;
    const qlonglong key = obs.trimmed().toLongLong(&number);
    if (!number)
        return true;

    const Dialect d = Dialect::current();
    const QVector<DataElement>& elements = DataElements(kPopulation);
    QStringList columns{QStringLiteral("OBS"), QStringLiteral("SSN"), QStringLiteral("Office"),
                        QStringLiteral("CaseMgr")};
    for (const DataElement& e : elements)
        columns << d.name(e.column);
    for (const DataElement& e : elements)
        columns << d.name(e.passFailColumn());
    Recordset rs;
    if (!rs.open(G().gConn,
                 QStringLiteral("select %1 from tblsample1").arg(columns.join(QStringLiteral(", "))) + keyCondition(),
                 {ssn, key}, error))
        return false;
    if (rs.eof())
        return true;
    m_found = true;
    m_obsKey = key;
    m_obs = rs.value(0).toString();
    m_ssn = rs.value(1).toString();
    m_office = rs.value(2).toString();
    m_caseMgr = rs.value(3).toString();
    const int n = int(elements.size());
    for (int k = 0; k < n; ++k) {
        m_values << rs.value(4 + k);
        m_marks << markOf(rs.value(4 + n + k));
    }
    return true;
}

bool WorksheetRecord::hasValue(const QVariant& value)
{
    return !value.isNull() && !value.toString().isEmpty();
}

bool WorksheetRecord::reviewComplete(const QVector<QVariant>& values, const QVector<ElementMark>& marks)
{
    for (int k = 0; k < values.size(); ++k)
        if (hasValue(values[k]) && marks.value(k, ElementMark::None) == ElementMark::None)
            return false;
    return true;
}

bool WorksheetRecord::save(const QVector<ElementMark>& marks, QString* error)
{
    if (!m_found) {
        *error = QStringLiteral("There is no sampled record to save.");
        return false;
    }
    const Dialect d = Dialect::current();
    const QVector<DataElement>& elements = DataElements(kPopulation);
    QStringList sets;
    QVariantList params;
    for (int k = 0; k < elements.size(); ++k) {
        sets << d.name(elements[k].passFailColumn()) + QStringLiteral(" = ?");
        params << markValue(marks.value(k, ElementMark::None));
    }
    sets << QStringLiteral("chk = ?");
    params << (reviewComplete(m_values, marks) ? QStringLiteral("Yes") : QStringLiteral("NULL"));
    const QVariantList key{m_ssn, m_obsKey};

    Transaction work(G().gConn);
    ExecResult r = G().gConn.execute(
        QStringLiteral("update tblsample1 set %1").arg(sets.join(QStringLiteral(", "))) + keyCondition(), params + key);
    if (r && r.rowsAffected == 0) {
        *error =
            QStringLiteral("The sampled record with OBS %1 and SSN %2 is no longer in the sample; nothing was saved.")
                .arg(m_obs, m_ssn);
        return false;
    }
    if (!r) {
        *error = r.error;
        return false;
    }
    if (!work.commit()) {
        *error = QStringLiteral("The marks could not be saved: the database did not commit them.");
        return false;
    }
    m_marks = marks;
    return true;
}

} // namespace qz
