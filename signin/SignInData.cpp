/*
 * Supplies the values the sign-in window shows. Three readers query the database for the
 * population's stored row, the reporting schedule and the pick lists, while a fourth function
 * fills the same row shape from the program-wide values without any query. Null columns become
 * empty texts throughout, except the import flag, which keeps Null apart from 0. The readers
 * return false when their query cannot be opened.
 */
#include "signin/SignInData.h"

#include "base/ProgramValues.h"
#include "db/Recordset.h"
#include "signin/DateText.h"

#include <algorithm>
#include <iterator>

namespace qz {

namespace {

// Shared by the row and pick-list readers, so an empty population means 1 in both.
QString populationOrFirst(const QString& population)
{
    return population.isEmpty() ? QStringLiteral("1") : population;
}

// A date column shown in a date box: a date as its short-date text, a stored text as it
// is (the box's own check then decides), Null as the empty text.
QString dateBoxText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return ShortDateText(DateFromValue(value));
    return value.toString();
}

QString textOrEmpty(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// The population is bound as a number, so a text that is not one looks for PopType 0. The caller's
// row is filled only after a record has been found; on failure it keeps its former content.
bool ReadPopulationRow(const QString& population, PopulationRow* row, QString* error)
{
    const QString pop = populationOrFirst(population);
    Recordset rs;
    if (!rs.open(G().gConn, QStringLiteral("SELECT * from tblsystem where PopType=?"), {pop.toInt()}, error))
        return false;
    if (rs.eof()) {
        if (error)
            *error = QStringLiteral("Population %1 has no row in tblsystem.").arg(pop);
        return false;
    }
    // These reads go by position in a "SELECT *", so they depend on the column order of tblsystem:
    // a column inserted before position 17 would shift the values without any error.
    row->period = textOrEmpty(rs.value(0));
    row->popType = rs.value(1).toInt();
    const int positions[6] = {5, 6, 7, 8, 16, 17};
    for (int i = 0; i < 6; ++i)
        row->windowDates[i] = dateBoxText(rs.value(positions[i]));
    row->caseMgr = textOrEmpty(rs.value(QStringLiteral("CaseMgr")));
    row->office = textOrEmpty(rs.value(QStringLiteral("Office")));
    row->userField = textOrEmpty(rs.value(QStringLiteral("userfield")));
    row->state = textOrEmpty(rs.value(QStringLiteral("State")));
    const QVariant flag = rs.value(QStringLiteral("ImportFlag"));
    // Emptied first, so that a reused row does not carry an earlier flag over when the column is
    // Null.
    row->importFlag.reset();
    if (!flag.isNull())
        row->importFlag = qint16(flag.toInt());
    row->importWS = textOrEmpty(rs.value(QStringLiteral("ImportWS")));
    return true;
}

// The import flag is set in this row even when it is 0, unlike in a row read from the table, and
// an empty gPopType gives population type 0.
PopulationRow SignedInRow()
{
    const ProgramValues& g = G();
    auto dateText = [](const QDate& date) { return date.isValid() ? ShortDateText(date) : QString(); };
    PopulationRow row;
    row.period = g.gPeriod;
    row.popType = g.gPopType.toInt();
    // Only the A,B and E pair is held as dates and needs formatting; the other four are already
    // texts. The order must match PopulationRow::windowDates.
    const QString dates[6] = {dateText(g.gRptABStart), dateText(g.gRptABEnd), g.gRptCDStart, g.gRptCDEnd,
                              g.gRptCDRetStart,        g.gRptCDRetEnd};
    std::copy(std::begin(dates), std::end(dates), std::begin(row.windowDates));
    row.caseMgr = g.gFilterCaseMgr;
    row.office = g.gFilterOffice;
    row.userField = g.gFilterUserField;
    row.state = g.gState;
    row.importFlag = g.gImportFlag;
    row.importWS = g.gImportWS;
    return row;
}

bool ReadReportingSchedule(QVector<ScheduleRow>* rows, QString* error)
{
    // Cleared before the query, so a failed read leaves an empty list rather than the previous
    // schedule.
    rows->clear();
    Recordset rs;
    if (!rs.open(G().gConn, QStringLiteral("SELECT * from tblReportingSchedule order by period"), {}, error))
        return false;
    // Read by name, not position; the order of the names is what puts each date into its
    // windowDates slot.
    const char* const columns[6] = {"RptA&BStartDt",  "RptA&BEndDt",      "RptC&DEERStartDt",
                                    "RptC&DEERendDt", "RptC&DRETStartDt", "RptC&DRETendDt"};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ScheduleRow row;
        row.period = textOrEmpty(rs.value(QStringLiteral("Period")));
        for (int i = 0; i < 6; ++i)
            row.windowDates[i] = dateBoxText(rs.value(QLatin1String(columns[i])));
        rows->push_back(row);
    }
    return true;
}

bool ReadFilterList(const QString& population, FilterColumn column, QStringList* values, QString* error)
{
    values->clear();
    // A column name cannot be bound as a parameter, so it is picked from fixed names and put into
    // the statement, where arg replaces every %1 at once. A new FilterColumn value needs its own
    // branch, or it would read UserField.
    const QString name = column == FilterColumn::Office ? QStringLiteral("office")
        : column == FilterColumn::CaseMgr               ? QStringLiteral("casemgr")
                                                        : QStringLiteral("UserField");
    // Sorted, so that both back ends offer the list in the same order.
    const QString sql = QStringLiteral("SELECT %1 from tblsupport where stype = ? and not %1 is null "
                                       "group by %1 order by %1")
                            .arg(name);
    Recordset rs;
    // Population "2" binds "S2", and an empty one binds "S1".
    if (!rs.open(G().gConn, sql, {QStringLiteral("S") + populationOrFirst(population)}, error))
        return false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        values->push_back(rs.value(0).toString());
    return true;
}

} // namespace qz
