/*
 * Checks the rows a new `TempShop` is seeded with, and `DatabaseInitialisation`, which after three
 * confirmations brings a used shop database back to exactly the rows of a new one. `fillShop`
 * changes every table the initialisation touches, and `answerThreeOks` queues the three
 * confirmations. The tests compare `dumpDatabase` output before and after, check each prompt, and
 * cover the refusal for a non-administrator, a cancel at each question, a failure part way
 * through, and the `N4` command ending the program through the frame.
 */
#include "shell/maintenance/databaseinitialisation.h"

#include <gtest/gtest.h>

#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "shopfixture.h"

namespace {

// Leaves something in every table the initialisation empties or resets.
void fillShop(Connection& db) {
    // Besides inserts, these update and delete seeded rows, so an initialisation that only emptied
    // tables without restoring the seed would fail the comparison with a new shop.
    const QStringList statements = {
        "INSERT INTO \"日常支出记录\" (\"支出金额\", \"日期\") VALUES (5, '2026-12-01')",
        "INSERT INTO \"附件\" (\"附件\", \"拼音\") VALUES ('领带', 'LD')",
        "INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") VALUES ('金卡', 8)",
        "INSERT INTO \"业务员\" (\"业务员\") VALUES ('王五')",
        "INSERT INTO \"商品管理\" (\"商品编号\", \"数量\") VALUES ('G1', 3)",
        "INSERT INTO \"商品入库记录\" (\"商品编号\", \"日期\") VALUES ('G1', '2026-12-01')",
        "INSERT INTO \"商品销售记录\" (\"商品编号\", \"日期\") VALUES ('G1', '2026-12-01')",
        "INSERT INTO \"充值记录\" (\"会员卡号\", \"日期\") VALUES ('8001', '2026-12-01')",
        "INSERT INTO \"挂失记录\" (\"旧卡号\", \"日期\") VALUES ('8000', '2026-12-01')",
        "UPDATE \"服装类型\" SET \"价格\" = 99 WHERE \"编号\" = '1'",
        "INSERT INTO \"服务项目\" (\"服务项目\") VALUES ('改衣')",
        "DELETE FROM \"服装颜色\" WHERE \"服装颜色\" = '藏青'",
        "INSERT INTO \"会员信息\" (\"会员卡号\", \"卡内金额\") VALUES ('8001', 100)",
        "INSERT INTO \"会员刷卡记录\" (\"会员卡号\", \"收衣日期\") VALUES ('8001', '2026-12-01')",
        "INSERT INTO \"收衣明细\" (\"收衣单号\", \"收衣日期\") VALUES (7, '2026-12-01')",
        "INSERT INTO \"收衣单\" (\"收衣单号\") VALUES (7)",
        "INSERT INTO \"品牌\" (\"品牌\") VALUES ('某牌')",
        "INSERT INTO \"收款记录\" (\"金额\", \"日期\") VALUES (10, '2026-12-01')",
        "DELETE FROM \"瑕疵\" WHERE id > 90",
        "UPDATE \"鞋牌\" SET \"状态1\" = 1, \"状态2\" = 1 WHERE \"鞋牌\" = 'A5'",
        "INSERT INTO \"操作员\" (\"操作员\", \"姓名\", \"密码\") VALUES ('0002', '张三', 'x')",
        "UPDATE \"操作员\" SET \"密码\" = 'secret', \"8\" = 0 WHERE \"操作员\" = '0001'",
        "INSERT INTO \"价格\" DEFAULT VALUES",
        "UPDATE \"小票\" SET \"店铺\" = '快乐洗衣', \"票尾\" = '再见'",
        "UPDATE \"会员参数\" SET \"积分比例\" = 5, \"方式\" = 0",
        "INSERT INTO \"流水记录\" (\"会员卡号\", \"日期\") VALUES ('8001', '2026-12-01')",
        "UPDATE \"短信设置\" SET \"签名\" = '快乐', \"用户密码\" = 'pw', \"充值发\" = 1, \"短信3\" = 'x'",
    };
    for (const QString& sql : statements) execOrFail(db, sql);
}

void answerThreeOks(ScriptedPrompt& prompt) {
    prompt.answerOk();
    prompt.answerOk();
    prompt.answerOk();
}

}  // namespace

// Seeded tables start with fixed row counts and all others start empty. The `tables` counter
// confirms that all 26 tables are listed.
TEST(SeedData, ANewShopStartsWithTheFullSeed) {
    TempShop shop;
    const struct {
        const char* table;
        int rows;
    } counts[] = {
        {"操作员", 1},       {"附件", 8},         {"服务项目", 3},     {"服装类型", 32},
        {"服装颜色", 52},    {"品牌", 57},        {"瑕疵", 96},        {"鞋牌", 1000},
        {"会员参数", 1},     {"小票", 1},         {"短信设置", 1},     {"业务员", 0},
        {"会员类型", 0},     {"价格", 0},         {"会员信息", 0},     {"充值记录", 0},
        {"会员刷卡记录", 0}, {"流水记录", 0},     {"挂失记录", 0},     {"收衣单", 0},
        {"收衣明细", 0},     {"收款记录", 0},     {"日常支出记录", 0}, {"商品管理", 0},
        {"商品入库记录", 0}, {"商品销售记录", 0},
    };
    int tables = 0;
    for (const auto& c : counts) {
        EXPECT_EQ(shop.count(QString::fromUtf8(c.table)), c.rows) << c.table;
        ++tables;
    }
    EXPECT_EQ(tables, 26);

    Connection& db = shop.db();
    auto text = [&db](const char* sql, const QVariantList& values = {}) {
        return db.scalar(QString::fromUtf8(sql), values).toString();
    };
    // Each query joins several columns into one string, pinning first and last seeded rows by id,
    // selected prices and initials, and the single settings rows. One check requires all 1000 tags
    // to have both status columns 0.
    const struct {
        const char* sql;
        const char* expected;
    } spots[] = {
        {"SELECT \"附件\" || '/' || \"拼音\" FROM \"附件\" ORDER BY id LIMIT 1", "帽子/MZ"},
        {"SELECT \"附件\" || '/' || \"拼音\" FROM \"附件\" ORDER BY id DESC LIMIT 1", "护膝/HX"},
        {"SELECT group_concat(\"服务项目\" || '/' || \"项目拼音\", ',') FROM \"服务项目\"",
         "洗衣服务/XYFW,鞋类清洗/XLQX,皮具洗护/PJXH"},
        {"SELECT \"服装类型\" || '/' || \"服务项目\" || '/' || \"价格\" || '/' || \"类型拼音\" || '/' || \"项目拼音\" || '/' || \"享受折扣\" FROM \"服装类型\" WHERE \"编号\" = '5'",
         "光面普洗1-10/鞋类清洗/10.0/GMPX1-10/XLQX/1"},
        {"SELECT \"服装类型\" || '/' || \"价格\" FROM \"服装类型\" WHERE \"编号\" = '32'",
         "磨绒洗护/500.0"},
        {"SELECT COUNT(*) FROM \"服装类型\" WHERE \"享受折扣\" = 1", "32"},
        {"SELECT \"拼音\" FROM \"服装颜色\" WHERE \"服装颜色\" = '藏青'", "ZQ"},
        {"SELECT \"服装颜色\" FROM \"服装颜色\" ORDER BY id DESC LIMIT 1", "棕色"},
        {"SELECT \"拼音\" FROM \"品牌\" WHERE \"品牌\" = 'Lee'", "LEE"},
        {"SELECT \"拼音\" FROM \"品牌\" WHERE \"品牌\" = '三SPRIT'", "SSPRIT"},
        {"SELECT \"品牌\" FROM \"品牌\" ORDER BY id LIMIT 1", "爱尔妮"},
        {"SELECT \"瑕疵\" || '/' || \"拼音\" FROM \"瑕疵\" ORDER BY id DESC LIMIT 1", "渍尽洗/ZJX"},
        {"SELECT \"鞋牌\" FROM \"鞋牌\" ORDER BY id LIMIT 1", "A1"},
        {"SELECT \"鞋牌\" FROM \"鞋牌\" ORDER BY id DESC LIMIT 1", "A1000"},
        {"SELECT COUNT(*) FROM \"鞋牌\" WHERE \"状态1\" = 0 AND \"状态2\" = 0", "1000"},
        {"SELECT \"积分比例\" || '/' || \"贡献积分\" || '/' || \"方式\" FROM \"会员参数\"",
         "1.0/10.0/1"},
        {"SELECT \"用户帐户\" || '/' || \"充值短信\" || '/' || \"短信5\" || '/' || (\"充值发\" + \"备发5\") FROM \"短信设置\"",
         "账户/无/无/0"},
    };
    for (const auto& s : spots) EXPECT_EQ(text(s.sql), QString::fromUtf8(s.expected)) << s.sql;
}

// A filled shop after initialisation dumps the same as a new one. Four prompts are shown: three
// questions under the same caption, the second and third with these texts, and then an information
// message telling the user to reopen the program.
TEST(DatabaseInitialisation, AnInitialisedShopHoldsTheSameRowsAsANewOne) {
    TempShop fresh;
    TempShop shop;
    fillShop(shop.db());
    answerThreeOks(shop.prompt);

    EXPECT_TRUE(DatabaseInitialisation(*shop.context).run().done());

    EXPECT_EQ(dumpDatabase(shop.db()), dumpDatabase(fresh.db()));
    ASSERT_EQ(shop.prompt.shown.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shop.prompt.shown[i].caption, QStringLiteral("数据初始化"));
        EXPECT_EQ(shop.prompt.shown[i].icon, Prompt::Icon::Question);
    }
    EXPECT_EQ(
        shop.prompt.shown[1].text,
        QStringLiteral(
            "再次核对：确实进行数据初始化？如果进行本项操作，将要清空数据库中的全部内容！该操作不可恢复！"));
    EXPECT_EQ(
        shop.prompt.shown[2].text,
        QStringLiteral(
            "为了防止错误操作，第三次进行核对：确实进行数据初始化？如果进行本项操作，将要清空数据库中的全部内容！该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown[3].text, QStringLiteral("初始化成功！请重新打开软件继续使用！"));
    EXPECT_EQ(shop.prompt.shown[3].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[3].icon, Prompt::Icon::Information);
}

// The ticket's date column survives the initialisation. A settings table left with no rows gets
// one written again.
TEST(DatabaseInitialisation, KeepsTheTicketDateAndWritesMissingSettingsRows) {
    TempShop shop;
    execOrFail(shop.db(), QStringLiteral("UPDATE \"小票\" SET \"日期\" = '2026-12-01'"));
    execOrFail(shop.db(), QStringLiteral("DELETE FROM \"短信设置\""));
    answerThreeOks(shop.prompt);
    ASSERT_TRUE(DatabaseInitialisation(*shop.context).run().done());
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"日期\" FROM \"小票\"")).toString(),
              QStringLiteral("2026-12-01"));
    EXPECT_EQ(shop.count(QStringLiteral("短信设置")), 1);
}

// With `okAnswers` = -1 the user is the non-administrator 0002, so one error prompt is shown and
// no question is asked. With 0 to 2 that many OKs are followed by a cancel, so `okAnswers` + 1
// questions are shown. In every case the dump is unchanged.
TEST(DatabaseInitialisation, RefusalOrCancelLeavesTheDatabaseAlone) {
    for (int okAnswers = -1; okAnswers < 3; ++okAnswers) {
        TempShop shop;
        fillShop(shop.db());
        const QStringList before = dumpDatabase(shop.db());
        if (okAnswers < 0) {
            shop.session.logIn(QStringLiteral("0002"), QString());
        } else {
            for (int i = 0; i < okAnswers; ++i) shop.prompt.answerOk();
            shop.prompt.answerCancel();
        }
        EXPECT_FALSE(DatabaseInitialisation(*shop.context).run().done()) << okAnswers;
        EXPECT_EQ(dumpDatabase(shop.db()), before) << okAnswers;
        if (okAnswers < 0) {
            ASSERT_EQ(shop.prompt.shown.size(), 1);
            EXPECT_EQ(
                shop.prompt.shown[0].text,
                QStringLiteral(
                    "只有系统管理员有数据初始化权限！请用系统管理员身份登陆后进行数据初始化操作！"));
            EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
        } else {
            EXPECT_EQ(shop.prompt.shown.size(), okAnswers + 1);
        }
    }
}

// The trigger makes any insert into `瑕疵` fail. That insert comes after tables the filled data
// lives in have been emptied, so an unchanged dump shows the whole run was rolled back.
TEST(DatabaseInitialisation, AFailureMidwayLeavesTheDatabaseAsItWas) {
    TempShop shop;
    fillShop(shop.db());
    // The defects are written after the members and orders have been emptied.
    execOrFail(
        shop.db(),
        QStringLiteral(
            "CREATE TRIGGER fail_defects BEFORE INSERT ON \"瑕疵\" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = dumpDatabase(shop.db());
    answerThreeOks(shop.prompt);

    FormCatalog catalog;
    registerShellForms(catalog);
    RecordingFrame frame;
    shop.context->frame = &frame;
    // Runs the command `N4` through the catalog as the program would. The assertion only requires
    // that `run` returns true; the failure itself shows in the prompts and the frame.
    ASSERT_TRUE(catalog.run(QStringLiteral("N4"), *shop.context, nullptr));

    // On failure the program is not ended. The error prompt joins a fixed prefix and the database
    // message with a newline, and the success text is never shown.
    EXPECT_EQ(frame.terminated, 0);
    EXPECT_EQ(dumpDatabase(shop.db()), before);
    EXPECT_FALSE(shop.db().inTransaction());
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("数据库操作失败！\ndisk full"));
    EXPECT_FALSE(
        shop.prompt.texts().contains(QStringLiteral("初始化成功！请重新打开软件继续使用！")));
    // The administrator can still log in with the password he had.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"密码\" FROM \"操作员\" WHERE \"操作员\" = ?"),
                          {QStringLiteral("0001")})
                  .toString(),
              QStringLiteral("secret"));
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

// After three OKs the command ends the program once through `terminate()`. No frame button is
// pressed, and the backup folder stays empty.
TEST(DatabaseInitialisation, TheCommandEndsTheProgramAfterSuccess) {
    TempShop shop;
    FormCatalog catalog;
    registerShellForms(catalog);
    RecordingFrame frame;
    shop.context->frame = &frame;
    answerThreeOks(shop.prompt);
    ASSERT_TRUE(catalog.run(QStringLiteral("N4"), *shop.context, nullptr));
    EXPECT_EQ(frame.terminated, 1);
    EXPECT_TRUE(frame.pressed.isEmpty());
    // Ending through terminate() takes no backup.
    EXPECT_TRUE(QDir(shop.paths.backupFolder()).entryList(QDir::Files).isEmpty());
}
