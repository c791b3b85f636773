/*
 * Compares variants in SQLite's ORDER BY order and parses the simple ORDER BY texts the grids
 * write. compare() ranks values by storage class first (null, number, text, blob) and only then
 * within the class. parse() is a hand scanner over quoted or bare names, each with an optional ASC
 * or DESC and separated by commas, and it returns nullopt for anything else.
 */
#include "platform/db/sqlorder.h"

#include <QByteArray>
#include <QMetaType>

namespace {

// The enumerator order is the order across classes; compare() relies on it through the int casts.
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

// Only Double counts as non-integer, so every other number class, bool included, compares as a
// 64-bit integer.
bool isInteger(const QVariant& v) { return v.typeId() != QMetaType::Double; }

QByteArray folded(QByteArray bytes) {
    // Only ASCII A to Z are lowered, as NOCASE does; the bytes of multi-byte UTF-8 characters are
    // at or above 0x80 and never fall in this range.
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
    // Values of different classes order by class alone, so the number 5 sorts before the text "1".
    if (ca != cb) return order(int(ca), int(cb));
    switch (ca) {
        case Class::Null:
            return 0;
        case Class::Number:
            // Two integers compare exactly as 64-bit values; if either side is a double, both
            // compare as doubles.
            if (isInteger(a) && isInteger(b)) return order(a.toLongLong(), b.toLongLong());
            return order(a.toDouble(), b.toDouble());
        case Class::Text: {
            QByteArray x = a.toString().toUtf8();
            QByteArray y = b.toString().toUtf8();
            if (noCase) {
                x = folded(x);
                y = folded(y);
            }
            // QByteArray's operator< compares raw bytes, so texts sort by UTF-8 byte order rather
            // than by locale.
            return order(x, y);
        }
        case Class::Blob:
            return order(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

std::optional<QList<SqlOrder::Key>> SqlOrder::parse(const QString& orderBy) {
    QList<Key> keys;
    int at = 0;
    const int size = int(orderBy.size());
    auto skipSpaces = [&] {
        while (at < size && orderBy.at(at).isSpace()) ++at;
    };
    skipSpaces();
    // A blank or all-space string is a valid empty order with no keys.
    if (at == size) return keys;
    for (;;) {
        skipSpaces();
        QString name;
        if (at < size && orderBy.at(at) == QLatin1Char('"')) {
            // Inside quotes a doubled quote is one literal quote, and reaching the end without a
            // closing quote rejects the whole text.
            for (++at;; ++at) {
                if (at >= size) return std::nullopt;
                if (orderBy.at(at) == QLatin1Char('"')) {
                    if (at + 1 < size && orderBy.at(at + 1) == QLatin1Char('"')) {
                        name += QLatin1Char('"');
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                name += orderBy.at(at);
            }
        } else {
            // A bare name stops at the first character that is not a letter, digit or underscore,
            // so "(x)" yields an empty name and is rejected.
            while (at < size &&
                   (orderBy.at(at).isLetterOrNumber() || orderBy.at(at) == QLatin1Char('_')))
                name += orderBy.at(at++);
        }
        if (name.isEmpty()) return std::nullopt;
        skipSpaces();
        bool descending = false;
        QString word;
        while (at < size && orderBy.at(at).isLetter()) word += orderBy.at(at++);
        if (word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            descending = true;
        else if (!word.isEmpty() && word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        keys.append({name, descending});
        skipSpaces();
        if (at == size) return keys;
        // After a key only the end or a comma may follow: in "a + 1" the name is a, no direction
        // word is read, and the '+' rejects the text.
        if (orderBy.at(at) != QLatin1Char(',')) return std::nullopt;
        ++at;
    }
}
