/*
 * Tests ItemInfoEdit against a temporary shop whose ItemInfoShop fixture inserts four 收衣明细 lines
 * with padded, NULL and empty texts. The tests check three things: the distinct colour, brand and
 * accessory lists, reading one row back trimmed, and saving six trimmed texts to exactly one row.
 * The fixture writes through TempShop::write and reads through db(). Its stored() helper reads the
 * raw columns so that each test sees exactly what save wrote.
 */
#include "reports/records/iteminfoedit.h"

#include <gtest/gtest.h>

#include "support/tempshop.h"

namespace {

// Two lines of one receipt and a line of another, with values to pick from.
class ItemInfoShop : public TempShop {
  public:
    // Receipt 7 has two lines, first and second, that share name and phone, so a save to one can
    // be checked against the other. Receipt 8 is cancelled and has empty and NULL texts. Receipt 9
    // has a padded colour and taken set to 1.
    ItemInfoShop() {
        first = line(7, "红色", "雅戈尔", "腰带/衣袖", "张三", "139", "否", 0);
        second = line(7, "蓝色", nullptr, "", "张三", "139", "否", 0);
        line(8, "", "", nullptr, "李四", "138", "是", 0);           // cancelled
        line(9, " 白色 ", "Zara", "腰带", "王五", "137", "否", 1);  // handed back
    }
    // Every line gets the padded ' 西服 ' and ' 袖口脱线 ', so trimming on read is visible. The returned
    // id is max(id), which is the new line as long as no larger id already stands.
    qint64 line(int receipt, const char* colour, const char* brand, const char* accessories,
                const char* name, const char* phone, const char* cancelled, int taken) {
        // A null pointer binds SQL NULL and "" binds empty text, so the lists test can see both
        // collapse into one "" entry.
        const auto text = [](const char* value) {
            return value ? QVariant(QString::fromUtf8(value)) : QVariant();
        };
        write(QStringLiteral("INSERT INTO \"收衣明细\" (\"收衣单号\", \"服装类型\", \"服务项目\", "
                             "\"服装颜色\", \"品牌\", \"附件\", \"备注\", \"顾客姓名\", "
                             "\"联系电话\", \"撤单标志\", \"取走\") "
                             "VALUES (?, ' 西服 ', '干洗', ?, ?, ?, ' 袖口脱线 ', ?, ?, ?, ?)"),
              {receipt, text(colour), text(brand), text(accessories), text(name), text(phone),
               QString::fromUtf8(cancelled), taken});
        return db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"收衣明细\"")).toLongLong();
    }
    // Reads the six edited columns untrimmed, in SELECT order: colour, brand, accessories, remark,
    // name, phone. It returns an empty list when no row has that id.
    QStringList stored(qint64 id) {
        QSqlQuery query = db().exec(
            QStringLiteral("SELECT \"服装颜色\", \"品牌\", \"附件\", \"备注\", \"顾客姓名\", "
                           "\"联系电话\" FROM \"收衣明细\" WHERE \"id\" = ?"),
            {id});
        QStringList values;
        if (query.next())
            for (int i = 0; i < 6; ++i) values << query.value(i).toString();
        return values;
    }
    qint64 first = 0;
    qint64 second = 0;
};

}  // namespace

TEST(ItemInfoEdit, ListsEveryStoredValueOnceInAscendingOrder) {
    ItemInfoShop shop;
    const ItemInfoLists lists = ItemInfoEdit::lists(shop.db());
    // NULL and empty text are one empty entry; cancelled and handed-back lines count,
    // values are listed as stored (blanks and "/" combinations included).
    EXPECT_EQ(lists.colours, (QStringList{"", " 白色 ", "红色", "蓝色"}));
    EXPECT_EQ(lists.brands, (QStringList{"", "Zara", "雅戈尔"}));
    EXPECT_EQ(lists.accessories, (QStringList{"", "腰带", "腰带/衣袖"}));

    // A shop with no lines gives three empty lists, not a single "" entry each.
    TempShop empty;
    const ItemInfoLists none = ItemInfoEdit::lists(empty.db());
    EXPECT_TRUE(none.colours.isEmpty() && none.brands.isEmpty() && none.accessories.isEmpty());
}

TEST(ItemInfoEdit, ReadsTheRowTrimmed) {
    ItemInfoShop shop;
    // second has a NULL brand and empty accessories, and both read back as "".
    const std::optional<ItemInfoRow> row = ItemInfoEdit::row(shop.db(), shop.second);
    ASSERT_TRUE(row);
    // Stored as ' 西服 ', read back as "西服".
    EXPECT_EQ(row->item, QStringLiteral("西服"));
    EXPECT_EQ(row->service, QStringLiteral("干洗"));
    EXPECT_EQ(row->info, (ItemInfo{"蓝色", "", "", "袖口脱线", "张三", "139"}));
    // An id that matches no line gives an empty optional.
    EXPECT_FALSE(ItemInfoEdit::row(shop.db(), 999));
}

TEST(ItemInfoEdit, WritesTheSixTextsTrimmedToThatOneRow) {
    ItemInfoShop shop;
    // Brand " " trims to "" and remark " 无 " trims to "无".
    ItemInfoEdit(*shop.context)
        .save(shop.first, {" 黑色 ", " ", "腰带", " 无 ", " 张三丰 ", " 13900001111 "});
    EXPECT_EQ(shop.stored(shop.first),
              (QStringList{"黑色", "", "腰带", "无", "张三丰", "13900001111"}));
    // The other line of the receipt keeps the old name and phone.
    EXPECT_EQ(shop.stored(shop.second), (QStringList{"蓝色", "", "", " 袖口脱线 ", "张三", "139"}));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}
