/*
 * Checks the ScriptedDialogs answer queue through a subclass that adds a dialog method the way a
 * new ParameterDialogs method would.
 */
#include "support/scripteddialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct CashTopUp {
    double amount = 0;
};

// The double as a later dialog method extends it.
class TopUpDialogs final : public ScriptedDialogs {
  public:
    std::optional<CashTopUp> cashTopUp() { return next<CashTopUp>(QStringLiteral("Tbuxianjin")); }
};

// An answer and then a cancel are used up in order: the first call gets 50, the second gets
// nullopt, and both calls are recorded as asked.
TEST(ScriptedDialogs, AnswersInOrderAndRecordsTheDialogsAsked) {
    TopUpDialogs dialogs;
    dialogs.answer(CashTopUp{50});
    dialogs.cancel<CashTopUp>();
    const auto first = dialogs.cashTopUp();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->amount, 50);
    EXPECT_FALSE(dialogs.cashTopUp());
    EXPECT_EQ(dialogs.asked, (QStringList{"Tbuxianjin", "Tbuxianjin"}));
}

// The mismatched QString answer is still taken off the queue, so only the inner scope's CashTopUp
// is left over when unused is destroyed.
TEST(ScriptedDialogs, UnexpectedMismatchedAndUnusedAnswersFail) {
    TopUpDialogs dialogs;
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(dialogs.cashTopUp()), "unexpected dialog Tbuxianjin");
    dialogs.answer(QString("123456"));
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(dialogs.cashTopUp()), "dialog Tbuxianjin wants");
    EXPECT_NONFATAL_FAILURE(
        {
            TopUpDialogs unused;
            unused.answer(CashTopUp{1});
        },
        "1 dialog answers left unused");
}

}  // namespace
