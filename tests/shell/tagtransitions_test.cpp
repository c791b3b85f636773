#include "shell/tags/tagtransitions.h"

#include <gtest/gtest.h>

#include "members/memberfixture.h"

using namespace MemberFixture;

namespace {

bool release(TempShop& shop, const QString& tag, TagTransitions::Leaving leaving) {
    Tx tx(shop.db());
    const bool freed = TagTransitions::release(tx, tag, leaving);
    tx.commit();
    return freed;
}

}  // namespace

// The hand-back counts before it marks the leaving item: a tag frees when fewer than
// two open items hang on it, and items at the factory count.
TEST(TagTransitions, ATagIsFreedOnlyWhenNoOtherOpenItemHangsOnIt) {
    TempShop shop;
    addTag(shop, "T1");
    addItem(shop, "", "T1");
    addItem(shop, "", "T1");
    EXPECT_FALSE(release(shop, "T1", TagTransitions::Leaving::StillOpen));
    EXPECT_EQ(tagState(shop, "T1"), "11");

    addTag(shop, "T2");
    addItem(shop, "", "T2");
    addItem(shop, "", "T2", false, "否", "已经转出");  // at the factory: still counts
    EXPECT_FALSE(release(shop, "T2", TagTransitions::Leaving::StillOpen));
    EXPECT_EQ(tagState(shop, "T2"), "11");

    addTag(shop, "T3");
    addItem(shop, "", "T3");
    addItem(shop, "", "T3", true);         // taken
    addItem(shop, "", "T3", false, "是");  // cancelled
    EXPECT_TRUE(release(shop, " T3 ", TagTransitions::Leaving::StillOpen));
    EXPECT_EQ(tagState(shop, "T3"), "00");

    // After a delete the leaving item is gone: one open item left keeps the tag.
    addTag(shop, "T4");
    addItem(shop, "", "T4");
    EXPECT_FALSE(release(shop, "T4", TagTransitions::Leaving::Gone));
    EXPECT_EQ(tagState(shop, "T4"), "11");
    EXPECT_FALSE(release(shop, "   ", TagTransitions::Leaving::Gone));
}
