#pragma once

// What the benchmark programs share: a user interface that prints messages and answers
// every question alike, and a private unixODBC configuration.

#include "base/UserInterface.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace qz::bench {

// The desktop database that the build staged in the program folder.
inline QString ShippedDesktopDatabase()
{
    return QStringLiteral(QZ_PROGRAM_DIR "/QZ.db");
}

class ConsoleUserInterface : public UserInterface {
public:
    // `answer`: what every question gets; nothing answers it by default.
    explicit ConsoleUserInterface(std::optional<Answer> answer = std::nullopt) : m_answer(answer) {}
    void showMessage(const QString& text, MessageIcon, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    Answer ask(const QString&, const QString&, Buttons, Answer defaultAnswer, MessageIcon) override
    {
        return m_answer.value_or(defaultAnswer);
    }
    void setBusy(bool) override {}
    void setStatusText(int, const QString&) override {}
    void setMenuEnabled(const QString&, bool) override {}
    void setMenuChecked(const QString&, bool) override {}
    void processEvents() override {}
    [[noreturn]] void endProgram(int exitCode) override { std::exit(exitCode); }

private:
    std::optional<Answer> m_answer;
};

// Path of an ODBC driver file in the usual driver folders, or empty.
inline QString DriverPath(const char* file)
{
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc",
                            "/usr/lib64/odbc"})
        if (QFile::exists(QString::fromLatin1(dir) + QLatin1Char('/') + QLatin1String(file)))
            return QString::fromLatin1(dir) + QLatin1Char('/') + QLatin1String(file);
    return QString();
}

// A private unixODBC configuration in `folder` with both drivers, so that nothing outside
// the run is touched. False when the folder cannot be written.
inline bool PrepareOdbc(const QString& folder)
{
    QFile ini(folder + QStringLiteral("/odbcinst.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[SQLite3]\nDriver=%1\n\n[PostgreSQL Unicode]\nDriver=%2\n")
                  .arg(DriverPath("libsqlite3odbc.so"), DriverPath("psqlodbcw.so"))
                  .toUtf8());
    ini.close();
    for (const char* name : {"/odbc.ini", "/odbc-user.ini"}) {
        QFile f(folder + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    qputenv("ODBCSYSINI", folder.toLocal8Bit());
    qputenv("ODBCINI", (folder + QStringLiteral("/odbc-user.ini")).toLocal8Bit());
    return true;
}

} // namespace qz::bench
