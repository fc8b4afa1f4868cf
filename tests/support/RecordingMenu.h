#pragma once

#include "base/ui/MenuCommands.h"

#include <QMap>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace qz::test {

// Keeps the commands wired to menu items so that a test can choose them.
class RecordingMenu : public MenuCommands {
public:
    void setCommand(const QString& item, std::function<void()> handler) override
    {
        commands[item] = std::move(handler);
    }
    QAction* menuItem(const QString&) const override { return nullptr; }

    void choose(const QString& item)
    {
        ASSERT_TRUE(commands.contains(item)) << item.toStdString() << " has no command";
        commands[item]();
    }

    QMap<QString, std::function<void()>> commands;
};

} // namespace qz::test
