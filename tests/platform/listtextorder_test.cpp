#include "platform/sys/listtextorder.h"

#include <gtest/gtest.h>

namespace {

struct OrderCase {
    const char* first;
    const char* second;
};

// Each pair sorts first before second, and never the other way round.
TEST(ListTextOrder, SortsTextAsTheDeskListsDo) {
    const OrderCase cases[] = {
        {"10", "9"},          // text, not numbers
        {"abc", "ABD"},       // letters without case
        {"apple2", "Zebra"},  // case folded: a before z
        {"9", "张三"},        // ASCII before Chinese
        {"李四", "张三"},     // GBK order: 李 (C0EE) before 张 (D5C5)
        {"", "0"},            // empty first
    };
    for (const OrderCase& c : cases) {
        const QString a = QString::fromUtf8(c.first);
        const QString b = QString::fromUtf8(c.second);
        EXPECT_TRUE(ListTextOrder::less(a, b)) << c.first << " / " << c.second;
        EXPECT_FALSE(ListTextOrder::less(b, a)) << c.second << " / " << c.first;
    }
    EXPECT_FALSE(ListTextOrder::less(QStringLiteral("Ab"), QStringLiteral("aB")));
    EXPECT_FALSE(ListTextOrder::less(QStringLiteral("aB"), QStringLiteral("Ab")));
}

}  // namespace
