/*
 * Drives the Tqiankuanjiezhang settlement window through its widgets, found by object name,
 * against the four items DebtFixture seeds, and checks labels, ticks, prompts, saved settings and
 * database rows. Each test gets a fresh fixture whose constructor seeds the data and shows the
 * form. Searches run through BitBtn2, the payment panel opens from BitBtn4, and BitBtn6 saves it.
 * Prompt answers must be queued on shop.prompt before the click that asks, and shop.clock supplies
 * the dates checked here.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "debtfixture.h"
#include "members/cards/lostcardcheck.h"
#include "orders/debts/debtpaymentpanel.h"
#include "orders/debts/qiankuanjiezhangfrm.h"
#include "platform/ui/radiogroup.h"

namespace {

// Finds a descendant by object name. A missing one is recorded as a non-fatal failure tagged with
// the name, and the null pointer is still returned.
template <class W>
W* child(QWidget& form, const char* name) {
    W* widget = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Collects column c of every top-level row in display order, so a comparison checks both which
// rows are listed and their order.
QStringList cellsOf(QTreeWidget* list, int c) {
    QStringList cells;
    for (int r = 0; r < list->topLevelItemCount(); ++r) cells << list->topLevelItem(r)->text(c);
    return cells;
}

// Debts 1 (60) and 2 (40) of M1, 3 (25) of 李四; 4 is open, not a debt.
class QiankuanjiezhangWidget : public DebtFixture {
  protected:
    // The form member is built before this body runs, yet the first test expects the debts listed,
    // so the list cannot be filled any earlier than form.show() here. Item 4 is passed false and
    // must stay out of the list.
    QiankuanjiezhangWidget() {
        addItem(1, 60, true, "M1", "王芳", "2026-05-01");
        addItem(2, 40, true, "M1", "王芳", "2026-05-02");
        addItem(3, 25, true, "", "李四", "2026-04-30");
        addItem(4, 10, false);
        form.show();
    }
    // The fallback "-" lets a test tell a key that was never written from one written empty.
    QString ini(const QString& key) { return shop.settings->text(key, QStringLiteral("-")); }

    // Members are initialised in declaration order, so form must stay above the child lookups
    // below, which search it during construction.
    Tqiankuanjiezhang form{*shop.context};
    QTreeWidget* list = child<QTreeWidget>(form, "ListView1");
    QLabel* total = child<QLabel>(form, "Label3");
    QWidget* panel = child<QGroupBox>(form, "GroupBox4");
    QLabel* amount = child<QLabel>(form, "Label6");
};

TEST_F(QiankuanjiezhangWidget, OpensListingEveryDebtTickedAndSearchesByField) {
    EXPECT_EQ(form.windowTitle(), "欠款统一结账");
    EXPECT_EQ(list->columnCount(), 20);
    EXPECT_EQ(list->headerItem()->text(19), "付款姓名");
    EXPECT_EQ(list->columnWidth(0), 50);
    EXPECT_EQ(list->columnWidth(18), 0);
    EXPECT_EQ(child<QComboBox>(form, "ComboBox1")->currentText(), "会员卡号");
    EXPECT_EQ(child<QComboBox>(form, "ComboBox1")->count(), 4);
    EXPECT_FALSE(child<QComboBox>(form, "ComboBox1")->isEditable());
    EXPECT_TRUE(child<QCheckBox>(form, "CheckBox2")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(form, "CheckBox3")->isChecked());
    EXPECT_EQ(child<QDateEdit>(form, "DateTimePicker1")->date(), shop.clock.today());
    EXPECT_TRUE(child<QDateEdit>(form, "DateTimePicker1")->isEnabled());
    EXPECT_FALSE(panel->isVisible());
    // Rows come in the fixture's date order: 3 (04-30), 1 (05-01), 2 (05-02). The 125 checked
    // below is 25 + 60 + 40, with item 4 left out.
    EXPECT_EQ(cellsOf(list, 0), (QStringList{"3", "1", "2"}));
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(), 20);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(child<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_EQ(total->text(), "125");
    // The program's own ticks never write the select-all choice.
    EXPECT_EQ(ini("全选1"), "-");

    // With CheckBox3 cleared, an empty Edit8 is refused with one prompt and the previous rows
    // stay.
    child<QCheckBox>(form, "CheckBox3")->setChecked(false);
    child<QPushButton>(form, "BitBtn2")->click();
    EXPECT_EQ(shop.prompt.texts(), QStringList{"请输入检索信息后再进行检索！"});
    EXPECT_EQ(cellsOf(list, 0), (QStringList{"3", "1", "2"}));

    // Searching M1 in the default 会员卡号 field keeps items 1 and 2, so the total drops to 60 + 40 =
    // 100.
    child<QLineEdit>(form, "Edit8")->setText("M1");
    child<QPushButton>(form, "BitBtn2")->click();
    EXPECT_EQ(cellsOf(list, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(total->text(), "100");

    // Index 3 with "abc" matches nothing: the list and total empty out, and no prompt is added
    // because the text is not empty.
    child<QComboBox>(form, "ComboBox1")->setCurrentIndex(3);
    child<QLineEdit>(form, "Edit8")->setText("abc");
    child<QPushButton>(form, "BitBtn2")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(total->text(), "0");
    EXPECT_EQ(shop.prompt.texts().size(), 1);

    // The operator's click on 全选/反选 is kept; the next fill starts unticked.
    child<QCheckBox>(form, "CheckBox1")->click();
    EXPECT_EQ(ini("全选1"), "否");
    // Ticking CheckBox3 again lists rows even though Edit8 still holds "abc". They arrive unticked
    // because of the stored 否.
    child<QCheckBox>(form, "CheckBox3")->setChecked(true);
    child<QPushButton>(form, "BitBtn2")->click();
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(total->text(), "0");

    // Column 2's new width is written under q2 on close. Column 18, which opened at width 0, gets
    // no key even after being widened to 33.
    list->setColumnWidth(2, 77);
    list->setColumnWidth(18, 33);
    form.close();
    EXPECT_EQ(ini("q2"), "77");
    EXPECT_EQ(ini("q18"), "-");
}

TEST_F(QiankuanjiezhangWidget, PaysTheRowsTickedAtTheSaveAndEmptiesTheList) {
    // Narrows the list to M1's two debts, 60 and 40, so the panel opens on 100.
    child<QCheckBox>(form, "CheckBox3")->setChecked(false);
    child<QLineEdit>(form, "Edit8")->setText("M1");
    child<QPushButton>(form, "BitBtn2")->click();

    child<QPushButton>(form, "BitBtn4")->click();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(amount->text(), "100");
    EXPECT_EQ(child<RadioGroup>(form, "RzRadioGroup2")->itemIndex(), 1);
    EXPECT_TRUE(child<QGroupBox>(form, "RzGroupBox1")->isEnabled());

    // Row 2 unticked by keyboard after the panel opened: the amount follows.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // Unticking item 2 takes its 40 off both the total and the open panel's amount: 100 - 40 = 60.
    EXPECT_EQ(total->text(), "60");
    EXPECT_EQ(amount->text(), "60");

    child<RadioGroup>(form, "RzRadioGroup2")->button(0)->click();
    EXPECT_FALSE(child<QGroupBox>(form, "RzGroupBox1")->isEnabled());
    // Cancel is queued for the question asked after the save. The prompt list then holds only that
    // question, so the save raised no other message.
    shop.prompt.answerCancel();
    child<QPushButton>(form, "BitBtn6")->click();
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{DebtPayment::printQuestion(CardPayment::Caller::DebtSettlement)});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(total->text(), "0");
    // Only the row still ticked at the save is paid, with the card set to 现金, and one 现金-统一结账
    // receipt of 60 is written. Item 2 stays unpaid.
    EXPECT_EQ(column(1, "付款情况"), "已付款");
    EXPECT_EQ(column(1, "付款卡号"), "现金");
    EXPECT_EQ(column(2, "付款情况"), "未付款");
    EXPECT_EQ(
        scalar("SELECT \"金额\" FROM \"收款记录\" WHERE \"类别\" = '现金-统一结账'").toString(),
        "60");

    // Nothing ticked: the panel refuses to open.
    child<QPushButton>(form, "BitBtn4")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(shop.prompt.texts().last(), DebtPayment::nothingToCollectText());
}

// Left open over midnight, the settlement dates the morning's payment with that
// morning's day.
TEST_F(QiankuanjiezhangWidget, AWindowLeftOpenOverMidnightDatesThePaymentWithTheDayOfIt) {
    // Reshowing after the clock is set to the evening opens the window on 2026-12-12. The clock
    // then moves to the next morning before any search, so the saved date must come from the time
    // of the save.
    form.hide();
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    form.show();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    child<QCheckBox>(form, "CheckBox3")->setChecked(false);
    child<QLineEdit>(form, "Edit8")->setText("M1");
    child<QPushButton>(form, "BitBtn2")->click();
    child<QPushButton>(form, "BitBtn4")->click();
    child<RadioGroup>(form, "RzRadioGroup2")->button(0)->click();
    shop.prompt.answerCancel();
    child<QPushButton>(form, "BitBtn6")->click();
    EXPECT_EQ(
        scalar("SELECT \"日期\" FROM \"收款记录\" WHERE \"类别\" = '现金-统一结账'").toString(),
        "2026-12-13");
    // The date picker is brought forward to the payment's day as well.
    EXPECT_EQ(child<QDateEdit>(form, "DateTimePicker1")->date(), QDate(2026, 12, 13));
}

TEST_F(QiankuanjiezhangWidget, TheCardFieldLooksUpOnEnter) {
    // Records L1 as a lost card replaced by M1, so typing L1 hits the lost-card refusal rather
    // than the plain not-found one.
    shop.write("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L1', 'M1')");
    child<QPushButton>(form, "BitBtn4")->click();
    auto* card = child<QLineEdit>(form, "Edit2");
    struct Case {
        const char* typed;
        QString text;  // the refusal; empty: found
        // left is what Edit2 must hold after Enter: a wrong card stays, a lost one is cleared, and
        // a found one is trimmed.
        const char* left;
    };
    const Case cases[] = {
        {"X9", "卡号不正确！", "X9"},
        {"L1", LostCardCheck::text(LostCardCheck::Wording::ReuseHint), ""},
        {" M1 ", "", "M1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        shop.prompt.clear();
        card->setText(QString::fromLatin1(c.typed));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        EXPECT_EQ(shop.prompt.texts(), c.text.isEmpty() ? QStringList() : QStringList{c.text});
        EXPECT_EQ(card->text(), c.left);
    }
    // Only the last case finds a card, so these fields hold M1's details. Edit5's 100 equals 60 +
    // 40, M1's two debts, and focus has moved on to BitBtn6.
    EXPECT_EQ(child<QLineEdit>(form, "Edit3")->text(), "王芳");
    EXPECT_EQ(child<QLineEdit>(form, "Edit4")->text(), "13800001111");
    EXPECT_EQ(child<QLineEdit>(form, "Edit5")->text(), "100");
    EXPECT_EQ(form.focusWidget(), child<QPushButton>(form, "BitBtn6"));
}

}  // namespace
