// The record conversion of the extract import: the text and date routines, every record
// rule of both populations and the import's own checks, as tables of lines and expected row
// values, with the extract layout read from the shipped master tables of both back ends.
#include "base/ProgramValues.h"
#include "import/ExtractDates.h"
#include "import/ExtractFields.h"
#include "import/ExtractRecord.h"
#include "import/RecordChecks.h"
#include "signin/SourceLayout.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>

using namespace qz;
using namespace qz::test;

namespace {

// Converts to UTF-8 std::string, so that a failed comparison prints readable text and an expected
// const char* is compared by its characters rather than by its address.
std::string str(const QString& s)
{
    return s.toStdString();
}

// ---------------------------------------------------------------------------------------
// Text and date routines.

TEST(ExtractFields, GetDelimitedField)
{
    // end is the 1-based position right after the field: that of the delimiter, or the length plus
    // one for the last field. In "a,b,,d" the third field is empty and ends at the comma in
    // position 5, and the fourth, "d" in position 6, ends at 7. A delimiter of two characters
    // counts at its first one, so y in "x::y::z" ends at 5. A field past the last gives an empty
    // text and end 0, whereas the one field of an empty text ends at 1.
    struct Case {
        const char* text;
        const char* delimiter;
        int n;
        const char* field;
        int end;
    };
    const Case cases[] = {
        {"a,b,,d", ",", 1, "a", 2},   {"a,b,,d", ",", 3, "", 5},    {"a,b,,d", ",", 4, "d", 7},
        {"a,b,,d", ",", 5, "", 0},    {"a", ",", 1, "a", 2},        {"", ",", 1, "", 1},
        {"x::y::z", "::", 2, "y", 5}, {"x::y::z", "::", 3, "z", 8}, {" a , b", ",", 2, " b", 7},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a call that fails to write the end position
        // shows up as a failure.
        int end = -7;
        EXPECT_EQ(str(GetDelimitedField(QString::fromLatin1(c.text), QString::fromLatin1(c.delimiter), c.n, &end)),
                  c.field)
            << c.text << " field " << c.n;
        EXPECT_EQ(end, c.end) << c.text << " field " << c.n;
    }
    // Asking for field 0 differs from asking for one past the last: both give an empty text, but
    // only the latter sets the end position to 0.
    int end = 42;
    EXPECT_EQ(GetDelimitedField(u"a,b", u",", 0, &end), QString());
    EXPECT_EQ(end, 42) << "n = 0 leaves the end position alone";

    // Positions beyond 16 bits: a line of any length splits.
    const QString longLine = QString(70000, QLatin1Char('x')) + QStringLiteral(",tail");
    // The comma stands in position 70001 and "tail" in 70002 to 70005, so the end is 70006. A
    // position cut to 16 bits would come out as 4470.
    EXPECT_EQ(GetDelimitedField(longLine, u",", 2, &end), QStringLiteral("tail"));
    EXPECT_EQ(end, 70006);
}

TEST(ExtractFields, CountOccurrences)
{
    // Adjacent delimiters are counted one by one, so a list with empty entries still gives the
    // full number of separators.
    EXPECT_EQ(CountOccurrences(u"1;2;3", u";"), 2);
    EXPECT_EQ(CountOccurrences(u"", u";"), 0);
    EXPECT_EQ(CountOccurrences(u";;", u";"), 2);
    EXPECT_EQ(CountOccurrences(u"aaaa", u"aa"), 2) << "occurrences do not overlap";
}

TEST(ExtractFields, CompareEmployerLists)
{
    // flag1 and flag2 compare list1 with list2, flag3 and flag4 compare list1 with list3. The
    // first of each pair is 1 when an id of list1 is missing from the other list, the second when
    // an id of the other list is missing from list1.
    struct Case {
        const char *list1, *list2, *list3;
        int f1, f2, f3, f4;
    };
    // In the second case 200 is missing from "100", so flag1 is 1, while 100 occurs in "100;200",
    // so flag2 is 0; against "300" both directions miss and flag3 and flag4 are 1. Emptiness is
    // not symmetric: an empty list1 against a filled list sets both flags, but an empty list2 or
    // list3 leaves its pair at 0 whatever list1 holds.
    const Case cases[] = {
        {"", "100;200", "", 1, 1, 0, 0},         {"100;200", "100", "300", 1, 0, 1, 1}, {"100", "", "", 0, 0, 0, 0},
        {"12", "123;456", "12", 0, 1, 0, 0},     // 12 is found inside 123;456
        {"100;;200", "100;200", "", 0, 0, 0, 0}, // an empty id is always found
        {"Null", "100", "NULL", 1, 1, 0, 0},     // a list Null is empty
        {"1'00", "100", "", 0, 0, 0, 0},         // apostrophes do not count
        {"ABC", "abc", "", 1, 1, 0, 0},          // exact letter case
    };
    // The flags are compared one by one with the three lists in the message, because a swapped
    // direction shows only in which flag of a pair is wrong.
    for (const Case& c : cases) {
        const EmployerListFlags f = CompareEmployerLists(QString::fromLatin1(c.list1), QString::fromLatin1(c.list2),
                                                         QString::fromLatin1(c.list3));
        EXPECT_EQ(f.flag1, c.f1) << c.list1 << " | " << c.list2 << " | " << c.list3;
        EXPECT_EQ(f.flag2, c.f2) << c.list1 << " | " << c.list2 << " | " << c.list3;
        EXPECT_EQ(f.flag3, c.f3) << c.list1 << " | " << c.list2 << " | " << c.list3;
        EXPECT_EQ(f.flag4, c.f4) << c.list1 << " | " << c.list2 << " | " << c.list3;
    }
}

TEST(ExtractDates, DateFromYyyymmdd)
{
    // The zero date stands for "no usable date", so a caller gets a date value back for unreadable
    // input too and has to compare it with ZeroDate().
    struct Case {
        const char* text;
        QDate date;
    };
    // Only a day from 1 to 31 is carried: 31 February 2004 is two days past the 29th and becomes 2
    // March. Month 13, day 0, day 32 and year 3001 give the zero date instead. The seven
    // characters 2004011 give 11 January, which is what month "01" from positions 5 and 6 and day
    // "11" from the last two characters yield; the two overlap by one character.
    const Case cases[] = {
        {"20040115", QDate(2004, 1, 15)},
        {"20040231", QDate(2004, 3, 2)},
        {"20041301", ZeroDate()},
        {"00000000", ZeroDate()},
        {"20040100", ZeroDate()},
        {"20040132", ZeroDate()},
        {"30010101", ZeroDate()},
        {"2004011", QDate(2004, 1, 11)},
        {"", ZeroDate()},
        {"NULL", ZeroDate()},
        {"2004a115", ZeroDate()},
        {"19600229", QDate(1960, 2, 29)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateFromYyyymmdd(QString::fromLatin1(c.text)), c.date) << c.text;
    // The table above uses ZeroDate() on the expected side, so it would pass with whatever day
    // that returns; this line fixes the day itself.
    EXPECT_EQ(ZeroDate(), QDate(1899, 12, 30));
}

TEST(ExtractDates, AgeInYearsAndCarriedDates)
{
    // The age is the difference of the years, less one while the birthday is still to come. For a
    // birth on 29 February 1960 the difference in 2004 is 44; on 28 February the birthday has not
    // been reached, which gives 43, and on 1 March it has. The birthday itself already counts as
    // the new age.
    EXPECT_EQ(AgeInYears(QDate(1960, 2, 29), QDate(2004, 2, 28)), 43);
    EXPECT_EQ(AgeInYears(QDate(1960, 2, 29), QDate(2004, 3, 1)), 44);
    EXPECT_EQ(AgeInYears(QDate(1960, 5, 10), QDate(2004, 5, 10)), 44);
    EXPECT_EQ(AgeInYears(QDate(1960, 5, 11), QDate(2004, 5, 10)), 43);

    // Unlike DateFromYyyymmdd, this carries months as well as days, in both directions. Month 0 of
    // 2004 is December 2003, and day 0 is the day before its first, 30 November. Month 99 is eight
    // years and three months, so March 2012, and day 99 lies 98 days after its first day.
    EXPECT_EQ(CarriedDate(2004, 13, 1), QDate(2005, 1, 1));
    EXPECT_EQ(CarriedDate(2004, 2, 31), QDate(2004, 3, 2));
    EXPECT_EQ(CarriedDate(2004, 0, 0), QDate(2003, 11, 30));
    EXPECT_EQ(CarriedDate(1999, 12, 31), QDate(1999, 12, 31));
    EXPECT_EQ(CarriedDate(2004, 99, 99), QDate(2012, 3, 1).addDays(98));
}

// ---------------------------------------------------------------------------------------
// Record conversion on the layout of each back end's master tables.

// Columns of a table, lower case, by position.
QMap<QString, int> columnsOf(const QString& table)
{
    // The condition is never true, so no row is fetched, but the result still describes the
    // columns in table order. That order matters because the converted rows are plain lists
    // indexed by column position. If the query fails the map stays empty, and check then reports
    // the column as not found.
    QSqlQuery q(G().gConn.database());
    EXPECT_TRUE(q.exec(QStringLiteral("select * from %1 where 1 = 0").arg(table)));
    QMap<QString, int> map;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        map.insert(rec.fieldName(i).toLower(), i);
    return map;
}

// A population 1 line: an adult job seeker registered 15 January 2004 without services,
// with the fields of `fields` (1-based) replaced.
QString jobSeeker(const std::map<int, QString>& fields = {})
{
    // Field number k of the extract is f[k - 1]. Fields not set below stay empty, which the
    // conversion reads as no value. The birth date 19600115 and registration date 20040115 make
    // the person exactly 44, the age the cases expect unless they replace one of the two.
    QStringList f(81);
    f[0] = QStringLiteral("7");
    f[1] = QStringLiteral("123456789");
    f[2] = QStringLiteral("19600115");
    f[3] = QStringLiteral("1");
    f[4] = QStringLiteral("20040115");
    f[5] = QStringLiteral("0");
    // Fields 32 to 70 get all zeros, the way a line says that a date is absent; a case overwrites
    // just the dates it is about.
    for (int k = 32; k <= 70; ++k)
        f[k - 1] = QStringLiteral("00000000");
    f[78] = QStringLiteral("OFF1");
    f[79] = QStringLiteral("CM1");
    f[80] = QStringLiteral("UF1");
    // The keys must lie between 1 and 81, since they index the list directly. Values are joined
    // without quoting, so a comma inside one adds a field to the line; the rejection cases use
    // this to get a wrong field count.
    for (const auto& [k, v] : fields)
        f[k - 1] = v;
    return f.join(QLatin1Char(','));
}

// A population 2 line: a job opening of 1 March 2004 with all nine fields filled and codes that
// pass the NAICS and SOC checks, with the fields of `fields` (1-based, 1 to 9) replaced.
QString jobOpening(const std::map<int, QString>& fields = {})
{
    QStringList f = {QStringLiteral("3"),       QStringLiteral("20040301"), QStringLiteral("FCJL"),
                     QStringLiteral("15-1131"), QStringLiteral("441110"),   QStringLiteral("EMP9"),
                     QStringLiteral("OFF2"),    QStringLiteral("CM2"),      QStringLiteral("UF2")};
    for (const auto& [k, v] : fields)
        f[k - 1] = v;
    return f.join(QLatin1Char(','));
}

// An expected value: Null, a number, a text or a date.
struct Value {
    // kind decides which of the other members matches() looks at; the rest keep their defaults and
    // mean nothing.
    enum Kind { Null, Number, Text, Date } kind;
    double number = 0;
    QString text;
    QDate date;
};
Value null()
{
    return {Value::Null};
}
Value num(double n)
{
    return {Value::Number, n};
}
Value txt(const char* t)
{
    return {Value::Text, 0, QString::fromUtf8(t)};
}
Value day(int y, int m, int d)
{
    return {Value::Date, 0, QString(), QDate(y, m, d)};
}

// Adds the type name to the value, because a number 1 and a text "1" look the same when printed
// and yet matches() tells them apart.
std::string describe(const QVariant& v)
{
    return v.isNull() ? std::string("Null") : str(v.toString()) + " (" + v.metaType().name() + ")";
}

// Compares the type as well as the content, so that a value which the database would quietly
// convert on insertion still fails here.
bool matches(const QVariant& actual, const Value& expected)
{
    switch (expected.kind) {
    case Value::Null:
        return actual.isNull();
    case Value::Number: {
        bool ok = false;
        const double d = actual.toDouble(&ok);
        return !actual.isNull() && ok && d == expected.number && actual.metaType().id() != QMetaType::QString;
    }
    // A Null does not pass for an empty text: txt("") needs a QString that is present, whereas
    // null() needs a missing value.
    case Value::Text:
        return !actual.isNull() && actual.metaType().id() == QMetaType::QString && actual.toString() == expected.text;
    case Value::Date:
        return !actual.isNull() && actual.toDate() == expected.date;
    }
    return false;
}

// One expectation: a table ("master", "A", "B", "E") and its column, by name.
struct Expect {
    // "master" is not a table of its own: check() turns it into master1 or master2 by the
    // population of the loaded layout, so the same name serves the cases of both populations.
    const char* row;
    const char* column;
    Value value;
};

// Runs every test of the suite once per back end. SetUp opens the session and notes the column
// positions of the five tables; a test then calls signIn for its population, which loads the
// layout that convert and check depend on, turns lines into records with convert and compares
// single columns by name with check. The layout is read from the database, so a difference between
// the master tables of the two back ends shows up as a failure on one of them.
class Conversion : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        // Must come first: columnsOf queries through the connection in G().
        session = std::make_unique<BackendSession>(GetParam(), ui);
        columns["master1"] = columnsOf(QStringLiteral("tblQZMaster1"));
        columns["master2"] = columnsOf(QStringLiteral("tblQZMaster2"));
        columns["A"] = columnsOf(QStringLiteral("tblETA9002A"));
        columns["B"] = columnsOf(QStringLiteral("tblETA9002B"));
        columns["E"] = columnsOf(QStringLiteral("tblETA9002E"));
    }

    // Sets the population and state before loading, as the source fields and the layout belong to
    // the population signed in. Call it before convert, which passes the layout on. The state is
    // the one that the cases expect in StateCode.
    void signIn(const char* population)
    {
        G().gPopType = QString::fromLatin1(population);
        G().gState = QStringLiteral("NJ");
        QString error;
        ASSERT_TRUE(LoadSourceFields(&error)) << str(error);
        ASSERT_TRUE(ExtractLayout::Load(G().gConn, &layout, &error)) << str(error);
    }

    // Converts and checks the import's steps too; returns the rejection message or "".
    QString convert(const QString& line, ExtractRecord* record, RecordRejection* rejection = nullptr)
    {
        // Filled in every case, so that callers interested only in the message can leave out the
        // third argument. The 4242 is the record's random number, fixed here so that the rows can
        // be checked for it in RandNo. An empty return value means the record was accepted.
        RecordRejection r;
        const bool rejected = CheckExtractRecord(line, 4242, layout, record, &r);
        if (rejection)
            *rejection = r;
        return rejected ? r.message : QString();
    }

    void check(const ExtractRecord& record, const QString& line, const std::vector<Expect>& expects)
    {
        for (const Expect& e : expects) {
            const QString row = QString::fromLatin1(e.row);
            // Column names are looked up in lower case, as the maps store them, so the cases may
            // write them in any case. An unknown name gives -1 and stops the check with a message
            // instead of indexing a row with it.
            const QString key = row == QLatin1String("master") ? QStringLiteral("master") + layout.population : row;
            const int at = columns[key].value(QString::fromLatin1(e.column).toLower(), -1);
            ASSERT_GE(at, 0) << "no column " << e.column << " in " << e.row;
            // Any row name other than master, A and B ends up at the 9002E row.
            const QVariantList& values = row == QLatin1String("master") ? record.master
                : row == QLatin1String("A")                             ? record.rowA
                : row == QLatin1String("B")                             ? record.rowB
                                                                        : record.rowE;
            // A row that the conversion did not produce is an empty list, so this also catches a
            // missing row before it is indexed below.
            ASSERT_LT(at, values.size()) << e.row << " row missing or short for " << e.column << " in " << str(line);
            EXPECT_TRUE(matches(values[at], e.value))
                << e.row << "." << e.column << " is " << describe(values[at]) << " for line " << str(line);
        }
    }

    // Declared before session, which is constructed with it: members are destroyed in reverse
    // order, so it outlives the session.
    RecordingUserInterface ui;
    std::unique_ptr<BackendSession> session;
    std::map<QString, QMap<QString, int>> columns;
    ExtractLayout layout;
};

// Accepted population 1 lines. Each case changes a few fields of the standard job seeker and names
// only the columns its rule affects; columns not named are not compared.
TEST_P(Conversion, JobSeekerRules)
{
    signIn("1");
    ASSERT_EQ(layout.fieldCount, 81);
    // The text cases depend on letter case. A lower-case "null" is cut out wherever it stands, so
    // "annulled" becomes "aned" and "12null34" becomes "1234". "NULL" in capitals survives as text
    // in the office and case manager columns, but in a numeric column such as Gender any spelling
    // gives a Null.
    struct Case {
        const char* what;
        // Service dates are carried like CarriedDate does, months included: 20041301 becomes 1
        // January 2005 and 20040231 becomes 2 March. All zeros give a Null.
        std::map<int, QString> fields;
        // The master row keeps a service date twice, as the number from the line and as a real
        // date, hence num(20040115) in StaffAssistedServDate next to a date in
        // StaffAssistServDate.
        std::vector<Expect> expects;
    };
    const QString veteran = QStringLiteral("1");
    // For the veteran cases the age picks the column. Born 10 December 1953 and registered 15
    // January 2004 makes 50, so the 45-54 columns are set along with the totals; at 17 no age band
    // fits and only the total counts. Code 2 in field 21 marks a transitioning service member,
    // whose count goes to the VietnamEra columns while VetTot stays 0.
    const Case cases[] = {
        {"an adult job seeker without services",
         {},
         {{"master", "OBS", num(7)},
          {"master", "SSN", txt("123456789")},
          {"master", "RegDate", num(20040115)},
          {"master", "StaffAssistedServDate", null()},
          {"master", "StateCode", txt("NJ")},
          {"master", "subpop", txt("")},
          {"master", "spopnum", num(0)},
          {"master", "pop", num(1)},
          {"master", "RandNo", num(4242)},
          {"master", "maxdatcol", num(44)},
          {"master", "Age", num(44)},
          {"master", "rgdate", day(2004, 1, 15)},
          {"master", "Office", txt("OFF1")},
          {"A", "OBS", num(7)},
          {"A", "regdate", day(2004, 1, 15)},
          {"A", "age", num(44)},
          {"A", "Disability", null()},
          {"A", "HispanicYes", null()},
          {"A", "HispanicNo", null()},
          {"A", "vet", num(0)},
          {"A", "NotHSGrad", num(0)},
          {"A", "EligClaimant", num(0)},
          {"A", "Dislocated", num(0)},
          {"A", "StaffAssistServDate", null()},
          {"A", "RacePlus", num(0)},
          {"A", "JobSeeker", num(1)},
          {"A", "rType", txt("V")},
          {"A", "office", txt("OFF1")},
          {"A", "tempoffice", txt("")},
          {"A", "RandNo", num(4242)},
          {"A", "UserField", txt("UF1")}}},
        {"service dates: years read whole, carried months and days, no date",
         {{32, QStringLiteral("20040115")},
          {38, QStringLiteral("19991231")},
          {41, QStringLiteral("20041301")},
          {44, QStringLiteral("20040231")},
          {47, QStringLiteral("20300101")},
          {50, QStringLiteral("00000000")},
          {39, QStringLiteral("19250615")},
          {42, QStringLiteral("30001231")}},
         {{"A", "StaffAssistServDate", day(2004, 1, 15)},
          {"A", "CareerGuidanceDate", day(1999, 12, 31)},
          {"A", "ReffSuppServDate", day(2005, 1, 1)},
          {"A", "JobSearchDate", day(2004, 3, 2)},
          {"A", "WIAServRefferdDate", day(2030, 1, 1)},
          {"A", "ReffEmpDate", null()},
          {"A", "CareerGuidanceDateDvop", day(1925, 6, 15)},
          {"A", "ReffSuppServDateDvop", day(3000, 12, 31)},
          {"master", "StaffAssistedServDate", num(20040115)},
          {"master", "ReferredEmpDate", null()},
          {"master", "StaffAssistServDate", day(2004, 1, 15)},
          {"master", "StaffAssistServDateDvop", null()}}},
        {"null is removed everywhere, NULL in any case is no value",
         {{2, QStringLiteral("12null34")},
          {4, QStringLiteral("Null")},
          {79, QStringLiteral("annulled")},
          {80, QStringLiteral("NULL")},
          {81, QStringLiteral("null")}},
         {{"master", "SSN", txt("1234")},
          {"master", "Gender", null()},
          {"master", "Office", txt("aned")},
          {"master", "CaseMgr", txt("NULL")},
          {"master", "UserField", txt("")},
          {"A", "gender", null()},
          {"A", "office", txt("aned")},
          {"A", "casemgr", txt("NULL")},
          {"A", "UserField", txt("")}}},
        {"blanks: trimmed in the master, kept in the record rows",
         {{79, QStringLiteral("  OFF 1 ")}, {4, QStringLiteral(" 2 ")}},
         {{"master", "Office", txt("OFF 1")}, {"A", "office", txt("  OFF 1 ")}, {"A", "gender", num(2)}}},
        {"education, claimant, race and ethnicity codes",
         {{25, QStringLiteral("11")},
          {28, QStringLiteral("2")},
          {8, QStringLiteral("1")},
          {14, QStringLiteral("1")},
          {15, QStringLiteral("1")},
          {7, QStringLiteral("2")},
          {26, QStringLiteral("88")},
          {24, QStringLiteral("2")},
          {31, QStringLiteral("3")},
          {22, QStringLiteral("1")},
          {23, QStringLiteral("2")}},
         {{"A", "NotHSGrad", num(1)},
          {"A", "EligClaimant", num(1)},
          {"A", "NativeAmerican", num(1)},
          {"A", "RacePlus", num(1)},
          {"A", "HispanicYes", num(1)},
          {"A", "HispanicNo", num(0)},
          {"A", "Disability", num(1)},
          {"A", "HSGrad", num(1)},
          {"A", "InSchool", num(1)},
          {"A", "Dislocated", num(1)},
          {"A", "Emloyed", num(1)},
          {"A", "Unemployed", num(1)}}},
        {"grade 12, a third claimant code, another ethnicity, disability 3",
         {{25, QStringLiteral("12")}, {28, QStringLiteral("3")}, {15, QStringLiteral("2")}, {7, QStringLiteral("3")}},
         {{"A", "NotHSGrad", num(0)},
          {"A", "EligClaimant", num(0)},
          {"A", "HispanicYes", num(0)},
          {"A", "HispanicNo", num(1)},
          {"A", "Disability", null()}}},
        {"a transitioning service member aged 34",
         {{16, veteran}, {21, QStringLiteral("2")}, {3, QStringLiteral("19700115")}, {6, QStringLiteral("1")}},
         {{"A", "rType", txt("T")},
          {"A", "vet", num(1)},
          {"B", "Vet19-44", num(0)},
          {"B", "VetTot", num(0)},
          {"B", "CampaignVetTot", num(0)},
          {"B", "DisabledVetTot", num(0)},
          {"B", "VietnamEraVet19-44", num(1)},
          {"B", "VietnamEraVetTot", num(1)},
          {"B", "male", null()},
          {"B", "female", null()},
          {"B", "tempoffice", txt("Vet19-44")},
          {"B", "progsrc", num(1)},
          {"B", "srccnt", num(1)},
          {"B", "rType", txt("V")}}},
        {"a campaign and disabled veteran aged 50",
         {{16, QStringLiteral("2")},
          {17, veteran},
          {18, QStringLiteral("2")},
          {19, veteran},
          {20, QStringLiteral("2")},
          {3, QStringLiteral("19531210")},
          {4, QStringLiteral("2")}},
         {{"A", "vet", num(1)},
          {"B", "Vet45-54", num(1)},
          {"B", "VetTot", num(1)},
          {"B", "Vet19-44", num(0)},
          {"B", "CampaignVet45-54", num(1)},
          {"B", "DisabledVet45-54", num(1)},
          {"B", "NewlySepVetTot", num(1)},
          {"B", "SpecialDisabledVet45-54", num(1)},
          {"B", "SpecialDisabledVetTot", num(1)},
          {"B", "VietnamEraVetTot", num(0)},
          {"B", "male", num(0)},
          {"B", "female", num(1)},
          {"B", "tempoffice", txt("")},
          {"B", "progsrc", num(0)},
          {"B", "srccnt", num(0)}}},
        {"a veteran aged 17",
         {{16, veteran}, {3, QStringLiteral("19870115")}},
         {{"B", "VetTot", num(1)},
          {"B", "Vet19-44", num(0)},
          {"B", "Vet45-54", num(0)},
          {"B", "Vet55plus", num(0)},
          {"B", "male", num(1)},
          {"B", "female", num(0)}}},
        {"a transitioning service member aged 17",
         {{21, QStringLiteral("2")}, {3, QStringLiteral("19870115")}},
         {{"B", "VietnamEraVetTot", num(1)}, {"B", "VietnamEraVet19-44", num(0)}, {"B", "tempoffice", txt("")}}},
        {"an empty gender on a veteran record",
         {{16, veteran}, {4, QString()}},
         {{"A", "gender", null()}, {"B", "gender", null()}, {"B", "male", null()}, {"B", "female", null()}}},
        {"born 29 February 1960, registered 28 February 2004",
         {{3, QStringLiteral("19600229")}, {5, QStringLiteral("20040228")}},
         {{"A", "age", num(43)}, {"master", "Age", num(43)}}},
        {"born 29 February 1960, registered 1 March 2004",
         {{3, QStringLiteral("19600229")}, {5, QStringLiteral("20040301")}},
         {{"A", "age", num(44)}, {"master", "rgdate", day(2004, 3, 1)}}},
        {"no valid birth date: age 0",
         {{3, QStringLiteral("00000000")}},
         {{"A", "age", num(0)}, {"master", "Age", num(0)}}},
        {"employer lists and the import's flags",
         {{76, QStringLiteral("100;200")}, {77, QStringLiteral("100")}, {78, QStringLiteral("300")}},
         {{"master", "EIN-1in+1", num(1)},
          {"master", "EIN+1in-1", num(0)},
          {"master", "EIN-1in+2", num(1)},
          {"master", "EIN+2in-1", num(1)},
          {"master", "EmpListPrior", num(1)},
          {"master", "EmpListAfter1", num(1)},
          {"master", "EmpListAfter2", num(1)},
          {"master", "tempoffice", txt("")},
          {"master", "tempcasemgr", txt("")}}},
        {"empty employer lists",
         {{76, QString()}, {77, QStringLiteral("100;200")}, {78, QStringLiteral("NULL")}},
         {{"master", "EIN-1in+1", num(1)},
          {"master", "EIN+1in-1", num(1)},
          {"master", "EIN-1in+2", num(0)},
          {"master", "EIN+2in-1", num(0)},
          {"master", "EmpListPrior", num(0)},
          {"master", "EmpListAfter1", num(1)},
          {"master", "EmpListAfter2", num(1)}}},
        {"an office NULL becomes the text NULL in the master and the rows",
         {{79, QStringLiteral("NULL")}, {80, QStringLiteral("null")}},
         {{"master", "Office", txt("NULL")},
          {"master", "CaseMgr", txt("")},
          {"A", "office", txt("NULL")},
          {"A", "casemgr", txt("")}}},
        {"apostrophes, semicolons and SQL text are plain values",
         {{79, QStringLiteral("x); delete from tblsystem; --")}, {81, QStringLiteral("a;b")}},
         {{"master", "Office", txt("x); delete from tblsystem; --")}, {"A", "UserField", txt("a;b")}}},
        {"wages and a fraction",
         {{71, QStringLiteral("1234.5")}, {72, QStringLiteral("-7")}, {73, QStringLiteral("1e3")}},
         {{"master", "1stQTRPriorRegAmt", num(1234.5)},
          {"master", "1stQTRAfterRegAmt", num(-7)},
          {"master", "2ndQTRAfterRegAmt", num(1000)},
          {"master", "3rdQTRAfterRegAmt", null()}}},
        {"whole numbers up to the limits of their columns on both back ends",
         {{1, QStringLiteral("99999999999")}, {7, QStringLiteral("2147483647")}, {29, QStringLiteral("-2147483648")}},
         {{"master", "OBS", num(99999999999.0)},
          {"A", "OBS", num(99999999999.0)},
          {"master", "PersonsWithDisability", num(2147483647)},
          {"master", "MSFW", num(-2147483648.0)}}},
        {"a registration three quarters before the staff-assisted service",
         {{32, QStringLiteral("20041231")}, {33, QStringLiteral("20030101")}},
         {{"master", "StaffAssistServDate", day(2004, 12, 31)},
          {"master", "StaffAssistServDateDvop", day(2003, 1, 1)}}},
    };
    for (const Case& c : cases) {
        const QString line = jobSeeker(c.fields);
        ExtractRecord record;
        const QString rejection = convert(line, &record);
        // Stops the whole test, since a rejected line leaves no dependable rows to compare.
        ASSERT_TRUE(rejection.isEmpty()) << c.what << ": " << str(rejection);
        // The row lengths are fixed whatever the fields contain: a value that is absent still
        // takes its place as a Null, otherwise later columns would shift.
        EXPECT_EQ(record.master.size(), 101) << c.what;
        EXPECT_EQ(record.rowA.size(), 52) << c.what;
        // The 9002B row exists only for some job seekers, so its length is checked only for cases
        // that expect something in it.
        const bool hasB = std::any_of(c.expects.begin(), c.expects.end(),
                                      [](const Expect& e) { return QLatin1String(e.row) == QLatin1String("B"); });
        if (hasB)
            EXPECT_EQ(record.rowB.size(), 75) << c.what;
        // Failures inside check() are reported at its own lines, so the trace is what names the
        // case.
        SCOPED_TRACE(c.what);
        check(record, line, c.expects);
    }

    ExtractRecord record;
    convert(jobSeeker(), &record);
    EXPECT_TRUE(record.rowB.isEmpty()) << "a job seeker who is no veteran has no 9002B row";
}

// Lines that must be refused, with the message each gives. A column number in a message is the
// 1-based field at fault; 82, one more than the 81 fields, is used when no single field can be
// blamed, as for a wrong field count.
TEST_P(Conversion, JobSeekerRejections)
{
    signIn("1");
    const QString countText = QStringLiteral(" The number of columns imported does not match table count. : ");
    // Only the beginning of the message is compared, so whatever follows it is left open.
    struct Case {
        QString line;
        QString messageStart;
    };
    // One field too few gives the same message as one too many.
    QStringList short80 = jobSeeker().split(QLatin1Char(','));
    short80.removeLast();
    // The order of the checks shows in the cases with several faults: the line without a comma has
    // neither an SSN nor enough fields, yet the missing registration date is reported. The quarter
    // limit counts calendar quarters: for a registration in the first quarter of 2004, a service
    // on 31 December 2004 is three quarters later and passes in JobSeekerRules, while one on 1
    // January 2005 is refused. Likewise 30001231 is a valid service date, but 30001301 would carry
    // into 3001.
    const Case cases[] = {
        {short80.join(QLatin1Char(',')), QStringLiteral("error in column #82") + countText},
        {jobSeeker() + QStringLiteral(",extra"), QStringLiteral("error in column #82") + countText},
        {jobSeeker({{4, QStringLiteral("M")}}), QStringLiteral("error in column #4 : ")},
        {jobSeeker({{25, QStringLiteral("ten")}}), QStringLiteral("error in column #25 : ")},
        {jobSeeker({{3, QStringLiteral("1.5")}}), QStringLiteral("error in column #3 : ")},
        {jobSeeker({{44, QStringLiteral("2004AB15")}}), QStringLiteral("error in column #44 : ")},
        {jobSeeker({{71, QStringLiteral("12,5")}}), QStringLiteral("error in column #82") + countText},
        {jobSeeker({{2, QString(21, QLatin1Char('9'))}}), QStringLiteral("error in column #2 : ")},
        {jobSeeker({{79, QStringLiteral("a") + QChar(0) + QStringLiteral("b")}}),
         QStringLiteral("error in column #79 : ")},
        {jobSeeker({{5, QStringLiteral("20040231")}}), QStringLiteral("error in column #82 : ")},
        {jobSeeker({{5, QStringLiteral("00000000")}}), QStringLiteral("Registration Date is required.")},
        {jobSeeker({{5, QString()}}), QStringLiteral("Registration Date is required.")},
        {jobSeeker({{2, QString()}}), QStringLiteral("SSN is missing.")},
        {jobSeeker({{1, QString()}}), QStringLiteral("OBS is missing.")},
        {QStringLiteral("no comma at all"), QStringLiteral("Registration Date is required.")},
        // Whole numbers beyond what their column holds on the server (32 bits; OBS 64 bits)
        // are refused on both back ends alike.
        {jobSeeker({{7, QStringLiteral("2147483648")}}),
         QStringLiteral("error in column #7 : 2147483648 is out of the column's range")},
        {jobSeeker({{28, QStringLiteral("-3000000000")}}),
         QStringLiteral("error in column #28 : -3000000000 is out of the column's range")},
        {jobSeeker({{3, QStringLiteral("9223372036854775807")}}), QStringLiteral("error in column #3 : ")},
        {jobSeeker({{1, QStringLiteral("99999999999999999999")}}), QStringLiteral("error in column #1 : ")},
        // A service date is never carried out of the years a date may lie in, nor read in
        // another century.
        {jobSeeker({{44, QStringLiteral("99999999")}}),
         QStringLiteral("error in column #44 : '99999999' is not a date")},
        {jobSeeker({{32, QStringLiteral("99999999")}}),
         QStringLiteral("error in column #32 : '99999999' is not a date")},
        {jobSeeker({{40, QStringLiteral("30001301")}}),
         QStringLiteral("error in column #40 : '30001301' is not a date")},
        {jobSeeker({{45, QStringLiteral("00000115")}}),
         QStringLiteral("error in column #45 : '00000115' is not a date")},
        {jobSeeker({{32, QStringLiteral("20050101")}}),
         QStringLiteral(" Staff Assisted Service is more than 4qtr from the Reg Date.")},
        {jobSeeker({{33, QStringLiteral("20050101")}}),
         QStringLiteral(" Staff Assisted Service Dvop is more than 4qtr from the Reg Date.")},
        {jobSeeker({{34, QStringLiteral("20050401")}}),
         QStringLiteral(" Staff Assisted Service LVER is more than 4qtr from the Reg Date.")},
    };
    for (const Case& c : cases) {
        ExtractRecord record;
        RecordRejection rejection;
        // A line accepted by mistake gives an empty message, which begins with none of the
        // expected texts and so fails too.
        const QString message = convert(c.line, &record, &rejection);
        EXPECT_TRUE(message.startsWith(c.messageStart))
            << "line " << str(c.line.left(120)) << "\n  gave " << str(message);
        // The rejection carries the first field exactly as it stands in the line, even where that
        // field is empty, out of range or the reason for the refusal.
        EXPECT_EQ(rejection.obs, GetDelimitedField(c.line, u",", 1));
        EXPECT_EQ(rejection.description, QStringLiteral("Record rejected."));
    }
}

// Population 2 lines, which fill the shorter master row and a 9002E row, followed by the one case
// without a 9002E row and by the refused lines.
TEST_P(Conversion, JobOpeningRules)
{
    signIn("2");
    ASSERT_EQ(layout.fieldCount, 9);
    struct Case {
        const char* what;
        std::map<int, QString> fields;
        std::vector<Expect> expects;
    };
    // Of the NAICS code 441110 only the first two digits, 44, reach the 9002E row. The SOC code
    // sets one of the occupation columns to 1 and leaves the others at 0: 15-1131 counts in
    // C&MOccupations, 55-3011 in MPOccupations. As for job seekers, blanks around a text are
    // trimmed in the master but kept in the record row.
    const Case cases[] = {
        {"NAICS 44 and SOC 15-1131",
         {},
         {{"master", "OBS", num(3)},
          {"master", "JobOpeningReceivedDate", num(20040301)},
          {"master", "OnetSOCcode", txt("15-1131")},
          {"master", "StateCode", txt("NJ")},
          {"master", "subpop", txt("")},
          {"master", "spopnum", num(0)},
          {"master", "pop", num(2)},
          {"master", "RandNo", num(4242)},
          {"master", "maxdatcol", num(8)},
          {"E", "OBS", num(3)},
          {"E", "EmpId", txt("EMP9")},
          {"E", "Etot", num(1)},
          {"E", "MOccupations", num(0)},
          {"E", "C&MOccupations", num(1)},
          {"E", "MPOccupations", num(0)},
          {"E", "rType", txt("V")},
          {"E", "dtRecJobOpen", day(2004, 3, 1)},
          {"E", "emptype", txt("FCJL")},
          {"E", "NeicsCode", txt("44")},
          {"E", "office", txt("OFF2")},
          {"E", "casemgr", txt("CM2")},
          {"E", "UserField", txt("")}}},
        {"the last group, an office NULL",
         {{4, QStringLiteral("55-3011")}, {7, QStringLiteral("NULL")}, {8, QStringLiteral(" CM 2")}},
         {{"E", "MPOccupations", num(1)},
          {"E", "C&MOccupations", num(0)},
          {"master", "Office", txt("NULL")},
          {"master", "CaseMgr", txt("CM 2")},
          {"E", "office", txt("NULL")},
          {"E", "casemgr", txt(" CM 2")}}},
    };
    for (const Case& c : cases) {
        const QString line = jobOpening(c.fields);
        ExtractRecord record;
        const QString rejection = convert(line, &record);
        ASSERT_TRUE(rejection.isEmpty()) << c.what << ": " << str(rejection);
        // The lengths differ from those of population 1, as both rows follow other tables.
        EXPECT_EQ(record.master.size(), 15);
        EXPECT_EQ(record.rowE.size(), 35);
        SCOPED_TRACE(c.what);
        check(record, line, c.expects);
    }

    // SOC 9: its single digit occurs in the list, so the record passes and matches no group.
    ExtractRecord record;
    EXPECT_TRUE(convert(jobOpening({{4, QStringLiteral("9")}}), &record).isEmpty());
    // The master row is still complete, so such an opening is kept in the master although it
    // counts in no occupation group.
    EXPECT_EQ(record.master.size(), 15);
    EXPECT_TRUE(record.rowE.isEmpty());

    struct Rejection {
        std::map<int, QString> fields;
        QString messageStart;
    };
    // With both codes wrong the NAICS code is the one reported, so it is checked before the SOC
    // code. An empty NAICS code is refused as well. The received date is stricter than a service
    // date: 20040231 is an error in column 2 and is not carried to March. The additional comma
    // makes ten fields, reported as column 10, one past the nine.
    const Rejection rejections[] = {
        {{{5, QStringLiteral("431110")}},
         QStringLiteral("error in column #5 the Naics code is not within the prescribed values. : ")},
        {{{4, QStringLiteral("12-0000")}},
         QStringLiteral("error in column #4 the SOC code is not within the prescribed values. : ")},
        {{{4, QStringLiteral("12-0000")}, {5, QStringLiteral("431110")}},
         QStringLiteral("error in column #5 the Naics code")},
        {{{5, QString()}}, QStringLiteral("error in column #5 the Naics code")},
        {{{2, QStringLiteral("20040231")}}, QStringLiteral("error in column #2 : ")},
        {{{9, QStringLiteral("UF2,extra")}},
         QStringLiteral("error in column #10 The number of columns imported does not match table count. : ")},
    };
    for (const Rejection& r : rejections) {
        const QString line = jobOpening(r.fields);
        // Only the returned message counts here; record is reused from above and its content is
        // not looked at. The line is converted a second time just for the failure text.
        EXPECT_TRUE(convert(line, &record).startsWith(r.messageStart))
            << str(line) << " gave " << str(convert(line, &record));
    }
}

// The empty first argument leaves the suite name without a prefix, and BackendName supplies the
// ending of each test name, so a failure tells which back end it belongs to.
INSTANTIATE_TEST_SUITE_P(, Conversion, ::testing::Values(Backend::Desktop, Backend::Server), BackendName);

} // namespace
