/*
 * Reads, checks and stores the customer satisfaction figures, which are kept as rows with spopnum
 * 99 in tblETA9002A. A row's description decides through CustSatTakesFraction whether
 * ParseCustSatScore accepts a fraction, and the parsed value goes to WriteCustSatScore under the
 * row's obs. An invalid QVariant stands for no score throughout.
 */
#include "eta9002/CustSatScores.h"

#include "base/ProgramValues.h"
#include "db/Recordset.h"

#include <QRegularExpression>

namespace qz {

bool ReadCustSatRows(QVector<CustSatRow>* rows, QString* error)
{
    Recordset rs;
    if (!rs.open(G().gConn,
                 QStringLiteral("select obs, ssn, jobseeker, rtype from tblETA9002A where spopnum = 99 order by obs"),
                 {}, error))
        return false;
    // Cleared only after the query has opened, so a failed read leaves the caller's rows as they
    // were.
    rows->clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows->append({rs.value(0).toInt(), rs.value(3).toString(), rs.value(1).toString(),
                      rs.value(2).isNull() ? QVariant() : QVariant(rs.value(2).toDouble())});
    return true;
}

bool CustSatTakesFraction(const QString& description)
{
    // The word must end the description: "ACSI Score" matches, "Score Count" and "Corporate" do
    // not.
    static const QRegularExpression measure(QStringLiteral("\\b(score|rate)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return measure.match(description).hasMatch();
}

bool ParseCustSatScore(const QString& text, bool fraction, QVariant* score, QString* error)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *score = QVariant();
        return true;
    }
    // Plain digits with at most one decimal point: no sign, exponent or group separator.
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    // Accepts "78", "78.5", "78." and ".5", but not a lone point.
    static const QRegularExpression decimal(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const double value = t.toDouble();
    if (!(fraction ? decimal : whole).match(t).hasMatch() || value > 999999999) {
        *error = fraction
            ? QStringLiteral("\"%1\" is not a score or rate: please enter a number (0 or more), "
                             "such as 78.5.")
                  .arg(t)
            : QStringLiteral("\"%1\" is not a score or count: please enter a whole number (0 or more).").arg(t);
        return false;
    }
    *score = value;
    return true;
}

ExecResult WriteCustSatScore(int obs, const QVariant& score)
{
    // An empty score is bound as a Null of type double, so the parameter still carries a type.
    return G().gConn.execute(QStringLiteral("update tblETA9002A set jobseeker = ? where spopnum = 99 and obs = ?"),
                             {score.isValid() ? score : QVariant(QMetaType(QMetaType::Double)), obs});
}

} // namespace qz
