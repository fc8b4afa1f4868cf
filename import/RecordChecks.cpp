/*
 * Turns one extract line into a complete master row, or into a rejection with its reason. The text
 * overload checks required fields, converts the line, and then for job seekers appends columns in
 * a fixed order. The LongLine overload runs the first one, restores the long texts and overwrites
 * the employer-list flags by their position from the row's end, so a change to the appended
 * columns must be made in both.
 */
#include "import/RecordChecks.h"

#include "import/Duplicates.h"
#include "import/ExtractDates.h"
#include "import/ExtractFields.h"

#include <QDate>

namespace qz {

namespace {

// Indexed in step with fields 32, 33 and 34.
const char* const kStaffAssistedTexts[] = {
    " Staff Assisted Service is more than 4qtr from the Reg Date.",
    " Staff Assisted Service Dvop is more than 4qtr from the Reg Date.",
    " Staff Assisted Service LVER is more than 4qtr from the Reg Date.",
};

} // namespace

bool CheckExtractRecord(const QString& line, qint64 randNo, const ExtractLayout& layout, ExtractRecord* record,
                        RecordRejection* rejection)
{
    rejection->obs = GetDelimitedField(line, u",", 1);
    rejection->description.clear();
    rejection->message.clear();
    // Returns true, the rejected result, so that a check can return it directly.
    auto reject = [&](const QString& message) {
        rejection->description = QStringLiteral("Record rejected.");
        rejection->message = message;
        return true;
    };
    // These checks precede the one for OBS, so a line lacking both date and OBS is reported for
    // its date.
    if (layout.isJobSeekers()) {
        if (IsZeroDate(DateFromYyyymmdd(GetDelimitedField(line, u",", 5))))
            return reject(QStringLiteral("Registration Date is required."));
        if (GetDelimitedField(line, u",", 2).isEmpty())
            return reject(QStringLiteral("SSN is missing."));
    }
    if (rejection->obs.isEmpty())
        return reject(QStringLiteral("OBS is missing."));

    QString message;
    // A line without surrounding blanks goes as it is: a long line is not copied.
    const QStringView trimmed = TrimBlanks(line);
    if (ConvertExtractRecord(trimmed.size() == line.size() ? line : trimmed.toString(), randNo, layout, record,
                             &message))
        return reject(message);

    QVariantList& m = record->master;
    const QString nullText = QStringLiteral("NULL");
    if (!layout.isJobSeekers()) {
        // Column numbers count from 1, the list from 0: column 7 is m[6].
        for (int column : {7, 8})
            if (m[column - 1].isNull())
                m[column - 1] = nullText;
        return false;
    }

    const QDate registered = DateFromYyyymmdd(record->valueText(5));
    for (int i = 0; i < 3; ++i) {
        const QDate service = DateFromYyyymmdd(record->valueText(32 + i));
        // A distance of 3 passes, 4 rejects; the first field that fails gives the message.
        if (QuarterDistance(registered, service) > 3)
            return reject(QString::fromLatin1(kStaffAssistedTexts[i]));
    }
    for (int column : {79, 80})
        if (m[column - 1].isNull())
            m[column - 1] = nullText;
    // From here the order of appending fixes the columns: dates 90 to 92, flags 93 to 96, texts 97
    // and 98, marks 99 to 101.
    for (int column : {32, 33, 34}) {
        const QDate d = DateFromYyyymmdd(record->valueText(column));
        m << (IsZeroDate(d) ? QVariant() : QVariant(d));
    }
    auto listOf = [&](int column) { return m[column - 1].isNull() ? QString() : m[column - 1].toString(); };
    const EmployerListFlags flags = CompareEmployerLists(listOf(76), listOf(77), listOf(78));
    m << flags.flag1 << flags.flag2 << flags.flag3 << flags.flag4;
    const QString empty = QStringLiteral("");
    m << empty << empty;
    for (int column : {76, 77, 78}) {
        const QVariant& v = m[column - 1];
        // Only a text that is present but empty gives 0; a null list gives 1.
        m << ((!v.isNull() && v.toString().isEmpty()) ? 0 : 1);
    }
    return false;
}

bool CheckExtractRecord(const LongLine& line, qint64 randNo, const ExtractLayout& layout, ExtractRecord* record,
                        RecordRejection* rejection)
{
    if (CheckExtractRecord(line.text, randNo, layout, record, rejection))
        return true;
    line.restore(record);
    if (!layout.isJobSeekers())
        return false;
    // Where the three employer lists stand in the master row (0-based), and where their
    // flags do: after the three service dates, four flags, two empty texts and the three
    // columns' filled marks end the row.
    constexpr int kFirstList = 75;
    constexpr int kFlagsFromEnd = 9;
    QVariantList& m = record->master;
    // For a row of 101 columns this is 92, the 0-based place of column 93.
    const qsizetype flagsAt = m.size() - kFlagsFromEnd;
    // Owns converted bytes that the views point into, so it must outlive the loop.
    QByteArray copies[3];
    QByteArrayView lists[3];
    for (int i = 0; i < 3; ++i) {
        const QVariant& v = m[kFirstList + i];
        // Bytes are viewed in place, uncopied; the row must stay unchanged until the comparison is
        // done.
        if (v.typeId() == QMetaType::QByteArray)
            lists[i] = *static_cast<const QByteArray*>(v.constData());
        else if (!v.isNull())
            lists[i] = copies[i] = v.toString().toUtf8();
    }
    const EmployerListFlags flags = CompareEmployerListsUtf8(lists[0], lists[1], lists[2]);
    m[flagsAt] = flags.flag1;
    m[flagsAt + 1] = flags.flag2;
    m[flagsAt + 2] = flags.flag3;
    m[flagsAt + 3] = flags.flag4;
    return false;
}

} // namespace qz
