/*
 * Runs a count report for the signed-in workstation. SignedInWindows first turns the signed-in
 * date values into windows and refuses the run if one the report needs is incomplete.
 * RunCountReport then tunes the session, renders the report's statements and executes them on the
 * shared connection. A refusal comes before any statement, so the workstation's earlier rows are
 * still there.
 */
#include "counts/CountRun.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/SessionSettings.h"
#include "signin/DateText.h"

namespace qz {

namespace {

QString windowLabel(CountWindow window)
{
    switch (window) {
    case CountWindow::AB:
        return QStringLiteral("ETA9002 A,B and E");
    case CountWindow::CdEer:
        return QStringLiteral("ETA9002 C/D EER");
    case CountWindow::Retention:
        // Leaves the switch for the return at the end, which gives every path a value.
        break;
    }
    return QStringLiteral("ETA9002 C/D Retention");
}

} // namespace

bool SignedInWindows(const QVector<CountWindow>& needed, CountWindowDates* dates, QString* error)
{
    const ProgramValues& g = G();
    CountWindowDates d;
    d.abStart = g.gRptABStart;
    d.abEnd = g.gRptABEnd;
    d.eerStart = ParseDateText(g.gRptCDStart);
    d.eerEnd = ParseDateText(g.gRptCDEnd);
    // A blank retention start means no retention window: both its dates stay invalid and the check
    // below lets that pass. Once a start is given, both dates must be valid.
    const bool retention = !g.gRptCDRetStart.trimmed().isEmpty();
    if (retention) {
        d.retentionStart = ParseDateText(g.gRptCDRetStart);
        d.retentionEnd = ParseDateText(g.gRptCDRetEnd);
    }
    // Only the windows the report names are checked, so on success the others may still hold
    // invalid dates. On failure *dates is left untouched.
    for (CountWindow window : needed) {
        bool ok = true;
        switch (window) {
        case CountWindow::AB:
            ok = d.abStart.isValid() && d.abEnd.isValid();
            break;
        case CountWindow::CdEer:
            ok = d.eerStart.isValid() && d.eerEnd.isValid();
            break;
        case CountWindow::Retention:
            ok = !retention || (d.retentionStart.isValid() && d.retentionEnd.isValid());
            break;
        }
        if (!ok) {
            if (error)
                *error = QStringLiteral("The report date window \"%1\" needs a start date and an end date. "
                                        "Please choose them in Change Reporting Options.")
                             .arg(windowLabel(window));
            return false;
        }
    }
    *dates = d;
    return true;
}

ExecResult RunCountReport(const CountReport& report, const Dialect& dialect)
{
    ProgramValues& g = G();
    CountContext context;
    context.dialect = dialect;
    // Trimmed because the renderer joins the filter with "and" unless it is empty; a filter of
    // blanks would leave a dangling "and".
    context.recordFilter = g.gRecFilter.trimmed();
    context.workstation = g.gWSID;
    ExecResult refused;
    if (!SignedInWindows(report.windows, &context.windows, &refused.error))
        return refused;
    // The session is tuned for the passes and has its own settings back once they ran.
    const Engine engine(dialect);
    // Must stay a named local: it lives until executeAll has returned, and its destructor runs
    // after that.
    const SessionSettings settings(
        g.gConn, engine,
        engine.countRunSettings(report.manyGroups ? Engine::CountGroups::Many : Engine::CountGroups::Few));
    return g.gConn.executeAll(RenderCountReport(report, context));
}

} // namespace qz
