#include "import/ui/ImportWindow.h"

#include "base/FormPlacement.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "base/ui/Forms.h"
#include "import/ImportMark.h"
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

ImportWindow::ImportWindow(UserInterface& ui, QWidget* parent) : QWidget(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("U011"));
    setWindowTitle(QStringLiteral("U011 -  Import File."));

    Label1 = makeLabel("Label1", "blue", this);
    Label2 = makeLabel("Label2", "blue", this);
    Label3 = makeLabel("Label3", "red", this);
    anmAVI = new QLabel(this);
    anmAVI->setObjectName(QStringLiteral("anmAVI"));
    anmAVI->setAlignment(Qt::AlignCenter);
    anmAVI->hide();
    m_movie = new QMovie(this);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), Frame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), Frame1);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout(Frame1);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(anmAVI);
    layout->addStretch();
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addStretch();
    layout->addWidget(Frame1);

    connect(cmdCancel, &QPushButton::clicked, this, &ImportWindow::cancelClicked);
    connect(cmdExit, &QPushButton::clicked, this, &ImportWindow::exitClicked);
}

ImportWindow::~ImportWindow()
{
    // A window torn down without a close (its parent going first) still leaves no mark.
    if (!m_markCleared)
        clearImportMark(false);
}

ImportWindow* ImportWindow::open(UserInterface& ui, const QString& mode)
{
    auto* window = qobject_cast<ImportWindow*>(FindOpenForm(QStringLiteral("U011")));
    if (window) {
        // Chosen from the menu again: the next import is of the kind chosen now.
        window->m_mode = mode;
        window->m_modeRead = true;
    } else {
        window = new ImportWindow(ui);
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
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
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
            Label1->setText(QStringLiteral("Importing File: ") + path);
            cmdExit->setEnabled(false);
            cmdCancel->setEnabled(true);
            startAnimation();
            if (m_mode.isEmpty())
                ImportExtractFile(m_ui, *this, path, m_options);
            else
                ImportReportedCounts(m_ui, *this, path);
            cmdExit->setEnabled(true);
            cmdCancel->setEnabled(false);
            m_ui.setStatusText(1, QString());
        } else {
            Label1->setText(QStringLiteral("No file has been selected."));
        }
    } catch (const std::exception& e) {
        m_ui.showMessage(QString::fromLocal8Bit(e.what()), MessageIcon::Exclamation);
        cmdExit->setEnabled(true);
        cmdCancel->setEnabled(false);
    }
    stopAnimation();
    Label1->show();
    m_ui.setBusy(false);
    m_ui.setStatusText(1, QString());
    --runningImports();
    m_running = false;
}

void ImportWindow::startAnimation()
{
    m_movie->stop();
    m_movie->setFileName(QDir(G().programFolder).filePath(QStringLiteral("filecopy.gif")));
    anmAVI->setMovie(m_movie);
    anmAVI->show();
    m_movie->start();
}

void ImportWindow::stopAnimation()
{
    m_movie->stop();
    anmAVI->hide();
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
    const ExecResult r = ClearImportMark(g.gPopType.toInt());
    if (!r && showErrors) {
        m_ui.showMessage(r.error, MessageIcon::Exclamation);
        m_ui.restoreIdle();
    }
}

void ImportWindow::setFileLabel(const QString& text)
{
    Label1->setText(text);
}

void ImportWindow::setCountLabel(const QString& text)
{
    Label2->setText(text);
}

void ImportWindow::setPhaseLabel(const QString& text)
{
    Label3->setText(text);
}

void ImportWindow::setCancelEnabled(bool enabled)
{
    cmdCancel->setEnabled(enabled);
}

void ImportWindow::refresh()
{
    repaint();
}

} // namespace qz
