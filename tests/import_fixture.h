#pragma once

// What the tests of the extract import share: a program folder and database on either back
// end, a sign-in, an import answered with Yes, and reading the rows and the import log.
#include "base/ProgramValues.h"
#include "db/Recordset.h"
#include "import/ExtractImport.h"
#include "signin/SourceLayout.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace qz::test {

inline std::string str(const QString& s)
{
    return s.toStdString();
}

// Texts in code-point order: the server's collation need not sort them as SQLite does.
inline QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// A fixture file of tests/fixtures/import.
inline QString fixture(const QString& name)
{
    return QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/import/") + name;
}

// One back end per test: the session, a sign-in and the import with what it showed.
class ImportTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { session = std::make_unique<BackendSession>(GetParam(), ui); }
    void TearDown() override { session.reset(); }

    bool server() const { return GetParam() == Backend::Server; }

    void signIn(const char* population)
    {
        ProgramValues& g = G();
        g.gPopType = QString::fromLatin1(population);
        g.gState = QStringLiteral("NJ");
        g.gWSID = QStringLiteral("TESTWS");
        g.gRptABStart = QDate(2004, 1, 1);
        g.gRptABEnd = QDate(2004, 12, 31);
        QString error;
        ASSERT_TRUE(LoadSourceFields(&error)) << str(error);
    }

    // Imports the file, the confirmation answered with Yes; the window system gets a turn
    // at every line.
    ExtractImportResult run(const QString& path, ExtractImportOptions options = {})
    {
        ui.answers.push_back(Answer::Yes);
        options.eventIntervalMs = 0;
        return ImportExtractFile(ui, labels, path, options);
    }

    // An import after others: what it shows alone.
    ExtractImportResult runAfresh(const QString& path)
    {
        ui.clear();
        labels = RecordingImportLabels();
        return run(path);
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {})
    {
        Recordset rs;
        QString error;
        EXPECT_TRUE(rs.open(G().gConn, sql, params, &error)) << str(sql) << ": " << str(error);
        return rs.value(0);
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // The first column of every row, Null as "<null>".
    QStringList column(const QString& sql)
    {
        Recordset rs;
        QString error;
        EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << str(sql) << ": " << str(error);
        QStringList values;
        for (; !rs.eof(); rs.moveNext())
            values << (rs.value(0).isNull() ? QStringLiteral("<null>") : rs.value(0).toString());
        return values;
    }

    QString logPath() const { return QDir(G().programFolder).filePath(QStringLiteral("ImportError.txt")); }

    QStringList logLines() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The phase lines of the log, each without its date and time (which must be there).
    QStringList phases() const
    {
        static const QRegularExpression stamp(
            QStringLiteral("^(.*:)\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M$"));
        QStringList found;
        for (const QString& line : logLines()) {
            const auto m = stamp.match(line);
            if (m.hasMatch() && !line.startsWith(QLatin1String("Process log")))
                found << m.captured(1);
        }
        return found;
    }

    RecordingUserInterface ui;
    RecordingImportLabels labels;
    std::unique_ptr<BackendSession> session;
};

} // namespace qz::test
