#pragma once

#include <QString>
#include <QStringList>

namespace qz {

class UserInterface;

// Several reports printed one after another by one command (Print All). While the run lasts
// the pointer is the hourglass and status bar panel 1 says which report is printing
// ("Printing 3 of 7: ETA 9002C"), and the windows are painted again before each report, so
// that the menu the run was started from does not stay painted over the window. Printed into
// a PDF file, each report goes into a file of its own beside the file the printer setting
// names, numbered in the order printed and named after its template ("out.pdf":
// "out-1-R003a-1.pdf", "out-2-R003b-1.pdf", ...), so that no report writes over another, and
// once the run ends panel 1 names the folder they went to. A message the run has shown once
// is not shown again: when every report fails for one reason, one box says so. A report
// whose output cannot be written (the folder read-only, the disk full) stops the run: the
// reports after it would meet the same wall, and the user hears of it once.
class PrintRun {
public:
    // A run of `count` reports that shows its progress through `ui`.
    PrintRun(UserInterface& ui, int count);
    // Ends the run (finish) when that has not been done.
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Before the next report, named `title` for the user ("ETA 9002C"): the hourglass, its
    // line in panel 1, and the windows painted again.
    void startReport(const QString& title);

    // The text panel 1 shows while the current report prints.
    QString statusText() const { return m_status; }

    // The PDF file the next report of the run, printed from the template `templateName`,
    // goes into when the printer setting names the PDF file `pdfFile`.
    QString nextFile(const QString& pdfFile, const QString& templateName);

    // The current report has been printed: on the printer, or into the PDF file `pdfFile`.
    void printed(const QString& pdfFile = QString());

    // True the first time the run meets `message`, false after that.
    bool firstTime(const QString& message);

    // The output of the current report cannot be written: no report after it is printed.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    // The end of the run: the default pointer, and in panel 1 the folder of the PDF files the
    // run wrote ("Printed to PDF files in /folder"), or nothing when it wrote none. A run
    // that stopped says how many of its reports were printed before it did ("Printing
    // stopped: 2 of 7 reports printed to PDF files in /folder").
    void finish();

private:
    UserInterface& m_ui;
    int m_count;
    int m_started = 0;
    int m_files = 0;
    int m_printed = 0;
    bool m_stopped = false;
    bool m_finished = false;
    QString m_status;
    QString m_folder;
    QStringList m_shown;
};

} // namespace qz
