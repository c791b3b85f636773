// The twin points forms as the counter uses them: the card looked up on leaving the
// field, the member finder, Enter moving on, and every showing starting empty.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "members/memberfixture.h"
#include "members/points/dangejifenfrm.h"
#include "members/points/duihuanfrm.h"
#include "members/points/jifencanshufrm.h"
#include "members/points/xiangxijilufrm.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"

namespace {

template <class Form>
class PointsCardFormTest : public testing::Test {
  protected:
    // A1 gets 30, the value expected later in Edit6. The window is activated and the test waits
    // for it, because focus checks fail in a window that is not active.
    void SetUp() override {
        MemberFixture::addMember(shop, QStringLiteral("A1"), 30);
        MemberFixture::addMember(shop, QStringLiteral("B2"));
        form = std::make_unique<Form>(*shop.context);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Moving focus from Edit1 to Edit5 triggers the card look-up; `processEvents` delivers the
    // focus events first.
    void leaveCard() {
        form->Edit5->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    TempShop shop;
    std::unique_ptr<Form> form;
};

using Forms = testing::Types<Tdangejifen, Tduihuan>;
TYPED_TEST_SUITE(PointsCardFormTest, Forms);

TYPED_TEST(PointsCardFormTest, LeavingTheCardFillsTheMemberOrKeepsAnUnknownCard) {
    auto& f = *this->form;
    EXPECT_TRUE(f.Edit1->hasFocus());
    EXPECT_FALSE(f.finderPanel->isVisible());
    f.Edit1->setText(QStringLiteral(" A1 "));
    this->leaveCard();
    // " A1 " is trimmed, then filled in: the name in Edit2, the 5 points in Edit4 and the 30 in
    // Edit6. Focus moves on to Edit5.
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("A1"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("会员A1"));
    EXPECT_EQ(f.Edit4->text(), QStringLiteral("5"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("30"));
    EXPECT_TRUE(f.Edit5->hasFocus());

    f.Edit5->setText(QStringLiteral("3"));
    f.Edit1->setFocus(Qt::OtherFocusReason);
    f.Edit1->setText(QStringLiteral("ZZ"));
    this->leaveCard();
    // An unknown card shows one prompt and stays as typed. The name and the amount typed earlier
    // are cleared, and focus returns to Edit1.
    EXPECT_EQ(this->shop.prompt.texts(), QStringList{QStringLiteral("卡号不正确！")});
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("ZZ"));
    EXPECT_TRUE(f.Edit2->text().isEmpty());
    EXPECT_TRUE(f.Edit5->text().isEmpty());
    EXPECT_TRUE(f.Edit1->hasFocus());

    // An empty card looks nothing up.
    this->shop.prompt.clear();
    f.Edit1->clear();
    this->leaveCard();
    EXPECT_TRUE(this->shop.prompt.shown.isEmpty());
}

TYPED_TEST(PointsCardFormTest, TheFinderPutsTheDoubleClickedCardInAndLooksItUp) {
    auto& f = *this->form;
    f.Edit1->setText(QStringLiteral("old"));
    // Opening the finder clears the card field, and the grid starts with both members.
    f.SpeedButton1->click();
    EXPECT_TRUE(f.finderPanel->isVisible());
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.finderGrid->rowCount(), 2);
    f.Edit13->setText(QStringLiteral("B"));
    // Typing "B" into Edit13 filters the grid down to B2.
    ASSERT_EQ(f.finderGrid->rowCount(), 1);
    // `pickFromFinder` closes the panel and looks the card up, filling the name as on leaving the
    // field.
    f.pickFromFinder();
    EXPECT_FALSE(f.finderPanel->isVisible());
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("B2"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("会员B2"));

    // Enter runs from the amount to the remark to the save button.
    QTest::keyClick(f.Edit5, Qt::Key_Return);
    EXPECT_TRUE(f.Memo1->hasFocus());
    QTest::keyClick(f.Memo1, Qt::Key_Return);
    EXPECT_TRUE(f.BitBtn1->hasFocus());

    f.hide();
    // Showing the form again starts it empty with the finder closed.
    f.show();
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.Edit2->text().isEmpty());
    EXPECT_FALSE(f.finderPanel->isVisible());
}

// The finder by keyboard alone: its key from the card field opens it without a
// look-up of the card typed, Enter goes from its filter to the list and takes the
// member there; Esc leaves the form with what was typed.
TYPED_TEST(PointsCardFormTest, TheFinderWorksByKeyboardAlone) {
    auto& f = *this->form;
    QTest::keyClicks(f.Edit1, QStringLiteral("ZZ"));
    // Ctrl+F opens the finder; the test waits up to 1000 ms for the panel, and no prompt means ZZ
    // was never looked up.
    QTest::keyClick(f.Edit1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.finderPanel->isVisible(); }, 1000));
    EXPECT_TRUE(this->shop.prompt.shown.isEmpty());
    EXPECT_TRUE(f.Edit13->hasFocus());
    QTest::keyClicks(f.Edit13, QStringLiteral("B"));
    // Enter in the filter moves focus to the grid view, and Enter there takes the member.
    QTest::keyClick(f.Edit13, Qt::Key_Return);
    ASSERT_TRUE(f.finderGrid->view()->hasFocus());
    QTest::keyClick(f.finderGrid->view(), Qt::Key_Down);
    QTest::keyClick(f.finderGrid->view(), Qt::Key_Return);
    EXPECT_FALSE(f.finderPanel->isVisible());
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("B2"));
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("会员B2"));

    QTest::keyClicks(f.Edit5, QStringLiteral("3"));
    // Esc in the amount field does not close the form, and the typed 3 stays.
    QTest::keyClick(f.Edit5, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("3"));
}

TEST(PointsCardForms, TheAmountTakesDigitsAndAPointOnly) {
    TempShop shop;
    Tduihuan form(*shop.context);
    form.show();
    QTest::keyClicks(form.Edit5, QStringLiteral("1a-2.5"));
    // The letter and the minus are dropped from "1a-2.5", leaving "12.5".
    EXPECT_EQ(form.Edit5->text(), QStringLiteral("12.5"));
}

TEST(PointsCardForms, AGiftSavedClearsTheFormForTheNextCard) {
    TempShop shop;
    MemberFixture::addMember(shop, QStringLiteral("A1"));
    Tdangejifen form(*shop.context);
    form.show();
    form.Edit1->setText(QStringLiteral("A1"));
    form.Edit5->setText(QStringLiteral("2"));
    form.BitBtn1->click();
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("赠送积分成功！")});
    // A successful gift clears the card and the amount.
    EXPECT_TRUE(form.Edit1->text().isEmpty());
    EXPECT_TRUE(form.Edit5->text().isEmpty());
}

TEST(PointsLedgerForm, ShowListsEveryRowWithTheFooter) {
    TempShop shop;
    MemberFixture::addMember(shop, QStringLiteral("A1"));
    for (int points : {4, -1})
        shop.write(
            QStringLiteral("INSERT INTO \"流水记录\" (\"会员卡号\", \"增减积分\", "
                           "\"增减原因\", \"日期\") VALUES ('A1', ?, '赠送积分', '2020-01-01')"),
            {points});
    Txiangxijilu form(*shop.context);
    form.show();
    EXPECT_EQ(form.DBGridEh1->rowCount(), 2);
    EXPECT_EQ(form.DBGridEh1->footerText(0), QStringLiteral("合计次数/积分"));
    // Footer column 1 counts the rows (2), and column 2 sums the points: 4 + (−1) = 3.
    EXPECT_EQ(form.DBGridEh1->footerText(1), QStringLiteral("2"));
    EXPECT_EQ(form.DBGridEh1->footerText(2), QStringLiteral("3"));
    form.CheckBox1->setChecked(false);  // today only
    form.BitBtn2->click();
    // Both rows are dated 2020-01-01, so the today-only filter leaves none.
    EXPECT_EQ(form.DBGridEh1->rowCount(), 0);
    form.BitBtn1->click();  // nothing to delete
    // With no row selected, the delete button shows nothing.
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST(PointsLedgerForm, ExportsForEveryOperatorWithoutOpeningTheFile) {
    TempShop shop;
    // Operator 0002 may export even though deletion refuses that operator.
    shop.session.logIn(QStringLiteral("0002"), QString());
    Txiangxijilu form(*shop.context);
    form.show();
    const QString path = shop.dir.filePath(QStringLiteral("ledger.xls"));
    shop.prompt.answerFile(path);
    form.BitBtn6->click();
    ASSERT_FALSE(shop.prompt.fileDialogs.isEmpty());
    // The file dialog suggests 会员积分增减历史记录 as the file name, and the queued answer supplies the
    // path.
    EXPECT_EQ(shop.prompt.fileDialogs.first().fileName, QStringLiteral("会员积分增减历史记录"));
    EXPECT_TRUE(QFile::exists(path));
    // The exported file is written but never opened on the desktop.
    EXPECT_TRUE(shop.desktop.opened.isEmpty());
    EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("导出数据成功！"));
}

TEST(PointsParametersForm, ShowsTheStoredRowAndClosesAfterASave) {
    TempShop shop;
    shop.write(QStringLiteral("DELETE FROM \"会员参数\""));
    shop.write(QStringLiteral(
        "INSERT INTO \"会员参数\" (\"积分比例\", \"贡献积分\", \"方式\") VALUES (2.5, 10, 2)"));
    Tjifencanshu form(*shop.context);
    form.show();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("2.5"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("10"));
    // The stored 方式 2 shows as item index 1, so the index is 方式 − 1.
    EXPECT_EQ(form.RadioGroup2->itemIndex(), 1);
    form.Edit1->setText(QStringLiteral("0"));
    form.BitBtn19->click();
    // A refused ratio keeps the form open, and focus is on Edit1 when any widget has focus.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Edit1->hasFocus() || !QApplication::focusWidget());
    form.Edit1->setText(QStringLiteral(" 3 "));
    form.RadioGroup2->setItemIndex(0);
    form.BitBtn19->click();
    // After a successful save the form closes, and index 0 is stored as 方式 1.
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{QStringLiteral("积分比例必须大于0！"), QStringLiteral("保存成功！")}));
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"方式\" FROM \"会员参数\"")).toInt(), 1);
}

}  // namespace
