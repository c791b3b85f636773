/*
 * Tests ReturnDeskSearch, which lists open items at the return desk by order number, card, name,
 * phone or tag. Open means not taken, not cancelled and not sent to the factory. SearchShop seeds
 * one item per state, and ids reads the kId column of each row to compare lists. Exact searches
 * add the customer's notices about taken items and debts, and a card balance for card searches.
 * Fuzzy searches add neither. Empty text is refused with an error prompt, except for a fuzzy
 * search on anything but the number. allOpen and received list open items without a criterion.
 */
#include "orders/returns/returndesksearch.h"

#include <gtest/gtest.h>

#include "support/tempshop.h"

namespace {

using Search = ReturnDeskSearch;

// One item per state of the customer 张三 (card C1, phone 13900001111, tag A1, order
// 101 with serial S101): 1 open (30 unpaid), 2 open again from the factory (paid,
// received a day earlier), 3 at the factory, 4 taken, 5 cancelled, 6 taken unpaid (a
// debt of 25). Item 7 is another customer's open item with a digit-only serial and
// no name; item 8 the only, taken, item of order 104.
class SearchShop {
  public:
    SearchShop() {
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\") "
                           "VALUES ('C1', '张三', 88.5)"));
        add(1, 101, "S101", "C1", "张三", "13900001111", "A1", 0, "否", "未转出", "未付款", 30,
            "2026-05-01");
        add(2, 101, "S101", "C1", "张三", "13900001111", "A1", 0, "否", "已经转回", "已付款", 20,
            "2026-04-30");
        add(3, 101, "S101", "C1", "张三", "13900001111", "A1", 0, "否", "已经转出", "未付款", 40,
            "2026-05-01");
        add(4, 101, "S101", "C1", "张三", "13900001111", "A1", 1, "否", "未转出", "已付款", 10,
            "2026-05-01");
        add(5, 101, "S101", "C1", "张三", "13900001111", "A1", 0, "是", "未转出", "未付款", 50,
            "2026-05-01");
        add(6, 101, "S101", "C1", "张三", "13900001111", "A1", 1, "否", "未转出", "未付款", 25,
            "2026-05-01");
        add(7, 102, "260101001", "C2", nullptr, "13700002222", "B7", 0, "否", "未转出", "已付款",
            12.5, "2026-05-02");
        add(8, 104, "S104", "C1", "张三", "13900001111", "A9", 1, "否", "未转出", "已付款", 10,
            "2026-05-01");
    }

    // A null name is bound as a typed null QString, so the name column is NULL rather than an
    // empty text.
    void add(int id, int receipt, const char* serial, const char* card, const char* name,
             const char* phone, const char* tag, int taken, const char* cancelled,
             const char* factory, const char* paid, double total, const char* date) {
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                           "\"会员卡号\", \"顾客姓名\", \"联系电话\", \"衣架\", \"取走\", "
                           "\"撤单标志\", \"备注2\", \"付款情况\", \"总价格\", \"收衣日期\", "
                           "\"收衣时间\", \"数量\") "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '09:05:03', 1)"),
            {id, receipt, QString::fromUtf8(serial), QString::fromUtf8(card),
             name ? QVariant(QString::fromUtf8(name)) : QVariant(QMetaType(QMetaType::QString)),
             QString::fromUtf8(phone), QString::fromUtf8(tag), taken, QString::fromUtf8(cancelled),
             QString::fromUtf8(factory), QString::fromUtf8(paid), total, QString::fromUtf8(date)});
    }

    // Collects each row's id in the order the search returned them, so the tests also check
    // ordering.
    static QList<int> ids(const Search::Result& result) {
        QList<int> ids;
        for (const QStringList& row : result.rows) ids << row.at(Search::kId).toInt();
        return ids;
    }

    TempShop shop;
};

// The debt total of 25 comes from item 6, the only item that is taken but unpaid.
const QString kDebtTail = QStringLiteral("25元！请打开“欠款统一结账”进行补收！");

struct CriterionCase {
    int criterion;
    const char* exact;
    const char* fuzzy;
    QList<int> fuzzyIds;
};

TEST(ReturnDeskSearch, ExactAndFuzzyListOnlyOpenItemsInTheShopWithTheCustomersNotices) {
    // Fuzzy C and 0000 also reach item 7, through card C2 and phone 13700002222. Tag a matches A1
    // regardless of case but not B7 or the taken A9. Item 7's serial contains 101, yet fuzzy 101
    // does not list it.
    const QList<CriterionCase> cases = {
        {Search::ByNumber, "101", "101", {2, 1}},
        {Search::ByCard, "C1", "C", {2, 1, 7}},
        {Search::ByName, "张三", "张", {2, 1}},
        {Search::ByPhone, "13900001111", "0000", {2, 1, 7}},
        {Search::ByTag, "A1", "a", {2, 1}},
    };
    for (const CriterionCase& c : cases) {
        SCOPED_TRACE(c.criterion);
        SearchShop f;
        Search search(*f.shop.context);
        const Search::Result exact = search.exact(c.criterion, QString::fromUtf8(c.exact));
        EXPECT_FALSE(exact.refused);
        // Only items 1 and 2 are open, and item 2, received a day earlier, comes first. Item 3 at
        // the factory, the taken items 4, 6 and 8, and the cancelled item 5 are left out.
        EXPECT_EQ(SearchShop::ids(exact), (QList<int>{2, 1}));
        QStringList notices;
        // Only a number search also reports the order's taken items, 4 and 6, as 2 pieces.
        if (c.criterion == Search::ByNumber)
            notices << QStringLiteral("该单号下的服装已经取走：2件！");
        notices << Search::debtPrefix(c.criterion) + kDebtTail;
        EXPECT_EQ(exact.notices, notices);
        EXPECT_EQ(exact.cardBalance, c.criterion == Search::ByCard
                                         ? std::optional<QString>(QStringLiteral("88.5"))
                                         : std::nullopt);

        const Search::Result fuzzy = search.fuzzy(c.criterion, QString::fromUtf8(c.fuzzy));
        EXPECT_EQ(SearchShop::ids(fuzzy), c.fuzzyIds);
        EXPECT_TRUE(fuzzy.notices.isEmpty());
        EXPECT_FALSE(fuzzy.cardBalance);
        EXPECT_TRUE(f.shop.prompt.texts().isEmpty());
    }
    EXPECT_EQ(Search::debtPrefix(Search::ByTag),
              QStringLiteral("该挂衣号下的服装已经取走未付款（即欠款）的金额为："));
}

TEST(ReturnDeskSearch, RowsCarryTheListsTextsInColumnOrder) {
    SearchShop f;
    const Search::Result r = Search(*f.shop.context).exact(Search::ByNumber, QStringLiteral("102"));
    ASSERT_EQ(r.rows.size(), 1);
    const QStringList& row = r.rows.first();
    EXPECT_EQ(row.size(), Search::columns().size());
    EXPECT_EQ(row.at(Search::kNumber), QStringLiteral("102"));
    EXPECT_EQ(row.at(Search::kPayment), QStringLiteral("已付款"));
    // The NULL name of item 7 comes back as an empty string.
    EXPECT_EQ(row.at(Search::kName), QString());
    EXPECT_EQ(row.at(Search::kReceivedTime), QStringLiteral("09:05:03"));
    // The total is shown as 12.5 without padded decimals.
    EXPECT_EQ(row.at(Search::kTotal), QStringLiteral("12.5"));
    EXPECT_EQ(row.at(17), QStringLiteral("1"));
    EXPECT_EQ(row.at(Search::kSerial), QStringLiteral("260101001"));
}

TEST(ReturnDeskSearch, OrderNumbersNeverFailTheStatement) {
    SearchShop f;
    Search search(*f.shop.context);
    // A digit-only serial is found as a serial; any other text only as a serial.
    EXPECT_EQ(SearchShop::ids(search.exact(Search::ByNumber, QStringLiteral("260101001"))),
              QList<int>{7});
    EXPECT_EQ(SearchShop::ids(search.exact(Search::ByNumber, QStringLiteral("S101"))),
              (QList<int>{2, 1}));
    // A quote, a decimal, a number too large for an integer and a negative number each give an
    // empty list without an error.
    for (const char* text : {"abc'", "12.5", "99999999999999999999", "-101"})
        EXPECT_TRUE(search.exact(Search::ByNumber, QString::fromUtf8(text)).rows.isEmpty()) << text;
    // An order whose items are all handed back: an empty list and no notice at all.
    const Search::Result taken = search.exact(Search::ByNumber, QStringLiteral("104"));
    EXPECT_TRUE(taken.rows.isEmpty());
    EXPECT_TRUE(taken.notices.isEmpty());
    EXPECT_TRUE(f.shop.prompt.texts().isEmpty());
}

TEST(ReturnDeskSearch, ACardWithoutAMemberShowsZero) {
    SearchShop f;
    const Search::Result r = Search(*f.shop.context).exact(Search::ByCard, QStringLiteral("C2"));
    // C2 has no member row, so its balance shows as 0. Item 7 is paid, so there is no debt notice.
    EXPECT_EQ(r.cardBalance, QStringLiteral("0"));
    EXPECT_EQ(SearchShop::ids(r), QList<int>{7});
    EXPECT_TRUE(r.notices.isEmpty());
}

TEST(ReturnDeskSearch, EmptyTextIsRefusedExceptByAFuzzyNonNumberCriterion) {
    SearchShop f;
    Search search(*f.shop.context);
    EXPECT_TRUE(search.exact(Search::ByName, QString()).refused);
    EXPECT_TRUE(search.fuzzy(Search::ByNumber, QString()).refused);
    // Both refusals show the same text, and the first with the error icon.
    EXPECT_EQ(f.shop.prompt.texts(),
              (QStringList{Search::emptyTextRefusal(), Search::emptyTextRefusal()}));
    EXPECT_EQ(f.shop.prompt.shown.first().icon, Prompt::Icon::Error);
    // Every open item with a name: item 7 has none.
    const Search::Result names = search.fuzzy(Search::ByName, QString());
    EXPECT_FALSE(names.refused);
    EXPECT_EQ(SearchShop::ids(names), (QList<int>{2, 1}));
}

TEST(ReturnDeskSearch, AllOpenAndReceivingDatesGoByOrderNumber) {
    SearchShop f;
    Search search(*f.shop.context);
    // Listing by order number puts 1 and 2 of order 101 before 7 of order 102, unlike exact's
    // order of 2, 1.
    EXPECT_EQ(SearchShop::ids(search.allOpen()), (QList<int>{1, 2, 7}));
    // The date range includes both ends, covering item 2 received 2026-04-30 and item 1 received
    // 2026-05-01.
    EXPECT_EQ(SearchShop::ids(search.received(QDate(2026, 4, 30), QDate(2026, 5, 1))),
              (QList<int>{1, 2}));
    EXPECT_EQ(SearchShop::ids(search.received(QDate(2026, 5, 2), QDate(2026, 5, 2))),
              QList<int>{7});
    // A start date after the end date gives no rows.
    EXPECT_TRUE(search.received(QDate(2026, 5, 3), QDate(2026, 5, 2)).rows.isEmpty());
}

}  // namespace
