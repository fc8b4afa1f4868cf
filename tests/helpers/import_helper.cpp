// Stands in for a copy of the program that imports an extract file, or with "reported" a
// reported-counts file, in a process of its own, so that a test can end it at a chosen point
// as a crash would, or hold it there while another import tries to start:
//
//   qz_import_helper [reported] FOLDER DSN POPULATION FILE [kill|pause TEXT]
//
// FOLDER is the program folder (the import log goes there), DSN the data source (the
// ODBC configuration and QZ_DB_PASSWORD come from the environment). With "kill" the process
// ends itself with SIGKILL the first time a label of the import window, or a status text,
// begins with TEXT; with "pause" it writes "paused" on standard output there and waits
// until its standard input has a line or is closed. Messages shown to the user are written
// on standard output as "message: TEXT"; the last line says "completed" or "not completed".
#include "app/ReportCatalogue.h"
#include "base/ProgramValues.h"
#include "base/UserInterface.h"
#include "db/Database.h"
#include "import/ExtractImport.h"
#include "import/ReportedCounts.h"
#include "signin/SourceLayout.h"

#include <QCoreApplication>
#include <QDate>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Trigger {
    enum class Kind { None, Kill, Pause } kind = Kind::None;
    QString text;
    bool fired = false;

    void check(const QString& shown)
    {
        if (kind == Kind::None || fired || !shown.startsWith(text))
            return;
        fired = true;
        if (kind == Kind::Kill)
            std::raise(SIGKILL);
        std::printf("paused\n");
        std::fflush(stdout);
        int c;
        while ((c = std::getchar()) != EOF && c != '\n') {
        }
    }
};

Trigger g_trigger;

class ConsoleUserInterface : public qz::UserInterface {
public:
    void showMessage(const QString& text, qz::MessageIcon, const QString&) override
    {
        std::printf("message: %s\n", text.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    qz::Answer ask(const QString&, const QString&, qz::Buttons, qz::Answer, qz::MessageIcon) override
    {
        return qz::Answer::Yes;
    }
    void setBusy(bool) override {}
    void setStatusText(int, const QString& text) override { g_trigger.check(text); }
    void setMenuEnabled(const QString&, bool) override {}
    void processEvents() override {}
    [[noreturn]] void endProgram(int exitCode) override
    {
        std::fflush(stdout);
        std::exit(exitCode);
    }
};

class Labels : public qz::ImportLabels {
public:
    void setFileLabel(const QString& text) override { g_trigger.check(text); }
    void setCountLabel(const QString& text) override
    {
        countLabel = text;
        g_trigger.check(text);
    }
    void setPhaseLabel(const QString& text) override { g_trigger.check(text); }
    void setCancelEnabled(bool) override {}

    QString countLabel;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool reported = argc > 1 && std::strcmp(argv[1], "reported") == 0;
    if (reported) {
        --argc;
        ++argv;
    }
    if (argc != 5 && argc != 7) {
        std::fprintf(stderr, "usage: qz_import_helper [reported] FOLDER DSN POPULATION FILE [kill|pause TEXT]\n");
        return 2;
    }
    if (argc == 7) {
        g_trigger.kind = std::strcmp(argv[5], "kill") == 0 ? Trigger::Kind::Kill : Trigger::Kind::Pause;
        g_trigger.text = QString::fromLocal8Bit(argv[6]);
    }
    qz::ResetProgramValues();
    qz::ProgramValues& g = qz::G();
    g.programFolder = QString::fromLocal8Bit(argv[1]);
    g.settings.loginPassword = qEnvironmentVariable("QZ_DB_PASSWORD");
    g.gDsn = QString::fromLocal8Bit(argv[2]);
    ConsoleUserInterface ui;
    QString error;
    if (qz::OpenDb(ui, g.gDsn, &error)) {
        std::printf("message: %s\nnot completed\n", error.toLocal8Bit().constData());
        return 1;
    }
    g.gPopType = QString::fromLocal8Bit(argv[3]);
    g.gState = QStringLiteral("NJ");
    g.gWSID = QStringLiteral("HELPER");
    g.gRptABStart = QDate(2004, 1, 1);
    g.gRptABEnd = QDate(2004, 12, 31);
    if (!qz::LoadSourceFields(&error)) {
        std::printf("message: %s\nnot completed\n", error.toLocal8Bit().constData());
        return 1;
    }
    Labels labels;
    const QString file = QString::fromLocal8Bit(argv[4]);
    bool completed = false;
    if (reported) {
        qz::ImportReportedCounts(ui, labels, qz::ReportCatalogue(), file);
        completed = labels.countLabel == QLatin1String("Done!");
    } else {
        qz::ExtractImportOptions options;
        options.eventIntervalMs = 0;
        completed = qz::ImportExtractFile(ui, labels, file, options).completed;
    }
    std::printf(completed ? "completed\n" : "not completed\n");
    std::fflush(stdout);
    g.gConn.close();
    return 0;
}
