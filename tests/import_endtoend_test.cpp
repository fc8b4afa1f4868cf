// One job-seeker extract through the whole import, on a SQLite file and on the real
// PostgreSQL: every sub-population group 1 to 21 reached from the file, records left
// without a group, repeat registrations marked as duplicates, older registrations kept out
// of the ETA 9002 counts, the record tables that remain and the import log. Then the same
// file on both back ends must leave the same rows and the same log.
#include "base/ProgramValues.h"
#include "db/Recordset.h"
#include "import/ExtractImport.h"
#include "signin/SourceLayout.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingImportLabels.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

QString fixture()
{
    return QStringLiteral(QZ_SOURCE_DIR "/tests/fixtures/endtoend/jobseekers.txt");
}

// The report quarter signed in for population 1: 200403 is January to March 2005. The
// fixture's registration dates 2004-05-10 lie 3 quarters before it, 2003-02-10 8 and
// 2002-11-05 9 quarters before it.
constexpr int kPeriod = 200403;
// The ETA 9002 A and B window: older registrations outside it are kept out of the counts.
const QDate kWindowStart(2004, 1, 1);
const QDate kWindowEnd(2004, 12, 31);

// What the import must make of each record of the fixture, by OBS. Employer lists in the
// file: "new in RQ+1" is 100 / 200 / empty, "new in RQ+2 only" 100 / 100 / 300, "no new
// employer" 100 / 100 / 100. Adults are born 1 January 1970, the young 1 January 1987.
struct Expected {
    int obs;
    const char* what;
    int group;              // the group whose rule the record meets, 0 for none
    bool duplicate;         // taken out of its group as a repeat registration
    bool veteran;           // the record has a tblETA9002B row
    const char* aType;      // rType of the tblETA9002A row
    const char* aTemp;      // tempoffice of the tblETA9002A row
    const char* bType;      // rType of the tblETA9002B row
    const char* bTemp;      // tempoffice of the tblETA9002B row
    const char* masterTemp; // tempoffice of the master row ('N' when kept out of the counts)
};

const Expected kRecords[] = {
    {1, "adult, new in RQ+1, wages in RQ+3", 1, false, true, "V", "", "V", "", ""},
    {2, "as 1, registered 8 quarters back", 2, false, false, "V", "", "", "", ""},
    {3, "adult, new in RQ+2 only, RQ+3 pending, wages in RQ+4", 3, false, false, "V", "", "", "", ""},
    {4, "as 3, 8 quarters back, no wages in RQ+3", 4, false, false, "V", "", "", "", ""},
    {5, "adult, new in RQ+1, no wages in RQ+3", 5, false, true, "V", "", "V", "", ""},
    {6, "adult, new in RQ+1, RQ+3 pending", 6, false, false, "V", "", "", "", ""},
    {7, "as 5, 9 quarters back", 7, false, false, "V", "", "", "", ""},
    {8, "adult, new in RQ+2 only, no wages in RQ+4", 8, false, false, "V", "", "", "", ""},
    {9, "adult, new in RQ+2 only, RQ+4 pending", 9, false, false, "V", "", "", "", ""},
    {10, "as 8, 9 quarters back", 10, false, false, "V", "", "", "", ""},
    {11, "aged 17, new in RQ+1, all wages pending", 11, false, false, "V", "", "", "", ""},
    {12, "aged 16, new in RQ+1, 8 quarters back", 12, false, false, "V", "", "", "", ""},
    {13, "aged 17, new in RQ+2 only; a veteran under every age band", 13, false, true, "V", "", "V", "", ""},
    {14, "aged 15, new in RQ+2 only, 9 quarters back", 14, false, false, "V", "", "", "", ""},
    {15, "adult, no new employer, old employer's wages in RQ+1", 15, false, false, "V", "", "", "", ""},
    {16, "adult, no new employer, no wages in RQ+1, wages in RQ+2", 16, false, false, "V", "", "", "", ""},
    {17, "adult, no wages in RQ+1 and RQ+2", 17, false, false, "V", "", "", "", ""},
    {18, "aged 17, no wages in RQ+1 and RQ+2", 18, false, false, "V", "", "", "", ""},
    {19, "adult, no wages in RQ+1 and RQ+2, 8 quarters back", 19, false, true, "V", "", "V", "", ""},
    {20, "aged 15, no wages in RQ+1 and RQ+2, 9 quarters back", 20, false, false, "V", "", "", "", ""},
    {21, "adult, RQ+1 and RQ+2 pending", 21, false, false, "V", "", "", "", ""},
    {22, "none: aged 17, wages pending, no new employer", 0, false, false, "", "", "", "", ""},
    {23, "none: adult veteran, RQ+3 pending, 8 quarters back", 0, false, true, "", "", "", "", ""},
    // SSN 900000001, all without the transitioning service member code: the newest (30)
    // is kept; 31 lies one quarter from it and is a duplicate; 32 lies six quarters back,
    // stays, and as a registration before the window is kept out of the counts.
    {30, "repeat 1: newest", 1, false, false, "V", "", "", "", ""},
    {31, "repeat 1: one quarter before the newest", 17, true, true, "", "", "", "", ""},
    {32, "repeat 1: before the window, six quarters back", 19, false, true, "N", "", "N", "", "N"},
    // SSN 900000002: an older transitioning service member registration before the window,
    // followed by one that is not: only its 'T' row is marked.
    {33, "repeat 2: older transitioning service member", 2, false, true, "T", "T", "V", "Vet19-44", ""},
    {34, "repeat 2: newest", 1, false, false, "V", "", "", "", ""},
    // SSN 900000003, mixed codes and three registrations, all in the window: each is
    // measured against the next; the transitioning service member one is never marked.
    {35, "repeat 3: followed within the quarter", 1, true, false, "", "", "", "", ""},
    {36, "repeat 3: transitioning service member", 5, false, true, "T", "", "V", "Vet19-44", ""},
    {37, "repeat 3: newest", 3, false, false, "V", "", "", "", ""},
    // SSN 900000004: the older one before the window and two quarters from the newest: kept
    // out of the counts and a duplicate.
    {38, "repeat 4: before the window, two quarters back", 15, true, false, "", "", "", "", "N"},
    {39, "repeat 4: newest", 16, false, false, "V", "", "", "", ""},
};
// OBS 40 has no SSN and is rejected.
constexpr int kRejectedObs = 40;
constexpr int kDuplicates = 3;

int finalGroup(const Expected& e)
{
    return e.duplicate ? 0 : e.group;
}

// A line of the import log without the date and time it ends with; `stamped` tells
// whether it had one.
QString withoutStamp(const QString& line, bool* stamped)
{
    static const QRegularExpression stamp(QStringLiteral("\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2} [AP]M$"));
    const auto m = stamp.match(line);
    *stamped = m.hasMatch();
    return m.hasMatch() ? line.left(m.capturedStart()) : line;
}

// What one import of the fixture left on one back end.
struct Outcome {
    ExtractImportResult result;
    RecordingImportLabels labels;
    QStringList messages;        // texts shown to the user after the confirmation
    QVector<QStringList> master; // obs, spopnum, subpop, tempoffice, maxdatcol, ssn
    QVector<QStringList> rowsA;  // obs, rtype, tempoffice, spopnum, ssn
    QVector<QStringList> rowsB;  // obs, rtype, tempoffice, spopnum, ssn
    int joinedA = 0;             // A rows matching their master row on obs, ssn, randno, spopnum
    int joinedB = 0;
    QStringList log;             // without dates and times; the unassigned lines sorted
    QStringList unstampedPhases; // phase lines that came without their date and time
    QMap<QString, QStringList> dumps;
};

const QStringList kPhaseNames = {
    QStringLiteral("Truncate Master Tables Start:"),
    QStringLiteral("Truncate Master Tables End:"),
    QStringLiteral("Start Import:"),
    QStringLiteral("End Import:"),
    QStringLiteral("Add Index Start:"),
    QStringLiteral("Add Index end:"),
    QStringLiteral("Assign Sub Populations Start:"),
    QStringLiteral("Assign Sub Populations End:"),
    QStringLiteral("Exclude From ETA Start:"),
    QStringLiteral("Exclude From ETA End:"),
    QStringLiteral("Check For Duplicates Start:"),
    QStringLiteral("Check For Duplicates End:"),
    QStringLiteral("Update ETA9002 Tables Start:"),
    QStringLiteral("Update ETA9002 Tables End:"),
    QStringLiteral("Populate Sample Tables Start:"),
    QStringLiteral("Populate Sample Tables End:"),
    QStringLiteral("Populate Support Tables Start:"),
    QStringLiteral("Populate Support Tables End:"),
};

QStringList readLog(QStringList* unstampedPhases)
{
    QFile f(QDir(G().programFolder).filePath(QStringLiteral("ImportError.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no import log";
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList out;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        bool stamped = false;
        const QString bare = withoutStamp(line, &stamped);
        if (!stamped && kPhaseNames.contains(bare))
            *unstampedPhases << bare;
        out << bare;
    }
    // The unassigned records are listed in the order the database returns them, which no
    // statement fixes: compare them as a set.
    for (qsizetype i = 0; i < out.size();) {
        if (!out[i].startsWith(QLatin1String("OBS #"))) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < out.size() && out[j].startsWith(QLatin1String("OBS #")))
            ++j;
        std::sort(out.begin() + i, out.begin() + j);
        i = j;
    }
    return out;
}

Outcome importOn(Backend backend)
{
    Outcome o;
    RecordingUserInterface ui;
    BackendSession session(backend, ui);
    ProgramValues& g = G();
    g.gPopType = QStringLiteral("1");
    g.gState = QStringLiteral("NJ");
    g.gWSID = QStringLiteral("TESTWS");
    g.gRptABStart = kWindowStart;
    g.gRptABEnd = kWindowEnd;
    QString error;
    EXPECT_TRUE(LoadSourceFields(&error)) << str(error);
    // The sign-in keeps the report quarter in tblsystem, where the group rules read it.
    Exec(QStringLiteral("update tblsystem set Period = %1 where PopType = 1").arg(kPeriod));

    ui.answers.push_back(Answer::Yes);
    ExtractImportOptions options;
    options.eventIntervalMs = 0;
    o.result = ImportExtractFile(ui, o.labels, fixture(), options);
    for (qsizetype i = 1; i < ui.messages.size(); ++i)
        o.messages << ui.messages[i].text;

    o.master = Rows(QStringLiteral("select obs, spopnum, subpop, tempoffice, maxdatcol, ssn from tblQZMaster1 "
                                   "order by obs"));
    o.rowsA = Rows(QStringLiteral("select obs, rtype, tempoffice, spopnum, ssn from tblETA9002A "
                                  "where spopnum <> 99 order by obs"));
    o.rowsB = Rows(QStringLiteral("select obs, rtype, tempoffice, spopnum, ssn from tblETA9002B order by obs"));
    o.joinedA = Value(QStringLiteral("select count(*) from tblETA9002A a, tblQZMaster1 m where a.obs = m.obs and "
                                     "a.ssn = m.ssn and a.randno = m.randno and a.spopnum = m.spopnum"))
                    .toInt();
    o.joinedB = Value(QStringLiteral("select count(*) from tblETA9002B b, tblQZMaster1 m where b.obs = m.obs and "
                                     "b.ssn = m.ssn and b.randno = m.randno and b.spopnum = m.spopnum"))
                    .toInt();
    o.log = readLog(&o.unstampedPhases);
    o.dumps[QStringLiteral("tblQZMaster1")] = TableDump(QStringLiteral("tblQZMaster1"));
    o.dumps[QStringLiteral("tblETA9002A")] =
        TableDump(QStringLiteral("tblETA9002A"), QStringLiteral(" where spopnum <> 99"));
    o.dumps[QStringLiteral("tblETA9002B")] = TableDump(QStringLiteral("tblETA9002B"));
    return o;
}

// The fixture line of an OBS, as the log repeats it.
QString fixtureLine(int obs)
{
    QFile f(fixture());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QString::number(obs) + QLatin1Char(',')))
            return line;
    }
    return QString();
}

const Expected* expectedOf(int obs)
{
    for (const Expected& e : kRecords)
        if (e.obs == obs)
            return &e;
    return nullptr;
}

TEST(EndToEndFixture, CoversEveryGroupDuplicatesAndExclusions)
{
    QSet<int> groups;
    int duplicates = 0, excluded = 0, unassigned = 0, tsmOnly = 0;
    for (const Expected& e : kRecords) {
        if (finalGroup(e) != 0)
            groups.insert(e.group);
        duplicates += e.duplicate;
        excluded += QByteArray(e.masterTemp) == "N";
        unassigned += e.group == 0;
        tsmOnly += QByteArray(e.aTemp) == "T";
    }
    for (int group = 1; group <= 21; ++group)
        EXPECT_TRUE(groups.contains(group)) << "no record stays in group " << group;
    EXPECT_EQ(duplicates, kDuplicates);
    EXPECT_GE(excluded, 2);
    EXPECT_GE(unassigned, 2);
    EXPECT_EQ(tsmOnly, 1);
}

class EndToEnd : public ::testing::TestWithParam<Backend> {};

TEST_P(EndToEnd, EveryRecordLandsWhereItsRulesPutIt)
{
    const Outcome o = importOn(GetParam());
    const bool server = GetParam() == Backend::Server;

    EXPECT_TRUE(o.result.completed) << str(o.messages.join(QLatin1Char('|')));
    EXPECT_TRUE(o.messages.isEmpty()) << str(o.messages.join(QLatin1Char('|')));
    EXPECT_EQ(o.result.recordsRead, qint64(std::size(kRecords)) + 1);
    EXPECT_EQ(o.result.errors, 1);
    EXPECT_EQ(o.result.duplicates, kDuplicates);
    EXPECT_EQ(o.labels.fileLabel, QStringLiteral("Import Complete."));
    EXPECT_EQ(o.labels.countLabel,
              QStringLiteral("Number of Records Imported: %1\nNumber of Errors: %2")
                  .arg(qsizetype(std::size(kRecords)) + 1 - 1 - kDuplicates)
                  .arg(1 + kDuplicates));

    // Master: every accepted record, with its group or its duplicate mark.
    ASSERT_EQ(o.master.size(), qsizetype(std::size(kRecords)));
    for (const QStringList& row : o.master) {
        const Expected* e = expectedOf(row[0].toInt());
        ASSERT_NE(e, nullptr) << "unexpected OBS " << str(row[0]);
        const int group = finalGroup(*e);
        EXPECT_EQ(row[1], QString::number(group)) << e->obs << ": " << e->what;
        EXPECT_EQ(row[2], group ? QStringLiteral("1.%1").arg(group) : QString()) << e->obs << ": " << e->what;
        EXPECT_EQ(row[3], QString::fromLatin1(e->masterTemp)) << e->obs << ": " << e->what;
        if (e->duplicate)
            EXPECT_EQ(row[4], QStringLiteral("99999")) << e->obs << ": " << e->what;
        else
            EXPECT_NE(row[4], QStringLiteral("99999")) << e->obs << ": " << e->what;
    }

    // Record tables: rows of the records that keep a group only, with the master's group,
    // their kinds and the marks of the exclusion.
    QVector<QStringList> expectedA, expectedB;
    for (const Expected& e : kRecords) {
        const int group = finalGroup(e);
        if (group == 0)
            continue;
        const QString ssn = o.master[&e - kRecords][5];
        expectedA << QStringList{QString::number(e.obs), QString::fromLatin1(e.aType), QString::fromLatin1(e.aTemp),
                                 QString::number(group), ssn};
        if (e.veteran)
            expectedB << QStringList{QString::number(e.obs), QString::fromLatin1(e.bType), QString::fromLatin1(e.bTemp),
                                     QString::number(group), ssn};
    }
    EXPECT_EQ(o.rowsA, expectedA);
    EXPECT_EQ(o.rowsB, expectedB);
    EXPECT_EQ(o.joinedA, expectedA.size()) << "every A row belongs to its master row";
    EXPECT_EQ(o.joinedB, expectedB.size()) << "every B row belongs to its master row";

    // The log: the header, every phase with its date and time, the rejected record, the
    // unassigned records and the duplicate count, in their places.
    EXPECT_TRUE(o.unstampedPhases.isEmpty()) << str(o.unstampedPhases.join(QLatin1Char('|')));
    QStringList expectedLog = {
        QStringLiteral("Process log for file: ") + fixture() + QStringLiteral(" on "),
        QString(),
        QString(),
        QStringLiteral("Truncate Master Tables Start:"),
        QStringLiteral("Truncate Master Tables End:"),
        QStringLiteral("Start Import:"),
        QStringLiteral("Error with OBS code - %1. Record rejected. SSN is missing. ").arg(kRejectedObs)
            + fixtureLine(kRejectedObs),
        QStringLiteral("End Import:"),
    };
    if (server)
        expectedLog << QStringLiteral("Add Index Start:") << QStringLiteral("Add Index end:");
    expectedLog << QStringLiteral("Assign Sub Populations Start:") << QStringLiteral("Assign Sub Populations End:")
                << QStringLiteral("Exclude From ETA Start:") << QStringLiteral("Exclude From ETA End:");
    QStringList unassignedLines;
    for (const Expected& e : kRecords)
        if (e.group == 0)
            unassignedLines << QStringLiteral("OBS #%1,SSN #%2 - Unable to assign -- some columns do not meet data "
                                              "requirements (e.g. date or other field format, or field missing.)")
                                   .arg(e.obs)
                                   .arg(o.master[&e - kRecords][5]);
    std::sort(unassignedLines.begin(), unassignedLines.end());
    expectedLog << unassignedLines;
    expectedLog << QStringLiteral("Check For Duplicates Start:") << QStringLiteral("Check For Duplicates End:")
                << QStringLiteral("%1 duplicates exits. Please see the duplicates report for detail.").arg(kDuplicates)
                << QStringLiteral("Update ETA9002 Tables Start:") << QStringLiteral("Update ETA9002 Tables End:")
                << QStringLiteral("Populate Sample Tables Start:") << QStringLiteral("Populate Sample Tables End:")
                << QStringLiteral("Populate Support Tables Start:") << QStringLiteral("Populate Support Tables End:");
    EXPECT_EQ(o.log, expectedLog);
}

TEST(EndToEndOnBothBackEnds, TheSameFileLeavesTheSameGroupsRowsAndLog)
{
    const Outcome desktop = importOn(Backend::Desktop);
    const Outcome server = importOn(Backend::Server);

    ASSERT_EQ(desktop.master.size(), qsizetype(std::size(kRecords)));
    EXPECT_EQ(desktop.master, server.master) << "obs, spopnum, subpop, tempoffice, maxdatcol, ssn";
    EXPECT_EQ(desktop.rowsA, server.rowsA);
    EXPECT_EQ(desktop.rowsB, server.rowsB);
    for (auto it = desktop.dumps.cbegin(); it != desktop.dumps.cend(); ++it) {
        EXPECT_FALSE(it.value().isEmpty()) << str(it.key());
        EXPECT_EQ(it.value(), server.dumps.value(it.key())) << str(it.key());
    }

    // The server alone rebuilds its import indexes; every other line is the same.
    QStringList serverLog = server.log;
    serverLog.removeAll(QStringLiteral("Add Index Start:"));
    serverLog.removeAll(QStringLiteral("Add Index end:"));
    EXPECT_EQ(serverLog.size(), server.log.size() - 2);
    EXPECT_EQ(desktop.log, serverLog);

    EXPECT_EQ(desktop.result.recordsRead, server.result.recordsRead);
    EXPECT_EQ(desktop.result.errors, server.result.errors);
    EXPECT_EQ(desktop.result.duplicates, server.result.duplicates);
    EXPECT_EQ(desktop.labels.countLabel, server.labels.countLabel);
}

INSTANTIATE_TEST_SUITE_P(, EndToEnd, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

} // namespace
