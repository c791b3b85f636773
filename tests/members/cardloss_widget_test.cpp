// The replacement form's locked fields, the password forms' lookups and the loss log
// window, found by object name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "memberfixture.h"
#include "members/cardloss/guashifrm.h"
#include "members/cardloss/guashilishifrm.h"
#include "members/cardloss/kamimaxiugaifrm.h"
#include "members/cardloss/zhaohuimimafrm.h"
#include "platform/ui/footergrid.h"
#include "shell/common/cardfieldlookup.h"

using namespace MemberFixture;

namespace {

// Member A has a balance of 30 and password 'pw', and M exists as a second card for collision
// checks.
class CardLossFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addMember(shop, "A", 30);
        addMember(shop, "M");
        shop.write("UPDATE \"会员信息\" SET \"密码\" = 'pw' WHERE \"会员卡号\" = 'A'");
    }
    // The focus assertions need the form to be the active window, so show waits for activation. An
    // ASSERT failing here returns only from this helper.
    template <class Form>
    void show(Form& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    TempShop shop;
};

// Return in Edit1 moves the focus to Edit2, and Return in Edit2 presses 继续. That trims the card to
// "A", shows balance 30 in Edit7, makes Edit1 read-only, enables save and moves the focus to
// Edit3.
TEST_F(CardLossFormsTest, ReplacementSavesOnlyTheCardConfirmedByContinue) {
    Tguashi form(*shop.context);
    show(form);
    EXPECT_FALSE(form.findChild<QLineEdit*>("Edit3")->isEnabled());
    EXPECT_FALSE(form.findChild<QPushButton*>("BitBtn1")->isEnabled());

    form.Edit1->setText(" A ");
    form.Edit1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.Edit2);
    form.Edit2->setText("pw");
    QTest::keyClick(form.Edit2, Qt::Key_Return);  // presses 继续
    EXPECT_EQ(form.Edit1->text(), "A");
    EXPECT_EQ(form.Edit7->text(), "30");
    EXPECT_TRUE(form.Edit1->isReadOnly());
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_EQ(form.focusWidget(), form.Edit3);

    // A number put into the locked card field is not what the save acts on.
    form.Edit1->setText("M");
    form.Edit3->setText("A");  // its own number
    form.BitBtn1->click();
    EXPECT_EQ(shop.prompt.texts().last(), "此卡号已经存在！");
    EXPECT_TRUE(form.Edit3->text().isEmpty());
    EXPECT_TRUE(form.BitBtn1->isEnabled());

    form.Edit3->setText(" B ");
    form.BitBtn1->click();
    EXPECT_EQ(shop.prompt.texts().last(), "会员卡挂失、补发新卡成功！");
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "B"), 1);
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "M"), 1);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_FALSE(form.Edit1->isReadOnly());
    EXPECT_TRUE(form.Edit1->text().isEmpty());
}

// OK is enabled only after a lookup finds a member. A success disables it again and clears the
// name. A mismatched repeat moves the focus back to Edit3.
TEST_F(CardLossFormsTest, PasswordChangeEnablesOkOnlyWhileAMemberIsShown) {
    Tkamimaxiugai form(*shop.context);
    show(form);
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    form.lookup->run();  // an empty card
    EXPECT_EQ(shop.prompt.texts(), QStringList{"此卡号不存在!"});
    EXPECT_FALSE(form.BitBtn1->isEnabled());

    form.Edit1->setText("A");
    form.lookup->run();
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    EXPECT_EQ(form.nameLabel->text(), "会员A");
    EXPECT_EQ(form.focusWidget(), form.Edit2);
    EXPECT_NE(form.Edit2->text(), "pw");  // never shown

    form.Edit2->setText("pw");
    form.Edit3->setText("n");
    form.Edit4->setText("x");
    form.BitBtn1->click();
    EXPECT_EQ(shop.prompt.texts().last(), "两次密码不一致！");
    EXPECT_EQ(form.focusWidget(), form.Edit3);
    form.Edit4->setText("n");
    form.BitBtn1->click();
    EXPECT_EQ(shop.prompt.texts().last(), "会员卡密码修改成功！请操作人员提醒会员朋友牢记密码！");
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    EXPECT_TRUE(form.nameLabel->text().isEmpty());
    EXPECT_EQ(shop.db().scalar("SELECT \"密码\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A'"), "n");
}

// The recovery form fills Edit2 with the stored password. The card is not trimmed, so " A" is
// unknown and clears both fields. L is an old card in the log, so it is refused as lost. The first
// successful lookup shows no box, so only two texts appear.
TEST_F(CardLossFormsTest, RecoveryShowsThePasswordAndClearsOnRefusals) {
    shop.write("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L', 'A')");
    Tzhaohuimima form(*shop.context);
    show(form);
    form.Edit1->setText("A");
    form.lookup->run();
    EXPECT_EQ(form.Edit2->text(), "pw");
    EXPECT_EQ(form.focusWidget(), form.Edit2);

    form.Edit1->setText(" A");  // used as typed: no such card
    form.lookup->run();
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    EXPECT_TRUE(form.Edit2->text().isEmpty());

    form.Edit1->setText("A");
    form.lookup->run();
    form.Edit1->setText("L");
    form.lookup->run();
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    EXPECT_EQ(shop.prompt.texts(), QStringList({"此卡号不存在!", "此卡号已经挂失，不能使用!"}));
}

// The rows come back ordered by date, so X1 (2025-01-01) is listed first and is current, and
// BitBtn3 deletes that row after OK, leaving X2. BitBtn2 is refused for 0002 with the admin-only
// text.
TEST_F(CardLossFormsTest, LossLogListsDeletesAndReservesTheExport) {
    shop.write(
        "INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\", \"原有金额\", \"日期\", \"时间\") "
        "VALUES ('X2', 'Y2', 5.5, '2025-02-01', '08:05:09'), "
        "('X1', 'Y1', 1, '2025-01-01', '07:00:00')");
    Tguashilishi form(*shop.context);
    show(form);
    FooterGrid* grid = form.DBGridEh1;
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentValue("旧卡号"), "X1");  // by date, the first row current
    QStringList second;
    const QAbstractItemModel* model = grid->view()->model();
    for (int c = 0; c < model->columnCount(); ++c) second << model->index(1, c).data().toString();
    EXPECT_TRUE(second.contains("08:05:09")) << second.join(',').toStdString();

    shop.session.logIn(QStringLiteral("0002"), QString());
    form.BitBtn2->click();
    EXPECT_EQ(shop.prompt.texts().last(),
              "只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

    shop.session.logIn(QStringLiteral("0001"), QString());
    shop.prompt.answerOk();
    form.BitBtn3->click();
    EXPECT_EQ(shop.prompt.texts().last(), "删除成功！旧卡号可以重新启用！");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(rows(shop, "挂失记录", "旧卡号", "X2"), 1);

    shop.write("DELETE FROM \"挂失记录\"");
    grid->reload();
    shop.prompt.clear();
    form.BitBtn3->click();  // an empty log: nothing asked, nothing shown
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
}

}  // namespace
