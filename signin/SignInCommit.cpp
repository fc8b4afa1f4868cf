#include "signin/SignInCommit.h"

#include "base/Connection.h"
#include "base/CountExportKey.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/WorkstationName.h"
#include "db/Dialect.h"
#include "db/Engine.h"
#include "db/ImportLock.h"
#include "db/ImportMark.h"
#include "db/Maintenance.h"
#include "signin/DateText.h"
#include "signin/MenuTable.h"
#include "signin/QuarterDates.h"
#include "signin/RecordFilter.h"
#include "signin/SignInData.h"

#include <QRegularExpression>

namespace qz {

namespace {

const QString kNeedPeriod = QStringLiteral("Must enter Period.");
const QString kNeedPeriodAndPopulation = QStringLiteral("Must enter both date and population.");
const QString kInvalidQuarter = QStringLiteral("Please Enter A Valid Quarter.");
const QString kNeedAbDates = QStringLiteral("Must enter both the start and the end date of ETA9002 A,B and E.");
const QString kInvalidDate = QStringLiteral("Please enter a valid date.");
const QString kImportItem = QStringLiteral("mnuImpDat(0)");

// A text value bound as the empty text, never as Null (a null QString binds as Null).
QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(text);
}

QVariant dateValue(const QString& text)
{
    const QDate date = ParseDateText(text);
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>());
}

bool isPopulationNumber(const QString& pop)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number.match(pop).hasMatch();
}

// An extract import of the population being signed into.
struct PopulationImport {
    enum class State {
        None,  // none runs: the mark, if any, was left by an import that ended and is cleared
        Other, // another program imports it: `workstation` names it
        Keep   // this program's own import runs, or the lock cannot be looked at and the mark
               // names no other workstation: the import values and the item stay as they are
    };
    State state = State::None;
    QString workstation;
};

// Looks at the population's import lock, and at its mark where the lock cannot tell who
// imports; clears a mark that outlived its import.
ExecResult CheckPopulationImport(const QString& population, PopulationImport* import)
{
    using Lock = ImportLock::Holder::State;
    const ImportLock::Holder holder = ImportLock::FindHolder(population);
    if (holder.state == Lock::None) {
        import->state = PopulationImport::State::None;
        return ClearImportMark(population.toInt());
    }
    ExecResult ok;
    ok.ok = true;
    const bool running = holder.state == Lock::Running;
    if (running && (holder.thisProgram || !holder.workstation.isEmpty())) {
        import->state = holder.thisProgram ? PopulationImport::State::Keep : PopulationImport::State::Other;
        import->workstation = holder.workstation;
        return ok;
    }
    // The lock does not name the workstation, or cannot be looked at: the mark says, as
    // when the sign-in window opens.
    PopulationRow row;
    ExecResult read;
    if (!ReadPopulationRow(population, &row, &read.error))
        return read;
    const bool othersMark = row.importFlag.value_or(0) == -1 && row.importWS != GetWorkstationName();
    import->state = running || othersMark ? PopulationImport::State::Other : PopulationImport::State::Keep;
    import->workstation = row.importWS;
    return ok;
}

// A window that ends before it starts would leave every count of its reports empty.
QString windowOrderFault(const SignInFields& f)
{
    const struct {
        const char* name;
        const QString& start;
        const QString& end;
    } windows[] = {{"ETA9002 A,B and E", f.abStart, f.abEnd},
                   {"ETA9002 C/D EER", f.cdStart, f.cdEnd},
                   {"ETA9002 C/D Retention", f.retStart, f.retEnd}};
    for (const auto& w : windows) {
        const QDate start = ParseDateText(w.start);
        const QDate end = ParseDateText(w.end);
        if (start.isValid() && end.isValid() && start > end)
            return QStringLiteral("The start date of %1 (%2) lies after its end date (%3).")
                .arg(QLatin1String(w.name), ShortDateText(start), ShortDateText(end));
    }
    return QString();
}

QString stateFault(const QString& state)
{
    // The state keys every line of the count exports, which the reported-counts import
    // reads back; a state they cannot carry would make those files unreadable.
    if (const QString fault = CountExportKeyFault(state); !fault.isEmpty())
        return QStringLiteral("The state \"%1\" cannot be written into the count export files: %2.").arg(state, fault);
    // The state columns of tblsystem and of the output tables hold 20 characters; the server
    // refuses a longer text, the desktop database would keep it whole.
    constexpr int kStateWidth = 20;
    if (state.size() > kStateWidth)
        return QStringLiteral("The state \"%1\" is longer than the %2 characters a state can have.")
            .arg(state, QString::number(kStateWidth));
    return QString();
}

// The text that refuses the commit of the window's inputs, or an empty text; `*period` is
// the quarter's reporting period once the quarter has passed.
QString refusal(const SignInFields& f, const QString& population, bool changeMode, ReportingPeriod* period)
{
    if (changeMode) {
        if (f.period.isEmpty())
            return kNeedPeriod;
    } else if (f.population.isEmpty() || f.period.isEmpty()) {
        return kNeedPeriodAndPopulation;
    }
    if (!GetReportingPeriod(f.period, period))
        return kInvalidQuarter;
    if (!isPopulationNumber(population))
        return kNeedPeriodAndPopulation;
    // Checked here rather than left to fail half-way: a commit either happens whole or
    // changes nothing.
    if (f.abStart.isEmpty() || f.abEnd.isEmpty())
        return kNeedAbDates;
    for (const QString* text : {&f.abStart, &f.abEnd, &f.cdStart, &f.cdEnd, &f.retStart, &f.retEnd})
        if (!text->isEmpty() && !ParseDateText(*text).isValid())
            return kInvalidDate;
    if (const QString fault = windowOrderFault(f); !fault.isEmpty())
        return fault;
    return stateFault(f.state);
}

// Stores the sign-in in the population's row, normalises the filter columns and looks at
// the population's import, all in the caller's `transaction`: committed here when every
// statement has run, otherwise rolled back when the caller lets it go.
ExecResult storeSignIn(Transaction& transaction, const SignInFields& f, const ReportingPeriod& period,
                       const QString& population, PopulationImport* import)
{
    Connection& conn = G().gConn;
    if (!transaction.begun())
        return transaction.begun();
    if (const ExecResult r = conn.executeAll(SignInStatements(f, period, population, Dialect::current())); !r)
        return r;
    const QString tidy[] = {
        QStringLiteral("update tblsystem set office = '' where office = '' or office is null"),
        QStringLiteral("update tblsystem set casemgr = '' where casemgr = '' or casemgr is null"),
        QStringLiteral("update tblsystem set userfield = '' where userfield = '' or userfield is null"),
    };
    for (const QString& sql : tidy)
        if (const ExecResult r = conn.execute(sql); !r)
            return r;
    if (const ExecResult r = CheckPopulationImport(population, import); !r)
        return r;
    return transaction.commit();
}

// The import values and the import item follow the import the commit found; another
// program's import is said unless the user has just been warned of it.
void takeImportState(UserInterface& ui, SignInHost& host, const QString& population, const PopulationImport& import)
{
    ProgramValues& g = G();
    switch (import.state) {
    case PopulationImport::State::None:
        g.gImportFlag = 0;
        g.gImportWS.clear();
        ui.setMenuEnabled(kImportItem, true);
        break;
    case PopulationImport::State::Other:
        g.gImportFlag = -1;
        g.gImportWS = import.workstation;
        ui.setMenuEnabled(kImportItem, false);
        if (!host.warnedOfImport(population, import.workstation))
            ui.showMessage(ImportWarningText(import.workstation), MessageIcon::Exclamation);
        break;
    case PopulationImport::State::Keep:
        break;
    }
}

} // namespace

QString ImportWarningText(const QString& workstation)
{
    return QStringLiteral("Warning import of extract file is in progress.  On workstation ") + workstation;
}

QString PopulationNumber(const QString& populationText)
{
    const qsizetype dash = populationText.indexOf(QLatin1Char('-'));
    return dash < 0 ? populationText : populationText.left(dash);
}

QVector<SqlStatement> SignInStatements(const SignInFields& f, const ReportingPeriod& period, const QString& population,
                                       const Dialect& d)
{
    QVector<SqlStatement> statements;
    const QString where = QStringLiteral(" where poptype = ") + population;
    const bool withRetention = !f.retStart.isEmpty();
    if (!withRetention)
        statements.push_back({QStringLiteral("update tblsystem set ") + d.name(QStringLiteral("RptC&DEndDtRetention"))
                                  + QStringLiteral("= Null,") + d.name(QStringLiteral("RptC&DStartDtRetention"))
                                  + QStringLiteral("= Null") + where,
                              {}});

    QString sql = QStringLiteral("update tblsystem set Period=?,PopType=") + Dialect::text(population)
        + QStringLiteral(",ReportingPeriodStart=?,ReportingPeriodEnd=?,") + d.name(QStringLiteral("rptA&BStartDt"))
        + QStringLiteral("=?,") + d.name(QStringLiteral("rptA&BEndDt")) + QStringLiteral("=?,")
        + d.name(QStringLiteral("rptC&DStartDt")) + QStringLiteral("=?,") + d.name(QStringLiteral("rptC&DendDt"))
        + QStringLiteral("=?,") + d.name(QStringLiteral("state"))
        + QStringLiteral("=?,office=?,CaseMgr=?,tempoffice=?,TempCaseMgr=?,");
    QVariantList params = {f.period.toLongLong(), period.start,         period.end,          dateValue(f.abStart),
                           dateValue(f.abEnd),    dateValue(f.cdStart), dateValue(f.cdEnd),  textValue(f.state),
                           textValue(f.office),   textValue(f.caseMgr), textValue(f.office), textValue(f.caseMgr)};
    if (withRetention) {
        sql += d.name(QStringLiteral("RptC&DStartDtRetention")) + QStringLiteral("=?,")
            + d.name(QStringLiteral("RptC&DEndDtRetention")) + QStringLiteral("=?,");
        params << textValue(f.retStart) << textValue(f.retEnd);
    }
    sql += QStringLiteral("userfield=?") + where;
    params << textValue(f.userField);
    statements.push_back({sql, params});
    return statements;
}

bool CommitSignIn(UserInterface& ui, const SignInFields& f, bool changeMode, SignInHost& host)
{
    ProgramValues& g = G();
    auto stop = [&ui](const QString& text) {
        ui.showMessage(text, MessageIcon::Exclamation);
        return false;
    };

    const QString population = PopulationNumber(f.population);
    ReportingPeriod period;
    if (const QString text = refusal(f, population, changeMode, &period); !text.isEmpty())
        return stop(text);

    // Every statement runs, in one transaction, before anything of the program changes:
    // when one fails (a lost connection, a locked database) the stored row and the program
    // stay as they were, with the population, values, caption and menus of the last sign-in.
    Transaction transaction(g.gConn);
    PopulationImport import;
    if (const ExecResult r = storeSignIn(transaction, f, period, population, &import); !r)
        return stop(r.error);

    g.gReportingPeriodStart = period.startText;
    g.gReportingPeriodEnd = period.endText;
    g.gRptPeriodEndYmd = period.endYmd;

    g.gPopType = population;
    host.setMainCaption(QStringLiteral("Quazeni - Data Validation System (For Population ") + g.gPopType
                        + QStringLiteral(" - ") + f.population.mid(f.population.indexOf(QLatin1Char('-')) + 1)
                        + QLatin1Char(')'));

    EnableSignInMenus(ui);

    // The quarter is set here as well as by LoadGlobals, so that it is this commit's even
    // when LoadGlobals stops early.
    g.gPeriod = f.period;
    g.gRptABStart = ParseDateText(f.abStart);
    g.gRptABEnd = ParseDateText(f.abEnd);
    g.gRptCDStart = f.cdStart;
    g.gRptCDEnd = f.cdEnd;
    g.gRptCDRetStart = f.retStart;
    g.gRptCDRetEnd = f.retEnd;
    g.gState = f.state;

    host.loadGlobals();

    if (host.showTipsChecked())
        host.showTipWindow();

    takeImportState(ui, host, population, import);

    RebuildRecordFilter(ui, f.office, f.caseMgr, f.userField);

    SetFileMaintenanceMenus(ui, Engine::current());
    ApplyPopulationMenus(ui, g.gPopType);

    ui.setStatusText(2,
                     QStringLiteral("Reporting Period - ") + g.gReportingPeriodStart + QStringLiteral(" - ")
                         + g.gReportingPeriodEnd + QStringLiteral(" (") + f.period + QLatin1Char(')'));

    host.closeStaleWindows();
    return true;
}

} // namespace qz
