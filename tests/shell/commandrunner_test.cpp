/*
 * Checks `CommandRunner::run`, which takes a prepare step returning either a `Plan` or a
 * `Refusal`, an apply step that writes through a `Tx`, and a finish step that runs after the
 * commit. It returns the refusal if there was one, and none otherwise. `Plan` and `insertTag` form
 * a minimal command that adds one row to the empty tag table of `EmptyTagPoolShop`. Counting those
 * rows shows whether a write survived. The tests cover refusals before and during writing,
 * exceptions thrown while writing, finish seeing the committed state and the plan as apply left
 * it, and `ShopEvents` notices going out only after a commit.
 */
#include "shell/common/commandrunner.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "shell/common/shopevents.h"
#include "support/tempshop.h"

namespace {

struct Plan {
    QString tag;
};
using Prepared = std::variant<Plan, Refusal>;

// Writes the plan's tag with both status columns 0 inside the caller's transaction, so it lasts
// only if that transaction commits.
void insertTag(Tx& tx, const Plan& plan) {
    tx.exec(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, 0, 0)"),
        {plan.tag});
}

// `applied` and `finished` count calls of the apply and finish steps. `tags()` counts committed
// tag rows.
struct CommandRunnerTest : ::testing::Test {
    EmptyTagPoolShop shop;
    int applied = 0;
    int finished = 0;

    int tags() { return shop.count(QStringLiteral("鞋牌")); }
};

// A refusal from prepare is returned with its focus name and shown once with its caption, text and
// icon. Neither apply nor finish runs, and nothing is written.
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

// When apply throws after inserting, `run` passes the `DbError` on, rolls the insert back, leaves
// no transaction open, skips finish and shows no prompt of its own.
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

// A refusal returned by apply discards the insert already made. Only then is its text shown, and
// finish is skipped.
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

// Apply takes the plan by non-const reference here, and finish receives the changed tag. By then
// the transaction is closed and the row is committed, so finish may show its own message box.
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

// The notices of what the writers marked go out after the commit, once each, before
// finish; a rollback sends none, and a batch of commands sends each once at its end.
TEST_F(CommandRunnerTest, WhatTheWritersMarkedIsAnnouncedOnceAfterTheCommit) {
    // The spies record each notice; the catalogue spy also records the table name it carries.
    QSignalSpy members(&shop.events, &ShopEvents::membersChanged);
    QSignalSpy goods(&shop.events, &ShopEvents::goodsChanged);
    QSignalSpy catalogues(&shop.events, &ShopEvents::catalogueChanged);
    qsizetype heardByFinish = -1;
    auto run = [&](const QString& tag, std::optional<Refusal> late) {
        return CommandRunner::run(
            *shop.context, [&] { return Prepared(Plan{tag}); },
            [&](Tx& tx, const Plan& plan) {
                insertTag(tx, plan);
                ShopEvents::markMembers(tx);
                ShopEvents::markGoods(tx);
                ShopEvents::markMembers(tx);
                ShopEvents::markCatalogue(tx, QStringLiteral("业务员"));
                ShopEvents::markCatalogue(tx, QStringLiteral("服装颜色"));
                return late;
            },
            [&](const Plan&) { heardByFinish = members.size() + goods.size(); });
    };

    // Members are marked twice but `membersChanged` is sent once. The two catalogue marks go out
    // in the order marked, each with its table name. `heardByFinish` = 2 shows the members and
    // goods notices were sent before finish ran.
    EXPECT_FALSE(run(QStringLiteral("A1"), std::nullopt));
    EXPECT_EQ(heardByFinish, 2);
    EXPECT_EQ(members.size(), 1);
    EXPECT_EQ(goods.size(), 1);
    ASSERT_EQ(catalogues.size(), 2);
    EXPECT_EQ(catalogues[0][0].toString(), QStringLiteral("业务员"));
    EXPECT_EQ(catalogues[1][0].toString(), QStringLiteral("服装颜色"));

    members.clear();
    goods.clear();
    catalogues.clear();
    // Apply marks everything and then refuses, so the rollback sends no notice.
    EXPECT_TRUE(run(QStringLiteral("A2"), Refusal{QStringLiteral("提示"), QString()}));
    EXPECT_EQ(members.size() + goods.size() + catalogues.size(), 0);

    {
        // While the batch is alive both commands commit without any notice. When the batch ends,
        // members and goods are sent once each although both commands marked them, and catalogue
        // twice, once per name.
        const ShopEvents::Batch batch(shop.events);
        EXPECT_FALSE(run(QStringLiteral("B1"), std::nullopt));
        EXPECT_FALSE(run(QStringLiteral("B2"), std::nullopt));
        EXPECT_EQ(members.size() + goods.size() + catalogues.size(), 0);
    }
    EXPECT_EQ(members.size(), 1);
    EXPECT_EQ(goods.size(), 1);
    EXPECT_EQ(catalogues.size(), 2);
}

// Emitting a notice while a `Tx` is open is reported by the fixture as a non-fatal test failure
// with this message.
TEST_F(CommandRunnerTest, TheFixtureFailsOnANoticeSentInsideATransaction) {
    Tx tx(shop.db());
    EXPECT_NONFATAL_FAILURE(emit shop.events.membersChanged(),
                            "ShopEvents::membersChanged was sent while a transaction was open");
}

}  // namespace
