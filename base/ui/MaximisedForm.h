#pragma once

#include <QWidget>

namespace qz {

// A window that opens maximised the first time it is shown: in its child-window frame when
// it is shown in the main window, else on its own (and then closing it unloads it).
class MaximisedForm : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shownOnce = false;
};

} // namespace qz
