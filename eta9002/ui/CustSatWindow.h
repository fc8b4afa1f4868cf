#pragma once

#include "base/ui/ShellForm.h"

class QFrame;
class QPushButton;
class QTableView;

namespace qz {

class CustSatModel;
class UserInterface;

// U007, "U007 - Enter 9002C Cust. Sat. Scores/Counts": the 9002C customer satisfaction rows
// of tblETA9002A (spopnum 99) in line order, with their report cell and description, and
// the score or count the user types. Only the score can be changed; each change is stored
// in its row at once (a value that is not a whole number is refused with a message). The
// rows are shared by all workstations. Exit closes the window.
class CustSatWindow : public ShellForm {
public:
    explicit CustSatWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window as a child of the main window, or brings the open one forward.
    static CustSatWindow* open(UserInterface& ui);

    // Reads the rows again. An error is shown (exclamation icon) and leaves the grid empty.
    void reload();

protected:
    void formLoad() override;

private:
    UserInterface& m_ui;
    CustSatModel* m_rows;

    // Controls, each followed by its object name.
    QTableView* m_grid;    // grdRecCounts
    QFrame* m_buttonFrame; // Frame1
    QPushButton* m_exit;   // cmdExit
};

} // namespace qz
