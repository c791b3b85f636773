/*
 * Tests how DebtPayment collects unpaid items for the return desk and for debt settlement, and how
 * DebtSearch finds debts. Two parameterised tables cross each caller with each money case or
 * refusal. They compare database dumps taken before and after a save, so they can count exactly
 * the rows that were written, and they check which phone numbers were sent an SMS. Single tests
 * cover rollback on a print error or a failed write, voucher layout across paper widths and
 * margins, an empty copies answer, and the search criteria with the cells they return.
 */
#include "orders/debts/debtpayment.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "debtfixture.h"
#include "orders/debts/debtsearch.h"
#include "platform/db/dberror.h"
#include "platform/print/pdfprintbackend.h"
#include "platform/print/printerror.h"
#include "platform/sys/datetexts.h"
#include "print/printtools.h"
#include "shell/shopfixture.h"

namespace {

using Caller = CardPayment::Caller;
using Mode = DebtPayment::Mode;

// Both tables run each case on both forms; a case is named and printed with its form:
// "ReturnDesk_cash", "DebtSettlement_cash".
template <typename Case>
std::string formAndCase(const std::tuple<Caller, Case>& param) {
    // The result is both gtest's test-name suffix and the printed parameter, so case names use
    // underscores only.
    return std::string(std::get<0>(param) == Caller::ReturnDesk ? "ReturnDesk_"
                                                                : "DebtSettlement_") +
           std::get<1>(param).name;
}

// Items 1 (60) and 2 (40) of M1, unpaid: open for the return desk, taken for debt
// settlement; 100 to collect.
class DebtPaymentTest : public DebtFixture {
  protected:
    void addItems(Caller caller) {
        // Open items suit the return desk; taken ones are debts, matching the fixture's two kinds.
        const bool taken = caller == Caller::DebtSettlement;
        addItem(1, 60, taken);
        addItem(2, 40, taken);
    }
    DebtPayment::Result pay(Caller caller, Mode mode, const QList<int>& ids = {1, 2}) {
        DebtPayment::Request request;
        for (int id : ids) request.items << item(id);
        request.mode = mode;
        // The card carries spaces on both sides, so the card cases also check that the save trims
        // it before the lookup; cash sends a null card.
        request.card = mode == Mode::Card ? QStringLiteral(" M1 ") : QString();
        request.date = kDate;
        return DebtPayment(*shop.context, caller).save(request);
    }
};

struct MoneyCase {
    const char* name;
    Mode mode;
    std::optional<double> balance;  // M1's balance before; nullopt: missing
    bool overdraft;
    std::optional<QString> topUp;  // the cash given in Tbuxianjin, when it is asked
    const char* shortfall;         // what Tbuxianjin was shown; "" when not asked
    const char* balanceAfter;      // "" for no change of 会员信息
    bool toppedUp;                 // 充值记录 and 收款记录 '充值' written
};

// gtest calls this to print the parameter in failure messages instead of dumping its bytes.
void PrintTo(const std::tuple<Caller, MoneyCase>& param, std::ostream* os) {
    *os << formAndCase(param);
}

class MoneyTable : public DebtPaymentTest,
                   public testing::WithParamInterface<std::tuple<Caller, MoneyCase>> {};

TEST_P(MoneyTable, WritesTheRowsOfTheWayToPay) {
    const auto& [caller, c] = GetParam();
    addItems(caller);
    setBalance(c.balance);
    setOverdraft(c.overdraft);
    // The top-up answer is queued only for cases where the dialog is expected; an unanswered
    // dialog would show up as a wrong shortfall.
    if (c.topUp) shop.dialogs.answer(*c.topUp);
    shop.prompt.answerCancel();  // no voucher
    const QStringList before = dumpDatabase(shop.db());

    const DebtPayment::Result result = pay(caller, c.mode);

    ASSERT_TRUE(result.outcome.done()) << shop.prompt.texts().join('|').toStdString();
    // Exactly one prompt, the print question, is expected; any refusal text would also appear
    // here.
    EXPECT_EQ(shop.prompt.texts(), QStringList{DebtPayment::printQuestion(caller)});
    EXPECT_EQ(shop.dialogs.shortfalls.join(','), QString::fromUtf8(c.shortfall));
    const bool card = c.mode == Mode::Card;
    const QString payer = card ? QStringLiteral("M1") : QStringLiteral("现金");
    const QString payerName = card ? QStringLiteral("王芳") : QString();
    EXPECT_EQ(result.paid, (QStringList{"1", "2"}));
    EXPECT_EQ(result.payerCard, payer);
    EXPECT_EQ(result.payerName, payerName);

    const QStringList rows = changedRows(before, dumpDatabase(shop.db()));
    // The base of 2 is the two 收衣明细 rows, which are marked paid in every case.
    int expected = 2;
    EXPECT_EQ(countRows(rows, "收衣明细",
                        {"付款情况=已付款", "付款卡号=" + payer, "付款姓名=" + payerName}),
              2);
    const QString date = QStringLiteral("2026-05-06");
    if (card) {
        // A card payment adds the member's balance row and one card record.
        expected += 2;
        EXPECT_EQ(countRows(rows, "会员信息",
                            {"会员卡号=M1", "卡内金额=" + QString::fromUtf8(c.balanceAfter)}),
                  1);
        EXPECT_EQ(countRows(rows, "会员刷卡记录",
                            {"说明=" + CardPayment::profile(caller).description(1), "会员卡号=M1",
                             "会员姓名=王芳", "总金额=100", "收衣日期=" + date, "收衣单号=NULL"}),
                  1);
    } else {
        // Cash adds a single 收款记录 row.
        expected += 1;
        // Debt settlement stores discount 0, while the return desk leaves it NULL.
        const QString discount =
            caller == Caller::DebtSettlement ? QStringLiteral("0") : QStringLiteral("NULL");
        EXPECT_EQ(countRows(rows, "收款记录",
                            {"类别=" + CardPayment::profile(caller).cashCategory, "金额=100",
                             "日期=" + date, "优惠=" + discount, "卡号=NULL"}),
                  1);
    }
    if (c.toppedUp) {
        // A top-up adds a 充值记录 row and a second 收款记录 of category 充值.
        expected += 2;
        EXPECT_EQ(countRows(rows, "充值记录",
                            {"会员卡号=M1", "充值金额=" + *c.topUp, "实收金额=" + *c.topUp}),
                  1);
        EXPECT_EQ(countRows(rows, "收款记录", {"类别=充值", "金额=" + *c.topUp}), 1);
    }
    EXPECT_EQ(rows.size(), expected) << rows.join('\n').toStdString();
    // The member hears of a card payment on the phone the member file holds.
    EXPECT_EQ(sentNumbers(), card ? QList<QStringList>{{"13800001111"}} : QList<QStringList>{});
}

// With 100 due: card_topped_up starts at 30, so 70 is short, 80 is given and 30 + 80 - 100 leaves
// 10. card_overdrawn is allowed to go to 30 - 100 = -70 without being asked. A missing balance
// counts as nothing, so the whole 100 is short, and paying 100 leaves 0.
const MoneyCase kMoneyCases[] = {
    {"cash", Mode::Cash, 100, false, std::nullopt, "", "", false},
    {"card_with_an_equal_balance", Mode::Card, 100, false, std::nullopt, "", "0", false},
    {"card_topped_up", Mode::Card, 30, false, QStringLiteral("80"), "70", "10", true},
    {"card_overdrawn", Mode::Card, 30, true, std::nullopt, "", "-70", false},
    {"card_without_a_balance", Mode::Card, std::nullopt, false, QStringLiteral("100"), "100", "0",
     true},
};

std::string moneyName(const testing::TestParamInfo<std::tuple<Caller, MoneyCase>>& info) {
    return formAndCase(info.param);
}

// 2 callers × 5 cases gives 10 tests, such as
// MoneyTable.WritesTheRowsOfTheWayToPay/BothForms.ReturnDesk_cash.
INSTANTIATE_TEST_SUITE_P(BothForms, MoneyTable,
                         testing::Combine(testing::Values(Caller::ReturnDesk,
                                                          Caller::DebtSettlement),
                                          testing::ValuesIn(kMoneyCases)),
                         moneyName);

// Items whose sum is not exact in binary, on a card holding exactly that sum: the card
// pays it all and no cash is asked.
TEST_F(DebtPaymentTest, ATotalEqualToTheBalanceInDecimalsNeedsNoTopUp) {
    struct Case {
        const char* name;
        QList<double> totals;
        double balance;
    };
    // In doubles 0.1 + 0.2 is 0.30000000000000004, just above 0.3. A plain comparison would
    // therefore report a shortfall and open the top-up dialog.
    const Case cases[] = {{"9.9 + 8.8", {9.9, 8.8}, 18.7},
                          {"0.1 + 0.2", {0.1, 0.2}, 0.3},
                          {"19.99 × 3", {19.99, 19.99, 19.99}, 59.97}};
    for (Caller caller : {Caller::ReturnDesk, Caller::DebtSettlement}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(CardPayment::profile(caller).cashCategory.toStdString() + " " + c.name);
            // Ids restart at 1 for every case, so earlier rows are cleared to avoid duplicate ids.
            shop.write(QStringLiteral("DELETE FROM \"收衣明细\""));
            QList<int> ids;
            for (int id = 1; id <= c.totals.size(); ++id) {
                addItem(id, c.totals[id - 1], caller == Caller::DebtSettlement);
                ids << id;
            }
            setBalance(c.balance);
            shop.prompt.answerCancel();  // no voucher
            const QStringList before = dumpDatabase(shop.db());
            ASSERT_TRUE(pay(caller, Mode::Card, ids).outcome.done());
            const QStringList rows = changedRows(before, dumpDatabase(shop.db()));
            EXPECT_EQ(countRows(rows, "会员信息", {"会员卡号=M1", "卡内金额=0"}), 1);
            // With no cells every row of the table counts, so 0 means no row of that table was
            // written at all.
            EXPECT_EQ(countRows(rows, "充值记录", {}), 0);
            EXPECT_EQ(countRows(rows, "收款记录", {}), 0);
        }
    }
    // Checked once after all six runs: none of them showed the shortfall dialog.
    EXPECT_TRUE(shop.dialogs.shortfalls.isEmpty());
}

struct Refused {
    const char* name;
    std::function<void(TempShop&)> arrange;
    Mode mode;
    QList<int> ids;
    QString text;  // null: the form's text for an unknown card
};

void PrintTo(const std::tuple<Caller, Refused>& param, std::ostream* os) {
    *os << formAndCase(param);
}

class RefusalTable : public DebtPaymentTest,
                     public testing::WithParamInterface<std::tuple<Caller, Refused>> {};

TEST_P(RefusalTable, WritesNothingAndSendsNothing) {
    const auto& [caller, c] = GetParam();
    addItems(caller);
    QList<DebtPayment::Item> items;
    for (int id : c.ids) items << item(id);
    // arrange runs after the items were read, so the request holds the state seen at search time,
    // and arrange changes the database behind it.
    c.arrange(shop);
    const QStringList before = dumpDatabase(shop.db());
    // The card is "M1" even in cash cases; what is refused comes from arrange and the ids.
    const DebtPayment::Request request{items, c.mode, QStringLiteral("M1"), kDate};
    const DebtPayment::Result result = DebtPayment(*shop.context, caller).save(request);
    EXPECT_FALSE(result.outcome.done());
    EXPECT_TRUE(result.paid.isEmpty());
    // Only the refusal text is shown, so no print question is asked before refusing.
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{c.text.isNull() ? CardPayment::profile(caller).missing : c.text});
    EXPECT_EQ(dumpDatabase(shop.db()), before);
    EXPECT_TRUE(sentNumbers().isEmpty());
}

const Refused kRefusals[] = {
    {"top_up_dialog_closed",
     [](TempShop& shop) {
         // A balance of 30 against 100 due forces the top-up dialog, which is then closed.
         shop.write("UPDATE \"会员信息\" SET \"卡内金额\" = 30");
         shop.dialogs.cancel<QString>();
     },
     Mode::Card,
     {1, 2},
     CardPayment::topUpClosedText()},
    {"nothing_ticked", [](TempShop&) {}, Mode::Cash, {}, DebtPayment::nothingToCollectText()},
    {"an_unknown_card",
     [](TempShop& shop) { shop.write("UPDATE \"会员信息\" SET \"会员卡号\" = 'M2'"); },
     Mode::Card,
     {1},
     QString()},
    {"an_item_paid_since_the_search",
     [](TempShop& shop) {
         shop.write("UPDATE \"收衣明细\" SET \"付款情况\" = '已付款' WHERE \"id\" = 2");
     },
     Mode::Cash,
     {1, 2},
     DebtPayment::changedText("2")},
    {"an_item_cancelled_since_the_search",
     [](TempShop& shop) {
         shop.write("UPDATE \"收衣明细\" SET \"撤单标志\" = '是' WHERE \"id\" = 1");
     },
     Mode::Card,
     {1, 2},
     DebtPayment::changedText("1")},
};

std::string refusalName(const testing::TestParamInfo<std::tuple<Caller, Refused>>& info) {
    return formAndCase(info.param);
}

INSTANTIATE_TEST_SUITE_P(BothForms, RefusalTable,
                         testing::Combine(testing::Values(Caller::ReturnDesk,
                                                          Caller::DebtSettlement),
                                          testing::ValuesIn(kRefusals)),
                         refusalName);

// Both the print and preview paths throw, so the error comes whichever path the payment takes.
class FailingPrinter : public PrintBackend {
  public:
    void print(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
    void preview(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
};

TEST_F(DebtPaymentTest, APrintErrorRollsThePaymentBackAndSendsNothing) {
    addItems(Caller::ReturnDesk);
    FailingPrinter failing;
    shop.context->print = &failing;
    const QStringList before = dumpDatabase(shop.db());
    // OK to the print question and 1 copy, so the payment reaches the printer and hits the throw.
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("1"));
    EXPECT_THROW(pay(Caller::ReturnDesk, Mode::Card), PrintError);
    // An unchanged dump shows the writes already made in the transaction were undone when the
    // print error escaped.
    EXPECT_EQ(dumpDatabase(shop.db()), before);
    EXPECT_EQ(column(1, "付款情况"), QStringLiteral("未付款"));
    EXPECT_TRUE(sentNumbers().isEmpty());
}

TEST_F(DebtPaymentTest, AFailedWriteLeavesEverythingAsItWas) {
    addItems(Caller::DebtSettlement);
    // The trigger aborts only when item 2's payment status is updated. An equal dump afterwards
    // shows that any write made before that update was rolled back too.
    shop.write(
        QStringLiteral("CREATE TRIGGER fail_card BEFORE UPDATE OF \"付款情况\" ON \"收衣明细\" "
                       "WHEN NEW.\"id\" = 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = dumpDatabase(shop.db());
    EXPECT_THROW(pay(Caller::DebtSettlement, Mode::Card), DbError);
    EXPECT_EQ(dumpDatabase(shop.db()), before);
    // The abort must leave the database file sound, not just the rows unchanged.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(sentNumbers().isEmpty());
}

TEST_F(DebtPaymentTest, TheVoucherPrintsAtEveryWidthAndBothMargins) {
    // PDF text is read with pdftotext, so the test cannot check anything without it.
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    addItems(Caller::DebtSettlement);
    int n = 0;
    // Each pair is the width setting and the expected page width in mm; a setting of "80" is
    // expected to give 76 mm paper.
    for (const auto& [width, paper] :
         {std::pair{"58", 58}, std::pair{"76", 76}, std::pair{"80", 76}, std::pair{"120", 120}})
        for (const char* margin : {"4", "2"}) {
            SCOPED_TRACE(std::string(width) + "/" + margin);
            shop.settings->setText(QStringLiteral("宽度"), QString::fromUtf8(width));
            shop.settings->setText(QStringLiteral("左边距"), QString::fromUtf8(margin));
            shop.settings->save();
            // Items are reset to unpaid each round so the same two can be collected again.
            shop.write("UPDATE \"收衣明细\" SET \"付款情况\" = '未付款'");
            // Balance 30, 100 to pay, 80 given: the card keeps 10.
            setBalance(30);
            shop.dialogs.answer(QStringLiteral("80"));
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
            ASSERT_TRUE(pay(Caller::DebtSettlement, Mode::Card).outcome.done());
            // Each round must add exactly one PDF, 8 rounds in all.
            ASSERT_EQ(pdf.files().size(), ++n);
            const QString file = pdf.files().last();
            // Page width is allowed 1 mm of slack.
            EXPECT_NEAR(PrintTools::pdfPageSizeMm(file).width(), paper, 1);
            const QString text = PrintTools::pdfText(file);
            for (const QString& part :
                 {QStringLiteral("洁净洗衣店"), QStringLiteral("补收款凭证"),
                  QStringLiteral("日期:") + DateTexts::shortDate(kDate), QStringLiteral("卡号:M1"),
                  QStringLiteral("姓名:王芳"), QStringLiteral("电话：13800001111"),
                  QStringLiteral("卡内金额：30"), QStringLiteral("补收金额:100"),
                  QStringLiteral("卡内余额:10"), QStringLiteral("谢谢惠顾")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
        }
    // Cash: no card fields, nothing left on a card.
    shop.write("UPDATE \"收衣明细\" SET \"付款情况\" = '未付款'");
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("1"));
    ASSERT_TRUE(pay(Caller::DebtSettlement, Mode::Cash).outcome.done());
    const QString text = PrintTools::pdfText(pdf.files().last());
    // A cash voucher still shows a card balance line, with 0.
    EXPECT_TRUE(text.contains(QStringLiteral("卡内余额:0"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("M1"))) << text.toStdString();
}

TEST_F(DebtPaymentTest, AnEmptyCopiesAnswerPrintsNothingAndThePaymentStands) {
    addItems(Caller::ReturnDesk);
    shop.prompt.answerOk();
    // An empty copies answer is taken as zero copies, not as cancelling the payment.
    shop.prompt.answerInput(QString());
    EXPECT_TRUE(pay(Caller::ReturnDesk, Mode::Cash).outcome.done());
    EXPECT_TRUE(capture.jobs.isEmpty());
    EXPECT_EQ(column(2, "付款情况"), QStringLiteral("已付款"));
}

// Debts: 1 and 2 of M1 (05-01, 05-02), 3 of 李四 (04-30); not debts: 4 open, 5 taken
// but cancelled, 6 taken and paid.
class DebtSearchTest : public DebtFixture {
  protected:
    // Dates differ so that ordering and ranges can be checked; item 3 has no card.
    DebtSearchTest() {
        addItem(1, 60, true, "M1", "王芳", "2026-05-01");
        addItem(2, 40.5, true, "M1", "王芳", "2026-05-02");
        addItem(3, 25, true, "", "李四", "2026-04-30");
        addItem(4, 10, false);
        addItem(5, 10, true, "M1", "王芳", "2026-05-01", "未付款", "是");
        addItem(6, 10, true, "M1", "王芳", "2026-05-01", "已付款");
    }
    // Returns the first cell of each found row, or the refusal text when the search refuses, so
    // both outcomes compare as one list.
    QStringList ids(const DebtSearch::Criteria& criteria) {
        const auto found = DebtSearch(shop.db()).find(criteria);
        QStringList list;
        if (const auto* rows = std::get_if<DebtSearch::Rows>(&found))
            for (const QStringList& row : *rows) list << row.first();
        else
            list << std::get<Refusal>(found).text;
        return list;
    }
};

TEST_F(DebtSearchTest, FindsTheDebtsByDateAndField) {
    using Field = DebtSearch::Field;
    struct Case {
        const char* name;
        DebtSearch::Criteria criteria;
        QStringList ids;
    };
    const QDate may1(2026, 5, 1);
    const QDate may2(2026, 5, 2);
    // In each criteria, a first flag of false turns the date range on and a fourth flag of false
    // turns the field condition on. The default finds every debt oldest first: 3 (04-30), 1, 2.
    // Items 4, 5 and 6 are never found.
    const QList<Case> cases = {
        {"every debt, oldest first", {}, {"3", "1", "2"}},
        {"a date range, both ends included",
         {false, may1, may2, true, Field::Card, {}},
         {"1", "2"}},
        {"one day", {false, may2, may2, true, Field::Card, {}}, {"2"}},
        {"by card", {true, {}, {}, false, Field::Card, "M1"}, {"1", "2"}},
        {"by name", {true, {}, {}, false, Field::Name, "李四"}, {"3"}},
        {"by phone", {true, {}, {}, false, Field::Phone, "13900000000"}, {"3", "1", "2"}},
        {"by receipt number, trimmed",
         {true, {}, {}, false, Field::ReceiptNumber, " 1002 "},
         {"2"}},
        {"a receipt number that is not a number",
         {true, {}, {}, false, Field::ReceiptNumber, "1002'"},
         {}},
        {"date and card", {false, may2, may2, false, Field::Card, "M1"}, {"2"}},
        {"an empty value",
         {true, {}, {}, false, Field::Name, ""},
         {"请输入检索信息后再进行检索！"}},
        {"an empty value without a field condition",
         {true, {}, {}, true, Field::Name, ""},
         {"3", "1", "2"}},
    };
    // Each case runs on the same six items; SCOPED_TRACE names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(c.criteria), c.ids);
    }
}

TEST_F(DebtSearchTest, ShowsTheCellsAsTheListDoes) {
    DebtSearch::Criteria criteria;
    criteria.allFields = false;
    criteria.field = DebtSearch::Field::ReceiptNumber;
    criteria.value = QStringLiteral("1002");
    // Searching receipt number 1002 finds only item 2.
    const auto rows = std::get<DebtSearch::Rows>(DebtSearch(shop.db()).find(criteria));
    ASSERT_EQ(rows.size(), 1);
    const QStringList& row = rows.first();
    ASSERT_EQ(row.size(), DebtSearch::columns().size());
    EXPECT_EQ(row[1], "1002");
    EXPECT_EQ(row[DebtSearch::kTotal], "40.5");
    // Cells 12, 14 and 15 hold the quantity, receipt date and time exactly as addItem wrote them.
    EXPECT_EQ(row[12], "1");
    EXPECT_EQ(row[14], "2026-05-02");
    EXPECT_EQ(row[15], "09:05:07");
    EXPECT_EQ(row[DebtSearch::kPaid], "未付款");
}

}  // namespace
