#pragma once

#include "base/ui/ShellForm.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace qz {

class SourceTableModel;
class UserInterface;

// U006, "U006 - - View RV Table": on its first tab the 21 sub-population groups of the
// signed-in population's master table with the number of records of each within the
// record filter and the group's rules; a double click on a group shows its records on the
// second tab, read page by page as the grid is scrolled (1,500 first, 100 at a time) and
// sorted by a double click on a column, the direction alternating (descending first).
// Reads gPopType and gRecFilter; writes nothing. Exit and closing unload it.
class ValidationTableWindow : public ShellForm {
    Q_OBJECT

public:
    static constexpr int kFirstPage = 1500;
    static constexpr int kNextPage = 100;

    explicit ValidationTableWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window through ShowForm, or brings forward the one already open.
    static ValidationTableWindow* open(UserInterface& ui);

    // Fills the group summary of gPopType within gRecFilter. An error is shown
    // (exclamation icon) and leaves the summary empty.
    void FillFormValSumm();
    // Shows the records of `group` on the second tab, ordered by `sortField` (empty: obs)
    // ascending or descending, and selects that tab. An error is shown and leaves the grid
    // empty.
    void FillFormValDet(int group, const QString& sortField = QString(), bool descending = false);

    // Chooses the group of a summary row, as a double click on it does.
    void chooseGroup(int summaryRow);
    // Sorts the shown group by a detail column, as a double click on it does.
    void sortByColumn(int column);

    SourceTableModel* detailModel() const { return mDetailRs; }
    QStandardItemModel* summaryModel() const { return m_summary; }

protected:
    void formLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void exitWindow();

    UserInterface& m_ui;

    // Controls, each followed by its object name.
    QTabWidget* m_tabs;        // SSTab1
    QLabel* m_heading;         // Label1
    QTableView* m_summaryGrid; // grdsummary
    QTableView* m_detailGrid;  // grdDetail
    QLabel* m_totalLabel;      // Label2
    QLabel* m_recordCount;     // Label3
    QLabel* m_currentRow;      // Label4
    QFrame* m_buttonFrame;     // Frame1
    QPushButton* m_exit;       // cmdexit
    QStandardItemModel* m_summary;
    SourceTableModel* mDetailRs;
    int m_group = 0; // the group shown on the second tab
};

} // namespace qz
