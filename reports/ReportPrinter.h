#pragma once

#include "reports/Report.h"

#include <QString>
#include <QVector>

#include <memory>

namespace qz {

class UserInterface;

// The report a print or preview has open and the subreports opened from it; the
// subreports sit at indexes 1 to n, index 0 stays empty. Lives for one print or preview.
struct ReportJob {
    std::shared_ptr<Report> curReport;
    QVector<std::shared_ptr<Report>> subreports;
    QVector<bool> subreportOpened;
};

// A formula field that the program, not the template, gives its formula: {@name} with
// the formula text the caller makes.
struct FormulaSetting {
    QString name;
    QString text;
};
using FormulaSettings = QVector<FormulaSetting>;

// The record selection condition that keeps the rows of one workstation:
// " {@WSID} = '" followed by the id (apostrophes doubled) and a closing apostrophe.
QString WorkstationCondition(const QString& wsid);

// Adds a condition to a record selection formula: the whole formula when it is empty,
// else after " and ".
QString AddSelectionCondition(const QString& formula, const QString& condition);

// The footer text of a report from the readable record filter: every "Office" becomes
// "WIB/Office", then every "CaseMgr" becomes "Office/Case Mgr" (case-sensitive).
QString ReportFooterText(const QString& recFilterText);

// Opens every subreport object (kind 5) of job.curReport, in section and object order,
// into job.subreports. A subreport that cannot be opened shows its error in a plain
// message box and leaves its slot empty.
void OpenSubreports(UserInterface& ui, ReportJob& job);

// Opens the template `name` of the program folder and readies it for printing: logs
// every table of the report and of its subreports on to gDsn with the database login,
// restricts the subreports to this workstation and the report as `restriction` says
// (empty: this workstation; "N": not at all; anything else: that OBS of sqRptQZValid),
// sets {@RptFooter} and {@EndDate} when the template has them, sets the heading formulas
// {@RptState}, {@RptQuarter}, {@RptPeriodStart} and {@RptPeriodEnd} of the report and its
// subreports, where they have them, to this workstation's sign-in (gState, gPeriod,
// gReportingPeriodStart, gReportingPeriodEnd), gives the report's formula fields named in `formulas` their texts (a
// name the template lacks is passed over), and stores the footer text in `footer`. False with the error text when the
// template cannot be opened or readied; job.curReport is then left as far as it got.
bool PrepareReport(UserInterface& ui, ReportJob& job, const QString& name, const QString& restriction, QString& footer,
                   QString* error, const FormulaSettings& formulas = {});

} // namespace qz
