#include <gtest/gtest.h>

#include "platform/db/dberror.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "support/tempshop.h"

TEST(Connection, BindsValuesSoQuotesAreJustText) {
    TempShop shop;
    const QString name = QStringLiteral("O'Brien\"; DROP TABLE \"业务员\"; --");
    {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {name});
        tx.commit();
    }
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"业务员\" FROM \"业务员\" WHERE \"业务员\" = ?"),
                          {name})
                  .toString(),
              name);
    // LIKE patterns escape the wildcards typed by an operator.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM \"业务员\" WHERE \"业务员\" "
                                         "LIKE ? ESCAPE '\\'"),
                          {SqlValues::containsPattern(QStringLiteral("%"))})
                  .toInt(),
              0);
}

TEST(Connection, TransactionRollsBackUnlessCommitted) {
    TempShop shop;
    try {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {"张三"});
        tx.exec(QStringLiteral("INSERT INTO \"no such table\" VALUES (1)"));
        tx.commit();
        FAIL() << "the bad statement must throw";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_FALSE(shop.db().inTransaction());
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), 0);

    {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {"李四"});
    }  // never committed
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), 0);
    EXPECT_FALSE(shop.db().inTransaction());
}

TEST(Connection, RefusesANestedTransactionAndTextKeysIgnoreCase) {
    TempShop shop;
    Tx tx(shop.db());
    EXPECT_THROW(Tx inner(shop.db()), DbError);
    tx.exec(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES (?)"), {"b12"});
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT COUNT(*) FROM \"鞋牌\" WHERE \"鞋牌\" = ?"), {"B12"})
                  .toInt(),
              1);
    tx.commit();
    EXPECT_EQ(
        shop.db().scalar(QStringLiteral("SELECT \"状态1\" + \"状态2\" FROM \"鞋牌\"")).toInt(), 0);
}

TEST(SqlValues, StoresIsoDatesAndTimes) {
    EXPECT_EQ(SqlValues::date(QDate(2026, 3, 5)), QStringLiteral("2026-03-05"));
    EXPECT_EQ(SqlValues::time(QTime(7, 8, 9)), QStringLiteral("07:08:09"));
    EXPECT_EQ(SqlValues::toDate(QStringLiteral("2026-03-05")), QDate(2026, 3, 5));
    EXPECT_EQ(SqlValues::yesNo(true), 1);
}
