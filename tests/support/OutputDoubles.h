#pragma once

// Test doubles of the main window's parts that the output commands use: the save dialog
// CommonDialog1 and the menu the commands are wired to.
#include "base/ui/MenuCommands.h"
#include "eta9002/SaveFileDialog.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace qz::test {

// Answers every save dialog with `answer` (empty: the user cancels) and records what each
// one proposed as "folder|file name|filter".
class AnsweringSaveDialog : public SaveFileDialog {
public:
    bool askSaveFile(const QString& folder, const QString& fileName, const QString& filter, QString* chosen) override
    {
        asked << folder + QLatin1Char('|') + fileName + QLatin1Char('|') + filter;
        if (answer.isEmpty())
            return false;
        *chosen = answer;
        return true;
    }

    QString answer;
    QStringList asked;
};

// Keeps the commands wired to menu items so that a test can choose them.
class RecordingMenu : public MenuCommands {
public:
    void setCommand(const QString& item, std::function<void()> handler) override { commands[item] = std::move(handler); }
    QAction* menuItem(const QString&) const override { return nullptr; }

    void choose(const QString& item)
    {
        ASSERT_TRUE(commands.contains(item)) << item.toStdString() << " has no command";
        commands[item]();
    }

    QMap<QString, std::function<void()>> commands;
};

} // namespace qz::test
