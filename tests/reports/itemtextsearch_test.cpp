/*
 * Checks ItemRows::partialText, which can read through the ItemTextIndex full-text table, against
 * a plain LIKE scan of 流水号, 会员卡号, 顾客姓名 and 联系电话. Every case must give both the expected ids and
 * exactly the scan's ids. The tests cover literal special characters and case folding, the index
 * keeping up with inserts, updates and deletes, the choice between the index and a walk for common
 * texts, and the index a version 10 database gets on migration.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/itemtextindex.h"
#include "platform/db/schema.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "reports/records/itemrows.h"
#include "support/tempshop.h"

namespace {

using Scope = ItemRows::Scope;

// The seven bound values are id, serial, card, name, phone, cancel flag and date, in that order.
const QString kInsert = QStringLiteral(
    "INSERT INTO \"收衣明细\" (\"id\", \"流水号\", \"会员卡号\", \"顾客姓名\", \"联系电话\", "
    "\"撤单标志\", \"收衣日期\") VALUES (?, ?, ?, ?, ?, ?, ?)");

// Each row holds its searched text in one column only, so a case shows which column
// the search reads.
void addItems(const std::function<void(const QString&, const QVariantList&)>& write) {
    const QVariant null{QString()};
    const QVariantList rows[] = {
        {1, "SN-4471", "K9001", "张晓明", "13912345678", "否", "2024-03-01"},
        {2, "X1", "AbC77", "O\"Brien", "020-5550", "否", "2024-03-02"},
        {3, "Y2", "K9002", "50%_off", "1381111", "否", "2024-03-03"},
        {4, "Z3", null, "Ärger", null, "否", "2024-03-04"},
        {5, "W4", "K7", "张晓明", "13700000000", "是", "2024-03-05"},
        {6, "V5", "K8", "𠀀𠀀", "13600000000", "否", "2024-03-06"},
        {7, "U6", "K6", "O'Neil", "13512340000", "否", "2024-03-07"},
    };
    for (const QVariantList& row : rows) write(kInsert, row);
}

// ORDER BY id is appended so the comparisons do not depend on the statement's own order; select
// must be able to take that clause at its end.
QList<int> ids(Connection& db, const QString& select, const QVariantList& values) {
    QSqlQuery q = db.exec(select + QStringLiteral(" ORDER BY \"id\""), values);
    QList<int> out;
    while (q.next()) out << q.value(QStringLiteral("id")).toInt();
    return out;
}

QList<int> listed(Connection& db, Scope scope, const QString& text) {
    const ItemRows::Statement s = ItemRows::partialText(scope, text);
    return ids(db, s.sql, s.values);
}

// What reading every item with LIKE lists: the result the index must not change.
QList<int> scanned(Connection& db, Scope scope, const QString& text) {
    // The pattern comes from the trimmed text, and ESCAPE '\' makes the escaped % and _ that
    // containsPattern produces match only themselves.
    const QString p = SqlValues::containsPattern(text.trimmed());
    return ids(
        db,
        QStringLiteral("SELECT \"id\" FROM \"收衣明细\" WHERE (\"流水号\" LIKE ? ESCAPE '\\' "
                       "OR \"会员卡号\" LIKE ? ESCAPE '\\' OR \"顾客姓名\" LIKE ? ESCAPE "
                       "'\\' OR \"联系电话\" LIKE ? ESCAPE '\\') AND \"撤单标志\" = ?"),
        {p, p, p, p, ItemRows::scopeValue(scope)});
}

// The rows the index alone names for a text, stale entries included.
QList<int> indexed(Connection& db, const QString& text) {
    // The index's rowid is compared as an item id. The table name is quoted, and the text is
    // turned into a MATCH expression by the index itself.
    QSqlQuery q = db.exec(QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ? ORDER BY rowid")
                              .arg(quoteIdentifier(ItemTextIndex::table())),
                          {ItemTextIndex::matchExpression(text)});
    QList<int> out;
    while (q.next()) out << q.value(0).toInt();
    return out;
}

struct TextCase {
    const char* text;
    Scope scope;
    QList<int> expected;
};

class ItemTextSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs before each test, on the fresh shop member.
        addItems([this](const QString& sql, const QVariantList& v) { shop.write(sql, v); });
    }
    void expectCases(const std::vector<TextCase>& cases) {
        for (const TextCase& c : cases) {
            const QString text = QString::fromUtf8(c.text);
            // Names the failing text in gtest's output.
            SCOPED_TRACE(c.text);
            EXPECT_EQ(listed(shop.db(), c.scope, text), c.expected);
            // Holds the index to the scan's result for the same text and scope.
            EXPECT_EQ(listed(shop.db(), c.scope, text), scanned(shop.db(), c.scope, text));
        }
    }
    TempShop shop;
};

}  // namespace

TEST_F(ItemTextSearch, FindsWhatTheScanFindsInEachColumnAndTakesEveryCharacterLiterally) {
    const Scope open = Scope::NotCancelled;
    // "900" is in K9001 and K9002, so items 1 and 3. "ABC77" finds "AbC77" by ASCII folding. "ärg"
    // misses "Ärger" because LIKE folds only ASCII. "𠀀𠀀" is four UTF-16 units but two characters,
    // so it takes the scan path.
    expectCases({
        {"447", open, {1}},     // serial number
        {"900", open, {1, 3}},  // card
        {"张晓明", open, {1}},  // name; the cancelled item 5 is not in the scope
        {"张晓明", Scope::Cancelled, {5}},
        {"晓明", open, {1}},    // two characters: the scan
        {"5678", open, {1}},    // phone
        {" 5678 ", open, {1}},  // trimmed
        {"abc", open, {2}},     // ASCII case folded as LIKE folds it
        {"ABC77", open, {2}},
        {"O\"B", open, {2}},  // a double quote, the index's own quote
        {"O'N", open, {7}},   // a single quote
        {"0%_", open, {3}},   // "%" and "_" match only themselves
        {"%_o", open, {3}},
        {"___", open, {}},
        {"%%%", open, {}},
        {"ärg", open, {}},  // LIKE leaves non-ASCII case alone
        {"Ärg", open, {4}},
        {"𠀀𠀀", open, {6}},  // two characters outside the BMP: the scan
        {"𠀀𠀀𠀀", open, {}},
        {"no such text", open, {}},
    });
}

TEST_F(ItemTextSearch, FollowsEveryInsertChangeAndDeleteOfTheItems) {
    const Scope open = Scope::NotCancelled;
    // Changes item 2's card so that "abc" must stop finding it.
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"会员卡号\" = 'QQQ88' WHERE \"id\" = 2"));
    // Rewrites every row while leaving each name unchanged; the index must not gain duplicate
    // entries from it.
    shop.write(
        QStringLiteral("UPDATE \"收衣明细\" SET \"备注\" = 'x', \"顾客姓名\" = \"顾客姓名\""));
    shop.write(QStringLiteral("DELETE FROM \"收衣明细\" WHERE \"id\" = 3"));
    shop.write(kInsert, {8, "T7", "K5", "新顾客", "18800001234", "否", "2024-03-08"});
    // Item 3 is deleted, so "0%_" finds nothing. Item 8's phone 18800001234 contains "00012", and
    // the two-character "顾客" is scanned.
    expectCases({
        {"abc", open, {}},
        {"qq8", open, {2}},
        {"O\"B", open, {2}},
        {"0%_", open, {}},
        {"顾客", open, {8}},
        {"新顾客", open, {8}},
        {"00012", open, {8}},
    });
    // The index itself holds no entry of a changed or deleted text.
    EXPECT_EQ(indexed(shop.db(), QStringLiteral("AbC")), QList<int>());
    EXPECT_EQ(indexed(shop.db(), QStringLiteral("50%")), QList<int>());
    EXPECT_EQ(indexed(shop.db(), QStringLiteral("晓明")), QList<int>());  // too short
    // The index also holds cancelled item 5; the scope is applied outside it.
    EXPECT_EQ(indexed(shop.db(), QStringLiteral("张晓明")), (QList<int>{1, 5}));
    // FTS5 keeps one _docsize row per indexed row, so this count equals the item count only if
    // every change left exactly one entry per item.
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT count(*) FROM %1")
                        .arg(quoteIdentifier(ItemTextIndex::table() + QStringLiteral("_docsize"))))
            .toInt(),
        shop.count(QStringLiteral("收衣明细")));
}

// A rare text is read through the index; a text on more items than the index should
// hand over is read by walking the items; both list what the scan lists.
TEST_F(ItemTextSearch, ReadsARareTextThroughTheIndexAndACommonOneByWalkingTheItems) {
    // Adds ids 100 to 100 + kCommonTextMatches, that is kCommonTextMatches + 1 rows, each with a
    // phone starting 188. "188" therefore matches more rows than kCommonTextMatches, and "18"
    // occurs in none of the seven earlier items.
    shop.write(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO \"收衣明细\" (\"id\", \"流水号\", \"联系电话\", \"撤单标志\", "
                   "\"收衣日期\") SELECT i, 'C' || i, '188' || i, '否', '2024-04-01' FROM n")
                   .arg(100 + ItemRows::kCommonTextMatches));
    struct PathCase {
        const char* text;
        bool throughIndex;
        int rows;
    };
    for (const PathCase& c :
         {PathCase{"4471", true, 1}, PathCase{"188", false, ItemRows::kCommonTextMatches + 1},
          PathCase{"18", false, ItemRows::kCommonTextMatches + 1}}) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        // Whether the statement's sql contains MATCH shows which path was chosen for this text.
        const ItemRows::Statement s = ItemRows::partialText(shop.db(), Scope::NotCancelled, text);
        EXPECT_EQ(s.sql.contains(QStringLiteral("MATCH")), c.throughIndex);
        const QList<int> rows = ids(shop.db(), s.sql, s.values);
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows, scanned(shop.db(), Scope::NotCancelled, text));
    }
}

TEST(ItemTextIndexMigration, AVersionTenShopIndexesItsItemsAndKeepsTheIndexUp) {
    QTemporaryDir dir;
    // "v10" names this connection apart from TempShop's.
    Connection db(QStringLiteral("v10"));
    db.open(dir.filePath(QStringLiteral("database.db")));
    // Each write runs and commits in its own transaction.
    auto write = [&db](const QString& sql, const QVariantList& values) {
        Tx tx(db);
        tx.exec(sql, values);
        tx.commit();
    };
    {
        Tx tx(db);
        // Builds the version 10 schema and fills it before migrating, so the migration must index
        // rows that already exist.
        Schema::createAtVersion(tx, 10);
        tx.commit();
    }
    addItems(write);
    Schema::migrate(db, 10);

    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);
    EXPECT_EQ(listed(db, Scope::NotCancelled, QStringLiteral("4471")), QList<int>{1});
    EXPECT_EQ(listed(db, Scope::NotCancelled, QStringLiteral("abc")), QList<int>{2});
    EXPECT_EQ(listed(db, Scope::Cancelled, QStringLiteral("137000")), QList<int>{5});
    // Item 1's phone 13912345678 also contains 1391234. Listing only item 9 afterwards shows the
    // migrated database keeps the index in step with deletes and inserts.
    write(QStringLiteral("DELETE FROM \"收衣明细\" WHERE \"id\" = 1"), {});
    write(kInsert, {9, "R8", "K4", "李四", "13912349999", "否", "2024-03-09"});
    EXPECT_EQ(listed(db, Scope::NotCancelled, QStringLiteral("1391234")), QList<int>{9});
    EXPECT_EQ(indexed(db, QStringLiteral("1391234")), QList<int>{9});
}
