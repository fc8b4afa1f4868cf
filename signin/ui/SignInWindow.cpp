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

const QString kPopulation1 = QStringLiteral("1- 9002 A-D, VETS 200 A-C");
const QString kPopulation2 = QStringLiteral("2- 9002 E");
const QString kTipsItem = QStringLiteral("mnuFile(12)");

// Positions and sizes of the layout are in twips, 15 to a pixel.
int px(int twips)
{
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
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(0, 0, 128));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(3 + col * 3, 7 + row * 2, 2, 1, Qt::darkGray);
    return QIcon(pixmap);
}

template <typename T>
T* make(QWidget* parent, const char* name, const QRect& geometry)
{
    T* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(geometry);
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
              const QFont& font)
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
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFont(arial(8.25));
    resize(px(5805), px(6960));
    buildControls();
}

SignInWindow* SignInWindow::open(UserInterface& ui, const QString& mode, Hooks hooks)
{
    if (auto* open = dynamic_cast<SignInWindow*>(FindOpenForm(QStringLiteral("U003")))) {
        ShowForm(open, open->m_changeMode ? QStringLiteral("1") : QString(), QStringLiteral("U003"));
        return open;
    }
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
    cboPopulation = make<QComboBox>(this, "cboPopulation", twips(1080, 240, 2535, 330));
    cboPopulation->addItems({kPopulation1, kPopulation2});
    label(this, "Label10", QStringLiteral("State"), twips(3720, 240, 615, 375), font());
    txtstate = make<QLineEdit>(this, "txtstate", twips(4440, 240, 975, 315));
    QLabel* Label4 = label(this, "Label4", QStringLiteral("(YYYYQQ e.g. 200201)"), twips(3720, 600, 1815, 255), font());
    Label4->setStyleSheet(QStringLiteral("color: red"));
    Label4->hide();
    label(this, "Label1", QStringLiteral("Report Quarter"), twips(240, 1080, 1335, 255), arial9);
    cboPeriod = make<QComboBox>(this, "cboPeriod", twips(1680, 1080, 1575, 330));
    txtperiod = make<QLineEdit>(this, "txtperiod", twips(3720, 1080, 1575, 330));
    txtperiod->setMaxLength(6);
    txtperiod->hide();

    Frame2 = make<QGroupBox>(this, "Frame2", twips(0, 1560, 5655, 2175));
    label(Frame2, "Label5", QStringLiteral("Start Date"), twips(2160, 360, 1095, 255), arial(8.25, true));
    label(Frame2, "Label6", QStringLiteral("End Date"), twips(3960, 360, 1095, 255), arial(8.25, true));
    label(Frame2, "Label3", QStringLiteral("ETA9002 A,B and E"), twips(120, 720, 1995, 330), arial9);
    label(Frame2, "Label7", QStringLiteral("ETA9002 C/D EER"), twips(120, 1200, 1995, 330), arial9);
    label(Frame2, "Label11", QStringLiteral("ETA9002 C/D Retention"), twips(120, 1680, 1995, 330), arial9);

    struct DateRow {
        DateBox** box;
        const char* boxName;
        const char* pictureName;
        int left;
        int top;
    };
    const DateRow rows[] = {
        {&txtETA1Start, "txtETA1Start", "Picture2", 2160, 720}, {&txtETA1End, "txtETA1End", "Picture3", 3960, 720},
        {&txtETA2Start, "txtETA2Start", "Picture4", 2160, 1200}, {&txtETA2End, "txtETA2End", "Picture5", 3960, 1200},
        {&txtETA3Start, "txtETA3Start", "Picture1", 2160, 1680}, {&txtETA3end, "txtETA3end", "Picture6", 3960, 1680},
    };
    const QIcon icon = calendarIcon();
    for (const DateRow& row : rows) {
        DateBox* box = make<DateBox>(Frame2, row.boxName, twips(row.left, row.top, 1095, 330));
        *row.box = box;
        connect(box, &DateBox::checkDue, this, [this, box] { checkDateBox(box); });
        auto* picture = make<QToolButton>(Frame2, row.pictureName, twips(row.left + 1080, row.top, 375, 330));
        picture->setIcon(icon);
        picture->setAutoRaise(false);
        connect(picture, &QToolButton::clicked, this, [this, box] { onPictureClicked(box); });
    }

    Frame3 = make<QGroupBox>(this, "Frame3", twips(0, 3840, 5655, 1695));
    label(Frame3, "Label8", QStringLiteral("WIB/Office"), twips(240, 240, 2535, 255), font());
    cboOffice = make<QComboBox>(Frame3, "cboOffice", twips(240, 480, 2535, 330));
    label(Frame3, "Label9", QStringLiteral("Office/Case Manager"), twips(2880, 240, 2535, 255), font());
    cboCaseMgr = make<QComboBox>(Frame3, "cboCaseMgr", twips(2880, 480, 2535, 330));
    label(Frame3, "Label12", QStringLiteral("User Field"), twips(1680, 960, 2535, 255), font());
    cboUserField = make<QComboBox>(Frame3, "cboUserField", twips(1680, 1200, 2535, 330));
    for (QComboBox* list : {cboOffice, cboCaseMgr, cboUserField}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }

    Frame1 = make<QGroupBox>(this, "Frame1", twips(840, 5640, 3615, 735));
    cmdsignin = make<QPushButton>(Frame1, "cmdsignin", twips(480, 240, 1215, 375));
    cmdsignin->setText(QStringLiteral("Sign In"));
    cmdexit = make<QPushButton>(Frame1, "cmdexit", twips(1920, 240, 1215, 375));
    cmdexit->setText(QStringLiteral("Exit"));

    connect(txtstate, &QLineEdit::textEdited, this, &SignInWindow::onStateEdited);
    connect(cmdsignin, &QPushButton::clicked, this, &SignInWindow::onSignIn);
    connect(cmdexit, &QPushButton::clicked, this, &SignInWindow::onExit);
    for (QWidget* w : {static_cast<QWidget*>(cboPeriod), static_cast<QWidget*>(cboPopulation),
                       static_cast<QWidget*>(txtperiod)})
        w->installEventFilter(this);

    setTabOrder(cboPopulation, txtstate);
    setTabOrder(txtstate, cboPeriod);
    setTabOrder(cboPeriod, txtETA1Start);
    setTabOrder(txtETA1Start, txtETA1End);
    setTabOrder(txtETA1End, txtETA2Start);
    setTabOrder(txtETA2Start, txtETA2End);
    setTabOrder(txtETA2End, txtETA3Start);
    setTabOrder(txtETA3Start, txtETA3end);
    setTabOrder(txtETA3end, cboOffice);
    setTabOrder(cboOffice, cboCaseMgr);
    setTabOrder(cboCaseMgr, cboUserField);
    setTabOrder(cboUserField, cmdsignin);
    setTabOrder(cmdsignin, cmdexit);
}

void SignInWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
}

void SignInWindow::load()
{
    ProgramValues& g = G();
    m_changeMode = MainWindowTag() == QLatin1String("1");
    m_population = g.gPopType;
    LoadReportingOptions();
    m_ui.setBusy(true);
    m_ui.setStatusText(1, QStringLiteral("Loading U003 form."));

    int height = 0;
    if (m_changeMode) {
        setWindowTitle(QStringLiteral("U003r - Change Reporting Options"));
        cmdsignin->setText(QStringLiteral("Save"));
        cmdexit->setEnabled(false);
        const QString office = cboOffice->currentText();
        const QString caseMgr = cboCaseMgr->currentText();
        const QString userField = cboUserField->currentText();
        QString error;
        if (!FillFilterLists(&error)) {
            showError(error);
            m_ui.restoreIdle();
            return;
        }
        cboOffice->setEditText(office);
        cboCaseMgr->setEditText(caseMgr);
        cboUserField->setEditText(userField);
        height = 6960;
    } else {
        g.gImportFlag = m_importFlag;
        g.gImportWS = m_importWS;
        if (g.gImportFlag == -1) {
            if (GetWorkstationName() != g.gImportWS) {
                m_ui.setMenuEnabled(QStringLiteral("mnuImpDat(0)"), false);
                m_ui.showMessage(QStringLiteral("Warning import of extract file is in progress.  On workstation ")
                                     + g.gImportWS,
                                 MessageIcon::Exclamation);
            } else {
                // This workstation's own mark, left by an import that did not finish: the
                // commit clears it in the row.
                g.gImportWS.clear();
                g.gImportFlag = 0;
            }
        }
        Frame3->hide();
        Frame1->move(Frame1->x(), px(3960));
        height = 5200;
    }
    SetFormSizeTwips(this, 5805, height);
    CenterForm(this);
    cboPopulation->setFocus(Qt::OtherFocusReason);
    m_ui.restoreIdle();
}

void SignInWindow::closeEvent(QCloseEvent* event)
{
    MainWindowTag().clear();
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
            if (watched == cboPeriod)
                onPeriodLeft();
            else if (watched == cboPopulation)
                onPopulationLeft();
            else if (watched == txtperiod)
                m_ui.restoreIdle();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SignInWindow::showError(const QString& text)
{
    m_ui.showMessage(text, MessageIcon::Exclamation);
}

void SignInWindow::LoadReportingOptions()
{
    PopulationRow row;
    QString error;
    if (!ReadPopulationRow(m_population, &row, &error)) {
        showError(error);
        m_ui.restoreIdle();
        return;
    }
    txtperiod->setText(row.period);
    cboPopulation->setCurrentIndex(row.popType - 1);
    QLineEdit* const boxes[6] = {txtETA1Start, txtETA1End, txtETA2Start, txtETA2End, txtETA3Start, txtETA3end};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(row.windowDates[i]);
    cboCaseMgr->setEditText(row.caseMgr);
    cboOffice->setEditText(row.office);
    cboUserField->setEditText(row.userField);
    txtstate->setText(row.state);
    m_shownPopulation = QString::number(row.popType);
    if (!row.importFlag) {
        showError(QStringLiteral("ImportFlag of population %1 is Null.").arg(row.popType));
        m_ui.restoreIdle();
        return;
    }
    m_importFlag = *row.importFlag;
    m_importWS = row.importWS;
    FillPeriodList(txtperiod->text(), false);
}

void SignInWindow::FillPeriodList(const QString& quarter, bool loadDates)
{
    cboPeriod->clear();
    QVector<ScheduleRow> schedule;
    QString error;
    if (!ReadReportingSchedule(&schedule, &error)) {
        showError(error);
        m_ui.restoreIdle();
        return;
    }
    int chosen = -1;
    QLineEdit* const boxes[6] = {txtETA1Start, txtETA1End, txtETA2Start, txtETA2End, txtETA3Start, txtETA3end};
    for (int i = 0; i < schedule.size(); ++i) {
        const ScheduleRow& row = schedule[i];
        cboPeriod->addItem(row.period);
        if (row.period != quarter)
            continue;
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
    cboPeriod->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

bool SignInWindow::FillFilterLists(QString* error)
{
    const struct {
        QComboBox* list;
        FilterColumn column;
    } lists[] = {{cboOffice, FilterColumn::Office},
                 {cboCaseMgr, FilterColumn::CaseMgr},
                 {cboUserField, FilterColumn::UserField}};
    for (const auto& l : lists) {
        l.list->clear();
        QStringList values;
        if (!ReadFilterList(m_population, l.column, &values, error))
            return false;
        l.list->addItems(values);
        l.list->setEditText(QString());
    }
    return true;
}

void SignInWindow::LoadGlobals()
{
    const LoadGlobalsInput input{txtperiod->text(), cboPeriod->currentText(), txtETA1Start->text(),
                                 txtETA1End->text()};
    qz::LoadGlobals(m_ui, input, [this](bool on) {
        m_tipsMark = on;
        m_ui.setMenuChecked(kTipsItem, on);
    });
    if (m_changeMode && !m_closed)
        CloseForm(this);
}

void SignInWindow::onPeriodLeft()
{
    txtperiod->setText(cboPeriod->currentText());
    m_ui.restoreIdle();
    FillPeriodList(txtperiod->text(), true);
}

void SignInWindow::onPopulationLeft()
{
    m_population = PopulationNumber(cboPopulation->currentText());
    if (!m_changeMode || m_population == m_shownPopulation)
        return;
    QString error;
    if (!FillFilterLists(&error)) {
        showError(error);
        m_ui.restoreIdle();
        return;
    }
    LoadReportingOptions();
}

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
    for (DateBox* box : {txtETA1Start, txtETA1End, txtETA2Start, txtETA2End, txtETA3Start, txtETA3end})
        if (box->takeUncheckedTyping())
            accepted = checkDateBox(box) && accepted;
    return accepted;
}

void SignInWindow::onStateEdited(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == text)
        return;
    const int cursor = txtstate->cursorPosition();
    txtstate->setText(upper);
    txtstate->setCursorPosition(cursor);
}

void SignInWindow::onSignIn()
{
    // Typing not yet checked is checked first: a refused date leaves its box empty, and the
    // user enters it again rather than signing in without it.
    if (!finishDateTyping())
        return;
    SignInFields fields;
    fields.population = cboPopulation->currentText();
    fields.period = txtperiod->text();
    fields.periodListText = cboPeriod->currentText();
    fields.abStart = txtETA1Start->text();
    fields.abEnd = txtETA1End->text();
    fields.cdStart = txtETA2Start->text();
    fields.cdEnd = txtETA2End->text();
    fields.retStart = txtETA3Start->text();
    fields.retEnd = txtETA3end->text();
    fields.state = txtstate->text();
    fields.office = cboOffice->currentText();
    fields.caseMgr = cboCaseMgr->currentText();
    fields.userField = cboUserField->currentText();
    CommitSignIn(m_ui, fields, m_changeMode, *this);
}

void SignInWindow::onExit()
{
    if (!m_changeMode)
        m_ui.endProgram(0);
    CloseForm(this);
}

void SignInWindow::setMainCaption(const QString& caption)
{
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
    for (const QString& name : {QStringLiteral("U002"), QStringLiteral("U006")})
        if (QWidget* window = FindOpenForm(name))
            CloseForm(window);
    if (!m_closed)
        CloseForm(this);
}

} // namespace qz
