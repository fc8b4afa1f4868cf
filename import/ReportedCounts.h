#pragma once

#include "counts/ReportEntry.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace qz {

class ImportLabels;
class UserInterface;

// One line of a reported-counts file, ready to be written: where its report keeps its
// reported counts (the record table, the progsrc of the rows, 0 for tblETA9002E, whose rows
// carry none, and the count columns in file order), the report line number and one value
// per column: a whole number (qint64), or on a rate or score line a number with its
// fraction (double).
struct ReportedCountRow : ReportedCountsTable {
    int lineNumber = 0;
    QVariantList counts;
};

enum class ReportedCountLineKind {
    Row,             // `row` is filled
    WrongPopulation, // the line's report belongs to the other population
    Bad,             // `error` says what is wrong with the line
};

// Reads one non-empty line of a reported-counts file for the signed-in population
// ("1" or "2"). Double quotes become apostrophes; field 4, the report id as the count export
// writes it, names one of `reports`: of those whose ids begin alike (with "2", or not), the
// one of the id's last letter, or the one that takes the letters no report has (9002D);
// field 1 is the line number; the counts, in the report's reported-count columns, follow
// from field 5, an empty count being 0. On the report's rate and score lines
// (ReportEntry::rateLines) a value is a plain decimal number, kept as written; on every
// other line it is a whole number. The lines whose last cell does not exist on their
// report (its export rule: 9002C after line 8, 9002E after line 21, VETS-200 lines 2, 3, 16
// and 31) may carry one surplus trailing comma, which is dropped. A line is Bad when it has
// no quoted report id or line number, when its line number is not a whole number, when a
// count is not a whole number (or out of the range of a count column) or a rate not a plain
// decimal number, when its count of counts does not match its report, or when its id names
// no report (a VETS-200 letter other than A, B or C).
ReportedCountLineKind ReadReportedCountLine(const ReportList& reports, const QString& line, const QString& population,
                                            ReportedCountRow* row, QString* error);

// Loads a reported-counts file of reports of `reports` into the record tables as reported-count rows (rType 'R'),
// showing its progress in the import window's file and count labels (`labels`). Asks first; the first line of each
// report in the file replaces that report's reported rows, and its later lines are added beside it (rows of reports
// the file does not hold stay). Holds the signed-in population's import lock (ImportLock) from before the file is
// read to the end, so it is refused, in the words that refuse a second extract import, while an extract import of the
// population runs, and an extract import is refused while it runs. Reads gPopType, runs on gConn, shows its errors
// itself (exclamation icon, "Import Failed!" in the file label); rows written and reports replaced before an error or
// a population mismatch stay so. Runs to the end without yielding to the window system.
void ImportReportedCounts(UserInterface& ui, ImportLabels& labels, const ReportList& reports, const QString& path);

} // namespace qz
