/*
 * Checks the tables and columns a new shop database holds, the type and defaults of its yes/no
 * columns, and the uniqueness of receipt keys. It also checks the indexes that the steps from
 * versions 1, 3 and 14 add. expectedTables() names every table with the columns the windows use.
 * tableInfo() reads what SQLite reports for one table into ColumnInfo entries keyed by column
 * name, and the tests compare the two. Version tests build a file with createAtVersion, check that
 * the index is absent, run Schema::migrate and check the result.
 */
#include "platform/db/schema.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "support/tempshop.h"

namespace {

// Every table and column the shop's windows read and write, by their exact names.
const QMap<QString, QStringList>& expectedTables() {
    // The lambda runs once, on the first call, and later calls return the same map.
    static const QMap<QString, QStringList> tables = [] {
        QMap<QString, QStringList> t;
        QStringList operators{"操作员", "姓名", "密码"};
        // Operator columns "1" to "40" are named by bare numbers, which gives the table 43 columns
        // in all.
        for (int i = 1; i <= 40; ++i) operators << QString::number(i);
        t["操作员"] = operators;
        t["业务员"] = {"业务员"};
        t["服务项目"] = {"id", "服务项目", "项目拼音"};
        t["服装类型"] = {"id",   "服装类型", "服务项目", "价格",
                         "编号", "享受折扣", "类型拼音", "项目拼音"};
        // The four lookup tables share one shape: id, a column named after the table, and 拼音.
        for (const char* c : {"服装颜色", "品牌", "附件", "瑕疵"})
            t[QString::fromUtf8(c)] = {"id", QString::fromUtf8(c), "拼音"};
        t["鞋牌"] = {"id", "鞋牌", "状态1", "状态2"};
        t["价格"] = {"id"};
        t["会员类型"] = {"会员类型", "折扣"};
        t["小票"] = {"店铺", "票尾", "日期"};
        t["短信设置"] = {"用户帐户", "用户密码", "签名",     "充值发", "充值短信", "消费发",
                         "消费短信", "生日发",   "生日短信", "欠费发", "欠费短信", "备发1",
                         "备发2",    "备发3",    "备发4",    "备发5",  "短信1",    "短信2",
                         "短信3",    "短信4",    "短信5"};
        t["会员参数"] = {"积分比例", "贡献积分", "方式"};
        t["会员信息"] = {"会员卡号", "会员姓名", "身份证号", "联系电话", "地址", "会员类型",
                         "折扣",     "起用日期", "卡内金额", "积分",     "密码", "介绍人"};
        t["充值记录"] = {"会员卡号", "姓名",   "日期",   "时间", "充值金额",
                         "实收金额", "经手人", "业务员", "备注", "新卡"};
        t["会员刷卡记录"] = {"说明",   "收衣单号", "会员卡号", "会员姓名",
                             "总金额", "收衣日期", "收衣时间", "收衣经手人"};
        t["流水记录"] = {"会员卡号", "会员姓名", "增减积分", "增减原因",
                         "备注",     "日期",     "时间",     "经手人"};
        t["挂失记录"] = {"旧卡号", "新卡号", "会员姓名", "原有金额", "日期", "时间", "经手人"};
        t["收衣单"] = {"收衣单号", "收衣经手人"};
        t["收衣明细"] = {"id",       "收衣单号", "流水号",     "打印序号",     "打印",
                         "会员卡号", "顾客姓名", "联系电话",   "顾客类型",     "服务项目",
                         "服装类型", "品牌",     "服装颜色",   "附件",         "备注",
                         "价格",     "折前价格", "折扣",       "数量",         "总折前价格",
                         "总价格",   "优惠",     "衣架",       "照片",         "业务员",
                         "收衣日期", "收衣时间", "收衣经手人", "预计取衣时间", "取走",
                         "取衣日期", "取衣时间", "取衣经手人", "付款情况",     "付款卡号",
                         "付款姓名", "撤单标志", "撤单说明",   "备注1",        "备注2",
                         "备注3",    "备注4",    "备注5",      "转出打印",     "转出打印序号"};
        t["收款记录"] = {"金额", "类别", "卡号", "姓名", "优惠", "日期", "时间", "经手人"};
        t["日常支出记录"] = {"支出金额", "提款人", "经手人", "支出说明", "日期", "时间"};
        t["商品管理"] = {"商品编号", "商品名称", "单位", "进价", "售价", "数量"};
        t["商品入库记录"] = {"商品编号", "商品名称", "单位", "进价",   "售价", "数量",
                             "总进价",   "总售价",   "日期", "经手人", "备注"};
        t["商品销售记录"] = {"编号",     "商品编号", "商品名称", "单位", "进价",     "售价",
                             "数量",     "总进价",   "总售价",   "折扣", "折后金额", "付款方式",
                             "会员卡号", "会员姓名", "业务员",   "日期", "时间",     "经手人",
                             "备注1",    "备注2",    "备注3"};
        return t;
    }();
    return tables;
}

struct ColumnInfo {
    QString type;
    bool notNull = false;
    QString defaultValue;
};

QMap<QString, ColumnInfo> tableInfo(Connection& db, const QString& table) {
    QMap<QString, ColumnInfo> info;
    QSqlQuery q = db.exec(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM "
                                         "pragma_table_info(?)"),
                          {table});
    while (q.next())
        info.insert(q.value(0).toString(),
                    {q.value(1).toString(), q.value(2).toBool(), q.value(3).toString()});
    return info;
}

}  // namespace

TEST(Schema, FirstStartHoldsEveryTableAndColumnByItsName) {
    TempShop shop;
    // The count checks the map itself: 26 distinct table names, since a repeated key would
    // overwrite an entry and shrink it.
    EXPECT_EQ(expectedTables().size(), 26);
    for (auto it = expectedTables().cbegin(); it != expectedTables().cend(); ++it) {
        const auto info = tableInfo(shop.db(), it.key());
        // ASSERT stops at the first missing table. Columns are only checked for presence, so extra
        // columns in the database pass.
        ASSERT_FALSE(info.isEmpty()) << "missing table " << it.key().toStdString();
        for (const QString& column : it.value())
            EXPECT_TRUE(info.contains(column))
                << it.key().toStdString() << "." << column.toStdString();
    }
}

TEST(Schema, YesNoColumnsAreNotNullWithDefaultFalse) {
    TempShop shop;
    const QList<QPair<QString, QString>> yesNo = {
        {"操作员", "1"},      {"操作员", "40"},       {"服装类型", "享受折扣"},
        {"鞋牌", "状态1"},    {"鞋牌", "状态2"},      {"充值记录", "新卡"},
        {"收衣明细", "取走"}, {"短信设置", "充值发"}, {"短信设置", "备发5"},
    };
    for (const auto& [table, column] : yesNo) {
        // A column absent from the table gives a default ColumnInfo with an empty type. That case
        // fails the type check rather than the lookup.
        const ColumnInfo c = tableInfo(shop.db(), table).value(column);
        EXPECT_EQ(c.type, QStringLiteral("INTEGER")) << column.toStdString();
        EXPECT_TRUE(c.notNull) << column.toStdString();
        EXPECT_EQ(c.defaultValue, QStringLiteral("0")) << column.toStdString();
    }
    // A line shares its order's numbers; only the receipt header and the line key are unique.
    Tx tx(shop.db());
    const QString line = QStringLiteral(
        "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\") VALUES (?, ?, ?)");
    // Two lines share order 7 and serial 261212001 and differ only in id. Repeating id 2 throws,
    // which shows id is the unique key for lines.
    tx.exec(line, {1, 7, "261212001"});
    tx.exec(line, {2, 7, "261212001"});
    EXPECT_THROW(tx.exec(line, {2, 7, "261212001"}), DbError);
    const QString header = QStringLiteral("INSERT INTO \"收衣单\" (\"收衣单号\") VALUES (?)");
    tx.exec(header, {7});
    EXPECT_THROW(tx.exec(header, {7}), DbError);
}

TEST(Schema, AVersion1DatabaseGainsTheGoodsListIndexes) {
    QTemporaryDir dir;
    Connection db(QStringLiteral("schema-v1"));
    db.open(dir.filePath(QStringLiteral("v1.db")));
    {
        Tx tx(db);
        Schema::createAtVersion(tx, 1);
        tx.commit();
    }
    // Counts both named indexes at once: 0 on a version-1 file, 2 after migrating.
    const auto indexes = [&db] {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                   "name IN ('ix_goods_name', 'ix_intake_remark')"))
            .toInt();
    };
    EXPECT_EQ(indexes(), 0);
    Schema::migrate(db, 1);
    EXPECT_EQ(indexes(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);
    // A starting version above the current one is refused with DbError rather than treated as up
    // to date.
    EXPECT_THROW(Schema::migrate(db, Schema::kCurrentVersion + 1), DbError);
}

TEST(Schema, CarriesItsVersionAndMark) {
    TempShop shop;
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA user_version")).toInt(),
              Schema::kCurrentVersion);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA application_id")).toInt(),
              Schema::kApplicationId);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
              QStringLiteral("wal"));
    EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);  // FULL
}

TEST(Schema, AVersionThreeDatabaseGainsTheReportIndexesInItsOwnStep) {
    QTemporaryDir dir;
    Connection db(QStringLiteral("schema-v3"));
    db.open(dir.filePath(QStringLiteral("v3.db")));
    {
        Tx tx(db);
        Schema::createAtVersion(tx, 3);
        tx.commit();
    }
    // Ordered by name, so the result can be compared with a fixed sorted list.
    const auto names = [&db] {
        QSqlQuery indexes = db.exec(QStringLiteral(
            "SELECT \"name\" FROM sqlite_master WHERE \"type\" = 'index' AND \"name\" "
            "IN ('ix_line_unpaid', 'ix_member_issued') ORDER BY \"name\""));
        QStringList found;
        while (indexes.next()) found << indexes.value(0).toString();
        return found;
    };
    EXPECT_EQ(names(), QStringList());
    Schema::migrate(db, 3);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);
    EXPECT_EQ(names(), (QStringList{"ix_line_unpaid", "ix_member_issued"}));
}

// The open items and the debts each gain an index of their rows alone in the step to
// version 15: rows of every state are there before it, and each index holds its own.
TEST(Schema, AVersion14DatabaseGainsTheOpenItemsAndDebtsIndexes) {
    QTemporaryDir dir;
    Connection db(QStringLiteral("schema-v14"));
    db.open(dir.filePath(QStringLiteral("v14.db")));
    {
        Tx tx(db);
        Schema::createAtVersion(tx, 14);
        const QString row = QStringLiteral(
            "INSERT INTO \"收衣明细\" (\"取走\", \"撤单标志\", \"付款情况\") VALUES (?, ?, ?)");
        // The three loops insert 2 × 2 × 2 = 8 rows, one for each combination of taken, cancelled
        // and paid.
        for (int taken : {0, 1})
            for (const char* cancelled : {"否", "是"})
                for (const char* paid : {"未付款", "已付款"})
                    tx.exec(row, {taken, QString::fromUtf8(cancelled), QString::fromUtf8(paid)});
        tx.commit();
    }
    // The rows of the desks' terms, read through the index named (an error without it).
    const QString open = QStringLiteral("\"取走\" = 0 AND \"撤单标志\" = '否'");
    const QString debt =
        QStringLiteral("\"付款情况\" = '未付款' AND \"撤单标志\" = '否' AND \"取走\" = 1");
    const auto rowsOf = [&db](const char* index, const QString& terms) {
        return db
            .scalar(QStringLiteral("SELECT count(*) FROM \"收衣明细\" INDEXED BY %1 WHERE %2")
                        .arg(QString::fromUtf8(index), terms))
            .toInt();
    };
    // SQLite fails a query whose INDEXED BY index does not exist or cannot serve its WHERE terms.
    // That failure surfaces as DbError here, so it proves the index is absent before the step.
    EXPECT_THROW(rowsOf("ix_line_open", open), DbError);
    Schema::migrate(db, 14);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA user_version")).toInt(), Schema::kCurrentVersion);
    // Open terms (not taken, not cancelled) match 2 of the 8 rows, one paid and one unpaid. The
    // debt terms also require unpaid and taken, which leaves 1 row.
    EXPECT_EQ(rowsOf("ix_line_open", open), 2);  // paid or not
    EXPECT_EQ(rowsOf("ix_line_debt", debt), 1);
}
