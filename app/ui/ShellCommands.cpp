#include "app/ui/ShellCommands.h"

#include "app/ConfirmExit.h"
#include "app/ShowTipsSetting.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/ContactWindow.h"
#include "app/ui/MainWindow.h"
#include "base/FormPlacement.h"
#include "base/UserInterface.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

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

void ArrangeWindowsCommand(MainWindow& window, UserInterface& ui, int index)
{
    QMdiArea* area = window.documentArea();
    if (index == 0) {
        area->cascadeSubWindows();
    } else if (index == 1 || index == 2) {
        QList<QMdiSubWindow*> frames;
        for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder)) {
            if (frame->isVisible() && !frame->isMinimized())
                frames << frame;
        }
        const QVector<QRect> rects = TileRects(area->viewport()->size(), int(frames.size()), index == 1);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (frames[i]->isMaximized())
                frames[i]->showNormal();
            frames[i]->setGeometry(rects[i]);
        }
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
