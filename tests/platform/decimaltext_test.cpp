/*
 * Checks that DecimalText::format writes a double as short decimal text, and that
 * DecimalText::parse accepts only a plain signed decimal with optional spaces around it.
 */
#include "platform/sys/decimaltext.h"

#include <gtest/gtest.h>

// 750.1 - 450.05 is not exactly 300.05 as a double, yet must print as "300.05". 1/3 prints as
// "0.333333" and 0.0000004 as "0", so no more than six places are expected. -0.0 prints without a
// sign.
TEST(DecimalText, FormatsShortestTextWithoutNoise) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {750.1 - 450.05, "300.05"},
        {100 - 99.9 - 0.1, "0"},
        {15, "15"},
        {-12.5, "-12.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333"},
        {0.0000004, "0"},
        {123456789012.345, "123456789012.345"},
        {1e15, "1000000000000000"},
        {2.675, "2.675"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText::format(c.value).toStdString(), c.text) << c.value;
}

// Spaces around the number are trimmed and a leading dot is accepted. Exponents, grouping commas,
// hex, a second dot, an inner minus and a lone sign all give an empty optional.
TEST(DecimalText, ParsesOnlyPlainDecimals) {
    EXPECT_EQ(DecimalText::parse(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(DecimalText::parse(QStringLiteral("-3")), -3.0);
    EXPECT_EQ(DecimalText::parse(QStringLiteral(".5")), 0.5);
    for (const char* bad : {"", "-", "5-3", "1.2.3", "1e5", "abc", "1,5", "0x10"})
        EXPECT_FALSE(DecimalText::parse(QString::fromUtf8(bad)).has_value()) << bad;
}
