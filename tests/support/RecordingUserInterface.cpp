/*
 * Plays the user's part in a test: what the program shows goes into containers the test reads
 * afterwards, and questions are answered from a queue the test fills beforehand. Messages and
 * questions share one list, so their relative order is kept.
 */
#include "tests/support/RecordingUserInterface.h"

#include "base/ProgramValues.h"

namespace qz::test {

void RecordingUserInterface::showMessage(const QString& text, MessageIcon icon, const QString& title)
{
    // As the program's own interface: the connection's own texts are said once for each
    // thing the user does.
    if (G().gConn.repeatsOwnNotice(text))
        return;
    messages.push_back({text, icon, title, false});
}

Answer RecordingUserInterface::ask(const QString& text, const QString& title, Buttons, Answer defaultAnswer,
                                   MessageIcon icon)
{
    // Recorded before the answer is picked, so a question answered by its default is listed too.
    messages.push_back({text, icon, title, true});
    if (answers.empty())
        return defaultAnswer;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void RecordingUserInterface::setStatusText(int panel, const QString& text)
{
    status[panel] = text;
    statusHistory[panel] << text;
}

void RecordingUserInterface::processEvents()
{
    // Counted before the hook runs, so the hook can tell which call it is in.
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents();
}

void RecordingUserInterface::repaint()
{
    ++repaintCalls;
    if (onRepaint)
        onRepaint();
}

void RecordingUserInterface::endProgram(int exitCode)
{
    throw ProgramEnded{exitCode};
}

QStringList RecordingUserInterface::texts() const
{
    QStringList list;
    for (const Message& m : messages)
        list << m.text;
    return list;
}

void RecordingUserInterface::clear()
{
    // The busy flag, the call counters and the hooks keep their values.
    messages.clear();
    answers.clear();
    status.clear();
    statusHistory.clear();
    menus.clear();
    checks.clear();
}

} // namespace qz::test
