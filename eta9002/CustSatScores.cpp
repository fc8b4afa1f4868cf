#include "eta9002/CustSatScores.h"

#include "base/ProgramValues.h"
#include "db/Recordset.h"

namespace qz {

bool ReadCustSatRows(QVector<CustSatRow>* rows, QString* error)
{
    Recordset rs;
    if (!rs.open(G().gConn, QStringLiteral("select obs, ssn, jobseeker, rtype from tblETA9002A where spopnum = 99 order by obs"),
                 {}, error))
        return false;
    rows->clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows->append({rs.value(0).toInt(), rs.value(3).toString(), rs.value(1).toString(),
                      rs.value(2).isNull() ? QVariant() : QVariant(rs.value(2).toDouble())});
    return true;
}

bool ParseCustSatScore(const QString& text, QVariant* score, QString* error)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *score = QVariant();
        return true;
    }
    bool ok = false;
    const qlonglong value = t.toLongLong(&ok);
    if (!ok || value < 0 || value > 999999999) {
        *error = QStringLiteral("\"%1\" is not a score or count: please enter a whole number (0 or more).").arg(t);
        return false;
    }
    *score = double(value);
    return true;
}

ExecResult WriteCustSatScore(int obs, const QVariant& score)
{
    return G().gConn.execute(QStringLiteral("update tblETA9002A set jobseeker = ? where spopnum = 99 and obs = ?"),
                             {score.isValid() ? score : QVariant(QMetaType(QMetaType::Double)), obs});
}

} // namespace qz
