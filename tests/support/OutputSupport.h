#pragma once

// What the tests of the count exports, facsimiles and uploads share: test doubles of the
// main window's parts that the output commands use (the save dialog CommonDialog1 and the
// menu the commands are wired to), the signed-in values of their fixtures and file helpers.
#include "base/ProgramValues.h"
#include "base/SaveFileDialog.h"
#include "tests/support/Catalogue.h"
#include "tests/support/CountFixtures.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingMenu.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"
#include "validation/ValidationTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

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

// The whole content of a file.
inline QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

inline void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// A file of tests/fixtures/output.
inline QByteArray ExpectedOutputFile(const QString& name)
{
    return ReadFileBytes(QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/output/") + name);
}

// Runs `exportInto` (a count export into `file`) under a file-size limit smaller than the
// count file `fixture` it writes, with an older file in `file`'s place: the export raises
// no error, the user reads "No file exported." and the reason below it, and the old file
// stays as it was with nothing new beside it.
inline void ExpectAnExportOutOfRoomKeepsTheOldFile(const RecordingUserInterface& ui, const QString& file,
                                                   const QString& fixture, const std::function<QString()>& exportInto)
{
    const QByteArray old("the export of last quarter\r\n");
    WriteFileBytes(file, old);
    const QDir folder = QFileInfo(file).dir();
    const QStringList before = folder.entryList(QDir::Files | QDir::Hidden);
    constexpr rlim_t kLimit = 512;
    ASSERT_GT(ExpectedOutputFile(fixture).size(), qsizetype(kLimit));
    QString error;
    {
        const FileSizeLimit limit(kLimit);
        ASSERT_TRUE(limit.isSet());
        error = exportInto();
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(ui.texts(), QStringList({QStringLiteral("No file exported.\nFile too large")}));
    EXPECT_EQ(ReadFileBytes(file), old);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), before);
}

// The signed-in values of the fixtures: job seekers of NJ, the quarter ending 12/31/2004,
// the windows A/B 7/1/2004 to 6/30/2005, EER 10/1/2003 to 9/30/2004 and retention 1/1/2003
// to 3/31/2003, no record filter.
inline void SignInForOutput(const QString& workstation = QStringLiteral("WS1"))
{
    SignInForCounts(workstation);
    ProgramValues& g = G();
    g.gState = QStringLiteral("NJ");
    g.gRptPeriodEndYmd = QStringLiteral("20041231");
    g.gReportingPeriodStart = QStringLiteral("10/1/2004");
    g.gReportingPeriodEnd = QStringLiteral("12/31/2004");
}

// A test of the output on each back end: the session, the fixtures' sign-in, and the user
// interface and save dialog that the exports and commands talk to.
class OutputTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        session = std::make_unique<BackendSession>(GetParam(), ui);
        SignInForOutput();
        ui.clear();
    }
    void TearDown() override { session.reset(); }

    // A path in the program folder.
    QString path(const QString& name) const { return QDir(session->folder()).filePath(name); }

    RecordingUserInterface ui;
    AnsweringSaveDialog dialog;
    std::unique_ptr<BackendSession> session;
};

// The value a reported count must hold once its cell went through a count file and the
// reported-counts import (`cell` as FixtureRows' Rows gives it): 0 for Null and for the
// markers, else the value as `round` makes it a whole number.
inline QString ThroughTheFile(const QString& cell, double (*round)(double))
{
    if (cell == QLatin1String("<null>"))
        return QStringLiteral("0");
    const double value = cell.toDouble();
    if (value == 999999 || value == 9999999)
        return QStringLiteral("0");
    return QString::number(qint64(round(value)));
}

// Validates report `report` (with `vetsReport` for VETS-200) again in upload mode after
// its counts came back as the state's: every one of the `cells` cells then has its two
// rows, the reported count being the validation count as `round` made it a whole number,
// and no marker is left.
inline void ExpectReportedCountsAreTheRoundedCounts(UserInterface& ui, const QString& report, const QString& vetsReport,
                                                    int cells, double (*round)(double))
{
    G().gUploadMode = -1;
    const bool validated = FillValidationTable(ui, CatalogueEntry(report, vetsReport));
    G().gUploadMode = 0;
    ASSERT_TRUE(validated);
    const QVector<QStringList> sums =
        Rows(QStringLiteral("select RptCell, sum(vcount) as v, sum(Rcount) as r, count(*) as n "
                            "from tblvalidation where wsid = ? group by RptCell"),
             {G().gWSID});
    ASSERT_EQ(sums.size(), cells);
    for (const QStringList& cell : sums) {
        EXPECT_EQ(cell[3], QStringLiteral("2")) << cell[0].toStdString();
        EXPECT_EQ(cell[2].toDouble(), round(cell[1].toDouble())) << cell[0].toStdString();
        EXPECT_NE(cell[1].toDouble(), 9999999) << cell[0].toStdString();
    }
}

} // namespace qz::test
