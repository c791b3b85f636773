/*
 * Exercises the Tquyi return desk against order 101's three lines and order 102, both seeded in a
 * TempShop database. The desk is created through a FormCatalog once registerOrdersForms and the
 * long-lived forms are in place. Tests reach widgets by object name through get and drive
 * searches, ticks, BitBtn1's hand-back, the debt panel, cancellation and the popup menu. They then
 * check labels, list cells, prompts, settings and rows read back with SQL. Answers for shop.prompt
 * and shop.dialogs are queued before the click that asks. open() must run before get or list is
 * used.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "orders/cancellation/ordercancellation.h"
#include "orders/debts/debtpayment.h"
#include "orders/registerordersforms.h"
#include "orders/returns/quyifrm.h"
#include "orders/returns/returnitemlist.h"
#include "platform/ui/radiogroup.h"
#include "shell/common/formcatalog.h"
#include "support/tempshop.h"

namespace {

using Choice = ParameterDialogs::DebtChoice;

// A member's order 101 of three open items (1 unpaid 30 on tag T1, 2 paid 20 on T1,
// 3 unpaid 5 without a tag) and another customer's order 102; the desk open on it.
class QuyiFixture : public ::testing::Test {
  protected:
    // Tag T1 starts with both status columns at 1. Handing back both lines on it brings 状态1 back
    // to 0.
    void SetUp() override {
        shop.write(
            QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                           "VALUES ('T1', 1, 1)"));
        add(1, 101, "T1", "未付款", 30);
        add(2, 101, "T1", "已付款", 20);
        add(3, 101, "", "未付款", 5);
        // Order 102 belongs to another customer and is already paid. The order-101 search leaves
        // it out, but it appears in the four-row listing from BitBtn9.
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                           "\"顾客姓名\", \"取走\", \"撤单标志\", \"备注2\", \"付款情况\", "
                           "\"总价格\", \"收衣日期\") VALUES (9, 102, 'S102', '李四', 0, '否', "
                           "'未转出', '已付款', 8, '2026-05-02')"));
        // The catalog must know the forms and hold its long-lived instances before open() asks it
        // for a Tquyi.
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
    }
    // The desk is destroyed first, then each long-lived instance is deleted in the order the
    // catalog reports.
    void TearDown() override {
        form.reset();
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    // Only id, receipt, tag, payment state and total vary. Every line is an untaken, uncancelled
    // line of 张三 with card C1 and phone 13900001111, which the clipboard test reads back.
    void add(int id, int receipt, const char* tag, const char* paid, double total) {
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                           "\"会员卡号\", \"顾客姓名\", \"联系电话\", \"衣架\", \"取走\", "
                           "\"撤单标志\", \"备注2\", \"付款情况\", \"总价格\", \"收衣日期\") "
                           "VALUES (?, ?, 'S101', 'C1', '张三', '13900001111', ?, 0, '否', "
                           "'未转出', ?, ?, '2026-05-01')"),
            {id, receipt, QString::fromUtf8(tag), QString::fromUtf8(paid), total});
    }

    // The form is built by catalog name and cast. A null result fails the assertion. list is the
    // form's own item list and is only usable while form lives.
    void open() {
        form.reset(
            qobject_cast<Tquyi*>(catalog.create(QStringLiteral("Tquyi"), *shop.context, nullptr)));
        ASSERT_NE(form, nullptr);
        form->show();
        list = form->itemList();
    }

    // Same lookup as a named child of the open form: a missing widget is reported by name and null
    // is returned.
    template <typename T>
    T* get(const char* name) {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString label(const char* name) { return get<QLabel>(name)->text(); }

    // Searches order 101 by typing it and pressing Enter.
    void searchOrder101() {
        // Index 0 of RzRadioGroup1 selects the search mode used for 101. The surrounding spaces
        // check that the text is trimmed before searching.
        get<RadioGroup>("RzRadioGroup1")->setItemIndex(0);
        QLineEdit* text = get<QLineEdit>("Edit1");
        text->setText(QStringLiteral(" 101 "));
        QTest::keyClick(text, Qt::Key_Return);
    }

    TempShop shop;
    FormCatalog catalog;
    std::unique_ptr<Tquyi> form;
    ReturnItemList* list = nullptr;
};

TEST_F(QuyiFixture, ShowsEmptyAndKeepsItsSettingsOnClose) {
    // These settings are saved before opening: 顺序 sets RzRadioGroup1's index and L5 the width of
    // column 5. Logging in as 0002 leaves the day picker disabled.
    shop.settings->setText(QStringLiteral("顺序"), QStringLiteral("3"));
    shop.settings->setText(QStringLiteral("L5"), QStringLiteral("123"));
    ASSERT_TRUE(shop.settings->save());
    shop.session.logIn(QStringLiteral("0002"), QString());
    open();
    EXPECT_EQ(get<RadioGroup>("RzRadioGroup1")->itemIndex(), 3);
    EXPECT_EQ(list->columnCount(), 27);
    EXPECT_EQ(list->headerItem()->text(19), QStringLiteral("备注(瑕疵)"));
    EXPECT_EQ(list->columnWidth(5), 123);
    EXPECT_EQ(list->columnWidth(26), 80);
    // Columns 20 to 22 open at width 0. On close no L20 key is written for them.
    for (int c : {20, 21, 22}) EXPECT_EQ(list->columnWidth(c), 0) << c;
    EXPECT_EQ(label("Label3"), QStringLiteral("0"));
    EXPECT_EQ(label("Label14"), QStringLiteral("选中0行"));
    // With no rows BitBtn1 is off, while BitBtn4 stays on.
    EXPECT_FALSE(get<QPushButton>("BitBtn1")->isEnabled());
    EXPECT_TRUE(get<QPushButton>("BitBtn4")->isEnabled());
    EXPECT_FALSE(get<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_FALSE(get<QGroupBox>("GroupBox6")->isVisible());
    // Only the administrator may hand back on another day.
    auto* day = get<QDateEdit>("DateTimePicker1");
    EXPECT_FALSE(day->isEnabled());
    EXPECT_EQ(day->date(), shop.clock.now().date());

    get<RadioGroup>("RzRadioGroup1")->setItemIndex(1);
    list->setColumnWidth(2, 77);
    form->close();
    // Closing writes the current radio index to 顺序 and column 2's new width to L2.
    EXPECT_EQ(shop.settings->text(QStringLiteral("顺序"), QString()), QStringLiteral("1"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("L2"), QString()), QStringLiteral("77"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("L20"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(QuyiFixture, ASearchFillsTheListAndTheSummaryFollowsEveryTick) {
    open();
    searchOrder101();
    EXPECT_EQ(get<QLineEdit>("Edit1")->text(), QStringLiteral("101"));
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_TRUE(get<QPushButton>("BitBtn1")->isEnabled());
    EXPECT_TRUE(get<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(label("Label14"), QStringLiteral("选中3行"));
    EXPECT_EQ(label("Label3"), QStringLiteral("35"));

    // Space on the current row unticks it, and ticks it again.
    list->setFocus();
    list->setCurrentRowIndex(0);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(list->isTicked(0));
    EXPECT_EQ(label("Label14"), QStringLiteral("选中2行"));
    EXPECT_EQ(label("Label3"), QStringLiteral("5"));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(label("Label3"), QStringLiteral("35"));
    // The program's ticks never write 全选; the operator's click on the box does.
    EXPECT_EQ(shop.settings->text(QStringLiteral("全选"), QStringLiteral("unset")),
              QStringLiteral("unset"));
    QTest::mouseClick(get<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_EQ(label("Label14"), QStringLiteral("选中0行"));
    EXPECT_EQ(label("Label3"), QStringLiteral("0"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("全选"), QString()), QStringLiteral("否"));

    // With 全选 "否" the next search lists every row unticked.
    get<QPushButton>("BitBtn9")->click();
    // Four rows: BitBtn9 lists order 102 too.
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_EQ(label("Label14"), QStringLiteral("选中0行"));
    EXPECT_FALSE(get<QCheckBox>("CheckBox1")->isChecked());

    // An empty text is refused and 补收欠款 goes off.
    get<QLineEdit>("Edit1")->clear();
    get<QPushButton>("BitBtn2")->click();
    EXPECT_FALSE(get<QPushButton>("BitBtn4")->isEnabled());
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("请输入检索信息后再检索！"));
}

TEST_F(QuyiFixture, AHeaderClickSortsAscendingEveryTime) {
    open();
    list->appendRows({{QStringLiteral("1"), QStringLiteral("9")},
                      {QStringLiteral("2"), QStringLiteral("b")},
                      {QStringLiteral("3"), QStringLiteral("10")},
                      {QStringLiteral("4"), QStringLiteral("A")}},
                     true);
    // Column 1 is clicked twice, and both times the texts come out as 10, 9, A, b. This is a text
    // comparison, where 10 sorts before 9, and the second click does not reverse it.
    for (int click = 0; click < 2; ++click) {
        const QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        QStringList order;
        for (int r = 0; r < list->rowCount(); ++r) order << list->cell(r, 1);
        EXPECT_EQ(order, (QStringList{"10", "9", "A", "b"})) << click;
    }
}

TEST_F(QuyiFixture, AHandBackCommitsThenClearsTheDesk) {
    open();
    searchOrder101();
    list->setTicked(2, false);
    shop.prompt.answerOk();
    shop.dialogs.answer(Choice::LeaveAsDebt);
    get<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("付件成功！"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM \"收衣明细\" WHERE "
                                         "\"取走\" = 1 AND \"id\" IN (1, 2)"))
                  .toInt(),
              2);
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"取走\" FROM \"收衣明细\" WHERE \"id\" = 3"))
                  .toInt(),
              0);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\"")).toInt(), 0);
    // A successful hand-back clears the desk: rows, search text, select-all box and both labels.
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(get<QPushButton>("BitBtn1")->isEnabled());
    EXPECT_TRUE(get<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_FALSE(get<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(label("Label14"), QStringLiteral("选中0行"));
    EXPECT_EQ(label("Label3"), QStringLiteral("0"));
}

TEST_F(QuyiFixture, ADeskLeftOpenOverMidnightHandsBackOnTheDayOfTheHandBack) {
    // The 0002 login keeps the day picker disabled, so the date cannot be picked by hand.
    shop.session.logIn(QStringLiteral("0002"), QString());
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    open();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    searchOrder101();
    list->setTicked(0, false);
    list->setTicked(2, false);
    shop.prompt.answerOk();
    get<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("付件成功！"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"取衣日期\" FROM \"收衣明细\" WHERE \"id\" = 2"))
                  .toString(),
              QStringLiteral("2026-12-13"));
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 13));
}

TEST_F(QuyiFixture, AFailedHandBackKeepsTheList) {
    open();
    searchOrder101();
    // The trigger aborts any update of 取走, so the hand-back fails after its questions. The shown
    // message carries the database error, and the three rows and BitBtn1 remain.
    shop.write(
        QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE OF \"取走\" ON \"收衣明细\" "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    shop.prompt.answerOk();
    shop.dialogs.answer(Choice::LeaveAsDebt);
    get<QPushButton>("BitBtn1")->click();
    EXPECT_TRUE(shop.prompt.texts().last().contains(QStringLiteral("disk full")));
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_TRUE(get<QPushButton>("BitBtn1")->isEnabled());
}

TEST_F(QuyiFixture, ThePopupMenuWorksOnTheCurrentRow) {
    open();
    searchOrder101();
    QStringList items;
    // Separators are listed as "-", so the expected list fixes both the texts and their order.
    for (QAction* a : form->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, (QStringList{"查看物品详细信息", "-", "选择或修改牌号", "-",
                                  "直接增加到已经存放物品的牌号上", "-", "修改顾客姓名",
                                  "修改顾客电话", "复制电话", "-", "查看照片", "-", "补打印小票"}));
    const QString noRow = QStringLiteral("请选中要操作的记录，然后按提示操作！");
    // With no current row N5 is refused with the select-a-row prompt. On row 1 it copies that
    // row's phone to the clipboard.
    list->setCurrentItem(nullptr);
    get<QAction>("N5")->trigger();
    EXPECT_EQ(shop.prompt.texts().last(), noRow);

    list->setCurrentRowIndex(1);
    get<QAction>("N5")->trigger();
    EXPECT_EQ(shop.desktop.clipboard, QStringLiteral("13900001111"));

    // The whole order gets the new name, its taken lines too, and so do its rows.
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"取走\" = 1 WHERE \"id\" = 3"));
    shop.prompt.answerInput(QStringLiteral("张三丰"));
    get<QAction>("N3")->trigger();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("顾客姓名修改成功！"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT count(*) FROM \"收衣明细\" WHERE "
                                         "\"顾客姓名\" = '张三丰'"))
                  .toInt(),
              3);
    for (int r = 0; r < list->rowCount(); ++r)
        EXPECT_EQ(list->cell(r, 5), QStringLiteral("张三丰"));
    // currentId follows row 1's id cell, and the rename leaves all three ticks in place.
    EXPECT_EQ(form->currentId(), list->cell(1, 0));
    EXPECT_EQ(form->tickedIds().size(), 3);
}

TEST_F(QuyiFixture, UnpaidItemsArePaidOnThePanelThenHandedBack) {
    // Lets the ReturnDesk print question be asked inside a transaction; the successful panel save
    // below ends with that question.
    shop.prompt.allowPrintInTransaction(
        DebtPayment::printQuestion(CardPayment::Caller::ReturnDesk));
    open();
    searchOrder101();
    list->setTicked(2, false);
    auto* panel = get<QGroupBox>("GroupBox4");
    QLabel* amount = get<QLabel>("Label6");
    const auto cells = [this](int column) {
        QStringList texts;
        for (int r = 0; r < 2; ++r) texts << list->cell(r, column);
        return texts;
    };

    // 付件 with a debt: 收 opens the panel on the unpaid total of the ticks.
    shop.prompt.answerOk();
    shop.dialogs.answer(Choice::Collect);
    get<QPushButton>("BitBtn1")->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(amount->text(), QStringLiteral("30"));
    list->setFocus();
    list->setCurrentRowIndex(2);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(amount->text(), QStringLiteral("35"));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(amount->text(), QStringLiteral("30"));

    // A save that fails leaves the rows unpaid, on screen as in the database.
    get<RadioGroup>("RzRadioGroup2")->button(0)->click();
    shop.write(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON \"收款记录\" "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    get<QPushButton>("BitBtn6")->click();
    EXPECT_TRUE(shop.prompt.texts().last().contains(QStringLiteral("disk full")));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(cells(ReturnDeskSearch::kPayment), (QStringList{"未付款", "已付款"}));
    EXPECT_EQ(label("Label3"), QStringLiteral("30"));

    shop.write(QStringLiteral("DROP TRIGGER fail"));
    shop.prompt.answerCancel();  // no voucher
    get<QPushButton>("BitBtn6")->click();
    EXPECT_EQ(shop.prompt.texts().last(),
              DebtPayment::printQuestion(CardPayment::Caller::ReturnDesk));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(cells(ReturnDeskSearch::kPayment), (QStringList{"已付款", "已付款"}));
    EXPECT_EQ(list->cell(0, ReturnDeskSearch::kPayerCard), QStringLiteral("现金"));
    EXPECT_EQ(label("Label3"), QStringLiteral("0"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"付款情况\" || \"付款卡号\" FROM \"收衣明细\" "
                                         "WHERE \"id\" = 1"))
                  .toString(),
              QStringLiteral("已付款现金"));

    // Paid now: 付件 asks no more about debts.
    shop.prompt.answerOk();
    get<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("付件成功！"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT group_concat(\"id\") FROM \"收衣明细\" "
                                         "WHERE \"取走\" = 1"))
                  .toString(),
              QStringLiteral("1,2"));
    EXPECT_EQ(list->rowCount(), 0);
}

TEST_F(QuyiFixture, CollectingOpensThePanelAfterARefusedSearch) {
    open();
    searchOrder101();
    // The refused empty search turns 补收欠款 off but keeps the list and 付件.
    QLineEdit* text = get<QLineEdit>("Edit1");
    text->clear();
    QTest::keyClick(text, Qt::Key_Return);
    ASSERT_FALSE(get<QPushButton>("BitBtn4")->isEnabled());
    ASSERT_EQ(list->rowCount(), 3);

    shop.prompt.answerOk();
    shop.dialogs.answer(Choice::Collect);
    // All three lines are still ticked, so the panel opens on 30 + 5 = 35.
    get<QPushButton>("BitBtn1")->click();
    EXPECT_TRUE(get<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_EQ(label("Label6"), QStringLiteral("35"));
}

TEST_F(QuyiFixture, CancellingFromTheDeskEmptiesTheList) {
    open();
    searchOrder101();
    list->setTicked(1, false);
    const auto cancelled = [this] {
        // The inner ORDER BY fixes the order group_concat sees, giving "1,3".
        return shop.db()
            .scalar(QStringLiteral("SELECT group_concat(\"id\") FROM (SELECT \"id\" FROM "
                                   "\"收衣明细\" WHERE \"撤单标志\" = '是' ORDER BY \"id\")"))
            .toString();
    };

    // Cancel at the last question: nothing changes and the list stays.
    shop.prompt.answerOk();
    shop.prompt.answerOk();
    shop.prompt.answerCancel();
    get<QPushButton>("BitBtn7")->click();
    EXPECT_EQ(cancelled(), QString());
    EXPECT_EQ(list->rowCount(), 3);

    for (int question = 0; question < 3; ++question) shop.prompt.answerOk();
    get<QPushButton>("BitBtn7")->click();
    EXPECT_EQ(shop.prompt.texts().last(), OrderCancellation::doneText());
    EXPECT_EQ(cancelled(), QStringLiteral("1,3"));
    // After cancelling, the list and both labels are reset and focus returns to Edit1.
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(label("Label3"), QStringLiteral("0"));
    EXPECT_EQ(label("Label14"), QStringLiteral("选中0行"));
    EXPECT_EQ(form->focusWidget(), get<QLineEdit>("Edit1"));
}

TEST_F(QuyiFixture, ATypedTagGoesIntoTheCurrentRow) {
    open();
    searchOrder101();
    list->setCurrentItem(nullptr);
    get<QAction>("N8")->trigger();  // refused before the input box
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("请选中要操作的记录，然后按提示操作！"));

    list->setCurrentRowIndex(0);
    shop.prompt.answerInput(QStringLiteral("T9"));
    get<QAction>("N8")->trigger();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("直接增加到已经存放物品的牌号上成功！"));
    EXPECT_EQ(list->cell(0, ReturnDeskSearch::kTag), QStringLiteral("T9"));
    EXPECT_EQ(list->cell(1, ReturnDeskSearch::kTag), QStringLiteral("T1"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"衣架\" FROM \"收衣明细\" WHERE \"id\" = 1"))
                  .toString(),
              QStringLiteral("T9"));
}

}  // namespace
