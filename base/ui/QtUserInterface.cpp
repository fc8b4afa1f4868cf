/*
 * Carries messages, questions, the busy pointer and status or menu changes from the program's
 * commands to Qt. The message boxes and setBusy() share one rule: while m_busy is true, this
 * object has one hourglass on the application's stack of override cursors. A box takes it off
 * while it waits for the user and puts it back afterwards. Status and menu calls go on to the
 * installed sinks and do nothing where none is set.
 */
#include "base/ui/QtUserInterface.h"

#include "base/ProgramValues.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

namespace qz {

namespace {
QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQt(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
} // namespace

QString DefaultMessageTitle()
{
    return QStringLiteral("QZ");
}

void QtUserInterface::showMessage(const QString& text, MessageIcon icon, const QString& title)
{
    if (G().gConn.repeatsOwnNotice(text))
        return;
    // m_busy stays as it is while the box is open; only the cursor is lifted, so each restore here
    // needs its matching set below.
    const bool wasBusy = m_busy;
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    QMessageBox box(toQt(icon), title.isEmpty() ? DefaultMessageTitle() : title, text, QMessageBox::Ok, m_parent);
    box.exec();
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

Answer QtUserInterface::ask(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
                            MessageIcon icon)
{
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok:
        set = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    const bool wasBusy = m_busy;
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    QMessageBox box(toQt(icon), title.isEmpty() ? DefaultMessageTitle() : title, text, set, m_parent);
    box.setDefaultButton(toQt(defaultAnswer));
    const int r = box.exec();
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Ok has no case of its own and comes out of the default branch. A Yes/No box has no Ok to
    // report, so any result other than Yes counts as No there.
    switch (r) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
}

void QtUserInterface::setBusy(bool busy)
{
    // Calls do not nest: a second setBusy(true) pushes no second hourglass, so a single
    // setBusy(false) brings the normal pointer back.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtUserInterface::setStatusText(int panel, const QString& text)
{
    if (statusSink)
        statusSink(panel, text);
}

void QtUserInterface::setMenuEnabled(const QString& item, bool enabled)
{
    if (menuSink)
        menuSink(item, enabled);
}

void QtUserInterface::setMenuChecked(const QString& item, bool checked)
{
    if (menuCheckSink)
        menuCheckSink(item, checked);
}

// User input is delivered too, so another command's handler can run inside this call.
void QtUserInterface::processEvents()
{
    QApplication::processEvents();
}

// Paints what is pending but leaves clicks and keys queued, so the user cannot start anything in
// the middle of the caller's work.
void QtUserInterface::repaint()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// std::exit() does not unwind the stack: destructors of the callers' local objects do not run.
void QtUserInterface::endProgram(int exitCode)
{
    std::exit(exitCode);
}

} // namespace qz
