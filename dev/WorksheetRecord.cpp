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

// The pass/fail columns of the elements, in their order, as a select list.
QString passFailColumns(const Dialect& d)
{
    QStringList columns;
    for (const DataElement& e : DataElements(kPopulation))
        columns << d.name(e.passFailColumn());
    return columns.join(QStringLiteral(", "));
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

// Why the save's transaction left the marks unsaved: a lost connection in its own words
// (said as everywhere else), any other failure after what was not done.
QString notSaved(const QString& reason)
{
    return G().gConn.lost() ? reason : QStringLiteral("The marks could not be saved: ") + reason;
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
    columns << passFailColumns(d);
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
    // Only the elements marked otherwise here than when the record was read: another
    // reviewer may have marked other elements of the record meanwhile, and those stay. The
    // statement always writes (chk to itself at least), so that a save of the same record
    // elsewhere waits until this one has read the marks back and set chk.
    QStringList sets;
    QVariantList params;
    for (int k = 0; k < elements.size(); ++k) {
        const ElementMark mark = marks.value(k, ElementMark::None);
        if (mark == m_marks.value(k, ElementMark::None))
            continue;
        sets << d.name(elements[k].passFailColumn()) + QStringLiteral(" = ?");
        params << markValue(mark);
    }
    sets << QStringLiteral("chk = chk");
    const QVariantList key{m_ssn, m_obsKey};
    const QString gone =
        QStringLiteral("The sampled record with OBS %1 and SSN %2 is no longer in the sample; nothing was saved.")
            .arg(m_obs, m_ssn);

    Transaction work(G().gConn);
    if (!work.begun()) {
        *error = notSaved(work.begun().error);
        return false;
    }
    const ExecResult r = G().gConn.execute(
        QStringLiteral("update tblsample1 set %1").arg(sets.join(QStringLiteral(", "))) + keyCondition(), params + key);
    if (!r) {
        *error = r.error;
        return false;
    }
    if (r.rowsAffected == 0) {
        *error = gone;
        return false;
    }
    // The review is complete or not by the marks now stored, this save's and any other's.
    Recordset rs;
    if (!rs.open(G().gConn, QStringLiteral("select %1 from tblsample1").arg(passFailColumns(d)) + keyCondition(), key,
                 error))
        return false;
    if (rs.eof()) {
        *error = gone;
        return false;
    }
    QVector<ElementMark> stored;
    for (int k = 0; k < elements.size(); ++k)
        stored << markOf(rs.value(k));
    const QString chk = reviewComplete(m_values, stored) ? QStringLiteral("Yes") : QStringLiteral("NULL");
    if (const ExecResult c = G().gConn.execute(QStringLiteral("update tblsample1 set chk = ?") + keyCondition(),
                                               QVariantList{chk} + key);
        !c) {
        *error = c.error;
        return false;
    }
    if (const ExecResult committed = work.commit(); !committed) {
        *error = notSaved(committed.error);
        return false;
    }
    m_marks = stored;
    return true;
}

} // namespace qz
