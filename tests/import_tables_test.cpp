// The master, record, support and holding tables as both back ends ship them: the column
// orders that positional inserts and "select *" copies rely on, the texts of every report
// cell and reported line, the default customer satisfaction rows, and the indexes of the
// desktop database.
#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "db/Recordset.h"
#include "import/BulkInserter.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <thread>

#include <gtest/gtest.h>

using namespace qz;
using namespace qz::test;

namespace {

// Asks the database itself for a table's columns, in stored order. The condition 1 = 0 returns no
// rows but still gives the result its column list, so an empty table works as well as a full one.
// The table name goes into the SQL unquoted, so it must be a plain identifier.
QStringList columnsOf(const QString& table)
{
    QSqlQuery q(G().gConn.database());
    // A failed select does not stop the helper: the caller gets an empty list, so its own
    // comparison fails too, after the table name has been printed here.
    EXPECT_TRUE(q.exec(QStringLiteral("select * from %1 where 1 = 0").arg(table))) << table.toStdString();
    QStringList names;
    const QSqlRecord rec = q.record();
    // Names are lowered here and in lower(), so letter case never decides a comparison. Any name
    // looked up in the returned list must be written in lower case, as "spopnum" is below.
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i).toLower();
    return names;
}

// Turns a blank-separated list of names into the form columnsOf returns. The long lists below are
// adjacent literals that the compiler joins without a separator, so each piece but the last must
// end in a blank, or two names would fuse into one. Doubled blanks do no harm because empty parts
// are skipped.
QStringList lower(const char* names)
{
    return QString::fromLatin1(names).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Runs each test once per back end, with a session of its own built in SetUp. There is no
// TearDown: the session ends when the fixture object is destroyed after the test.
class Tables : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { session = std::make_unique<BackendSession>(GetParam(), ui); }
    bool server() const { return GetParam() == Backend::Server; }
    // Declared before session because members are destroyed in reverse order: the session, which
    // is handed this object, goes first.
    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
};

// Compares the leading columns of each table by position and looks up the others by name only. A
// column added or moved inside a compared stretch fails here, while one added behind it passes
// unless the table's total is fixed as well.
TEST_P(Tables, ColumnOrdersThatInsertsAndCopiesRelyOn)
{
    const QStringList master1 = columnsOf(QStringLiteral("tblQZMaster1"));
    // The total is fixed as well as the order, so even a column appended at the very end fails.
    // The check is fatal, since the positions tested below mean little in a table of another
    // width.
    ASSERT_EQ(master1.size(), 101);
    EXPECT_EQ(master1.mid(0, 81),
              lower("OBS SSN DateOfBirth Gender RegDate progsrc PersonsWithDisability RaceAI/AN RaceAsian "
                    "RaceBlack/AM RaceHN/PI RaceWhite RaceOther RaceMore Hispanic/Latino Vet/EligiblePerson "
                    "Vet/CampaignBadge Vet/Disabled Vet/NewlySeparated Vet/SpecialDisabled Vet/VietnamEra "
                    "EmpStat/Employed EmpStat/Unemployed EducationInSchool EducationNotHSGrad EducationHSGrad/GED "
                    "EducationPostSecondDegree EligibleClaimant MSFW InterState DislocatedWorker "
                    "StaffAssistedServDate StaffAssistedServDateDvop StaffAssistedServDatelver CaseMgmtServDate "
                    "CaseMgmtServDatedvop CaseMgmtServDatelver CareerGuidanceDate CareerGuidanceDatedvop "
                    "CareerGuidanceDatelver ReferredSuppServDate ReferredSuppServDatedvop ReferredSuppServDatelver "
                    "JobSearchDate JobSearchDatedvop JobSearchDatelver WIAServRefferdDate WIAServRefferdDatedvop "
                    "WIAServRefferdDatelver ReferredEmpDate ReferredEmpDatedvop ReferredEmpDatelver "
                    "RefferedFedTrainDate RefferedFedTrainDatedvop RefferedFedTrainDatelver PlacedFedTrainDate "
                    "PlacedFedTrainDatedvop PlacedFedTrainDatelver RefferedFedJobDate RefferedFedJobDatedvop "
                    "RefferedFedJobDatelver PlacedFedJobDate PlacedFedJobDatedvop PlacedFedJobDatelver "
                    "RefferedFCJLJobDate RefferedFCJLJobDatedvop RefferedFCJLJobDatelver PlacedFCJLJobDate "
                    "PlacedFCJLJobDatedvop PlacedFCJLJobDatelver 1stQTRPriorRegAmt 1stQTRAfterRegAmt "
                    "2ndQTRAfterRegAmt 3rdQTRAfterRegAmt 4thQTRAfterRegAmt EmpId1stQTRPriorRegQtr "
                    "EmpId1stQTRAfterRegQtr EmpId2ndQTRAfterRegQtr Office CaseMgr UserField"));
    // Computed columns the later steps name: subpop, spopnum, pop, RandNo, Age and rgdate at
    // their places, the three staff-assisted dates, the employer-list flags and tempoffice.
    EXPECT_EQ(master1.mid(82, 4), lower("subpop spopnum pop RandNo"));
    // Position 86, between RandNo at 85 and Age at 87, is not compared, and neither is position 81
    // before subpop.
    EXPECT_EQ(master1.mid(87, 5),
              lower("Age rgdate StaffAssistServDate StaffAssistServDateDvop StaffAssistServDateLver"));
    // These are only required to stand somewhere from position 81 on; their exact places are left
    // open.
    for (const char* name : {"EIN+1in-1", "EIN+2in-1", "tempoffice", "maxdatcol"})
        EXPECT_TRUE(master1.mid(81).contains(QString::fromLatin1(name).toLower())) << name;
    // Both 96 and 97 are accepted for tempoffice. A missing column gives -1 and fails the lower
    // bound.
    EXPECT_GE(master1.indexOf(QStringLiteral("tempoffice")), 96);
    EXPECT_LE(master1.indexOf(QStringLiteral("tempoffice")), 97);

    const QStringList master2 = columnsOf(QStringLiteral("tblQZMaster2"));
    EXPECT_EQ(master2.mid(0, 9),
              lower("OBS JobOpeningReceivedDate EmployerType OnetSOCcode NAICScode EmpID Office CaseMgr UserField"));
    // Nine leading columns and the four at 10 to 13 are compared by place; positions 9 and 14 are
    // held only by the total of 15.
    ASSERT_EQ(master2.size(), 15);
    EXPECT_EQ(master2.mid(10, 4), lower("subpop spopnum pop RandNo"));

    const QStringList a = columnsOf(QStringLiteral("tblETA9002A"));
    EXPECT_EQ(a.mid(0, 52),
              lower("OBS SSN gender regdate age Disability NativeAmerican Asian BlackAmerican PacificNative White "
                    "OtherRace HispanicYes HispanicNo vet Emloyed Unemployed InSchool NotHSGrad HSGrad PostDegree "
                    "EligClaimant MSFW interstate Dislocated StaffAssistServDate StaffAssistServDateDvop "
                    "StaffAssistServDateLver CareerGuidanceDate CareerGuidanceDateDvop CareerGuidanceDateLver "
                    "ReffSuppServDate ReffSuppServDateDvop ReffSuppServDateLver JobSearchDate JobSearchDateDvop "
                    "JobSearchDateLver WIAServRefferdDate WIAServRefferdDateDvop WIAServRefferdDateLver ReffEmpDate "
                    "ReffEmpDateDvop ReffEmpDateLver RacePlus JobSeeker rType office casemgr tempoffice tempcasemgr "
                    "RandNo UserField"));
    EXPECT_TRUE(a.mid(52).contains(QStringLiteral("spopnum")));
    EXPECT_TRUE(a.mid(52).contains(QStringLiteral("progsrc")));
    // The whole lists are compared, not just the first 52 names, because "select *" pairs columns
    // by position. A column added to one table has to be added to the other at the same place.
    EXPECT_EQ(columnsOf(QStringLiteral("tempTblEta900A")), a) << "rows are copied both ways with select *";

    const QStringList b = columnsOf(QStringLiteral("tblETA9002B"));
    EXPECT_EQ(b.mid(0, 75),
              lower("OBS SSN gender regdate Vet19-44 Vet45-54 Vet55plus VetTot CampaignVet19-44 CampaignVet45-54 "
                    "CampaignVet55plus CampaignVetTot DisabledVet19-44 DisabledVet45-54 DisabledVet55plus "
                    "DisabledVetTot NewlySepVetTot SpecialDisabledVet19-44 SpecialDisabledVet45-54 "
                    "SpecialDisabledVet55plus SpecialDisabledVetTot VietnamEraVet19-44 VietnamEraVet45-54 "
                    "VietnamEraVet55plus VietnamEraVetTot StaffAssistServDate StaffAssistServDateDvop "
                    "StaffAssistServDateLver CaseMgmtServDate CaseMgmtServDateDvop CaseMgmtServDateLver "
                    "CareerGuidanceDate CareerGuidanceDateDvop CareerGuidanceDateLver ReffSuppServDate "
                    "ReffSuppServDateDvop ReffSuppServDateLver JobSearchDate JobSearchDateDvop JobSearchDateLver "
                    "WIASerReffEndDate WIASerReffEndDateDvop WIASerReffEndDateLver ReffEmpDate ReffEmpDateDvop "
                    "ReffEmpDateLver ReffFedTrainDate ReffFedTrainDateDvop ReffFedTrainDateLver PlacedFedTrainDate "
                    "PlacedFedTrainDateDvop PlacedFedTrainDateLver ReffFedJobDate ReffFedJobDateDvop "
                    "ReffFedJobDateLver PlacedFedJobDate PlacedFedJobDateDvop PlacedFedJobDateLver ReffFCJLJobDate "
                    "ReffFCJLJobDateDvop ReffFCJLJobDateLver PlacedFCJLJobDate PlacedFCJLJobDateDvop "
                    "PlacedFCJLJobDateLver rType progsrc srccnt male female office casemgr tempoffice tempcasemgr "
                    "RandNo UserField"));
    EXPECT_TRUE(b.mid(75).contains(QStringLiteral("spopnum")));

    const QStringList e = columnsOf(QStringLiteral("tblETA9002E"));
    ASSERT_EQ(e.size(), 35);
    EXPECT_EQ(e.mid(0, 32),
              lower("OBS EmpId Etot MOccupations B&FOccupations C&MOccupations A&EOccupations L&SOccupations "
                    "C&SOccupations LOccupations E&LOccupations A&MOccupations H&TOccupations HOccupations "
                    "PSOccupations F&SOccupations B&MOccupations P&SOccupations S&ROccupations O&AOccupations "
                    "F&FOccupations C&EOccupations I&ROccupations POccupations T&MOccupations MPOccupations rType "
                    "dtRecJobOpen emptype NeicsCode office casemgr"));
    // The 32 names compared above end at casemgr, so userfield may be any of the last three
    // columns.
    EXPECT_TRUE(e.mid(32).contains(QStringLiteral("userfield")));

    // No mid() here: these four columns must be the entire table, as must the seven of tblsupport
    // below.
    EXPECT_EQ(columnsOf(QStringLiteral("Eta900CSup")), lower("obs ssn spopnum rtype"));
    EXPECT_TRUE(columnsOf(QStringLiteral("tblRportedCounts")).contains(QStringLiteral("reportedcount")));
    EXPECT_EQ(columnsOf(QStringLiteral("tblsupport")), lower("rpt cell desc Office CaseMgr userfield sType"));
}

// Checks tblsupport under its two kinds of key: full report names such as "9002A" with cells such
// as "B2", and single letters such as "A" with plain line numbers. The queries match rpt exactly,
// so the two kinds never mix.
TEST_P(Tables, EveryReportCellAndReportedLineHasItsText)
{
    // The value columns of the result tables, as the report validation table keys them.
    struct Report {
        const char* rpt;
        const char* cells;
    };
    // The lists a and b each serve two reports, so a change to one alters what is expected of
    // both: a for 9002A and 9002C, b for 9002B and 9002D.
    const char* const a = "A1 B2 B3 C4 D5 D6 E7 E8 E9 E10 E11 E12 E13 F14 F15 F16 F17 G18 H19 I20";
    const char* const b = "A1 A2 A3 A4 B5 B6 B7 B8 C9 C10 C11 C12 D13 D14 D15 D16 E17 E18 E19 E20 F21";
    const Report cells[] = {
        {"9002A", a},
        {"9002B", b},
        {"9002C", a},
        {"9002D", b},
        {"9002E", "A1 B11 C13 D15 E17 F19 G21 H23 I25 J27 K29 L31 M33 N35 O37 P39 Q41 R43 S45 T47 U49 V51 W53 X55"},
        {"Vets200", "A B C D E F G H"},
    };
    for (const Report& r : cells) {
        for (const QString& cell : QString::fromLatin1(r.cells).split(QLatin1Char(' '))) {
            Recordset rs;
            // The count must be exactly 1: a missing row or a Null or empty text gives 0, and a
            // cell entered twice with text gives 2. The column name desc is an SQL keyword and has
            // to be quoted, with double quotes on the server and brackets on the desktop.
            ASSERT_TRUE(rs.open(G().gConn,
                                QStringLiteral("select count(*) as n from tblsupport where rpt = ? and cell = ? "
                                               "and length(%1) > 0")
                                    .arg(server() ? QStringLiteral("\"desc\"") : QStringLiteral("[desc]")),
                                {QString::fromLatin1(r.rpt), cell}));
            EXPECT_EQ(rs.value(0).toInt(), 1) << r.rpt << " " << cell.toStdString();
        }
    }
    // The reported lines, by report letter: their texts are the line labels of the counts.
    const QPair<const char*, int> lines[] = {{"A", 17}, {"B", 16}, {"C", 21}, {"D", 9}, {"E", 24}, {"V", 31}};
    for (const auto& [rpt, count] : lines) {
        Recordset rs;
        ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select cell from tblsupport where rpt = ?"),
                            {QString::fromLatin1(rpt)}));
        QStringList found;
        for (; !rs.eof(); rs.moveNext())
            found << rs.value(0).toString();
        for (int line = 1; line <= count; ++line)
            EXPECT_TRUE(found.contains(QString::number(line))) << rpt << " line " << line;
    }
    const QPair<const char*, const char*> labels[] = {
        {"A", "1|Total Active Job Seekers"},
        {"B", "16|Placed in FCJL Jobs"},
        {"C", "4|Entered Employment(45-55)"},
        {"D", "9|Entered Employment Follow S-A Services Rate"},
        {"E", "15|56 - Admin. And Spt. Waste Mgt. And Remediation Svcs."},
        {"V", "31|Placed in FCJL Job"},
    };
    for (const auto& [rpt, line] : labels) {
        // Each sample is the line number, a bar and the exact text. "4|Entered Employment(45-55)"
        // looks up cell "4" and expects the rest, so a text containing a bar itself could not be
        // written this way.
        const QStringList parts = QString::fromLatin1(line).split(QLatin1Char('|'));
        Recordset rs;
        ASSERT_TRUE(rs.open(G().gConn,
                            QStringLiteral("select %1 as d from tblsupport where rpt = ? and cell = ?")
                                .arg(server() ? QStringLiteral("\"desc\"") : QStringLiteral("[desc]")),
                            {QString::fromLatin1(rpt), parts[0]}));
        EXPECT_EQ(rs.value(0).toString(), parts[1]) << rpt;
    }
}

// Ties the default rows of Eta900CSup to the texts in tblsupport on both back ends, then checks
// the indexes on the desktop only.
TEST_P(Tables, DefaultCustomerSatisfactionRowsAndDesktopIndexes)
{
    Recordset rs;
    ASSERT_TRUE(rs.open(G().gConn, QStringLiteral("select obs, ssn, spopnum, rtype from Eta900CSup order by obs")));
    // Without this check an empty table would pass, since the loop below would have nothing to
    // compare.
    ASSERT_GT(rs.recordCount(), 0);
    QStringList descriptions;
    for (; !rs.eof(); rs.moveNext()) {
        EXPECT_EQ(rs.value(2).toInt(), 99);
        EXPECT_FALSE(rs.value(1).toString().isEmpty());
        EXPECT_GT(rs.value(0).toInt(), 11) << "numbered after the eleven 9002C count and rate lines";
        // The reported line of the same number carries the same text.
        Recordset line;
        ASSERT_TRUE(line.open(G().gConn,
                              QStringLiteral("select %1 as d from tblsupport where rpt = 'C' and cell = ?")
                                  .arg(server() ? QStringLiteral("\"desc\"") : QStringLiteral("[desc]")),
                              {rs.value(0).toString()}));
        EXPECT_EQ(line.value(0).toString(), rs.value(1).toString());
    }
    if (server())
        return; // the server's indexes are the import set (import_extract_test)
    // The later passes read the master by SSN, registration date, RandNo and sub-population
    // and take rejected records' rows out by OBS.
    const QPair<const char*, const char*> indexed[] = {
        {"tblQZMaster1", "SSN"}, {"tblQZMaster1", "rgdate"}, {"tblQZMaster1", "RandNo"},  {"tblQZMaster1", "spopnum"},
        {"tblQZMaster1", "OBS"}, {"tblQZMaster2", "OBS"},    {"tblQZMaster2", "spopnum"}, {"tblETA9002A", "OBS"},
        {"tblETA9002B", "OBS"},  {"tblETA9002E", "OBS"},
    };
    // Joins each index of the table with the columns it covers and counts those of the wanted
    // name, ignoring case. A column inside a composite index counts at any position, not just the
    // first. A column that is merely SQLite's integer primary key would not count, because such a
    // key has no entry in the index list.
    for (const auto& [table, column] : indexed) {
        Recordset idx;
        ASSERT_TRUE(idx.open(G().gConn,
                             QStringLiteral("select count(*) as n from pragma_index_list(?) l, "
                                            "pragma_index_info(l.name) i where i.name = ? collate nocase"),
                             {QString::fromLatin1(table), QString::fromLatin1(column)}));
        EXPECT_GE(idx.value(0).toInt(), 1) << table << "." << column;
    }
}

// The load's bulk inserter: every kind of value, Null in each kind, texts beyond the first
// plane and texts that read like SQL arrive as they were given, over calls of several rows
// and a last call that is not full; alike when the first call's rows were laid out ahead on
// another thread, and when rows dropped after that lay-out are not written from it.
TEST_P(Tables, BulkRowsKeepEveryValue)
{
    Connection& conn = G().gConn;
    // The column types differ by back end, but n must hold more than 32 bits on both, because one
    // row carries -9000000000.
    ASSERT_TRUE(
        conn.execute(server() ? QStringLiteral("create table bulkprobe (n bigint, r double precision, d date, t text)")
                              : QStringLiteral("create table bulkprobe (n integer, r real, d date, t text)")));
    const QString longText(5000, QLatin1Char('x'));
    // Seven rows are not a multiple of the 3 given to the inserter, which leaves the last call
    // short. The expected orders below refer to these rows by index, so a row inserted or moved
    // here means changing them too.
    const QVector<QVariantList> rows = {
        {1, 1234.56, QDate(2024, 2, 29), QStringLiteral("O'Brien")},
        {-9000000000LL, -0.5, QDate(1999, 12, 31), QStringLiteral("x'); delete from bulkprobe; --")},
        {3, QVariant(), QVariant(), QVariant()},
        {QVariant(), 0.0, QDate(2030, 1, 1), QString()},
        {5, 2.25, QDate(2001, 7, 4), QStringLiteral("S\u00e3o Paulo \u20ac \U0001D11E \"quoted\" back\\slash, comma")},
        {6, 1e-7, QDate(2010, 10, 10), longText},
        {7, 99.0, QDate(2020, 5, 17), QStringLiteral("")},
    };
    enum class Mode { Flush, LaidOutAhead, DroppedAfterLayOut };
    for (Mode mode : {Mode::Flush, Mode::LaidOutAhead, Mode::DroppedAfterLayOut}) {
        const std::string name = mode == Mode::Flush ? "flush"
            : mode == Mode::LaidOutAhead             ? "laid out ahead"
                                                     : "dropped";
        // The table is kept from one mode to the next, so rows of the previous mode must go before
        // the count and order can be compared.
        ASSERT_TRUE(conn.execute(QStringLiteral("delete from bulkprobe")));
        {
            BulkInserter inserter(conn, QStringLiteral("bulkprobe"), Engine(Dialect(server())), 3);
            QString error;
            ASSERT_TRUE(inserter.prepare(&error)) << error.toStdString();
            ASSERT_TRUE(conn.beginTransaction());
            for (const QVariantList& row : rows)
                inserter.add(row);
            // Covers both other modes, so the dropping mode lays its rows out first as well. The
            // immediate join keeps layOutAhead on another thread without letting it overlap the
            // dropPending or flush that follows.
            if (mode != Mode::Flush)
                std::thread([&] { inserter.layOutAhead(); }).join();
            // Drops the row with n = 1, the first one added and so part of what was laid out
            // first. The rows behind it move up, and a flush that reused the old lay-out would
            // write the dropped row after all.
            if (mode == Mode::DroppedAfterLayOut)
                inserter.dropPending([](const QVariantList& row) { return row[0] == QVariant(1); });
            ASSERT_TRUE(inserter.flush(&error)) << name << ": " << error.toStdString();
            ASSERT_TRUE(conn.commit());
        }
        QSqlQuery q(conn.database());
        // SQLite sorts Nulls first by default and PostgreSQL last. Sorting on "n is null" first
        // puts the row without n at the end on both.
        ASSERT_TRUE(q.exec(QStringLiteral("select n, r, d, t from bulkprobe order by n is null, n")));
        QVector<QVariantList> read;
        while (q.next())
            read.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
        // Ends the read before the next mode deletes from the same table.
        q.finish();
        // Read in the order of n with the row without n last.
        const QVector<int> order =
            mode == Mode::DroppedAfterLayOut ? QVector<int>{1, 2, 4, 5, 6, 3} : QVector<int>{1, 0, 2, 4, 5, 6, 3};
        // Fatal, because the loop indexes read by the expected length and would run past its end
        // if rows were missing.
        ASSERT_EQ(read.size(), order.size()) << name;
        for (int i = 0; i < order.size(); ++i) {
            const QVariantList& want = rows[order[i]];
            const QVariantList& got = read[i];
            const std::string at = name + ", row " + std::to_string(order[i]);
            // Whether a value is Null is compared apart from the value itself, since a Null
            // converts to 0 or an empty text and could pass for a real one.
            EXPECT_EQ(got[0].isNull(), want[0].isNull()) << at;
            if (!want[0].isNull())
                EXPECT_EQ(got[0].toLongLong(), want[0].toLongLong()) << at;
            EXPECT_EQ(got[1].isNull(), want[1].isNull()) << at;
            // Compared at single precision with a relative tolerance of a few units in the last
            // place. Small values still count: 1e-7 stored as 0 would fail.
            if (!want[1].isNull())
                EXPECT_FLOAT_EQ(float(got[1].toDouble()), float(want[1].toDouble())) << at;
            EXPECT_EQ(got[2].isNull(), want[2].isNull()) << at;
            if (!want[2].isNull())
                EXPECT_EQ(got[2].toDate(), want[2].toDate()) << at;
            // An empty text stays an empty text, not Null.
            EXPECT_EQ(got[3].isNull(), want[3].isNull()) << at;
            EXPECT_EQ(got[3].toString().toStdString(), want[3].toString().toStdString()) << at;
        }
    }
}

// A bulk insert that fails is said as every statement's failure is: a column the database
// lacks by its name, and on the server a session the server ended as the lost connection,
// which is noted at once (the connection's lost handler runs once).
TEST_P(Tables, BulkInsertFailuresAreWordedByTheConnection)
{
    Connection& conn = G().gConn;
    // The third column k matters once m is dropped: n and k remain, so the two values added below
    // still match the number of columns, and only the missing name is wrong.
    ASSERT_TRUE(conn.execute(QStringLiteral("create table bulkprobe (n integer, m integer, k integer)")));
    const Engine engine{Dialect(server())};
    QString error;
    {
        BulkInserter inserter(conn, QStringLiteral("bulkprobe"), engine, 3, 2);
        ASSERT_TRUE(inserter.prepare(&error)) << error.toStdString();
        // The column goes after prepare has succeeded, so the failure has to show up in flush.
        ASSERT_TRUE(conn.execute(QStringLiteral("alter table bulkprobe drop column m")));
        inserter.add({1, 2});
        EXPECT_FALSE(inserter.flush(&error));
        // The whole message is compared, with the data source, the column and the table in it, so
        // the inserter must report the error in the same words as MissingSchemaText.
        EXPECT_EQ(
            error.toStdString(),
            MissingSchemaText(session->dsn(), QStringLiteral("m"), false, QStringLiteral("bulkprobe")).toStdString());
    }
    if (!server())
        return; // the desktop file cannot go away under the connection
    int lost = 0;
    conn.setLostHandler([&lost] { ++lost; });
    BulkInserter inserter(conn, QStringLiteral("bulkprobe"), engine, 3);
    ASSERT_TRUE(inserter.prepare(&error)) << error.toStdString();
    Recordset pid;
    // Asked over the connection under test, so the number is that of the server process behind
    // this very session.
    ASSERT_TRUE(pid.open(conn, QStringLiteral("select pg_backend_pid() as pid")));
    // Ends that process after prepare and before the row is added, which makes flush the first use
    // of the inserter on a dead session.
    ASSERT_TRUE(PgDatabase::Admin(QStringLiteral("select pg_terminate_backend(%1)").arg(pid.value(0).toInt())));
    inserter.add({1, 2});
    EXPECT_FALSE(inserter.flush(&error));
    EXPECT_EQ(error.toStdString(), LostConnectionText(session->dsn()).toStdString());
    EXPECT_TRUE(conn.lost());
    // Exactly one call: a loss that went unreported would leave 0, and one reported again by a
    // later step of the same flush would give 2.
    EXPECT_EQ(lost, 1);
}

// Every TEST_P above runs once for each back end listed here, with BackendName supplying the
// suffix of the test's name. The empty first argument leaves the names without a prefix.
INSTANTIATE_TEST_SUITE_P(, Tables, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

} // namespace
