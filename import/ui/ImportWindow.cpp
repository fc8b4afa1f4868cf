#include "import/ui/ImportWindow.h"

#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "db/ImportMark.h"
#include "import/ReportedCounts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMovie>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace qz {

namespace {

// Import windows whose import runs. The window system runs during an extract import, so a
// second import window could otherwise start an import inside the first one.
int& runningImports()
{
    static int running = 0;
    return running;
}

QLabel* makeLabel(const char* name, const char* color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return label;
}

} // namespace

ImportWindow::ImportWindow(UserInterface& ui, ReportList reports, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_reports(std::move(reports))
{
    setObjectName(QStringLiteral("U011"));
    setWindowTitle(QStringLiteral("U011 -  Import File."));

    m_fileLabel = makeLabel("Label1", "blue", this);
    m_countLabel = makeLabel("Label2", "blue", this);
    m_phaseLabel = makeLabel("Label3", "red", this);
    m_animation = new QLabel(this);
    m_animation->setObjectName(QStringLiteral("anmAVI"));
    m_animation->setAlignment(Qt::AlignCenter);
    m_animation->hide();
    m_movie = new QMovie(this);

    m_buttonFrame = new QFrame(this);
    m_buttonFrame->setObjectName(QStringLiteral("Frame1"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_buttonFrame);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_exit = new QPushButton(QStringLiteral("Exit"), m_buttonFrame);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout(m_buttonFrame);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_exit);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_animation);
    layout->addStretch();
    layout->addWidget(m_countLabel);
    layout->addWidget(m_phaseLabel);
    layout->addStretch();
    layout->addWidget(m_buttonFrame);

    connect(m_cancel, &QPushButton::clicked, this, &ImportWindow::cancelClicked);
    connect(m_exit, &QPushButton::clicked, this, &ImportWindow::exitClicked);
}

ImportWindow::~ImportWindow()
{
    // A window torn down without a close (its parent going first) still leaves no mark.
    if (!m_markCleared)
        clearImportMark(false);
}

ImportWindow* ImportWindow::open(UserInterface& ui, const QString& mode, const ReportList& reports)
{
    auto* window = qobject_cast<ImportWindow*>(FindOpenForm(QStringLiteral("U011")));
    if (window) {
        // Chosen from the menu again: the next import is of the kind chosen now.
        window->m_mode = mode;
        window->m_modeRead = true;
    } else {
        window = new ImportWindow(ui, reports);
    }
    ShowForm(window, mode, QStringLiteral("U011"));
    return window;
}

QString ImportWindow::ChooseImportFile(QWidget* parent)
{
    // The agency's extract folder when this machine has one, else the user's home.
    const QDir home = QDir::home();
    const QString folder = home.exists(QStringLiteral("VELQ")) ? home.filePath(QStringLiteral("VELQ")) : home.path();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select FIle."), folder,
                                        QStringLiteral("Text (*.txt);;Comma Separated Values File (*.csv)"));
}

void ImportWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    SetFormSizeTwips(this, 8505, 5430);
    CenterForm(this);
    QWidget* frame = FormFrame(this);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // A child window becomes active when its frame does; dialogs of the program leave
        // the active child as it is.
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
            if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                activated();
        });
        if (sub->windowState() & Qt::WindowActive)
            activated();
    } else {
        setAttribute(Qt::WA_DeleteOnClose); // on its own, closing unloads it
    }
}

void ImportWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || FormFrame(this) != this)
        return;
    // On its own the window also loses and regains activation to the dialogs and message
    // boxes of its own import; that return is no new activation.
    if (!isActiveWindow()) {
        if (m_running)
            m_skipActivation = true;
        return;
    }
    if (m_skipActivation) {
        m_skipActivation = false;
        return;
    }
    activated();
}

void ImportWindow::activated()
{
    if (m_running || m_importPending)
        return;
    // The import starts once the activation itself is over.
    m_importPending = true;
    QMetaObject::invokeMethod(this, &ImportWindow::runImport, Qt::QueuedConnection);
}

void ImportWindow::runImport()
{
    m_importPending = false;
    // A window closed before its import began starts none.
    if (m_closed || m_running || runningImports() > 0)
        return;
    // The mode is the one the window was opened in, even when another window has been
    // opened (with another mode text) before this one is activated again.
    if (!m_modeRead) {
        m_mode = MainWindowTag();
        m_modeRead = true;
    }
    m_running = true;
    ++runningImports();
    try {
        const QString path = m_chooser ? m_chooser(this) : ChooseImportFile(this);
        if (!path.isEmpty()) {
            m_ui.setStatusText(1, QStringLiteral("Importing File. Please wait...."));
            m_fileLabel->setText(QStringLiteral("Importing File: ") + path);
            m_exit->setEnabled(false);
            m_cancel->setEnabled(true);
            startAnimation();
            if (m_mode.isEmpty())
                ImportExtractFile(m_ui, *this, path, m_options);
            else
                ImportReportedCounts(m_ui, *this, m_reports, path);
            m_exit->setEnabled(true);
            m_cancel->setEnabled(false);
            m_ui.setStatusText(1, QString());
        } else {
            m_fileLabel->setText(QStringLiteral("No file has been selected."));
        }
    } catch (const std::exception& e) {
        m_ui.showMessage(QString::fromLocal8Bit(e.what()), MessageIcon::Exclamation);
        m_exit->setEnabled(true);
        m_cancel->setEnabled(false);
    }
    stopAnimation();
    m_fileLabel->show();
    m_ui.setBusy(false);
    m_ui.setStatusText(1, QString());
    --runningImports();
    m_running = false;
}

void ImportWindow::startAnimation()
{
    m_movie->stop();
    m_movie->setFileName(QDir(G().programFolder).filePath(QStringLiteral("filecopy.gif")));
    m_animation->setMovie(m_movie);
    m_animation->show();
    m_movie->start();
}

void ImportWindow::stopAnimation()
{
    m_movie->stop();
    m_animation->hide();
}

void ImportWindow::cancelClicked()
{
    const Answer answer = m_ui.ask(QStringLiteral("Press OK to continue or Cancel to abort"), QString(),
                                   Buttons::OkCancel, Answer::Cancel, MessageIcon::Exclamation);
    if (answer == Answer::Cancel)
        G().gImportCancel = -1;
}

void ImportWindow::exitClicked()
{
    for (const char* name : {"U002", "U006", "U010"}) {
        if (QWidget* window = FindOpenForm(QLatin1String(name)))
            CloseForm(window);
    }
    CloseForm(this);
}

void ImportWindow::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    m_closed = true;
    clearImportMark(true);
    MainWindowTag() = QString();
    QWidget::closeEvent(event);
}

void ImportWindow::clearImportMark(bool showErrors)
{
    ProgramValues& g = G();
    m_markCleared = true;
    // Without a connection (the program ending, a failed switch) there is nothing to clear.
    if (!g.gConn.isOpen())
        return;
    // Another workstation's import may run meanwhile: its mark stays.
    bool cleared = false;
    const ExecResult r = ClearStaleImportMark(g.gPopType.toInt(), &cleared);
    if (!r && showErrors) {
        m_ui.showMessage(r.error, MessageIcon::Exclamation);
        m_ui.restoreIdle();
    }
}

void ImportWindow::setFileLabel(const QString& text)
{
    m_fileLabel->setText(text);
}

void ImportWindow::setCountLabel(const QString& text)
{
    m_countLabel->setText(text);
}

void ImportWindow::setPhaseLabel(const QString& text)
{
    m_phaseLabel->setText(text);
}

void ImportWindow::setCancelEnabled(bool enabled)
{
    m_cancel->setEnabled(enabled);
}

void ImportWindow::refresh()
{
    repaint();
}

} // namespace qz
