#include "platform/db/sqlorder.h"

#include <QByteArray>
#include <QMetaType>

namespace {

enum class Class { Null, Number, Text, Blob };

Class classOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Class::Null;
    switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return Class::Number;
        case QMetaType::QByteArray:
            return Class::Blob;
        default:
            return Class::Text;
    }
}

bool isInteger(const QVariant& v) { return v.typeId() != QMetaType::Double; }

QByteArray folded(QByteArray bytes) {
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return bytes;
}

template <typename T>
int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int SqlOrder::compare(const QVariant& a, const QVariant& b, bool noCase) {
    const Class ca = classOf(a);
    const Class cb = classOf(b);
    if (ca != cb) return order(int(ca), int(cb));
    switch (ca) {
        case Class::Null:
            return 0;
        case Class::Number:
            if (isInteger(a) && isInteger(b)) return order(a.toLongLong(), b.toLongLong());
            return order(a.toDouble(), b.toDouble());
        case Class::Text: {
            QByteArray x = a.toString().toUtf8();
            QByteArray y = b.toString().toUtf8();
            if (noCase) {
                x = folded(x);
                y = folded(y);
            }
            return order(x, y);
        }
        case Class::Blob:
            return order(a.toByteArray(), b.toByteArray());
    }
    return 0;
}
