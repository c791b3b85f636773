#include "shell/common/commandrunner.h"

#include <gtest/gtest.h>

#include "support/tempshop.h"

namespace {

struct Plan {
    QString tag;
};
using Prepared = std::variant<Plan, Refusal>;

void insertTag(Tx& tx, const Plan& plan) {
    tx.exec(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, 0, 0)"),
        {plan.tag});
}

struct CommandRunnerTest : ::testing::Test {
    EmptyTagPoolShop shop;
    int applied = 0;
    int finished = 0;

    int tags() { return shop.count(QStringLiteral("鞋牌")); }
};

TEST_F(CommandRunnerTest, ARefusalIsShownAndReturnedAndWritesNothing) {
    const Refusal refusal{QStringLiteral("提示"), QStringLiteral("请输入起始牌号！"),
                          Prompt::Icon::Warning, QStringLiteral("startEdit")};
    const std::optional<Refusal> result = CommandRunner::run(
        *shop.context, [&] { return Prepared(refusal); },
        [&](Tx& tx, const Plan& plan) {
            ++applied;
            insertTag(tx, plan);
        },
        [&](const Plan&) { ++finished; });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->focus, QStringLiteral("startEdit"));
    EXPECT_EQ(applied + finished + tags(), 0);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, refusal.caption);
    EXPECT_EQ(shop.prompt.shown[0].text, refusal.text);
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Warning);
}

TEST_F(CommandRunnerTest, AFailingApplyLeavesNothingWrittenAndSkipsFinish) {
    EXPECT_THROW(CommandRunner::run(
                     *shop.context, [] { return Prepared(Plan{QStringLiteral("A1")}); },
                     [&](Tx& tx, const Plan& plan) {
                         insertTag(tx, plan);
                         throw DbError(QStringLiteral("disk I/O error"));
                     },
                     [&](const Plan&) { ++finished; }),
                 DbError);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(tags(), 0);
    EXPECT_FALSE(shop.db().inTransaction());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(CommandRunnerTest, ARefusalFoundWhileWritingRollsBackThenShows) {
    // The strict prompt fails the test if the box came before the rollback.
    const std::optional<Refusal> result = CommandRunner::run(
        *shop.context, [] { return Prepared(Plan{QStringLiteral("A1")}); },
        [](Tx& tx, const Plan& plan) -> std::optional<Refusal> {
            insertTag(tx, plan);
            return Refusal{QStringLiteral("提示"), QStringLiteral("牌号“A1”已经存在！")};
        },
        [&](const Plan&) { ++finished; });
    ASSERT_TRUE(result);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(tags(), 0);
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("牌号“A1”已经存在！")});
}

TEST_F(CommandRunnerTest, FinishRunsAfterTheCommitWithThePlan) {
    const std::optional<Refusal> result = CommandRunner::run(
        *shop.context, [] { return Prepared(Plan{QStringLiteral("A1")}); },
        [&](Tx& tx, Plan& plan) {
            insertTag(tx, plan);
            plan.tag = QStringLiteral("drawn while writing");
        },
        [&](const Plan& plan) {
            ++finished;
            EXPECT_FALSE(shop.db().inTransaction());
            EXPECT_EQ(tags(), 1);
            EXPECT_EQ(plan.tag, QStringLiteral("drawn while writing"));
            shop.prompt.message(QStringLiteral("提示"), QStringLiteral("保存成功！"),
                                Prompt::Icon::Information);
        });
    EXPECT_FALSE(result);
    EXPECT_EQ(finished, 1);
}

}  // namespace
