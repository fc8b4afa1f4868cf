#pragma once

// The sign-in commit's host as the sign-in window is to it, for tests that sign in through
// CommitSignIn: LoadGlobals runs, the windows around it are left out.
#include "signin/LoadGlobals.h"
#include "signin/SignInCommit.h"

namespace qz::test {

class WindowSignInHost : public SignInHost {
public:
    WindowSignInHost(UserInterface& ui, const SignInFields& fields) : m_ui(ui), m_fields(fields) {}
    void setMainCaption(const QString&) override {}
    void loadGlobals() override
    {
        LoadGlobals(m_ui, {m_fields.period, m_fields.periodListText, m_fields.abStart, m_fields.abEnd}, [](bool) {});
    }
    bool showTipsChecked() override { return false; }
    void showTipWindow() override {}
    void closeStaleWindows() override {}

private:
    UserInterface& m_ui;
    const SignInFields& m_fields;
};

} // namespace qz::test
