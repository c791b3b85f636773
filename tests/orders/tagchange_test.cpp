/*
 * Tests a tag change on a cancellation-list row through its two entry points: choose, which asks a
 * picker callback for the new tag, and type, which reads it from an input box answered in advance
 * on the shop's prompt. Each test builds a fresh CancellationShop, takes a dump snapshot, runs one
 * TagChange and then checks three things: the tag returned through savedTag, the rows that changed
 * between dumps, and the texts the prompt showed. The case table pins which old tags are freed and
 * which new tags become occupied. The later tests cover cancelling, empty answers, missing
 * selections, stale rows, an empty pool and a failing write.
 */
#include "orders/cancellation/tagchange.h"

#include <gtest/gtest.h>

#include "cancellationfixture.h"
#include "orders/cancellation/returnlistcommands.h"

namespace {

using Row = TagChange::Row;

// Last message expected after a successful change through the picker; kTyped is the one expected
// after the input box, and the loop picks between them by typedIntoBox.
const QString kChosen = QStringLiteral("牌号选择或修改成功！");
const QString kTyped = QStringLiteral("直接增加到已经存放物品的牌号上成功！");

// Expected dumped row of the tag table, with both status fields set alike: tagRow("F01", true)
// gives F01 with both statuses 1, false gives 0.
QString tagRow(const char* tag, bool occupied) {
    return QStringLiteral("鞋牌:鞋牌=%1|状态1=%2|状态2=%2")
        .arg(QString::fromLatin1(tag))
        .arg(occupied ? 1 : 0);
}

// Expected dumped item row after the item moves to tag; only id 1 gets the card M1 here, so the
// case for id 2, which also carries M1, spells its row out by hand.
QString itemRow(int id, const QString& tag) {
    return QStringLiteral("收衣明细:id=%1|会员卡号=%2|衣架=%3|撤单标志=否|撤单说明=NULL")
        .arg(id)
        .arg(id == 1 ? QStringLiteral("M1") : QString())
        .arg(tag);
}

// The list's row for an item, as the desk passes it.
Row row(int id, const char* tag) { return Row{QString::number(id), QString::fromLatin1(tag)}; }

// One case: the list row handed in, the raw tag text with its blanks kept so trimming is
// exercised, the entry point to use, and the expected changed rows in any order, since the loop
// sorts them.
struct Case {
    const char* name;
    Row selected;
    const char* typed;  // a pick of the picker, or the input box's answer
    bool typedIntoBox;  // 直接增加… rather than the picker
    QStringList rows;   // every row the change adds or changes
};

TEST(TagChange, MovesTheItemAndFreesTheOldTagByTheRule) {
    // The expected rows show the rule: the old tag is written free only when no other item still
    // holds it, so item 6 leaving shared A04 changes only F02 and the item. The new tag is written
    // occupied only when it was free. Picking the item's own tag changes nothing, and a tag
    // outside the pool only moves the item.
    const QList<Case> cases = {
        {"a free tag from the picker",
         row(1, "A01"),
         " F01 ",
         false,
         {tagRow("A01", false), tagRow("F01", true), itemRow(1, "F01")}},
        {"the item's own tag ends occupied", row(1, "A01"), "A01", false, {}},
        {"a shared old tag stays occupied",
         row(6, "A04"),
         "F02",
         false,
         {tagRow("F02", true), itemRow(6, "F02")}},
        {"typed with a blank onto an occupied tag",
         row(1, "A01"),
         "A04 ",
         true,
         {tagRow("A01", false), itemRow(1, "A04")}},
        {"typed tag outside the pool",
         row(2, "A02"),
         "Z'9 ",
         true,
         {tagRow("A02", false), QStringLiteral("收衣明细:id=2|会员卡号=M1|衣架=Z'9|撤单标志=否|"
                                               "撤单说明=NULL")}},
    };
    // Each case gets its own fixture, so no case sees another's writes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationShop f;
        const QStringList before = f.dump();
        const QString typed = QString::fromLatin1(c.typed);
        std::optional<QString> saved;
        if (c.typedIntoBox) {
            // The answer is queued before type runs, because type reads it from the prompt rather
            // than from a callback.
            f.shop.prompt.answerInput(typed);
            saved = savedTag(TagChange(*f.shop.context).type(c.selected));
        } else {
            saved = savedTag(TagChange(*f.shop.context).choose(c.selected, [&] { return typed; }));
        }
        // The returned tag is trimmed: " F01 " comes back as F01, and "Z'9 " as Z'9 with its quote
        // kept.
        EXPECT_EQ(saved, typed.trimmed());
        QStringList expected = c.rows;
        expected.sort();
        // The changed rows are compared with the sorted expectation, so changed must yield them
        // sorted; an empty expectation means the dump did not move.
        EXPECT_EQ(CancellationShop::changed(before, f.dump()), expected);
        EXPECT_EQ(f.shop.prompt.texts().last(), c.typedIntoBox ? kTyped : kChosen);
    }
}

TEST(TagChange, TheInputBoxOffersTheRowsTagAndCancelKeepsIt) {
    CancellationShop f;
    const QStringList before = f.dump();
    // Cancelling keeps the row's own tag. " A01 " comes back trimmed as A01, the success text is
    // still shown second, and the dump is untouched.
    f.shop.prompt.answerInputCancel();
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).type(row(1, " A01 "))), QStringLiteral("A01"));
    ASSERT_EQ(f.shop.prompt.shown.size(), 2);
    EXPECT_EQ(f.shop.prompt.shown[0].caption, QStringLiteral("请输入"));
    // The trailing blanks are part of the expected text, and the comparison is exact.
    EXPECT_EQ(f.shop.prompt.shown[0].text, QStringLiteral("请输入牌号          "));
    EXPECT_EQ(f.shop.prompt.shown[1].text, kTyped);
    EXPECT_EQ(f.dump(), before);

    // An empty answer ends the command.
    f.shop.prompt.clear();
    // Unlike cancel, an empty answer yields nullopt and shows only the input box, with no success
    // text.
    f.shop.prompt.answerInput(QString());
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).type(row(1, "A01"))), std::nullopt);
    EXPECT_EQ(f.shop.prompt.shown.size(), 1);
    EXPECT_EQ(f.dump(), before);
}

TEST(TagChange, StopsWithoutChangingAnything) {
    CancellationShop f;
    const QStringList before = f.dump();
    int picked = 0;
    // Counts picker calls, so each stop can be placed before or after the picker ran.
    const TagChange::TagPicker pick = [&picked] {
        ++picked;
        return QStringLiteral("F01");
    };

    // The picker closed without a pick: nothing shown, nothing changed.
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).choose(row(1, "A01"), [] { return QString(); })),
              std::nullopt);
    EXPECT_TRUE(f.shop.prompt.shown.isEmpty());

    // No row selected: the picker comes first, the input box not at all.
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).choose(std::nullopt, pick)), std::nullopt);
    // The picker did run once even without a selection, and the call still stopped with the
    // no-selection text.
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).type(std::nullopt)), std::nullopt);
    // Both entry points showed the no-selection text once, hence two copies.
    EXPECT_EQ(f.shop.prompt.texts(), QStringList(2, TagChange::noSelectionText()));

    // An item handed back since the list was shown.
    f.shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"取走\" = 1 WHERE \"id\" = 2"));
    // The snapshot is taken after the hand-back write, so the comparison below sees only what the
    // change itself would write.
    const QStringList handedBack = f.dump();
    f.shop.prompt.clear();
    // The row still names item 2, but that item is now marked taken, so the change stops with a
    // message naming item 2 by its id.
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).choose(row(2, "A02"), pick)), std::nullopt);
    EXPECT_TRUE(f.shop.prompt.texts().first().contains(QStringLiteral("编号为2的物品")));
    EXPECT_EQ(f.dump(), handedBack);

    // An empty pool: its message, and no picker.
    f.shop.emptyTables({QStringLiteral("鞋牌")});
    f.shop.prompt.clear();
    EXPECT_EQ(savedTag(TagChange(*f.shop.context).choose(row(1, "A01"), pick)), std::nullopt);
    // The count goes from 1 to 2 through the stale-row call, and it stays at 2 here because an
    // empty pool stops before the picker opens.
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(f.shop.prompt.texts(), QStringList{TagChange::emptyPoolText()});
}

TEST(TagChange, ADatabaseErrorShowsItsTextAndLeavesNothingHalfDone) {
    CancellationShop f;
    // This trigger aborts any update of the item's tag column, so the change fails after the input
    // box has been answered.
    f.shop.write(
        QStringLiteral("CREATE TRIGGER fail_tag BEFORE UPDATE OF \"衣架\" ON \"收衣明细\" "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    const QStringList before = f.dump();
    f.shop.prompt.answerInput(QStringLiteral("F01"));
    // Goes through ReturnListCommands::typeTag instead of TagChange directly; the failure yields
    // nullopt, and the second message carries the database's error text.
    EXPECT_EQ(savedTag(ReturnListCommands::typeTag(*f.shop.context, row(1, "A01"))), std::nullopt);
    ASSERT_EQ(f.shop.prompt.shown.size(), 2);
    EXPECT_TRUE(f.shop.prompt.shown[1].text.contains(QStringLiteral("disk full")));
    // The dump equal to before shows that no tag row kept a write either, so the change is undone
    // as a whole; integrity_check then reports ok.
    EXPECT_EQ(f.dump(), before);
    EXPECT_EQ(f.shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));
}

}  // namespace
