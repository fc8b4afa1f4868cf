// The submission component: rows written as XML and read back (line breaks included), the
// file name from the date and time, a folder that cannot be written, a value XML cannot
// carry, a write that fails half-way or at its end, and one upload run with its messages.
#include "base/ProgramValues.h"
#include "reports/Submission.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SubmissionFile.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// Hands `rows` and `path` to the component as the uploads do and writes.
bool writeRows(Submission& component, const QString& path, const Recordset& rows)
{
    // The kind reappears in the file, where the tests read it back as "2". Data and path are both
    // set before WriteSubmission(), which takes no arguments.
    qint32 kind = 2;
    component.SetSubmissionData(kind, rows);
    component.SetOutputFile(path);
    return component.WriteSubmission();
}

// Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value. If the
// query fails, the test is marked as failed but goes on with a recordset that is not open.
Recordset openRows(const QString& sql)
{
    Recordset rs;
    QString error;
    EXPECT_TRUE(rs.open(G().gConn, sql, {}, &error)) << error.toStdString();
    return rs;
}

// Gives one row for each of the population types 1 and 2, with six columns covering text, a
// number, a date, markup characters, a null and a decimal. In SQL the doubled apostrophes stand
// for single ones, so the description reads: a < b & "c" 'd'.
const char* kTwoRows = "select 'NJ' as StateCode, 2004 as ProgramYear, ReportingPeriodStart as SubmissionStartDate, "
                       "'a < b & \"c\" ''d''' as ReportDescription, null as ReportedErrorRate, 4.5 as Rate "
                       "from tblsystem where PopType in (1, 2) order by PopType";

class SubmissionFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_session = std::make_unique<BackendSession>(Backend::Desktop, m_ui);
        // Gives every row of tblsystem the same date, so both rows of kTwoRows must read back as
        // 2004-07-01.
        ASSERT_TRUE(G().gConn.execute(QStringLiteral("update tblsystem set ReportingPeriodStart = '2004-07-01'")));
    }
    void TearDown() override { m_session.reset(); }

    QStringList folderEntries() const
    {
        // Hidden files are listed too, so a temporary file with a leading dot would not go
        // unnoticed. Subfolders are left out.
        return QDir(m_session->folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Declared before the session, which is created with it, so that it is destroyed after the
    // session.
    RecordingUserInterface m_ui;
    std::unique_ptr<BackendSession> m_session;
};

} // namespace

TEST(SubmissionFileName, DateAndTimeWithBlanksColonsAndSlashesReplaced)
{
    // Month, day and hour have no leading zero, while minutes and seconds keep two digits. The
    // hour follows the 12-hour clock: 14:05:09 becomes 2_05_09_PM, and midnight becomes
    // 12_00_00_AM.
    const struct {
        QDateTime when;
        const char* name;
    } cases[] = {
        {QDateTime(QDate(2005, 3, 7), QTime(14, 5, 9)), "3-7-2005_2_05_09_PM.xml"},
        {QDateTime(QDate(2005, 3, 15), QTime(13, 49, 13)), "3-15-2005_1_49_13_PM.xml"},
        {QDateTime(QDate(2004, 12, 31), QTime(0, 0, 0)), "12-31-2004_12_00_00_AM.xml"},
        {QDateTime(QDate(2004, 1, 2), QTime(11, 59, 59)), "1-2-2004_11_59_59_AM.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubmissionFileName(c.when), QString::fromUtf8(c.name));
}

TEST_F(SubmissionFile, RowsAndFieldsReadBackInOrderWithKindNullsDatesAndMarkup)
{
    const QString path = QDir(m_session->folder()).filePath(QStringLiteral("out.xml"));
    Submission component;
    ASSERT_TRUE(writeRows(component, path, openRows(QString::fromUtf8(kTwoRows))))
        << component.ErrorText().toStdString();
    EXPECT_FALSE(component.HasError());

    const ParsedSubmission p = ParseSubmission(path);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(p.root, QStringLiteral("Submission"));
    EXPECT_EQ(p.kind, QStringLiteral("2"));
    ASSERT_EQ(p.rows.size(), 2);
    for (const auto& row : p.rows) {
        // Checked with ASSERT because the lines below index up to row[5].
        ASSERT_EQ(row.size(), 6);
        // Each field reads back as its name, its text and whether it is marked as null.
        EXPECT_EQ(row[0], std::make_tuple(QStringLiteral("StateCode"), QStringLiteral("NJ"), false));
        EXPECT_EQ(row[1], std::make_tuple(QStringLiteral("ProgramYear"), QStringLiteral("2004"), false));
        EXPECT_EQ(row[2], std::make_tuple(QStringLiteral("SubmissionStartDate"), QStringLiteral("2004-07-01"), false));
        EXPECT_EQ(row[3],
                  std::make_tuple(QStringLiteral("ReportDescription"), QStringLiteral("a < b & \"c\" 'd'"), false));
        // A null field is still present in the row. The flag is what tells it from an empty text.
        EXPECT_EQ(row[4], std::make_tuple(QStringLiteral("ReportedErrorRate"), QString(), true));
        EXPECT_EQ(row[5], std::make_tuple(QStringLiteral("Rate"), QStringLiteral("4.5"), false));
    }
}

TEST_F(SubmissionFile, NoRowsGiveAnEmptySubmission)
{
    const QString path = QDir(m_session->folder()).filePath(QStringLiteral("empty.xml"));
    Submission component;
    // The condition 1 = 0 matches no row, yet the query succeeds, so the component must write a
    // valid file with just the root element.
    ASSERT_TRUE(
        writeRows(component, path, openRows(QStringLiteral("select 'NJ' as StateCode from tblsystem where 1 = 0"))))
        << component.ErrorText().toStdString();
    const ParsedSubmission p = ParseSubmission(path);
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    EXPECT_EQ(p.root, QStringLiteral("Submission"));
    EXPECT_TRUE(p.rows.isEmpty());
}

TEST_F(SubmissionFile, AFolderThatCannotBeWrittenGivesTheComponentsErrorAndNoFile)
{
    // An ordinary file used as a folder makes the path impossible for any user, whereas removed
    // write permission would not stop a privileged one.
    QFile plain(QDir(m_session->folder()).filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString targets[] = {
        QDir(m_session->folder()).filePath(QStringLiteral("missing/out.xml")),
        QDir(m_session->folder()).filePath(QStringLiteral("plain/out.xml")), // a file where the folder should be
    };
    for (const QString& path : targets) {
        SCOPED_TRACE(path.toStdString());
        Submission component;
        EXPECT_FALSE(writeRows(component, path, openRows(QString::fromUtf8(kTwoRows))));
        EXPECT_TRUE(component.HasError());
        EXPECT_TRUE(component.ErrorText().contains(path)) << component.ErrorText().toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(SubmissionFile, AFieldNameThatCannotNameAnElementIsRefusedBeforeAnythingIsWritten)
{
    const QString path = QDir(m_session->folder()).filePath(QStringLiteral("out.xml"));
    Submission component;
    // The brackets let the query use a column name with a slash, which is not allowed in an XML
    // element name.
    EXPECT_FALSE(writeRows(component, path, openRows(QStringLiteral("select 1 as [SSNP/F] from tblsystem"))));
    EXPECT_TRUE(component.ErrorText().contains(QStringLiteral("SSNP/F"))) << component.ErrorText().toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(SubmissionFile, LineBreaksTabsAndCarriageReturnsReadBackExactly)
{
    // An XML parser turns a bare carriage return, alone or before a line feed, into a line feed.
    // These values therefore read back unchanged only if the carriage return is written as a
    // character reference. The padded and break-only values also catch any trimming of white
    // space.
    const QString values[] = {
        QStringLiteral("one\rtwo"),   QStringLiteral("one\r\ntwo"),
        QStringLiteral("one\ntwo"),   QStringLiteral("one\ttwo"),
        QStringLiteral("\r"),         QStringLiteral("\r\n\r\nend\r"),
        QStringLiteral("  padded  "), QStringLiteral("a < b &\r\n\"c\""),
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        Recordset rows;
        QString error;
        // The value is bound as a parameter, so its quotes and line breaks need no escaping in the
        // SQL.
        ASSERT_TRUE(rows.open(G().gConn, QStringLiteral("select ? as Description from tblsystem where PopType = 1"),
                              {value}, &error))
            << error.toStdString();
        // Confirms that the database returned the value unchanged, so a difference found later
        // must come from writing or parsing the file.
        ASSERT_EQ(rows.value(0).toString(), value);
        const QString path = QDir(m_session->folder()).filePath(QStringLiteral("breaks.xml"));
        Submission component;
        ASSERT_TRUE(writeRows(component, path, rows)) << component.ErrorText().toStdString();
        const ParsedSubmission p = ParseSubmission(path);
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        ASSERT_EQ(p.rows.size(), 1);
        ASSERT_EQ(p.rows[0].size(), 1);
        EXPECT_EQ(std::get<1>(p.rows[0][0]), value);
    }
}

TEST_F(SubmissionFile, ACharacterXmlCannotCarryIsRefusedNamingTableRowAndColumn)
{
    const QString path = QDir(m_session->folder()).filePath(QStringLiteral("out.xml"));
    // XML 1.0 allows only tab, line feed and carriage return below U+0020, and excludes U+FFFF as
    // well. The list takes both ends of the control range and the characters on either side of the
    // permitted ones.
    for (const char16_t c : {u'\x01', u'\x08', u'\x0B', u'\x0C', u'\x1F', u'\xFFFF'}) {
        SCOPED_TRACE(int(c));
        const QString bad = QStringLiteral("Response") + QChar(c) + QStringLiteral("Rate");
        Recordset rows;
        QString error;
        ASSERT_TRUE(rows.open(
            G().gConn,
            QStringLiteral("select PopType as Code, case when PopType = 2 then ? else 'fine' end as Description "
                           "from tblsystem where PopType in (1, 2) order by PopType"),
            {bad}, &error))
            << error.toStdString();
        ASSERT_EQ(rows.recordCount(), 2);
        Submission component;
        component.SetSourceTable(QStringLiteral("tblExample"));
        EXPECT_FALSE(writeRows(component, path, rows));
        const QString text = component.ErrorText();
        EXPECT_TRUE(text.contains(QStringLiteral("was not written"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("column Description in row 2 of the rows read from tblExample")))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()))
            << text.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(SubmissionFile, AWriteThatFailsHalfWayOrAtItsEndLeavesNoPartialFileAndKeepsTheOldOne)
{
    const struct {
        const char* sql;
        int rows;
        rlim_t limit;
    } cases[] = {
        // Many rows against 4 KB: a write half-way runs into the limit.
        {"with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
         "select i as Counter, 'some text to fill the file' as Filler from n",
         2000, 4096},
        // Two rows, far less than one write buffer: the file meets the limit only when it
        // is flushed at the end.
        {kTwoRows, 2, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // The old file of the same name, from an upload in the same second.
        const QString path = QDir(m_session->folder()).filePath(QStringLiteral("same-second.xml"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old");
        }
        // Taken once the old file exists but before the write is tried, so an equal list
        // afterwards means that nothing was added and nothing removed.
        const QStringList before = folderEntries();
        // The rows are read before the limit is set, so the query itself cannot run into it.
        const Recordset rows = openRows(QString::fromUtf8(c.sql));
        ASSERT_EQ(rows.recordCount(), c.rows);

        Submission component;
        bool written;
        {
            // The limit lasts only for this block. The result is kept in a variable outside it, so
            // the checks and the second write run without the limit.
            const FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.isSet());
            written = writeRows(component, path, rows);
        }

        EXPECT_FALSE(written);
        EXPECT_TRUE(component.HasError());
        EXPECT_TRUE(
            component.ErrorText().startsWith(QStringLiteral("The submission file %1 was not written: ").arg(path)))
            << component.ErrorText().toStdString();
        EXPECT_EQ(folderEntries(), before);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        old.close();

        // With room the same rows make a file larger than the limit.
        ASSERT_TRUE(writeRows(component, path, rows)) << component.ErrorText().toStdString();
        EXPECT_GT(QFileInfo(path).size(), qint64(c.limit));
        EXPECT_EQ(ParseSubmission(path).rows.size(), c.rows);
    }
}

TEST_F(SubmissionFile, UploadRunShowsCompletionOrTheErrorAndAlwaysEndsIdle)
{
    // Written: one file named after the date and time in the program folder.
    m_ui.clear();
    EXPECT_TRUE(UploadSubmission(m_ui, QString::fromUtf8(kTwoRows)));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_EQ(m_ui.last().text, QStringLiteral("Export has completed."));
    EXPECT_EQ(m_ui.last().title, QStringLiteral("Export Summary Analytical."));
    EXPECT_EQ(m_ui.last().icon, MessageIcon::Exclamation);
    // The panel is empty again when the run ends, so the progress text can only be found in the
    // history.
    EXPECT_EQ(m_ui.statusHistory[1].value(0), QStringLiteral("Exporting Summary/Analytical..."));
    EXPECT_TRUE(m_ui.status[1].isEmpty());
    EXPECT_FALSE(m_ui.busy_);
    const QStringList xml = QDir(m_session->folder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_EQ(xml.size(), 1);
    // The name depends on the current time, so only its pattern can be checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}-\\d{1,2}-\\d{4}_\\d{1,2}_\\d{2}_\\d{2}_[AP]M\\.xml$"))
                    .match(xml.first())
                    .hasMatch())
        << xml.first().toStdString();
    EXPECT_EQ(ParseSubmission(QDir(m_session->folder()).filePath(xml.first())).rows.size(), 2);

    // A query the database refuses: its own text, then the unopened rows' error.
    m_ui.clear();
    EXPECT_FALSE(UploadSubmission(m_ui, QStringLiteral("select * from tblNoSuchTable")));
    // The first message is the database's own text and is not compared; only the second has a
    // fixed wording.
    ASSERT_EQ(m_ui.messages.size(), 2);
    EXPECT_EQ(m_ui.messages[1].text, QStringLiteral("Operation is not allowed when the object is closed."));
    EXPECT_EQ(m_ui.messages[1].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(m_ui.status[1].isEmpty());
    EXPECT_FALSE(m_ui.busy_);

    // A program folder that cannot be written: the component's error after "error: ", no icon.
    G().programFolder = QDir(m_session->folder()).filePath(QStringLiteral("gone"));
    m_ui.clear();
    EXPECT_FALSE(UploadSubmission(m_ui, QString::fromUtf8(kTwoRows)));
    ASSERT_EQ(m_ui.messages.size(), 1);
    EXPECT_TRUE(m_ui.last().text.startsWith(QStringLiteral("error: The submission file ")))
        << m_ui.last().text.toStdString();
    EXPECT_EQ(m_ui.last().icon, MessageIcon::None);
    EXPECT_TRUE(m_ui.status[1].isEmpty());
    EXPECT_FALSE(m_ui.busy_);
}
