#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qz {

// The n-th field (1-based) of `text` split at every occurrence of `delimiter` (any length,
// not empty), untrimmed. `end`, when given, receives the 1-based position of the delimiter
// that ends the field, or the text's length plus 1 for the last field. When the text has
// fewer than n fields the result is empty and `end` is 0; n = 0 gives the empty text and
// leaves `end` alone. Positions are plain ints, so lines of any length split alike.
QString GetDelimitedField(QStringView text, QStringView delimiter, int n, int* end = nullptr);

// Non-overlapping occurrences of `part` (not empty) in `text`, counted from the left.
int CountOccurrences(QStringView text, QStringView part);

// `text` without the blanks (spaces) at either end; other white space belongs to the value.
QStringView TrimBlanks(QStringView text);

// The four employer-list flags of a master row, each 1 where an employer id of one list is
// missing from another (see CompareEmployerLists).
struct EmployerListFlags {
    int flag1 = 0; // an id of list 1 is not in list 2
    int flag2 = 0; // an id of list 2 is not in list 1
    int flag3 = 0; // an id of list 1 is not in list 3
    int flag4 = 0; // an id of list 3 is not in list 1
};

// Compares the employer-id lists of the quarter before registration (list 1), the first
// (list 2) and the second quarter after it (list 3); ids are separated by semicolons. A
// list "Null" counts as empty, apostrophes are ignored. For each pair (1 with 2, 1 with 3):
// when the first list is empty and the other not, both flags of the pair are 1; when both
// hold ids, a flag is 1 when some id of its list does not occur, as a substring with exact
// letter case, in the other list's text (an empty id always occurs); when the other list
// is empty, neither flag is set.
EmployerListFlags CompareEmployerLists(QString list1, QString list2, QString list3);
// The same for lists held in UTF-8 (a list is "Null" or holds apostrophes alike).
EmployerListFlags CompareEmployerListsUtf8(QByteArrayView list1, QByteArrayView list2, QByteArrayView list3);

} // namespace qz
