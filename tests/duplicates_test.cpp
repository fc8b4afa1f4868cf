// Repeat registrations of one SSN: exclusion of older registrations from the ETA counts and
// duplicate marks, on both back ends, with the record tables written directly.
#include "import/Duplicates.h"
#include "tests/support/FixtureRows.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

using namespace qz;
using namespace qz::test;

namespace {

// One registration of a fixture: its SSN, date and Vet/VietnamEra value (-1: Null).
struct Reg {
    // Not owned: the pointer must stay valid until insertAll has run. Literals do; a test that
    // builds its SSNs must keep their byte arrays alive.
    const char* ssn;
    QDate date;
    // insertRegistration takes 2 as the transitioning service member and any other value as a
    // non-member. kNull is written to the master row as Null.
    int tsm;
    // The default 1 gives the master row subpop "1.1". With 0, subpop is empty and the row counts
    // as unassigned.
    int spopnum = 1;
};

constexpr int kNull = -1;

// Writes the master row of registration number `obs` and its record rows: a tblETA9002A row
// ('T' for a transitioning service member, else 'V') and a tblETA9002B row. A row of
// another registration with the same OBS and SSN but another RandNo sits beside each, to
// show that the key takes all three.
void insertRegistration(int obs, const Reg& r)
{
    // exclusionState rebuilds this number from OBS, so both must change together: OBS 4 has RandNo
    // 5004, and its neighbour rows 105004.
    const int randNo = 5000 + obs;
    const bool tsm = r.tsm == 2;
    // maxdatcol starts at 10, which masterState relies on to tell a row the pass left alone from a
    // marked one. The date goes in twice, as a number such as 20040210 in RegDate and as a date in
    // rgdate.
    InsertRow(QStringLiteral("tblQZMaster1"),
              {{QStringLiteral("OBS"), obs},
               {QStringLiteral("SSN"), QString::fromLatin1(r.ssn)},
               {QStringLiteral("RegDate"), r.date.toString(QStringLiteral("yyyyMMdd")).toInt()},
               {QStringLiteral("Vet/VietnamEra"), r.tsm == kNull ? QVariant() : QVariant(r.tsm)},
               {QStringLiteral("subpop"), r.spopnum ? QStringLiteral("1.%1").arg(r.spopnum) : QStringLiteral("")},
               {QStringLiteral("spopnum"), r.spopnum},
               {QStringLiteral("pop"), 1},
               {QStringLiteral("RandNo"), randNo},
               {QStringLiteral("maxdatcol"), 10},
               {QStringLiteral("Age"), 30},
               {QStringLiteral("rgdate"), r.date},
               {QStringLiteral("tempoffice"), QStringLiteral("")}});
    // Only the first number is also in the master row. The second differs in nothing but RandNo,
    // so a pass that matched on OBS and SSN alone would change these rows too, and exclusionState
    // would report it.
    for (const int rn : {randNo, randNo + 100000}) {
        InsertRow(QStringLiteral("tblETA9002A"),
                  {{QStringLiteral("OBS"), obs},
                   {QStringLiteral("SSN"), QString::fromLatin1(r.ssn)},
                   {QStringLiteral("regdate"), r.date},
                   {QStringLiteral("rType"), tsm ? QStringLiteral("T") : QStringLiteral("V")},
                   {QStringLiteral("tempoffice"), QStringLiteral("")},
                   {QStringLiteral("RandNo"), rn}});
        // rType is 'V' here even for a transitioning service member, who shows only through
        // tempoffice. The checks that compare this column with 'V' therefore hold for both kinds.
        InsertRow(QStringLiteral("tblETA9002B"),
                  {{QStringLiteral("OBS"), obs},
                   {QStringLiteral("SSN"), QString::fromLatin1(r.ssn)},
                   {QStringLiteral("regdate"), r.date},
                   {QStringLiteral("rType"), QStringLiteral("V")},
                   {QStringLiteral("tempoffice"), tsm ? QStringLiteral("Vet19-44") : QStringLiteral("")},
                   {QStringLiteral("RandNo"), rn}});
    }
}

void insertAll(const QVector<Reg>& regs)
{
    // OBS numbers run from 1 in the order of the list. The tests find their rows again by counting
    // the same way, so the order of a fixture must not change between writing and checking.
    int obs = 0;
    for (const Reg& r : regs)
        insertRegistration(++obs, r);
}

class Duplicates : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        m_session = std::make_unique<BackendSession>(GetParam(), m_ui);
        G().gPopType = QStringLiteral("1");
        // The report window is the first quarter of 2004. The exclusion cases are built around its
        // two edge days, so moving it changes their expected states.
        G().gRptABStart = QDate(2004, 1, 1);
        G().gRptABEnd = QDate(2004, 3, 31);
    }
    void TearDown() override { m_session.reset(); }

    // Declared before the session that is given it, so that it is destroyed after the session.
    RecordingUserInterface m_ui;
    std::unique_ptr<BackendSession> m_session;
};

// What the duplicate pass leaves in a master row: "kept" or "marked".
QString masterState(int obs)
{
    const QVector<QStringList> rows =
        Rows(QStringLiteral("select spopnum, subpop, maxdatcol from tblQZMaster1 where OBS = ?"), {obs});
    // Anything but exactly one master row for the number, none or several, reads as "missing" and
    // fails the comparison with the expected state.
    if (rows.size() != 1)
        return QStringLiteral("missing");
    // A mark must have changed all three columns. QString() equals an empty string, so the
    // comparison holds for an empty subpop.
    if (rows[0] == QStringList{QStringLiteral("0"), QString(), QStringLiteral("99999")})
        return QStringLiteral("marked");
    if (rows[0][0] != QStringLiteral("0") && rows[0][2] == QStringLiteral("10"))
        return QStringLiteral("kept");
    // A row that fits neither pattern is shown by its raw values, so a half-written mark is
    // visible in the failure text. The unassigned row of the fixtures comes out this way, as
    // "0//10".
    return rows[0].join(QLatin1Char('/'));
}

TEST_P(Duplicates, MarksRepeatRegistrationsWithinFourQuarters)
{
    struct Case {
        const char* what;
        QVector<Reg> regs;  // OBS numbers follow on from case to case
        QStringList states; // per registration, in the order given
    };
    const QString K = QStringLiteral("kept"), M = QStringLiteral("marked");
    // In the first case the second registration is 2 quarters before the newest and is marked. The
    // third is 2 quarters before that marked one but 4 before the newest, the last one kept, so it
    // stays. In the mixed cases the direct successor is what counts: January 2003 is 2 quarters
    // before the August 2003 member and is marked.
    const QVector<Case> cases = {
        {"uniform: every registration measured against the last one kept",
         {{"100", QDate(2004, 2, 10), 0}, {"100", QDate(2003, 8, 1), 0}, {"100", QDate(2003, 1, 15), 0}},
         {K, M, K}},
        {"mixed: a transitioning service member before a non-member is never marked",
         {{"200", QDate(2004, 2, 10), 0}, {"200", QDate(2003, 8, 1), 0}, {"200", QDate(2003, 1, 15), 2}},
         {K, M, K}},
        {"mixed: each measured against its successor, a member after a non-member too",
         {{"210", QDate(2004, 2, 10), 0}, {"210", QDate(2003, 8, 1), 2}, {"210", QDate(2003, 1, 15), 0}},
         {K, K, M}},
        {"mixed: two registrations in one quarter are left alone",
         {{"300", QDate(2004, 1, 5), 2}, {"300", QDate(2004, 2, 5), 0}},
         {K, K}},
        {"uniform: two registrations in one quarter, the one read second is marked",
         {{"400", QDate(2004, 3, 20), 2}, {"400", QDate(2004, 1, 5), 2}},
         {K, M}},
        {"uniform: exactly four quarters apart both stay",
         {{"500", QDate(2004, 1, 15), 0}, {"500", QDate(2003, 1, 15), 0}},
         {K, K}},
        {"uniform: Null reads as 0", {{"600", QDate(2004, 2, 10), kNull}, {"600", QDate(2004, 1, 10), 0}}, {K, M}},
        {"each SSN starts afresh: its newest stays though the SSN before kept one in its quarter",
         {{"601", QDate(2004, 3, 1), 0}, {"601", QDate(2002, 1, 1), 0}},
         {K, K}},
        {"an SSN with an apostrophe is handled like any other",
         {{"70'0", QDate(2004, 2, 10), 0}, {"70'0", QDate(2004, 1, 10), 0}},
         {K, M}},
        {"a single registration is no duplicate", {{"800", QDate(2004, 2, 10), 0}}, {K}},
        {"an unassigned master row is no registration",
         {{"900", QDate(2004, 2, 10), 0}, {"900", QDate(2004, 1, 10), 0, 0}},
         {K, QStringLiteral("0//10")}},
    };
    QVector<Reg> all;
    for (const Case& c : cases)
        all += c.regs;
    // All cases go through a single pass, so each needs an SSN of its own. 600 and 601 are
    // neighbours on purpose: the newest of 601 lies in the same quarter as the one kept for 600
    // and would be marked if that were carried over.
    insertAll(all);

    double duplicates = 0;
    QString error;
    ASSERT_TRUE(MarkDuplicateRegistrations(&duplicates, &error)) << error.toStdString();

    int obs = 0, expectedMarks = 0;
    for (const Case& c : cases) {
        QStringList states;
        // The number must advance once for every registration, whatever its state, or all later
        // cases would read the wrong rows.
        for (qsizetype i = 0; i < c.regs.size(); ++i)
            states << masterState(++obs);
        EXPECT_EQ(states, c.states) << c.what;
        // Only "marked" counts, so the unassigned row adds nothing. The cases above come to 6
        // marks.
        expectedMarks += int(c.states.count(M));
    }
    EXPECT_EQ(duplicates, expectedMarks);
    // The record tables are the import's to clean up.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblETA9002A where rType not in ('V', 'T')")),
              QStringLiteral("0"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblETA9002B where rType <> 'V'")), QStringLiteral("0"));
}

TEST_P(Duplicates, CountAddsToWhatTheCallerHolds)
{
    insertAll({{"100", QDate(2004, 2, 10), 0}, {"100", QDate(2004, 1, 10), 0}});
    // The count is not reset by the pass: 2 held beforehand plus the one mark of this fixture
    // makes 3.
    double duplicates = 2;
    QString error;
    ASSERT_TRUE(MarkDuplicateRegistrations(&duplicates, &error)) << error.toStdString();
    EXPECT_EQ(duplicates, 3);
}

// An import reads the repeated SSNs once: the duplicate pass takes what the exclusion pass
// read, marks as it would alone, and leaves nothing kept, so a later pass reads again.
TEST_P(Duplicates, DuplicatePassTakesTheExclusionPassReadOnce)
{
    // OBS 2 is in the same quarter as OBS 1 and gets marked. OBS 4 is 4 quarters before OBS 3, so
    // it stays as a registration, but it lies before the report window and is excluded from the
    // ETA counts.
    insertAll({{"100", QDate(2004, 2, 10), 0},
               {"100", QDate(2004, 1, 10), 0},
               {"200", QDate(2004, 2, 10), 0},
               {"200", QDate(2003, 1, 10), 0}});
    RepeatedSsns kept;
    QString error;
    // This pass has to come first, as it fills what the duplicate pass then takes over.
    ASSERT_TRUE(ExcludeOldRegistrationsFromEta(&error, &kept)) << error.toStdString();
    double duplicates = 0;
    ASSERT_TRUE(MarkDuplicateRegistrations(&duplicates, &error, &kept)) << error.toStdString();
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ((QStringList{masterState(1), masterState(2), masterState(3), masterState(4)}),
              (QStringList{QStringLiteral("kept"), QStringLiteral("marked"), QStringLiteral("kept"),
                           QStringLiteral("kept")}));
    // Kept by the duplicate pass and still excluded: the two passes decide independently, and the
    // later one leaves the exclusion mark in place.
    EXPECT_EQ(Value(QStringLiteral("select tempoffice from tblQZMaster1 where OBS = 4")), QStringLiteral("N"));
    // A second duplicate pass reads the marked rows afresh: nothing more to mark.
    ASSERT_TRUE(MarkDuplicateRegistrations(&duplicates, &error, &kept)) << error.toStdString();
    // Still 1 because the count is added to and this pass found nothing: OBS 2 now has spopnum 0
    // and is no longer read as a registration.
    EXPECT_EQ(duplicates, 1);
}

// Exclusion marks of one registration: tblETA9002A rType/tempoffice, tblETA9002B rType,
// master tempoffice, for the rows of its own RandNo; rows of the other RandNo never change.
QString exclusionState(int obs)
{
    const QVariantList key{obs, 5000 + obs};
    // value(0) gives an empty list when there is no row, so a lost record shows as an empty part
    // of the text instead of an access out of range.
    const QString a =
        Rows(QStringLiteral("select rType, tempoffice from tblETA9002A where OBS = ? and RandNo = ?"), key)
            .value(0)
            .join(QLatin1Char('/'));
    const QString b = Value(QStringLiteral("select rType from tblETA9002B where OBS = ? and RandNo = ?"), key);
    const QString m = Value(QStringLiteral("select tempoffice from tblQZMaster1 where OBS = ?"), {obs});
    // The neighbour row with the other RandNo must still be there once, with its rType and empty
    // tempoffice as inserted. A failure here is reported without stopping, and the state is still
    // returned.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblETA9002A where OBS = ? and RandNo = ? "
                                   "and rType in ('V', 'T') and tempoffice = ''"),
                    {obs, 5000 + obs + 100000}),
              QStringLiteral("1"));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblETA9002B where OBS = ? and RandNo = ? and rType = 'V'"),
                    {obs, 5000 + obs + 100000}),
              QStringLiteral("1"));
    return QStringLiteral("A %1, B %2, M '%3'").arg(a, b, m);
}

TEST_P(Duplicates, ExcludesOlderRegistrationsOutsideTheReportWindow)
{
    struct Case {
        const char* what;
        QVector<Reg> regs;
        QStringList states;
    };
    // Each text gives rType and tempoffice of the 9002A row, rType of the 9002B row, and the
    // master's tempoffice, in the format of exclusionState.
    const QString untouched = QStringLiteral("A V/, B V, M ''");
    const QString untouchedTsm = QStringLiteral("A T/, B V, M ''");
    const QString excluded = QStringLiteral("A N/, B N, M 'N'");
    const QString excludedTsm = QStringLiteral("A N/T, B N, M 'N'");
    // The member mark alone is a 'T' in tempoffice of the 9002A row. rType stays 'T' and the other
    // two tables are unchanged, unlike a full exclusion, which puts 'N' in all three.
    const QString tsmOnly = QStringLiteral("A T/T, B V, M ''");
    // States follow the order in which the registrations are listed, which need not be by date:
    // 110 lists March 31 before April 1, yet April 1 is the one excluded. For 300, the June 2003
    // member follows a non-member and gets the member mark only; the January 2003 member follows
    // that member and is excluded in full.
    const QVector<Case> cases = {
        {"the newest stays after the window; on the start day stays; the day before goes",
         {{"100", QDate(2004, 5, 1), 0}, {"100", QDate(2004, 1, 1), 0}, {"100", QDate(2003, 12, 31), 0}},
         {untouched, untouched, excluded}},
        {"on the end day stays, the day after goes",
         {{"110", QDate(2004, 6, 1), 0}, {"110", QDate(2004, 3, 31), 0}, {"110", QDate(2004, 4, 1), 0}},
         {untouched, untouched, excluded}},
        {"the newest stays even before the window",
         {{"120", QDate(2003, 11, 1), 0}, {"120", QDate(2003, 6, 1), 0}},
         {untouched, excluded}},
        {"a member after a non-member gets only the member mark",
         {{"200", QDate(2004, 2, 1), 0}, {"200", QDate(2003, 6, 1), 2}},
         {untouched, tsmOnly}},
        {"a member after a member is excluded in full; the one read just before counts, excluded or not",
         {{"300", QDate(2004, 2, 1), 0}, {"300", QDate(2003, 6, 1), 2}, {"300", QDate(2003, 1, 1), 2}},
         {untouched, tsmOnly, excludedTsm}},
        {"a non-member after a member is excluded in full",
         {{"400", QDate(2004, 2, 1), 2}, {"400", QDate(2003, 6, 1), 0}},
         {untouchedTsm, excluded}},
        {"a single registration outside the window is no repeat", {{"500", QDate(2003, 6, 1), 0}}, {untouched}},
        {"an apostrophe in the SSN",
         {{"6'00", QDate(2004, 2, 1), 0}, {"6'00", QDate(2003, 6, 1), 0}},
         {untouched, excluded}},
    };
    QVector<Reg> all;
    for (const Case& c : cases)
        all += c.regs;
    insertAll(all);

    QString error;
    ASSERT_TRUE(ExcludeOldRegistrationsFromEta(&error)) << error.toStdString();

    int obs = 0;
    for (const Case& c : cases) {
        QStringList states;
        for (qsizetype i = 0; i < c.regs.size(); ++i)
            states << exclusionState(++obs);
        EXPECT_EQ(states, c.states) << c.what;
    }
    // Exclusion does not touch the sub-populations.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblQZMaster1 where spopnum = 0")), QStringLiteral("0"));
}

TEST_P(Duplicates, UniformFlagOfAnSsn)
{
    // For SSN 1, Null and 0 agree. SSN 3 mixes 2 and 0. SSN 4 has a 1 beside a 0, but the row with
    // the 1 is unassigned, and the answer is still uniform.
    insertAll({{"1", QDate(2004, 1, 1), 0},
               {"1", QDate(2003, 1, 1), kNull},
               {"2", QDate(2004, 1, 1), 2},
               {"2", QDate(2003, 1, 1), 2},
               {"3", QDate(2004, 1, 1), 2},
               {"3", QDate(2003, 1, 1), 0},
               {"4", QDate(2004, 1, 1), 1, 0},
               {"4", QDate(2003, 1, 1), 0}});
    const struct {
        const char* ssn;
        bool uniform;
    } cases[] = {{"1", true}, {"2", true}, {"3", false}, {"4", true}, {"no such", true}};
    for (const auto& c : cases) {
        QString error;
        // An empty optional means the query failed, while false is a real answer. An SSN without
        // rows is uniform, not an error.
        const std::optional<bool> uniform = HasUniformTsmFlag(QString::fromLatin1(c.ssn), &error);
        ASSERT_TRUE(uniform.has_value()) << error.toStdString();
        EXPECT_EQ(*uniform, c.uniform) << c.ssn;
    }
}

TEST_P(Duplicates, ErrorsArePassedOnWithoutWritingAnything)
{
    // The older registration lies before the report window, so a working exclusion pass would mark
    // it; the check at the end would see that write.
    insertAll({{"100", QDate(2004, 2, 10), 0}, {"100", QDate(2003, 1, 10), 0}});
    // Both passes fail once this view is gone.
    Exec(QStringLiteral("drop view vRptValDups"));
    double duplicates = 0;
    QString error;
    EXPECT_FALSE(MarkDuplicateRegistrations(&duplicates, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(duplicates, 0);
    // Cleared so that the message of the first pass cannot satisfy the check on the second.
    error.clear();
    EXPECT_FALSE(ExcludeOldRegistrationsFromEta(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Value(QStringLiteral("select count(*) from tblQZMaster1 where tempoffice = 'N' or spopnum = 0")),
              QStringLiteral("0"));
    // The error reaches the caller through the parameter only; neither pass shows a message
    // itself.
    EXPECT_TRUE(m_ui.messages.isEmpty());
}

// A mark that fails ends the pass with its error, and the count holds the marks that stay.
// On the desktop database the pass is one transaction, committed even so: the marks of the
// batches before the failure stay. On the server a failure spoils the transaction since its
// last commit.
TEST_P(Duplicates, AFailingMarkEndsThePassAndTheCountHoldsTheMarksThatStay)
{
    // 320 SSNs of two registrations in one quarter: 320 marks (the older ones, OBS 2, 4, ..),
    // the last of them in a second statement of marks.
    QByteArrayList ssns;
    // Padding to three digits, S000 to S319, makes text order the same as number order, so OBS 640
    // belongs to the last SSN either way.
    for (int i = 0; i < 320; ++i)
        ssns << QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    QVector<Reg> regs;
    // The registrations point into these byte arrays, so the list must not change before insertAll
    // is done. as_const keeps the loop from detaching it.
    for (const QByteArray& ssn : std::as_const(ssns)) {
        regs.push_back({ssn.constData(), QDate(2004, 2, 10), 0});
        regs.push_back({ssn.constData(), QDate(2004, 1, 15), 0});
    }
    // One transaction for the 3200 inserts, five rows for each of 640 registrations. It is
    // committed before the pass starts, so the fixture survives if the failure undoes the pass's
    // own work.
    ASSERT_TRUE(G().gConn.beginTransaction());
    insertAll(regs);
    ASSERT_TRUE(G().gConn.commit());
    const bool server = GetParam() == Backend::Server;
    // The trigger refuses only the update of OBS 640, the last of the 320 marks. The server needs
    // the function to exist before the trigger that calls it, so the order of the two statements
    // matters.
    const QStringList refusal = server
        ? QStringList{QStringLiteral("create function qz_refuse() returns trigger language plpgsql as "
                                     "$$ begin if new.obs = 640 then raise exception 'refused'; end if; "
                                     "return new; end $$"),
                      QStringLiteral("create trigger qz_refuse before update on tblqzmaster1 for each row "
                                     "execute function qz_refuse()")}
        : QStringList{QStringLiteral("create trigger qz_refuse before update on tblQZMaster1 when new.obs = 640 "
                                     "begin select raise(abort, 'refused'); end")};
    for (const QString& sql : refusal)
        Exec(sql);
    double duplicates = 0;
    QString error;
    EXPECT_FALSE(MarkDuplicateRegistrations(&duplicates, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("refused"))) << error.toStdString();
    // Compared with the table itself, so on either back end the count must be the number of marks
    // that really remain.
    EXPECT_EQ(QString::number(duplicates),
              Value(QStringLiteral("select count(*) from tblQZMaster1 where maxdatcol = 99999")));
    // The first 300 marks were written before the failing statement, which held the other 20 with
    // OBS 640 among them. The server's number is not fixed here, only its agreement with the
    // table.
    if (!server)
        EXPECT_EQ(duplicates, 300);
}

TEST(QuarterDistance, CountsCalendarQuarterBoundaries)
{
    // Quarter boundaries are counted, not elapsed time: January 31, 2003 to January 1, 2004 is 4
    // after eleven months, March 31 to April 1 is 1 after a day, and January 1 to March 31 is 0.
    // The result is negative when the second date is in an earlier quarter.
    const struct {
        QDate from, to;
        int distance;
    } cases[] = {
        {QDate(2003, 1, 1), QDate(2003, 12, 31), 3}, {QDate(2003, 1, 31), QDate(2004, 1, 1), 4},
        {QDate(2004, 2, 10), QDate(2003, 8, 1), -2}, {QDate(2004, 1, 1), QDate(2004, 3, 31), 0},
        {QDate(2003, 3, 31), QDate(2003, 4, 1), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuarterDistance(c.from, c.to), c.distance) << c.from.toString().toStdString();
}

} // namespace

// Every TEST_P above runs once per back end, with BackendName supplying the suffix. The
// QuarterDistance test needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(, Duplicates, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);
