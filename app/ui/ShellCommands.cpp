#include "app/ui/ShellCommands.h"

#include "app/ConfirmExit.h"
#include "app/ShowTipsSetting.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/ContactWindow.h"
#include "app/ui/MainWindow.h"
#include "base/FormPlacement.h"
#include "base/UserInterface.h"

#include <QAction>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace qz {

void ToggleShowTipsCommand(MainWindow& window, UserInterface& ui)
{
    QAction* item = window.menuItem(QStringLiteral("mnuFile(12)"));
    const ExecResult r = StoreShowTips(item && item->isChecked());
    if (!r)
        ui.showMessage(r.error, MessageIcon::Exclamation);
    ui.restoreIdle();
}

void ExitCommand(MainWindow& window, UserInterface& ui)
{
    if (ConfirmExit(ui) == 0) {
        window.endProgram();
        return;
    }
    ui.restoreIdle();
}

namespace {

// What a child window needs to show its whole title: the caption (in the bold face some
// styles give it) beside the icon and the title-bar buttons, and a few title bars of height.
QSize readableSize(const QMdiSubWindow* frame, int titleBar)
{
    QFont font = frame->font();
    font.setBold(true);
    const int caption = QFontMetrics(font).horizontalAdvance(frame->windowTitle());
    return QSize(caption + 5 * titleBar, 3 * titleBar).expandedTo(frame->minimumSizeHint());
}

} // namespace

void ArrangeWindowsCommand(MainWindow& window, UserInterface& ui, int index)
{
    QMdiArea* area = window.documentArea();
    if (index < 0 || index > 2) {
        ui.restoreIdle();
        return;
    }
    // Bottom of the stack first, so that the window on top stays on top.
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder)) {
        if (frame->isVisible() && !frame->isMinimized())
            frames << frame;
    }
    QVector<QRect> rects;
    if (index == 0) {
        // Each window keeps its size as far as its place leaves room (the toolkit's own
        // cascade shrinks them to their size hints) and is set off from the one before by a
        // title bar, so every title shows.
        const int step =
            qMax(1, area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frames.value(0, nullptr)));
        const QSize room = area->viewport()->size();
        QVector<QSize> sizes;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const QSize own = frames[i]->isMaximized() ? QSize() : frames[i]->size();
            sizes << CascadeSize(room, own, readableSize(frames[i], step), int(i), step);
        }
        rects = CascadeRects(room, sizes, step);
    } else {
        rects = TileRects(area->viewport()->size(), int(frames.size()), index == 1);
    }
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (frames[i]->isMaximized())
            frames[i]->showNormal();
        frames[i]->setGeometry(rects[i]);
    }
    ui.restoreIdle();
}

void HelpContentsCommand(UserInterface& ui)
{
    ui.showMessage(QStringLiteral("Help system is unavailable. Please consult your QZ user guide."),
                   MessageIcon::Exclamation);
    ui.restoreIdle();
}

void ContactCommand(UserInterface& ui)
{
    ContactWindow::open(ui);
    ui.restoreIdle();
}

void AboutCommand(UserInterface& ui)
{
    AboutWindow::open(ui);
    ui.restoreIdle();
}

} // namespace qz
