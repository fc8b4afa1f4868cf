#include "import/ExtractFields.h"

namespace qz {

QString GetDelimitedField(QStringView text, QStringView delimiter, int n, int* end)
{
    if (n <= 0)
        return QString();
    qsizetype start = 0;
    for (int field = 1;; ++field) {
        const qsizetype hit = delimiter.isEmpty() ? -1 : text.indexOf(delimiter, start);
        if (field == n) {
            const qsizetype stop = hit < 0 ? text.size() : hit;
            if (end)
                *end = int(stop + 1);
            return text.mid(start, stop - start).toString();
        }
        if (hit < 0) {
            if (end)
                *end = 0;
            return QString();
        }
        start = hit + delimiter.size();
    }
}

int CountOccurrences(QStringView text, QStringView part)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

namespace {

QString cleanList(QString list)
{
    if (list.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        return QString();
    list.remove(QLatin1Char('\''));
    return list;
}

qsizetype separatorAt(QStringView ids, qsizetype from)
{
    return ids.indexOf(QLatin1Char(';'), from);
}
qsizetype separatorAt(QByteArrayView ids, qsizetype from)
{
    return ids.indexOf(';', from);
}

// True when some id of `ids` (the parts between semicolons) does not occur in `other`;
// stops at the first such id. Walks the list once rather than field by field from its start.
// `View` is QStringView, or QByteArrayView for lists held in UTF-8: an id found among the
// bytes of a valid UTF-8 text is found among its characters and the other way round.
template <typename View>
bool someIdMissing(View ids, View other)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = separatorAt(ids, start);
        const View id = ids.sliced(start, (end < 0 ? ids.size() : end) - start);
        if (!id.isEmpty() && !other.contains(id))
            return true;
        if (end < 0)
            return false;
        start = end + 1;
    }
}

template <typename View>
void comparePair(View first, View other, int& flagFirst, int& flagOther)
{
    if (other.isEmpty())
        return;
    if (first.isEmpty()) {
        flagFirst = 1;
        flagOther = 1;
        return;
    }
    if (someIdMissing(first, other))
        flagFirst = 1;
    if (someIdMissing(other, first))
        flagOther = 1;
}

template <typename View>
EmployerListFlags compareLists(View list1, View list2, View list3)
{
    EmployerListFlags flags;
    comparePair(list1, list2, flags.flag1, flags.flag2);
    comparePair(list1, list3, flags.flag3, flags.flag4);
    return flags;
}

// cleanList of a list in UTF-8: a copy only when it holds an apostrophe.
QByteArrayView cleanList(QByteArrayView list, QByteArray* copy)
{
    if (list.compare("Null", Qt::CaseInsensitive) == 0)
        return QByteArrayView();
    if (!list.contains('\''))
        return list;
    *copy = list.toByteArray();
    copy->removeIf([](char c) { return c == '\''; });
    return *copy;
}

} // namespace

EmployerListFlags CompareEmployerLists(QString list1, QString list2, QString list3)
{
    list1 = cleanList(std::move(list1));
    list2 = cleanList(std::move(list2));
    list3 = cleanList(std::move(list3));
    return compareLists(QStringView(list1), QStringView(list2), QStringView(list3));
}

EmployerListFlags CompareEmployerListsUtf8(QByteArrayView list1, QByteArrayView list2, QByteArrayView list3)
{
    QByteArray copies[3];
    return compareLists(cleanList(list1, &copies[0]), cleanList(list2, &copies[1]), cleanList(list3, &copies[2]));
}

} // namespace qz
