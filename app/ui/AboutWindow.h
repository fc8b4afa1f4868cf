#pragma once

#include "base/ui/ShellForm.h"

class QPushButton;

namespace qz {

class UserInterface;

// The about window U009: the system's name and version; "SysInfo" starts the configured
// system information program and is shown only when that program is there.
class AboutWindow : public ShellForm {
public:
    explicit AboutWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window as a child of the main window, or brings the open one forward.
    static AboutWindow* open(UserInterface& ui);

protected:
    void formLoad() override;

private:
    UserInterface& m_ui;
    QPushButton* m_info = nullptr;
};

} // namespace qz
