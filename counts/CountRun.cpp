#include "counts/CountRun.h"

#include "base/ProgramValues.h"
#include "db/Recordset.h"
#include "signin/DateText.h"

namespace qz {

namespace {

constexpr int kDesktopSortThreads = 4;

QString windowLabel(CountWindow window)
{
    switch (window) {
    case CountWindow::AB:
        return QStringLiteral("ETA9002 A,B and E");
    case CountWindow::CdEer:
        return QStringLiteral("ETA9002 C/D EER");
    case CountWindow::Retention:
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
    const bool retention = !g.gRptCDRetStart.trimmed().isEmpty();
    if (retention) {
        d.retentionStart = ParseDateText(g.gRptCDRetStart);
        d.retentionEnd = ParseDateText(g.gRptCDRetEnd);
    }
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

QString RetentionClause(const Dialect& dialect, const CountWindowDates& dates)
{
    CountContext context;
    context.dialect = dialect;
    context.windows = dates;
    const QString test = InWindow(QStringLiteral("regdate"), CountWindow::Retention).render(context);
    return test.isEmpty() ? QString() : QStringLiteral(" and ") + test;
}

ExecResult RunCountReport(const CountReport& report, const Dialect& dialect)
{
    ProgramValues& g = G();
    CountContext context;
    context.dialect = dialect;
    context.recordFilter = g.gRecFilter.trimmed();
    context.workstation = g.gWSID;
    ExecResult refused;
    if (!SignedInWindows(report.windows, &context.windows, &refused.error))
        return refused;
    if (report.windows.contains(CountWindow::Retention))
        g.gRetentionDateClause = RetentionClause(dialect, context.windows);
    // The server keeps the groups of a count pass in memory, where its default allowance
    // would have it sort a million records on disk, and runs the long condition of a pass
    // as it is: compiling it first took longer than the pass. Both are the session's
    // defaults again afterwards.
    // The desktop database sorts the records of a pass into their groups with helper
    // threads; the connection's own number of them comes back afterwards.
    qint64 desktopThreads = -1;
    if (dialect.isServer()) {
        g.gConn.execute(QStringLiteral("SET work_mem = '64MB'"));
        g.gConn.execute(QStringLiteral("SET jit = off"));
    } else if (Recordset rs; rs.open(g.gConn, QStringLiteral("pragma threads"), {}, nullptr) && !rs.eof()) {
        desktopThreads = rs.value(0).toLongLong();
        rs.close();
        g.gConn.execute(QStringLiteral("pragma threads = %1").arg(kDesktopSortThreads));
    }
    const ExecResult result = g.gConn.executeAll(RenderCountReport(report, context));
    if (dialect.isServer()) {
        g.gConn.execute(QStringLiteral("RESET work_mem"));
        g.gConn.execute(QStringLiteral("RESET jit"));
    } else if (desktopThreads >= 0) {
        g.gConn.execute(QStringLiteral("pragma threads = %1").arg(desktopThreads));
    }
    return result;
}

} // namespace qz
