/*
 * Checks the SQL built by SalesRecords and IntakeRecords against a small seeded shop database.
 * Each sales case turns a set of control states into a filter, runs the listed query with an order
 * appended, and compares the customer/goods pairs and the formatted profit. The four seeded sale
 * lines differ in date, payment, goods and customer, so each criterion picks a known subset.
 * Profit is expected as takings less cost, before any discount. A separate test runs intake
 * filters by date and goods code.
 */
#include "goods/records/salesrecords.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "goods/records/intakerecords.h"
#include "goods/records/recordcriteria.h"
#include "goods/salesrecordsfixture.h"
#include "platform/sys/decimaltext.h"

namespace {

// What the window's controls hold when the query is pressed.
struct Controls {
    // With allDates true the from and to dates below are ignored.
    bool allDates = true;
    const char* from = "2026-12-01";
    const char* to = "2026-12-31";
    int goodsIndex = 0;
    const char* goodsText = "全部商品名称";
    int customerIndex = 0;
    const char* customerText = "全部顾客姓名";
    SalesRecords::Payment payment = SalesRecords::Payment::All;
};

// The goods and customer criteria come from the combo index and text together with the all-items
// label. Per the cases, item 0 with other text still filters, and typed text is trimmed.
SalesRecords::Filter filterOf(const Controls& c) {
    SalesRecords::Filter f;
    f.allDates = c.allDates;
    f.from = QDate::fromString(QString::fromUtf8(c.from), Qt::ISODate);
    f.to = QDate::fromString(QString::fromUtf8(c.to), Qt::ISODate);
    f.goods = RecordCriteria::comboCriterion(c.goodsIndex, QString::fromUtf8(c.goodsText),
                                             SalesRecords::kAllGoods);
    f.customer = RecordCriteria::comboCriterion(c.customerIndex, QString::fromUtf8(c.customerText),
                                                SalesRecords::kAllCustomers);
    f.payment = c.payment;
    return f;
}

// The listed lines' customers and goods, "customer/goods", in the grid's order.
QStringList listed(Connection& db, const SalesRecords::Filter& filter) {
    const SqlStatement s = SalesRecords::list(filter);
    // The list SQL is ordered here by date, then id, so lines on the same day compare in the order
    // they were added.
    QSqlQuery query = db.exec(s.sql + QStringLiteral(" ORDER BY \"日期\", \"id\""), s.values);
    QStringList out;
    while (query.next())
        out << query.value(QStringLiteral("会员姓名")).toString() + QLatin1Char('/') +
                   query.value(QStringLiteral("商品名称")).toString();
    return out;
}

// Two member lines and two walk-in lines over three days; a discounted member line
// whose profit counts before the discount.
struct SalesQueryTest : ::testing::Test {
    RecordsShop shop;
    SalesQueryTest() {
        SaleLine a;  // 10 × 2 at cost 6, discount 8: takings 20, discounted 16
        a.card = QStringLiteral("M1");
        a.customer = QStringLiteral("王芳");
        a.payer = QStringLiteral("会员");
        a.quantity = 2;
        a.discount = QStringLiteral("8");
        a.discounted = 16;
        shop.addSale(a);
        SaleLine b;  // 5 × 1 at cost 3, full price
        b.date = QStringLiteral("2026-12-02");
        b.code = QStringLiteral("G2");
        b.name = QStringLiteral("鞋油");
        b.customer = QStringLiteral("李四");
        b.price = 5;
        b.cost = 3;
        b.discounted = 5;
        shop.addSale(b);
        SaleLine c;  // 10 × 1 at cost 6
        c.date = QStringLiteral("2026-12-03");
        c.customer = QStringLiteral("张三");
        shop.addSale(c);
        SaleLine d = b;  // 5 × 2 at cost 3, discount 9
        d.date = QStringLiteral("2026-12-03");
        d.card = QStringLiteral("M2");
        d.customer = QStringLiteral("王芳芳");
        d.payer = QStringLiteral("会员");
        d.quantity = 2;
        d.discount = QStringLiteral("9");
        d.discounted = 9;
        shop.addSale(d);
    }
};

TEST_F(SalesQueryTest, ControlStatesGiveTheirLinesAndTheProfitBeforeDiscount) {
    using P = SalesRecords::Payment;
    struct Case {
        const char* name;
        Controls controls;
        QStringList lines;
        const char* profit;
    };
    // Expected profit for everything is 8 + 2 + 4 + 4 = 18, each line being price less cost times
    // quantity.
    const QStringList all = {"王芳/毛巾", "李四/鞋油", "张三/毛巾", "王芳芳/鞋油"};
    const Case cases[] = {
        {"everything", {}, all, "18"},
        // Takings 25 less cost 15; the discounted takings (21) would give 6.
        {"two days", {false, "2026-12-01", "2026-12-02"}, {"王芳/毛巾", "李四/鞋油"}, "10"},
        {"one day, both ends included",
         {false, "2026-12-03", "2026-12-03"},
         {"张三/毛巾", "王芳芳/鞋油"},
         "8"},
        {"no day matches", {false, "2026-11-01", "2026-11-30"}, {}, "0"},
        {"cash", {.payment = P::Cash}, {"李四/鞋油", "张三/毛巾"}, "6"},
        {"card", {.payment = P::Card}, {"王芳/毛巾", "王芳芳/鞋油"}, "12"},
        {"goods picked by name",
         {.goodsIndex = 1, .goodsText = "毛巾"},
         {"王芳/毛巾", "张三/毛巾"},
         "12"},
        {"goods code typed over item 0", {.goodsText = " g2 "}, {"李四/鞋油", "王芳芳/鞋油"}, "6"},
        {"a quote in the goods just matches nothing",
         {.goodsIndex = -1, .goodsText = "毛'巾"},
         {},
         "0"},
        {"a typed name with blanks",
         {.customerIndex = -1, .customerText = "  王芳  "},
         {"王芳/毛巾"},
         "8"},
        {"a part of a name", {.customerIndex = -1, .customerText = "王"}, {}, "0"},
        {"a card number", {.customerIndex = -1, .customerText = "M2"}, {"王芳芳/鞋油"}, "4"},
        {"cash restricts the customer too",
         {.customerIndex = 1, .customerText = "王芳", .payment = P::Cash},
         {},
         "0"},
        {"every condition",
         {false, "2026-12-01", "2026-12-03", 2, "鞋油", -1, "李四", P::Cash},
         {"李四/鞋油"},
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shares the same filter for the listing and the profit, so the two always
        // describe the same lines.
        const SalesRecords::Filter filter = filterOf(c.controls);
        EXPECT_EQ(listed(shop.db(), filter), c.lines);
        EXPECT_EQ(DecimalText::format(SalesRecords::profit(shop.db(), filter)),
                  QString::fromUtf8(c.profit));
    }
}

// Each name appears once, even though 毛巾 and 鞋油 are each sold twice.
TEST_F(SalesQueryTest, TheComboBoxesOfferEveryNameOnceInOrder) {
    EXPECT_EQ(SalesRecords::goodsNames(shop.db()), (QStringList{"毛巾", "鞋油"}));
    EXPECT_EQ(SalesRecords::customerNames(shop.db()),
              (QStringList{"张三", "李四", "王芳", "王芳芳"}));
}

TEST(IntakeQuery, DatesAndGoodsSelectTheirIntakes) {
    RecordsShop shop;
    // The three intakes fall on separate days, so ordering by date alone fixes their order.
    shop.addIntake(QStringLiteral("G1"), 5, QStringLiteral("2026-12-01"));
    shop.addIntake(QStringLiteral("G2"), 3, QStringLiteral("2026-12-02"));
    shop.addIntake(QStringLiteral("G1"), 2, QStringLiteral("2026-12-03"));
    const auto quantities = [&shop](const IntakeRecords::Filter& f) {
        const SqlStatement s = IntakeRecords::list(f);
        QSqlQuery q = shop.db().exec(s.sql + QStringLiteral(" ORDER BY \"日期\""), s.values);
        QStringList out;
        while (q.next()) out << q.value(QStringLiteral("数量")).toString();
        return out;
    };
    const QDate first(2026, 12, 2);
    EXPECT_EQ(quantities({}), (QStringList{"5", "3", "2"}));
    // Equal from and to dates include that one whole day.
    EXPECT_EQ(quantities({false, first, first}), QStringList{"3"});
    EXPECT_EQ(quantities({true, {}, {}, QStringLiteral("G1")}), (QStringList{"5", "2"}));
    // Date range and goods code combine: only the G1 intake on the 3rd falls in 2 to 3 December.
    EXPECT_EQ(quantities({false, first, QDate(2026, 12, 3), QStringLiteral("G1")}),
              QStringList{"2"});
    EXPECT_EQ(IntakeRecords::goodsNames(shop.db()), QStringList{"毛巾"});
}

}  // namespace
