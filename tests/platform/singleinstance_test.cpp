/*
 * Checks that two SingleInstance objects on one runtime directory cannot both acquire, and that a
 * later one can once the first is destroyed.
 */
#include "platform/sys/singleinstance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(SingleInstance, ASecondStartIsRefusedUntilTheFirstEnds) {
    QTemporaryDir runtime;
    {
        SingleInstance first(runtime.path());
        ASSERT_TRUE(first.acquire());
        SingleInstance second(runtime.path());
        EXPECT_FALSE(second.acquire());
    }
    // first and second have left scope here, so their hold is gone.
    SingleInstance later(runtime.path());
    EXPECT_TRUE(later.acquire());
}
