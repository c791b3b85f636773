/*
 * Drives ReceivingDesk through its calls with no widgets. A card is entered, the entry row is
 * filled, and addLine turns it into a priced line. Most calls return the object name of the field
 * to focus next, and the tests compare that name. Tag reservations are read back from the two
 * state columns of the 鞋牌 table. Prompts are answered ahead through the shop's recorder. The
 * pickup interval and price method settings are tested here as well.
 */
#include "orders/receiving/receivingdesk.h"

#include <gtest/gtest.h>

#include "orders/receiving/pickupinterval.h"
#include "orders/receiving/pricemethodsetting.h"
#include "orders/receiving/receivingdesksettings.h"
#include "orders/receiving/walkincustomers.h"
#include "support/tempshop.h"

namespace {

using Col = ReceivingLines::Column;

// A shop with one member (discount 8.5, balance 100), points 1 per 10 yuan rounded to
// two decimals, no camera, and a desk just shown.
class DeskTest : public ::testing::Test {
  protected:
    // reset runs last in the constructor, after the member, the points parameters and the camera
    // key are in place.
    DeskTest() {
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"折扣\", "
            "\"卡内金额\") VALUES ('M1', '王芳', '13800001111', 8.5, 100)"));
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
        setKey("拍照", "否");
        desk.reset();
    }

    void setKey(const char* key, const QString& value) {
        shop.settings->setText(QString::fromUtf8(key), value);
        ASSERT_TRUE(shop.settings->save());
    }
    // The card is given with surrounding spaces, so acceptance also shows that enterCard trims it;
    // a member is accepted with focus on Edit16.
    void acceptCard() {
        desk.customer().card = QStringLiteral(" M1 ");
        ASSERT_EQ(desk.enterCard(), QStringLiteral("Edit16"));
    }
    // Fills the whole entry row each time, so an earlier tag or quantity never carries over;
    // quantity defaults to 1.
    QString addLine(const QString& item, const QString& price, const QString& tag = {},
                    const QString& quantity = QStringLiteral("1")) {
        desk.entry().item = item;
        desk.entry().price = price;
        desk.entry().tag = tag;
        desk.entry().quantity = quantity;
        return desk.addLine();
    }
    QString cell(int row, int column) const { return desk.lines().cell(row, column); }
    QPair<int, int> tagState(const QString& tag) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"状态1\", \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = ?"), {tag});
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt()};
    }

    TempShop shop;
    // The desk is declared after shop, so it is built from an existing context and destroyed
    // before it.
    ReceivingDesk desk{*shop.context};
};

// Traced numbers: 12.5 × 0.85 = 10.625 per unit, × 2 gives 21.25, and 21.25 / 10 = 2.125 points,
// shown as 2.13. The balance after is 100 − 21.25 = 78.75. After an add, the item is cleared and
// the quantity goes back to 1.
TEST_F(DeskTest, AMemberLineIsPricedWithTheMembersDiscountAndEarnsPoints) {
    acceptCard();
    EXPECT_EQ(desk.customer().name, QStringLiteral("王芳"));
    EXPECT_EQ(desk.customer().balanceAfter, QStringLiteral("100"));
    EXPECT_EQ(desk.entry().discount, QStringLiteral("8.5"));
    EXPECT_EQ(addLine(QStringLiteral("西服"), QStringLiteral("12.5"), {}, QStringLiteral("2")),
              QStringLiteral("Edit16"));
    EXPECT_EQ(cell(0, Col::UnitPrice), QStringLiteral("10.625"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("21.25"));
    EXPECT_EQ(cell(0, Col::Points), QStringLiteral("2.13"));
    EXPECT_EQ(cell(0, Col::Service), QStringLiteral("无"));
    EXPECT_EQ(desk.total(), QStringLiteral("21.25"));
    EXPECT_EQ(desk.points(), QStringLiteral("2.13"));
    EXPECT_EQ(desk.customer().balanceAfter, QStringLiteral("78.75"));
    EXPECT_TRUE(desk.entry().item.isEmpty());
    EXPECT_EQ(desk.entry().quantity, QStringLiteral("1"));

    // Both methods turn 21.25 into 21; the key is saved before each add, so each line uses the
    // method just set.
    for (const auto& [method, total] : {std::pair{"削去", "21"}, std::pair{"四舍五入", "21"}}) {
        setKey("价格方式", QString::fromUtf8(method));
        addLine(QStringLiteral("西服"), QStringLiteral("12.5"), {}, QStringLiteral("2"));
    }
    EXPECT_EQ(cell(1, Col::Total), QStringLiteral("21"));
    EXPECT_EQ(cell(2, Col::Total), QStringLiteral("21"));
}

// An item stored with 享受折扣 0 is priced at discount 10, so 50 stays 50, and the entry row keeps the
// member's 8.5 for the next line.
TEST_F(DeskTest, AnItemWithoutDiscountTakesTenAndTheNextLineIsBackAtTheMembers) {
    shop.write(
        QStringLiteral("INSERT INTO \"服装类型\" (\"服装类型\", \"服务项目\", \"价格\", "
                       "\"享受折扣\") VALUES ('皮衣', '干洗', 50, 0)"));
    acceptCard();
    desk.entry().service = QStringLiteral("干洗");
    addLine(QStringLiteral("皮衣"), QStringLiteral("50"));
    EXPECT_EQ(cell(0, Col::Discount), QStringLiteral("10"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("50"));
    EXPECT_EQ(desk.entry().discount, QStringLiteral("8.5"));
    addLine(QStringLiteral("衬衫"), QStringLiteral("10"));
    EXPECT_EQ(cell(1, Col::Discount), QStringLiteral("8.5"));
}

// With no card, addLine returns Edit1 and asks for a card. After that, a blank or non-numeric
// price sends focus to Edit12, and a non-numeric discount sends it to ComboBox2.
TEST_F(DeskTest, RefusalsAddNothingAndReserveNothing) {
    // No card accepted yet.
    EXPECT_EQ(addLine(QStringLiteral("衬衫"), QStringLiteral("5"), QStringLiteral("A1")),
              QStringLiteral("Edit1"));
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("请您刷卡或输入正确的卡号后回车！"));
    acceptCard();
    for (const auto& [price, discount, focus] :
         {std::tuple{"", "8", "Edit12"}, std::tuple{"5x", "8", "Edit12"},
          std::tuple{"5", "八", "ComboBox2"}}) {
        desk.entry().discount = QString::fromUtf8(discount);
        EXPECT_EQ(addLine(QStringLiteral("衬衫"), QString::fromUtf8(price), QStringLiteral("A1")),
                  QString::fromUtf8(focus));
        EXPECT_EQ(desk.entry().tag, QStringLiteral("A1"));  // the entry row keeps its values
    }
    // Prompt 0 is the card request, so prompt 1 is the message for the blank price.
    EXPECT_EQ(shop.prompt.texts().at(1), QStringLiteral("请您填写折前价格！"));
    EXPECT_TRUE(desk.lines().isEmpty(0));
    // A refused add leaves tag A1 unreserved, with both states still 0.
    EXPECT_EQ(tagState(QStringLiteral("A1")), qMakePair(0, 0));
}

// The photo id is made only when the camera key is exactly 是; 是的 gives an empty photo cell. The
// taker callback gets the same id that is stored on the line.
TEST_F(DeskTest, WalkInLineWithAPhotoIdWhenTheCameraKeyIsExactlyYes) {
    setKey("拍照", QStringLiteral("是"));
    QStringList taken;
    desk.setPhotoTaker([&taken](const QString& id) { taken << id; });
    EXPECT_EQ(desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn), QStringLiteral("Edit7"));
    // A walk-in line uses the typed discount: 5 × 0.9 = 4.5.
    desk.entry().discount = QStringLiteral("9");
    addLine(QStringLiteral("衬衫"), QStringLiteral("5"));
    EXPECT_EQ(cell(0, Col::UnitPrice), QStringLiteral("4.5"));
    EXPECT_EQ(cell(0, Col::Photo),
              QStringLiteral("2612129300000"));  // yyMdhmszzz of 2026-12-12 9:30:00.000
    EXPECT_EQ(taken, QStringList{QStringLiteral("2612129300000")});
    setKey("拍照", QStringLiteral("是的"));
    addLine(QStringLiteral("衬衫"), QStringLiteral("5"));
    EXPECT_TRUE(cell(1, Col::Photo).isEmpty());
}

TEST_F(DeskTest, CellEditsRecomputeTheLine) {
    acceptCard();
    desk.entry().discount = QStringLiteral("10");
    addLine(QStringLiteral("衬衫"), QStringLiteral("30"));
    // Editing the unit price derives the discount: 25 / 30 × 10 = 8.33, shown as 8.3. The total
    // becomes 25 × 1.
    desk.editCell(0, Col::UnitPrice, QStringLiteral("25"));
    EXPECT_EQ(cell(0, Col::Discount), QStringLiteral("8.3"));
    EXPECT_EQ(cell(0, Col::UnitPrice), QStringLiteral("25"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("25"));
    desk.editCell(0, Col::Quantity, QStringLiteral("3"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("75"));
    EXPECT_EQ(cell(0, Col::Points), QStringLiteral("7.5"));
    EXPECT_EQ(desk.total(), QStringLiteral("75"));
    // A half-typed number ends the recalculation quietly.
    desk.editCell(0, Col::Quantity, QStringLiteral("-"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("75"));
    // A list price of 0 keeps the discount and still recomputes the total.
    desk.editCell(0, Col::ListPrice, QStringLiteral("0"));
    desk.editCell(0, Col::Quantity, QStringLiteral("2"));
    desk.editCell(0, Col::UnitPrice, QStringLiteral("4"));
    EXPECT_EQ(cell(0, Col::Discount), QStringLiteral("8.3"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("8"));
    EXPECT_EQ(cell(0, Col::Points), QStringLiteral("0.8"));
    // selectCell refuses the Total column and accepts Quantity.
    EXPECT_FALSE(desk.selectCell(0, Col::Total));
    EXPECT_TRUE(desk.selectCell(0, Col::Quantity));
    EXPECT_EQ(desk.points(), QStringLiteral("0.8"));
}

TEST_F(DeskTest, TagsAreReservedAndOnlyTheLinesOwnReservationIsUndone) {
    // A9 is marked occupied before any line uses it; a tag reserved by a new line reads state (1,
    // 0).
    shop.write(
        QStringLiteral("UPDATE \"鞋牌\" SET \"状态1\" = 1, \"状态2\" = 1 WHERE \"鞋牌\" = 'A9'"));
    acceptCard();
    for (int n = 1; n <= 5; ++n)
        addLine(QStringLiteral("衣%1").arg(n), QStringLiteral("%1").arg(n),
                n == 4 ? QStringLiteral("A9") : QStringLiteral("A%1").arg(n));
    addLine(QStringLiteral("衣6"), QStringLiteral("6"), QStringLiteral("A3"));
    EXPECT_EQ(tagState(QStringLiteral("A1")), qMakePair(1, 0));
    EXPECT_EQ(tagState(QStringLiteral("A9")), qMakePair(1, 1));

    shop.prompt.answerCancel();
    // A cancelled confirmation deletes nothing; the queued answerCancel is used by the first
    // delete.
    EXPECT_FALSE(desk.deleteLine(2).done());
    shop.prompt.answerOk();
    ASSERT_TRUE(desk.deleteLine(2).done());  // line 3 of 6, tag A3, which line 6 still carries
    // The rows below move up and are numbered again: 衣4 is now row 2 and numbered 3.
    EXPECT_EQ(cell(2, Col::Item), QStringLiteral("衣4"));
    EXPECT_EQ(cell(2, Col::Number), QStringLiteral("3"));
    EXPECT_EQ(cell(4, Col::Item), QStringLiteral("衣6"));
    EXPECT_EQ(desk.total(), QStringLiteral("15.3"));  // (1 + 2 + 4 + 5 + 6) × 0.85
    EXPECT_EQ(tagState(QStringLiteral("A3")), qMakePair(1, 0));
    shop.prompt.answerOk();
    desk.deleteLine(2);  // the occupied A9 stays occupied
    EXPECT_EQ(tagState(QStringLiteral("A9")), qMakePair(1, 1));
    shop.prompt.answerOk();
    // By now the rows are 衣1, 衣2, 衣5 and 衣6, so row 3 is 衣6, and deleting it frees A3.
    desk.deleteLine(3);  // line 6 now holds A3's reservation
    EXPECT_EQ(tagState(QStringLiteral("A3")), qMakePair(0, 0));
    EXPECT_EQ(tagState(QStringLiteral("A1")), qMakePair(1, 0));

    // A new show frees what unsaved lines held, and nothing occupied.
    desk.reset();
    EXPECT_EQ(tagState(QStringLiteral("A1")), qMakePair(0, 0));
    EXPECT_EQ(tagState(QStringLiteral("A9")), qMakePair(1, 1));
    EXPECT_TRUE(desk.lines().isEmpty(0));
    // Every queued answer must have been used by a prompt.
    shop.prompt.expectAllAnswered();
}

TEST_F(DeskTest, QuickCodeFoundMissingAndBlank) {
    shop.write(
        QStringLiteral("INSERT INTO \"服装类型\" (\"服装类型\", \"服务项目\", \"价格\", "
                       "\"编号\", \"享受折扣\") VALUES (' 大衣 ', '干洗', 35, 'Q12', 1)"));
    // A blank code prompts for one. An unknown code prompts that it does not exist and clears the
    // field.
    desk.entry().quickCode = QStringLiteral("  ");
    EXPECT_FALSE(desk.enterQuickCode());
    desk.entry().quickCode = QStringLiteral("1'2");
    EXPECT_FALSE(desk.enterQuickCode());
    EXPECT_TRUE(desk.entry().quickCode.isEmpty());
    EXPECT_EQ(shop.prompt.texts(), (QStringList{QStringLiteral("请输入快捷编号后回车！"),
                                                QStringLiteral("该快捷编号不存在！")}));
    // The code is found after trimming and regardless of letter case, and the stored item name is
    // trimmed.
    desk.entry().quickCode = QStringLiteral(" q12 ");
    ASSERT_TRUE(desk.enterQuickCode());
    EXPECT_EQ(desk.entry().item, QStringLiteral("大衣"));
    EXPECT_EQ(desk.entry().service, QStringLiteral("干洗"));
    EXPECT_EQ(desk.entry().price, QStringLiteral("35"));
    desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
    // addLine with the entry filled from the quick code returns Edit25.
    EXPECT_EQ(desk.addLine(), QStringLiteral("Edit25"));
}

TEST_F(DeskTest, QuickPriceButtons) {
    desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
    // Button 1 is captioned 1元 by default and adds a line with service and item 无. It also turns
    // on instant pickup and paid, even right after setPaid(false).
    EXPECT_EQ(desk.quickPriceCaptions().first(), QStringLiteral("1元"));
    desk.setPaid(false);
    desk.quickPrice(1);
    EXPECT_EQ(cell(0, Col::Service), QStringLiteral("无"));
    EXPECT_EQ(cell(0, Col::Item), QStringLiteral("无"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("1"));
    EXPECT_TRUE(desk.instantPickup());
    EXPECT_TRUE(desk.paid());

    // Keys numbered 3 drive button 3, whose caption sits at index 2 of the zero-based list.
    setKey("常用物品名称3", QStringLiteral("衬衫"));
    setKey("常用价格3", QStringLiteral("8"));
    setKey("正常即时", QStringLiteral("正常"));
    desk.reset();
    desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
    EXPECT_EQ(desk.quickPriceCaptions().at(2), QStringLiteral("8元"));
    desk.quickPrice(3);
    EXPECT_EQ(cell(0, Col::Item), QStringLiteral("衬衫"));
    EXPECT_EQ(cell(0, Col::Service), QStringLiteral("无"));
    EXPECT_EQ(cell(0, Col::Total), QStringLiteral("8"));
    EXPECT_FALSE(desk.instantPickup());
    // Only "正常" gives normal pickup.
    setKey("正常即时", QStringLiteral("普通"));
    desk.reset();
    EXPECT_TRUE(desk.quickPickupInstant());
}

TEST_F(DeskTest, CataloguePriceOnLeavingTheServiceOrItem) {
    shop.write(
        QStringLiteral("INSERT INTO \"服装类型\" (\"服装类型\", \"服务项目\", \"价格\") "
                       "VALUES ('大衣', '干洗', 35)"));
    desk.entry().service = QStringLiteral("干洗");
    desk.entry().price = QStringLiteral("9");
    // takeCataloguePrice is given the name of the field being left. With no item set it keeps the
    // typed price 9.
    desk.takeCataloguePrice(QStringLiteral("Edit16"));  // no item yet
    EXPECT_EQ(desk.entry().price, QStringLiteral("9"));
    desk.entry().item = QStringLiteral("大衣");
    desk.takeCataloguePrice(QStringLiteral("Edit10"));
    EXPECT_EQ(desk.entry().price, QStringLiteral("35"));
    // An item that is not in the catalogue empties the price instead of keeping 35.
    desk.entry().item = QStringLiteral("大衣'");
    desk.takeCataloguePrice(QStringLiteral("Edit10"));
    EXPECT_TRUE(desk.entry().price.isEmpty());
}

TEST_F(DeskTest, ShowResetAndCloseSettings) {
    setKey("付款", QStringLiteral("未"));
    setKey("间隔", QStringLiteral("5"));
    shop.write(QStringLiteral("INSERT INTO \"收衣单\" (\"收衣单号\") VALUES (7)"));
    // reset reads the settings: 未 gives unpaid, the receipt number follows the highest stored one
    // (7 → 8), and the pickup date is five days after the test clock's day.
    EXPECT_EQ(desk.reset(), QStringLiteral("Edit1"));
    EXPECT_FALSE(desk.paid());
    EXPECT_EQ(desk.receiptNumber(), QStringLiteral("8"));
    EXPECT_EQ(desk.serialNumber(), QStringLiteral("261212001"));
    EXPECT_EQ(desk.expectedPickupDate(), QDate(2026, 12, 17));
    EXPECT_TRUE(desk.receivingDateEnabled());
    EXPECT_EQ(desk.entry().discount, QStringLiteral("10"));

    QList<int> widths = desk.columnWidths();
    EXPECT_EQ(widths.at(10), 130);
    widths[10] = 140;
    desk.setPaid(true);
    // closeSettings saves the paid state as 已 and each column width under a followed by its index;
    // untouched column 15 saves its width of 50.
    desk.closeSettings(widths);
    EXPECT_EQ(shop.settings->text(QStringLiteral("付款"), {}), QStringLiteral("已"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("a10"), {}), QStringLiteral("140"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("a15"), {}), QStringLiteral("50"));
}

TEST_F(DeskTest, PickupIntervalRefusesWhatIsNotWholeDays) {
    // Fractions, negatives, Chinese numerals and exponent forms are each refused with focus on
    // Edit1, and the stored key stays 3.
    for (const char* bad : {"2.5", "-1", "三", "1e3"}) {
        const auto refusal = PickupInterval::save(*shop.context, QString::fromUtf8(bad));
        ASSERT_TRUE(refusal.has_value()) << bad;
        EXPECT_EQ(refusal->focus, QStringLiteral("Edit1"));
    }
    EXPECT_EQ(shop.settings->text(PickupInterval::kKey), QStringLiteral("3"));
    // Zero days is accepted. A blank answer is accepted too and leaves the key reading 3, with the
    // success message.
    EXPECT_FALSE(PickupInterval::save(*shop.context, QStringLiteral("0")).has_value());
    EXPECT_EQ(PickupInterval::days(*shop.settings), 0);
    EXPECT_FALSE(PickupInterval::save(*shop.context, QStringLiteral(" ")).has_value());
    EXPECT_EQ(shop.settings->text(PickupInterval::kKey), QStringLiteral("3"));
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("配置成功！"));
    // A fraction written by hand is read by days as 3.
    setKey("间隔", QStringLiteral("2.5"));  // written by hand
    EXPECT_EQ(PickupInterval::days(*shop.settings), 3);
}

TEST_F(DeskTest, PriceMethodSetting) {
    // The default method maps to item 0, and an unknown stored text maps to -1. Saving item 2
    // stores 四舍五入 and confirms it.
    EXPECT_EQ(PriceMethodSetting::selectedItem(*shop.settings), 0);
    setKey("价格方式", QStringLiteral("别的"));
    EXPECT_EQ(PriceMethodSetting::selectedItem(*shop.settings), -1);
    EXPECT_TRUE(PriceMethodSetting::save(*shop.context, 2));
    EXPECT_EQ(shop.settings->text(QStringLiteral("价格方式"), {}), QStringLiteral("四舍五入"));
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("保存成功！"));
}

}  // namespace
