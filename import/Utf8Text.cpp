#include "import/Utf8Text.h"

#include <QMetaType>

namespace qz {

namespace {

int utf8TextType()
{
    static const int id = [] {
        QMetaType::registerConverter<Utf8Text, QString>(&Utf8Text::toString);
        return qMetaTypeId<Utf8Text>();
    }();
    return id;
}

} // namespace

QVariant Utf8Text::Value(const QByteArray& block, qsizetype from, qsizetype size)
{
    utf8TextType();
    return QVariant::fromValue(Utf8Text{block, from, size});
}

const Utf8Text* Utf8Text::Of(const QVariant& v)
{
    if (v.typeId() != utf8TextType())
        return nullptr;
    return static_cast<const Utf8Text*>(v.constData());
}

} // namespace qz
