#pragma once

#include "signin/SignInCommit.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qz {

class DateBox;
class UserInterface;

// The sign-in window U003. Opened with the empty mode text it signs a user in ("U003 -
// Sign In"); with the mode text "1" it changes the reporting options of the signed-in
// population ("U003r - Change Reporting Options", button "Save", filter lists shown). It
// loads its fields from the population's tblsystem row when it is first shown, offers the
// quarters of tblReportingSchedule with their default dates, checks every date box once its
// text is complete (set by the program, pasted, or typed and ended with Enter or by leaving
// the box), and hands over to CommitSignIn.
// In change mode the signed-in population shows this workstation's own sign-in as its
// program-wide values hold it (SignedInRow), not the shared row, which another workstation
// may have written since; another population chosen there starts from its row.
// The window keeps the population it shows and the rows it loads to itself: the
// program-wide values (the population, its dates, state, filter, menus, caption and status
// bar) change only when the commit runs, so closing the window any other way leaves the
// program signed in as it was. In sign-in mode only, the row's import mark becomes
// gImportFlag and gImportWS when the window opens.
class SignInWindow : public QWidget, private SignInHost {
public:
    // What the window needs of the main window beyond the user-interface port. Each may be
    // left empty: the caption then stays, the tips window is not shown, and the tips check
    // mark is taken as LoadGlobals last set it.
    struct Hooks {
        std::function<void(const QString&)> setMainCaption;
        std::function<bool()> showTipsChecked;
        std::function<void()> showTipWindow;
    };

    explicit SignInWindow(UserInterface& ui, Hooks hooks = {}, QWidget* parent = nullptr);

    // Opens the window in a mode through ShowForm, or brings forward the one already open.
    static SignInWindow* open(UserInterface& ui, const QString& mode, Hooks hooks = {});

    // Loads the tblsystem row of the window's population into the fields (when the window
    // opens, the signed-in population, or population 1 when none is signed in); in change
    // mode the signed-in population shows this workstation's sign-in instead.
    void LoadReportingOptions();
    // Fills the quarter list and selects `quarter` (the first quarter when it is not listed);
    // with `loadDates` the six date boxes take that quarter's default windows.
    void FillPeriodList(const QString& quarter, bool loadDates);
    // Fills the three filter lists with the pick-list values of the window's population;
    // false with the database's text in `*error`.
    bool FillFilterLists(QString* error);
    // Loads the program-wide values that follow from the sign-in; in change mode it then
    // closes the window.
    void LoadGlobals();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void onPeriodLeft();
    void onPopulationLeft();
    void onPictureClicked(DateBox* box);
    // The date check of a box: a date is rewritten as a short date, anything else empties
    // the box with "Please enter a valid date.". False when the text was refused.
    bool checkDateBox(DateBox* box);
    // Checks the boxes that hold typing not yet checked; false when one was refused.
    bool finishDateTyping();
    void onStateEdited(const QString& text);
    void onSignIn();
    void onExit();
    void showError(const QString& text);

    // SignInHost
    void setMainCaption(const QString& caption) override;
    void loadGlobals() override { LoadGlobals(); }
    bool showTipsChecked() override;
    void showTipWindow() override;
    void closeStaleWindows() override;
    bool warnedOfImport(const QString& population, const QString& workstation) override;

    UserInterface& m_ui;
    Hooks m_hooks;
    bool m_loaded = false;
    bool m_changeMode = false;
    bool m_closed = false;
    bool m_tipsMark = false;
    // The population chosen in the window, and the one whose row the fields show.
    QString m_population;
    QString m_shownPopulation;
    // The import mark of the row loaded.
    qint16 m_importFlag = 0;
    QString m_importWS;
    // The import the window warned of when it opened: its population and workstation.
    QString m_warnedImportPopulation;
    QString m_warnedImportWS;

    // Controls, each followed by its object name.
    QComboBox* m_populationList = nullptr; // cboPopulation
    QLineEdit* m_state = nullptr;          // txtstate
    QComboBox* m_periodList = nullptr;     // cboPeriod
    QLineEdit* m_period = nullptr;         // txtperiod
    QGroupBox* m_datesFrame = nullptr;     // Frame2
    DateBox* m_abStart = nullptr;          // txtETA1Start
    DateBox* m_abEnd = nullptr;            // txtETA1End
    DateBox* m_eerStart = nullptr;         // txtETA2Start
    DateBox* m_eerEnd = nullptr;           // txtETA2End
    DateBox* m_retentionStart = nullptr;   // txtETA3Start
    DateBox* m_retentionEnd = nullptr;     // txtETA3end
    QGroupBox* m_filtersFrame = nullptr;   // Frame3
    QComboBox* m_officeList = nullptr;     // cboOffice
    QComboBox* m_caseMgrList = nullptr;    // cboCaseMgr
    QComboBox* m_userFieldList = nullptr;  // cboUserField
    QGroupBox* m_buttonFrame = nullptr;    // Frame1
    QPushButton* m_signIn = nullptr;       // cmdsignin
    QPushButton* m_exit = nullptr;         // cmdexit
};

} // namespace qz
