#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QPushButton;

namespace qz {

class UserInterface;

// The switch window U012: a list of the program's data sources (a name may also be typed)
// and the buttons Switch and Exit. Switch first asks `endSignIn` to end the sign-in while the
// old connection is still open (the windows showing its data close); when it answers false
// (the user keeps a window with changes not saved) nothing happens and the window stays.
// Otherwise it closes a sign-in window left open (its values belong to the old data
// source), empties the status bar's period, data source and
// filter panels (nothing of them holds any more), moves the program to the chosen data source, opens a fresh sign-in
// window through `openSignIn` when the data source opened, leaves `signInItems` (the main window's items that need a
// sign-in, as the shell names them) disabled and closes the window. A data source that does not open is reported once,
// by the switch itself; the panels then stay empty until a switch or a sign-in succeeds.
class SwitchDatabaseWindow : public QWidget {
    Q_OBJECT
public:
    SwitchDatabaseWindow(UserInterface& ui, QStringList signInItems, std::function<void()> openSignIn,
                         std::function<bool()> endSignIn = {}, QWidget* parent = nullptr);

    // Refills cboDSN with the data sources whose names begin with "QZRO".
    void FillDataSourceList();

protected:
    // The window loads when it is first shown: size, place, list.
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void switchClicked();
    void closeWindow();

    UserInterface& m_ui;
    QStringList m_signInItems;
    std::function<void()> m_openSignIn;
    std::function<bool()> m_endSignIn;
    QComboBox* m_dsn = nullptr;
    bool m_loaded = false;
};

} // namespace qz
