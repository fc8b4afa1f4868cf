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
// yyyy-MM-dd, date-times yyyy-MM-ddTHH:mm:ss, numbers in their plain text form.
//
// The file is written to a temporary file in the target folder and renamed into place
// when complete, so a failed write never leaves a partial file (nor touches a file of the
// same name that was there before). An object serves one upload run.
class Submission {
public:
    // Keeps a copy of the rows for the write. `kind` is written as the root's attribute.
    void SetSubmissionData(qint32 kind, const Recordset& rows);
    // The full path of the file to write.
    void SetOutputFile(const QString& path);
    // Writes the file. False when it could not be written; HasError and ErrorText then
    // tell why.
    bool WriteSubmission();

    bool HasError() const { return !m_error.isEmpty(); }
    QString ErrorText() const { return m_error; }

private:
    bool fail(const QString& text);

    qint32 m_kind = 0;
    bool m_hasData = false;
    Recordset m_rows;
    QString m_path;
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
// and panel 1 emptied. True when the file was written.
bool UploadSubmission(UserInterface& ui, const QString& sql, const QVariantList& params = {});

} // namespace qz
