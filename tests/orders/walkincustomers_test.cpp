/*
 * Tests the walk-in customer pairs: the stored name and phone pairs, with their item counts, that
 * the walk-in search and lookups read. Helpers insert receipts into a TempShop's item table. They
 * read both the stored pairs and the pairs recomputed from the item rows as sorted, pipe-joined
 * text, so any drift shows up as a list difference. The tests cover which receipt a name or phone
 * lookup prefers and how search text with quotes, percent signs and blanks matches. They also
 * cover the schema steps that fill and count the pairs, and every window that rewrites or deletes
 * item rows.
 */
#include "orders/receiving/walkincustomers.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "orders/receiving/receivingdesk.h"
#include "orders/returns/customercorrection.h"
#include "platform/db/schema.h"
#include "reports/records/iteminfoedit.h"
#include "shell/maintenance/databaseinitialisation.h"
#include "shell/maintenance/historydeletion.h"
#include "support/tempshop.h"

namespace {

// Inserts one item row with just the fields the lookups read; the time defaults, so usually the
// date alone decides which receipt is latest.
void addReceipt(TempShop& shop, qint64 id, const QString& name, const QString& phone,
                const QString& date, const QString& time = QStringLiteral("10:00:00")) {
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"顾客姓名\", \"联系电话\", "
                              "\"收衣日期\", \"收衣时间\") VALUES (?, ?, ?, ?, ?)"),
               {id, name, phone, date, time});
}

// Returns each result row as its column texts joined by |, so a null value shows as an empty field
// between pipes.
QStringList rows(Connection& db, const QString& sql) {
    QSqlQuery query = db.exec(sql);
    QStringList found;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i) fields << query.value(i).toString();
        found << fields.join(QLatin1Char('|'));
    }
    return found;
}

// The pairs the walk-in search reads, each with its count of item rows.
QStringList storedPairs(Connection& db) {
    // Ordered by name, then phone, exactly like itemPairs, so the two lists compare row by row.
    return rows(db, QStringLiteral("SELECT \"顾客姓名\", \"联系电话\", \"明细数\" FROM \"散客\" "
                                   "ORDER BY 1, 2"));
}

// The distinct pairs of the item rows (a missing value as empty text) with their counts:
// what the stored pairs must always equal.
QStringList itemPairs(Connection& db) {
    // coalesce turns a null into empty text, so a null phone and an empty phone count as one pair,
    // as the stored pairs must.
    return rows(db, QStringLiteral("SELECT coalesce(\"顾客姓名\", ''), coalesce(\"联系电话\", ''), "
                                   "count(*) FROM \"收衣明细\" GROUP BY 1, 2 ORDER BY 1, 2"));
}

// Each match becomes name/phone and the list is sorted, so expectations need not follow the
// search's own order.
QStringList found(Connection& db, const QString& text) {
    QStringList pairs;
    for (const WalkInCustomers::Pair& p : WalkInCustomers(db).find(text))
        pairs << p.name + "/" + p.phone;
    pairs.sort();
    return pairs;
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
    // The name is matched after trimming. Of 李雷's three receipts, ids 2 and 3 share the latest
    // day, and id 2's later time wins, giving 222.
    EXPECT_EQ(walkIns.phoneOf(QStringLiteral(" 李雷 ")), QStringLiteral("222"));
    EXPECT_EQ(walkIns.nameOf(QStringLiteral("222")), QStringLiteral("韩梅"));  // the higher id
    // A name with a quote and no receipt yields an empty phone.
    EXPECT_EQ(walkIns.phoneOf(QStringLiteral("O'Neil")), QString());

    ReceivingDesk desk(*shop.context);
    desk.reset();
    desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
    desk.customer().walkInName = QStringLiteral("李雷");
    // Entering a walk-in name fills the phone from the lookup and returns the name of a control,
    // here Edit9.
    EXPECT_EQ(desk.walkInNameEntered(), QStringLiteral("Edit9"));
    EXPECT_EQ(desk.customer().walkInPhone, QStringLiteral("222"));
    desk.customer().walkInName.clear();
    desk.customer().walkInPhone = QStringLiteral("111");
    // The reverse direction: a phone with no name fills the name, 李雷 from id 1, the only receipt
    // with 111.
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
    const auto names = [&](const QString& text) { return found(shop.db(), text); };
    // A lone quote and a lone percent sign each match only O'Neil, so both are taken literally
    // rather than as SQL quoting or a LIKE wildcard; the two O'Neil receipts give a single pair.
    EXPECT_EQ(names(QStringLiteral("'")), QStringList{QStringLiteral("O'Neil/139%01")});
    EXPECT_EQ(names(QStringLiteral("%")), QStringList{QStringLiteral("O'Neil/139%01")});
    // Search text is trimmed before matching.
    EXPECT_EQ(names(QStringLiteral(" 张 ")), QStringList{QStringLiteral("张/13901")});
    // 139 matches both 139%01 and 13901.
    EXPECT_EQ(names(QStringLiteral("139")).size(), 2);
    // Empty text finds every pair.
    EXPECT_EQ(names(QString()).size(), 2);
}

TEST(WalkInCustomers, TheVersionFourStepFillsThePairsFromTheItemRows) {
    QTemporaryDir dir;
    Connection db(QStringLiteral("walkin-migration"));
    db.open(dir.filePath(QStringLiteral("database.db")));
    {
        Tx tx(db);
        // Built as at version 3 and filled before migrating, so the pairs can only come from the
        // migration reading the existing item rows.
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
    // Three item rows give two pairs, since the repeated 李雷/111 counts once.
    EXPECT_EQ(WalkInCustomers(db).find(QString()).size(), 2);
    // 韩梅's null phone comes back as an empty phone.
    EXPECT_EQ(WalkInCustomers(db).find(QStringLiteral("韩")).first().phone, QString());
}

// Every window that changes or deletes item rows leaves the searched pairs equal to
// the distinct pairs of the item rows: a corrected name or phone is found as it now
// stands, and a pair no item carries any more is gone.
TEST(WalkInCustomers, ThePairsFollowEveryChangeOfTheItemRows) {
    struct Case {
        const char* name;
        std::function<void(TempShop&)> change;
        const char* search;
        QStringList found;
    };
    // Builds a change that queues the input box's answer, then corrects one field of the order
    // with that serial and asserts the correction finished.
    const auto correct = [](CustomerCorrection::Field field, const char* serial,
                            const char* answer) {
        return [=](TempShop& shop) {
            shop.prompt.answerInput(QString::fromUtf8(answer));
            ASSERT_TRUE(CustomerCorrection(*shop.context)
                            .run(field, QString::fromUtf8(serial), {})
                            .outcome.done());
        };
    };
    // Expected pairs follow from the five rows set up below. For example, deleting history before
    // the cutoff removes ids 1, 2 and 4, which leaves 李雷/111 from id 3 and 张三/139 from id 5.
    const Case cases[] = {
        {"name corrected at the return desk",
         correct(CustomerCorrection::Field::Name, "C3", "韩梅梅"),
         "韩",
         {"韩梅梅/"}},
        {"phone corrected at the return desk",
         correct(CustomerCorrection::Field::Phone, "D4", "138"),
         "张三",
         {"张三/138"}},
        // Another order of 李雷 still carries the old phone.
        {"phone corrected on one of two orders",
         correct(CustomerCorrection::Field::Phone, "A1", "222"),
         "李雷",
         {"李雷/111", "李雷/222"}},
        {"name and phone changed in the item edit",
         [](TempShop& shop) {
             // Saves item 5 with a new name and phone in the fifth and sixth fields.
             ASSERT_TRUE(
                 ItemInfoEdit(*shop.context)
                     .save(5, {"", "", "", "", QStringLiteral("张三丰"), QStringLiteral("137")})
                     .done());
         },
         "张三",
         {"张三丰/137"}},
        {"history deleted before 2026",
         [](TempShop& shop) {
             shop.prompt.answerOk();
             ASSERT_TRUE(HistoryDeletion(*shop.context).run(QDate(2026, 1, 1)).done());
         },
         "",
         {"张三/139", "李雷/111"}},
        {"database initialised",
         [](TempShop& shop) {
             // Three confirmations are queued as ok; expectAllAnswered later checks that each one
             // was used.
             for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
             ASSERT_TRUE(DatabaseInitialisation(*shop.context).run().done());
         },
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempShop shop;
        const auto line = [&shop](qint64 id, const char* serial, const char* name,
                                  const QVariant& phone, const char* date) {
            shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"流水号\", \"顾客姓名\", "
                                      "\"联系电话\", \"收衣日期\", \"撤单标志\") "
                                      "VALUES (?, ?, ?, ?, ?, '否')"),
                       {id, QString::fromUtf8(serial), QString::fromUtf8(name), phone,
                        QString::fromUtf8(date)});
        };
        // Serial A1 holds two items, and 李雷/111 also appears on B2, which is why correcting A1's
        // phone still leaves 李雷/111 found.
        line(1, "A1", "李雷", QStringLiteral("111"), "2025-01-05");
        line(2, "A1", "李雷", QStringLiteral("111"), "2025-01-05");
        line(3, "B2", "李雷", QStringLiteral("111"), "2026-03-01");
        line(4, "C3", "韩梅", QVariant(), "2025-01-06");
        line(5, "D4", "张三", QStringLiteral("139"), "2026-03-01");
        // The pairs already match before the change, so any mismatch afterwards comes from the
        // change itself.
        ASSERT_EQ(storedPairs(shop.db()), itemPairs(shop.db()));

        c.change(shop);
        EXPECT_EQ(storedPairs(shop.db()), itemPairs(shop.db()));
        EXPECT_EQ(found(shop.db(), QString::fromUtf8(c.search)), c.found);
        shop.prompt.expectAllAnswered();
    }
}

// The version 12 step counts the item rows of each pair afresh, a missing phone and an
// empty one as one pair; from then on the counts follow the item rows, and a pair is
// removed with its last row.
TEST(WalkInCustomers, TheVersionTwelveStepCountsThePairsAndTheTriggersKeepThemUp) {
    QTemporaryDir dir;
    Connection db(QStringLiteral("walkin-counts"));
    db.open(dir.filePath(QStringLiteral("database.db")));
    auto write = [&db](const QString& sql, const QVariantList& values = {}) {
        Tx tx(db);
        tx.exec(sql, values);
        tx.commit();
    };
    {
        Tx tx(db);
        // Built at version 11, so these rows exist before the version 12 step counts them.
        Schema::createAtVersion(tx, 11);
        tx.commit();
    }
    const QString line = QStringLiteral(
        "INSERT INTO \"收衣明细\" (\"id\", \"顾客姓名\", \"联系电话\") VALUES (?, ?, ?)");
    write(line, {1, QStringLiteral("李雷"), QStringLiteral("111")});
    write(line, {2, QStringLiteral("李雷"), QStringLiteral("111")});
    // Ids 3 and 4 differ only in a null versus an empty phone, and the step counts them as one
    // pair of 2.
    write(line, {3, QStringLiteral("韩梅"), QVariant()});
    write(line, {4, QStringLiteral("韩梅"), QStringLiteral("")});
    // A pair left behind by a correction before this version.
    write(QStringLiteral("INSERT INTO \"散客\" (\"顾客姓名\", \"联系电话\") VALUES ('旧', '1')"));
    Schema::migrate(db, 11);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);
    // The stray pair 旧/1 has no item row and is gone after the step.
    EXPECT_EQ(storedPairs(db), (QStringList{"李雷|111|2", "韩梅||2"}));

    // A missing phone written as empty text stays in its pair.
    write(QStringLiteral("UPDATE \"收衣明细\" SET \"联系电话\" = '' WHERE \"id\" = 3"));
    // Moving id 2 to 222 drops 李雷/111 from 2 to 1 and adds 李雷/222 with 1.
    write(QStringLiteral("UPDATE \"收衣明细\" SET \"联系电话\" = '222' WHERE \"id\" = 2"));
    EXPECT_EQ(storedPairs(db), (QStringList{"李雷|111|1", "李雷|222|1", "韩梅||2"}));
    // Deleting ids 1 and 3 takes 李雷/111 to zero, so that pair is removed, and 韩梅 drops to 1.
    write(QStringLiteral("DELETE FROM \"收衣明细\" WHERE \"id\" IN (1, 3)"));
    EXPECT_EQ(storedPairs(db), (QStringList{"李雷|222|1", "韩梅||1"}));
    EXPECT_EQ(storedPairs(db), itemPairs(db));

    // The search still reads the pair index alone, never the counted rows.
    const SqlStatement search = WalkInCustomers::search(QStringLiteral("李"));
    // Column 3 of EXPLAIN QUERY PLAN is the plan step's text; a covering-index scan shows the
    // search reads only ix_walkin_pair and never the table rows.
    QSqlQuery plan = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + search.sql, search.values);
    ASSERT_TRUE(plan.next());
    EXPECT_EQ(plan.value(3).toString(),
              QStringLiteral("SCAN 散客 USING COVERING INDEX ix_walkin_pair"));
}

}  // namespace
