/*
 * Exercises the tag pool commands against a temporary shop database. TagBatch creates numbered
 * tags in 鞋牌, and TagPoolCommands renames, resets and deletes them. The scripted prompt in
 * shop.prompt answers the confirmation and input boxes and records every box shown. Helpers write
 * rows straight into 鞋牌 and 收衣明细 and read back tag names and item tags in id order, so each test
 * can check the database and the prompt log after a command. Prompt answers must be queued before
 * the command that asks for them.
 */
#include <gtest/gtest.h>

#include "shell/tags/tagbatch.h"
#include "shell/tags/tagpoolcommands.h"
#include "support/tempshop.h"

namespace {

QStringList tagNames(TempShop& shop) {
    QStringList names;
    QSqlQuery q = shop.db().exec(QStringLiteral("SELECT \"鞋牌\" FROM \"鞋牌\" ORDER BY \"id\""));
    while (q.next()) names << q.value(0).toString();
    return names;
}

// Reads the inserted row's id back as the largest id in 鞋牌. The two flags are stored as the
// integers 0 or 1.
TagRow addTag(TempShop& shop, const QString& name, bool state1 = false, bool state2 = false) {
    shop.write(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, ?, ?)"),
        {name, int(state1), int(state2)});
    return TagRow{shop.db().scalar(QStringLiteral("SELECT MAX(\"id\") FROM \"鞋牌\"")).toLongLong(),
                  name};
}

// The cancelled text is stored as given in 撤单标志; these tests use "否" for an open item and "是" for
// a cancelled one.
void addItem(TempShop& shop, const QString& tag, bool taken, const QString& cancelled) {
    shop.write(QStringLiteral("INSERT INTO \"收衣明细\" (\"衣架\", \"取走\", \"撤单标志\") "
                              "VALUES (?, ?, ?)"),
               {tag, int(taken), cancelled});
}

QStringList itemTags(TempShop& shop) {
    QStringList tags;
    QSqlQuery q =
        shop.db().exec(QStringLiteral("SELECT \"衣架\" FROM \"收衣明细\" ORDER BY \"id\""));
    while (q.next()) tags << q.value(0).toString();
    return tags;
}

// What the dialog makes of the batch's answer.
enum class Answer { Created, FocusStart, FocusCount, Failed };

// Maps a batch result to what a dialog would do. A done outcome counts as Created, a focus on the
// start or count field means that field was refused, and anything else counts as Failed.
Answer answer(const TagBatch::Result& result) {
    if (result.outcome.done()) return Answer::Created;
    if (result.outcome.focus() == TagBatch::startField()) return Answer::FocusStart;
    if (result.outcome.focus() == TagBatch::countField()) return Answer::FocusCount;
    return Answer::Failed;
}

// Runs one batch on a fresh TagBatch with the four raw, untrimmed field texts.
Answer batch(TempShop& shop, const QString& prefix, const QString& suffix, const QString& start,
             const QString& count) {
    TagBatchRequest request{prefix, suffix, start, count};
    return answer(TagBatch(*shop.context).run(request));
}

// Logs in as user "0002" with an empty password; AdministratorOnlyCommandsRefuseAClerk relies on
// this account being refused the administrator-only commands.
void logInAsClerk(TempShop& shop) { shop.session.logIn(QStringLiteral("0002"), QString()); }

// Zero-pads each number to the given width without ever truncating, so range(1, 12, 2) gives "01"
// … "12" and range(8, 10, 1) gives "8", "9", "10".
QStringList range(int from, int to, int width) {
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << QString::number(k).rightJustified(width, QLatin1Char('0'));
    return out;
}

}  // namespace

struct NumberingCase {
    const char* prefix;
    const char* suffix;
    const char* start;
    const char* count;
    QStringList expected;
};

TEST(TagBatch, NumbersKeepTheStartWidthAndGrowPastIt) {
    // The start text sets the minimum width: "0099" with count 2 gives "0099", "0100", and "9"
    // grows to "10" rather than wrapping. The last case shows that prefix, suffix, start and count
    // are all trimmed: " A ", " 号 ", " 7 ", " 1 " give "A7号".
    const std::vector<NumberingCase> cases = {
        {"", "", "1", "12", range(1, 12, 1)},
        {"", "", "01", "12", range(1, 12, 2)},
        {"", "", "0099", "2", {"0099", "0100"}},
        {"", "", "9", "2", {"9", "10"}},
        {"A", "", "098", "3", {"A098", "A099", "A100"}},
        {" A ", " 号 ", " 7 ", " 1 ", {"A7号"}},
    };
    for (const NumberingCase& c : cases) {
        // A fresh shop per case, so tag names from earlier cases cannot collide.
        EmptyTagPoolShop shop;
        EXPECT_EQ(batch(shop, QString::fromUtf8(c.prefix), QString::fromUtf8(c.suffix),
                        QString::fromUtf8(c.start), QString::fromUtf8(c.count)),
                  Answer::Created)
            << c.start;
        EXPECT_EQ(tagNames(shop), c.expected) << c.start;
        EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("批量新增牌号完成！")});
        // Every created tag starts with both 状态1 and 状态2 at 0.
        EXPECT_EQ(shop.db()
                      .scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM \"鞋牌\" WHERE \"状态1\" = 0 AND \"状态2\" = 0"))
                      .toInt(),
                  c.expected.size());
    }
}

// A count below one inserts nothing, yet the batch still reports success with the completion
// message.
TEST(TagBatch, NegativeCountCreatesNothingButReportsCompletion) {
    EmptyTagPoolShop shop;
    EXPECT_EQ(batch(shop, {}, {}, QStringLiteral("1"), QStringLiteral("-5")), Answer::Created);
    EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 0);
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("批量新增牌号完成！")});
}

TEST(TagBatch, EmptyFieldsAreRefusedWithTheirFieldAndTrimmedBack) {
    EmptyTagPoolShop shop;
    // A blank start is refused before the count is looked at, and the result carries the start
    // back trimmed, here to an empty string.
    TagBatchRequest request{{}, {}, QStringLiteral("   "), QStringLiteral("3")};
    TagBatch::Result result = TagBatch(*shop.context).run(request);
    EXPECT_EQ(answer(result), Answer::FocusStart);
    EXPECT_EQ(result.start, QString());
    // With the valid start " 5 " and a blank count, the count field gets the focus and the start
    // comes back trimmed to "5".
    request = {{}, {}, QStringLiteral(" 5 "), QStringLiteral("  ")};
    result = TagBatch(*shop.context).run(request);
    EXPECT_EQ(answer(result), Answer::FocusCount);
    EXPECT_EQ(result.start, QStringLiteral("5"));
    EXPECT_EQ(shop.prompt.texts(), (QStringList{QStringLiteral("请输入起始牌号！"),
                                                QStringLiteral("请输入新增牌号数量！")}));
    for (const auto& shown : shop.prompt.shown) {
        EXPECT_EQ(shown.caption, QStringLiteral("提示"));
        EXPECT_EQ(shown.icon, Prompt::Icon::Error);
    }
    EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 0);
}

TEST(TagBatch, BadNumbersAndOverflowWriteNothing) {
    struct Case {
        const char* start;
        const char* count;
    };
    // Each case is rejected before any insert and shows exactly one error box. The cases are a
    // count that is not an integer, a start one past 2147483647, a start whose third tag would be
    // 2147483648, and a count too large for an int.
    for (const Case c : {Case{"1", "1.5"}, Case{"2147483648", "1"}, Case{"2147483646", "3"},
                         Case{"1", "99999999999"}}) {
        EmptyTagPoolShop shop;
        EXPECT_EQ(batch(shop, {}, {}, QString::fromUtf8(c.start), QString::fromUtf8(c.count)),
                  Answer::Failed)
            << c.start << " " << c.count;
        EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 0);
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    }
}

// 2147483646 with count 2 ends exactly at 2147483647, the largest int, and this is accepted.
TEST(TagBatch, LastNumberMayBeTheLargest) {
    EmptyTagPoolShop shop;
    EXPECT_EQ(batch(shop, {}, {}, QStringLiteral("2147483646"), QStringLiteral("2")),
              Answer::Created);
    EXPECT_EQ(tagNames(shop), (QStringList{"2147483646", "2147483647"}));
}

// The existing "a002" blocks "A002" even though the case differs. None of A001 to A003 is written,
// so the whole batch is checked before any insert.
TEST(TagBatch, NumberAlreadyInThePoolRefusesTheWholeBatch) {
    EmptyTagPoolShop shop;
    addTag(shop, QStringLiteral("a002"));
    EXPECT_EQ(batch(shop, QStringLiteral("A"), {}, QStringLiteral("001"), QStringLiteral("3")),
              Answer::Failed);
    EXPECT_EQ(tagNames(shop), QStringList{QStringLiteral("a002")});
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_TRUE(shop.prompt.shown[0].text.contains(QStringLiteral("A002")));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
}

// Items on A1 that are open, or cancelled but not taken, move to B1. The item already taken keeps
// A1, A2's item is untouched, and the tag keeps both state flags.
TEST(TagRename, MovesTheItemsNotHandedBackInOneStep) {
    EmptyTagPoolShop shop;
    const TagRow tag = addTag(shop, QStringLiteral("A1"), true, true);
    addTag(shop, QStringLiteral("A2"));
    addItem(shop, QStringLiteral("A1"), false, QStringLiteral("否"));  // open
    addItem(shop, QStringLiteral("A1"), false, QStringLiteral("是"));  // cancelled, not taken
    addItem(shop, QStringLiteral("A1"), true, QStringLiteral("否"));   // handed back
    addItem(shop, QStringLiteral("A2"), false, QStringLiteral("否"));
    // The confirmation comes before the input box, so the OK answer is queued first; the spaces
    // around the input are trimmed to give "B1".
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("  B1 "));

    EXPECT_TRUE(TagPoolCommands(*shop.context).rename(tag).done());

    EXPECT_EQ(tagNames(shop), (QStringList{"B1", "A2"}));
    EXPECT_EQ(itemTags(shop), (QStringList{"B1", "B1", "A1", "A2"}));
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"状态1\" + \"状态2\" FROM \"鞋牌\" WHERE \"id\" = ?"),
                    {tag.id})
            .toInt(),
        2);
    ASSERT_EQ(shop.prompt.shown.size(), 3);
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("确实要把选中的牌号进行修改？"));
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("询问"));
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("请输入"));
    EXPECT_EQ(shop.prompt.shown[1].text, QStringLiteral("请输入新牌号          "));
    EXPECT_EQ(shop.prompt.shown[2].text, QStringLiteral("牌号修改完成！"));
    EXPECT_EQ(shop.prompt.shown[2].icon, Prompt::Icon::Information);
}

// The trigger aborts any update of 鞋牌, and the item tags stay on A1 as well. The items and the
// pool change together or not at all, and no transaction is left open after the DbError.
TEST(TagRename, FailureOnThePoolLeavesTheItemsOnTheOldNumber) {
    EmptyTagPoolShop shop;
    const TagRow tag = addTag(shop, QStringLiteral("A1"), true, true);
    addItem(shop, QStringLiteral("A1"), false, QStringLiteral("否"));
    shop.write(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"鞋牌\" "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("B1"));
    EXPECT_THROW(TagPoolCommands(*shop.context).rename(tag), DbError);
    EXPECT_EQ(itemTags(shop), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(tagNames(shop), QStringList{QStringLiteral("A1")});
    EXPECT_FALSE(shop.db().inTransaction());
}

// These refusals are silent and show no message box: a name equal after trimming, a blank name, a
// cancelled input box and a cancelled confirmation. Only a name already in the pool shows an
// error.
TEST(TagRename, NothingHappensForSameEmptyCancelledOrTakenNumbers) {
    EmptyTagPoolShop shop;
    const TagRow tag = addTag(shop, QStringLiteral("A1"));
    addTag(shop, QStringLiteral("A2"));
    addItem(shop, QStringLiteral("A1"), false, QStringLiteral("否"));
    TagPoolCommands commands(*shop.context);

    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral(" A1 "));
    EXPECT_FALSE(commands.rename(tag).done());
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("   "));
    EXPECT_FALSE(commands.rename(tag).done());
    shop.prompt.answerOk();
    shop.prompt.answerInputCancel();
    EXPECT_FALSE(commands.rename(tag).done());
    // Only the cancel is queued here, because a refused confirmation ends the rename before the
    // input box.
    shop.prompt.answerCancel();
    EXPECT_FALSE(commands.rename(tag).done());
    for (const auto& shown : shop.prompt.shown) EXPECT_NE(shown.kind, QStringLiteral("message"));

    shop.prompt.clear();
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("A2"));
    EXPECT_FALSE(commands.rename(tag).done());
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("该牌号已经存在！"));
    EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Error);
    EXPECT_EQ(tagNames(shop), (QStringList{"A1", "A2"}));
    EXPECT_EQ(itemTags(shop), QStringList{QStringLiteral("A1")});
}

// A clerk is refused rename and both deletes before any box is asked, since no answer is queued
// for them. Reset asks its confirmation before the rights check.
TEST(TagPoolCommands, AdministratorOnlyCommandsRefuseAClerk) {
    EmptyTagPoolShop shop;
    const TagRow tag = addTag(shop, QStringLiteral("A1"), true, true);
    logInAsClerk(shop);
    TagPoolCommands commands(*shop.context);

    EXPECT_FALSE(commands.rename(tag).done());
    EXPECT_FALSE(commands.deleteOne(tag).done());
    EXPECT_FALSE(commands.deleteAll().done());
    shop.prompt.answerOk();  // the reset asks before it checks
    EXPECT_FALSE(commands.reset(tag).done());

    // shown[3] is compared with itself because only its opening words are fixed; its kind and its
    // start are checked below.
    EXPECT_EQ(
        shop.prompt.texts(),
        (QStringList{
            QStringLiteral("只有系统管理员有修改权限！请用系统管理员身份登陆后进行修改操作！"),
            QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！"),
            QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！"),
            shop.prompt.shown[3].text,
            QStringLiteral("只有系统管理员有复位权限！请用系统管理员身份登陆后进行复位操作！")}));
    EXPECT_EQ(shop.prompt.shown[3].kind, QStringLiteral("okCancel"));
    EXPECT_TRUE(
        shop.prompt.shown[3].text.startsWith(QStringLiteral("复位前请确定该牌号确实没有被占用")));
    // Nothing changed: the one tag remains and its 状态2 is still 1.
    EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 1);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"状态2\" FROM \"鞋牌\"")).toInt(), 1);
}

// Reset sets both state flags of the tag to 0 but leaves the items that hang on it.
TEST(TagPoolCommands, ResetFreesTheTagAndLeavesTheItems) {
    EmptyTagPoolShop shop;
    const TagRow tag = addTag(shop, QStringLiteral("A1"), true, true);
    addItem(shop, QStringLiteral("A1"), false, QStringLiteral("否"));
    shop.prompt.answerOk();
    EXPECT_TRUE(TagPoolCommands(*shop.context).reset(tag).done());
    EXPECT_EQ(
        shop.db().scalar(QStringLiteral("SELECT \"状态1\" + \"状态2\" FROM \"鞋牌\"")).toInt(), 0);
    EXPECT_EQ(itemTags(shop), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(shop.prompt.shown.last().text,
              QStringLiteral("牌号复位完成！该牌号的现在状态是：未占用！"));
}

// A cancelled confirmation deletes nothing, the confirmed single delete removes only A1, and
// delete-all empties 鞋牌. The item on A1 survives both deletes.
TEST(TagPoolCommands, DeletesAskFirstAndLeaveTheItems) {
    EmptyTagPoolShop shop;
    const TagRow a1 = addTag(shop, QStringLiteral("A1"), true, true);
    addTag(shop, QStringLiteral("A2"));
    addItem(shop, QStringLiteral("A1"), false, QStringLiteral("否"));
    TagPoolCommands commands(*shop.context);

    shop.prompt.answerCancel();
    EXPECT_FALSE(commands.deleteOne(a1).done());
    shop.prompt.answerOk();
    EXPECT_TRUE(commands.deleteOne(a1).done());
    EXPECT_EQ(tagNames(shop), QStringList{QStringLiteral("A2")});
    shop.prompt.answerOk();
    EXPECT_TRUE(commands.deleteAll().done());
    EXPECT_EQ(shop.count(QStringLiteral("鞋牌")), 0);
    EXPECT_EQ(itemTags(shop), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{"确实要把选中的牌号删除？", "确实要把选中的牌号删除？",
                           "单个牌号删除完成！", "确实要把全部牌号删除？", "全部牌号删除完成！"}));
}
