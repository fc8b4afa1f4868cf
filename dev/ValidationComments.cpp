/*
 * Reads and stores the comment text of one tblValSummaryNotes row, found by its ID. Storing only
 * updates, so the row must already exist; both directions tell a missing row apart from a database
 * error.
 */
#include "dev/ValidationComments.h"

#include "base/ProgramValues.h"
#include "db/Recordset.h"

namespace qz {

CommentRead ReadValidationComment(const QString& id, QString* text, QString* error)
{
    Recordset rs;
    if (!rs.open(G().gConn, QStringLiteral("select Comments from tblValSummaryNotes where ID = ?"), {id}, error))
        return CommentRead::Failed;
    // `text` and `error` are both left untouched here, so the caller has to supply its own
    // message.
    if (rs.eof())
        return CommentRead::NoRow;
    *text = rs.value(0).toString();
    return CommentRead::Read;
}

bool StoreValidationComment(const QString& id, const QString& text, QString* error)
{
    // A null text would be stored as Null; the comment keeps an empty text instead.
    const QString value = text.isNull() ? QStringLiteral("") : text;
    const ExecResult r =
        G().gConn.execute(QStringLiteral("update tblValSummaryNotes set Comments = ? where ID = ?"), {value, id});
    if (!r) {
        *error = r.error;
        return false;
    }
    // An update that matches no row still succeeds, so without this test the comment would be lost
    // silently.
    if (r.rowsAffected == 0) {
        *error = QStringLiteral("The comment could not be stored: the database holds no validation comment record.");
        return false;
    }
    return true;
}

QString NoCommentRowText()
{
    return QStringLiteral("The database holds no validation comment record.");
}

} // namespace qz
