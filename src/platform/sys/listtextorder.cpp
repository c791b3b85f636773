/*
 * Builds the sort keys of ListTextOrder and compares them. key folds ASCII letters and encodes the
 * text to GBK, and less compares two keys byte by byte.
 */
#include "listtextorder.h"

#include <QStringEncoder>

namespace ListTextOrder {

QByteArray key(const QString& text) {
    QString folded = text;
    for (QChar& c : folded)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
    QStringEncoder gbk("GBK");
    // Without a GBK encoder every text is keyed by its UTF-8 bytes.
    if (!gbk.isValid()) return folded.toUtf8();
    const QByteArray bytes = gbk.encode(folded);
    // One character GBK cannot hold sends the whole text to UTF-8, not just that character.
    if (gbk.hasError()) return folded.toUtf8();
    return bytes;
}

bool less(const QString& a, const QString& b) {
    // Unsigned byte order: GBK lead bytes (0x81 and up) after every ASCII byte.
    const QByteArray ka = key(a);
    const QByteArray kb = key(b);
    // "10" sorts before "9" because '1' (0x31) is below '9' (0x39), and a prefix such as "ab"
    // sorts before "abc".
    return std::lexicographical_compare(
        ka.cbegin(), ka.cend(), kb.cbegin(), kb.cend(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

}  // namespace ListTextOrder
