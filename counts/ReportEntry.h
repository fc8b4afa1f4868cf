#pragma once

#include "base/Connection.h"
#include "base/Rounding.h"
#include "counts/CountCondition.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qz {

class Dialect;
class UserInterface;
struct CountReport;

// Which of this workstation's report lines a query reads: the computed lines, or the counts
// the state reported (Desc '99').
enum class ReportLines { Computed, Reported };

// An item of the main window's menu that runs a report: its array, its index there and its
// caption. An entry without such an item has a null array.
struct ReportMenuItem {
    const char* array = nullptr;
    int index = -1;
    const char* caption = nullptr;

    bool exists() const { return array != nullptr; }
    // The name the menu knows the item by: "mnuexport(4)".
    QString name() const;
};

// How a report's validation counts go into their count export file (CountExportFile).
struct CountExportRule {
    const char* proposedFile;               // the file name the save dialog proposes: "ETA9002A.txt"
    const char* reportId;                   // the report id of every line: "9002A", "200A"
    const char* messageTitle;               // the title of "Done." and "No file exported."
    const char* statusText;                 // panel 1 while the menu command runs; null: not touched
    Halves halves;                          // how a count is rounded to a whole number
    bool (*keepsTrailingComma)(qint64 seq); // the lines whose report has no last cell
};

// Where the state's reported counts of a report are kept: the record table, the program
// source of their rows (0 where the table's rows carry none) and the count columns in the
// order of the report's cells. The reported-counts import writes them there and the
// report's count copies them beside its own.
struct ReportedCountsTable {
    QString table;
    int progsrc = 0;
    QStringList columns;
};

// Everything the program knows of one validated report (ETA 9002 A to E, VETS-200 A to C):
// what counts it, where its rows go, which templates print it, how it is exported and
// uploaded, and the menu items that run it. The report families define their entries;
// the program lists them all (app/ReportCatalogue.h).
struct ReportEntry {
    const char* letter;     // the report's letter within its family
    const char* report;     // the report letter of the validation driver: the ETA letter, or "V"
    const char* vetsReport; // the VETS-200 letter of the driver, empty for an ETA report
    const char* title;      // the report's name as the user reads it while it prints: "ETA 9002C"

    // The count report: its result table, value columns, windows and statements.
    const CountReport& (*countReport)();
    // The population whose records it counts: 1 (job seekers) or 2 (job openings).
    int population;
    // The window the report covers, which its summary upload names: AB or CdEer.
    CountWindow reportWindow;
    // The query of this workstation's lines of the report, ordered by seq: seq, Desc, then
    // one value per cell in the order of the count report's value columns; one "?" for the
    // workstation id. What the validation table and the count export read.
    QString (*lines)(const ReportEntry& entry, const Dialect& dialect, ReportLines which);

    // The report validation table: the key of a cell is the prefix, "/", the column, "-"
    // and the line ("9002A/B2-3"); the texts of tblsupport under the two rpt values name
    // the columns and the reported lines.
    const char* cellKeyPrefix;
    const char* columnTextRpt;
    const char* rowTextRpt;

    // The summary template: the stem followed by the signed-in population, or by
    // `summaryPopulation` when it is given ("R003a-" and "1", "R003f-" always "1").
    const char* summaryTemplate;
    const char* summaryPopulation;
    // Its score lines: lines with a fraction that its count report copies as entered rather
    // than computes (the 9002C customer satisfaction scores and response rates). With the
    // rates it computes they are its rate and score lines (rateLines).
    QVector<int> scoreLines;

    // The facsimile: its table, the template that prints it, and the fill of this
    // workstation's rows of the table (its family's: FillEtaFacsimile, FillVets200Facsimile),
    // which shows nothing: the error comes back.
    const char* facsimileTable;
    const char* facsimileTemplate;
    ExecResult (*fillFacsimileRows)(const ReportEntry& entry);

    // How its counts are exported.
    CountExportRule exportRule;
    // A reported-counts line whose report id is of this report's kind but whose letter names
    // no report is read as this report's ("9002X" as 9002D's).
    bool takesUnknownLetters;

    // The title of its report validation summary upload.
    const char* uploadTitle;

    // The menu items that run it.
    ReportMenuItem summaryItem;         // view its report validation summary
    ReportMenuItem facsimileItem;       // View Facsimiles
    ReportMenuItem hiddenFacsimileItem; // the same under the summaries' hidden "Facsimiles "
    ReportMenuItem exportItem;          // export its counts
    ReportMenuItem uploadItem;          // upload its summary

    // Runs the count report in a dialect: this workstation's rows of its result table.
    ExecResult build(const Dialect& dialect) const;
    // Fills this workstation's rows of the facsimile table (`fillFacsimileRows`) under the
    // hourglass. A failure is shown with the exclamation icon and gives false: the caller
    // then prints nothing for the report, since the table holds the rows of an earlier fill
    // or none. True when filled.
    bool fillFacsimile(UserInterface& ui) const;
    // The result table its builder writes.
    QString resultTable() const;
    // Where its reported counts are kept: the reported-count rows its count report copies.
    ReportedCountsTable reportedCounts() const;
    // The query of its lines (`lines`).
    QString linesQuery(const Dialect& dialect, ReportLines which) const { return lines(*this, dialect, which); }
    // Its rate and score lines, in order: the lines its count report computes as rates and
    // its score lines. Their cells are percentages or scores with a fraction, not counts: the
    // summary prints them with two decimals, and the state's reported counts may carry
    // decimals on them; every other line holds whole numbers.
    QVector<int> rateLines() const;
    // Whether `seq` is one of its rate and score lines.
    bool isRateLine(qint64 seq) const { return rateLines().contains(int(seq)); }
    // The summary template for the signed-in population `population`.
    QString summaryTemplateFor(const QString& population) const;
    // The key of one cell of tblvalidation.
    QString cellKey(const QString& column, int seq) const;
};

// Reports in the order of the menus; the program's own list of all of them is assembled
// where the program starts.
using ReportList = QVector<const ReportEntry*>;

// The reports of a population among `reports`, in their order: for population 1 those of
// job seekers, for any other those of job openings.
ReportList ReportsOfPopulation(const ReportList& reports, int population);

// The lines of a report whose result table holds one row per line (`ReportEntry::lines`):
// the table's rows of this workstation, computed or reported.
QString ResultTableLines(const ReportEntry& entry, const Dialect& dialect, ReportLines which);

} // namespace qz
