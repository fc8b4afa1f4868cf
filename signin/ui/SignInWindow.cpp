/*
 * Builds the sign-in window in code, fills it from a stored row and passes what the user entered
 * to CommitSignIn. The constructor lays out the controls and reads no data; the first show event
 * runs load(), which takes the mode from MainWindowTag() and then loads the fields and the quarter
 * list. Leaving the quarter or the group list reloads the fields that depend on it. Date boxes
 * report through checkDue, also when the program sets their text, so the loading code triggers
 * checkDateBox as it goes. During the commit the window acts as its SignInHost, and m_closed keeps
 * it from being closed twice.
 */
#include "signin/ui/SignInWindow.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/WorkstationName.h"
#include "base/ui/Forms.h"
#include "signin/DateText.h"
#include "signin/LoadGlobals.h"
#include "signin/SignInData.h"
#include "signin/ui/CalendarWindow.h"
#include "signin/ui/DateBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace qz {

namespace {

// The order of the two captions in the list matters: LoadReportingOptions selects entry popType -
// 1, so population 2 is the second entry. onPopulationLeft goes the other way and has
// PopulationNumber turn the caption back into the population's number.
const QString kPopulation1 = QStringLiteral("1- 9002 A-D, VETS 200 A-C");
const QString kPopulation2 = QStringLiteral("2- 9002 E");
const QString kTipsItem = QStringLiteral("mnuFile(12)");

// Positions and sizes of the layout are in twips, 15 to a pixel.
int px(int twips)
{
    // Adding 7 before the integer division rounds to the nearest pixel for sizes of zero or more:
    // 22 twips give 29 / 15 = 1, and 23 give 30 / 15 = 2.
    return (twips + 7) / 15;
}

QRect twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QFont arial(double points, bool underline = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setUnderline(underline);
    return font;
}

QIcon calendarIcon()
{
    QPixmap pixmap(16, 16);
    // A new pixmap's pixels are undefined, so it is cleared before drawing; what the drawing
    // leaves untouched stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
    // The day marks are 2 pixels wide at a pitch of 3, starting at x = 3, 6, 9 and 12 and y = 7, 9
    // and 11, so the last ends at x = 13, just inside the frame's right line at x = 14.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(3 + col * 3, 7 + row * 2, 2, 1, Qt::darkGray);
    return QIcon(pixmap);
}

// The parent owns the new control and deletes it with itself, so the window's control pointers
// need no delete.
template <typename T>
T* make(QWidget* parent, const char* name, const QRect& geometry)
{
    T* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry, const QFont& font)
{
    QLabel* l = make<QLabel>(parent, name, geometry);
    l->setText(caption);
    l->setFont(font);
    return l;
}

} // namespace

SignInWindow::SignInWindow(UserInterface& ui, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("U003"));
    setWindowTitle(QStringLiteral("U003 - Sign In"));
    // CustomizeWindowHint turns off the default title bar set, so the bar shows just the hints
    // named here; the next two lines take out the minimize and maximize buttons.
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(arial(8.25));
    resize(px(5805), px(6960));
    buildControls();
}

// A window already open keeps its own mode and hooks: `mode` and `hooks` apply to a new window
// alone.
SignInWindow* SignInWindow::open(UserInterface& ui, const QString& mode, Hooks hooks)
{
    if (auto* open = dynamic_cast<SignInWindow*>(FindOpenForm(QStringLiteral("U003")))) {
        ShowForm(open, open->m_changeMode ? QStringLiteral("1") : QString(), QStringLiteral("U003"));
        return open;
    }
    // Without a main document area the window deletes itself when it closes, so a caller must not
    // use the returned pointer after that.
    auto* window = new SignInWindow(ui, std::move(hooks));
    if (!MainDocumentArea())
        window->setAttribute(Qt::WA_DeleteOnClose);
    ShowForm(window, mode, QStringLiteral("U003"));
    return window;
}

void SignInWindow::buildControls()
{
    const QFont arial9 = arial(9);

    label(this, "Label2", QStringLiteral("Group"), twips(240, 240, 855, 375), arial9);
    m_populationList = make<QComboBox>(this, "cboPopulation", twips(1080, 240, 2535, 330));
    m_populationList->addItems({kPopulation1, kPopulation2});
    label(this, "Label10", QStringLiteral("State"), twips(3720, 240, 615, 375), font());
    m_state = make<QLineEdit>(this, "txtstate", twips(4440, 240, 975, 315));
    QLabel* quarterHint =
        label(this, "Label4", QStringLiteral("(YYYYQQ e.g. 200201)"), twips(3720, 600, 1815, 255), font());
    quarterHint->setStyleSheet(QStringLiteral("color: red"));
    quarterHint->hide();
    label(this, "Label1", QStringLiteral("Report Quarter"), twips(240, 1080, 1335, 255), arial9);
    m_periodList = make<QComboBox>(this, "cboPeriod", twips(1680, 1080, 1575, 330));
    m_period = make<QLineEdit>(this, "txtperiod", twips(3720, 1080, 1575, 330));
    m_period->setMaxLength(6);
    // The hidden box still holds the report quarter: LoadReportingOptions and onPeriodLeft write
    // it, and the commit reads it. Its limit of 6 characters fits the YYYYQQ form and also cuts
    // longer text set by the program.
    m_period->hide();

    m_datesFrame = make<QGroupBox>(this, "Frame2", twips(0, 1560, 5655, 2175));
    label(m_datesFrame, "Label5", QStringLiteral("Start Date"), twips(2160, 360, 1095, 255), arial(8.25, true));
    label(m_datesFrame, "Label6", QStringLiteral("End Date"), twips(3960, 360, 1095, 255), arial(8.25, true));
    label(m_datesFrame, "Label3", QStringLiteral("ETA9002 A,B and E"), twips(120, 720, 1995, 330), arial9);
    label(m_datesFrame, "Label7", QStringLiteral("ETA9002 C/D EER"), twips(120, 1200, 1995, 330), arial9);
    label(m_datesFrame, "Label11", QStringLiteral("ETA9002 C/D Retention"), twips(120, 1680, 1995, 330), arial9);

    // Each row holds the address of a member pointer, so one loop can create the six boxes and
    // store each in its own member.
    struct DateRow {
        DateBox** box;
        const char* boxName;
        const char* pictureName;
        int left;
        int top;
    };
    const DateRow rows[] = {
        {&m_abStart, "txtETA1Start", "Picture2", 2160, 720},
        {&m_abEnd, "txtETA1End", "Picture3", 3960, 720},
        {&m_eerStart, "txtETA2Start", "Picture4", 2160, 1200},
        {&m_eerEnd, "txtETA2End", "Picture5", 3960, 1200},
        {&m_retentionStart, "txtETA3Start", "Picture1", 2160, 1680},
        {&m_retentionEnd, "txtETA3end", "Picture6", 3960, 1680},
    };
    const QIcon icon = calendarIcon();
    for (const DateRow& row : rows) {
        DateBox* box = make<DateBox>(m_datesFrame, row.boxName, twips(row.left, row.top, 1095, 330));
        *row.box = box;
        // The box pointer is captured by value because `row` and the table are gone once this
        // method returns, while the connection lives on.
        connect(box, &DateBox::checkDue, this, [this, box] { checkDateBox(box); });
        auto* picture = make<QToolButton>(m_datesFrame, row.pictureName, twips(row.left + 1080, row.top, 375, 330));
        picture->setIcon(icon);
        picture->setAutoRaise(false);
        connect(picture, &QToolButton::clicked, this, [this, box] { onPictureClicked(box); });
    }

    m_filtersFrame = make<QGroupBox>(this, "Frame3", twips(0, 3840, 5655, 1695));
    label(m_filtersFrame, "Label8", QStringLiteral("WIB/Office"), twips(240, 240, 2535, 255), font());
    m_officeList = make<QComboBox>(m_filtersFrame, "cboOffice", twips(240, 480, 2535, 330));
    label(m_filtersFrame, "Label9", QStringLiteral("Office/Case Manager"), twips(2880, 240, 2535, 255), font());
    m_caseMgrList = make<QComboBox>(m_filtersFrame, "cboCaseMgr", twips(2880, 480, 2535, 330));
    label(m_filtersFrame, "Label12", QStringLiteral("User Field"), twips(1680, 960, 2535, 255), font());
    m_userFieldList = make<QComboBox>(m_filtersFrame, "cboUserField", twips(1680, 1200, 2535, 330));
    // With NoInsert a typed value that is not in the list stays in the edit field without becoming
    // an entry. The commit reads currentText(), so it receives typed and picked values alike.
    for (QComboBox* list : {m_officeList, m_caseMgrList, m_userFieldList}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }

    m_buttonFrame = make<QGroupBox>(this, "Frame1", twips(840, 5640, 3615, 735));
    m_signIn = make<QPushButton>(m_buttonFrame, "cmdsignin", twips(480, 240, 1215, 375));
    m_signIn->setText(QStringLiteral("Sign In"));
    m_exit = make<QPushButton>(m_buttonFrame, "cmdexit", twips(1920, 240, 1215, 375));
    m_exit->setText(QStringLiteral("Exit"));

    connect(m_state, &QLineEdit::textEdited, this, &SignInWindow::onStateEdited);
    connect(m_signIn, &QPushButton::clicked, this, &SignInWindow::onSignIn);
    connect(m_exit, &QPushButton::clicked, this, &SignInWindow::onExit);
    for (QWidget* w : {static_cast<QWidget*>(m_periodList), static_cast<QWidget*>(m_populationList),
                       static_cast<QWidget*>(m_period)})
        w->installEventFilter(this);

    // The calls form a chain in which each starts from the control the one before it placed; a new
    // control has to be linked in at its position, not added at the end.
    setTabOrder(m_populationList, m_state);
    setTabOrder(m_state, m_periodList);
    setTabOrder(m_periodList, m_abStart);
    setTabOrder(m_abStart, m_abEnd);
    setTabOrder(m_abEnd, m_eerStart);
    setTabOrder(m_eerStart, m_eerEnd);
    setTabOrder(m_eerEnd, m_retentionStart);
    setTabOrder(m_retentionStart, m_retentionEnd);
    setTabOrder(m_retentionEnd, m_officeList);
    setTabOrder(m_officeList, m_caseMgrList);
    setTabOrder(m_caseMgrList, m_userFieldList);
    setTabOrder(m_userFieldList, m_signIn);
    setTabOrder(m_signIn, m_exit);
}

void SignInWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the window is shown after being hidden, and a second load
    // would overwrite what the user entered. The mark is set before load() so that a show event
    // arriving while it runs cannot start it again.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void SignInWindow::load()
{
    ProgramValues& g = G();
    // The mode and the population must be set before LoadReportingOptions, which chooses its
    // source row by both.
    m_changeMode = MainWindowTag() == QLatin1String("1");
    m_population = g.gPopType;
    LoadReportingOptions();
    m_ui.setBusy(true);
    m_ui.setStatusText(1, QStringLiteral("Loading U003 form."));

    int height = 0;
    if (m_changeMode) {
        setWindowTitle(QStringLiteral("U003r - Change Reporting Options"));
        m_signIn->setText(QStringLiteral("Save"));
        m_exit->setEnabled(false);
        // LoadReportingOptions has already put the row's filter values into the three edit fields,
        // and FillFilterLists empties them. They are kept here and put back once the lists are
        // filled.
        const QString office = m_officeList->currentText();
        const QString caseMgr = m_caseMgrList->currentText();
        const QString userField = m_userFieldList->currentText();
        QString error;
        if (!FillFilterLists(&error)) {
            showError(error);
            m_ui.restoreIdle();
            return;
        }
        m_officeList->setEditText(office);
        m_caseMgrList->setEditText(caseMgr);
        m_userFieldList->setEditText(userField);
        height = 6960;
    } else {
        // The mark comes from the row just loaded; when that row could not be read, the members
        // still hold 0 and an empty name, so no import is reported.
        g.gImportFlag = m_importFlag;
        g.gImportWS = m_importWS;
        if (g.gImportFlag == -1) {
            if (GetWorkstationName() != g.gImportWS) {
                m_ui.setMenuEnabled(QStringLiteral("mnuImpDat(0)"), false);
                m_ui.showMessage(ImportWarningText(g.gImportWS), MessageIcon::Exclamation);
                // The pair is remembered so that the commit can ask through warnedOfImport whether
                // the user has already been told of this import.
                m_warnedImportPopulation = m_shownPopulation;
                m_warnedImportWS = g.gImportWS;
            } else {
                // This workstation's own mark, left by an import that did not finish: the
                // commit clears it in the row.
                g.gImportWS.clear();
                g.gImportFlag = 0;
            }
        }
        // The hidden filter boxes keep the row's values, and onSignIn passes them on. The buttons
        // move up from 5640 to 3960 twips to fill the gap, and the window is made 5200 high
        // instead of 6960.
        m_filtersFrame->hide();
        m_buttonFrame->move(m_buttonFrame->x(), px(3960));
        height = 5200;
    }
    SetFormSizeTwips(this, 5805, height);
    CenterForm(this);
    m_populationList->setFocus(Qt::OtherFocusReason);
    m_ui.restoreIdle();
}

void SignInWindow::closeEvent(QCloseEvent* event)
{
    MainWindowTag().clear();
    // LoadGlobals and closeStaleWindows both test this mark before they close the window, as
    // either may find it closed already.
    m_closed = true;
    event->accept();
}

bool SignInWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus to another control counts as leaving a control; a list
        // opening its drop-down or another window taking the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // These handlers run before the list handles its own loss of focus; the event is then
            // passed on, so the list still gets it.
            if (watched == m_periodList)
                onPeriodLeft();
            else if (watched == m_populationList)
                onPopulationLeft();
            else if (watched == m_period)
                m_ui.restoreIdle();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SignInWindow::showError(const QString& text)
{
    m_ui.showMessage(text, MessageIcon::Exclamation);
}

// On a failed read the fields and m_shownPopulation stay as they were, so in change mode leaving
// the group list again tries once more.
void SignInWindow::LoadReportingOptions()
{
    PopulationRow row;
    QString error;
    // Changing the reporting options starts from this workstation's own sign-in: the row
    // holds the last sign-in of any workstation, which is only the default of the next one.
    if (m_changeMode && !m_population.isEmpty() && m_population == G().gPopType) {
        row = SignedInRow();
    } else if (!ReadPopulationRow(m_population, &row, &error)) {
        showError(error);
        m_ui.restoreIdle();
        return;
    }
    m_period->setText(row.period);
    m_populationList->setCurrentIndex(row.popType - 1);
    // Each text that changes is checked at once, before the next box is set, because setText leads
    // through checkDue to checkDateBox; setting the same text again triggers nothing.
    QLineEdit* const boxes[6] = {m_abStart, m_abEnd, m_eerStart, m_eerEnd, m_retentionStart, m_retentionEnd};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(row.windowDates[i]);
    m_caseMgrList->setEditText(row.caseMgr);
    m_officeList->setEditText(row.office);
    m_userFieldList->setEditText(row.userField);
    m_state->setText(row.state);
    m_shownPopulation = QString::number(row.popType);
    // By now the fields show the row, but a Null mark ends the loading before the quarter list is
    // filled.
    if (!row.importFlag) {
        showError(QStringLiteral("ImportFlag of population %1 is Null.").arg(row.popType));
        m_ui.restoreIdle();
        return;
    }
    m_importFlag = *row.importFlag;
    m_importWS = row.importWS;
    // The dates are not loaded here, since the quarter's default windows would replace the row's
    // own dates set above.
    FillPeriodList(m_period->text(), false);
}

void SignInWindow::FillPeriodList(const QString& quarter, bool loadDates)
{
    m_periodList->clear();
    QVector<ScheduleRow> schedule;
    QString error;
    if (!ReadReportingSchedule(&schedule, &error)) {
        showError(error);
        m_ui.restoreIdle();
        return;
    }
    int chosen = -1;
    QLineEdit* const boxes[6] = {m_abStart, m_abEnd, m_eerStart, m_eerEnd, m_retentionStart, m_retentionEnd};
    for (int i = 0; i < schedule.size(); ++i) {
        const ScheduleRow& row = schedule[i];
        m_periodList->addItem(row.period);
        if (row.period != quarter)
            continue;
        // The loop runs on after a match, so if a quarter were listed twice, the last row would
        // supply both the selection and the dates.
        chosen = i;
        if (loadDates)
            for (int b = 0; b < 6; ++b)
                boxes[b]->setText(row.windowDates[b]);
    }
    if (schedule.isEmpty()) {
        showError(QStringLiteral("tblReportingSchedule lists no report quarter."));
        m_ui.restoreIdle();
        return;
    }
    // When the quarter is not listed, the list shows the first one while m_period keeps the row's
    // quarter. The two can thus differ until the user leaves the list, and the commit receives
    // both.
    m_periodList->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

bool SignInWindow::FillFilterLists(QString* error)
{
    const struct {
        QComboBox* list;
        FilterColumn column;
    } lists[] = {{m_officeList, FilterColumn::Office},
                 {m_caseMgrList, FilterColumn::CaseMgr},
                 {m_userFieldList, FilterColumn::UserField}};
    for (const auto& l : lists) {
        l.list->clear();
        QStringList values;
        if (!ReadFilterList(m_population, l.column, &values, error))
            return false;
        l.list->addItems(values);
        // Adding items to an empty list selects the first, which would look like a chosen filter,
        // so the edit field is emptied again.
        l.list->setEditText(QString());
    }
    return true;
}

void SignInWindow::LoadGlobals()
{
    const LoadGlobalsInput input{m_period->text(), m_periodList->currentText(), m_abStart->text(), m_abEnd->text()};
    // The qualifier is needed because the member of the same name hides the free function. The
    // callback also stores the tips mark, which showTipsChecked returns when no hook is set.
    qz::LoadGlobals(m_ui, input, [this](bool on) {
        m_tipsMark = on;
        m_ui.setMenuChecked(kTipsItem, on);
    });
    if (m_changeMode && !m_closed)
        CloseForm(this);
}

// This runs at each leave, even when the choice is the same, so dates changed by hand return to
// the quarter's defaults.
void SignInWindow::onPeriodLeft()
{
    m_period->setText(m_periodList->currentText());
    m_ui.restoreIdle();
    FillPeriodList(m_period->text(), true);
}

void SignInWindow::onPopulationLeft()
{
    // In sign-in mode the choice is just noted and the fields stay as they are; no row is loaded
    // for it.
    m_population = PopulationNumber(m_populationList->currentText());
    if (!m_changeMode || m_population == m_shownPopulation)
        return;
    QString error;
    // The lists are filled first because filling empties their edit fields; LoadReportingOptions
    // then writes the new row's filter values into them. The other order would lose those values.
    if (!FillFilterLists(&error)) {
        showError(error);
        m_ui.restoreIdle();
        return;
    }
    LoadReportingOptions();
}

// A click on a tool button does not take the focus by default, so typing in the box may still be
// unchecked. If the check refuses it, the box is empty and the calendar starts at today's date.
void SignInWindow::onPictureClicked(DateBox* box)
{
    // A date being typed is checked before the calendar starts from it.
    if (box->takeUncheckedTyping())
        checkDateBox(box);
    box->setText(PickCalendarDate(box->text(), m_ui, this));
    m_ui.restoreIdle();
}

bool SignInWindow::checkDateBox(DateBox* box)
{
    const QString text = box->text();
    if (text.isEmpty())
        return true;
    QString date = text;
    bool accepted = true;
    // A true result from CheckDateText means refusal, and so does a date it leaves empty. Clearing
    // or rewriting the box triggers this check again from inside; it ends because an empty text
    // returns at once and a short date that comes back unchanged is not set again.
    if (CheckDateText(date, m_ui) || date.isEmpty()) {
        accepted = false;
        box->clear();
        m_ui.showMessage(QStringLiteral("Please enter a valid date."), MessageIcon::Exclamation);
    } else if (date != text) {
        box->setText(date);
    }
    m_ui.restoreIdle();
    return accepted;
}

bool SignInWindow::finishDateTyping()
{
    bool accepted = true;
    for (DateBox* box : {m_abStart, m_abEnd, m_eerStart, m_eerEnd, m_retentionStart, m_retentionEnd})
        if (box->takeUncheckedTyping())
            accepted = checkDateBox(box) && accepted;
    return accepted;
}

void SignInWindow::onStateEdited(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    // setText moves the cursor to the end, so its place is restored: typing "o" before "H" gives
    // "OH" with the cursor still at 1, not 2. It does not emit textEdited, so this handler is not
    // called again.
    const int cursor = m_state->cursorPosition();
    m_state->setText(upper);
    m_state->setCursorPosition(cursor);
}

void SignInWindow::onSignIn()
{
    // Typing not yet checked is checked first: a refused date leaves its box empty, and the
    // user enters it again rather than signing in without it.
    if (!finishDateTyping())
        return;
    // The texts are read after the check, which may have rewritten them as short dates.
    SignInFields fields;
    fields.population = m_populationList->currentText();
    fields.period = m_period->text();
    fields.periodListText = m_periodList->currentText();
    fields.abStart = m_abStart->text();
    fields.abEnd = m_abEnd->text();
    fields.cdStart = m_eerStart->text();
    fields.cdEnd = m_eerEnd->text();
    fields.retStart = m_retentionStart->text();
    fields.retEnd = m_retentionEnd->text();
    fields.state = m_state->text();
    fields.office = m_officeList->currentText();
    fields.caseMgr = m_caseMgrList->currentText();
    fields.userField = m_userFieldList->currentText();
    CommitSignIn(m_ui, fields, m_changeMode, *this);
}

void SignInWindow::onExit()
{
    if (!m_changeMode)
        m_ui.endProgram(0);
    CloseForm(this);
}

bool SignInWindow::warnedOfImport(const QString& population, const QString& workstation)
{
    // Both parts must match, so a warning about one population or workstation does not count for
    // another.
    return population == m_warnedImportPopulation && workstation == m_warnedImportWS;
}

void SignInWindow::setMainCaption(const QString& caption)
{
    // Calling an empty std::function throws, so each hook is tested before use.
    if (m_hooks.setMainCaption)
        m_hooks.setMainCaption(caption);
}

bool SignInWindow::showTipsChecked()
{
    return m_hooks.showTipsChecked ? m_hooks.showTipsChecked() : m_tipsMark;
}

void SignInWindow::showTipWindow()
{
    if (m_hooks.showTipWindow)
        m_hooks.showTipWindow();
}

void SignInWindow::closeStaleWindows()
{
    // The other two windows are closed before this one, and a window that is not open is skipped.
    for (const QString& name : {QStringLiteral("U002"), QStringLiteral("U006")})
        if (QWidget* window = FindOpenForm(name))
            CloseForm(window);
    if (!m_closed)
        CloseForm(this);
}

} // namespace qz
