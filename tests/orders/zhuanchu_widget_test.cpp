/*
 * Seeds five received items into a temporary shop, fixes the clock to one morning, sends printing
 * to a capture backend and builds the transfer form on top of them. Each test then drives the form
 * with clicks and keys and checks what it leaves behind: the list's rows and ticks, the settings
 * keys it writes, and the database rows it sends. The helpers find named children, read one column
 * or every tick in the order shown, and click a row's cell or a header section at its middle.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include "orders/factory/factorytransfer.h"
#include "orders/factory/zhuanchufrm.h"
#include "platform/print/captureprintbackend.h"
#include "platform/ui/radiogroup.h"
#include "support/tempshop.h"

namespace {

// Items received today: ids 9 and 10 of 张三 and 陈红 to send, 11 of 李四 to send, and
// 12 at the factory; 13, received yesterday, to send.
class ZhuanchuTest : public ::testing::Test {
  protected:
    // The print backend and the clock are set, and every row is inserted, before the form is
    // built. Whatever the form reads when built therefore sees them, and the date pickers open on
    // the clock's day.
    ZhuanchuTest() {
        shop.context->print = &capture;
        shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        add(9, "张三", "未转出", "2026-12-12");
        add(10, "陈红", "未转出", "2026-12-12");
        add(11, "李四", "未转出", "2026-12-12");
        add(12, "王五", "已经转出", "2026-12-12");
        add(13, "赵六", "未转出", "2026-12-11");
        form = std::make_unique<Tzhuanchu>(*shop.context);
    }
    // The body runs before any member is destroyed. Members then go in reverse order of
    // declaration: the form first, then capture, then shop, so the form never outlives the backend
    // or the database it uses.
    ~ZhuanchuTest() override { form->hide(); }

    // Every row is one dry-cleaned suit (1 piece, total 30), not picked up and not cancelled. Only
    // id, receive date, customer and the 备注2 state vary, and that state decides which direction
    // lists the row. The date is Latin-1 text and the names are UTF-8.
    void add(int id, const char* customer, const char* state, const char* date) {
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣日期\", \"顾客姓名\", "
                           "\"服装类型\", \"服务项目\", \"数量\", \"总价格\", \"取走\", "
                           "\"撤单标志\", \"备注2\") VALUES (?, ?, ?, '西装', '干洗', 1, 30, 0, "
                           "'否', ?)"),
            {id, QString::fromLatin1(date), QString::fromUtf8(customer), QString::fromUtf8(state)});
    }
    // Looks the child up by object name. A missing one records a failure naming it but still
    // returns null to the caller.
    template <class T>
    T* child(const char* name) {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTableWidget* list() { return child<QTableWidget>("ListView1"); }
    // Reads column c top to bottom, so after a header click it gives the sorted order rather than
    // the insert order.
    QStringList column(int c) {
        QStringList texts;
        for (int r = 0; r < list()->rowCount(); ++r) texts << list()->item(r, c)->text();
        return texts;
    }
    // A row counts as ticked only when column 0's check state is Qt::Checked.
    QList<bool> ticks() {
        QList<bool> ticks;
        for (int r = 0; r < list()->rowCount(); ++r)
            ticks << (list()->item(r, 0)->checkState() == Qt::Checked);
        return ticks;
    }
    // Clicks the middle of the row's column-2 cell, away from column 0's check box. A tick that
    // changes afterwards therefore comes from the form's own click handling.
    void clickRow(int row) {
        const QRect cell = list()->visualItemRect(list()->item(row, 2));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Aims at the section's middle in viewport coordinates. A section starting at 40 and 80 wide
    // is clicked at x = 40 + 40 = 80, halfway down the header.
    void clickHeader(int column) {
        QHeaderView* header = list()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // The "(none)" default tells a key that was never written apart from any stored value, empty
    // text included.
    QString iniText(const char* key) {
        return shop.settings->text(QString::fromUtf8(key), QStringLiteral("(none)"));
    }

    TempShop shop;
    CapturePrintBackend capture;
    std::unique_ptr<Tzhuanchu> form;
};

// Row 12 is already at the factory and 13 has another date, so the first loading lists only 9, 10
// and 11, all of them ticked.
TEST_F(ZhuanchuTest, ShowsTodaysItemsToSendAllTickedAndSwitchesDirection) {
    form->show();
    EXPECT_EQ(form->objectName(), QStringLiteral("zhuanchu"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("物品送工厂处理/返回"));
    EXPECT_EQ(child<RadioGroup>("RadioGroup1")->itemIndex(), 0);
    EXPECT_EQ(child<QPushButton>("BitBtn1")->text(), QStringLiteral("确定送工厂"));
    EXPECT_EQ(child<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 12));
    EXPECT_EQ(child<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 12));
    EXPECT_EQ(list()->columnCount(), 17);
    EXPECT_EQ(list()->horizontalHeaderItem(10)->text(), QStringLiteral("备注(瑕疵)"));
    EXPECT_EQ(list()->verticalHeader()->defaultSectionSize(), 20);
    EXPECT_EQ(column(0), (QStringList{"9", "10", "11"}));
    EXPECT_EQ(ticks(), (QList<bool>{true, true, true}));
    EXPECT_TRUE(child<QCheckBox>("CheckBox1")->isChecked());

    // BitBtn6 reloads with yesterday's 13 included, and it comes first.
    child<QPushButton>("BitBtn6")->click();
    EXPECT_EQ(column(0), (QStringList{"13", "9", "10", "11"}));

    // The second choice shows the items at the factory (only 12) and relabels BitBtn1 for the
    // return.
    child<RadioGroup>("RadioGroup1")->button(1)->click();
    EXPECT_EQ(child<QPushButton>("BitBtn1")->text(), QStringLiteral("确定返回"));
    EXPECT_EQ(column(0), QStringList{"12"});
    child<QDateEdit>("DateTimePicker1")->setDate(QDate(2026, 12, 13));
    child<QDateEdit>("DateTimePicker2")->setDate(QDate(2026, 12, 13));
    // With both pickers set to the 13th, BitBtn5 lists no row, because none was received that day.
    child<QPushButton>("BitBtn5")->click();
    EXPECT_EQ(list()->rowCount(), 0);

    // SpeedButton1 shows the help text once, captioned 说明, through the shop's prompt.
    child<QPushButton>("SpeedButton1")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("说明"));
    EXPECT_EQ(shop.prompt.shown[0].text, Tzhuanchu::helpText());
    EXPECT_EQ(iniText("转出全选"), QStringLiteral("(none)"));  // loading never writes it
}

// Clicking the same row twice restores its tick. Only the CheckBox1 click writes 转出全选, and the
// value it writes (否, then 是) decides the ticks of the next loading.
TEST_F(ZhuanchuTest, ClicksTickRowsAndOnlyTheSelectAllBoxStoresItsChoice) {
    form->show();
    clickRow(1);
    EXPECT_EQ(ticks(), (QList<bool>{true, false, true}));
    clickRow(1);
    EXPECT_EQ(ticks(), (QList<bool>{true, true, true}));

    QTest::mouseClick(child<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false}));
    EXPECT_EQ(iniText("转出全选"), QStringLiteral("否"));
    // The next loading leaves every row unticked.
    child<QPushButton>("BitBtn6")->click();
    EXPECT_EQ(ticks(), (QList<bool>{false, false, false, false}));
    QTest::mouseClick(child<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_EQ(ticks(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(iniText("转出全选"), QStringLiteral("是"));
}

// One item left behind from the keyboard: Space on its row, then Enter on the button.
TEST_F(ZhuanchuTest, SpaceTicksTheCurrentRowAndEnterOnTheButtonSendsTheTicked) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    list()->setFocus(Qt::TabFocusReason);
    list()->setCurrentCell(0, 0);
    // Each key goes to whichever widget has focus at that moment, so the setFocus calls decide
    // what receives it.
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_EQ(ticks(), (QList<bool>{true, false, true}));
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    // Space toggles the current row: row 1 is unticked and ticked again, then row 2 (李四) is
    // unticked.
    EXPECT_EQ(ticks(), (QList<bool>{true, true, false}));
    EXPECT_EQ(iniText("转出全选"), QStringLiteral("(none)"));  // a row's tick stores nothing

    // The answers are queued in the order the prompts come: an OK, then a Cancel, with the print
    // question allowed to appear while the transaction is open. expectAllAnswered then checks
    // every queued answer was used.
    shop.prompt.answerOk();
    shop.prompt.allowPrintInTransaction(FactoryTransfer::printQuestion());
    shop.prompt.answerCancel();
    child<QPushButton>("BitBtn1")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    shop.prompt.expectAllAnswered();
    EXPECT_EQ(column(0), QStringList{"11"});  // 李四 left to send
}

// The ids sort as text, so "10" < "11" < "9". The sort by customer name then puts 李四 in row 1, and
// clicking that row unticks him.
TEST_F(ZhuanchuTest, SortsByTextAndSendsTheTickedRowsInTheOrderShown) {
    form->show();
    clickHeader(0);
    EXPECT_EQ(column(0), (QStringList{"10", "11", "9"}));  // text, not numbers
    clickHeader(4);
    EXPECT_EQ(column(4), (QStringList{QStringLiteral("陈红"), QStringLiteral("李四"),
                                      QStringLiteral("张三")}));
    clickRow(1);  // 李四 stays

    shop.prompt.answerOk();
    shop.prompt.allowPrintInTransaction(FactoryTransfer::printQuestion());
    shop.prompt.answerCancel();
    // Sends the ticked rows in the order shown, numbering them from 1: 陈红's 10 gets 转出打印序号 1 and
    // 张三's 9 gets 2.
    child<QPushButton>("BitBtn1")->click();
    shop.prompt.expectAllAnswered();
    QSqlQuery q = shop.db().exec(QStringLiteral(
        "SELECT \"id\", \"转出打印序号\" FROM \"收衣明细\" WHERE \"备注2\" = '已经转出' "
        "AND \"备注3\" IS NOT NULL ORDER BY \"转出打印序号\""));
    QStringList sent;
    while (q.next()) sent << q.value(0).toString() + '/' + q.value(1).toString();
    EXPECT_EQ(sent, (QStringList{"10/1", "9/2"}));
    // Reloaded after the commit: only 李四 is left to send today.
    EXPECT_EQ(column(0), QStringList{"11"});

    // A refusal keeps the list as the operator left it.
    shop.prompt.answerCancel();
    // Unticks the only row left, 11. The queued Cancel refuses the send, and the tick stays off.
    clickRow(0);
    child<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(ticks(), QList<bool>{false});
}

// Columns 10 and 16 open at 100 and 56. Closing through BitBtn2 hides the form and stores each
// width under Z plus the column number, so Z4 = 123 and Z0 = 40. Showing the form again puts 123
// back over the 10 set while it was hidden.
TEST_F(ZhuanchuTest, ColumnWidthsAreKeptFromOneShowingToTheNext) {
    form->show();
    EXPECT_EQ(list()->columnWidth(10), 100);
    EXPECT_EQ(list()->columnWidth(16), 56);
    list()->setColumnWidth(4, 123);
    child<QPushButton>("BitBtn2")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(iniText("Z4"), QStringLiteral("123"));
    EXPECT_EQ(iniText("Z0"), QStringLiteral("40"));
    list()->setColumnWidth(4, 10);
    form->show();
    EXPECT_EQ(list()->columnWidth(4), 123);
}

}  // namespace
