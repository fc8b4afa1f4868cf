#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace qz {

// What the sign-in window shows of the population's tblsystem row. Texts are empty where
// the column is Null; date columns come as short-date texts, the retention pair as stored.
struct PopulationRow {
    QString period;  // column 0
    int popType = 0; // column 1
    // Columns 5, 6, 7, 8, 16, 17: A,B and E start and end, C/D EER start and end,
    // C/D Retention start and end.
    QString windowDates[6];
    QString caseMgr;
    QString office;
    QString userField;
    QString state;
    std::optional<qint16> importFlag; // empty when the column is Null
    QString importWS;
};

// Reads "SELECT * from tblsystem where PopType=" the population (1 when empty), taking
// the quarter, the population and the six window dates by position. False with a text
// in `*error` when the row cannot be read or does not exist.
bool ReadPopulationRow(const QString& population, PopulationRow* row, QString* error);

// This workstation's sign-in as its program-wide values hold it since its last commit, in
// the shape of its population's row: gPeriod, gPopType, the three date windows, the
// filter choices, gState and the import values. The row itself may hold another
// workstation's sign-in by now.
PopulationRow SignedInRow();

// One quarter of tblReportingSchedule with its default windows as short-date texts
// (empty for a Null date), in the order of PopulationRow::windowDates.
struct ScheduleRow {
    QString period;
    QString windowDates[6];
};

// Every quarter of the schedule in ascending order.
bool ReadReportingSchedule(QVector<ScheduleRow>* rows, QString* error);

// The filter columns of tblsupport whose pick lists the sign-in window offers.
enum class FilterColumn { Office, CaseMgr, UserField };

// The distinct non-Null values of a filter column among the population's pick-list rows
// (sType 'S' followed by the population), in ascending order.
bool ReadFilterList(const QString& population, FilterColumn column, QStringList* values, QString* error);

} // namespace qz
