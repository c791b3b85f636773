#include "orders/receiving/walkincustomers.h"

#include <gtest/gtest.h>

#include "orders/receiving/receivingdesk.h"
#include "platform/db/schema.h"
#include "support/tempshop.h"

namespace {

void addReceipt(TempShop& shop, qint64 id, const QString& name, const QString& phone,
                const QString& date, const QString& time = QStringLiteral("10:00:00")) {
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"顾客姓名\", \"联系电话\", "
                              "\"收衣日期\", \"收衣时间\") VALUES (?, ?, ?, ?, ?)"),
               {id, name, phone, date, time});
    Tx tx(shop.db());
    WalkInCustomers::remember(tx, name, phone);
    tx.commit();
}

TEST(WalkInCustomers, TheLatestReceiptWins) {
    TempShop shop;
    addReceipt(shop, 1, QStringLiteral("李雷"), QStringLiteral("111"),
               QStringLiteral("2026-01-02"));
    addReceipt(shop, 2, QStringLiteral("李雷"), QStringLiteral("222"),
               QStringLiteral("2026-03-01"));
    addReceipt(shop, 3, QStringLiteral("李雷"), QStringLiteral("333"), QStringLiteral("2026-03-01"),
               QStringLiteral("09:00:00"));
    addReceipt(shop, 4, QStringLiteral("韩梅"), QStringLiteral("222"),
               QStringLiteral("2026-03-01"));
    WalkInCustomers walkIns(shop.db());
    EXPECT_EQ(walkIns.phoneOf(QStringLiteral(" 李雷 ")), QStringLiteral("222"));
    EXPECT_EQ(walkIns.nameOf(QStringLiteral("222")), QStringLiteral("韩梅"));  // the higher id
    EXPECT_EQ(walkIns.phoneOf(QStringLiteral("O'Neil")), QString());

    ReceivingDesk desk(*shop.context);
    desk.reset();
    desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
    desk.customer().walkInName = QStringLiteral("李雷");
    EXPECT_EQ(desk.walkInNameEntered(), QStringLiteral("Edit9"));
    EXPECT_EQ(desk.customer().walkInPhone, QStringLiteral("222"));
    desk.customer().walkInName.clear();
    desk.customer().walkInPhone = QStringLiteral("111");
    EXPECT_EQ(desk.walkInPhoneEntered(), QStringLiteral("Edit16"));
    EXPECT_EQ(desk.customer().walkInName, QStringLiteral("李雷"));
}

TEST(WalkInCustomers, TheSearchFindsDistinctPairsAsTyped) {
    TempShop shop;
    addReceipt(shop, 1, QStringLiteral("O'Neil"), QStringLiteral("139%01"),
               QStringLiteral("2026-01-02"));
    addReceipt(shop, 2, QStringLiteral("O'Neil"), QStringLiteral("139%01"),
               QStringLiteral("2026-01-03"));
    addReceipt(shop, 3, QStringLiteral("张"), QStringLiteral("13901"),
               QStringLiteral("2026-01-03"));
    WalkInCustomers walkIns(shop.db());
    const auto names = [&](const QString& text) {
        QStringList found;
        for (const WalkInCustomers::Pair& p : walkIns.find(text)) found << p.name + "/" + p.phone;
        found.sort();
        return found;
    };
    EXPECT_EQ(names(QStringLiteral("'")), QStringList{QStringLiteral("O'Neil/139%01")});
    EXPECT_EQ(names(QStringLiteral("%")), QStringList{QStringLiteral("O'Neil/139%01")});
    EXPECT_EQ(names(QStringLiteral(" 张 ")), QStringList{QStringLiteral("张/13901")});
    EXPECT_EQ(names(QStringLiteral("139")).size(), 2);
    EXPECT_EQ(names(QString()).size(), 2);
}

TEST(WalkInCustomers, TheVersionFourStepFillsThePairsFromTheItemRows) {
    QTemporaryDir dir;
    Connection db(QStringLiteral("walkin-migration"));
    db.open(dir.filePath(QStringLiteral("database.db")));
    {
        Tx tx(db);
        Schema::createAtVersion(tx, 3);
        const QString line =
            QStringLiteral("INSERT INTO \"收衣明细\" (\"顾客姓名\", \"联系电话\") VALUES (?, ?)");
        tx.exec(line, {QStringLiteral("李雷"), QStringLiteral("111")});
        tx.exec(line, {QStringLiteral("李雷"), QStringLiteral("111")});
        tx.exec(line, {QStringLiteral("韩梅"), QVariant()});
        tx.commit();
    }
    Schema::migrate(db, 3);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);
    EXPECT_EQ(WalkInCustomers(db).find(QString()).size(), 2);
    EXPECT_EQ(WalkInCustomers(db).find(QStringLiteral("韩")).first().phone, QString());
}

}  // namespace
