#pragma once

#include "base/Connection.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace qz {

class Dialect;
class UserInterface;
struct ReportingPeriod;

// The sign-in window's inputs as they stand when the commit button is clicked.
struct SignInFields {
    QString population;       // "1- 9002 A-D, VETS 200 A-C" or "2- 9002 E"
    QString period;           // the quarter YYYYQQ
    QString periodListText;   // the quarter list's text
    QString abStart, abEnd;   // "ETA9002 A,B and E"
    QString cdStart, cdEnd;   // "ETA9002 C/D EER"
    QString retStart, retEnd; // "ETA9002 C/D Retention"
    QString state;
    QString office;
    QString caseMgr;
    QString userField;
};

// What the commit needs of the windows around it.
class SignInHost {
public:
    virtual ~SignInHost() = default;
    // The main window's caption.
    virtual void setMainCaption(const QString& caption) = 0;
    // The sign-in window's LoadGlobals; in change mode it also closes the window.
    virtual void loadGlobals() = 0;
    // Whether "Show Tips At Startup" carries its check mark.
    virtual bool showTipsChecked() = 0;
    // Opens the tip-of-the-day window, not modal.
    virtual void showTipWindow() = 0;
    // Closes the windows whose content belongs to the old parameters (source table,
    // sub-population table) and the sign-in window when it is still open.
    virtual void closeStaleWindows() = 0;
    // Whether the user has just been warned, when the window opened, that `workstation`
    // imports `population`; the commit then does not say it again.
    virtual bool warnedOfImport(const QString& population, const QString& workstation)
    {
        Q_UNUSED(population);
        Q_UNUSED(workstation);
        return false;
    }
};

// The warning that an extract import of the population runs on `workstation`.
QString ImportWarningText(const QString& workstation);

// The population number of a population list text: the text before its first "-".
QString PopulationNumber(const QString& populationText);

// The statements that store the sign-in parameters in the population's tblsystem row:
// without a retention start, first the statement that empties the retention pair (to
// Null), then the main update, which then leaves the pair out. Dates are bound as dates,
// the window's texts as texts; a C/D EER date left empty is stored as Null.
QVector<SqlStatement> SignInStatements(const SignInFields& fields, const ReportingPeriod& period,
                                       const QString& population, const Dialect& dialect);

// The sign-in commit of the Sign In / Save button. Checks the inputs first (change mode:
// the quarter; sign-in mode: the population and the quarter; the quarter's validity; both
// "ETA9002 A,B and E" dates; every date box that is not empty must hold a date; no window
// may start after its end; the state must be one the count export files can carry), so
// that a refused commit changes nothing. Then runs its statements: it stores the row,
// normalises the filter columns and looks at the import of the population being signed
// into (its lock, and its mark where the lock cannot tell), clearing a mark that outlived
// its import. Only once they have all succeeded does it set the reporting period values,
// gPopType and the main caption, enable the menus, set the window values, gPeriod and
// gState, run host.loadGlobals() and show the tips when checked. Then the import: none
// runs: gImportFlag and gImportWS are cleared and "&Import from Extract File" is enabled;
// another program imports the population: gImportFlag is -1, gImportWS names its
// workstation, the item is disabled and ImportWarningText is shown (unless
// host.warnedOfImport). Last it builds the record filter from the choices committed here
// (kept in gFilterOffice, gFilterCaseMgr and gFilterUserField), applies the menus of the
// back end and the population, writes status panel 2 and closes the stale windows.
// The population's tblsystem row is shared by every workstation and only keeps these
// choices as the defaults of the next sign-in: the program-wide values are taken from
// `fields`, never read back from the row, so another workstation that signs in meanwhile
// changes none of them.
// The statements run in one transaction: a failing statement shows its text (exclamation
// icon) and ends the commit with the program and the stored row as they were. Returns true
// when the commit ran to its end.
bool CommitSignIn(UserInterface& ui, const SignInFields& fields, bool changeMode, SignInHost& host);

} // namespace qz
