/*
 * Turns a report template into a Report that is ready to be filled. PrepareReport opens the
 * template into a ReportJob, opens its subreports, logs the tables of both on, then appends
 * conditions to their record selection formulas and overwrites the formula fields whose contents
 * come from the program. All of this is done on the Report objects the job holds, so the opening
 * has to come first. Values from ProgramValues enter formulas as literals made by
 * FormulaTextLiteral.
 */
#include "reports/ReportPrinter.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "reports/Formula.h"

#include <QDir>

#include <utility>

namespace qz {

namespace {

// Covers only the tables the given report owns, so PrepareReport calls it for the main report and
// again for each subreport.
void LogOnTables(Report& report)
{
    const ProgramValues& g = G();
    // The password goes as configured: the server login is case-sensitive.
    for (ReportTable& table : report.tables())
        table.setLogOnInfo(g.gDsn, QString(), g.settings.loginUser, g.settings.loginPassword);
}

// The first formula field whose braced name matches, without regard to case; null when
// the template has none.
FormulaField* FindFormulaField(Report& report, const QString& bracedName)
{
    // The pointer handed back refers into the report's own list: setting text through it changes
    // the report, and it must not be kept once that list changes.
    for (FormulaField& field : report.formulaFields())
        if (field.formulaFieldName().compare(bracedName, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// Sets the heading formulas a report has: the state, report quarter and reporting period
// this workstation signed in with. The population's tblsystem row is only the next
// sign-in's default; another workstation may have stored its own there since.
void SetHeadingFormulas(Report& report)
{
    const ProgramValues& g = G();
    const std::pair<QString, QString> heading[] = {
        {QStringLiteral("{@RptState}"), g.gState},
        {QStringLiteral("{@RptQuarter}"), g.gPeriod},
        {QStringLiteral("{@RptPeriodStart}"), g.gReportingPeriodStart},
        {QStringLiteral("{@RptPeriodEnd}"), g.gReportingPeriodEnd},
    };
    for (const auto& [name, value] : heading)
        if (FormulaField* field = FindFormulaField(report, name))
            field->text = FormulaTextLiteral(value);
}

} // namespace

QString WorkstationCondition(const QString& wsid)
{
    // The literal doubles apostrophes, so the id O'B gives {@WSID} = 'O''B' and cannot end the
    // text early.
    return QStringLiteral(" {@WSID} = ") + FormulaTextLiteral(wsid);
}

QString AddSelectionCondition(const QString& formula, const QString& condition)
{
    // Joined on to nothing, the condition would begin with "and", which is no formula.
    if (formula.isEmpty())
        return condition;
    return formula + QStringLiteral(" and ") + condition;
}

QString ReportFooterText(const QString& recFilterText)
{
    QString text = recFilterText;
    // This replacement must come first, because the next one brings in an "Office" of its own.
    // "Office 3, CaseMgr 7" becomes "WIB/Office 3, Office/Case Mgr 7"; in the other order the
    // second part would read "WIB/Office/Case Mgr 7".
    text.replace(QStringLiteral("Office"), QStringLiteral("WIB/Office"), Qt::CaseSensitive);
    text.replace(QStringLiteral("CaseMgr"), QStringLiteral("Office/Case Mgr"), Qt::CaseSensitive);
    return text;
}

void OpenSubreports(UserInterface& ui, ReportJob& job)
{
    QVector<const ReportObject*> objects;
    for (const ReportSection& section : job.curReport->sections())
        for (const ReportObject& object : section.objects)
            if (object.kind == SubreportObject)
                objects.append(&object);
    const int n = int(objects.size());
    // One slot more than there are objects: three subreports fill slots 1 to 3, each from
    // objects[k - 1].
    job.subreports = QVector<std::shared_ptr<Report>>(n + 1);
    job.subreportOpened = QVector<bool>(n + 1, false);
    for (int k = 1; k <= n; ++k) {
        if (job.subreportOpened[k])
            continue;
        QString error;
        job.subreports[k] = job.curReport->openSubreport(objects[k - 1]->subreportName, &error);
        if (!job.subreports[k]) {
            ui.showMessage(error, MessageIcon::None);
            continue;
        }
        job.subreportOpened[k] = true;
    }
}

bool PrepareReport(UserInterface& ui, ReportJob& job, const QString& name, const QString& restriction, QString& footer,
                   QString* error, const FormulaSettings& formulas)
{
    const ProgramValues& g = G();
    job.curReport = Report::open(QDir(g.programFolder).filePath(name + QStringLiteral(".rpt")), error);
    if (!job.curReport)
        return false;
    Report& report = *job.curReport;
    report.setConvertNullFieldToDefault(true);
    OpenSubreports(ui, job);
    LogOnTables(report);

    const QString wsCondition = WorkstationCondition(g.gWSID);
    for (int k = 1; k < job.subreports.size(); ++k) {
        // The reason was already shown by OpenSubreports; here the empty slot becomes a failure of
        // the whole report.
        if (!job.subreports[k]) {
            *error = QStringLiteral("Subreport %1 of the report %2 is not open.").arg(k).arg(name);
            return false;
        }
        Report& sub = *job.subreports[k];
        LogOnTables(sub);
        sub.setRecordSelectionFormula(AddSelectionCondition(sub.recordSelectionFormula(), wsCondition));
        SetHeadingFormulas(sub);
    }

    // The subreports were held to this workstation above, whatever the restriction says.
    if (restriction.isEmpty()) {
        report.setRecordSelectionFormula(AddSelectionCondition(report.recordSelectionFormula(), wsCondition));
    } else if (restriction != QLatin1String("N")) {
        report.setRecordSelectionFormula(
            AddSelectionCondition(report.recordSelectionFormula(),
                                  QStringLiteral("{sqRptQZValid.OBS} = ") + FormulaTextLiteral(restriction)));
    }

    footer = ReportFooterText(g.gRecFilterText);
    // With "N" the template's footer formula stays, though the caller still gets the text in
    // footer.
    if (restriction != QLatin1String("N") && !footer.isEmpty()) {
        if (FormulaField* field = FindFormulaField(report, QStringLiteral("{@RptFooter}")))
            field->text = FormulaTextLiteral(QStringLiteral("Report being run for ") + footer);
    }
    if (FormulaField* field = FindFormulaField(report, QStringLiteral("{@EndDate}")))
        field->text = FormulaTextLiteral(g.gRptCDEnd);
    SetHeadingFormulas(report);
    // Runs last, so a caller's setting wins over a heading, footer or end date of the same name.
    // The text goes in unquoted, as a formula.
    for (const FormulaSetting& setting : formulas)
        if (FormulaField* field = FindFormulaField(report, QStringLiteral("{@%1}").arg(setting.name)))
            field->text = setting.text;
    return true;
}

} // namespace qz
