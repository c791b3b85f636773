/*
 * Checks the connection layer against a temporary shop database. Values are always bound, writes
 * run only inside a Tx that rolls back unless committed and cannot nest, and statements that begin
 * or end a transaction are refused. Statements kept prepared are bound afresh on every run, and a
 * failed commit or a full disk leaves nothing stored. Tx's insert and update quote names and
 * refuse an unknown table or column before writing. SqlValues reads dates and times as Qt's format
 * parser does, and ExactSum adds money as whole millionths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/db/dberror.h"
#include "platform/db/exactsum.h"
#include "platform/db/schema.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/guard.h"
#include "support/tempshop.h"

// The name holds a quote and text that would end the statement. Because it is bound as a value, it
// is stored and read back character for character.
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

// The second exec throws before commit, and leaving the Tx's scope rolls back the 张三 insert made
// before it, so the table stays empty.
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
    // A Tx that leaves scope uncommitted rolls back just as one left by an exception does.
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), 0);
    EXPECT_FALSE(shop.db().inTransaction());
}

// A second Tx on a connection already in one throws DbError. The key stored as b12 is then found
// by a lookup with B12.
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

// Dates and times are stored as ISO text, and yesNo(true) stores 1.
TEST(SqlValues, StoresIsoDatesAndTimes) {
    EXPECT_EQ(SqlValues::date(QDate(2026, 3, 5)), QStringLiteral("2026-03-05"));
    EXPECT_EQ(SqlValues::time(QTime(7, 8, 9)), QStringLiteral("07:08:09"));
    EXPECT_EQ(SqlValues::toDate(QStringLiteral("2026-03-05")), QDate(2026, 3, 5));
    EXPECT_EQ(SqlValues::yesNo(true), 1);
}

// Dates and times are read straight from their stored form; every text reads as Qt's
// parser reads it, impossible days and hours, short forms and other text included.
TEST(SqlValues, ReadsDatesAndTimesAsTheFormatParserDoes) {
    // Each date text is compared with Qt's parse of its first ten characters. "2026-03-05
    // 12:00:00" therefore reads as March 5, while "2023-02-29" and "2026-13-01" read as invalid
    // dates.
    for (const char* text : {"2026-03-05", "2024-02-29", "2023-02-29", "2026-13-01", "2026-00-10",
                             "0000-01-01", "2026-3-05", "2026-03-05 12:00:00", "2026/03/05",
                             "20260305", "", "abcd-ef-gh", "2026-03-5x"})
        EXPECT_EQ(SqlValues::toDate(QString::fromUtf8(text)),
                  QDate::fromString(QString::fromUtf8(text).left(10), QStringLiteral("yyyy-MM-dd")))
            << text;
    // Times are compared with Qt's parse of the whole text, so "24:00:00", "7:08:09" and
    // "07:08:09.5" read however QTime::fromString reads them.
    for (const char* text : {"07:08:09", "23:59:59", "24:00:00", "12:60:00", "12:00:61", "7:08:09",
                             "07:08", "07:08:09.5", "07-08-09", "", "ab:cd:ef"})
        EXPECT_EQ(SqlValues::toTime(QString::fromUtf8(text)),
                  QTime::fromString(QString::fromUtf8(text), QStringLiteral("HH:mm:ss")))
            << text;
    EXPECT_EQ(SqlValues::toTime(QStringLiteral("07:08:09")), QTime(7, 8, 9));
}

TEST(Connection, OutsideATransactionItOnlyReads) {
    TempShop shop;
    Connection& db = shop.db();
    const int salespeople = shop.count(QStringLiteral("业务员"));
    const QStringList writes = {
        QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('张三')"),
        QStringLiteral("UPDATE \"小票\" SET \"店铺\" = 'x'"),
        QStringLiteral("DELETE FROM \"鞋牌\""),
        QStringLiteral("CREATE TABLE \"t\" (x)"),
        QStringLiteral("DROP TABLE \"业务员\""),
        QStringLiteral("PRAGMA user_version = 99"),
        QStringLiteral("BEGIN IMMEDIATE"),
    };
    for (const QString& sql : writes) {
        EXPECT_THROW(db.exec(sql), DbError) << sql.toStdString();
        EXPECT_THROW(db.prepare(sql), DbError) << sql.toStdString();
        EXPECT_THROW(db.textRows(sql, {}, {}), DbError) << sql.toStdString();
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), salespeople);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\"")).toString(),
              QStringLiteral("洗衣店(皮具美容店)"));
    EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 1000);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);

    // Reads run as before, the same write inside a Tx is accepted.
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM \"操作员\"")).isValid());
    {
        // The same INSERT that was refused above is accepted once a Tx is open.
        Tx tx(db);
        tx.exec(writes.first());
        tx.commit();
    }
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), salespeople + 1);
}

// scalar(), texts() and Tx's writes keep their statements prepared: a statement run
// again is bound afresh, holds no read between runs, still refuses a write outside a
// transaction and is prepared again on a reopened database.
TEST(Connection, AStatementRunAgainKeepsEveryRule) {
    TempShop shop;
    Connection& db = shop.db();
    const QString update = QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?");
    {
        Tx tx(db);
        tx.exec(QStringLiteral("CREATE TABLE \"t\" (x INTEGER, y INTEGER)"));
        for (int i = 1; i <= 3; ++i)
            tx.insert(QStringLiteral("t"),
                      {{QStringLiteral("x"), i}, {QStringLiteral("y"), 10 * i}});
        // Inside a Tx, scalar can run an UPDATE; outside one the same kept statement is refused.
        tx.scalar(update, {QStringLiteral("甲")});
        tx.commit();
    }
    EXPECT_THROW(db.scalar(update, {QStringLiteral("乙")}), DbError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\"")).toString(),
              QStringLiteral("甲"));

    const QString pair = QStringLiteral("SELECT y FROM \"t\" WHERE x = ? AND y = ?");
    EXPECT_EQ(db.scalar(pair, {2, 20}).toInt(), 20);
    // A query that finds no row gives an invalid QVariant rather than 0.
    EXPECT_FALSE(db.scalar(pair, {2, 30}).isValid());
    // Too few values are refused every time, never completed by the last run's.
    EXPECT_THROW(db.scalar(pair, {3}), DbError);
    EXPECT_EQ(db.scalar(pair, {3, 30}).toInt(), 30);
    EXPECT_THROW(db.scalar(pair, {3}), DbError);
    EXPECT_EQ(db.texts(QStringLiteral("SELECT x FROM \"t\" WHERE x > ? ORDER BY x"), {1}),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));

    // The same statement run again from inside its own read leaves the outer rows alone.
    const QString from = QStringLiteral("SELECT x FROM \"t\" WHERE x >= ? ORDER BY x");
    QStringList nested;
    // The inner texts call runs the outer statement's SQL while the outer rows are still being
    // read. The outer loop still gives 1, 2 and 3, each followed by the inner rows from that x
    // upward.
    db.read(from, {1}, [&](QSqlQuery& outer) {
        while (outer.next())
            nested << outer.value(0).toString() + QLatin1Char(':') +
                          db.texts(from, {outer.value(0)}).join(QLatin1Char(','));
    });
    EXPECT_EQ(nested, (QStringList{QStringLiteral("1:1,2,3"), QStringLiteral("2:2,3"),
                                   QStringLiteral("3:3")}));

    // The first of three rows read and the statement done with: the table can go.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT x FROM \"t\" ORDER BY x")).toInt(), 1);
    {
        Tx tx(db);
        // The DROP succeeds because the earlier scalar, having read one row of three, keeps no
        // read open on t.
        tx.exec(QStringLiteral("DROP TABLE \"t\""));
        tx.commit();
    }

    const QString file = db.fileName();
    // Closing and reopening drops the kept statements. The update prepared again on the reopened
    // file is still refused outside a transaction.
    db.close();
    db.open(file);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\"")).toString(),
              QStringLiteral("甲"));
    EXPECT_THROW(db.scalar(update, {QStringLiteral("乙")}), DbError);
}

// An insert the connection keeps prepared stores and refuses as a statement of its own.
TEST(Connection, AKeptInsertStoresAndRefusesAsExecDoes) {
    TempShop shop;
    Tx tx(shop.db());
    tx.exec(QStringLiteral("CREATE TABLE \"u\" (k TEXT UNIQUE, n, d, b, t)"));
    // 1 << 40 is 1099511627776. true is stored as integer 1, and a null QString as NULL.
    const QVariantList row = {QStringLiteral("甲"), qint64(1) << 40, 2.5, true, QString()};
    tx.exec(QStringLiteral("INSERT INTO \"u\" (k, n, d, b, t) VALUES (?, ?, ?, ?, ?)"), row);
    QString refusedByExec;
    try {
        // Keeps exec's refusal text for the duplicate key, to compare with the kept insert's
        // refusal below.
        tx.exec(QStringLiteral("INSERT INTO \"u\" (k) VALUES (?)"), {QStringLiteral("甲")});
    } catch (const DbError& e) {
        refusedByExec = e.text();
    }
    const Tx::ColumnValues kept = {{QStringLiteral("k"), QStringLiteral("乙")},
                                   {QStringLiteral("n"), row[1]},
                                   {QStringLiteral("d"), row[2]},
                                   {QStringLiteral("b"), row[3]},
                                   {QStringLiteral("t"), row[4]}};
    tx.insert(QStringLiteral("u"), kept);
    const QString typesAndValues = QStringLiteral(
        "SELECT group_concat(typeof(n) || typeof(d) || typeof(b) || typeof(t) || n || d || b, "
        "'|') FROM \"u\"");
    // Both rows read "integer real integer null", then n, d and b joined: 1099511627776, 2.5 and 1
    // give "10995116277762.51". The two rows are separated by '|'.
    EXPECT_EQ(tx.scalar(typesAndValues).toString(),
              QStringLiteral("integerrealintegernull10995116277762.51|"
                             "integerrealintegernull10995116277762.51"));
    try {
        tx.insert(QStringLiteral("u"), {{QStringLiteral("k"), QStringLiteral("乙")}});
        ADD_FAILURE() << "the second 乙 was stored";
    } catch (const DbError& e) {
        EXPECT_FALSE(refusedByExec.isEmpty());
        EXPECT_EQ(e.text(), refusedByExec);
    }
}

// A kept write binds every value afresh: run again with an empty value where the last
// run had one, it stores NULL (or empty text), never the last run's value. So too on
// the first run after whatever resets or clears the kept statements: a transaction
// rolled back, runs that failed, the database closed and opened again, the readers
// ended (a reader's kept read is then prepared and bound afresh as well).
TEST(Connection, AKeptWriteRunAgainWithEmptyValuesStoresNoneOfTheLastRun) {
    // The CHECK on a rejects 坏, so the "refused" values make a run fail on purpose.
    TempShop shop;
    Connection& db = shop.db();
    shop.write(
        QStringLiteral("CREATE TABLE \"v\" (k TEXT UNIQUE, a CHECK (a IS NOT '坏'), b, c, d)"));
    const QString table = QStringLiteral("v");
    auto columns = [](const QVariantList& values) {
        return Tx::ColumnValues{{QStringLiteral("a"), values[0]},
                                {QStringLiteral("b"), values[1]},
                                {QStringLiteral("c"), values[2]},
                                {QStringLiteral("d"), values[3]}};
    };
    auto insert = [&](Tx& tx, const QString& key, const QVariantList& values) {
        tx.insert(table, Tx::ColumnValues{{QStringLiteral("k"), key}} + columns(values));
    };
    auto update = [&](Tx& tx, const QString& key, const QVariantList& values) {
        EXPECT_EQ(tx.update(table, columns(values), QStringLiteral("k = ?"), {key}), 1);
    };
    const QString stored = QStringLiteral(
        "SELECT quote(a) || '|' || quote(b) || '|' || quote(c) || '|' || quote(d) "
        "FROM \"v\" WHERE k = ?");
    const QVariantList filled = {QStringLiteral("卡号"), 12.5, QStringLiteral("姓名"),
                                 QStringLiteral("优惠")};
    const QString filledText = QStringLiteral("'卡号'|12.5|'姓名'|'优惠'");
    // No value (a number's and a text's), a null text and an empty one: all NULL but the
    // empty text, ''.
    const QVariantList empty = {QVariant(), QVariant(), QString(), QStringLiteral("")};
    const QString emptyText = QStringLiteral("NULL|NULL|NULL|''");
    const QVariantList refused = {QStringLiteral("坏"), 1, QStringLiteral("坏"),
                                  QStringLiteral("坏")};

    std::unique_ptr<Connection> reader = db.openReader();
    ASSERT_NE(reader, nullptr);
    // Each case runs something between the filled runs and the empty ones. That step may reset or
    // clear the kept statements before the empty values are bound.
    const struct {
        const char* name;
        std::function<void(const QString& key)> between;
    } cases[] = {
        {"nothing", [](const QString&) {}},
        {"a transaction rolled back",
         [&](const QString& key) {
             Tx tx(db);
             insert(tx, QStringLiteral("rolled back"), filled);
             update(tx, key, filled);
         }},
        {"runs that failed",
         [&](const QString& key) {
             Tx tx(db);
             EXPECT_THROW(insert(tx, QStringLiteral("failed"), refused), DbError);
             EXPECT_THROW(tx.update(table, columns(refused), QStringLiteral("k = ?"), {key}),
                          DbError);
         }},
        {"the database closed and opened again",
         [&](const QString&) {
             const QString file = db.fileName();
             db.close();
             db.open(file);
         }},
        {"the readers ended and resumed",
         [&](const QString&) {
             db.endReaders();
             db.resumeReaders();
         }},
    };
    // Each case inserts two filled rows and updates the first. It then inserts a new row with
    // empty values and updates the first with them. Both connections must read NULL|NULL|NULL|''
    // for those two, while the second row keeps its filled values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = QString::fromUtf8(c.name) + QStringLiteral(" 1");
        const QString second = QString::fromUtf8(c.name) + QStringLiteral(" 2");
        // The second row is the last insert's run and a row the update leaves alone.
        {
            Tx tx(db);
            insert(tx, first, filled);
            insert(tx, second, filled);
            update(tx, first, filled);
            tx.commit();
        }
        // The reader's checks follow beginRead, so it is asked after the commit just made.
        reader->beginRead();
        EXPECT_EQ(reader->scalar(stored, {first}).toString(), filledText);
        c.between(first);
        {
            Tx tx(db);
            insert(tx, first + QStringLiteral(" new"), empty);
            update(tx, first, empty);
            tx.commit();
        }
        reader->beginRead();
        for (const QString& key : {first + QStringLiteral(" new"), first}) {
            EXPECT_EQ(db.scalar(stored, {key}).toString(), emptyText) << key.toStdString();
            EXPECT_EQ(reader->scalar(stored, {key}).toString(), emptyText) << key.toStdString();
        }
        EXPECT_EQ(db.scalar(stored, {second}).toString(), filledText);
    }
    // The rows inserted in the rolled-back and failed cases were never stored.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"v\" WHERE k IN (?, ?)"),
                        {QStringLiteral("rolled back"), QStringLiteral("failed")})
                  .toInt(),
              0);
}

// The cells as a list shows them: numbers as DecimalText writes them whatever their
// storage, NULL empty and text as stored, with bound values.
TEST(Connection, TextRowsGiveEachCellAsTheListsShowIt) {
    // Row 8's NULL name passes `IS NOT 'nobody'`, so all three rows come back. Its NULL name and
    // time show as empty text, and its integer 3 shows as "3". 0.1 + 0.2 is 0.30000000000000004 as
    // a double, and DecimalText writes it as "0.3".
    TempShop shop;
    {
        Tx tx(shop.db());
        const QString row = QStringLiteral(
            "INSERT INTO \"收衣明细\" (\"id\", \"顾客姓名\", \"价格\", \"收衣时间\") "
            "VALUES (?, ?, ?, ?)");
        tx.exec(row, {7, QStringLiteral("O'Brien"), 12.5, QStringLiteral("09:05:00")});
        tx.exec(row, {8, QVariant(), 3, QVariant()});
        tx.exec(row, {9, QStringLiteral("王芳"), 0.1 + 0.2, QStringLiteral("23:59:59")});
        tx.commit();
    }
    using Cell = Connection::Cell;
    const QList<QStringList> rows = shop.db().textRows(
        QStringLiteral("SELECT \"id\", \"顾客姓名\", \"价格\", \"收衣时间\" FROM \"收衣明细\" "
                       "WHERE \"id\" >= ? AND \"顾客姓名\" IS NOT ? ORDER BY \"id\""),
        {7, QStringLiteral("nobody")}, {Cell::Text, Cell::Text, Cell::Number, Cell::Time});
    EXPECT_EQ(rows, (QList<QStringList>{{"7", "O'Brien", "12.5", "09:05:00"},
                                        {"8", "", "3", ""},
                                        {"9", "王芳", "0.3", "23:59:59"}}));
    EXPECT_THROW(shop.db().textRows(QStringLiteral("SELECT \"id\" FROM \"no such table\""), {},
                                    {Cell::Text}),
                 DbError);
}

// Statements that open or close a transaction are refused whatever their case or leading spaces:
// BEGIN and SAVEPOINT outside a Tx; COMMIT, end, ROLLBACK and RELEASE inside one. The Tx stays
// open afterwards.
TEST(Connection, TransactionsBeginAndEndOnlyThroughTx) {
    TempShop shop;
    Connection& db = shop.db();
    for (const char* sql : {"BEGIN", "BEGIN DEFERRED TRANSACTION", "SAVEPOINT a"})
        EXPECT_THROW(db.exec(QString::fromUtf8(sql)), DbError) << sql;
    EXPECT_FALSE(db.inTransaction());

    Tx tx(db);
    tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('张三')"));
    for (const char* sql : {"COMMIT", "end", "  ROLLBACK", "RELEASE a"})
        EXPECT_THROW(tx.exec(QString::fromUtf8(sql)), DbError) << sql;
    EXPECT_TRUE(db.inTransaction());
    tx.commit();
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), 1);
    // The new Tx begins cleanly: nothing was left open behind the first one.
    Tx next(db);
    next.commit();
}

// The deferred foreign key lets the orphan insert through and fails only at COMMIT. The commit
// throws, the transaction is rolled back, and a later Tx can still commit.
TEST(Connection, AFailedCommitRollsBackAndTheConnectionGoesOn) {
    TempShop shop;
    Connection& db = shop.db();
    {
        Tx tx(db);
        tx.exec(QStringLiteral("CREATE TABLE \"parent\" (id INTEGER PRIMARY KEY)"));
        tx.exec(
            QStringLiteral("CREATE TABLE \"child\" (id INTEGER PRIMARY KEY, parent INTEGER "
                           "REFERENCES \"parent\" (id) DEFERRABLE INITIALLY DEFERRED)"));
        tx.commit();
    }
    db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    ASSERT_EQ(db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);

    // The deferred key is only checked at COMMIT.
    try {
        Tx tx(db);
        tx.exec(QStringLiteral("INSERT INTO \"child\" (parent) VALUES (99)"));
        tx.commit();
        FAIL() << "COMMIT must refuse the orphan";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(shop.count(QStringLiteral("child")), 0);

    {
        Tx tx(db);
        tx.exec(QStringLiteral("INSERT INTO \"parent\" (id) VALUES (1)"));
        tx.exec(QStringLiteral("INSERT INTO \"child\" (parent) VALUES (1)"));
        tx.commit();
        EXPECT_TRUE(tx.committed());
    }
    EXPECT_EQ(shop.count(QStringLiteral("child")), 1);
}

// SQLite's "database or disk is full" reaches the operator as the full disk, in
// Chinese; the save writes nothing. The database's page limit stands in for the disk:
// both end in the same SQLite error.
// Through a statement of its own and through an insert the connection keeps prepared.
TEST(Connection, ASaveThatMeetsAFullDiskSaysTheDiskIsFull) {
    // The same full-disk refusal is checked both through tx.exec and through the kept insert, each
    // time on a fresh shop.
    const std::function<void(Tx&, const QString&)> writes[] = {
        [](Tx& tx, const QString& name) {
            tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {name});
        },
        [](Tx& tx, const QString& name) {
            tx.insert(QStringLiteral("业务员"), {{QStringLiteral("业务员"), name}});
        },
    };
    for (const auto& write : writes) {
        TempShop shop;
        const int before = shop.count(QStringLiteral("业务员"));
        // guarded returns false and shows exactly one prompt, the Chinese full-disk text. No row
        // is stored.
        const bool saved = guarded(shop.prompt, [&] {
            Tx tx(shop.db());
            // Capping max_page_count at the current page count leaves no room to grow. The 1000
            // rows of more than 500 characters each must then hit the limit.
            tx.exec(QStringLiteral("PRAGMA max_page_count = %1")
                        .arg(shop.db().scalar(QStringLiteral("PRAGMA page_count")).toInt()));
            for (int i = 0; i < 1000; ++i)
                write(tx, QString(500, QChar(u'满')) + QString::number(i));
            tx.commit();
        });
        EXPECT_FALSE(saved);
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("磁盘已满，请清理出空间后再试！"));
        EXPECT_EQ(shop.count(QStringLiteral("业务员")), before);
    }
}

// An embedded double quote is doubled inside the surrounding quotes: a"b becomes "a""b".
TEST(SqlIdentifier, QuotesAndDoublesEmbeddedQuotes) {
    EXPECT_EQ(quoteIdentifier(QStringLiteral("收衣明细")), QStringLiteral("\"收衣明细\""));
    EXPECT_EQ(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(quoteIdentifier(QStringLiteral("\"")), QStringLiteral("\"\"\"\""));
}

// Both the table name and the column name contain quotes, and the value is hostile text. insert
// returns the new row's id, 1 and then 2.
TEST(TxHelpers, InsertAndUpdateQuoteNamesAndBindValues) {
    TempShop shop;
    const QString table = QStringLiteral("odd \"table\"");
    const QString column = QStringLiteral("say \"hi\"");
    const QString hostile = QStringLiteral("x'); DROP TABLE \"业务员\"; --");
    {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, %2 TEXT, n INTEGER)")
                    .arg(quoteIdentifier(table), quoteIdentifier(column)));
        EXPECT_EQ(tx.insert(table, {{column, hostile}, {QStringLiteral("n"), 1}}), 1);
        EXPECT_EQ(tx.insert(table, {{QStringLiteral("n"), 2}, {column, QStringLiteral("b")}}), 2);
        // Set values bind before the WHERE values.
        EXPECT_EQ(tx.update(table, {{column, QStringLiteral("c")}, {QStringLiteral("N"), 5}},
                            QStringLiteral("n = ?"), {2}),
                  1);
        tx.commit();
    }
    Connection& db = shop.db();
    const QString read = QStringLiteral("SELECT %1 || '|' || n FROM %2 WHERE id = ?")
                             .arg(quoteIdentifier(column), quoteIdentifier(table));
    EXPECT_EQ(db.scalar(read, {1}).toString(), hostile + QStringLiteral("|1"));
    EXPECT_EQ(db.scalar(read, {2}).toString(), QStringLiteral("c|5"));
    // 业务员 can still be counted, so the bound text dropped nothing.
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), 0);  // the table is still there

    // An empty WHERE updates every row of a one-row settings table.
    {
        Tx tx(db);
        // An empty WHERE updates every row, here the single 小票 row.
        EXPECT_EQ(tx.update(QStringLiteral("小票"), {{QStringLiteral("店铺"), hostile}}, {}), 1);
        tx.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT \"店铺\" FROM \"小票\"")).toString(), hostile);
}

// Each refusal names the table or column in Chinese. Even the insert that lists a good column
// first writes nothing, so committing after each refusal leaves 业务员 and 票尾 as they were.
TEST(TxHelpers, AnUnknownColumnIsRefusedByNameBeforeAnythingIsWritten) {
    TempShop shop;
    const int before = shop.count(QStringLiteral("业务员"));
    struct Case {
        const char* what;
        std::function<void(Tx&)> write;
        const char* refusal;
    };
    const Case cases[] = {
        {"insert, misspelt after a good column",
         [](Tx& tx) {
             tx.insert(QStringLiteral("业务员"),
                       {{QStringLiteral("业务员"), "张三"}, {QStringLiteral("业务圆"), 1}});
         },
         "数据表“业务员”中没有列“业务圆”！"},
        {"update",
         [](Tx& tx) {
             tx.update(QStringLiteral("小票"), {{QStringLiteral("票尾"), "x"}, {"店 铺", "y"}}, {});
         },
         "数据表“小票”中没有列“店 铺”！"},
        {"no such table",
         [](Tx& tx) {
             tx.insert(QStringLiteral("业务"), {{QStringLiteral("业务员"), "张三"}});
         },
         "数据表“业务”不存在！"},
        {"no columns", [](Tx& tx) { tx.insert(QStringLiteral("业务员"), {}); },
         "没有给出要写入数据表“业务员”的列！"},
    };
    for (const Case& c : cases) {
        Tx tx(shop.db());
        try {
            c.write(tx);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.refusal)) << c.what;
        }
        tx.commit();
    }
    EXPECT_EQ(shop.count(QStringLiteral("业务员")), before);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"票尾\" FROM \"小票\"")).toString(),
              QStringLiteral("谢谢惠顾！"));
}

// The first insert caches 鞋牌's columns. The column added afterwards is still found, and "ID"
// matches id.
TEST(TxHelpers, AColumnAddedLaterIsFoundAndNamesIgnoreAsciiCase) {
    TempShop shop;
    Tx tx(shop.db());
    tx.insert(QStringLiteral("鞋牌"), {{QStringLiteral("鞋牌"), "B1"}});  // caches the columns
    tx.exec(QStringLiteral("ALTER TABLE \"鞋牌\" ADD COLUMN \"备注\" TEXT"));
    tx.insert(QStringLiteral("鞋牌"),
              {{QStringLiteral("鞋牌"), "B2"}, {QStringLiteral("备注"), "新"}});
    EXPECT_EQ(tx.update(QStringLiteral("鞋牌"), {{QStringLiteral("ID"), 5000}},
                        QStringLiteral("\"鞋牌\" = ?"), {"B2"}),
              1);
    EXPECT_EQ(tx.scalar(QStringLiteral("SELECT \"备注\" FROM \"鞋牌\" WHERE id = 5000")).toString(),
              QStringLiteral("新"));
}

// Each row becomes whole millionths before it is added: 8.2 * 1000000 is
// 8199999.999999999 in binary and must not lose its last millionth on the way.
TEST(ExactSum, AddsJournalRowsAsWholeMillionths) {
    struct Case {
        const char* name;
        QList<double> rows;
        qint64 millionths;
        const char* shown;
    };
    const Case cases[] = {
        {"8.2", {8.2}, 8200000, "8.2"},
        {"1.005", {1.005}, 1005000, "1.005"},
        {"0.1 + 0.2 in two rows", {0.1, 0.2}, 300000, "0.3"},
        {"0.1 + 0.2 in one row", {0.1 + 0.2}, 300000, "0.3"},
        {"a negative row", {-8.2}, -8200000, "-8.2"},
        {"a refund against a payment", {750.1, -450.05}, 300050000, "300.05"},
        {"no rows", {}, 0, "0"},
    };
    TempShop shop;
    // ExactSum::millionths builds the SQL sum over 金额.
    const QString sum = QStringLiteral("SELECT %1 FROM \"收款记录\"")
                            .arg(ExactSum::millionths(QStringLiteral("\"金额\"")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Tx tx(shop.db());
            tx.exec(QStringLiteral("DELETE FROM \"收款记录\""));
            for (double amount : c.rows)
                tx.insert(QStringLiteral("收款记录"), {{QStringLiteral("金额"), amount}});
            tx.commit();
        }
        // A refund row adds -450050000 to 750100000, giving 300050000, which toAmount and
        // DecimalText show as 300.05. With no rows the total is 0.
        const qint64 millionths = ExactSum::toMillionths(shop.db().scalar(sum));
        EXPECT_EQ(millionths, c.millionths);
        EXPECT_EQ(DecimalText::format(ExactSum::toAmount(millionths)), QString::fromUtf8(c.shown));
    }
}
