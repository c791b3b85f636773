/*
 * Drives the member-record forms through their widgets against a temporary shop database: the
 * member file list Txinhuiyuan, the edit dialog Txiugaihuiyuan, the type list Tleibie with its
 * Tkaleibiexiugai edit dialog, and the Txinleibie add dialog. Widgets are found by object name
 * through child, which also records a test failure when one is missing. MemberShop seeds three
 * members and routes the frame to a RecordingFrame, so commands that open other items can be
 * checked by the codes they press. Modal dialogs are driven by zero-delay timers queued before the
 * click that opens them, so the timer body runs inside the dialog's event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "memberfixture.h"
#include "members/points/pointsgift.h"
#include "members/records/kaleibiexiugaifrm.h"
#include "members/records/leibiefrm.h"
#include "members/records/xinhuiyuanfrm.h"
#include "members/records/xinleibiefrm.h"
#include "members/records/xiugaihuiyuanfrm.h"
#include "members/registermembersforms.h"
#include "members/sms/membersmsmenu.h"
#include "platform/ui/footergrid.h"
#include "shell/common/formcatalog.h"
#include "shell/recordingframe.h"

using namespace MemberFixture;

namespace {

// Looks up a widget of type T by object name anywhere under form. A miss records a non-fatal
// failure naming the widget and returns nullptr, so the caller decides whether to stop or go on.
template <class T>
T* child(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Reads the caption of any button type by name. A missing button gives an empty string, which then
// also fails the caller's comparison.
QString buttonText(QWidget* form, const char* name) {
    auto* button = child<QAbstractButton>(form, name);
    return button ? button->text() : QString();
}

// Seeds three members, 1001, 1002 and 2001, with balances 10.5, 0 and 2, so the balance footer of
// the file list reads 12.5.
struct MemberShop : TempShop {
    RecordingFrame frame;
    MemberShop() {
        // Commands that open another menu item go through context->frame. Routing it to the
        // recorder lets tests read the pressed codes instead of opening windows.
        context->frame = &frame;
        addMember(*this, "1001", 10.5);
        addMember(*this, "1002", 0);
        // Giving 1002 an earlier start date than the others makes it the first row under the
        // list's date-then-card order.
        write("UPDATE \"会员信息\" SET \"起用日期\" = '2023-01-01' WHERE \"会员卡号\" = '1002'");
        addMember(*this, "2001", 2);
    }
};

}  // namespace

TEST(MemberFileForm, ListsFiltersAndOffersItsCommandsByName) {
    MemberShop shop;
    // cardIssueCaption selects the title checked below; other tests open the form with
    // menuCaption.
    Txinhuiyuan form(*shop.context, Txinhuiyuan::cardIssueCaption(), {});
    form.show();
    EXPECT_EQ(form.windowTitle(), "会员卡档案管理");
    EXPECT_EQ(buttonText(&form, "BitBtn5"), "新增会员");
    EXPECT_EQ(buttonText(&form, "BitBtn1"), "修改会员");
    EXPECT_EQ(buttonText(&form, "BitBtn2"), "删除会员");
    EXPECT_EQ(buttonText(&form, "BitBtn3"), "EXCEL");
    EXPECT_EQ(buttonText(&form, "BitBtn4"), "退出");
    EXPECT_EQ(buttonText(&form, "RzMenuButton1"), "发送短信");

    FooterGrid* grid = child<FooterGrid>(&form, "DBGridEh1");
    ASSERT_TRUE(grid);
    // The list sorts by start date and breaks ties by card, which is why 1002 leads.
    EXPECT_TRUE(grid->runningStatement().endsWith("ORDER BY \"起用日期\", \"会员卡号\""));
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentValue("会员卡号").toString(), "1002");  // the oldest card first
    EXPECT_EQ(grid->footerText(0), "合计会员人数");
    EXPECT_EQ(grid->footerText(1), "3");
    EXPECT_EQ(grid->footerText(7), "总金额/积分");
    // Column 8 sums the balances: 10.5 + 0 + 2 = 12.5.
    EXPECT_EQ(grid->footerText(8), "12.5");
    EXPECT_EQ(grid->footerText(9), "15");

    auto* field = child<QComboBox>(&form, "ComboBox1");
    EXPECT_EQ(field->count(), 5);
    EXPECT_EQ(field->currentText(), "会员卡号");
    // The filter is a substring match on the field chosen in ComboBox1. "10" hits 1001 and 1002
    // but not 2001, and "%" is taken literally, so it matches nothing.
    auto* text = child<QLineEdit>(&form, "Edit1");
    text->setText("10");
    EXPECT_EQ(grid->rowCount(), 2);
    text->setText("%");
    EXPECT_EQ(grid->rowCount(), 0);
    // The field switches to the name column. The seeded names carry the card number, so "2001"
    // finds one row.
    field->setCurrentText("会员姓名");
    text->setText("2001");
    EXPECT_EQ(grid->rowCount(), 1);

    // BitBtn5 opens no dialog itself; it presses N30 on the frame.
    child<QPushButton>(&form, "BitBtn5")->click();
    EXPECT_EQ(shop.frame.pressed, QStringList{"N30"});

    // The cancel answer is queued before the click, so the export's save dialog returns at once;
    // only the suggested file name is checked.
    shop.prompt.answerFileCancel();
    child<QPushButton>(&form, "BitBtn3")->click();
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_TRUE(shop.prompt.fileDialogs.first().fileName.startsWith("会员档案"));
}

// A points gift saved in another window re-reads the member file behind the
// operator: its commands still act on the member the operator clicked, never on the
// list's first one.
TEST(MemberFileForm, AnotherWindowsSaveLeavesTheCommandsOnThePickedMember) {
    MemberShop shop;
    // Removing 1002 leaves 1001 and 2001. Zeroing every balance keeps the delete further down from
    // being turned away for a non-zero balance.
    shop.write("DELETE FROM \"会员信息\" WHERE \"会员卡号\" = '1002'");
    shop.write("UPDATE \"会员信息\" SET \"卡内金额\" = 0");
    Txinhuiyuan form(*shop.context, Txinhuiyuan::menuCaption(), {});
    form.show();
    FooterGrid* grid = child<FooterGrid>(&form, "DBGridEh1");
    ASSERT_EQ(grid->currentValue("会员卡号").toString(), "1001");
    QTableView* view = grid->view();
    // Row 1, column 1 belongs to 2001. Clicking its centre through the viewport makes it current
    // the way an operator would.
    const QModelIndex second = view->model()->index(1, 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    ASSERT_EQ(grid->currentValue("会员卡号").toString(), "2001");

    PointsGift::Entry gift{"1001", {}, "10", {}};
    // The gift entry with 10 for 1001 is saved through the service rather than this form, and
    // 1001's points then read 15. The grid re-reads, but the picked row must stay on 2001.
    ASSERT_TRUE(PointsGift(*shop.context).save(PointsGift::Kind::Gift, gift).outcome.done());
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"积分\" FROM \"会员信息\" WHERE \"会员卡号\" = '1001'")
                  .toDouble(),
              15);
    EXPECT_EQ(grid->currentValue("会员卡号").toString(), "2001");

    Txiugaihuiyuan* edit = nullptr;
    // The edit command runs its dialog modally. The zero-delay timer therefore fires inside that
    // dialog's loop, grabs the dialog and rejects it, which lets the click return.
    QTimer::singleShot(0, [&edit] {
        edit = qobject_cast<Txiugaihuiyuan*>(QApplication::activeModalWidget());
        if (edit) edit->reject();
    });
    child<QPushButton>(&form, "BitBtn1")->click();
    ASSERT_NE(edit, nullptr);
    // Label13 carries the card the dialog loads, so it must hold the picked member, not the first
    // row.
    EXPECT_EQ(edit->Label13->text(), "2001");

    // One confirmation is queued for each of the delete command's three questions.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    child<QPushButton>(&form, "BitBtn2")->click();
    shop.prompt.expectAllAnswered();
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "1001"), 1);
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "2001"), 0);

    // The member deleted is gone from the list, and with it the current row: the
    // commands do nothing until the operator picks one.
    EXPECT_FALSE(grid->hasCurrentRow());
    // With no current row, the second delete must show nothing at all and leave 1001 in place.
    shop.prompt.clear();
    child<QPushButton>(&form, "BitBtn2")->click();
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "1001"), 1);
}

TEST(MemberFileForm, NewMemberFollowsRightNine) {
    MemberShop shop;
    // With right 9 off, the new-member button must already be disabled at the first show.
    shop.session.setRight(9, false);
    Txinhuiyuan form(*shop.context, Txinhuiyuan::menuCaption(), {});
    form.show();
    EXPECT_FALSE(child<QPushButton>(&form, "BitBtn5")->isEnabled());
}

TEST(MemberEditForm, ShowsTheMemberTakesATypesDiscountAndSavesOnlyAGoodOne) {
    MemberShop shop;
    shop.write("INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") VALUES ('金卡', 8.5)");
    // With right 34 off, BitBtn3 is disabled, as checked below.
    shop.session.setRight(34, false);
    Txiugaihuiyuan dialog(*shop.context, {});
    EXPECT_EQ(dialog.windowTitle(), "修改会员信息");
    // The card goes into Label13 before show, because showing is what loads the member into the
    // fields.
    dialog.Label13->setText("2001");
    dialog.show();
    EXPECT_EQ(child<QLineEdit>(&dialog, "Edit1")->text(), "会员2001");
    EXPECT_EQ(child<QDateEdit>(&dialog, "DateTimePicker1")->date(), QDate(2024, 1, 2));
    EXPECT_FALSE(child<QPushButton>(&dialog, "BitBtn3")->isEnabled());
    EXPECT_EQ(buttonText(&dialog, "BitBtn3"), "设置会员类型");

    auto* type = child<QComboBox>(&dialog, "ComboBox2");
    const int gold = type->findText("金卡");
    ASSERT_GE(gold, 0);
    type->setCurrentIndex(gold);
    // setCurrentIndex alone does not emit activated, which Qt fires only on a user's choice. The
    // test emits it so the dialog copies the type's discount into Edit4.
    emit type->activated(gold);
    auto* discount = child<QLineEdit>(&dialog, "Edit4");
    EXPECT_EQ(discount->text(), "8.5");

    // A discount of 0 falls outside the range above 0 up to 10. The save is refused, focus returns
    // to Edit4, and the dialog stays open.
    discount->setText("0");
    child<QPushButton>(&dialog, "BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), "折扣必须大于0或者小于等于10！");
    EXPECT_EQ(dialog.window()->focusWidget(), discount);
    EXPECT_TRUE(dialog.isVisible());

    discount->setText("8.5");
    child<QPushButton>(&dialog, "BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), "修改会员信息成功！");
    EXPECT_FALSE(dialog.isVisible());
    // Type and discount are read back as one joined string, so a single query checks both columns.
    EXPECT_EQ(shop.db()
                  .scalar("SELECT \"会员类型\" || '/' || \"折扣\" FROM \"会员信息\" WHERE "
                          "\"会员卡号\" = '2001'")
                  .toString(),
              "金卡/8.5");
}

// The dialog is long-lived: between showing a member and saving it, another window
// may delete the member or move it to a new card.
TEST(MemberEditForm, RefusesASaveThatFindsNoMemberAndClearsForACardNotFound) {
    MemberShop shop;
    Txiugaihuiyuan dialog(*shop.context, {});
    dialog.Label13->setText("2001");
    dialog.show();
    auto* name = child<QLineEdit>(&dialog, "Edit1");
    ASSERT_EQ(name->text(), "会员2001");

    // The member is deleted behind the open dialog, and the typed X makes the save carry a change.
    shop.write("DELETE FROM \"会员信息\" WHERE \"会员卡号\" = '2001'");
    QTest::keyClicks(name, "X");
    child<QPushButton>(&dialog, "BitBtn1")->click();
    EXPECT_FALSE(shop.prompt.texts().contains("修改会员信息成功！"));
    // Exactly one prompt appears, the error naming the card, with no success text and no row
    // written back.
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.last().text,
              "会员卡号“2001”已不存在（可能已被删除或换卡），修改未保存！");
    EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Error);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(rows(shop, "会员信息", "会员卡号", "2001"), 0);

    // Each reject-and-show pair reloads from Label13. Card 9999 does not exist, so every field
    // clears and the date falls back to the shop clock's today.
    dialog.reject();
    dialog.Label13->setText("1001");
    dialog.show();
    ASSERT_EQ(name->text(), "会员1001");
    dialog.reject();
    dialog.Label13->setText("9999");
    dialog.show();
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4"})
        EXPECT_EQ(child<QLineEdit>(&dialog, edit)->text(), "") << edit;
    for (const char* combo : {"ComboBox1", "ComboBox2"})
        EXPECT_EQ(child<QComboBox>(&dialog, combo)->currentText(), "") << combo;
    EXPECT_EQ(child<QDateEdit>(&dialog, "DateTimePicker1")->date(), shop.clock.today());
}

TEST(MemberTypeForms, TheListEditsThroughTheTypeDialogAndTheNewDialogStaysOpen) {
    MemberShop shop;
    // Only the one type 金卡, at discount 9, exists, so the list has one row.
    shop.emptyTables({"会员类型"});
    shop.write("INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") VALUES ('金卡', 9)");
    // The list is handed the edit dialog it opens for its current row.
    Tkaleibiexiugai editDialog(*shop.context);
    Tleibie list(*shop.context, &editDialog);
    EXPECT_EQ(list.windowTitle(), "会员类型设置");
    list.show();
    FooterGrid* grid = child<FooterGrid>(&list, "DBGrid1");
    ASSERT_EQ(grid->rowCount(), 1);

    // Queued on the edit dialog before the list's BitBtn1 click, so it runs inside the modal edit.
    // It checks the loaded values, sets discount 8 and confirms, rejecting only if the confirm
    // left the dialog open, so the test cannot hang.
    QTimer::singleShot(0, &editDialog, [&] {
        EXPECT_EQ(editDialog.Edit1->text(), "金卡");
        EXPECT_EQ(editDialog.ComboBox1->currentText(), "9");
        EXPECT_EQ(editDialog.ComboBox1->count(), 20);
        editDialog.ComboBox1->setEditText("8");
        child<QPushButton>(&editDialog, "BitBtn1")->click();
        if (editDialog.isVisible()) editDialog.reject();
    });
    child<QPushButton>(&list, "BitBtn1")->click();
    // The list re-reads after the edit, so its current row shows the new discount.
    EXPECT_EQ(grid->currentValue("折扣").toDouble(), 8);

    Txinleibie add(*shop.context);
    EXPECT_EQ(add.windowTitle(), "新增会员类型");
    add.show();
    auto* name = child<QLineEdit>(&add, "Edit1");
    auto* discount = child<QComboBox>(&add, "ComboBox1");
    EXPECT_EQ(discount->count(), 20);
    EXPECT_EQ(discount->currentText(), "10");
    name->setText("银卡");
    discount->setCurrentText("9.5");
    // After a successful add the dialog stays open and resets: the name is emptied and the
    // discount goes back to the first choice, 10.
    child<QPushButton>(&add, "BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), "新增会员类型成功！");
    EXPECT_TRUE(add.isVisible());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(discount->currentText(), "10");
    EXPECT_EQ(grid->rowCount(), 2);  // the list behind follows

    // Adding the same name again is refused, and the name is cleared for a new one.
    name->setText("银卡");
    child<QPushButton>(&add, "BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts().last(), "该会员类型已经存在！请重新设定一个新的会员类型名称！");
    EXPECT_TRUE(name->text().isEmpty());
}

// Opened as the menu opens it, the member file carries the SMS menu on its "发送短信"
// button; the single send follows right 6 at every show.
TEST(MemberFileForm, TheRegisteredFileCarriesTheSmsMenuWithItsRight) {
    MemberShop shop;
    FormCatalog catalog;
    registerMembersForms(catalog);
    // Long-lived instances are built first, as at start-up, before the catalog creates the member
    // file by its class name.
    catalog.createLongLived(*shop.context, nullptr);
    std::unique_ptr<QWidget> widget(
        catalog.create(QStringLiteral("Txinhuiyuan"), *shop.context, nullptr));
    auto* form = qobject_cast<Txinhuiyuan*>(widget.get());
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->smsMenu(), nullptr);
    // The SMS button's drop-down is the menu object's own button menu.
    EXPECT_EQ(form->smsButton()->menu(), form->smsMenu()->buttonMenu());
    EXPECT_EQ(form->smsButton()->text(), "发送短信");

    // Right 6 is read at each show, so toggling it between a hide and a show switches the
    // single-send action.
    shop.session.setRight(6, false);
    form->show();
    EXPECT_FALSE(form->smsMenu()->singleSend()->isEnabled());
    form->hide();
    shop.session.setRight(6, true);
    form->show();
    EXPECT_TRUE(form->smsMenu()->singleSend()->isEnabled());
}
