#pragma once

#include <QString>
#include <QStringList>

namespace qz {

// Several reports printed one after another by one command. Printed into a PDF file, each
// report goes into a file of its own beside the file the printer setting names, numbered in
// the order printed and named after its template ("out.pdf": "out-1-R003a-1.pdf",
// "out-2-R003b-1.pdf", ...), so that no report writes over another. A message the run has
// shown once is not shown again: when every report fails for one reason, one box says so.
class PrintRun {
public:
    // The PDF file the next report of the run, printed from the template `templateName`,
    // goes into when the printer setting names the PDF file `pdfFile`.
    QString nextFile(const QString& pdfFile, const QString& templateName);

    // True the first time the run meets `message`, false after that.
    bool firstTime(const QString& message);

private:
    int m_files = 0;
    QStringList m_shown;
};

} // namespace qz
