#pragma once

#include "base/ui/Forms.h"

#include <QWidget>

namespace qz {

// A small child window of the shell: a caption and a close button but no minimise or
// maximise button, and a load step that runs once, when the window is first shown in its
// frame (there it sizes and places itself).
class ShellForm : public QWidget {
public:
    ShellForm(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // Opens the window `name` as a child of the main window, built with `args` when none
    // is open, or brings the open one forward.
    template <typename Window, typename... Args>
    static Window* openOnce(const QString& name, Args&&... args)
    {
        if (auto* existing = dynamic_cast<Window*>(FindOpenForm(name))) {
            ShowForm(existing, QString());
            return existing;
        }
        auto* window = new Window(std::forward<Args>(args)...);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ShowForm(window, QString());
        return window;
    }

protected:
    virtual void formLoad() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace qz
