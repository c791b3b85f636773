/*
 * Tests LinePricing's arithmetic through DecimalText output: the per-line price method, two-place
 * half-up rounding, points from an amount under a rule, and reading that rule from 会员参数.
 */
#include "members/points/linepricing.h"

#include <gtest/gtest.h>

#include "platform/sys/decimaltext.h"
#include "support/tempshop.h"

namespace {

struct PriceCase {
    double total;
    const char* method;
    const char* expected;
};

TEST(LinePricing, PriceMethodOnALineTotal) {
    // 正常 keeps the total, 削去 drops the fraction toward zero (-4.5 gives -4), 四舍五入 takes halves
    // upward so -2.5 gives -2 and -2.6 gives -3, and an unknown method keeps the total.
    const PriceCase cases[] = {
        {21.25, "正常", "21.25"},
        {21.25, "削去", "21"},
        {21.25, "四舍五入", "21"},
        {4.5, "削去", "4"},
        {4.5, "四舍五入", "5"},
        {2.5, "四舍五入", "3"},
        {3.5, "四舍五入", "4"},
        {2.4, "四舍五入", "2"},
        {4.5, "anything", "4.5"},
        {-4.5, "削去", "-4"},
        {1048576.5, "四舍五入", "1048577"},
        {-2.5, "四舍五入", "-2"},
        {-2.6, "四舍五入", "-3"},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(DecimalText::format(
                      LinePricing::applyPriceMethod(c.total, QString::fromUtf8(c.method))),
                  QString::fromUtf8(c.expected))
            << c.total << " " << c.method;
}

TEST(LinePricing, RoundHalfUp2OnTheDigitsOfTheText) {
    // 2.675 has no exact double and is stored just below it, yet it gives 2.68, so the rounding
    // works on the decimal digits; negatives round on their magnitude, so -2.675 gives -2.68 and
    // -0.004 gives 0.
    const std::pair<double, const char*> cases[] = {
        {2.675, "2.68"},   {102.675, "102.68"}, {0.995, "1"},    {0.095, "0.1"}, {0.035, "0.04"},
        {1.004, "1"},      {2.995, "3"},        {9.999, "10"},   {3, "3"},       {0.000001, "0"},
        {-2.675, "-2.68"}, {-0.004, "0"},       {2.125, "2.13"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(DecimalText::format(LinePricing::roundHalfUp2(value)),
                  QString::fromUtf8(expected))
            << value;
}

// Any method but 1 drops the fraction, even .75 of a point (27.5 at 10 a point).
TEST(LinePricing, PointsUnderEachRule) {
    struct Case {
        LinePricing::PointsRule rule;
        double amount;
        const char* expected;
    };
    // 21.25 at ratio 10 is 2.125: method 1 rounds it to 2.13, methods 0 and 2 give 2, and a ratio
    // of 0 or a false first field gives 0.
    const Case cases[] = {
        {{true, 1, 10}, 21.25, "2.13"}, {{true, 0, 10}, 21.25, "2"},
        {{true, 2, 10}, 21.25, "2"},    {{true, 1, 1}, 0.995, "1"},
        {{true, 1, 1}, 0.095, "0.1"},   {{true, 1, 1}, 0.035, "0.04"},
        {{true, 1, 1}, 2.675, "2.68"},  {{true, 1, 1}, 1.004, "1"},
        {{true, 1, 1}, 2.995, "3"},     {{true, 1, 0}, 21.25, "0"},
        {{false, 1, 10}, 21.25, "0"},   {{true, 1, 10}, -21.25, "-2.13"},
        {{true, 0, 10}, -21.25, "-2"},  {{true, 0, 10}, 27.5, "2"},
        {{true, 2, 10}, 27.5, "2"},     {{true, 0, 10}, -27.5, "-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinePricing::points(c.amount, c.rule), QString::fromUtf8(c.expected))
            << c.amount << " ratio " << c.rule.ratio << " method " << c.rule.method;
}

TEST(LinePricing, ComputeLinePointsReadsTheParametersRow) {
    TempShop shop;
    // Ratio 10 and method 1 in the parameters row give 2.13 for 21.25.
    shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
    EXPECT_EQ(LinePricing::computeLinePoints(shop.db(), QStringLiteral("21.25")),
              QStringLiteral("2.13"));
    // Text that is blank or only a sign yields no value.
    EXPECT_EQ(LinePricing::computeLinePoints(shop.db(), QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(LinePricing::computeLinePoints(shop.db(), QStringLiteral("-")), std::nullopt);
    // Without a parameters row the points are 0.
    shop.write(QStringLiteral("DELETE FROM \"会员参数\""));
    EXPECT_EQ(LinePricing::computeLinePoints(shop.db(), QStringLiteral("21.25")),
              QStringLiteral("0"));
}

}  // namespace
