#pragma once

#include "base/UserInterface.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <deque>
#include <functional>

namespace qz::test {

// A user interface that records everything shown and answers questions from a queue
// (the question's default button when the queue is empty). endProgram throws ProgramEnded.
// Like the program's own, it shows the connection's own texts (a lost connection, a missing
// column) once for each thing the user does (Connection::repeatsOwnNotice).
class RecordingUserInterface : public UserInterface {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        QString title;
        bool question = false;
    };

    void showMessage(const QString& text, MessageIcon icon, const QString& title) override;
    Answer ask(const QString& text, const QString& title, Buttons buttons, Answer defaultAnswer,
               MessageIcon icon) override;
    void setBusy(bool busy) override { busy_ = busy; }
    void setStatusText(int panel, const QString& text) override;
    void setMenuEnabled(const QString& item, bool enabled) override { menus[item] = enabled; }
    void setMenuChecked(const QString& item, bool checked) override { checks[item] = checked; }
    void processEvents() override;
    void repaint() override;
    [[noreturn]] void endProgram(int exitCode) override;

    // Texts of every message and question, in order.
    QStringList texts() const;
    // The last message, or an empty one.
    Message last() const { return messages.isEmpty() ? Message{} : messages.last(); }
    void clear();

    QVector<Message> messages;
    std::deque<Answer> answers;
    QMap<int, QString> status;
    QMap<int, QStringList> statusHistory;
    QMap<QString, bool> menus;
    QMap<QString, bool> checks;
    bool busy_ = false;
    int processEventsCalls = 0;
    // Called from processEvents, e.g. to press Cancel in the middle of a long run.
    std::function<void()> onProcessEvents;
    int repaintCalls = 0;
    // Called from repaint, e.g. to see what the windows show whenever they are painted.
    std::function<void()> onRepaint;
};

} // namespace qz::test
