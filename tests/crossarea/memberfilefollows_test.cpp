// An open member file reads its members again after every save that moves a member's
// balance or points, whichever window made it.
#include <gtest/gtest.h>

#include <functional>

#include "goods/records/goodsreturn.h"
#include "goods/sale/goodssale.h"
#include "goods/sale/salecounter.h"
#include "members/records/xinhuiyuanfrm.h"
#include "members/sms/membersmsdialogs.h"
#include "orders/debts/debtpayment.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivingsave.h"
#include "platform/print/captureprintbackend.h"
#include "platform/ui/footergrid.h"
#include "support/tempshop.h"

namespace {

// Member M1 with 100 on the card and 5 points, one point per 10 yuan, goods G1 at 10,
// no card password, tickets to a capture backend.
class FollowShop : public TempShop {
  public:
    // Each save below starts from this state, so every expected footer is measured against balance
    // 100 and 5 points.
    FollowShop() {
        write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"折扣\", "
            "\"卡内金额\", \"积分\") VALUES ('M1', '王芳', '13800001111', 10, 100, 5)"));
        write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
        write(
            QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", "
                           "\"进价\", \"售价\", \"数量\") VALUES ('G1', '毛巾', '条', 3, 10, 5)"));
        for (const char* key : {"拍照", "需要密码", "预览"})
            settings->setText(QString::fromUtf8(key), QStringLiteral("否"));
        settings->save();
        // context->print points at the member capture, so printing through the context reaches a
        // backend the shop owns.
        context->print = &capture;
        // The vouchers and tickets ask inside their transactions.
        prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
        for (const auto caller :
             {CardPayment::Caller::ReturnDesk, CardPayment::Caller::DebtSettlement})
            prompt.allowPrintInTransaction(DebtPayment::printQuestion(caller));
    }
    CapturePrintBackend capture;
};

struct MoneySave {
    const char* name;
    std::function<void(FollowShop&)> run;
    // The footer texts expected after the save: column 8 holds the balance and column 9 the
    // points.
    const char* balance;  // the member file's footer after the save
    const char* points;
};

}  // namespace

TEST(MemberFile, FollowsEverySaveThatMovesABalanceOrPoints) {
    const MoneySave saves[] = {
        {"receiving a member's paid order",
         [](FollowShop& shop) {
             // The order costs 20, so the expected footers are 100 − 20 = 80 for the balance and,
             // at one point per 10 yuan, 5 + 2 = 7 points.
             ReceivingDesk desk(*shop.context);
             desk.reset();
             desk.customer().card = QStringLiteral("M1");
             desk.enterCard();
             desk.entry().service = QStringLiteral("干洗");
             desk.entry().item = QStringLiteral("西服");
             desk.entry().price = QStringLiteral("20");
             desk.addLine();
             shop.dialogs.answer(true);
             shop.prompt.answerCancel();
             ASSERT_TRUE(ReceivingSave(*shop.context, desk).run().outcome.done());
         },
         "80", "7"},
        {"collecting a debt from the card",
         [](FollowShop& shop) {
             // An unpaid 30 order for M1. Paying it from the card is expected to give 100 − 30 =
             // 70, with points staying at 5.
             shop.write(QStringLiteral(
                 "INSERT INTO \"收衣明细\" (\"id\", \"会员卡号\", \"总价格\", \"付款情况\", "
                 "\"撤单标志\", \"取走\") VALUES (50, 'M1', 30, '未付款', '否', 1)"));
             DebtPayment::Request request;
             request.items = {{QStringLiteral("50"), 30}};
             request.mode = DebtPayment::Mode::Card;
             request.card = QStringLiteral("M1");
             request.date = shop.clock.today();
             shop.prompt.answerCancel();
             ASSERT_TRUE(DebtPayment(*shop.context, CardPayment::Caller::DebtSettlement)
                             .save(request)
                             .outcome.done());
         },
         "70", "5"},
        {"selling goods to a member",
         [](FollowShop& shop) {
             // Two G1 at 10 come to 20, so the expected footers are 80 and 5 + 2 = 7.
             SaleCounter counter;
             counter.card = QStringLiteral("M1");
             counter.name = QStringLiteral("王芳");
             counter.discount = QStringLiteral("10");
             counter.lines[0] = {QStringLiteral("G1"), QStringLiteral("毛巾"),
                                 QStringLiteral("条"), QStringLiteral("5"),
                                 QStringLiteral("10"), QStringLiteral("2"),
                                 QStringLiteral("20"), QString()};
             shop.prompt.answerCancel();
             ASSERT_TRUE(GoodsSale(*shop.context, counter).run().outcome.done());
         },
         "80", "7"},
        {"taking back a member's goods",
         [](FollowShop& shop) {
             // A recorded 20 card sale to M1. Taking it back is expected to give 100 + 20 = 120,
             // with points dropping from 5 to 3.
             shop.write(QStringLiteral(
                 "INSERT INTO \"商品销售记录\" (\"id\", \"编号\", \"商品编号\", \"数量\", "
                 "\"付款方式\", \"折后金额\", \"备注1\", \"会员卡号\", \"会员姓名\") VALUES "
                 "(7, '0000000001', 'G1', 1, '会员', 20, '2', 'M1', '王芳')"));
             // Three OK answers, queued for the return's questions before it runs.
             for (int question = 0; question < 3; ++question) shop.prompt.answerOk();
             ASSERT_TRUE(GoodsReturn(*shop.context).run(7).done());
         },
         "120", "3"},
    };
    for (const MoneySave& save : saves) {
        SCOPED_TRACE(save.name);
        // A fresh shop and member file for each save, so the footers start at 100 and 5 every
        // time.
        FollowShop shop;
        Txinhuiyuan file(*shop.context, Txinhuiyuan::menuCaption(), {});
        file.show();
        FooterGrid* members = file.grid();
        ASSERT_EQ(members->footerText(8), QStringLiteral("100"));
        ASSERT_EQ(members->footerText(9), QStringLiteral("5"));

        save.run(shop);
        // The file is never told to re-read, so matching footers show that it followed the save on
        // its own.
        EXPECT_EQ(members->footerText(8), QString::fromUtf8(save.balance));
        EXPECT_EQ(members->footerText(9), QString::fromUtf8(save.points));
        // Row 0's balance must agree with the footer as well as the footer total.
        EXPECT_EQ(members->value(0, QStringLiteral("卡内金额")).toDouble(),
                  QString::fromUtf8(save.balance).toDouble());
    }
}
