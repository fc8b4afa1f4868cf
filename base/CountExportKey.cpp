#include "base/CountExportKey.h"

#include <QList>

namespace qz {

QString CountExportKeyFault(const QString& value)
{
    // By code point, so that a character beyond the 16-bit range is named whole.
    for (const char32_t c : value.toUcs4()) {
        if (c == U',')
            return QStringLiteral("it holds a comma, which would split the field in two");
        if (c == U'\n' || c == U'\r')
            return QStringLiteral("it holds a line break, which would end the line");
        if (c > 0xFF)
            return QStringLiteral("it holds the character %1, which the file's Latin-1 text cannot hold")
                .arg(QString::fromUcs4(&c, 1));
    }
    return QString();
}

} // namespace qz
