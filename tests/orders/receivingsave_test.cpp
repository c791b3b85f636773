/*
 * Exercises ReceivingSave, which turns what a ReceivingDesk holds into order, detail, tag, card,
 * points, cash and top-up rows and then empties the desk. SaveTest builds the shop, and each test
 * fills the desk through member or walkIn and addLine. It then scripts the dialog and prompt
 * answers, runs the save and reads rows back with scalar, line, rows and tagState. Refusals must
 * leave the database untouched. A database fault at any statement or at commit must roll
 * everything back and leave the desk as it was. A print failure comes after the order is stored.
 */
#include "orders/receiving/receivingsave.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "orders/receiving/receivingdesk.h"
#include "platform/db/dberror.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/printerror.h"
#include "shell/shopfixture.h"
#include "support/tempshop.h"

namespace {

using Col = ReceivingLines::Column;
using Kind = ReceivingDesk::CustomerKind;

// A shop with one member M1 (balance 100, points 5, no password asked), tags A01 to
// A03 free, one point per 10 yuan, no camera, and a desk just shown.
class SaveTest : public ::testing::Test {
  public:
    SaveTest() {
        // keepBooks runs before the member and tags are inserted, and desk.reset runs last, so the
        // desk starts from these rows and settings.
        shop.keepBooks();
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"折扣\", "
            "\"卡内金额\", \"积分\") VALUES ('M1', '王芳', '13800001111', 10, 100, 5)"));
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
        for (const char* tag : {"A01", "A02", "A03"})
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                                      "VALUES (?, 0, 0)"),
                       {QString::fromLatin1(tag)});
        setKey("拍照", "否");
        setKey("需要密码", "否");
        setKey("预览", "否");
        // Tickets go to the capture backend, whose jobs the print tests count.
        shop.context->print = &capture;
        desk.reset();
    }

    // Each key is saved at once. A failed save stops the helper through ASSERT_TRUE, because a
    // missing setting would make later expectations meaningless.
    void setKey(const char* key, const char* value) {
        shop.settings->setText(QString::fromUtf8(key), QString::fromUtf8(value));
        ASSERT_TRUE(shop.settings->save());
    }
    void member() {
        desk.customer().card = QStringLiteral("M1");
        // enterCard must answer Edit16 for the card lookup of M1 to have gone through.
        ASSERT_EQ(desk.enterCard(), QStringLiteral("Edit16"));
    }
    void walkIn() {
        desk.setCustomerKind(Kind::WalkIn);
        desk.customer().walkInName = QStringLiteral("李雷");
        desk.customer().walkInPhone = QStringLiteral("139");
    }
    // Colour 黑 and remarks 污渍 end up in the stored line text. The tag defaults to empty, so such a
    // line reserves no tag.
    void addLine(const char* item, const char* price, const char* tag = "") {
        desk.entry().service = QStringLiteral("干洗");
        desk.entry().item = QString::fromUtf8(item);
        desk.entry().price = QString::fromUtf8(price);
        desk.entry().tag = QString::fromUtf8(tag);
        desk.entry().colour = QStringLiteral("黑");
        desk.entry().remarks = QStringLiteral("污渍");
        desk.addLine();
    }
    // Confirms the order and declines the ticket.
    ReceivingSave::Result save(bool print = false) {
        // The yes answers the order confirmation. With print, the ticket prompt gets OK and its
        // input gets 1; otherwise the prompt is cancelled.
        shop.dialogs.answer(true);
        if (print) {
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
        } else {
            shop.prompt.answerCancel();
        }
        return ReceivingSave(*shop.context, desk).run();
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        return shop.db().scalar(sql, values);
    }
    // Reads one column of the detail row whose 打印序号 is printNumber, 1 being the first line of the
    // order.
    QVariant line(const char* column, int printNumber = 1) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"收衣明细\" WHERE \"打印序号\" = ?")
                          .arg(QString::fromUtf8(column)),
                      {printNumber});
    }
    QPair<int, int> tagState(const char* tag) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"状态1\", \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = ?"),
            {QString::fromLatin1(tag)});
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt()};
    }
    // The where text is spliced in as SQL, and the default 1 counts every row.
    int rows(const char* table, const QString& where = QStringLiteral("1")) {
        return scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2")
                          .arg(QString::fromUtf8(table), where))
            .toInt();
    }

    TempShop shop;
    CapturePrintBackend capture;
    ReceivingDesk desk{*shop.context};
};

TEST_F(SaveTest, MemberPayingForThreeLines) {
    // Balance 100 pays the total of 60, leaving 40. Points grow from 5 by 60 / 10 = 6 to 11, and
    // no cash row is written because the card pays.
    member();
    addLine("西服", "20", "A01");
    addLine("衬衫", "10", "A02");
    addLine("大衣", "30");
    ASSERT_EQ(desk.total(), QStringLiteral("60"));
    const QString receipt = desk.receiptNumber();
    const ReceivingSave::Result result = save();
    ASSERT_TRUE(result.outcome.done());
    EXPECT_EQ(result.focus, QStringLiteral("Edit1"));

    EXPECT_EQ(scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(), 40);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"积分\" FROM \"会员信息\"")).toDouble(), 11);
    EXPECT_EQ(rows("流水记录", QStringLiteral("\"增减原因\" = '收件积分' AND \"增减积分\" = 6")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"说明\" || '/' || \"收衣单号\" FROM \"会员刷卡记录\""))
                  .toString(),
              QStringLiteral("刷卡收件:3件。/%1").arg(receipt));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"总金额\" FROM \"会员刷卡记录\"")).toDouble(), 60);
    EXPECT_EQ(rows("收款记录"), 0);
    EXPECT_EQ(rows("收衣单", QStringLiteral("\"收衣单号\" = %1").arg(receipt)), 1);
    EXPECT_EQ(rows("收衣明细", QStringLiteral("\"收衣单号\" = %1").arg(receipt)), 3);
    EXPECT_EQ(line("打印", 1).toString(),
              QStringLiteral("1：服务：干洗；颜色：黑；瑕疵：污渍；牌号：A01；折扣：10。"));
    EXPECT_EQ(line("打印", 3).toString(),
              QStringLiteral("3：服务：干洗；颜色：黑；瑕疵：污渍；折扣：10。"));
    EXPECT_EQ(line("付款卡号").toString(), QStringLiteral("M1"));
    EXPECT_EQ(line("付款姓名").toString(), QStringLiteral("王芳"));
    // 备注5 holds the balance after the save (40) and 备注4 the order total (60).
    EXPECT_EQ(line("备注5").toString(), QStringLiteral("40"));
    EXPECT_EQ(line("备注4").toString(), QStringLiteral("60"));
    EXPECT_EQ(line("顾客类型").toString(), QStringLiteral("会员"));
    EXPECT_EQ(line("联系电话").toString(), QStringLiteral("13800001111"));
    EXPECT_EQ(line("总折前价格", 3).toDouble(), 30);
    EXPECT_EQ(line("取走").toInt(), 0);
    EXPECT_TRUE(line("取衣日期").isNull());
    EXPECT_EQ(line("备注2").toString(), QStringLiteral("未转出"));
    // The first line's serial equals the third's: all lines of one order share a serial.
    EXPECT_EQ(line("流水号").toString(),
              rows("收衣明细") ? line("流水号", 3).toString() : QString());
    // Both tagged lines leave their tags at state (1, 1), while the untagged third line touches no
    // tag.
    EXPECT_EQ(tagState("A01"), qMakePair(1, 1));
    EXPECT_EQ(tagState("A02"), qMakePair(1, 1));
    // The clipboard gets a text that begins with the receipt number and the first line's fields.
    EXPECT_TRUE(shop.desktop.clipboard.startsWith(
        QStringLiteral(
            "单号:%1，服务项目：干洗，瑕疵：污渍，折前价：20，折扣：10，折后价：20，数量："
            "1，价格：20，服务项目：干洗")
            .arg(receipt)));

    // The desk is empty and shows the next numbers; the kind stays.
    EXPECT_TRUE(desk.lines().isEmpty(0));
    EXPECT_TRUE(desk.customer().card.isEmpty());
    // The next receipt number shown is the saved one plus one.
    EXPECT_EQ(desk.receiptNumber(), QString::number(receipt.toLongLong() + 1));
}

// Lines whose sum is not exact in binary, on a card holding exactly that sum: the card
// pays it all and no cash is asked.
TEST_F(SaveTest, ATotalEqualToTheBalanceInDecimalsNeedsNoTopUp) {
    struct Case {
        const char* name;
        std::vector<const char*> prices;
        double balance;
    };
    // In double arithmetic 0.1 + 0.2 lands just above 0.3, so comparing raw sums to the balance
    // would see a tiny shortfall. The card must still pay exactly, ending at 0.
    const Case cases[] = {{"9.9 + 8.8", {"9.9", "8.8"}, 18.7},
                          {"0.1 + 0.2", {"0.1", "0.2"}, 0.3},
                          {"19.99 × 3", {"19.99", "19.99", "19.99"}, 59.97}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The balance is set again for each case because the previous case drained it to 0.
        shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ?"), {c.balance});
        desk.reset();
        member();
        for (const char* price : c.prices) addLine("衬衫", price);
        ASSERT_TRUE(save().outcome.done());
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(), 0);
        EXPECT_EQ(line("备注5").toString(), QStringLiteral("0"));
    }
    // None of the cases opened a shortfall dialog or wrote a top-up or cash row.
    EXPECT_TRUE(shop.dialogs.shortfalls.isEmpty());
    EXPECT_EQ(rows("充值记录"), 0);
    EXPECT_EQ(rows("收款记录"), 0);
}

// The customer and payment variants, each row checked where it differs.
// A line total is the price method on the product as its cell shows it: 5.1 x 50 is
// 255 whatever the double below it, and a half rounds up however large the total, under
// each method, whether the line was added so or its discount and quantity typed into
// the grid; the cash taken and the row stored are that total.
TEST_F(SaveTest, ThePriceMethodActsOnTheTotalAsShown) {
    struct Case {
        const char* price;
        const char* discount;
        const char* quantity;
        const char* truncated;  // 削去
        const char* rounded;    // 四舍五入
        const char* exact;      // 正常
    };
    // Discount 10 leaves the price whole. For example, 5 at discount 9 for 1 piece is 4.5, which
    // truncation makes 4, rounding makes 5 and the exact method keeps. 524288.25 × 2 = 1048576.5
    // rounds up to 1048577.
    const Case cases[] = {
        {"6", "8.5", "50", "255", "255", "255"},
        {"10", "9.2", "25", "230", "230", "230"},
        {"8.2", "10", "15", "123", "123", "123"},
        {"4.1", "10", "30", "123", "123", "123"},
        {"68", "9.5", "15", "969", "969", "969"},
        {"2", "7", "45", "63", "63", "63"},
        {"12.5", "8.5", "2", "21", "21", "21.25"},
        {"5", "9", "1", "4", "5", "4.5"},
        {"3.3", "10", "3", "9", "10", "9.9"},
        {"524288.25", "10", "2", "1048576", "1048577", "1048576.5"},
    };
    for (const Case& c : cases) {
        for (const auto& [method, expected] :
             {std::pair{"削去", c.truncated}, std::pair{"四舍五入", c.rounded},
              std::pair{"正常", c.exact}}) {
            SCOPED_TRACE(std::string(c.price) + " x " + c.discount + " x " + c.quantity + " " +
                         method);
            setKey("价格方式", method);
            shop.write(QStringLiteral("DELETE FROM \"收衣明细\""));
            shop.write(QStringLiteral("DELETE FROM \"收款记录\""));
            desk.reset();
            walkIn();
            desk.entry().discount = QString::fromUtf8(c.discount);
            desk.entry().quantity = QString::fromUtf8(c.quantity);
            addLine("床单", c.price);
            EXPECT_EQ(desk.lines().cell(0, Col::Total), QString::fromUtf8(expected));
            // The same line typed into the grid: discount 10 and one piece, then changed.
            desk.entry().discount = QStringLiteral("10");
            desk.entry().quantity = QStringLiteral("1");
            addLine("床单", c.price);
            // Discount is edited before quantity on row 1, and the total must still match the line
            // added with both values at once.
            desk.editCell(1, Col::Discount, QString::fromUtf8(c.discount));
            desk.editCell(1, Col::Quantity, QString::fromUtf8(c.quantity));
            EXPECT_EQ(desk.lines().cell(1, Col::Total), QString::fromUtf8(expected));

            ASSERT_TRUE(save().outcome.done());
            const double total = QString::fromUtf8(expected).toDouble();
            EXPECT_EQ(line("总价格", 1).toDouble(), total);
            EXPECT_EQ(line("总价格", 2).toDouble(), total);
            // The walk-in pays both lines in one cash row. The sum of two doubles is compared with
            // EXPECT_DOUBLE_EQ.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT \"金额\" FROM \"收款记录\"")).toDouble(),
                             2 * total);
        }
    }
}

TEST_F(SaveTest, UnpaidMemberAndWalkIns) {
    struct Case {
        const char* name;
        bool member;
        bool paid;
        int cardPayments, cashRows, ledgerRows;
        const char* balance;  // 会员信息 after the save
        const char* remark5;
        const char* payerCard;
    };
    // An unpaid member is not charged and keeps balance 100, yet one ledger row is written. A
    // paying walk-in writes a cash row and sees a change dialog of 25. An unpaid walk-in writes
    // neither.
    const Case cases[] = {
        {"member unpaid", true, false, 0, 0, 1, "100", "100", ""},
        {"walk-in paid", false, true, 0, 1, 0, "100", "0", "现金"},
        {"walk-in unpaid", false, false, 0, 0, 0, "100", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.write(QStringLiteral("DELETE FROM \"收衣明细\""));
        shop.write(QStringLiteral("DELETE FROM \"流水记录\""));
        shop.write(QStringLiteral("DELETE FROM \"收款记录\""));
        // The change dialogs are cleared so that each case sees only its own.
        shop.dialogs.changeShown.clear();
        desk.reset();
        if (c.member)
            member();
        else
            walkIn();
        addLine("西服", "25");
        desk.setPaid(c.paid);
        ASSERT_TRUE(save().outcome.done());
        EXPECT_EQ(rows("会员刷卡记录"), c.cardPayments);
        EXPECT_EQ(rows("收款记录", QStringLiteral("\"类别\" = '现金' AND \"金额\" = 25 AND "
                                                  "\"姓名\" = '李雷' AND \"卡号\" IS NULL")),
                  c.cashRows);
        EXPECT_EQ(rows("流水记录"), c.ledgerRows);
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toString(),
                  QString::fromUtf8(c.balance));
        EXPECT_EQ(line("备注5").toString(), QString::fromUtf8(c.remark5));
        EXPECT_EQ(line("付款卡号").toString(), QString::fromUtf8(c.payerCard));
        EXPECT_EQ(line("付款情况").toString(),
                  c.paid ? QStringLiteral("已付款") : QStringLiteral("未付款"));
        // A member's 25 yuan line earns 25 / 10 = 2.5 points.
        EXPECT_EQ(line("优惠").toDouble(), c.member ? 2.5 : 0);  // points for members only
        EXPECT_EQ(shop.dialogs.changeShown,
                  !c.member && c.paid ? QStringList{QStringLiteral("25")} : QStringList{});
        if (!c.member) {
            EXPECT_EQ(line("顾客姓名").toString(), QStringLiteral("李雷"));
            EXPECT_EQ(
                rows("散客", QStringLiteral("\"顾客姓名\" = '李雷' AND \"联系电话\" = '139'")), 1);
            EXPECT_EQ(line("顾客类型").toString(), QStringLiteral("散客"));
            // A walk-in's line still gets a non-null 会员卡号.
            EXPECT_FALSE(line("会员卡号").isNull());
        }
    }
    // The unpaid member still earned the points of both saves' lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"积分\" FROM \"会员信息\"")).toDouble(), 7.5);
}

TEST_F(SaveTest, InstantPickupFreesItsTagUnlessAnotherOpenItemHangsOnIt) {
    // A01 also carries an open item of an earlier order.
    shop.write(
        QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"衣架\", \"取走\", "
                       "\"撤单标志\") VALUES (1, 1, 'A01', 0, '否')"));
    shop.write(
        QStringLiteral("UPDATE \"鞋牌\" SET \"状态1\" = 1, \"状态2\" = 1 WHERE \"鞋牌\" = 'A01'"));
    desk.reset();
    walkIn();
    desk.setInstantPickup(true);
    addLine("西服", "20", "A01");
    addLine("衬衫", "10", "A02");
    desk.setInstantPickup(true);
    desk.setReceivingDate(QDate(2026, 12, 10));
    ASSERT_TRUE(save().outcome.done());
    // A01 stays reserved for the earlier order while A02, used only by this order, goes back to
    // (0, 0).
    EXPECT_EQ(tagState("A01"), qMakePair(1, 1));
    EXPECT_EQ(tagState("A02"), qMakePair(0, 0));
    EXPECT_EQ(line("取走", 2).toInt(), 1);
    // The pickup date and expected pickup date are the receiving date set on the desk, and the
    // current operator is recorded as the pickup clerk.
    EXPECT_EQ(line("取衣日期", 2).toString(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(line("预计取衣时间", 2).toString(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(line("取衣经手人", 2).toString(), shop.session.operatorCode());
    EXPECT_FALSE(line("取衣时间", 2).toString().isEmpty());
}

TEST_F(SaveTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(SaveTest&)> set;
        const char* message;  // "" for a quiet stop
        bool confirms;        // the confirmation is reached
        int currentRow;
    };
    auto setCell = [](int row, int column, const char* text) {
        return [=](SaveTest& t) { t.desk.lines().setCell(row, column, QString::fromUtf8(text)); };
    };
    // currentRow is the grid row the form should go to, with -1 for none. The first five cases are
    // refused before the confirmation; the last three reach it.
    const Case cases[] = {
        {"quantity empty", setCell(1, Col::Quantity, ""), "请将收件单表格填写完整！", false, 1},
        {"price not a number", setCell(1, Col::ListPrice, "1O"), "请将收件单表格填写完整！", false,
         1},
        {"points not a number", setCell(0, Col::Points, "x"), "请将收件单表格填写完整！", false, 0},
        {"empty table", [](SaveTest& t) { t.desk.lines().clear(); },
         // clang-format off
         "对不起！收件单表格里没有任何内容，空表不能保存！填写或选择物品详细信息后，请点“添加到收件单”！",
         // clang-format on
         false, -1},
        {"instant unpaid",
         [](SaveTest& t) {
             t.desk.setInstantPickup(true);
             t.desk.setPaid(false);
         },
         "对不起！即时取件不允许欠款！", false, -1},
        {"not confirmed", [](SaveTest& t) { t.shop.dialogs.answer(false); }, "", true, -1},
        {"lost card",
         [](SaveTest& t) {
             t.shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\") VALUES ('M1')"));
         },
         "此卡号已经挂失，不能使用!", true, -1},
        {"empty card", [](SaveTest& t) { t.desk.customer().card = QStringLiteral("  "); },
         "会员消费请刷卡或输入正确的卡号后回车！", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desk.reset();
        member();
        addLine("西服", "20", "A01");
        addLine("衬衫", "10");
        shop.prompt.clear();
        // The not-confirmed case queues its own no answer in set, so the loop must not queue a yes
        // for it.
        const bool answered = QString::fromUtf8(c.name) == QStringLiteral("not confirmed");
        c.set(*this);
        // The snapshot is taken after set, so the lost-card row is part of it and only the save's
        // own writes would show up as a difference.
        const QStringList before = dumpDatabase(shop.db());
        // A yes is queued only for cases that reach the confirmation, so every queued answer is
        // used, as expectAllAnswered then checks.
        if (c.confirms && !answered) shop.dialogs.answer(true);
        const ReceivingSave::Result result = ReceivingSave(*shop.context, desk).run();
        EXPECT_FALSE(result.outcome.done());
        EXPECT_EQ(result.currentRow, c.currentRow);
        EXPECT_EQ(shop.prompt.texts(),
                  *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(dumpDatabase(shop.db()), before);
        EXPECT_TRUE(shop.desktop.clipboard.isEmpty());
        shop.dialogs.expectAllAnswered();
        // The lost-card row is removed so that it cannot refuse the next case.
        shop.write(QStringLiteral("DELETE FROM \"挂失记录\""));
    }
}

// The save's checks only read the desk: a refused card comes back as what the desk
// shows, which the form puts on it.
TEST_F(SaveTest, ARefusedCardIsShownByTheFormNotWrittenByTheSave) {
    member();
    addLine("西服", "20");
    shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\") VALUES ('M1')"));
    shop.dialogs.answer(true);
    // The card is refused as lost after the confirmation.
    const ReceivingSave::Result result = ReceivingSave(*shop.context, desk).run();
    ASSERT_FALSE(result.outcome.done());
    // The refusal leaves the desk's card and name in place, and only result.view.show clears them.
    EXPECT_EQ(desk.customer().card, QStringLiteral("M1"));
    EXPECT_EQ(desk.customer().name, QStringLiteral("王芳"));
    result.view.show(desk);
    EXPECT_TRUE(desk.customer().card.isEmpty());
    EXPECT_TRUE(desk.customer().name.isEmpty());
}

// A fault at each statement of the save, and at the commit, leaves the shop and the
// desk as they were.
TEST_F(SaveTest, AFaultAnywhereRollsEverythingBack) {
    struct Fault {
        const char* table;
        const char* event;
    };
    // Each table gets a trigger that aborts its first matching statement. The commit case instead
    // uses a deferred foreign key that fails only at COMMIT.
    const Fault faults[] = {
        {"会员信息", "UPDATE"},     {"流水记录", "INSERT"}, {"收衣单", "INSERT"},
        {"鞋牌", "UPDATE"},         {"收衣明细", "INSERT"}, {"散客", "INSERT"},
        {"会员刷卡记录", "INSERT"}, {"commit", ""},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.table);
        desk.reset();
        member();
        addLine("西服", "20", "A01");
        addLine("衬衫", "10", "A02");
        // Removing row 1 after adding it is the only way A02 gets reserved and then left for the
        // save to free, so even the tag UPDATE fault runs after the detail work starts.
        desk.lines().removeRow(1);  // A02 stays reserved for the save to free
        const QString receipt = desk.receiptNumber();
        const QStringList before = dumpDatabase(shop.db());
        if (QString::fromUtf8(f.table) == QStringLiteral("commit")) {
            // The child row points at a parent id 42 that never exists. SQLite checks a deferred
            // key only at commit, so every statement succeeds and the commit fails.
            shop.db().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            shop.write(QStringLiteral("CREATE TABLE fk_parent (id INTEGER PRIMARY KEY)"));
            shop.write(QStringLiteral(
                "CREATE TABLE fk_child (p INTEGER REFERENCES fk_parent(id) DEFERRABLE "
                "INITIALLY DEFERRED)"));
            shop.write(
                QStringLiteral("CREATE TRIGGER fault AFTER INSERT ON \"收衣单\" BEGIN "
                               "INSERT INTO fk_child VALUES (42); END"));
        } else {
            shop.write(QStringLiteral("CREATE TRIGGER fault BEFORE %1 ON \"%2\" BEGIN SELECT "
                                      "RAISE(ABORT, 'fault'); END")
                           .arg(QString::fromLatin1(f.event), QString::fromUtf8(f.table)));
        }
        // This snapshot includes the trigger and tables just made, so the rollback is compared
        // against the database as the save found it.
        const QStringList withTrigger = dumpDatabase(shop.db());
        shop.dialogs.answer(true);
        EXPECT_THROW(ReceivingSave(*shop.context, desk).run(), DbError);
        EXPECT_EQ(dumpDatabase(shop.db()), withTrigger);
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        // The desk keeps its receipt number, card and tags after the throw, so the same order
        // could be saved again.
        EXPECT_EQ(desk.receiptNumber(), receipt);
        EXPECT_EQ(desk.customer().card, QStringLiteral("M1"));
        EXPECT_EQ(desk.lines().cell(0, Col::Tag), QStringLiteral("A01"));
        EXPECT_TRUE(shop.desktop.clipboard.isEmpty());
        shop.write(QStringLiteral("DROP TRIGGER fault"));
        if (QString::fromUtf8(f.table) == QStringLiteral("commit")) {
            shop.db().exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
            shop.write(QStringLiteral("DROP TABLE fk_child"));
            shop.write(QStringLiteral("DROP TABLE fk_parent"));
        }
        // Dropping the fault objects must give back exactly the database before the case.
        EXPECT_EQ(dumpDatabase(shop.db()), before);
    }
    // The rolled-back numbers are taken by the next save.
    desk.reset();
    walkIn();
    addLine("西服", "20");
    // After the rollbacks no receipt number was used up, so the walk-in's order takes the number
    // the faulted saves had drawn.
    const QString receipt = desk.receiptNumber();
    ASSERT_TRUE(save().outcome.done());
    EXPECT_EQ(rows("收衣单", QStringLiteral("\"收衣单号\" = %1").arg(receipt)), 1);
}

TEST_F(SaveTest, ShortBalanceTakesATopUpUnlessOverdraftIsAllowed) {
    // 消费发 = 1 is the setting under which the result carries a text notice.
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 30"));
    shop.write(QStringLiteral("UPDATE \"短信设置\" SET \"消费发\" = 1"));
    desk.reset();
    member();
    addLine("大衣", "100");
    shop.dialogs.answer(true);
    // The shortfall of 100 - 30 = 70 is answered with a top-up of 80, so the card ends at 30 + 80
    // - 100 = 10 and the points at 5 + 10 = 15.
    shop.dialogs.answer(QStringLiteral("80"));
    shop.prompt.answerCancel();
    const ReceivingSave::Result result = ReceivingSave(*shop.context, desk).run();
    ASSERT_TRUE(result.outcome.done());
    EXPECT_EQ(shop.dialogs.shortfalls, QStringList{QStringLiteral("70")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(), 10);
    EXPECT_EQ(line("备注5").toString(), QStringLiteral("10"));
    EXPECT_EQ(rows("充值记录", QStringLiteral("\"充值金额\" = 80 AND \"实收金额\" = 80")), 1);
    EXPECT_EQ(rows("收款记录", QStringLiteral("\"类别\" = '充值' AND \"金额\" = 80")), 1);
    EXPECT_EQ(rows("会员刷卡记录", QStringLiteral("\"总金额\" = 100")), 1);
    // The notice goes to the member's own phone with the figures after the save.
    ASSERT_TRUE(result.notice.has_value());
    EXPECT_EQ(result.notice->phone, QStringLiteral("13800001111"));
    EXPECT_TRUE(result.notice->text.contains(QStringLiteral("卡内余额：10元！现有积分：15分")))
        << result.notice->text.toStdString();

    // With overdraft allowed, the second order of 100 takes the card from 10 to -90 without
    // another shortfall dialog.
    setKey("透支", "是");
    member();
    addLine("大衣", "100");
    ASSERT_TRUE(save().outcome.done());
    EXPECT_EQ(shop.dialogs.shortfalls.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(), -90);
    // Each detail row keeps the balance after its own save: 10 on the first order's row and -90 on
    // the newest.
    EXPECT_EQ(line("备注5", 1).toString(), QStringLiteral("10"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"备注5\" FROM \"收衣明细\" ORDER BY \"id\" DESC"))
                  .toString(),
              QStringLiteral("-90"));
}

TEST_F(SaveTest, NextNumberAfterADeclinedOrFailedPrint) {
    walkIn();
    addLine("西服", "20");
    ASSERT_TRUE(save(false).outcome.done());
    EXPECT_EQ(desk.receiptNumber(), QStringLiteral("2"));

    walkIn();
    addLine("西服", "20");
    shop.context->print = nullptr;  // the printer is gone
    // With no print backend the save throws PrintError, yet the order is already stored and the
    // desk has moved on to number 3.
    EXPECT_THROW(save(true), PrintError);
    EXPECT_EQ(rows("收衣单"), 2);
    EXPECT_EQ(desk.receiptNumber(), QStringLiteral("3"));

    shop.context->print = &capture;
    walkIn();
    addLine("西服", "20");
    // A confirmed print sends exactly one job to the capture backend.
    ASSERT_TRUE(save(true).outcome.done());
    EXPECT_EQ(capture.jobs.size(), 1);
    EXPECT_EQ(desk.receiptNumber(), QStringLiteral("4"));
}

TEST_F(SaveTest, WideTicketLeavesServiceAndTagOutOfTheLineText) {
    setKey("宽度", "120");
    setKey("收颜色", "否");
    member();
    addLine("西服", "20", "A01");
    desk.lines().setCell(0, Col::Accessories, QStringLiteral(" 腰带 "));
    ASSERT_TRUE(save().outcome.done());
    // With width 120 and colour collection off, the line text leaves out service, tag and colour,
    // and the accessories appear trimmed of their spaces.
    EXPECT_EQ(line("打印").toString(), QStringLiteral("1：附件：腰带；瑕疵：污渍；折扣：10。"));
}

}  // namespace
