/*
 * Maximises a window's frame on its first show only, so later shows leave its size alone.
 */
#include "base/ui/MaximisedForm.h"

#include "base/ui/Forms.h"

namespace qz {

void MaximisedForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    QWidget* frame = FormFrame(this);
    // No child-window frame holds it, so the window itself must be deleted on close.
    if (frame == this)
        setAttribute(Qt::WA_DeleteOnClose);
    frame->showMaximized();
}

} // namespace qz
