#pragma once

#include "base/ui/MaximisedForm.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTableView;

namespace qz {

class SourceTableModel;
class UserInterface;

// U002, "U002 - Source Data Table": the assigned records of the signed-in population's
// master table within the record filter, read-only, loaded page by page as the grid is
// scrolled; a double click re-sorts by the clicked column, the direction alternating with
// every double click, and the header shows the order. Reads gPopType and gRecFilter when it
// loads and at each sort. Exit and closing unload it.
class SourceTableWindow : public MaximisedForm {
    Q_OBJECT

public:
    explicit SourceTableWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window through ShowForm, or brings forward the one already open.
    static SourceTableWindow* open(UserInterface& ui);

    // Opens the window's query ordered by `sortField` (empty: obs) in the direction of
    // mSortDir and fills the grid from its start. An error is shown (exclamation icon) and
    // leaves the grid empty.
    void FillDetail(const QString& sortField);

    SourceTableModel* model() const { return mSourceRs; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The header shows the column the records are ordered by and the direction.
    void showSortIndicator();
    void sortByColumn(int column);
    void showRecordCount();
    void exitWindow();

    UserInterface& m_ui;

    // Controls, each followed by its object name.
    QTableView* m_grid;    // grdsourcefile
    QFrame* m_buttonFrame; // Frame1
    QPushButton* m_exit;   // cmdexit
    QLabel* m_currentRow;  // Label3
    SourceTableModel* mSourceRs;
    QString mSortDir; // "Asc" or "Desc" after the first sort, empty before
};

} // namespace qz
