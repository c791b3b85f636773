/*
 * Drives the shell's operator forms as widgets on a temporary shop: the login dialog, the
 * screen-lock dialog, the own-password form, the operators list with its add form, and the modify
 * dialog. Each test builds its form on the shop context and finds controls by object name. It
 * clicks or types into them, then checks the session, the prompt boxes and the rows the
 * OperatorFixture helpers read back. RecordingFrame keeps the children the list opens so the add
 * form can be reached, and RefusingProbe makes the login's date-format check fail.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "operatorfixture.h"
#include "shell/common/formcatalog.h"
#include "shell/common/mainframe.h"
#include "shell/frame/registershellforms.h"
#include "shell/operators/caozuorenyuan.h"
#include "shell/operators/dateformatprobe.h"
#include "shell/operators/guaqi.h"
#include "shell/operators/login.h"
#include "shell/operators/operatorrights.h"
#include "shell/operators/xinzengcaozuorenyuan.h"
#include "shell/operators/xiugaicaozuoyuan.h"
#include "shell/operators/xiugaimima.h"

using namespace OperatorFixture;

namespace {

template <typename T>
T* child(QWidget* form, const QString& name) {
    // A missing control is recorded as a failure, but null is still returned, so callers that
    // dereference it crash instead of going on.
    T* found = form->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void click(QWidget* form, const QString& button) {
    // A missing button only records the failure above; nothing is clicked.
    if (auto* b = child<QPushButton>(form, button)) b->click();
}

// Stands in for the main window: records the MDI children it is asked to open.
class RecordingFrame final : public MainFrame {
  public:
    bool ActivateChildByCaption(const QString& caption) override {
        // True only when a child was opened under that caption and its QPointer has not been
        // cleared by deletion.
        return children.contains(caption) && children.value(caption);
    }
    void openChild(QWidget* form, const QString& caption) override {
        // Only a QPointer is kept, so this frame never owns or deletes the form.
        children.insert(caption, QPointer<QWidget>(form));
        form->show();
    }
    void pressItem(const QString&) override {}
    void applyAppearance() override {}
    void terminate() override {}
    QWidget* frameWidget() override { return nullptr; }
    QMap<QString, QPointer<QWidget>> children;
};

class RefusingProbe final : public DateFormatProbe {
  public:
    // Refusing every date makes the login take its date-format refusal path for any database.
    bool accepts(Connection&, const QDate&) override { return false; }
};

}  // namespace

TEST(ShellForms, RegisteredUnderTheNamesTheMainWindowUses) {
    FormCatalog catalog;
    registerShellForms(catalog);
    for (const char* name : {"Tguaqi", "Txiugaimima", "Tcaozuorenyuan", "Txinzengcaozuorenyuan"})
        EXPECT_TRUE(catalog.hasClass(name)) << name;
    // The modify dialog (11th) is created before the login (20th).
    const QStringList order = catalog.longLivedOrder();
    // indexOf gives -1 for a missing name, which would pass this comparison alone; the next check
    // makes sure the modify dialog is listed.
    EXPECT_LT(order.indexOf("xiugaicaozuoyuan"), order.indexOf("loginform"));
    EXPECT_GE(order.indexOf("xiugaicaozuoyuan"), 0);
}

TEST(LoginDialog, ListsOperatorsAndLogsInByTypedCodeInAnyCase) {
    TempShop shop;
    shop.session = Session();
    addOperator(shop, "ab7", "甲", "pw", {15});
    Tloginform login(*shop.context);
    login.show();
    auto* code = child<QComboBox>(&login, "cbusername");
    // The built-in administrator "0001" plus the operator added above; the administrator is listed
    // first and preselected.
    ASSERT_EQ(code->count(), 2);
    EXPECT_EQ(code->currentText(), "0001");
    EXPECT_EQ(child<QLineEdit>(&login, "Edit1")->text(), "系统管理员");

    // Typed in upper case, the code still finds ab7 and fills its name.
    code->setEditText("AB7");
    EXPECT_EQ(child<QLineEdit>(&login, "Edit1")->text(), "甲");
    // The password is typed in upper case against the stored "pw" and is still accepted.
    child<QLineEdit>(&login, "edtpassword")->setText("PW");
    click(&login, "button1");
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(shop.session.operatorCode(), "ab7");
    // Only the rights stored for the operator are granted, so 15 holds and 2 does not.
    EXPECT_TRUE(shop.session.hasRight(15));
    EXPECT_FALSE(shop.session.hasRight(2));
}

TEST(LoginDialog, WrongPasswordKeepsTheDialogAndFocusesThePassword) {
    TempShop shop;
    shop.session = Session();
    Tloginform login(*shop.context);
    login.show();
    // The dialog is made active so the focus change after the refusal can be read through
    // focusWidget.
    QApplication::setActiveWindow(&login);
    child<QLineEdit>(&login, "edtpassword")->setText("x");
    click(&login, "button1");
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(shop.prompt.texts(), QStringList{"密码错误，请重新输入！"});
    EXPECT_EQ(login.window()->focusWidget(), child<QLineEdit>(&login, "edtpassword"));
    EXPECT_FALSE(shop.session.loggedIn());
}

TEST(LoginDialog, LeavingTheCodeForThePasswordRefusesAnUnknownCode) {
    TempShop shop;
    shop.session = Session();
    addOperator(shop, "ab7", "甲", "");
    Tloginform login(*shop.context);
    login.show();
    QApplication::setActiveWindow(&login);
    auto* code = child<QComboBox>(&login, "cbusername");
    auto* password = child<QLineEdit>(&login, "edtpassword");
    code->setFocus();
    code->setEditText("AB7");
    // Moving focus to the password is what checks the code; a known code is replaced by its stored
    // spelling and selected.
    password->setFocus();
    EXPECT_EQ(code->currentIndex(), 1);
    EXPECT_EQ(code->currentText(), "ab7");
    EXPECT_TRUE(shop.prompt.shown.isEmpty());

    code->setFocus();
    code->setEditText("zz");
    // An unknown code shows one box and sends focus back to the code box.
    password->setFocus();
    EXPECT_EQ(shop.prompt.texts(), QStringList{"不存在的操作员！"});
    EXPECT_EQ(login.window()->focusWidget(), code);
}

TEST(LoginDialog, EveryWayOutButTheLoginMeansQuit) {
    TempShop shop;
    shop.session = Session();
    {
        Tloginform login(*shop.context);
        login.show();
        click(&login, "button2");
        EXPECT_EQ(login.result(), QDialog::Rejected);
        EXPECT_FALSE(login.isVisible());
    }
    {
        Tloginform login(*shop.context);
        login.show();
        // A stray Esc while the password is typed ends nothing; 退出 still does.
        auto* password = child<QLineEdit>(&login, "edtpassword");
        password->setFocus();
        QTest::keyClicks(password, "pw");
        // Esc neither closes the dialog nor clears what was typed.
        QTest::keyClick(password, Qt::Key_Escape);
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(password->text(), "pw");
        click(&login, "button2");
        EXPECT_FALSE(login.isVisible());
        EXPECT_EQ(login.result(), QDialog::Rejected);
    }
    {
        Tloginform login(*shop.context);
        // With the probe refusing, pressing the login button ends as Rejected and one desktop open
        // is recorded.
        login.setDateFormatProbe(std::make_unique<RefusingProbe>());
        login.show();
        click(&login, "button1");
        EXPECT_EQ(login.result(), QDialog::Rejected);
        EXPECT_EQ(shop.desktop.opened.size(), 1);
    }
    // None of the three ways out logs anyone in.
    EXPECT_FALSE(shop.session.loggedIn());
}

// A database that cannot be written is reported as the error it is: no date-format
// guide, no end of the program, and the operator may try again or quit.
TEST(LoginDialog, ADatabaseThatCannotBeWrittenIsNoDateFormatRefusal) {
    TempShop shop;
    shop.session = Session();
    // The trigger makes every update of the 小票 table fail, and pressing the login button runs into
    // it.
    shop.write(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"小票\" "
                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    Tloginform login(*shop.context);
    login.show();
    click(&login, "button1");
    EXPECT_TRUE(login.isVisible());
    // The box shows a fixed line followed by the database's own error text after a newline.
    EXPECT_EQ(shop.prompt.texts(),
              QStringList{"读写数据库文件时出错，请检查磁盘！\ndisk I/O error"});
    EXPECT_TRUE(shop.desktop.opened.isEmpty());
    EXPECT_FALSE(shop.session.loggedIn());
}

TEST(LoginDialog, TheHintCanBeHiddenForGood) {
    TempShop shop;
    {
        Tloginform login(*shop.context);
        login.show();
        auto* link = child<QLabel>(&login, "Label16");
        EXPECT_TRUE(child<QLabel>(&login, "Label3")->isVisible());
        // With the hint showing, the dialog is 278 high; hiding it gives 223, as the second dialog
        // checks.
        EXPECT_EQ(login.height(), 278);
        // Emitting linkActivated directly runs the hide handler as if the link were clicked.
        emit link->linkActivated("#");
        EXPECT_FALSE(child<QLabel>(&login, "Label3")->isVisible());
        EXPECT_FALSE(link->isVisible());
    }
    // The choice is read from a fresh settings object on the ini file, so it must have been saved,
    // not just kept in memory.
    ProgramSettings reread(shop.paths.iniFile());
    EXPECT_EQ(reread.text("登陆提示", ""), "否");
    Tloginform again(*shop.context);
    again.show();
    EXPECT_FALSE(child<QLabel>(&again, "Label3")->isVisible());
    EXPECT_EQ(again.height(), 223);
}

TEST(ScreenLockDialog, CannotBeDismissedPastThePassword) {
    TempShop shop;
    shop.session.logIn("0001", "Pw");
    {
        Tguaqi offered(*shop.context);
        offered.show();
        // Before locking, the password box is hidden and BitBtn2 simply closes the dialog.
        EXPECT_FALSE(child<QLineEdit>(&offered, "Edit1")->isVisible());
        click(&offered, "BitBtn2");
        EXPECT_FALSE(offered.isVisible());
    }
    Tguaqi lock(*shop.context);
    lock.show();
    click(&lock, "BitBtn1");
    EXPECT_TRUE(lock.locked());
    EXPECT_EQ(lock.windowTitle(), "继续使用系统");
    EXPECT_FALSE(child<QPushButton>(&lock, "BitBtn2")->isVisible());
    // Once locked, neither Esc nor close() hides the dialog.
    QTest::keyClick(&lock, Qt::Key_Escape);
    lock.close();
    EXPECT_TRUE(lock.isVisible());

    // Here the password must match exactly: "pw" is refused against "Pw", unlike the login dialog.
    child<QLineEdit>(&lock, "Edit1")->setText("pw");
    click(&lock, "BitBtn3");
    EXPECT_TRUE(lock.isVisible());
    child<QLineEdit>(&lock, "Edit1")->setText("Pw");
    click(&lock, "BitBtn3");
    EXPECT_FALSE(lock.isVisible());
    EXPECT_EQ(lock.result(), QDialog::Accepted);
    EXPECT_EQ(shop.prompt.texts().last(), "系统可以继续使用！");
}

TEST(OwnPasswordForm, TrimsItsEditsAndSavesForTheLoggedInOperator) {
    TempShop shop;
    addOperator(shop, "ab7", "甲", "old");
    shop.session.logIn("ab7", "old");
    Txiugaimima form(*shop.context);
    form.show();
    EXPECT_EQ(child<QLabel>(&form, "Label1")->text(), "ab7");
    // All three edits are trimmed, so " old " matches and "new " equals " new".
    child<QLineEdit>(&form, "Edit2")->setText(" old ");
    child<QLineEdit>(&form, "Edit3")->setText("new ");
    child<QLineEdit>(&form, "Edit4")->setText(" new");
    click(&form, "BitBtn1");
    EXPECT_EQ(storedPassword(shop, "ab7"), "new");
    // The stored password changes, but the session keeps the one it logged in with.
    EXPECT_EQ(shop.session.operatorPassword(), "old");
    EXPECT_FALSE(form.isVisible());
}

TEST(OperatorsList, ShowsEveryOperatorAndTheFirstOnesRights) {
    TempShop shop;
    addOperator(shop, "ab7", "甲", "p'w", {27, 30});
    Tcaozuorenyuan list(*shop.context, {});
    list.show();
    auto* grid = child<QTableWidget>(&list, "AdvStringGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    // The password column shows the stored text as is, quote included.
    EXPECT_EQ(grid->item(1, 2)->text(), "p'w");
    EXPECT_EQ(grid->currentRow(), 0);
    // The first row, the administrator, is selected on load, and its rights fill the boxes.
    EXPECT_TRUE(child<QCheckBox>(&list, "CheckBox28")->isChecked());

    // Double-clicking row 1 loads ab7's rights 27 and 30; column 27 shows up on CheckBox8, not
    // CheckBox27.
    emit grid->cellDoubleClicked(1, 0);
    EXPECT_TRUE(child<QCheckBox>(&list, "CheckBox8")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&list, "CheckBox30")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&list, "CheckBox1")->isChecked());
    EXPECT_EQ(child<QCheckBox>(&list, "CheckBox24")->text(), "日常收入支出报表");

    // Modifying the administrator is refused before any dialog opens.
    grid->setCurrentCell(0, 0);
    // The single box is the refusal; no modify dialog is opened.
    click(&list, "BitBtn2");
    EXPECT_EQ(shop.prompt.shown.size(), 1);

    // Deleting reloads the list and selects the first operator again.
    grid->setCurrentCell(1, 0);
    // Three OK answers are queued so that every box the deletion may show is answered.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    click(&list, "BitBtn3");
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST(OperatorsList, AddsThroughTheAddFormWithBoxesMappedToTheirColumns) {
    TempShop shop;
    RecordingFrame frame;
    // The list opens its add form through the context's frame, so pointing that at the recording
    // frame lets the test reach it.
    shop.context->frame = &frame;
    Tcaozuorenyuan list(*shop.context, {});
    list.show();
    click(&list, "BitBtn1");
    ASSERT_TRUE(frame.children.value("新增操作人员"));
    auto* form = qobject_cast<Txinzengcaozuorenyuan*>(frame.children.value("新增操作人员").data());
    ASSERT_NE(form, nullptr);

    child<QLineEdit>(form, "Edit1")->setText(" z9 ");
    child<QLineEdit>(form, "Edit2")->setText("丙");
    for (const char* box : {"CheckBox8", "CheckBox27", "CheckBox28", "CheckBox34"})
        child<QCheckBox>(form, box)->setChecked(true);
    click(form, "BitBtn1");
    // The trimmed code is stored, and the boxes map to columns: CheckBox8→27, CheckBox27→28,
    // CheckBox28→29, CheckBox34→34.
    EXPECT_EQ(storedRights(shop, "z9"), QSet<int>({27, 28, 29, 34}));
    EXPECT_EQ(child<QTableWidget>(&list, "AdvStringGrid1")->rowCount(), 2);
    // The form stays open, emptied for the next operator.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(child<QLineEdit>(form, "Edit1")->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(form, "CheckBox30")->isChecked());

    // Refused: the passwords are cleared, the rest stays.
    child<QLineEdit>(form, "Edit1")->setText("z8");
    child<QLineEdit>(form, "Edit3")->setText("a");
    // The two passwords differ only in case, and this is refused.
    child<QLineEdit>(form, "Edit4")->setText("A");
    click(form, "BitBtn1");
    EXPECT_EQ(child<QLineEdit>(form, "Edit1")->text(), "z8");
    EXPECT_TRUE(child<QLineEdit>(form, "Edit3")->text().isEmpty());
    // Only the administrator and z9 exist, so the refused z8 wrote nothing.
    EXPECT_EQ(shop.count("操作员"), 2);
    // The recording frame holds only a QPointer, so the test deletes the form itself.
    delete form;
}

TEST(ModifyDialog, LoadsTheOperatorAndSavesItsBoxes) {
    TempShop shop;
    addOperator(shop, "ab7", "甲", "pw", {1, 8, 30});
    Txiugaicaozuoyuan dialog(*shop.context);
    // The code is set before show, which is when the dialog loads the operator.
    dialog.EditedOperatorCode = "ab7";
    dialog.show();
    EXPECT_EQ(child<QLineEdit>(&dialog, "Edit1")->text(), "ab7");
    EXPECT_TRUE(child<QLineEdit>(&dialog, "Edit1")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(&dialog, "Edit4")->text(), "pw");
    EXPECT_TRUE(child<QCheckBox>(&dialog, "CheckBox30")->isChecked());

    auto* toggle = child<QPushButton>(&dialog, "Button1");
    // The toggle first selects every box, then clears them all, flipping its text each time.
    toggle->click();
    EXPECT_EQ(toggle->text(), "全清");
    toggle->click();
    EXPECT_EQ(toggle->text(), "全选");
    EXPECT_FALSE(child<QCheckBox>(&dialog, "CheckBox30")->isChecked());
    child<QCheckBox>(&dialog, "CheckBox28")->setChecked(true);
    // Enter walks from the code to "保存" without saving on the way; Enter there saves.
    QApplication::setActiveWindow(&dialog);
    // Enter on each edit only moves focus on, so the dialog stays open until focus reaches the
    // save button.
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4"}) {
        QTest::keyClick(child<QLineEdit>(&dialog, edit), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << edit;
    }
    auto* save = child<QPushButton>(&dialog, "BitBtn1");
    EXPECT_EQ(dialog.focusWidget(), save);
    QTest::keyClick(save, Qt::Key_Return);
    // Clearing all and checking CheckBox28 leaves right 29; column 8 has no box, so its stored
    // value survives while 1 and 30 are dropped.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Column 8 has no box and keeps what it had.
    EXPECT_EQ(storedRights(shop, "ab7"), QSet<int>({8, 29}));
}
