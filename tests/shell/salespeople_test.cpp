/*
 * Tests adding and removing salespeople on a temporary shop. Each test reads the salesperson table
 * back in id order and checks every box shown.
 */
#include "shell/catalogues/salespeople.h"

#include <gtest/gtest.h>

#include "support/tempshop.h"

namespace {
// Names in the order of their id.
QStringList names(TempShop& shop) {
    QStringList out;
    QSqlQuery q =
        shop.db().exec(QStringLiteral("SELECT \"业务员\" FROM \"业务员\" ORDER BY \"id\""));
    while (q.next()) out << q.value(0).toString();
    return out;
}
}  // namespace

TEST(Salespeople, AddTrimsAndRefusesEmptyAndDuplicateNames) {
    TempShop shop;
    Salespeople people(*shop.context);
    // Spaces on either side are trimmed, both in the stored row and in the returned name.
    Salespeople::AddResult added = people.add(QStringLiteral("  张三 "));
    EXPECT_TRUE(added.outcome.done());
    EXPECT_EQ(added.name, QStringLiteral("张三"));
    // A name that is empty after trimming is refused and returns an empty name.
    added = people.add(QStringLiteral("   "));
    EXPECT_EQ(added.outcome.kind(), Outcome::Refused);
    EXPECT_EQ(added.name, QString());
    // " 张三" trims to a name already stored, so it counts as a duplicate and adds no row.
    EXPECT_EQ(people.add(QStringLiteral(" 张三")).outcome.kind(), Outcome::Refused);

    EXPECT_EQ(names(shop), QStringList{QStringLiteral("张三")});
    ASSERT_EQ(shop.prompt.shown.size(), 3);
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("新增业务员成功！"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Information);
    EXPECT_EQ(shop.prompt.shown[1].text, QStringLiteral("业务员不能为空！"));
    EXPECT_EQ(shop.prompt.shown[2].text, QStringLiteral("此业务员已经存在！"));
    for (int i = 1; i < 3; ++i) EXPECT_EQ(shop.prompt.shown[i].icon, Prompt::Icon::Error);
    for (const auto& s : shop.prompt.shown) EXPECT_EQ(s.caption, QStringLiteral("提示"));
}

TEST(Salespeople, DeleteAsksAndLeavesRecordsThatNameThePerson) {
    TempShop shop;
    Salespeople people(*shop.context);
    QString name = QStringLiteral("李四");
    people.add(name);
    // A receipt record that names the person, to show that deletion leaves it.
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"业务员\") VALUES (?)"), {name});
    const qint64 id =
        shop.db().scalar(QStringLiteral("SELECT \"id\" FROM \"业务员\"")).toLongLong();
    // Clears the success box from the add, so the count below starts from the delete.
    shop.prompt.clear();

    // No id means nothing is selected: not done, and no question asked.
    EXPECT_FALSE(people.remove(std::nullopt).done());  // empty list: nothing asked
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    // The first question is cancelled and nothing is deleted. The second is answered OK and the
    // row goes.
    shop.prompt.answerCancel();
    EXPECT_FALSE(people.remove(id).done());
    shop.prompt.answerOk();
    EXPECT_TRUE(people.remove(id).done());

    EXPECT_TRUE(names(shop).isEmpty());
    // The receipt record still holds the deleted person's name: deletion does not reach other
    // tables.
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"业务员\" FROM \"收衣明细\"")).toString(),
              name);
    // The boxes are the cancelled question, the answered question, then the success box.
    ASSERT_EQ(shop.prompt.shown.size(), 3);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("删除询问"));
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("确实删除该业务员？该操作不可恢复！"));
    EXPECT_EQ(shop.prompt.shown[2].text, QStringLiteral("删除成功！"));
}
