/*
 * Tests the operator rules against a temporary shop: the right-box table, adding with its
 * refusals, modifying, the administrator's protection and the three-question deletion. Each test
 * checks the outcome `OperatorEdit` returns together with the prompts it recorded. Rows are read
 * back through the fixture's raw SQL, not through `OperatorEdit`. A fresh shop holds one operator
 * row, code 0001, so a count of 2 after adding `ab7` means nothing else was written.
 */
#include "shell/operators/operatoredit.h"

#include <gtest/gtest.h>

#include "operatorfixture.h"
#include "shell/operators/operatorrights.h"

using namespace OperatorFixture;

namespace {

// Fills `Input` by position as code, name, password, repeated password and rights; rights default
// to none.
OperatorEdit::Input input(const QString& code, const QString& name, const QString& password,
                          const QString& repeat, const QSet<int>& rights = {}) {
    return {code, name, password, repeat, rights};
}

}  // namespace

TEST(OperatorRights, BoxesStandForTheirColumns) {
    const auto& boxes = OperatorRights::boxes();
    // 33 boxes match `all()`: columns 1–7 give 7 and 9–34 give 26.
    ASSERT_EQ(boxes.size(), 33);
    QMap<int, QString> byColumn;
    for (const auto& b : boxes) byColumn.insert(b.column, b.name);
    // Box names do not follow their columns, so each of these columns is pinned to its box by
    // name.
    EXPECT_EQ(byColumn.value(27), "CheckBox8");
    EXPECT_EQ(byColumn.value(28), "CheckBox27");
    EXPECT_EQ(byColumn.value(29), "CheckBox28");
    EXPECT_EQ(byColumn.value(30), "CheckBox30");
    EXPECT_EQ(OperatorRights::all(), columns(1, 7) | columns(9, 34));
    for (const auto& b : boxes) EXPECT_NE(b.name, "CheckBox29");
}

TEST(OperatorEdit, AddStoresTrimmedCodeTypedTextAndTheChosenRights) {
    TempShop shop;
    OperatorEdit edit(*shop.context);
    // Quotes are only text; every box ticked still leaves 8 and 35–40 unwritten.
    const auto result = edit.add(input("  o'1 ", " 李\"四' ", "p'w", "p'w", OperatorRights::all()));
    EXPECT_TRUE(result.outcome.done());
    // The code is trimmed on both sides, while the name below keeps its leading and trailing
    // spaces.
    EXPECT_EQ(result.code, "o'1");
    EXPECT_EQ(storedPassword(shop, "o'1"), "p'w");
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"姓名\" FROM \"操作员\" WHERE \"操作员\" = ?"), {"o'1"})
            .toString(),
        " 李\"四' ");
    EXPECT_EQ(storedRights(shop, "o'1"), OperatorRights::all());
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).text, "新增操作人员成功！");
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Information);

    // Empty name, password and rights are accepted; the row stores an empty password and no right
    // columns set.
    EXPECT_TRUE(edit.add(input("none", "", "", "")).outcome.done());
    EXPECT_TRUE(storedRights(shop, "none").isEmpty());
    EXPECT_EQ(storedPassword(shop, "none"), "");
}

TEST(OperatorEdit, AddRefusals) {
    struct Case {
        OperatorEdit::Input in;
        QString text;
        QString field;  // the field the refusal sends the operator back to
    };
    // " ab7" clashes once trimmed and "AB7" clashes without regard to case; 0001 is the shop's own
    // administrator. The password pair here is compared with case, so "Abc" against "abc" is
    // refused.
    const QList<Case> cases = {
        {input("  ", "n", "", ""), "编号不能为空！", OperatorEdit::codeField()},
        {input("0001", "n", "", ""), "此编号已经存在！", OperatorEdit::codeField()},
        {input(" ab7", "n", "", ""), "此编号已经存在！", OperatorEdit::codeField()},
        {input("AB7", "n", "", ""), "此编号已经存在！", OperatorEdit::codeField()},
        {input("new", "n", "Abc", "abc"), "两次密码不一致！", OperatorEdit::passwordField()},
        {input("new", "n", "x", ""), "两次密码不一致！", OperatorEdit::passwordField()},
    };
    for (const Case& c : cases) {
        TempShop shop;
        // Each case gets its own shop holding 0001 and ab7, so a count of 2 afterwards shows the
        // refusal added no row.
        addOperator(shop, "ab7", "甲", "");
        const auto result = OperatorEdit(*shop.context).add(c.in);
        EXPECT_FALSE(result.outcome.done());
        EXPECT_EQ(result.outcome.focus(), c.field) << c.text.toStdString();
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown.at(0).text, c.text);
        EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
        EXPECT_EQ(shop.count("操作员"), 2);
    }
}

TEST(OperatorEdit, ModifyRewritesTheBoxColumnsOnly) {
    TempShop shop;
    // 8, 35 and 40 have no box, so they survive the rewrite; 1 and 27 are box columns missing from
    // the new set and are cleared. That gives {2, 8, 28, 29, 35, 40}.
    addOperator(shop, "ab7", "甲", "old", {1, 8, 27, 35, 40});
    OperatorEdit edit(*shop.context);
    const auto result = edit.modify("ab7", input("ab7", "乙'", "n'ew", "n'ew", {2, 28, 29}));
    EXPECT_TRUE(result.outcome.done());
    EXPECT_EQ(storedRights(shop, "ab7"), QSet<int>({2, 8, 28, 29, 35, 40}));
    EXPECT_EQ(storedPassword(shop, "ab7"), "n'ew");
    ASSERT_EQ(shop.prompt.texts(), QStringList{"修改操作人员成功！请操作人员牢记编号和密码！"});

    shop.prompt.clear();
    // A refused modify keeps the password stored by the earlier one.
    EXPECT_EQ(edit.modify("ab7", input("ab7", "乙", "A", "a")).outcome.focus(),
              OperatorEdit::passwordField());
    EXPECT_EQ(shop.prompt.texts(), QStringList{"两次密码不一致！"});
    EXPECT_EQ(storedPassword(shop, "ab7"), "n'ew");
}

TEST(OperatorEdit, ModifyOfAVanishedOperatorReportsFailure) {
    TempShop shop;
    // "gone" has no row; a count still at 1 shows modify does not insert one.
    const auto result = OperatorEdit(*shop.context).modify("gone", input("gone", "x", "", ""));
    EXPECT_FALSE(result.outcome.done());
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
    EXPECT_EQ(shop.count("操作员"), 1);
}

TEST(OperatorEdit, TheAdministratorCannotBeModified) {
    TempShop shop;
    OperatorEdit edit(*shop.context);
    EXPECT_FALSE(edit.mayModify("0001"));
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{"对不起！系统管理员的信息不能修改！如要修改操作人员密码，请点击“系统设置→"
                          "操作人员密码修改”修改密码！"});
    EXPECT_TRUE(edit.mayModify("0002"));
}

TEST(OperatorEdit, DeletionRefusesOnlyTheNamedAdministrator) {
    TempShop shop;
    OperatorEdit edit(*shop.context);
    // The refusal needs both code 0001 and the administrator's name; after the rename the same
    // code is deleted.
    EXPECT_FALSE(edit.remove("0001", "系统管理员").done());
    EXPECT_EQ(shop.prompt.texts(), QStringList{"对不起！系统管理员不能删除！"});
    EXPECT_EQ(shop.count("操作员"), 1);

    // Renamed, the row with code 0001 goes like any other after three OKs.
    shop.write(QStringLiteral("UPDATE \"操作员\" SET \"姓名\" = '管理员'"));
    shop.prompt.clear();
    // Three OK answers are queued ahead of the three confirmations, which take them in order.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    EXPECT_TRUE(edit.remove("0001", "管理员").done());
    EXPECT_EQ(shop.count("操作员"), 0);
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{"确实删除该操作员？该操作不可恢复！",
                           "再次核对：确实删除该操作员？该操作不可恢复！",
                           "为了防止错误操作，第三次进行核对：确实删除该操作员？该操作不可恢复！",
                           "删除操作人员成功！"}));
    EXPECT_EQ(shop.prompt.shown.at(0).caption, "删除记录");
}

TEST(OperatorEdit, AnyCancelOfTheThreeQuestionsDeletesNothing) {
    // For `cancelAt` 0, 1 and 2 the test answers OK that many times and then Cancel. Exactly
    // `cancelAt` + 1 prompts shows the questions stop at the first Cancel and no success message
    // follows.
    for (int cancelAt = 0; cancelAt < 3; ++cancelAt) {
        TempShop shop;
        addOperator(shop, "ab7", "甲", "");
        for (int i = 0; i < cancelAt; ++i) shop.prompt.answerOk();
        shop.prompt.answerCancel();
        EXPECT_FALSE(OperatorEdit(*shop.context).remove("ab7", "甲").done());
        EXPECT_EQ(shop.count("操作员"), 2);
        EXPECT_EQ(shop.prompt.shown.size(), cancelAt + 1);
    }
}
