// The recharge form and the two card histories by their component names: the card
// and phone lookups, the amount copy, the Enter chain, the save clearing the form;
// the histories opening with every row, their footers and the card field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include "members/recharge/cardjournalwindow.h"
#include "members/recharge/chongzhifrm.h"
#include "members/recharge/recharge.h"
#include "members/smsfixture.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/refreshingcombobox.h"

namespace {

// Key clicks and hasFocus checks depend on an active window; if activation fails, the assertion
// ends the calling test.
void activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void enter(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_Return);
    // Processes events so that work queued by the Return key has run before the next check.
    QCoreApplication::processEvents();
}

// Keys typed as the operator types them: into whatever has the focus.
void typeIntoFocus(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

// open() must run before form is used. Tests that log in or set the clock do so before open(). It
// adds A1 (phone 555, balance 50, type 金卡, discount 8) and a loss record that maps L1 to A1.
class RechargeForm : public SmsFixture {
  protected:
    void open() {
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                           "\"联系电话\", \"卡内金额\", \"会员类型\", \"折扣\") VALUES "
                           "('A1', '张三', '555', 50, '金卡', 8)"));
        shop.write(QStringLiteral(
            "INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L1', 'A1')"));
        shop.prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
        form = std::make_unique<Tchongzhi>(*shop.context);
        activate(form.get());
    }
    void typeCard(const QString& card) {
        form->Edit2->setFocus();
        // The text is set directly rather than typed, so only the Return key drives the lookup.
        form->Edit2->setText(card);
        enter(form->Edit2);
        QCoreApplication::processEvents();
    }
    std::unique_ptr<Tchongzhi> form;
};

TEST_F(RechargeForm, TheCardLookupFillsTheMemberAndEnablesTheSave) {
    open();
    EXPECT_FALSE(form->BitBtn4->isEnabled());
    // The fixture's session starts as the administrator, who may pick the date.
    EXPECT_TRUE(form->DateTimePicker1->isEnabled());  // the administrator
    // The card is trimmed, the member's fields are filled, the save button is enabled and focus
    // moves to the type box, all without a prompt.
    typeCard(QStringLiteral(" A1 "));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("A1"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("张三"));
    EXPECT_EQ(form->Edit8->text(), QStringLiteral("50"));
    EXPECT_EQ(form->Edit11->text(), QStringLiteral("555"));
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("金卡"));
    EXPECT_EQ(form->ComboBox3->currentText(), QStringLiteral("8"));
    EXPECT_TRUE(form->BitBtn4->isEnabled());
    EXPECT_TRUE(form->ComboBox2->hasFocus());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    for (const auto& [card, text] :
         {std::pair{"L1", "此卡号已经挂失，不能使用!"}, std::pair{"Z9", "此卡号不存在!"}}) {
        typeCard(QString::fromUtf8(card));
        ASSERT_FALSE(shop.prompt.shown.isEmpty());
        EXPECT_EQ(shop.prompt.shown.last().text, QString::fromUtf8(text));
        EXPECT_FALSE(form->BitBtn4->isEnabled());
        EXPECT_TRUE(form->Edit3->text().isEmpty());
        EXPECT_TRUE(form->Edit8->text().isEmpty());
        EXPECT_TRUE(form->Edit11->text().isEmpty());
        EXPECT_TRUE(form->ComboBox2->currentText().isEmpty());
        EXPECT_TRUE(form->Edit2->hasFocus());
    }
}

TEST_F(RechargeForm, ThePhoneFindsTheMemberAndAnEmptyCardMovesToIt) {
    open();
    // An empty card moves focus to the phone field instead of prompting.
    typeCard(QString());
    EXPECT_TRUE(form->Edit11->hasFocus());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    enter(form->Edit11);  // an empty phone does nothing
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    form->Edit11->setText(QStringLiteral("999"));
    enter(form->Edit11);
    // An unknown phone prompts once and clears the phone field.
    ASSERT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("此电话不存在！")});
    EXPECT_TRUE(form->Edit11->text().isEmpty());
    form->Edit11->setText(QStringLiteral("555"));
    enter(form->Edit11);
    // Phone 555 fills the card field with A1 and then behaves like a card lookup.
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("A1"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("张三"));
    EXPECT_TRUE(form->BitBtn4->isEnabled());
    EXPECT_TRUE(form->ComboBox2->hasFocus());
}

TEST_F(RechargeForm, TheAmountIsCopiedOnEveryLeaveAndEnterRunsDownToTheSave) {
    open();
    typeCard(QStringLiteral("A1"));
    enter(form->ComboBox2);
    EXPECT_TRUE(form->ComboBox3->hasFocus());
    // Enter on the type box moves on without replacing the discount filled from the member.
    EXPECT_EQ(form->ComboBox3->currentText(), QStringLiteral("8"));  // the type keeps it
    enter(form->ComboBox3);
    EXPECT_TRUE(form->Edit4->hasFocus());
    // The letter is rejected, so "1a00" leaves 100.
    QTest::keyClicks(form->Edit4, QStringLiteral("1a00"));
    EXPECT_EQ(form->Edit4->text(), QStringLiteral("100"));
    enter(form->Edit4);
    // Enter on the amount copies it into the received field and focuses that field.
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("100"));
    EXPECT_TRUE(form->Edit5->hasFocus());
    // What the operator types replaces the amount copied in.
    typeIntoFocus(QStringLiteral("80"));
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("80"));
    // Leaving the amount again copies 100 over the 80 the operator had typed.
    form->Edit4->setFocus();
    enter(form->Edit4);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("100"));  // overwritten again
    typeIntoFocus(QStringLiteral("80"));
    enter(form->Edit5);
    // The Enter chain runs type, discount, amount, received, ComboBox1, Edit6 and finally the save
    // button.
    EXPECT_TRUE(form->ComboBox1->hasFocus());
    enter(form->ComboBox1);
    EXPECT_TRUE(form->Edit6->hasFocus());
    enter(form->Edit6);
    EXPECT_TRUE(form->BitBtn4->hasFocus());

    shop.prompt.answerCancel();
    form->BitBtn4->click();
    QCoreApplication::processEvents();
    // 50 plus the amount of 100 gives 150, while the cash row holds the 80 received.
    EXPECT_DOUBLE_EQ(shop.db()
                         .scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE "
                                                "\"会员卡号\" = 'A1'"))
                         .toDouble(),
                     150);
    EXPECT_DOUBLE_EQ(
        shop.db().scalar(QStringLiteral("SELECT \"金额\" FROM \"收款记录\"")).toDouble(), 80);
    // After a save each field is empty, the save is disabled and focus is back on the card field,
    // ready for the next member.
    for (QLineEdit* field : {form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit8,
                             form->Edit11, form->Edit6})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_FALSE(form->BitBtn4->isEnabled());
    EXPECT_TRUE(form->Edit2->hasFocus());
}

TEST_F(RechargeForm, ARefusedSaveKeepsWhatWasTypedAndFocusesTheField) {
    open();
    typeCard(QStringLiteral("A1"));
    form->ComboBox3->setEditText(QStringLiteral("12"));
    form->Edit4->setText(QStringLiteral("100"));
    form->Edit5->setText(QStringLiteral("100"));
    form->BitBtn4->click();
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("折扣必须大于0或者小于等于10！"));
    EXPECT_TRUE(form->ComboBox3->hasFocus());
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("A1"));
    // The form keeps the card and its typed values, the save stays enabled, and no row was
    // written.
    EXPECT_TRUE(form->BitBtn4->isEnabled());
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 0);
    // The refused discount is typed over.
    typeIntoFocus(QStringLiteral("9"));
    EXPECT_EQ(form->ComboBox3->currentText(), QStringLiteral("9"));
}

// A member stored without a discount, NULL or blank, shows an empty discount box (not
// 0), and the save asks for a discount rather than storing one.
TEST_F(RechargeForm, AMemberWithoutADiscountShowsABlankBoxAndTheSaveAsksForOne) {
    open();
    shop.write(QStringLiteral(
        "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\", \"折扣\") "
        "VALUES ('N1', '李四', 50, NULL), ('N2', '王五', 50, '')"));
    for (const char* card : {"N1", "N2"}) {
        SCOPED_TRACE(card);
        shop.prompt.clear();
        form->Edit2->setFocus();
        form->Edit2->clear();
        // Typed key by key after clearing, so the lookup runs on the card exactly as entered.
        QTest::keyClicks(form->Edit2, QString::fromLatin1(card));
        enter(form->Edit2);
        ASSERT_TRUE(form->BitBtn4->isEnabled());
        EXPECT_EQ(form->ComboBox3->currentText(), QString());
        form->Edit4->setFocus();
        QTest::keyClicks(form->Edit4, QStringLiteral("100"));
        enter(form->Edit4);
        form->BitBtn4->click();
        // Only the empty-discount prompt is shown; no zero discount is stored in its place.
        EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("折扣不能为空！")});
        EXPECT_TRUE(form->ComboBox3->hasFocus());
    }
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 0);
}

// Another window changes the member's type-wide discount, or the member's type, after
// the card lookup: a box the operator left as the lookup filled it writes nothing,
// one the operator changed writes its value.
TEST_F(RechargeForm, OnlyTheBoxesTheOperatorChangedAreWritten) {
    open();
    const auto member = [this] {
        QSqlQuery q = shop.db().exec(QStringLiteral(
            "SELECT \"会员类型\", \"折扣\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A1'"));
        return q.next() ? q.value(0).toString() + QLatin1Char('/') +
                              DecimalText::format(q.value(1).toDouble())
                        : QString();
    };
    const auto recharge = [this] {
        form->Edit4->setText(QStringLiteral("10"));
        form->Edit5->setText(QStringLiteral("10"));
        shop.prompt.answerCancel();
        form->BitBtn4->click();
        QCoreApplication::processEvents();
    };

    // Round one: the lookup shows 金卡/8, then 金卡's discount becomes 7 elsewhere. The untouched
    // discount box writes nothing, so 7 stays.
    typeCard(QStringLiteral("A1"));
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"折扣\" = 7 WHERE \"会员类型\" = '金卡'"));
    recharge();
    EXPECT_EQ(member(), QStringLiteral("金卡/7"));

    // Round two: the type becomes 银卡 elsewhere and the operator types 9 for the discount. The
    // untouched type keeps 银卡, giving 银卡/9.
    typeCard(QStringLiteral("A1"));
    shop.write(
        QStringLiteral("UPDATE \"会员信息\" SET \"会员类型\" = '银卡' WHERE \"会员卡号\" = 'A1'"));
    form->ComboBox3->setFocus();
    form->ComboBox3->lineEdit()->selectAll();
    QTest::keyClicks(form->ComboBox3->lineEdit(), QStringLiteral("9"));
    recharge();
    EXPECT_EQ(member(), QStringLiteral("银卡/9"));

    // Round three: the discount becomes 6 elsewhere and the operator types VIP as the type, giving
    // VIP/6.
    typeCard(QStringLiteral("A1"));
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"折扣\" = 6 WHERE \"会员卡号\" = 'A1'"));
    form->ComboBox2->setFocus();
    form->ComboBox2->lineEdit()->selectAll();
    QTest::keyClicks(form->ComboBox2->lineEdit(), QStringLiteral("VIP"));
    recharge();
    EXPECT_EQ(member(), QStringLiteral("VIP/6"));
    // Three recharges of 10 each over the balance of 50 give 80.
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 3);
    EXPECT_DOUBLE_EQ(shop.db()
                         .scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE "
                                                "\"会员卡号\" = 'A1'"))
                         .toDouble(),
                     80);
}

TEST_F(RechargeForm, AnOperatorRecordsToday) {
    // Logging in as 0002 makes this session an operator, for whom the date picker is disabled and
    // fixed to today.
    shop.session.logIn(QStringLiteral("0002"), QString());
    open();
    EXPECT_FALSE(form->DateTimePicker1->isEnabled());
    EXPECT_EQ(form->DateTimePicker1->date(), shop.clock.today());
    EXPECT_EQ(form->pos(), QPoint(200, 120));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("会员充值"));
}

// Shown in the evening and saved the next morning, the form dates the recharge that
// morning; a date the administrator picked stays whatever the clock says.
TEST_F(RechargeForm, ARechargeTakesTheDayOfTheSaveUnlessTheAdministratorPickedOne) {
    // The form is opened in the evening of the 12th.
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    open();
    const auto recharge = [this] {
        typeCard(QStringLiteral("A1"));
        form->Edit4->setText(QStringLiteral("10"));
        form->Edit5->setText(QStringLiteral("10"));
        shop.prompt.answerCancel();
        form->BitBtn4->click();
        QCoreApplication::processEvents();
    };
    const auto dates = [this] {
        return shop.db()
            .scalar(
                QStringLiteral("SELECT (SELECT group_concat(\"日期\") FROM \"充值记录\") || '/' || "
                               "(SELECT group_concat(\"日期\") FROM \"收款记录\")"))
            .toString();
    };
    // Saved the next morning, both tables get the 13th, and the picker moves to that day as well.
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    recharge();
    EXPECT_EQ(dates(), QStringLiteral("2026-12-13/2026-12-13"));
    EXPECT_EQ(form->DateTimePicker1->date(), QDate(2026, 12, 13));

    form->DateTimePicker1->setFocus();
    // Down on the day section moves the picker from the 13th to the 12th. That picked date then
    // holds even with the clock on the 14th.
    form->DateTimePicker1->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(form->DateTimePicker1, Qt::Key_Down);
    shop.write(QStringLiteral("DELETE FROM \"充值记录\""));
    shop.write(QStringLiteral("DELETE FROM \"收款记录\""));
    shop.clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    recharge();
    EXPECT_EQ(dates(), QStringLiteral("2026-12-12/2026-12-12"));
}

class HistoryWindows : public testing::Test {
  protected:
    // Recharges: A twice and B once, amounts 100+50+20=170, received 90+50+20=160. Card swipes: A
    // 30, A -30 and B 12, totalling 12.
    HistoryWindows() {
        shop.write(QStringLiteral(
            "INSERT INTO \"充值记录\" (\"会员卡号\", \"姓名\", \"日期\", \"新卡\", \"充值金额\", "
            "\"实收金额\") VALUES ('A', '甲', '2026-01-02', 1, 100, 90), "
            "('B', '乙', '2026-01-01', 0, 50, 50), ('A', '甲', '2026-01-03', 0, 20, 20)"));
        shop.write(QStringLiteral(
            "INSERT INTO \"会员刷卡记录\" (\"会员卡号\", \"会员姓名\", \"收衣日期\", \"总金额\") "
            "VALUES ('A', '甲', '2026-01-02', 30), ('A', '甲', '2026-01-03', -30), "
            "('B', '乙', '2026-01-01', 12)"));
    }
    TempShop shop;
};

TEST_F(HistoryWindows, OpenWithEveryRowTheirFootersAndTheMembersFound) {
    CardJournalWindow recharges(*shop.context, CardJournal::Journal::Recharges);
    activate(&recharges);
    EXPECT_EQ(recharges.windowTitle(), QStringLiteral("会员充值历史记录"));
    EXPECT_EQ(recharges.grid->objectName(), QStringLiteral("DBGridEh1"));
    EXPECT_EQ(recharges.pos(), QPoint(90, 0));
    EXPECT_EQ(recharges.grid->rowCount(), 3);
    // The current row is B's from 2026-01-01.
    EXPECT_EQ(recharges.grid->currentValue(QStringLiteral("日期")).toString(),
              QStringLiteral("2026-01-01"));
    // Edit2 shows 2 for the cards A and B among the three rows; after filtering by A it shows 1.
    EXPECT_EQ(recharges.Edit2->text(), QStringLiteral("2"));
    EXPECT_EQ(recharges.grid->footerText(1), QStringLiteral("合计次数"));
    EXPECT_EQ(recharges.grid->footerText(2), QStringLiteral("3"));
    EXPECT_EQ(recharges.grid->footerText(4), QStringLiteral("合计金额"));
    EXPECT_EQ(recharges.grid->footerText(5), QStringLiteral("170"));
    EXPECT_EQ(recharges.grid->footerText(6), QStringLiteral("160"));
    // Typing a card unticks "all members"; emptying the field leaves it unticked.
    recharges.Edit1->setText(QStringLiteral("A"));
    EXPECT_FALSE(recharges.CheckBox1->isChecked());
    recharges.RadioGroup1->setItemIndex(2);
    recharges.queryButton->click();
    EXPECT_EQ(recharges.grid->rowCount(), 1);
    EXPECT_EQ(recharges.Edit2->text(), QStringLiteral("1"));
    recharges.Edit1->clear();
    EXPECT_FALSE(recharges.CheckBox1->isChecked());

    CardJournalWindow payments(*shop.context, CardJournal::Journal::CardPayments);
    activate(&payments);
    EXPECT_EQ(payments.grid->objectName(), QStringLiteral("DBGridEh2"));
    // The card-payments window has no RadioGroup1.
    EXPECT_EQ(payments.RadioGroup1, nullptr);
    EXPECT_EQ(payments.grid->footerText(0), QStringLiteral("合计笔数"));
    EXPECT_EQ(payments.grid->footerText(1), QStringLiteral("3"));
    EXPECT_EQ(payments.grid->footerText(2), QStringLiteral("总金额"));
    // 30-30+12 gives 12; filtered to A, 30-30 gives 0 across two rows.
    EXPECT_EQ(payments.grid->footerText(3), QStringLiteral("12"));
    payments.Edit1->setFocus();
    payments.Edit1->setText(QStringLiteral("A"));
    enter(payments.Edit1);  // presses 查询
    EXPECT_EQ(payments.grid->rowCount(), 2);
    EXPECT_EQ(payments.grid->footerText(3), QStringLiteral("0"));
    EXPECT_EQ(payments.Edit2->text(), QStringLiteral("1"));
}

TEST_F(HistoryWindows, OnlyTheAdministratorExportsAndTheFileIsOpened) {
    CardJournalWindow payments(*shop.context, CardJournal::Journal::CardPayments);
    activate(&payments);
    const QString path = shop.dir.filePath(QStringLiteral("payments.xls"));
    // The fake dialog answers with this path. The export writes the file, opens it once on the
    // desktop fake and reports success.
    shop.prompt.answerFile(path);
    payments.exportButton->click();
    ASSERT_FALSE(shop.prompt.fileDialogs.isEmpty());
    EXPECT_EQ(shop.prompt.fileDialogs.first().fileName, QStringLiteral("会员卡刷卡历史记录"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(shop.desktop.opened.size(), 1);
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("导出数据成功！"));

    // Cleared so that the refusal below is the only prompt left.
    shop.prompt.clear();
    shop.session.logIn(QStringLiteral("0002"), QString());
    CardJournalWindow recharges(*shop.context, CardJournal::Journal::Recharges);
    activate(&recharges);
    // As operator 0002 the export is refused with the administrator-only message.
    recharges.exportButton->click();
    EXPECT_EQ(
        shop.prompt.texts(),
        QStringList{QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！")});
}

}  // namespace
