#include "orders/returns/returnhandback.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "shell/shopfixture.h"
#include "support/tempshop.h"

namespace {

using Collect = ReturnHandBack::Collect;
using Item = ReturnHandBack::Item;

// Member M1 (balance 100, no password asked) and open items: 1 paid on tag A01;
// 2 unpaid (30) of M1 on A02; 3 unpaid (20) of a walk-in, no tag; 4 and 5 paid on
// the shared tag A03; 6 at the factory on A04 with 7, open, on the same tag.
class HandBackShop {
  public:
    HandBackShop() {
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"卡内金额\", "
            "\"积分\") VALUES ('M1', '王芳', '13800001111', 100, 5)"));
        shop.write(QStringLiteral("UPDATE \"短信设置\" SET \"消费发\" = 1"));
        for (const char* tag : {"A01", "A02", "A03", "A04"})
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                                      "VALUES (?, 1, 1)"),
                       {QString::fromLatin1(tag)});
        addItem(1, "A01", "已付款", 10, "M1");
        addItem(2, "A02", "未付款", 30, "M1");
        addItem(3, "", "未付款", 20, "");
        addItem(4, "A03", "已付款", 15, "");
        addItem(5, "A03", "已付款", 15, "");
        addItem(6, "A04", "已付款", 15, "", "已经转出");
        addItem(7, "A04", "已付款", 15, "");
        shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        EXPECT_TRUE(shop.settings->save());
    }

    void addItem(int id, const char* tag, const char* paid, double total, const char* card,
                 const char* factory = "未转出") {
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                           "\"衣架\", \"取走\", \"撤单标志\", \"备注2\", \"付款情况\", "
                           "\"总价格\", \"会员卡号\") VALUES (?, ?, ?, ?, 0, '否', ?, ?, ?, ?)"),
            {id, 100 + id, QStringLiteral("L%1").arg(id), QString::fromUtf8(tag),
             QString::fromUtf8(factory), QString::fromUtf8(paid), total, QString::fromUtf8(card)});
    }
    // The row as the list shows it.
    Item item(int id) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"衣架\", \"付款情况\", \"总价格\" FROM \"收衣明细\" "
                           "WHERE \"id\" = ?"),
            {id});
        EXPECT_TRUE(q.next());
        return Item{QString::number(id), q.value(0).toString(),
                    q.value(1).toString() == QStringLiteral("未付款"), q.value(2).toDouble()};
    }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        return shop.db().scalar(sql, values);
    }
    QString column(int id, const char* name) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"收衣明细\" WHERE \"id\" = ?")
                          .arg(QString::fromUtf8(name)),
                      {id})
            .toString();
    }
    bool tagFree(const char* tag) {
        return scalar(QStringLiteral("SELECT \"状态1\" = 0 AND \"状态2\" = 0 FROM \"鞋牌\" "
                                     "WHERE \"鞋牌\" = ?"),
                      {QString::fromLatin1(tag)})
                   .toInt() == 1;
    }
    int rows(const char* table, const QString& where) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2")
                          .arg(QString::fromUtf8(table), where))
            .toInt();
    }
    ReturnHandBack::Result handBack(const QList<int>& ids, Collect collect = Collect::None,
                                    const QString& card = {}) {
        ReturnHandBack::Request request;
        for (int id : ids) request.items << item(id);
        request.collect = collect;
        request.card = card;
        request.pickupDate = QDate(2026, 5, 6);
        return ReturnHandBack(*shop.context).run(request);
    }

    TempShop shop;
};

struct Case {
    const char* name;
    QList<int> ids;
    Collect collect;
    const char* card;
    double balance;        // M1's balance after
    int cashRows;          // 收款记录 '现金-补收'
    int cardRows;          // 会员刷卡记录 '付件补收欠款。'
    QStringList freeTags;  // freed tags of A01..A04
};

TEST(ReturnHandBack, HandsBackPaysAndFreesTheTagsInOneGo) {
    const QList<Case> cases = {
        {"paid items", {1}, Collect::None, "", 100, 0, 0, {"A01"}},
        {"unpaid member by card", {2}, Collect::Card, " M1 ", 70, 0, 1, {"A02"}},
        {"unpaid walk-in by cash", {3}, Collect::Cash, "", 100, 1, 0, {}},
        {"unpaid left as a debt", {2, 3}, Collect::None, "", 100, 0, 0, {"A02"}},
        {"one of a shared tag", {4}, Collect::None, "", 100, 0, 0, {}},
        {"both of a shared tag", {4, 5}, Collect::None, "", 100, 0, 0, {"A03"}},
        {"the other item at the factory", {7}, Collect::None, "", 100, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandBackShop local;
        const ReturnHandBack::Result result =
            local.handBack(c.ids, c.collect, QString::fromUtf8(c.card));
        EXPECT_TRUE(result.done);
        EXPECT_TRUE(local.shop.prompt.texts().isEmpty())
            << local.shop.prompt.texts().join('|').toStdString();
        for (int id : c.ids) {
            EXPECT_EQ(local.column(id, "取走"), QStringLiteral("1"));
            EXPECT_EQ(local.column(id, "备注1"), QStringLiteral("已经完成"));
            EXPECT_EQ(local.column(id, "取衣日期"), SqlValues::date(QDate(2026, 5, 6)));
            EXPECT_FALSE(local.column(id, "取衣时间").isEmpty());
            EXPECT_EQ(local.column(id, "取衣经手人"),
                      local.shop.context->session.operatorCode().trimmed());
        }
        // Unpaid items are paid only when the desk collects; otherwise they stay debts.
        for (int id : c.ids) {
            const bool wasUnpaid = id == 2 || id == 3;
            const QString state = local.column(id, "付款情况");
            if (!wasUnpaid) continue;
            if (c.collect == Collect::None) {
                EXPECT_EQ(state, QStringLiteral("未付款"));
                continue;
            }
            EXPECT_EQ(state, QStringLiteral("已付款"));
            EXPECT_EQ(local.column(id, "付款卡号"),
                      c.collect == Collect::Card ? QStringLiteral("M1") : QStringLiteral("现金"));
            EXPECT_EQ(local.column(id, "付款姓名"),
                      c.collect == Collect::Card ? QStringLiteral("王芳") : QString());
        }
        EXPECT_EQ(local.scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(),
                  c.balance);
        EXPECT_EQ(
            local.rows("收款记录", QStringLiteral("\"类别\" = '现金-补收' AND \"金额\" = 20")),
            c.cashRows);
        EXPECT_EQ(local.rows("会员刷卡记录",
                             QStringLiteral("\"说明\" = '付件补收欠款。' AND \"总金额\" = 30 AND "
                                            "\"会员卡号\" = 'M1'")),
                  c.cardRows);
        EXPECT_EQ(local.rows("收款记录", QStringLiteral("1")), c.cashRows);
        for (const char* tag : {"A01", "A02", "A03", "A04"})
            EXPECT_EQ(local.tagFree(tag), c.freeTags.contains(QString::fromLatin1(tag))) << tag;
        // The member hears of the card payment, with the balance after it.
        EXPECT_EQ(result.notice.has_value(), c.collect == Collect::Card);
        if (result.notice) {
            EXPECT_EQ(result.notice->phone, QStringLiteral("13800001111"));
            EXPECT_TRUE(result.notice->text.contains(QStringLiteral("卡内余额：70元")))
                << result.notice->text.toStdString();
        }
    }
}

TEST(ReturnHandBack, RefusalsWriteNothing) {
    HandBackShop f;
    const QStringList before = dumpDatabase(f.shop.db());
    // Collecting with only paid items ticked.
    EXPECT_FALSE(f.handBack({1}, Collect::Cash).done);
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{ReturnHandBack::nothingToCollectText()});
    // Nothing ticked.
    f.shop.prompt.clear();
    EXPECT_FALSE(f.handBack({}).done);
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{ReturnHandBack::emptySelectionText()});
    // A card no member has.
    f.shop.prompt.clear();
    EXPECT_FALSE(f.handBack({2}, Collect::Card, QStringLiteral("X9")).done);
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{QStringLiteral("该卡号不存在！")});
    EXPECT_EQ(dumpDatabase(f.shop.db()), before);
}

TEST(ReturnHandBack, AnItemThatChangedSinceTheSearchRollsEverythingBack) {
    HandBackShop f;
    const Item stale = f.item(7);
    f.shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"备注2\" = '已经转出' WHERE \"id\" = 7"));
    const QStringList before = dumpDatabase(f.shop.db());
    ReturnHandBack::Request request;
    request.items = {f.item(2), f.item(1), stale};
    request.collect = Collect::Card;
    request.card = QStringLiteral("M1");
    request.pickupDate = QDate(2026, 5, 6);
    EXPECT_FALSE(ReturnHandBack(*f.shop.context).run(request).done);
    ASSERT_EQ(f.shop.prompt.texts().size(), 1);
    EXPECT_TRUE(f.shop.prompt.texts().first().contains(QStringLiteral("编号为7的物品")));
    EXPECT_EQ(dumpDatabase(f.shop.db()), before);
}

TEST(ReturnHandBack, AFailedWriteLeavesEverythingAsItWas) {
    HandBackShop f;
    f.shop.write(
        QStringLiteral("CREATE TRIGGER fail_pickup BEFORE UPDATE OF \"取走\" ON \"收衣明细\" "
                       "WHEN NEW.\"id\" = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = dumpDatabase(f.shop.db());
    EXPECT_THROW(f.handBack({2, 1, 3}, Collect::Card, QStringLiteral("M1")), DbError);
    EXPECT_EQ(dumpDatabase(f.shop.db()), before);
    EXPECT_EQ(f.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

}  // namespace
