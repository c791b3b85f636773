/*
 * Tests the member sheet import end to end against a fresh TempShop. `write` builds an .xls file
 * from a GridSnapshot in a temporary directory, and `MemberImportSheet::importSheet` reads it into
 * the 会员信息 table. `cards` reads that table back in insert order. The first tests check trimming,
 * the defaults for empty cells and that no journal rows are written. A parameterised suite puts
 * one bad row between two good ones and expects the exact SheetImportError text, with the good row
 * before it kept and the row after it not written. A last test compares the workbook in the share
 * folder with `MemberImportSheet::columns()`.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "members/cardissue/memberimportsheet.h"
#include "members/memberfixture.h"
#include "platform/db/sqlvalues.h"
#include "platform/export/sheetimporterror.h"
#include "platform/export/xlssheet.h"
#include "platform/export/xlsworkbook.h"

namespace {

// One sheet row: the password, card, name, identity, phone, address, type, discount,
// date, balance, and the ignored remark.
QVariantList row(const QString& card, const QVariant& discount = QString(),
                 const QVariant& date = QString(), const QVariant& balance = QString()) {
    // The password and name carry spaces so the stored values show trimming: " 123 " is stored as
    // "123" and " 张三 " as "张三".
    return {" 123 ", card, " 张三 ", "", "139", "", "金卡", discount, date, balance, "x"};
}

// Each test gets its own temporary directory and TempShop, which `write`, `failure` and `cards`
// share.
class MemberImport : public testing::Test {
  protected:
    // A sheet with the ten titles in another order and a column the import ignores.
    QString write(const QList<QVariantList>& rows) {
        // The sheet is named "sheet1", and every `importSheet` call passes the same name.
        GridSnapshot grid;
        grid.titles = {"密码",     "会员卡号", "会员姓名", "身份证号", "联系电话", "地址",
                       "会员类型", "折扣",     "起用日期", "卡内金额", "备注"};
        grid.rows = rows;
        const QString path = dir.filePath("members.xls");
        QFile file(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(XlsWorkbook::file(grid, "sheet1"));
        return path;
    }
    // Returns the error text, or an empty string when the import finishes, so a bad case that
    // imports cleanly fails the comparison with its expected text.
    QString failure(const QString& path) {
        try {
            MemberImportSheet(*shop.context).importSheet(path, "sheet1");
        } catch (const SheetImportError& error) {
            return error.text();
        }
        return {};
    }
    QStringList cards() {
        QStringList list;
        // Ordering by id gives insert order, so the list follows the sheet's row order.
        QSqlQuery q = shop.db().exec("SELECT \"会员卡号\" FROM \"会员信息\" ORDER BY id");
        while (q.next()) list << q.value(0).toString();
        return list;
    }
    QTemporaryDir dir;
    TempShop shop;
};

TEST_F(MemberImport, FillsTheDefaultsAndWritesNothingButMembers) {
    // L9 is listed here as an old card, yet the third sheet row with card L9 is still imported.
    shop.write("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L9', 'X')");
    QSignalSpy changed(&shop.events, &ShopEvents::membersChanged);
    // The blank card " " is skipped rather than refused: four sheet rows give three members, and
    // the return value counts only those three.
    const QString path = write({row(" M1 "), row(" "), row("L9", "8.5", "2023/4/5", 120.5),
                                row("M3", QString(), "2022-12-01 08:30:00")});
    EXPECT_EQ(MemberImportSheet(*shop.context).importSheet(path, "sheet1"), 3);
    EXPECT_EQ(cards(), (QStringList{"M1", "L9", "M3"}));
    QSqlQuery q = shop.db().exec(
        "SELECT \"会员姓名\", \"折扣\", \"起用日期\", \"卡内金额\", \"积分\", \"密码\", \"介绍人\" "
        "FROM \"会员信息\" ORDER BY id");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "张三");
    // An empty discount becomes 10, an empty date becomes the clock's today, and an empty balance
    // and the points both become 0.
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 10);
    EXPECT_EQ(q.value(2).toString(), SqlValues::date(shop.clock.today()));
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 0);
    EXPECT_EQ(q.value(5).toString(), "123");
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 8.5);
    // "2023/4/5", with slashes and no leading zeros, is stored as 2023-04-05.
    EXPECT_EQ(q.value(2).toString(), "2023-04-05");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 120.5);
    ASSERT_TRUE(q.next());
    // The time part of "2022-12-01 08:30:00" is dropped.
    EXPECT_EQ(q.value(2).toString(), "2022-12-01");
    // An imported balance creates no rows in the 收款记录, 充值记录 or 流水记录 tables.
    for (const char* table : {"收款记录", "充值记录", "流水记录"})
        EXPECT_EQ(shop.count(table), 0) << table;
    // One membersChanged signal is sent for the whole import, not one per row.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shop.prompt.progressShown, QStringList{QStringLiteral("正在导入数据，请稍候……")});
}

TEST_F(MemberImport, TakesEveryDiscountFromAHalfUpToTen) {
    // 10 and 0.5 are both accepted, from numeric cells as well as text; " 9.5 " is trimmed before
    // it is parsed.
    const QString path = write({row("M1", 10), row("M2", 0.5), row("M3", " 9.5 ")});
    EXPECT_EQ(MemberImportSheet(*shop.context).importSheet(path, "sheet1"), 3);
    QSqlQuery q = shop.db().exec("SELECT \"折扣\" FROM \"会员信息\" ORDER BY id");
    QList<double> discounts;
    while (q.next()) discounts << q.value(0).toDouble();
    EXPECT_EQ(discounts, (QList<double>{10, 0.5, 9.5}));
}

// `name` names the instance and is printed; `row` becomes the second data row; `text` is the whole
// expected error.
struct BadRow {
    const char* name;
    QVariantList row;
    const char* text;
};

void PrintTo(const BadRow& c, std::ostream* os) { *os << c.name; }

class MemberImportStops : public MemberImport, public testing::WithParamInterface<BadRow> {};

// The message counts the title as row 1, so the bad second data row is reported as row 3 with one
// row imported before it. M9, after the bad row, is never written.
TEST_P(MemberImportStops, AtTheBadRowKeepingTheRowsBefore) {
    MemberFixture::addMember(shop, "OLD");
    const QString path = write({row("M1"), GetParam().row, row("M9")});
    EXPECT_EQ(failure(path), QString::fromUtf8(GetParam().text));
    EXPECT_EQ(cards(), (QStringList{"OLD", "M1"}));
}

// The last lambda names each instance by its BadRow name. DuplicateCard reuses OLD, which the test
// adds before importing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberImportStops,
    testing::Values(
        BadRow{"Balance", row("M2", QString(), QString(), "十"),
               "第3行导入失败，此前的1行已经导入：卡号“M2”：卡内金额“十”不是一个数字"},
        BadRow{"Discount", row("M2", "8折"),
               "第3行导入失败，此前的1行已经导入：卡号“M2”：折扣“8折”不是一个数字"},
        // Above 10 every later price would be a surcharge, 0 would make it free.
        BadRow{"DiscountAboveTen", row("M2", 15),
               "第3行导入失败，此前的1行已经导入：卡号“M2”：折扣必须大于0或者小于等于10！"},
        BadRow{"DiscountZero", row("M2", 0),
               "第3行导入失败，此前的1行已经导入：卡号“M2”：折扣必须大于0或者小于等于10！"},
        BadRow{"DiscountNegative", row("M2", "-2"),
               "第3行导入失败，此前的1行已经导入：卡号“M2”：折扣必须大于0或者小于等于10！"},
        BadRow{"Date", row("M2", QString(), "2023-02-30"),
               "第3行导入失败，此前的1行已经导入：卡号“M2”：起用日期“2023-02-30”不是一个日期"},
        BadRow{"DuplicateCard", row("OLD"),
               "第3行导入失败，此前的1行已经导入：卡号“OLD”：该卡号已经存在"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MemberImportSample, TheShippedWorkbookHasTheTenTitles) {
    TempShop shop;
    // The shipped sample must carry exactly the import's titles and no data rows.
    const XlsSheet sheet = XlsSheet::read(shop.paths.shareFile("会员档案.xls"), "sheet1");
    EXPECT_EQ(sheet.titles, MemberImportSheet::columns());
    EXPECT_TRUE(sheet.rows.isEmpty());
}

}  // namespace
