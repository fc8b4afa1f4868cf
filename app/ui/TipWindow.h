#pragma once

#include "app/TipList.h"
#include "base/ui/ShellForm.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qz {

class UserInterface;

// The tip-of-the-day window U014: one tip at a time from the tips file of the program
// folder, in file order from the first line each time it opens. Opening it stores the
// tips switch of the signed-in population as on; clearing its check box stores it as off.
class TipWindow : public ShellForm {
public:
    explicit TipWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window as a child of the main window (the sign-in calls this when the
    // population's tips switch is on), or brings the open one forward.
    static TipWindow* open(UserInterface& ui);

    bool LoadTips(const QString& fileName);
    void ShowNextTip();
    void DisplayCurrentTip();

    const TipList& tips() const { return m_tips; }

protected:
    void formLoad() override;

private:
    void onShowTipsToggled(bool checked);

    UserInterface& m_ui;
    TipList m_tips;
    QLabel* m_tipText = nullptr;
    QCheckBox* m_showTips = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace qz
