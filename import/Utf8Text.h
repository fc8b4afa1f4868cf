#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

namespace qz {

// A text value held as UTF-8 bytes that belong to a larger block (a long record's line):
// the value shares the block rather than copying its part. A converted record carries its
// long texts this way, so that a text of many megabytes is held once and goes to the
// database as the bytes it already is. A QVariant holding one converts to QString.
struct Utf8Text {
    QByteArray block;   // shared, never modified
    qsizetype from = 0; // where the text starts in the block
    qsizetype size = 0; // its length in bytes

    QByteArrayView bytes() const { return QByteArrayView(block).sliced(from, size); }
    // Whether a zero byte follows the text in the block, so that it can go as a C string.
    bool endsInZero() const { return block.constData()[from + size] == '\0'; }
    QString toString() const { return QString::fromUtf8(bytes()); }

    // The value as a QVariant.
    static QVariant Value(const QByteArray& block, qsizetype from, qsizetype size);
    // The text of `v` when it holds one; nullptr otherwise. Cheap for the built-in types,
    // which the conversion's other values are.
    static const Utf8Text* Of(const QVariant& v) { return v.typeId() >= QMetaType::User ? OfUserType(v) : nullptr; }

private:
    static const Utf8Text* OfUserType(const QVariant& v);
};

// Writes `text` as UTF-8 at `out` (room for three bytes a character, or Utf8Size(text))
// and returns the end. A lone surrogate becomes U+FFFD, as Qt's own conversion does.
char* Utf8Encode(QStringView text, char* out);
// The bytes of `text` in UTF-8 (a lone surrogate counts as the three of U+FFFD).
qsizetype Utf8Size(QStringView text);

} // namespace qz

Q_DECLARE_METATYPE(qz::Utf8Text)
