#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "desktopfixture.h"
#include "platform/ui/radiogroup.h"
#include "shell/frame/mainfrm.h"

// The receiving desk is a window of its own over the maximised main window; every
// picker and dialog it opens comes up over it and hands it back when it closes.
namespace {

class ReceivingDeskOnTheDesktop : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (HasFatalFailure()) return;
        seedCatalogues();
        setPopups(true);
        main().findChild<QAction*>(QStringLiteral("N17"))->trigger();
        desk = form(QStringLiteral("shouyi"));
        ASSERT_NE(desk, nullptr);
        ASSERT_TRUE(inFront(desk));
    }

    QLineEdit* edit(const char* name) const {
        return desk->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QString cell(int line, int column) const {
        auto* grid = desk->findChild<QTableView*>(QStringLiteral("AdvStringGrid1"));
        return grid->model()->index(line, column).data().toString();
    }

    QWidget* desk = nullptr;
};

TEST_F(ReceivingDeskOnTheDesktop, ThePickerChainTheTagPickerAndTheSaveLeaveTheDeskInFront) {
    // A walk-in customer.
    desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))
        ->findChildren<QRadioButton*>()
        .at(1)
        ->click();
    edit("Edit7")->setText(QStringLiteral("李四"));

    // The chain from the service field: every picker over the desk, the desk in front
    // after the last, the focus on the salesperson where the tag picker leaves it.
    {
        steps->then(QStringLiteral("danxuanxiangmu"), pickOver(desk, QStringLiteral("干洗")))
            .then(QStringLiteral("danxuanleixing"), pickOver(desk, QStringLiteral("衬衫")))
            .then(QStringLiteral("yanse"), pickOver(desk, QStringLiteral("红色")))
            .then(QStringLiteral("pinpai"), pickOver(desk))
            .then(QStringLiteral("xiaci"), pickOver(desk))
            .then(QStringLiteral("duoxuanfujian"), pickOver(desk))
            .then(QStringLiteral("xuanxiepai"), pickOver(desk, QStringLiteral("T1")));
        doubleClick(edit("Edit16"));
        EXPECT_TRUE(steps->finished());
    }
    EXPECT_TRUE(inFront(desk));
    EXPECT_EQ(focusOn(QStringLiteral("ComboBox3")), QStringLiteral("ComboBox3"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("衬衫"));
    EXPECT_EQ(edit("Edit11")->text(), QStringLiteral("红色"));
    EXPECT_EQ(edit("Edit14")->text(), QStringLiteral("T1"));

    // "上一步" from the item picker opens the service picker over it; the item picker
    // is in front again after it, and the desk after both.
    QWidget* items = form(QStringLiteral("danxuanleixing"));
    {
        steps->then(QStringLiteral("danxuanleixing"), pressOver(desk, QStringLiteral("BitBtn2")))
            .then(QStringLiteral("danxuanxiangmu"), pickOver(items, QStringLiteral("干洗")))
            .then(QStringLiteral("danxuanleixing"), pickOver(desk, QStringLiteral("西装")));
        doubleClick(edit("Edit10"));
        EXPECT_TRUE(steps->finished());
    }
    EXPECT_TRUE(inFront(desk));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("西装"));
    EXPECT_EQ(focusOn(QStringLiteral("Edit11")), QStringLiteral("Edit11"));

    // The tag picker alone: the tag goes into its edit and the focus on to ComboBox3.
    {
        steps->then(QStringLiteral("xuanxiepai"), pickOver(desk, QStringLiteral("T2")));
        doubleClick(edit("Edit14"));
        EXPECT_TRUE(steps->finished());
    }
    EXPECT_TRUE(inFront(desk));
    EXPECT_EQ(edit("Edit14")->text(), QStringLiteral("T2"));
    EXPECT_EQ(focusOn(QStringLiteral("ComboBox3")), QStringLiteral("ComboBox3"));

    // The line goes into the grid.
    click(desk->findChild<QPushButton*>(QStringLiteral("BitBtn2")));
    EXPECT_EQ(cell(0, 2), QStringLiteral("西装"));
    EXPECT_EQ(cell(0, 12), QStringLiteral("T2"));
    EXPECT_TRUE(inFront(desk));

    // The save: its check of the order, the change calculator and the print question
    // each over the desk; the desk in front after them, emptied for the next order.
    {
        steps->then(QStringLiteral("shoujiantishi"), pressOver(desk, QStringLiteral("BitBtn1")))
            .then(QStringLiteral("zhaoling"), pressOver(desk, QStringLiteral("BitBtn1")))
            .then(QStringLiteral("QMessageBox"), answerOver(desk, QMessageBox::Cancel));
        click(desk->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
        EXPECT_TRUE(steps->finished());
    }
    EXPECT_TRUE(inFront(desk));
    EXPECT_EQ(cell(0, 2), QString());
    EXPECT_EQ(focusOn(QStringLiteral("Edit7")), QStringLiteral("Edit7"));
    EXPECT_EQ(
        context().db.scalar(QStringLiteral("SELECT \"服装类型\" FROM \"收衣明细\"")).toString(),
        QStringLiteral("西装"));
}

// The desk's own dialogs: the pickup interval, the tag help and the price method with
// its three questions, each over the desk and the desk in front after it, the focus
// back on the button that opened it.
TEST_F(ReceivingDeskOnTheDesktop, TheDesksOwnDialogsComeUpOverItAndHandItBack) {
    const auto escapeOver = [this](QWidget* opener) {
        return [this, opener](QDialog& dialog) {
            EXPECT_TRUE(inFront(&dialog, opener)) << dialog.objectName().toStdString();
            key(&dialog, Qt::Key_Escape);
        };
    };
    struct Case {
        const char* button;
        std::function<void()> steps;
    };
    const Case cases[] = {
        {"BitBtn6",
         [&] {
             steps->then(QStringLiteral("jiange"), pressOver(desk, QStringLiteral("BitBtn2")));
         }},
        {"SpeedButton2", [&] { steps->then(QStringLiteral("paihaoshuoming"), escapeOver(desk)); }},
        {"BitBtn7",
         [&] {
             for (int question = 0; question < 3; ++question)
                 steps->then(QStringLiteral("QMessageBox"), answerOver(desk, QMessageBox::Ok));
             steps->then(QStringLiteral("jiagefangshi"),
                         pressOver(desk, QStringLiteral("BitBtn2")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        c.steps();
        click(desk->findChild<QPushButton*>(QString::fromLatin1(c.button)));
        EXPECT_TRUE(steps->finished());
        EXPECT_TRUE(inFront(desk));
        EXPECT_EQ(focusOn(QString::fromLatin1(c.button)), QString::fromLatin1(c.button));
    }
}

// A quick code fills service and item, then the pickers the pop-up settings ask for
// come up over the desk one after another; the desk is in front after the last.
TEST_F(ReceivingDeskOnTheDesktop, AQuickCodesPickersComeUpOverTheDesk) {
    desk->findChild<RadioGroup*>(QStringLiteral("RzRadioGroup1"))
        ->findChildren<QRadioButton*>()
        .at(1)
        ->click();
    steps->then(QStringLiteral("yanse"), pickOver(desk, QStringLiteral("白色")))
        .then(QStringLiteral("pinpai"), pickOver(desk))
        .then(QStringLiteral("xiaci"), pickOver(desk))
        .then(QStringLiteral("duoxuanfujian"), pickOver(desk))
        .then(QStringLiteral("xuanxiepai"), pickOver(desk, QStringLiteral("T3")));
    QLineEdit* quickCode = edit("Edit25");
    quickCode->setFocus();
    type(quickCode, QStringLiteral("2"));
    key(quickCode, Qt::Key_Return);
    EXPECT_TRUE(steps->finished());
    EXPECT_TRUE(inFront(desk));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("衬衫"));
    EXPECT_EQ(edit("Edit11")->text(), QStringLiteral("白色"));
    EXPECT_EQ(edit("Edit14")->text(), QStringLiteral("T3"));
    EXPECT_EQ(focusOn(QStringLiteral("ComboBox3")), QStringLiteral("ComboBox3"));
}

}  // namespace
