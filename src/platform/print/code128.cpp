/*
 * Encodes a text in Code 128 subset A and turns the symbol values into bar and space widths.
 * encodeA produces the values, check character included; moduleWidths looks each value up in the
 * pattern table, and moduleCount sums those widths.
 */
#include "platform/print/code128.h"

namespace {

// Bar/space widths of the 107 symbols (0-105 and stop), six digits each, the stop
// with its seventh bar.
const char* const kPatterns[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

constexpr int kStartA = 103;
constexpr int kStop = 106;

}  // namespace

namespace Code128 {

std::optional<QList<int>> encodeA(const QString& payload) {
    if (payload.isEmpty()) return std::nullopt;
    // The sum starts with the start symbol at weight 1, and each data character is weighted by its
    // position, counted from 1.
    QList<int> values{kStartA};
    int sum = kStartA;
    int weight = 1;
    for (const QChar c : payload) {
        const int code = c.unicode();
        int value;
        // Codes 32-95 map to 0-63, and control characters 0-31 map to 64-95. For example, 'A' (65)
        // becomes 33 and '\r' (13) becomes 77.
        if (code >= 32 && code <= 95)
            value = code - 32;
        else if (code < 32)
            value = code + 64;
        else
            return std::nullopt;
        values.append(value);
        sum += value * weight++;
    }
    // For example, "A" gives the sum 103 + 33×1 = 136 and the check character 136 % 103 = 33, so
    // the values are {103, 33, 33, 106}.
    values.append(sum % 103);
    values.append(kStop);
    return values;
}

QList<int> moduleWidths(const QList<int>& symbolValues) {
    QList<int> widths;
    for (const int value : symbolValues)
        for (const char* p = kPatterns[value]; *p; ++p) widths.append(*p - '0');
    return widths;
}

int moduleCount(const QList<int>& symbolValues) {
    int count = 0;
    for (const int w : moduleWidths(symbolValues)) count += w;
    return count;
}

}  // namespace Code128
