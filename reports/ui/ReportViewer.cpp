/*
 * Shows a ReportDocument in one reusable preview window and prints it or saves it as PDF.
 * showReport stores the document and tells the preview widget to update; the widget answers with
 * paintRequested, where paintPages draws the document, and with previewChanged, which refreshes
 * the page label. Printing and saving draw from the same document again, not from the preview. The
 * m_keepTop flag holds a newly shown report at its top until the user moves. Closing lets the
 * document go but keeps the window object for the next report.
 */
#include "reports/ui/ReportViewer.h"

#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "reports/ReportDocument.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qz {

namespace {
// The QPointer turns null when the window is deleted, so existing() then gives null and instance()
// builds a new window.
QPointer<ReportViewer>& viewerInstance()
{
    static QPointer<ReportViewer> viewer;
    return viewer;
}

// Zoom choices of cboZoom: fit modes, then factors.
const struct {
    // The position here is also the index in cboZoom, which applyZoom uses to find the factor. The
    // first entry is the one selected at the start.
    const char* caption;
    double factor; // 0: fit to width, -1: whole page
} kZoomChoices[] = {
    {"Page Width", 0}, {"Whole Page", -1}, {"50%", 0.5},  {"75%", 0.75},
    {"100%", 1.0},     {"125%", 1.25},     {"150%", 1.5}, {"200%", 2.0},
};
} // namespace

ReportViewer* ReportViewer::instance(UserInterface& ui)
{
    QPointer<ReportViewer>& viewer = viewerInstance();
    if (!viewer) {
        viewer = new ReportViewer(ui);
        // The window has no parent that would delete it, and a widget must not outlive the
        // application object.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer.data(), &QObject::deleteLater);
    }
    // Messages go to the interface of the latest caller, which therefore has to live as long as
    // the viewer may show one.
    viewer->m_ui = &ui;
    return viewer;
}

ReportViewer* ReportViewer::existing()
{
    return viewerInstance();
}

// The preview lays the pages out at the resolution they print at, so that it wraps and sizes
// every text as the paper and the saved file do; at the screen's resolution fonts come in
// other whole-dot sizes, and a word that fits on paper could be cut on the screen.
ReportViewer::ReportViewer(UserInterface& ui)
    : QWidget(nullptr, Qt::Window), m_ui(&ui), m_previewPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("U005"));
    setWindowTitle(QStringLiteral("U005- Report Viewer"));
    resize(800, 600);

    auto makeButton = [this](const char* name, const QString& text, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setToolTip(tip);
        button->setAutoRaise(true);
        return button;
    };
    m_first = makeButton("cmdFirstPage", QStringLiteral("|<"), tr("First page"));
    m_previous = makeButton("cmdPreviousPage", QStringLiteral("<"), tr("Previous page"));
    m_next = makeButton("cmdNextPage", QStringLiteral(">"), tr("Next page"));
    m_last = makeButton("cmdLastPage", QStringLiteral(">|"), tr("Last page"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    for (const auto& choice : kZoomChoices)
        m_zoom->addItem(QLatin1String(choice.caption));
    m_print = makeButton("cmdPrint", tr("Print..."), tr("Print the report"));
    m_export = makeButton("cmdExportPdf", tr("Save as PDF..."), tr("Save the report as a PDF file"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w :
         {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_pageLabel),
          static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last), static_cast<QWidget*>(m_zoom)})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(m_print);
    bar->addWidget(m_export);

    // Puts the painting origin at the paper's top left corner, as ReportDocument::paint requires.
    m_previewPrinter->setFullPage(true);
    // The preview only borrows the printer, which stays owned by m_previewPrinter.
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("CRViewer"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);

    // The viewer control fills the window whatever its size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    // The preview centres what it shows whenever it is laid out again; a report opens at the
    // top of its first page instead, and stays there until the user moves.
    m_pageView = m_preview->findChild<QGraphicsView*>();
    // The view is an inner part of the preview widget. If it is not found, scrollToTop does
    // nothing and the pages stay where the preview puts them.
    if (m_pageView) {
        // actionTriggered comes from the user's scrolling and not from setValue, so scrollToTop
        // does not clear the flag it serves.
        for (QScrollBar* bar : {m_pageView->verticalScrollBar(), m_pageView->horizontalScrollBar()})
            connect(bar, &QAbstractSlider::actionTriggered, this, [this] { m_keepTop = false; });
    }
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (m_keepTop)
            scrollToTop();
        updatePageLabel();
    });
    connect(m_first, &QToolButton::clicked, this, [this] { goToPage(1); });
    // The limits hold the target within the report: going back from page 1 stays on 1, and going
    // on from page 5 of 5 stays on 5.
    connect(m_previous, &QToolButton::clicked, this, [this] { goToPage(std::max(1, m_preview->currentPage() - 1)); });
    connect(m_next, &QToolButton::clicked, this,
            [this] { goToPage(std::min(m_preview->pageCount(), m_preview->currentPage() + 1)); });
    connect(m_last, &QToolButton::clicked, this, [this] { goToPage(m_preview->pageCount()); });
    // Connected after the box is filled and the preview exists, so selecting the first item does
    // not call applyZoom too early.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ReportViewer::applyZoom);
    connect(m_print, &QToolButton::clicked, this, &ReportViewer::printReport);
    connect(m_export, &QToolButton::clicked, this, &ReportViewer::exportPdf);

    // Evaluated at each call, so the suggested name follows the report then shown. An empty result
    // means the user cancelled.
    choosePdfFile = [this] {
        const QString suggested =
            QDir(G().programFolder)
                .filePath((m_document ? m_document->title() : QStringLiteral("Report")) + QStringLiteral(".pdf"));
        return QFileDialog::getSaveFileName(this, tr("Save Report as PDF"), suggested, tr("PDF files (*.pdf)"));
    };
    // The dialog stores the choices in the printer it is given; printReport reads page range and
    // output file back from there.
    choosePrinter = [this](QPrinter* printer) {
        QPrintDialog dialog(printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    updatePageLabel();
}

// Members are destroyed before QWidget deletes its children, so without the explicit delete the
// preview would outlive m_previewPrinter.
ReportViewer::~ReportViewer()
{
    // The preview refers to the printer: it goes first.
    delete m_preview;
}

// Shares ownership of the document until the next call or until the window closes. Null empties
// the preview.
void ReportViewer::showReport(std::shared_ptr<const ReportDocument> document)
{
    m_document = std::move(document);
    // The layout has to be set before the update, which paints on pages of the printer's current
    // size.
    if (m_document)
        m_previewPrinter->setPageLayout(m_document->pageLayout());
    m_preview->updatePreview();
    m_preview->setCurrentPage(1);
    // Set before the zoom is applied, because zooming lays the preview out again and would leave
    // the page centred. The zoom is applied anew since a fitted size depends on the paper of this
    // report.
    m_keepTop = true;
    applyZoom(m_zoom->currentIndex());
    scrollToTop();
    updatePageLabel();
}

void ReportViewer::goToPage(int page)
{
    // Moving to a page counts as the user's move, so later layouts no longer jump to the top.
    // showReport calls setCurrentPage directly for this reason.
    m_keepTop = false;
    m_preview->setCurrentPage(page);
    updatePageLabel();
}

void ReportViewer::scrollToTop()
{
    if (!m_pageView)
        return;
    // The lower end of a graphics view's scroll bar need not be 0.
    for (QScrollBar* bar : {m_pageView->verticalScrollBar(), m_pageView->horizontalScrollBar()})
        bar->setValue(bar->minimum());
}

int ReportViewer::currentPage() const
{
    // Without a document the page number and count are 0 whatever the widget reports, and
    // updatePageLabel then disables the buttons.
    return m_document ? m_preview->currentPage() : 0;
}

int ReportViewer::pageCount() const
{
    return m_document ? m_preview->pageCount() : 0;
}

// Runs whenever the preview needs its pages again. With no document it draws nothing, which is how
// a closed report disappears. A signal handler cannot return a failure, so it goes to a message
// box.
void ReportViewer::paintPages(QPrinter* printer)
{
    if (!m_document)
        return;
    QString error;
    if (!m_document->paint(printer, &error))
        m_ui->showMessage(error, MessageIcon::Exclamation);
}

void ReportViewer::updatePageLabel()
{
    const int count = pageCount();
    m_pageLabel->setText(count > 0 ? tr("Page %1 of %2").arg(currentPage()).arg(count) : QString());
    // On page 1 of 5 only the forward buttons work, on page 5 only the backward ones, and in a
    // report of one page none of the four.
    m_first->setEnabled(count > 0 && currentPage() > 1);
    m_previous->setEnabled(count > 0 && currentPage() > 1);
    m_next->setEnabled(count > 0 && currentPage() < count);
    m_last->setEnabled(count > 0 && currentPage() < count);
    m_print->setEnabled(count > 0);
    m_export->setEnabled(count > 0);
}

void ReportViewer::applyZoom(int index)
{
    // A combo box without a selection reports index -1.
    if (index < 0 || index >= int(std::size(kZoomChoices)))
        return;
    const double factor = kZoomChoices[index].factor;
    if (factor == 0)
        m_preview->fitToWidth();
    else if (factor < 0)
        m_preview->fitInView();
    else {
        // Custom mode has to be set as well, or resizing the window would fit the page again and
        // lose the factor.
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(factor);
    }
}

void ReportViewer::comeToFront()
{
    raise();
    activateWindow();
}

void ReportViewer::printReport()
{
    if (!m_document)
        return;
    // The guard also runs when the dialog is cancelled or printing fails, after any message box
    // has been closed.
    const auto front = qScopeGuard([this] { comeToFront(); });
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(m_document->pageLayout());
    printer.setDocName(m_document->title());
    printer.setFromTo(1, m_document->pageCount());
    if (!choosePrinter(&printer))
        return;
    // A chosen range of pages 2 to 4 gives from 2 and to 4; otherwise 1 and 0 are passed, where 0
    // means up to the last page.
    const bool range = printer.printRange() == QPrinter::PageRange;
    const int from = range ? printer.fromPage() : 1;
    const int to = range ? printer.toPage() : 0;
    // Printed into a PDF file, the file is written whole or not at all, as a saved one is.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    QString error;
    // writePdf receives just the file name and the pages, not the printer.
    const bool printed = toFile ? m_document->writePdf(printer.outputFileName(), &error, from, to)
                                : m_document->paint(&printer, &error, from, to);
    if (!printed)
        m_ui->showMessage(m_document->cannotBePrinted(error), MessageIcon::Exclamation);
}

void ReportViewer::exportPdf()
{
    if (!m_document)
        return;
    const auto front = qScopeGuard([this] { comeToFront(); });
    QString path = choosePdfFile();
    if (path.isEmpty())
        return;
    // "Report" becomes "Report.pdf", while "Report.PDF" stays as typed.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    saveAsPdf(path);
}

// Asks the user nothing, so it can be called with a path already chosen. True means the file was
// written.
bool ReportViewer::saveAsPdf(const QString& path)
{
    if (!m_document)
        return false;
    QString error;
    if (!m_document->writePdf(path, &error)) {
        m_ui->showMessage(error, MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void ReportViewer::closeEvent(QCloseEvent* event)
{
    // Closing lets the report go; the next preview opens the window again.
    showReport(nullptr);
    setWindowTitle(QStringLiteral("U005- Report Viewer"));
    // Accepting only hides the window; the object stays in viewerInstance and instance() hands it
    // out again.
    event->accept();
}

} // namespace qz
