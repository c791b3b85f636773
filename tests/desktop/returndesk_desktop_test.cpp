#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "desktopfixture.h"
#include "orders/returns/quyifrm.h"
#include "orders/returns/returnitemlist.h"
#include "platform/ui/radiogroup.h"
#include "shell/frame/mainfrm.h"

// The return desk is an MDI child of the maximised main window: its dialogs come up over
// the main window and hand it back, the focus where the desk had it.
namespace {

class ReturnDeskOnTheDesktop : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        // Order 101 of two open items on tag T1, one of them unpaid; tag T2 is free.
        write(QStringLiteral("DELETE FROM \"鞋牌\""));
        write(
            QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES "
                           "('T1', 1, 1), ('T2', 0, 0)"));
        add(1, "未付款", 30);
        add(2, "已付款", 20);
        main().findChild<QAction*>(QStringLiteral("N18"))->trigger();
        QMdiSubWindow* child = main().mdiArea()->activeSubWindow();
        ASSERT_NE(child, nullptr);
        desk = qobject_cast<Tquyi*>(child->widget());
        ASSERT_NE(desk, nullptr);
        desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))->setItemIndex(0);
        auto* search = desk->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        search->setFocus();
        type(search, QStringLiteral("101"));
        key(search, Qt::Key_Return);
        ASSERT_EQ(desk->itemList()->rowCount(), 2);
    }

    void add(int id, const char* paid, double total) {
        write(QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                             "\"顾客姓名\", \"联系电话\", \"衣架\", \"取走\", \"撤单标志\", "
                             "\"备注2\", \"付款情况\", \"总价格\", \"收衣日期\") VALUES (?, 101, "
                             "'S101', '张三', '13900001111', 'T1', 0, '否', '未转出', ?, ?, "
                             "'2026-05-01')"),
              {id, QString::fromUtf8(paid), total});
    }
    QAction* menuItem(const char* name) const {
        return desk->findChild<QMenu*>(QStringLiteral("PopupMenu1"))
            ->findChild<QAction*>(QString::fromLatin1(name));
    }

    Tquyi* desk = nullptr;
};

TEST_F(ReturnDeskOnTheDesktop, ItsDetailsTagPickerAndDebtPromptHandTheMainWindowBack) {
    ReturnItemList* list = desk->itemList();
    list->setCurrentRowIndex(0);
    list->setFocus();

    // The item's details.
    steps->then(QStringLiteral("fujianxinxi"), pressOver(&main(), QStringLiteral("BitBtn1")));
    menuItem("N1")->trigger();
    EXPECT_TRUE(steps->finished());
    EXPECT_TRUE(inFront(&main()));

    // A new tag through the tag picker, then the box that says it is done.
    steps->then(QStringLiteral("xuanxiepai"), pickOver(&main(), QStringLiteral("T2")))
        .then(QStringLiteral("QMessageBox"), answerOver(&main(), QMessageBox::Ok));
    menuItem("N2")->trigger();
    EXPECT_TRUE(steps->finished());
    EXPECT_TRUE(inFront(&main()));

    // The hand-back: its question, the debt prompt (left as a debt) and the success box.
    steps->then(QStringLiteral("QMessageBox"), answerOver(&main(), QMessageBox::Ok))
        .then(QStringLiteral("qiankuantishi"),
              [this](QDialog& debtPrompt) {
                  EXPECT_TRUE(inFront(&debtPrompt, &main()));
                  debtPrompt.findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))
                      ->button(1)
                      ->click();
                  click(debtPrompt.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
              })
        .then(QStringLiteral("QMessageBox"), answerOver(&main(), QMessageBox::Ok));
    click(desk->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
    EXPECT_TRUE(steps->finished());
    EXPECT_TRUE(inFront(&main()));
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_EQ(context()
                  .db.scalar(QStringLiteral("SELECT count(*) FROM \"收衣明细\" WHERE \"取走\" = 1"))
                  .toInt(),
              2);
}

}  // namespace
