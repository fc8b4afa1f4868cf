#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QGraphicsView;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolButton;

namespace qz {

class ReportDocument;
class UserInterface;

// The report viewer U005: a top-level window, not a child of the main window, that shows
// one filled report with page navigation and zoom and can print it or save it as a PDF
// file. The program has one; every preview shows its report in it, replacing the last.
class ReportViewer : public QWidget {
    Q_OBJECT
public:
    // The program's viewer, made (hidden) on first use. `ui` shows the viewer's own
    // messages (a failed print or save) from now on.
    static ReportViewer* instance(UserInterface& ui);
    // The viewer if it has been made, else null.
    static ReportViewer* existing();
    ~ReportViewer() override;

    // Shows `document` at the top of its first page, and keeps it there while the window is
    // laid out or zoomed until the user scrolls or turns a page; the viewer keeps the
    // document until the next report or until the window is closed.
    void showReport(std::shared_ptr<const ReportDocument> document);
    std::shared_ptr<const ReportDocument> document() const { return m_document; }

    // Page shown, from 1; 0 with no report.
    int currentPage() const;
    int pageCount() const;

    // Writes the report shown into a PDF file, whole or not at all (a file of that name stays
    // as it was on failure). False with the message, naming the file and the reason, shown
    // through the user interface when it cannot be written.
    bool saveAsPdf(const QString& path);

    // Puts the viewer in front of the other windows as the active one: after a preview, and
    // after its own dialogs and messages. A message box belongs to the main window, which
    // gets the focus back when the box closes, and the viewer, a window of its own as big as
    // the main window, would seem to have gone.
    void comeToFront();

    // Asks where to save the PDF file (empty: cancelled). A file dialog by default.
    std::function<QString()> choosePdfFile;
    // Asks which printer and pages to print on (false: cancelled). A print dialog by default.
    std::function<bool(QPrinter*)> choosePrinter;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit ReportViewer(UserInterface& ui);
    void paintPages(QPrinter* printer);
    void updatePageLabel();
    void applyZoom(int index);
    void goToPage(int page);
    void scrollToTop();
    // Print... and Save as PDF...: their dialogs, and the message of a file that cannot be
    // written. Once those have closed the viewer is the active window again (comeToFront).
    void printReport();
    void exportPdf();

    UserInterface* m_ui;
    std::shared_ptr<const ReportDocument> m_document;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QPrintPreviewWidget* m_preview = nullptr;
    QGraphicsView* m_pageView = nullptr; // the preview's own view of the pages
    bool m_keepTop = false;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoom = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_export = nullptr;
};

} // namespace qz
