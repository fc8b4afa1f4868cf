/*
 * Builds the worksheet form, fills it from the stored record and writes the reviewer's Pass and
 * Fail marks back. The chosen OBS and SSN travel through the program globals: open sets them, and
 * the constructor builds the controls and ends with load, which reads the record by them. Four
 * vectors filled by elementTab hold the row controls, and element k has the same index in each of
 * them and in the record's values and marks. Closing the form runs closeEvent, which brings the
 * sampling window back while the database connection is open.
 */
#include "dev/ui/WorksheetWindow.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "db/Engine.h"
#include "dev/DataElements.h"
#include "dev/ui/SamplingWindow.h"
#include "reports/ui/RunReport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qz {

namespace {

constexpr int kElements = 77;
constexpr int kRowsPerTab = 20;
constexpr int kRowsPerHalf = 10;

QLineEdit* headerBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QString arrayName(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

} // namespace

WorksheetWindow::WorksheetWindow(UserInterface& ui, QWidget* parent) : MaximisedForm(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("U015"));
    setWindowTitle(QStringLiteral("U015 - Data Validation Sampling."));

    m_obs = headerBox(QStringLiteral("Text1"), this);
    m_ssn = headerBox(QStringLiteral("Text2"), this);
    m_office = headerBox(QStringLiteral("Text5"), this);
    m_caseMgr = headerBox(QStringLiteral("Text6"), this);
    auto* title = new QLabel(QStringLiteral("QZ Sample Validation."), this);
    title->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("OBS"), this), 0, 0);
    header->addWidget(m_obs, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("SSN"), this), 0, 2);
    header->addWidget(m_ssn, 0, 3);
    header->addWidget(title, 0, 5, Qt::AlignRight);
    header->addWidget(new QLabel(QStringLiteral("WIB/Office"), this), 1, 0);
    header->addWidget(m_office, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Office/Case Mgr"), this), 1, 2);
    header->addWidget(m_caseMgr, 1, 3);
    header->setColumnStretch(4, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // The last tab is cut short by std::min: first takes 0, 20, 40 and 60, and the last tab runs
    // from 60 to 76, titled "61 - 77". The tabs must be built in ascending order, since elementTab
    // appends its controls to the shared vectors.
    for (int first = 0; first < kElements; first += kRowsPerTab) {
        const int last = std::min(first + kRowsPerTab, kElements) - 1;
        m_tabs->addTab(elementTab(first, last),
                       QStringLiteral("Validation Field %1 - %2").arg(first + 1).arg(last + 1));
    }

    m_save = new QPushButton(QStringLiteral("&Save and Exit"), this);
    m_save->setObjectName(QStringLiteral("cmdSave"));
    m_print = new QPushButton(QStringLiteral("&Print"), this);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_exit = new QPushButton(QStringLiteral("&Exit Without Saving"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &WorksheetWindow::saveAndExit);
    connect(m_print, &QPushButton::clicked, this, &WorksheetWindow::print);
    connect(m_exit, &QPushButton::clicked, this, &WorksheetWindow::leave);

    // Must stay last: load switches the tab, fills the boxes and disables buttons, so all the
    // controls have to exist by now.
    load();
}

// Lays out the rows firstRow to lastRow, both included, in two halves of ten side by side. Each
// half takes four grid columns, 0 to 3 and 5 to 8, and column 4 is the gap between them. The
// controls belong to the tab widget; the vectors only point to them.
QWidget* WorksheetWindow::elementTab(int firstRow, int lastRow)
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    const char* const headings[] = {"Data Elements", "Reported Value", "Pass", "Fail"};
    for (int half = 0; half < 2; ++half)
        for (int h = 0; h < 4; ++h) {
            auto* heading = new QLabel(QLatin1String(headings[h]), tab);
            heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
            grid->addWidget(heading, 0, half * 5 + h);
        }
    for (int k = firstRow; k <= lastRow; ++k) {
        // For element 35 on the tab that starts at 20, the offset is 15, so half is 1 and line is
        // 6: the right half, sixth row below the headings in row 0.
        const int half = (k - firstRow) / kRowsPerHalf;
        const int line = 1 + (k - firstRow) % kRowsPerHalf;
        auto* name = new QLabel(tab);
        name->setObjectName(arrayName("Label1", k));
        auto* value = headerBox(arrayName("Text3", k), tab);
        auto* pass = new QCheckBox(tab);
        pass->setObjectName(arrayName("Check1", k));
        auto* fail = new QCheckBox(tab);
        fail->setObjectName(arrayName("Check2", k));
        // Pass and Fail exclude each other; a row may have neither.
        connect(pass, &QCheckBox::toggled, fail, [fail](bool on) {
            // Only checking a box clears its partner. The partner's own toggled signal then
            // arrives with false and does nothing, so the two handlers cannot call each other in a
            // circle.
            if (on)
                fail->setChecked(false);
        });
        connect(fail, &QCheckBox::toggled, pass, [pass](bool on) {
            if (on)
                pass->setChecked(false);
        });
        grid->addWidget(name, line, half * 5);
        grid->addWidget(value, line, half * 5 + 1);
        grid->addWidget(pass, line, half * 5 + 2);
        grid->addWidget(fail, line, half * 5 + 3);
        m_elementNames << name;
        m_reportedValues << value;
        m_passBoxes << pass;
        m_failBoxes << fail;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(6, 1);
    grid->setColumnMinimumWidth(4, 20);
    // The empty row below the ten lines takes the spare height, so the rows stay together at the
    // top.
    grid->setRowStretch(kRowsPerHalf + 1, 1);
    return tab;
}

WorksheetWindow* WorksheetWindow::open(UserInterface& ui, const QString& obs, const QString& ssn)
{
    if (QWidget* existing = FindOpenForm(QStringLiteral("U015")))
        CloseForm(existing);
    // Both globals must be set before the constructor runs, because it calls load, which reads
    // them.
    G().gWorksheetObs = obs;
    G().gWorksheetSsn = ssn;
    auto* window = new WorksheetWindow(ui);
    ShowForm(window, QString(), QStringLiteral("U015"));
    return window;
}

// Runs inside the constructor, so a message about a failed read appears before open shows the
// window.
void WorksheetWindow::load()
{
    // The worksheet takes the sampling window's place; the sampling window marks the reviewed
    // job openings as it closes.
    if (QWidget* sampling = FindOpenForm(QStringLiteral("U010")))
        CloseForm(sampling);
    m_tabs->setCurrentIndex(0);
    QString error;
    const bool read = m_record.load(G().gWorksheetObs, G().gWorksheetSsn, &error);
    // A failed read and a read that finds nothing end the same way, with different messages: the
    // header stays empty, and Save and Print are disabled because there is no record to store or
    // report. Exit still works.
    if (!read || !m_record.found()) {
        m_save->setEnabled(false);
        m_print->setEnabled(false);
        m_ui.showMessage(read ? QStringLiteral("The sample holds no record with OBS %1 and SSN %2.")
                                    .arg(G().gWorksheetObs, G().gWorksheetSsn)
                              : error,
                         MessageIcon::Exclamation);
        return;
    }
    m_obs->setText(m_record.obs());
    m_ssn->setText(m_record.ssn());
    m_office->setText(m_record.office());
    m_caseMgr->setText(m_record.caseMgr());
    for (int k = 0; k < kElements; ++k) {
        m_elementNames[k]->setText(WorksheetLabel(k));
        const QVariant value = m_record.values().value(k);
        m_reportedValues[k]->setText(ReportedValueText(value));
        const bool valued = WorksheetRecord::hasValue(value);
        m_passBoxes[k]->setEnabled(valued);
        m_failBoxes[k]->setEnabled(valued);
    }
    // Disabled boxes show their stored marks too.
    showStoredMarks();
}

void WorksheetWindow::showStoredMarks()
{
    for (int k = 0; k < kElements; ++k) {
        // Either order of change ends right despite the exclusion handlers. From Pass to Fail,
        // Pass is cleared first and Fail then set; from Fail to Pass, setting Pass already clears
        // Fail and the second line changes nothing.
        m_passBoxes[k]->setChecked(m_record.marks().value(k) == ElementMark::Pass);
        m_failBoxes[k]->setChecked(m_record.marks().value(k) == ElementMark::Fail);
    }
}

// Without a record there is nothing to compare with, so the answer is false. Otherwise a single
// differing element is enough.
bool WorksheetWindow::hasUnsavedChanges() const
{
    return m_record.found() && marks() != m_record.marks();
}

// Reads the boxes into one mark for each element, in element order, as the record's save and the
// comparison in hasUnsavedChanges expect. A row with neither box checked gives None.
QVector<ElementMark> WorksheetWindow::marks() const
{
    QVector<ElementMark> marks;
    for (int k = 0; k < kElements; ++k)
        marks << (m_passBoxes[k]->isChecked()       ? ElementMark::Pass
                      : m_failBoxes[k]->isChecked() ? ElementMark::Fail
                                                    : ElementMark::None);
    return marks;
}

void WorksheetWindow::saveAndExit()
{
    QString error;
    // When saving fails the window stays open with the boxes as the user left them, so the marks
    // are not lost and saving can be tried again.
    if (!m_record.save(marks(), &error)) {
        m_ui.showMessage(error, MessageIcon::Exclamation);
        return;
    }
    // The record as stored now: with the marks another reviewer saved meanwhile.
    showStoredMarks();
    // Answering Yes prints and leaves the worksheet open; answering No closes it through leave.
    if (m_ui.askYesNo(QStringLiteral("Would You like to Print the Report?"), QString(), true))
        print();
    else
        leave();
}

// Does not store the boxes first; only saveAndExit saves before it prints.
void WorksheetWindow::print()
{
    RunReport(m_ui, Engine::current().sampleWorksheetTemplate(QStringLiteral("1")), m_obs->text(), QString());
}

void WorksheetWindow::leave()
{
    // The flag has to be set before CloseForm, because closeEvent reads it. A close that does not
    // come through leave finds it false, and the sampling window then comes back without its
    // records listed here.
    m_refillSampling = true;
    CloseForm(this);
}

void WorksheetWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Without a connection (the program ending) there is no sampling window to go back to.
    if (!G().gConn.isOpen())
        return;
    // The sampling window comes back as it starts; after Exit Without Saving it lists the
    // records of its current (first) sample again.
    SamplingWindow* sampling = SamplingWindow::open(m_ui);
    if (m_refillSampling) {
        const QString sampleType = sampling->currentSummarySampleType();
        // With no current sample type there is nothing to list, so the sampling window is left as
        // it opened.
        if (!sampleType.isEmpty())
            sampling->FillFormValDetail(sampleType);
    }
}

} // namespace qz
