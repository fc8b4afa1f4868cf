#pragma once

#include "db/Recordset.h"

#include <QDateTime>
#include <QString>

namespace qz {

class UserInterface;

// The submission component: writes the rows of a recordset as a submission XML file.
//
// File layout (UTF-8):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Submission kind="2">
//     <Row><StateCode>NJ</StateCode><SampledCases>25</SampledCases>...</Row>
//     ...
//   </Submission>
// One Row element per row in recordset order, one child per field in field order, named
// after the field. A Null value is an empty element with null="true"; dates are written
// yyyy-MM-dd, date-times yyyy-MM-ddTHH:mm:ss, numbers in their plain text form. A carriage
// return inside a value is written as the character reference &#13;, so that a reader gets
// the value back as it was; a value holding a character XML 1.0 cannot carry (a control
// character other than tab, line feed and carriage return) is refused before anything is
// written, naming its row and column.
//
// The file is written whole or not at all (WholeFile): a failed write never leaves a
// partial file nor touches a file of the same name that was there before. An object
// serves one upload run.
class Submission {
public:
    // Keeps a copy of the rows for the write. `kind` is written as the root's attribute.
    void SetSubmissionData(qint32 kind, const Recordset& rows);
    // The full path of the file to write.
    void SetOutputFile(const QString& path);
    // Names the table the rows are read from in the message about a value that cannot be
    // written. Optional.
    void SetSourceTable(const QString& table);
    // Writes the file. False when it could not be written; HasError and ErrorText then
    // tell why.
    bool WriteSubmission();

    bool HasError() const { return !m_error.isEmpty(); }
    QString ErrorText() const { return m_error; }

private:
    bool fail(const QString& text);
    // Where the first value that XML 1.0 cannot hold stands, for the user; empty when all can.
    QString valueXmlCannotCarry() const;

    qint32 m_kind = 0;
    bool m_hasData = false;
    Recordset m_rows;
    QString m_path;
    QString m_sourceTable;
    QString m_error;
};

// The name of a submission file made at `when`: the date and time as M/d/yyyy h:mm:ss AP
// with every blank and ":" made "_" and every "/" made "-", then ".xml"
// (3/7/2005 2:05:09 PM gives "3-7-2005_2_05_09_PM.xml").
QString SubmissionFileName(const QDateTime& when);

// The path in `folder` of a new submission file made at `when`: SubmissionFileName, or,
// when a file of that name is already there (an upload earlier in the same second), the
// same name with "_2", "_3" and so on before ".xml", so that no earlier file is replaced.
QString NewSubmissionPath(const QString& folder, const QDateTime& when);

// One upload run as both uploads make it: the hourglass and "Exporting
// Summary/Analytical..." in status panel 1; the rows of `sql` (with `params`) opened
// through OpenRecordset; a submission of kind 2 written into the program folder under
// the current date and time (NewSubmissionPath); "Export has completed." (title "Export
// Summary Analytical.", exclamation icon). Rows that cannot be opened add kClosedRecordset
// (exclamation icon) to OpenRecordset's message; a file that cannot be written shows
// "error: " and the component's error text (no icon). Always ends with the default pointer
// and panel 1 emptied. True when the file was written. `sourceTable` names the table the
// rows come from in the message about a value that cannot be written.
bool UploadSubmission(UserInterface& ui, const QString& sql, const QVariantList& params = {},
                      const QString& sourceTable = QString());

} // namespace qz
