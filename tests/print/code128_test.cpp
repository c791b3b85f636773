/*
 * Checks the Code 128 subset A encoder against symbol values worked by hand, its refusal of input
 * subset A cannot hold, and the bar and space widths it derives from symbol values.
 */
#include "platform/print/code128.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* payload;
    QList<int> values;  // start A, data, check, stop
};

// Worked: for "12", '1' is 17 and '2' is 18, so the check is (103 + 17×1 + 18×2) mod 103 = 156 mod
// 103 = 53.
TEST(Code128, EncodesSubsetAWithCheckCharacter) {
    // Check = (103 + sum of value × position) mod 103.
    const Case cases[] = {
        {"A", {103, 33, 33, 106}},
        {"12", {103, 17, 18, 53, 106}},
        {"20261212001", {103, 18, 16, 18, 22, 17, 18, 17, 18, 16, 16, 17, 6, 106}},
        {"\t", {103, 73, 73, 106}},  // control characters are values 64-95
    };
    for (const Case& c : cases) {
        const auto values = Code128::encodeA(QString::fromLatin1(c.payload));
        ASSERT_TRUE(values) << c.payload;
        EXPECT_EQ(*values, c.values) << c.payload;
    }
}

TEST(Code128, RefusesWhatSubsetACannotHold) {
    // Empty text yields no symbols at all, so it is refused rather than encoded as just start,
    // check and stop.
    EXPECT_FALSE(Code128::encodeA(QString()));
    EXPECT_FALSE(Code128::encodeA(QStringLiteral("abc")));
    EXPECT_FALSE(Code128::encodeA(QStringLiteral("单号")));
}

// For "12" there are four 11-module symbols (start, two data, check) plus the 13-module stop: 44 +
// 13 = 57.
TEST(Code128, ModulesOfStartAndStop) {
    const QList<int> widths = Code128::moduleWidths({103, 106});
    EXPECT_EQ(widths, (QList<int>{2, 1, 1, 4, 1, 2, 2, 3, 3, 1, 1, 1, 2}));
    // Every symbol is 11 modules wide, the stop 13.
    EXPECT_EQ(Code128::moduleCount(*Code128::encodeA(QStringLiteral("12"))), 11 * 4 + 13);
}

}  // namespace
