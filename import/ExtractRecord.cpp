#include "import/ExtractRecord.h"

#include "base/Connection.h"
#include "base/ProgramValues.h"
#include "db/Engine.h"
#include "db/Recordset.h"
#include "import/BulkInserter.h"
#include "import/ExtractDates.h"
#include "import/ExtractFields.h"

#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace qz {

namespace {

// Population 2 code lists: a code passes when its first two characters occur in the text.
const QString kNaicsSectors = QStringLiteral("11,21,22,23,31,32,33,42,44,45,48,49,51,52,53,54,55,56,61,62,71,72,81,92");
const QString kSocGroups = QStringLiteral("11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,43,45,47,49,51,53,55");
constexpr int kSocGroupCount = 23;

// The empty text, which a row stores as '' (not Null).
const QString kEmpty = QStringLiteral("");

// The extract columns the conversion reads, by their number in the line (1-based).
// The filled-column count of either population starts at the second column.
constexpr int kFirstCountedColumn = 2;
// Population 1, job seekers:
namespace seeker {
constexpr int kObs = 1;
constexpr int kSsn = 2;
constexpr int kBirthDate = 3;
constexpr int kGender = 4;
constexpr int kRegistrationDate = 5;
constexpr int kProgramSource = 6;
constexpr int kDisability = 7;
constexpr int kFirstRace = 8;           // the seven race flags, of which all but the last
constexpr int kLastRaceWithColumn = 13; // have a column of their own in the record row
constexpr int kLastRace = 14;
constexpr int kHispanic = 15;
constexpr int kEligibleVeteran = 16;
constexpr int kCampaignVeteran = 17;
constexpr int kDisabledVeteran = 18;
constexpr int kNewlySeparated = 19;
constexpr int kSpecialDisabled = 20;
constexpr int kVietnamEra = 21; // 2 also marks a transitioning service member
constexpr int kEmployed = 22;
constexpr int kUnemployed = 23;
constexpr int kInSchool = 24;
constexpr int kHighestGrade = 25;
constexpr int kHighSchoolGraduate = 26;
constexpr int kPostSecondaryDegree = 27;
constexpr int kClaimant = 28;
constexpr int kFarmWorker = 29;
constexpr int kInterstate = 30;
constexpr int kDislocated = 31;
// The service dates, three to a service (any staff, DVOP, LVER): the staff-assisted ones
// first, then case management; the record row takes the staff-assisted dates and those
// from career guidance to the referral to employment.
constexpr int kFirstServiceDate = 32;
constexpr int kLastStaffAssisted = 34;
constexpr int kFirstCareerGuidance = 38;
constexpr int kLastReferredEmployment = 52;
constexpr int kLastServiceDate = 70;
constexpr int kLastCountedColumn = 77; // the filled-column count runs over columns 2 to 77
constexpr int kOffice = 79;
constexpr int kCaseManager = 80;
constexpr int kUserField = 81;
} // namespace seeker
// Population 2, job openings:
namespace opening {
constexpr int kObs = 1;
constexpr int kReceivedDate = 2;
constexpr int kEmployerType = 3;
constexpr int kSocCode = 4;
constexpr int kNaicsCode = 5;
constexpr int kEmployerId = 6;
constexpr int kOffice = 7;
constexpr int kCaseManager = 8;
} // namespace opening

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A decimal number: sign, digits with at most one point, an optional exponent.
bool isNumberText(QStringView t)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < n && isDigit(t[i])) {
        ++i;
        digits = true;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        if (i >= n || !isDigit(t[i]))
            return false;
        while (i < n && isDigit(t[i]))
            ++i;
    }
    return i == n;
}

struct Failure {
    int column = 0;
    QString text;        // the rejection text of the converter's own checks
    QString description; // what was wrong
};

// The value of two digit characters, or -1.
int twoDigits(QStringView v, qsizetype at)
{
    if (at + 2 > v.size() || !isDigit(v[at]) || !isDigit(v[at + 1]))
        return -1;
    return (v[at].unicode() - '0') * 10 + (v[at + 1].unicode() - '0');
}

// The date of a text whose characters 5-6, 7-8 and 1-4 make mm/dd/yyyy, when that is a
// real calendar date; else an invalid date.
QDate usDateOf(QStringView v)
{
    const int mm = twoDigits(v, 4), dd = twoDigits(v, 6), y1 = twoDigits(v, 0), y2 = twoDigits(v, 2);
    if (mm < 0 || dd < 0 || y1 < 0 || y2 < 0)
        return QDate();
    const QDate d(y1 * 100 + y2, mm, dd);
    return d.isValid() && d.year() >= 1 ? d : QDate();
}

class Converter {
public:
    Converter(const ExtractLayout& layout, ExtractRecord& record) : m_layout(layout), m_record(record) {}

    bool run(const QString& line, qint64 randNo, Failure* failure)
    {
        m_record.text = line;
        m_record.text.remove(QStringLiteral("null"));
        split();
        const int count = m_record.fieldCount();
        if (count != m_layout.fieldCount) {
            *failure = {m_layout.fieldCount + 1,
                        QStringLiteral(" The number of columns imported does not match table count."),
                        QStringLiteral("the line has %1 fields, the master table takes %2")
                            .arg(count)
                            .arg(m_layout.fieldCount)};
            return false;
        }
        if (!m_layout.isJobSeekers() && !checkCodes(failure))
            return false;

        QVariantList& m = m_record.master;
        m.reserve(m_layout.isJobSeekers() ? 101 : 15);
        int filled = 0;
        const int lastCounted = m_layout.isJobSeekers() ? seeker::kLastCountedColumn : count;
        for (int k = 1; k <= count; ++k) {
            QString why;
            QVariant value;
            if (!convert(k, &value, &why)) {
                *failure = {k, QString(), why};
                return false;
            }
            m.push_back(std::move(value));
            if (k >= kFirstCountedColumn && k <= lastCounted && !TrimBlanks(m_record.field(k)).isEmpty())
                ++filled;
        }
        return m_layout.isJobSeekers() ? jobSeeker(randNo, filled, failure) : jobOpening(randNo, filled, failure);
    }

private:
    void split()
    {
        m_record.fieldStarts.clear();
        m_record.fieldLengths.clear();
        const QStringView text(m_record.text);
        qsizetype start = 0;
        for (;;) {
            const qsizetype comma = text.indexOf(QLatin1Char(','), start);
            m_record.fieldStarts.push_back(start);
            m_record.fieldLengths.push_back((comma < 0 ? text.size() : comma) - start);
            if (comma < 0)
                break;
            start = comma + 1;
        }
    }

    // Population 2 code checks, on the field texts before conversion: NAICS first.
    bool checkCodes(Failure* failure)
    {
        const QStringView naics = m_record.field(opening::kNaicsCode).left(2);
        if (naics.isEmpty() || !kNaicsSectors.contains(naics)) {
            *failure = {opening::kNaicsCode, QStringLiteral(" the Naics code is not within the prescribed values."),
                        QStringLiteral("NAICS code '%1'").arg(m_record.field(opening::kNaicsCode))};
            return false;
        }
        const QStringView soc = m_record.field(opening::kSocCode).left(2);
        if (soc.isEmpty() || !kSocGroups.contains(soc)) {
            *failure = {opening::kSocCode, QStringLiteral(" the SOC code is not within the prescribed values."),
                        QStringLiteral("SOC code '%1'").arg(m_record.field(opening::kSocCode))};
            return false;
        }
        return true;
    }

    // The converted value of field k (1-based): Null, a text, or a number of the column's kind.
    bool convert(int k, QVariant* out, QString* why)
    {
        const QStringView t = TrimBlanks(m_record.field(k));
        const int type = m_layout.typeCodes.value(k - 1);
        const bool plainText = type == adVarChar || type == adLongVarChar;
        if ((t.isEmpty() && !plainText) || (t.size() == 4 && t.compare(u"NULL", Qt::CaseInsensitive) == 0))
            return true;
        if (m_layout.isJobSeekers() && k >= seeker::kFirstServiceDate && k <= seeker::kLastServiceDate
            && t == u"00000000")
            return true;
        if (IsTextType(type)) {
            if (t.contains(QChar(0))) {
                *why = QStringLiteral("the text holds a NUL character");
                return false;
            }
            const int limit = m_layout.maxLengths.value(k - 1);
            if (limit > 0 && t.size() > limit) {
                *why = QStringLiteral("the text has %1 characters, the column holds %2").arg(t.size()).arg(limit);
                return false;
            }
            *out = t.toString();
            return true;
        }
        if (BindKindForType(type) == BindKind::Integer) {
            qlonglong n = 0;
            if (!wholeNumberOf(t, m_layout.wholeLimits.value(k - 1), &n, why))
                return false;
            *out = n;
            return true;
        }
        bool ok = isNumberText(t);
        const double d = ok ? QLocale::c().toDouble(t, &ok) : 0;
        if (!ok || !std::isfinite(d)) {
            *why = QStringLiteral("'%1' is not a number").arg(t.left(60));
            return false;
        }
        *out = d;
        return true;
    }

    // A whole number of a column whose values lie between -limit - 1 and limit.
    static bool wholeNumberOf(QStringView t, qlonglong limit, qlonglong* out, QString* why)
    {
        // The common case, plain digits with an optional sign, without the general parser.
        qsizetype i = 0;
        const bool negative = !t.isEmpty() && t[0] == QLatin1Char('-');
        if (!t.isEmpty() && (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')))
            i = 1;
        qlonglong n = 0;
        bool plain = i < t.size() && t.size() - i <= 18;
        for (qsizetype j = i; plain && j < t.size(); ++j) {
            plain = isDigit(t[j]);
            n = n * 10 + (t[j].unicode() - '0');
        }
        if (plain) {
            n = negative ? -n : n;
        } else {
            if (!isNumberText(t)) {
                *why = QStringLiteral("'%1' is not a number").arg(t.left(60));
                return false;
            }
            bool ok = false;
            const double d = QLocale::c().toDouble(t, &ok);
            if (!ok || !std::isfinite(d) || d != std::floor(d)) {
                *why = QStringLiteral("'%1' is not a whole number").arg(t.left(60));
                return false;
            }
            if (std::fabs(d) >= 9.2e18) {
                *why = QStringLiteral("%1 is out of the column's range").arg(t.left(60));
                return false;
            }
            n = qlonglong(d);
        }
        if (n > limit || n < -limit - 1) {
            *why = QStringLiteral("%1 is out of the column's range").arg(t.left(60));
            return false;
        }
        *out = n;
        return true;
    }

    const QVariant& value(int k) const { return m_record.master[k - 1]; }
    bool noValue(int k) const { return value(k).isNull(); }

    // The value as a number; none for Null and for a text column's value.
    std::optional<double> number(int k) const
    {
        const QVariant& v = value(k);
        const int id = v.metaType().id();
        if (id == QMetaType::LongLong)
            return double(v.toLongLong());
        if (id == QMetaType::Double)
            return v.toDouble();
        return std::nullopt;
    }

    bool is(int k, double x) const
    {
        const auto n = number(k);
        return n && *n == x;
    }

    static int flag(bool b) { return b ? 1 : 0; }

    // The value as the rules read its characters: the trimmed field, "NULL" for no value.
    QStringView valueView(int k) const { return noValue(k) ? QStringView(u"NULL") : TrimBlanks(m_record.field(k)); }

    // "The value as a whole number": no value counts as `none`; a text or a fraction rejects.
    bool wholeNumber(int k, int none, int* out, Failure* failure) const
    {
        if (noValue(k)) {
            *out = none;
            return true;
        }
        const auto n = number(k);
        if (!n || *n != std::floor(*n) || std::fabs(*n) > 2147483647.0) {
            *failure = {k, QString(), QStringLiteral("'%1' is not a whole number").arg(valueView(k))};
            return false;
        }
        *out = int(*n);
        return true;
    }

    // The number of a count rule (no value counts as 0); a text rejects.
    bool countNumber(int k, double* out, Failure* failure) const
    {
        if (noValue(k)) {
            *out = 0;
            return true;
        }
        const auto n = number(k);
        if (!n) {
            *failure = {k, QString(), QStringLiteral("'%1' is not a number").arg(valueView(k))};
            return false;
        }
        *out = *n;
        return true;
    }

    // A service date: Null for no value, else the date of characters 1-4 (year), 5-6
    // (month) and 7-8 (day), a month or day out of range carrying over. The year is read
    // whole, as the master's dates read it, so that no date wraps into another century;
    // a date that the carry-over takes out of the years the import reads (1 to 3000, see
    // DateFromYyyymmdd) is no date, and the record is rejected.
    bool serviceDate(int k, QVariant* out, Failure* failure) const
    {
        if (noValue(k))
            return true;
        const QStringView v = valueView(k);
        auto number = [&](qsizetype at, qsizetype length) {
            const QStringView p = TrimBlanks(v.mid(at, length));
            int n = p.isEmpty() ? -1 : 0;
            for (QChar c : p)
                n = isDigit(c) && n >= 0 ? n * 10 + (c.unicode() - '0') : -1;
            return n;
        };
        const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
        const auto date = year < 0 || month < 0 || day < 0 ? std::nullopt : CarriedDate(year, month, day);
        if (!date || date->year() < kFirstDateYear || date->year() > kLastDateYear) {
            *failure = {k, QString(), QStringLiteral("'%1' is not a date").arg(v.left(60))};
            return false;
        }
        *out = *date;
        return true;
    }

    bool jobSeeker(qint64 randNo, int filled, Failure* failure)
    {
        using namespace seeker;
        const int rowColumn = m_layout.fieldCount + 1; // where an error of the row inserts is reported
        int genderCode = 0, programSource = 0;
        if (!wholeNumber(kGender, 99, &genderCode, failure))
            return false;

        const QDate birth = usDateOf(valueView(kBirthDate));
        const QDate registered = usDateOf(valueView(kRegistrationDate));
        const int age = birth.isValid() && registered.isValid() ? AgeInYears(birth, registered) : 0;

        if (!wholeNumber(kProgramSource, 0, &programSource, failure))
            return false;

        double notHsGrade = 0, claimant = 0;
        if (!countNumber(kHighestGrade, &notHsGrade, failure) || !countNumber(kClaimant, &claimant, failure))
            return false;

        QVariant dates[kLastServiceDate - kFirstServiceDate + 1];
        for (int k = kFirstServiceDate; k <= kLastServiceDate; ++k) {
            if (!serviceDate(k, &dates[k - kFirstServiceDate], failure))
                return false;
        }
        auto serviceDateOf = [&](int k) -> const QVariant& { return dates[k - kFirstServiceDate]; };

        // The registration date enters the record rows as mm/dd/yyyy and the master as mm/dd/yy
        // (00 to 29 are 2000 to 2029); both must be real dates, as the date columns demand.
        const QStringView reg = valueView(kRegistrationDate);
        const int yy = twoDigits(reg, 2);
        const QDate rgdate =
            yy < 0 ? QDate() : QDate(yy < 30 ? 2000 + yy : 1900 + yy, twoDigits(reg, 4), twoDigits(reg, 6));
        if (!registered.isValid() || !rgdate.isValid()) {
            *failure = {rowColumn, QString(),
                        QStringLiteral("the registration date %1/%2/%3 is not a date")
                            .arg(reg.mid(4, 2), reg.mid(6, 2), reg.left(4))};
            return false;
        }

        const bool tsm = is(kVietnamEra, 2);
        const bool veteran = is(kEligibleVeteran, 1) || is(kEligibleVeteran, 2) || tsm;
        int races = 0;
        for (int k = kFirstRace; k <= kLastRace; ++k)
            races += flag(is(k, 1));

        const QVariant office(m_record.field(kOffice).toString()), caseMgr(m_record.field(kCaseManager).toString()),
            userField(m_record.field(kUserField).toString());
        const QVariant obs = value(kObs), ssn = value(kSsn), gender = value(kGender), registeredValue(registered);
        const QVariant randValue(randNo);

        QVariantList& a = m_record.rowA;
        a.reserve(52);
        a << obs << ssn << gender << registeredValue << age;
        a << ((is(kDisability, 1) || is(kDisability, 2)) ? QVariant(1) : QVariant());
        for (int k = kFirstRace; k <= kLastRaceWithColumn; ++k)
            a << flag(is(k, 1));
        if (noValue(kHispanic))
            a << QVariant() << QVariant();
        else
            a << flag(is(kHispanic, 1)) << flag(!is(kHispanic, 1));
        a << flag(veteran);
        a << flag(is(kEmployed, 1)) << flag(is(kUnemployed, 2)) << flag(is(kInSchool, 1) || is(kInSchool, 2));
        a << flag(!noValue(kHighestGrade) && notHsGrade < 12)
          << flag(is(kHighSchoolGraduate, 88) || is(kHighSchoolGraduate, 12) || is(kHighSchoolGraduate, 4))
          << flag(is(kPostSecondaryDegree, 1));
        a << flag(claimant > 0 && claimant <= 2) << flag(is(kFarmWorker, 1)) << flag(is(kInterstate, 1));
        a << flag(!(noValue(kDislocated) || is(kDislocated, 0)));
        for (int k = kFirstServiceDate; k <= kLastStaffAssisted; ++k)
            a << serviceDateOf(k);
        for (int k = kFirstCareerGuidance; k <= kLastReferredEmployment; ++k)
            a << serviceDateOf(k);
        a << flag(races > 1) << 1 << (tsm ? kT : kV);
        a << office << caseMgr << kEmpty << kEmpty << randValue << userField;

        if (veteran) {
            const int band = age >= 55 ? 2 : age >= 45 ? 1 : age >= 19 ? 0 : -1;
            QVariantList& b = m_record.rowB;
            b.reserve(75);
            auto group = [&](bool counted) {
                for (int i = 0; i < 3; ++i)
                    b << flag(counted && band == i);
                b << flag(counted);
            };
            b << obs << ssn << gender << registeredValue;
            for (int k : {kEligibleVeteran, kCampaignVeteran, kDisabledVeteran})
                group(!tsm && (is(k, 1) || is(k, 2)));
            b << flag(is(kNewlySeparated, 1));
            group(is(kSpecialDisabled, 2));
            group(is(kVietnamEra, 2));
            for (int k = kFirstServiceDate; k <= kLastServiceDate; ++k)
                b << serviceDateOf(k);
            b << kV << programSource << flag(programSource != 0);
            if (genderCode == 99 || tsm)
                b << QVariant() << QVariant();
            else
                b << flag(genderCode == 1) << flag(genderCode != 1);
            b << office << caseMgr << (tsm && band >= 0 ? kBands[band] : kEmpty) << kEmpty << randValue << userField;
        }

        m_record.master << m_layout.state << kEmpty << 0 << 1 << randValue << filled << age << rgdate;
        return true;
    }

    bool jobOpening(qint64 randNo, int filled, Failure* failure)
    {
        using namespace opening;
        const QStringView received = valueView(kReceivedDate);
        const int y1 = twoDigits(received, 0), y2 = twoDigits(received, 2);
        const QDate date = y1 < 0 || y2 < 0 || received.size() < 8
            ? QDate()
            : QDate(y1 * 100 + y2, twoDigits(received, 4), twoDigits(received, 6));
        if (noValue(kReceivedDate) || !date.isValid()) {
            *failure = {kReceivedDate, QString(), QStringLiteral("'%1' is not a date").arg(received.left(60))};
            return false;
        }
        // The first two characters of the code as its column holds it: a text column's value
        // is the code, any other column's value is a number whose first character the rule
        // skips as it would skip the quote of a text.
        const QStringView code = valueView(kSocCode);
        const QStringView soc = IsTextType(m_layout.typeCodes.value(kSocCode - 1)) ? code.left(2) : code.mid(1, 2);
        int group = -1;
        for (int g = 0; g < kSocGroupCount; ++g)
            if (soc == QStringView(kSocGroups).mid(g * 3, 2))
                group = g;
        const QVariant& naics = value(kNaicsCode);
        const QString sector = naics.isNull() ? kEmpty : naics.toString().left(2);

        if (group >= 0) {
            QVariantList& e = m_record.rowE;
            e.reserve(35);
            e << value(kObs) << value(kEmployerId) << 1;
            for (int g = 0; g < kSocGroupCount; ++g)
                e << flag(g == group);
            e << kV << date << value(kEmployerType) << sector;
            e << m_record.field(kOffice).toString() << m_record.field(kCaseManager).toString() << kEmpty << kEmpty
              << kEmpty;
        }
        m_record.master << m_layout.state << kEmpty << 0 << 2 << randNo << filled;
        return true;
    }

    const ExtractLayout& m_layout;
    ExtractRecord& m_record;
    const QVariant kV = QStringLiteral("V");
    const QVariant kT = QStringLiteral("T");
    const QVariant kBands[3] = {QStringLiteral("Vet19-44"), QStringLiteral("Vet45-54"), QStringLiteral("Vet55plus")};
};

} // namespace

bool IsTextType(int typeCode)
{
    return typeCode >= 200 && typeCode <= 203;
}

QStringView ExtractRecord::field(int column) const
{
    if (column < 1 || column > fieldStarts.size())
        return QStringView();
    return QStringView(text).mid(fieldStarts[column - 1], fieldLengths[column - 1]);
}

QString ExtractRecord::valueText(int column) const
{
    if (column < 1 || column > master.size() || master[column - 1].isNull())
        return QStringLiteral("NULL");
    return TrimBlanks(field(column)).toString();
}

void ExtractRecord::clear()
{
    master.clear();
    rowA.clear();
    rowB.clear();
    rowE.clear();
    fieldStarts.clear();
    fieldLengths.clear();
    longTexts = false;
}

namespace {

// A long field's stand-in: a noncharacter, which no extract holds (a line that does is read
// as text), and a private-use character that names the column.
constexpr char16_t kStandIn = 0xFDD0;
constexpr char16_t kFirstColumnMark = 0xE000;
const QByteArray kStandInUtf8 = QStringView(u"\uFDD0").toUtf8();

QString standIn(int column)
{
    const QChar mark[2] = {QChar(kStandIn), QChar(char16_t(kFirstColumnMark + column))};
    return QString(mark, 2);
}

// Whether a long text of `column` goes to the tables as it is, untouched by the rules: the
// employer lists and the office, case manager and user field of job seekers; the employer id,
// office and case manager of job openings.
bool keepsLongText(const ExtractLayout& layout, int column)
{
    const bool kept = layout.isJobSeekers() ? column >= 76 && column <= 81 : column >= 6;
    return kept && IsTextType(layout.typeCodes.value(column - 1)) && layout.maxLengths.value(column - 1) == 0;
}

} // namespace

QString LongLine::wholeText() const
{
    QString whole = text;
    for (qsizetype i = 0; i < columns.size(); ++i)
        whole.replace(standIn(columns[i]), QString::fromUtf8(bytes[i]));
    return whole;
}

bool LongLine::Split(QByteArray& line, const ExtractLayout& layout, LongLine* out)
{
    if (line.contains(kStandInUtf8))
        return false;
    const char* const data = line.constData();
    const qsizetype size = line.size();
    struct Field {
        qsizetype start, end;
    };
    QVector<Field> fields;
    for (qsizetype start = 0;;) {
        const void* comma = std::memchr(data + start, ',', size_t(size - start));
        const qsizetype end = comma ? static_cast<const char*>(comma) - data : size;
        fields.push_back({start, end});
        if (!comma)
            break;
        start = end + 1;
    }
    QVector<int> longOnes;
    qsizetype longBytes = 0;
    for (int i = 0; i < fields.size(); ++i) {
        const QByteArrayView f(data + fields[i].start, fields[i].end - fields[i].start);
        if (f.size() <= BulkInserter::kLongestArrayText)
            continue;
        if (!keepsLongText(layout, i + 1) || f.front() == ' ' || f.back() == ' ' || f.contains("null"))
            return false;
        longOnes.push_back(i);
        longBytes += f.size();
    }
    if (longOnes.isEmpty())
        return false;
    out->text.clear();
    out->text.reserve(size - longBytes + 2 * longOnes.size());
    out->columns.clear();
    out->bytes.clear();
    int longest = longOnes.front();
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            out->text += QLatin1Char(',');
        if (longOnes.contains(i)) {
            out->text += standIn(i + 1);
            out->columns.push_back(i + 1);
            if (fields[i].end - fields[i].start > fields[longest].end - fields[longest].start)
                longest = i;
        } else {
            out->text += QString::fromUtf8(data + fields[i].start, fields[i].end - fields[i].start);
        }
    }
    // The longest field takes the line's own storage; any other is copied.
    out->bytes.resize(longOnes.size());
    for (qsizetype j = 0; j < longOnes.size(); ++j)
        if (longOnes[j] != longest)
            out->bytes[j] = line.mid(fields[longOnes[j]].start, fields[longOnes[j]].end - fields[longOnes[j]].start);
    line.truncate(fields[longest].end);
    line.remove(0, fields[longest].start);
    line.squeeze();
    out->bytes[longOnes.indexOf(longest)] = std::move(line);
    line = QByteArray();
    return true;
}

void LongLine::restore(ExtractRecord* record) const
{
    for (QVariantList* row : {&record->master, &record->rowA, &record->rowB, &record->rowE}) {
        for (QVariant& v : *row) {
            if (v.typeId() != QMetaType::QString)
                continue;
            const QString& s = *static_cast<const QString*>(v.constData());
            if (s.size() != 2 || s[0] != QChar(kStandIn))
                continue;
            const qsizetype at = columns.indexOf(int(s[1].unicode() - kFirstColumnMark));
            if (at >= 0)
                v = QVariant(bytes[at]);
        }
    }
    record->longTexts = true;
}

namespace {

// The largest value of a whole-number type: from its type code, or from the type name a
// column is declared with (smallint, integer, bigint).
qlonglong wholeLimitOfType(int typeCode)
{
    switch (typeCode) {
    case adSmallInt:
        return std::numeric_limits<qint16>::max();
    case adInteger:
        return std::numeric_limits<qint32>::max();
    default:
        return std::numeric_limits<qlonglong>::max();
    }
}

qlonglong wholeLimitOfName(const QString& declared)
{
    const QString type = declared.trimmed().toLower();
    if (type.contains(QLatin1String("bigint")) || type.contains(QLatin1String("int8")))
        return wholeLimitOfType(adBigInt);
    if (type.contains(QLatin1String("smallint")) || type.contains(QLatin1String("int2")))
        return wholeLimitOfType(adSmallInt);
    return wholeLimitOfType(adInteger);
}

// Fills layout->wholeLimits for the whole-number columns of the master table.
bool LoadWholeLimits(Connection& conn, ExtractLayout* layout, QString* error)
{
    const int columns = int(layout->typeCodes.size());
    layout->wholeLimits = QVector<qlonglong>(columns, 0);
    const Engine engine = Engine::current();
    const bool fromTypeCode = engine.wholeNumberWidthFromTypeCode();
    QStringList declared;
    if (!engine.declaredColumnTypes(
            conn, QStringLiteral("tblQZMaster%1").arg(layout->population == QLatin1String("1") ? 1 : 2), &declared,
            error))
        return false;
    for (int i = 0; i < columns; ++i) {
        const int type = layout->typeCodes[i];
        if (BindKindForType(type) != BindKind::Integer)
            continue;
        layout->wholeLimits[i] = fromTypeCode ? wholeLimitOfType(type) : wholeLimitOfName(declared.value(i));
    }
    return true;
}

} // namespace

bool ExtractLayout::Load(Connection& conn, ExtractLayout* layout, QString* error)
{
    const ProgramValues& g = G();
    layout->population = g.gPopType;
    layout->fieldCount = g.gSourceFieldCount;
    layout->state = g.gState;
    layout->typeCodes.clear();
    for (const SourceField& f : g.gSourceFields)
        layout->typeCodes << f.typeCode;
    layout->maxLengths = QVector<int>(layout->typeCodes.size(), 0);
    {
        RowReader columns(conn,
                          QStringLiteral("select * from tblQZMaster") + g.gPopType + QStringLiteral(" where 1 = 0"));
        if (!columns.ok()) {
            if (error)
                *error = columns.error();
            return false;
        }
        for (int i = 0; i < layout->typeCodes.size() && i < columns.columnCount(); ++i) {
            if (layout->typeCodes[i] == adVarChar && columns.columnLength(i) > 0)
                layout->maxLengths[i] = columns.columnLength(i);
        }
    }
    return LoadWholeLimits(conn, layout, error);
}

bool ConvertExtractRecord(const QString& line, qint64 randNo, const ExtractLayout& layout, ExtractRecord* record,
                          QString* message)
{
    record->clear();
    message->clear();
    Failure failure;
    Converter converter(layout, *record);
    if (converter.run(line, randNo, &failure))
        return false;
    *message = QStringLiteral("error in column #") + QString::number(failure.column) + failure.text
        + QStringLiteral(" : ") + failure.description;
    record->master.clear();
    record->rowA.clear();
    record->rowB.clear();
    record->rowE.clear();
    return true;
}

} // namespace qz
