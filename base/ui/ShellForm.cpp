/*
 * Builds a window whose title-bar hints lack the maximise button, which makes its child-window
 * frame keep its own size, and loads it on first show.
 */
#include "base/ui/ShellForm.h"

namespace qz {

ShellForm::ShellForm(const QString& name, const QString& caption, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void ShellForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        // Set before the call, so a show event raised inside formLoad() cannot run it again.
        m_loaded = true;
        formLoad();
    }
}

} // namespace qz
