/*
 * Turns each character of a text into the letter of the GBK range its code falls in. of walks the
 * text one code point at a time and encodes each non-ASCII one to GBK. It builds a two-byte code
 * from the result and asks letterForCode, which scans kRanges in order.
 */
#include "platform/sys/pinyininitials.h"

#include <QStringEncoder>
#include <array>

namespace {

// Both bounds are inclusive.
struct Range {
    unsigned first;
    unsigned last;
    char letter;
};

// GB2312 level-1 characters are ordered by reading, so each initial is one range.
constexpr std::array<Range, 23> kRanges{{
    {0xB0A1, 0xB0C4, 'A'}, {0xB0C5, 0xB2C0, 'B'}, {0xB2C1, 0xB4ED, 'C'}, {0xB4EE, 0xB6E9, 'D'},
    {0xB6EA, 0xB7A1, 'E'}, {0xB7A2, 0xB8C0, 'F'}, {0xB8C1, 0xB9FD, 'G'}, {0xB9FE, 0xBBF6, 'H'},
    {0xBBF7, 0xBFA5, 'J'}, {0xBFA6, 0xC0AB, 'K'}, {0xC0AC, 0xC2E7, 'L'}, {0xC2E8, 0xC4C2, 'M'},
    {0xC4C3, 0xC5B5, 'N'}, {0xC5B6, 0xC5BD, 'O'}, {0xC5BE, 0xC6D9, 'P'}, {0xC6DA, 0xC8BA, 'Q'},
    {0xC8BB, 0xC8F5, 'R'}, {0xC8F6, 0xCBF9, 'S'}, {0xCBFA, 0xCDD9, 'T'}, {0xCDDA, 0xCEF3, 'W'},
    {0xCEF4, 0xD1B8, 'X'}, {0xD1B9, 0xD4D0, 'Y'}, {0xD4D1, 0xD7F9, 'Z'},
}};

}  // namespace

// The ranges ascend without overlapping, so the first match is the only one.
QChar PinyinInitials::letterForCode(unsigned code) {
    for (const Range& r : kRanges)
        if (code >= r.first && code <= r.last) return QLatin1Char(r.letter);
    // A null QChar tells of to keep the character.
    return {};
}

QString PinyinInitials::of(const QString& text) {
    QString result;
    result.reserve(text.size());
    // One encoder serves the whole call.
    QStringEncoder gbk("GBK");
    // One whole character at a time (surrogate pairs included), so a character
    // outside the table never pairs its second byte with the next character's first.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ? 2
                : 1;
        const QStringView character = QStringView(text).mid(i, length);
        i += length;
        // ASCII passes unchanged, lower-case letters included.
        if (length == 1 && character.at(0).unicode() < 0x80) {
            result += character;
            continue;
        }
        const QByteArray bytes = gbk.encode(character);
        QChar letter;
        // Only a two-byte result is looked up; anything else keeps the character.
        if (bytes.size() == 2) {
            // The casts keep high bytes positive where char is signed. Bytes 0xB0 0xA1 give 0xB0 *
            // 256 + 0xA1 = 0xB0A1, the first code of the 'A' range.
            const unsigned code = static_cast<unsigned char>(bytes.at(0)) * 256u +
                                  static_cast<unsigned char>(bytes.at(1));
            letter = letterForCode(code);
        }
        if (letter.isNull())
            result += character;
        else
            result += letter;
    }
    return result;
}
