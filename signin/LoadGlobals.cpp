#include "signin/LoadGlobals.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/WorkstationName.h"
#include "db/Recordset.h"
#include "signin/DateText.h"
#include "signin/SourceLayout.h"

namespace qz {

namespace {

bool toDate(const QString& text, QDate* date, QString* error)
{
    *date = ParseDateText(text);
    if (!date->isValid())
        *error = QStringLiteral("'%1' is not a valid date.").arg(text);
    return date->isValid();
}

bool loadValues(const LoadGlobalsInput& in, const std::function<void(bool)>& setShowTipsChecked, QString* error)
{
    ProgramValues& g = G();
    g.gWSID = GetWorkstationName();

    if (!LoadSourceFields(error))
        return false;

    const QString pop = g.gPopType.isEmpty() ? QStringLiteral("1") : g.gPopType;
    Recordset rs;
    if (!rs.open(g.gConn, QStringLiteral("select showtips from tblsystem where PopType=?"), {pop.toInt()}, error))
        return false;
    const QVariant showtips = rs.value(0);
    const bool tipsOn = showtips.isNull() || !showtips.isValid() || showtips.toInt() != 0;
    if (setShowTipsChecked)
        setShowTipsChecked(tipsOn);

    QDate base;
    if (!toDate(g.gRptCDRetStart.isEmpty() ? g.gReportingPeriodStart : g.gRptCDRetStart, &base, error))
        return false;
    const QDate first(base.year(), base.month(), 1);
    QDate* const windows[4][2] = {{&g.gQtr1Start, &g.gQtr1End},
                                  {&g.gQtr2Start, &g.gQtr2End},
                                  {&g.gQtr3Start, &g.gQtr3End},
                                  {&g.gQtr4Start, &g.gQtr4End}};
    QDate start = first;
    for (auto& window : windows) {
        *window[0] = start;
        *window[1] = start.addMonths(3).addDays(-1);
        start = window[1]->addDays(1);
    }

    g.gPeriod = in.period;
    QDate abStart, abEnd;
    if (!toDate(in.abStart, &abStart, error) || !toDate(in.abEnd, &abEnd, error))
        return false;
    g.gRptABStart = abStart;
    g.gRptABEnd = abEnd;
    g.gProgramYear = in.periodListText.left(4);
    return true;
}

} // namespace

bool LoadGlobals(UserInterface& ui, const LoadGlobalsInput& input, const std::function<void(bool)>& setShowTipsChecked)
{
    QString error;
    const bool ok = loadValues(input, setShowTipsChecked, &error);
    if (!ok)
        ui.showMessage(error, MessageIcon::Exclamation);
    G().gPrevPopType = G().gPopType;
    return ok;
}

} // namespace qz
