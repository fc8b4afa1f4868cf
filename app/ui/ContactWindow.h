#pragma once

#include "base/ui/ShellForm.h"

class QLabel;

namespace qz {

class UserInterface;

// The contact window U008: how to reach the system's support (the contact settings), with
// the mail and web addresses opening a new message and the support page.
class ContactWindow : public ShellForm {
public:
    explicit ContactWindow(UserInterface& ui, QWidget* parent = nullptr);

    // Opens the window as a child of the main window, or brings the open one forward.
    static ContactWindow* open(UserInterface& ui);

    void openMailLink();
    void openWebLink();

protected:
    void formLoad() override;

private:
    UserInterface& m_ui;
    QLabel* m_mail = nullptr;
    QLabel* m_web = nullptr;
};

} // namespace qz
