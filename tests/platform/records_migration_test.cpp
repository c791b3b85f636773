/*
 * Checks that migrating a version-1 shop database yields exactly the schema a new shop gets, keeps
 * its member rows, and refuses to run over duplicate card numbers. VersionedFile builds a database
 * file at a chosen version inside its own temporary folder and committed transaction. Its schema()
 * snapshot is what lets a migrated file and a fresh one be compared row for row.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/tx.h"

namespace {

// A database file of a given version, on a connection of its own.
struct VersionedFile {
    // Declared before db, so the folder exists by the time the constructor body opens the file
    // inside it.
    QTemporaryDir dir;
    Connection db;

    // A version equal to the current one goes through Schema::create, the path a new shop takes;
    // any other version uses createAtVersion.
    VersionedFile(const QString& name, int version) : db(name) {
        db.open(dir.filePath(QStringLiteral("database.db")));
        Tx tx(db);
        if (version == Schema::kCurrentVersion)
            Schema::create(tx);
        else
            Schema::createAtVersion(tx, version);
        tx.commit();
    }

    void write(const QString& sql) {
        Tx tx(db);
        tx.exec(sql);
        tx.commit();
    }
    int version() { return db.scalar(QStringLiteral("PRAGMA user_version")).toInt(); }
    // Sorting by type and then name keeps the list independent of creation order. Each entry joins
    // type, name, table and SQL text with '|'.
    QStringList schema() {
        QStringList rows;
        QSqlQuery q = db.exec(QStringLiteral(
            "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()}
                        .join(QLatin1Char('|'));
        return rows;
    }
};

// %1 is the card number and %2 the name. Both are placed into the SQL text by arg() before
// write().
const QString kMember =
    QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\") VALUES ('%1', '%2')");

}  // namespace

TEST(MemberCardMigration, AVersionOneShopEndsAsANewShopAndKeepsItsMembers) {
    VersionedFile old(QStringLiteral("v1"), 1);
    old.write(kMember.arg("8001", "张三"));
    old.write(kMember.arg("8002", "李四"));
    Schema::migrate(old.db, 1);

    VersionedFile fresh(QStringLiteral("fresh"), Schema::kCurrentVersion);
    EXPECT_EQ(old.version(), Schema::kCurrentVersion);
    // Whole sqlite_master rows are compared, including the SQL text. The migrated DDL must
    // therefore match what create() writes, not just be equivalent.
    EXPECT_EQ(old.schema(), fresh.schema());
    EXPECT_EQ(old.db.scalar(QStringLiteral("SELECT count(*) FROM \"会员信息\"")).toInt(), 2);
    // The card number is now unique, also without regard to case.
    EXPECT_THROW(old.write(kMember.arg("8001", "王五")), DbError);
    // "k9" is accepted, so the "K9" refusal that follows comes from case-insensitive uniqueness,
    // not from the card already existing.
    old.write(kMember.arg("k9", "赵六"));
    EXPECT_THROW(old.write(kMember.arg("K9", "孙七")), DbError);
    EXPECT_EQ(old.db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
}

TEST(MemberCardMigration, TwoMembersOnOneCardRefuseTheStepAndLeaveVersionOne) {
    VersionedFile old(QStringLiteral("v1dup"), 1);
    old.write(kMember.arg("8001", "张三"));
    old.write(kMember.arg("8001", "李四"));
    const QStringList before = old.schema();
    try {
        Schema::migrate(old.db, 1);
        ADD_FAILURE() << "the step ran over a duplicate card";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("数据库无法升级：会员卡号重复（8001）")))
            << e.text().toStdString();
    }
    // A refused step must leave version 1, the old schema and no open transaction behind. The
    // whole step is undone, not just stopped.
    EXPECT_EQ(old.version(), 1);
    EXPECT_EQ(old.schema(), before);
    EXPECT_FALSE(old.db.inTransaction());
    EXPECT_EQ(old.db.scalar(QStringLiteral("SELECT count(*) FROM \"会员信息\"")).toInt(), 2);
}
