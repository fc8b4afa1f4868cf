/*
 * Paints one picture over a fixed-size, frameless window that can give up its place above other
 * windows while open.
 */
#include "app/ui/SplashWindow.h"

#include "app/ui/Artwork.h"
#include "base/ui/Forms.h"

#include <QPainter>

namespace qz {

SplashWindow::SplashWindow(bool onTop, QWidget* parent)
    : QWidget(parent,
              Qt::SplashScreen | Qt::FramelessWindowHint | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()))
{
    setObjectName(QStringLiteral("U000"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetFormSizeTwips(this, 7875, 2850);
    setFixedSize(size());
    setCursor(Qt::WaitCursor);
}

bool SplashWindow::isTopmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void SplashWindow::leaveTopmost()
{
    if (!isTopmost())
        return;
    // Changing a window flag hides the window, so its visibility is read first and restored
    // afterwards. A splash that was hidden stays hidden.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (shown)
        show();
    repaint();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), SplashPicture(size()));
}

} // namespace qz
