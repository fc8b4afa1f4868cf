#include "base/ui/Forms.h"

#include "base/FormPlacement.h"
#include "base/UserInterface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace qz {

namespace {

QPointer<QMdiArea>& documentArea()
{
    static QPointer<QMdiArea> area;
    return area;
}

// Hourglass for the length of a scope.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Enter presses the default button unless the focus is on another button; Escape presses
// the cancel button.
class FormKeys : public QObject {
public:
    FormKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancelButton)
        : QObject(form), m_default(defaultButton), m_cancel(cancelButton)
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape && m_cancel) {
            m_cancel->click();
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_default) {
            if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
                focused && focused->window() == m_default->window())
                focused->click();
            else
                m_default->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
};

// Whether a child-window frame was maximised when its latest activation began.
constexpr char kMaximisedBeforeActivation[] = "qzMaximisedBeforeActivation";

// A window that declares its title-bar buttons without a maximise button has a size of its
// own and is never shown maximised.
bool keepsOwnSize(const QWidget* frame)
{
    const Qt::WindowFlags flags = frame->windowFlags();
    return (flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowMaximizeButtonHint);
}

// A child-window frame for `window` in `area`. The area maximises a window it activates
// while another is maximised (and restores that one); a window that keeps its own size
// opens over a maximised sibling instead, and the sibling stays as it is.
QMdiSubWindow* addFrame(QMdiArea* area, QWidget* window)
{
    // A window that declares its own title-bar buttons keeps them in its frame.
    const Qt::WindowFlags hints = window->windowFlags() & ~Qt::WindowType_Mask;
    auto* frame = new QMdiSubWindow(nullptr, hints ? (Qt::SubWindow | hints) : Qt::WindowFlags());
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWidget(window);
    // Connected before the area connects its own handler, so that the area reads the option
    // this activation needs.
    QObject::connect(frame, &QMdiSubWindow::aboutToActivate, area, [area, frame] {
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keepsOwnSize(frame));
        frame->setProperty(kMaximisedBeforeActivation, frame->isMaximized());
    });
    area->addSubWindow(frame);
    // The area also maximises the window it activates after a maximised one has gone (it
    // decides so as that one goes); a window that keeps its own size gets it back.
    QObject::connect(area, &QMdiArea::subWindowActivated, frame, [frame](QMdiSubWindow* active) {
        if (active == frame && keepsOwnSize(frame) && frame->isMaximized()
            && !frame->property(kMaximisedBeforeActivation).toBool())
            frame->showNormal();
    });
    frame->setWindowIcon(window->windowIcon());
    return frame;
}

} // namespace

QString& MainWindowTag()
{
    static QString tag;
    return tag;
}

QMdiArea* MainDocumentArea()
{
    return documentArea().data();
}

void SetMainDocumentArea(QMdiArea* area)
{
    documentArea() = area;
}

QWidget* FormFrame(QWidget* window)
{
    if (!window)
        return nullptr;
    if (qobject_cast<QMdiSubWindow*>(window))
        return window;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame;
    return window;
}

void ShowForm(QWidget* window, const QString& mode, const QString&)
{
    if (!window)
        return;
    BusyPointer busy;
    MainWindowTag() = mode;
    QMdiArea* area = MainDocumentArea();
    if (!area) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(FormFrame(window));
    if (!frame)
        frame = addFrame(area, window);
    frame->show();
    area->setActiveSubWindow(frame);
}

QWidget* FindOpenForm(const QString& name)
{
    if (QMdiArea* area = MainDocumentArea()) {
        for (QMdiSubWindow* frame : area->subWindowList()) {
            // A frame closed a moment ago is hidden until it is deleted; it is not open.
            if (frame->widget() && !frame->isHidden() && frame->widget()->objectName() == name)
                return frame->widget();
        }
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible())
            return top;
    }
    return nullptr;
}

void CenterForm(QWidget* window, UserInterface* ui)
{
    QWidget* frame = FormFrame(window);
    if (!frame)
        return;
    if (ui)
        ui->setBusy(true);
    QMdiArea* area = MainDocumentArea();
    QWidget* main = area ? area->window() : nullptr;
    const bool child = area && qobject_cast<QMdiSubWindow*>(frame);
    QScreen* screen = (child ? main : frame)->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize();

    CenterFormInput in;
    in.mainMinimised = main && main->isMinimized();
    in.isChild = child;
    in.maximised = frame->isMaximized();
    in.width = PixelsToTwips(frame->width());
    in.height = PixelsToTwips(frame->height());
    if (child) {
        in.mainInnerWidth = PixelsToTwips(area->viewport()->width());
        in.mainInnerHeight = PixelsToTwips(area->viewport()->height());
        in.mainLeft = PixelsToTwips(main->x());
        in.mainTop = PixelsToTwips(main->y());
    }
    in.screenWidth = PixelsToTwips(screenSize.width());
    in.screenHeight = PixelsToTwips(screenSize.height());
    if (const std::optional<FormPosition> at = CenterFormPosition(in)) {
        const QPoint origin = child ? QPoint() : screen->geometry().topLeft();
        frame->move(origin + QPoint(TwipsToPixels(at->left), TwipsToPixels(at->top)));
    }
    if (ui)
        ui->restoreIdle();
}

void SetFormSizeTwips(QWidget* window, int widthTwips, int heightTwips)
{
    if (QWidget* frame = FormFrame(window))
        frame->resize(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

void CloseForm(QWidget* window)
{
    if (QWidget* frame = FormFrame(window))
        frame->close();
}

void SetFormButtons(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton)
{
    if (defaultButton)
        defaultButton->setDefault(true);
    // Key presses the focused control leaves alone travel up to the window.
    window->installEventFilter(new FormKeys(window, defaultButton, cancelButton));
}

} // namespace qz
