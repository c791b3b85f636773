/*
 * Checks how guarded() turns a failure thrown from a body into the one message box it shows
 * through the shop's prompt, and how SqliteFailure::inWords reads SQLite's English as a Chinese
 * sentence. Every case shares one TempShop, and its prompt is cleared before each case so that
 * shown holds only that case's boxes. A refused save must also leave nothing behind in the
 * database.
 */
#include "platform/ui/guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/dberror.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/tx.h"
#include "support/tempshop.h"

// Every box a failed slot shows opens with a Chinese sentence saying what failed; a
// library's own text follows on a line of its own. A text of the program's own is shown
// as it is.
TEST(Guard, EveryBoxOpensWithAChineseSentenceAndKeepsTheLibrarysTextBelow) {
    // One shop for all cases: its database keeps what earlier cases saved, so each database case
    // uses a table or value that no other case touches.
    TempShop shop;
    const struct {
        const char* what;
        std::function<void()> body;
        QString box;
    } cases[] = {
        {"a save the database refuses",
         [&] {
             // The second insert of 1 breaks the UNIQUE column. The check after the loop expects
             // even the CREATE TABLE to be gone, so the whole Tx must be undone.
             Tx tx(shop.db());
             tx.exec(QStringLiteral("CREATE TABLE once (x UNIQUE)"));
             tx.exec(QStringLiteral("INSERT INTO once VALUES (1)"));
             tx.exec(QStringLiteral("INSERT INTO once VALUES (1)"));
             tx.commit();
         },
         QStringLiteral("要保存的数据与数据库中已有的数据冲突，没有保存！\nUNIQUE constraint "
                        "failed: once.x")},
        {"a member's card the database already holds",
         [&] {
             Tx tx(shop.db());
             // The same card number inserted twice must trip a uniqueness rule on 会员卡号 in the
             // shop's own 会员信息 table, as the expected text shows.
             for (int i = 0; i < 2; ++i)
                 tx.exec(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\") VALUES ('8002')"));
             tx.commit();
         },
         QStringLiteral("要保存的数据与数据库中已有的数据冲突，没有保存！\nUNIQUE constraint "
                        "failed: 会员信息.会员卡号")},
        {"SQLite naming a Chinese table",
         [] { throw DbError(QStringLiteral("no such table: 会员信息")); },
         QStringLiteral("数据库操作失败！\nno such table: 会员信息")},
        {"SQLite's English line above a Chinese one",
         [] { throw DbError(QStringLiteral("disk I/O error\n读取会员信息时出错！")); },
         QStringLiteral(
             "读写数据库文件时出错，请检查磁盘！\ndisk I/O error\n读取会员信息时出错！")},
        {"the program's own text opening with a Latin name",
         [] { throw std::runtime_error("Excel 97-2003 的工作表最多只有 256 列！"); },
         QStringLiteral("Excel 97-2003 的工作表最多只有 256 列！")},
        {"SQLite's damage",
         [] { throw DbError(QStringLiteral("database disk image is malformed")); },
         QStringLiteral("数据库文件已损坏！请用备份恢复数据！\ndatabase disk image is malformed")},
        {"a read-only database",
         [] { throw DbError(QStringLiteral("attempt to write a readonly database")); },
         QStringLiteral("数据库文件只能读取，无法写入！请检查数据库文件及其旁边的 -wal、-shm "
                        "文件的写入权限！\nattempt to write a readonly database")},
        {"another library's failure", [] { throw std::runtime_error("bad things"); },
         QStringLiteral("程序出错，操作没有完成！\nbad things")},
        {"the program's own text",
         [] { throw DbError(QStringLiteral("会员卡号“8”不存在，没有修改任何会员。")); },
         QStringLiteral("会员卡号“8”不存在，没有修改任何会员。")},
    };
    for (const auto& c : cases) {
        // ASSERT_EQ on the count, rather than EXPECT_EQ, ends the test before shown[0] is read
        // from an empty list.
        shop.prompt.clear();
        // guarded returns false whenever the body throws, whichever kind of exception it is.
        EXPECT_FALSE(guarded(shop.prompt, c.body)) << c.what;
        ASSERT_EQ(shop.prompt.shown.size(), 1) << c.what;
        EXPECT_EQ(shop.prompt.shown[0].text, c.box) << c.what;
    }
    // Nothing of the refused save was kept.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name = "
                                         "'once'"))
                  .toInt(),
              0);
}

// A text whose lines, or their parts after a "：", are SQLite's English reads in the
// shop's words; the program's own Chinese stays as it is.
TEST(SqliteFailure, TellsSqlitesEnglishInTheShopsWords) {
    // The cases show the rules. A Chinese lead before "：" is kept and only the part after it is
    // read. Each line of several is read on its own. An English text not known becomes 数据库操作失败！,
    // and a Chinese text passes unchanged.
    const struct {
        QString text;
        QString read;
    } cases[] = {
        {QStringLiteral("无法打开数据库：unable to open database file"),
         QStringLiteral("无法打开数据库：无法打开数据库文件！")},
        {QStringLiteral("database disk image is malformed"),
         QStringLiteral("数据库文件已损坏！请用备份恢复数据！")},
        {QStringLiteral("file is not a database"), QStringLiteral("不是本软件的数据库文件！")},
        {QStringLiteral("数据库版本（16）比本软件新，请使用新版本的软件！"),
         QStringLiteral("数据库版本（16）比本软件新，请使用新版本的软件！")},
        {QStringLiteral("something else entirely"), QStringLiteral("数据库操作失败！")},
        {QStringLiteral("UNIQUE constraint failed: 会员信息.会员卡号"),
         QStringLiteral("要保存的数据与数据库中已有的数据冲突，没有保存！")},
        {QStringLiteral("无法打开数据库：no such table: 会员信息"),
         QStringLiteral("无法打开数据库：数据库操作失败！")},
        {QStringLiteral("file is not a database\n数据库文件“店.db”不存在！"),
         QStringLiteral("不是本软件的数据库文件！\n数据库文件“店.db”不存在！")},
    };
    // toStdString lets gtest print the failing input beside the mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(SqliteFailure::inWords(c.text), c.read) << c.text.toStdString();
}
