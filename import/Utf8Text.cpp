/*
 * Encodes UTF-16 text as UTF-8 and carries slices of a UTF-8 block inside QVariants. Utf8Size and
 * Utf8Encode sort characters into the same length classes, so a buffer of the size the first
 * returns is filled exactly by the second. Value and OfUserType share one registered type id,
 * which tells a held text from other variants.
 */
#include "import/Utf8Text.h"

#include <QMetaType>

namespace qz {

namespace {

int utf8TextType()
{
    // A static initialiser runs once, even under concurrent calls, so the converter to QString is
    // registered a single time.
    static const int id = [] {
        QMetaType::registerConverter<Utf8Text, QString>(&Utf8Text::toString);
        return qMetaTypeId<Utf8Text>();
    }();
    return id;
}

} // namespace

char* Utf8Encode(QStringView text, char* out)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    auto put = [&out](char32_t c) {
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xc0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            *out++ = char(0xe0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        } else {
            *out++ = char(0xf0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3f));
            *out++ = char(0x80 | ((c >> 6) & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        }
    };
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u >= 0xd800 && u < 0xdc00 && p < end && *p >= 0xdc00 && *p < 0xe000) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which
            // put writes as F0 9F 98 80.
            put(0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*p++) - 0xdc00));
        } else if (u >= 0xd800 && u < 0xe000) {
            put(0xfffd);
        } else {
            put(u);
        }
    }
    return out;
}

qsizetype Utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            bytes += 1;
        } else if (u < 0x800) {
            bytes += 2;
        } else if (u >= 0xd800 && u < 0xdc00 && p < end && *p >= 0xdc00 && *p < 0xe000) {
            bytes += 4;
            ++p;
        } else {
            // A lone surrogate lands here too, matching the three bytes Utf8Encode writes for
            // U+FFFD.
            bytes += 3;
        }
    }
    return bytes;
}

QVariant Utf8Text::Value(const QByteArray& block, qsizetype from, qsizetype size)
{
    utf8TextType();
    return QVariant::fromValue(Utf8Text{block, from, size});
}

const Utf8Text* Utf8Text::OfUserType(const QVariant& v)
{
    if (v.typeId() != utf8TextType())
        return nullptr;
    // Points into `v` itself, so it holds only while `v` lives unchanged.
    return static_cast<const Utf8Text*>(v.constData());
}

} // namespace qz
