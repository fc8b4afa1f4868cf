#pragma once

#include "counts/ReportEntry.h"
#include "import/ExtractImport.h"

#include <QString>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QMovie;
class QPushButton;

namespace qz {

class UserInterface;

// U011, "U011 -  Import File.": the one place from which files are loaded. Each time the
// window becomes the active window (not while its import runs) it asks for a file and runs
// the extract import on it, or, when it was opened with the mode text "1", the
// reported-counts import; meanwhile it shows their progress in its three labels, plays the
// file-copy animation and offers Cancel to the extract import. Exit closes the windows an
// import makes stale (U002, U006, U010) and the window itself; closing it clears the
// population's import mark, unless another workstation's import of the population runs,
// and the main window's mode text. A close request while an import runs is refused.
class ImportWindow : public QWidget, private ImportLabels {
    Q_OBJECT

public:
    // Chooses the file to import; returns its full path, or an empty text when the user
    // chose none.
    using FileChooser = std::function<QString(QWidget* parent)>;

    // `reports`: the reports whose reported counts it reads (the program's list of all).
    ImportWindow(UserInterface& ui, ReportList reports, QWidget* parent = nullptr);
    ~ImportWindow() override;

    // Opens the window in a mode ("" extract file, "1" reported counts) through ShowForm,
    // or brings forward the one already open, which then imports in that mode.
    static ImportWindow* open(UserInterface& ui, const QString& mode, const ReportList& reports);

    // Replaces the open-file dialog (tests, scripted runs).
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // How extract imports of this window run (tests lower the pace of the window system).
    void setExtractOptions(const ExtractImportOptions& options) { m_options = options; }

    bool isImporting() const { return m_running; }

    // The open-file dialog of the window: title "Select FIle.", text files first, then
    // comma-separated values files.
    static QString ChooseImportFile(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ImportLabels
    void setFileLabel(const QString& text) override;
    void setCountLabel(const QString& text) override;
    void setPhaseLabel(const QString& text) override;
    void setCancelEnabled(bool enabled) override;
    void refresh() override;

    void activated();
    void runImport();
    void startAnimation();
    void stopAnimation();
    void cancelClicked();
    void exitClicked();
    void clearImportMark(bool showErrors);

    UserInterface& m_ui;
    ReportList m_reports;

    // Controls, each followed by its object name.
    QLabel* m_fileLabel;   // Label1
    QLabel* m_countLabel;  // Label2
    QLabel* m_phaseLabel;  // Label3
    QLabel* m_animation;   // anmAVI
    QFrame* m_buttonFrame; // Frame1
    QPushButton* m_cancel; // cmdCancel
    QPushButton* m_exit;   // cmdExit
    QMovie* m_movie = nullptr;

    FileChooser m_chooser;
    ExtractImportOptions m_options;
    bool m_closed = false; // closed: a pending import does not start
    QString m_mode;        // the main window's mode text when the window first activated
    bool m_modeRead = false;
    bool m_running = false; // from the file dialog to the end of the import
    bool m_importPending = false;
    bool m_skipActivation = false;
    bool m_markCleared = false;
    bool m_placed = false;
};

} // namespace qz
