/*
 * Widget tests for the goods sale counter Tpeijianxiaoshou over a GoodsShop fixture. Most tests
 * send real key and mouse events to the form's window, so each key goes to the widget holding
 * focus, including an open cell editor, the way a keyboard or a scanner would. The fixture's
 * constructor seeds goods, members, a lost card, salespeople, earlier walk-in sales and the member
 * parameters. Each test then changes login, clock or settings as it needs before calling open().
 * Assertions read grid cells, the total and member boxes, the prompt's recorded texts and the
 * database rows a save writes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <utility>

#include "goods/goodsfixture.h"
#include "goods/sale/goodssale.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/sale/salegrid.h"
#include "platform/db/boundquerymodel.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/widgetprompt.h"

namespace {

// The counter over a shop with goods 6901 (12.5 yuan), member M1 at 8 折 with 100
// on the card, a lost card L1, two salespeople and three earlier sales.
struct CounterTest : ::testing::Test {
    GoodsShop shop;
    // Reset explicitly in the destructor, so the form is gone before the shop it was built over.
    std::unique_ptr<Tpeijianxiaoshou> form;

    // 6901 costs 3, sells at 12.5 and has 9 in stock; 7702 sells at 5 with 1 in stock.
    CounterTest() {
        shop.addGoods("6901", "毛巾", "条", 3, 12.5, 9);
        shop.addGoods("7702", "鞋油", "盒", 2, 5, 1);
        // M1 has 100 on the card and discount 8; L1 is also written into the lost-card table
        // below.
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"卡内金额\", "
            "\"折扣\", \"地址\", \"会员类型\") VALUES ('M1', '王芳', '13800001111', 100, 8, "
            "'东街', '金卡'), ('L1', '李四', '137', 5, 9, '', '')"));
        shop.write(QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\") VALUES ('L1')"));
        // The salesperson table is emptied first so the counter offers exactly the two names
        // inserted next.
        shop.emptyTables({QStringLiteral("业务员")});
        shop.write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('小王'), ('小李')"));
        // The two identical 张三/139 rows let the walk-in search show that duplicate pairs appear
        // once.
        shop.write(QStringLiteral(
            "INSERT INTO \"商品销售记录\" (\"编号\", \"会员姓名\", \"备注2\") VALUES "
            "('0000000001', '张三', '139'), ('0000000001', '张三', '139'), "
            "('0000000002', '王五', '136')"));
        // With 积分比例 3 the box Edit14 shows the total divided by 3 to two decimals, e.g. 25 gives
        // 8.33 and 100 gives 33.33.
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 3, \"方式\" = 1"));
    }
    ~CounterTest() override { form.reset(); }

    // The form must be the active window before any key events, or keys sent to its window handle
    // reach no focus widget.
    void open() {
        form = std::make_unique<Tpeijianxiaoshou>(*shop.context);
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    template <class T = QLineEdit>
    T* find(const char* name) {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) { return find(name)->text(); }
    SaleGrid* grid() { return form->grid(); }
    // The widget the form's window would give keys to next, used to check where an action left the
    // cursor.
    QWidget* focused() { return form->window()->focusWidget(); }
    void enterIn(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }
    // Enter on the grid's current cell.
    void gridEnter() { enterIn(grid()); }
    // Moves the current cell only; focus and editors are left as they are.
    void go(int row, int column) { grid()->setCurrentCell(row, column); }
    // Keys as a keyboard or a scanner sends them: to the widget that has the focus,
    // the cell editor once the first key has opened one.
    void type(const char* keys) {
        // Each key goes to the window handle rather than a widget, so Qt delivers it to whatever
        // has focus at that moment.
        for (const char* key = keys; *key; ++key) QTest::keyClick(form->windowHandle(), *key);
    }
    void press(Qt::Key key) { QTest::keyClick(form->windowHandle(), key); }
    void clickCell(int row, int column) {
        // The cell's rectangle is in viewport coordinates, so the click is sent to the viewport at
        // its centre.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // The grid with the focus on a cell and no editor open.
    void startAt(int row, int column) {
        go(row, column);
        grid()->setFocus();
    }
    // The tests take the index widget at the current cell as the open editor; nullptr means none
    // is open.
    QWidget* openEditor() { return grid()->indexWidget(grid()->currentIndex()); }
    void editCell(int row, int column) {
        // Calls edit(index) through the QAbstractItemView base, opening the cell's editor at once
        // without any key.
        static_cast<QAbstractItemView*>(grid())->edit(grid()->model()->index(row, column));
    }
    std::pair<int, int> current() { return {grid()->currentRow(), grid()->currentColumn()}; }
    QString discount() { return find<QComboBox>("ComboBox2")->currentText(); }
    void chooseType(int index) {
        // Clicks the radio button itself so the group reacts as it does to a user's choice.
        find<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(index)->click();
    }
};

TEST_F(CounterTest, OpensInMemberModeAndOnlyTheAdministratorDates) {
    // 0001 is the only login that may change the sale date; the rest of the opening state is the
    // same for both.
    for (const char* code : {"0001", "0002"}) {
        SCOPED_TRACE(code);
        shop.session.logIn(QString::fromLatin1(code), QString());
        open();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("商品销售"));
        auto* date = find<QDateEdit>("DateTimePicker1");
        EXPECT_EQ(date->date(), shop.clock.today());
        EXPECT_EQ(date->isEnabled(), code == std::string("0001"));
        auto* discounts = find<QComboBox>("ComboBox2");
        EXPECT_EQ(discounts->count(), 20);
        EXPECT_EQ(discounts->itemText(19), QStringLiteral("0.5"));
        EXPECT_EQ(discount(), QStringLiteral("10"));
        EXPECT_EQ(text("Edit8"), QStringLiteral("0"));
        EXPECT_EQ(text("Edit14"), QStringLiteral("0"));
        EXPECT_TRUE(find<QGroupBox>("GroupBox2")->isEnabled());
        EXPECT_TRUE(find<QGroupBox>("GroupBox8")->isVisible());
        for (const char* hidden : {"GroupBox19", "GroupBox1", "GroupBox9", "GroupBox20"})
            EXPECT_FALSE(find<QGroupBox>(hidden)->isVisible()) << hidden;
        EXPECT_FALSE(find<QLabel>("Label2")->isVisible());
        EXPECT_EQ(grid()->model()->rowCount(), 200);
        EXPECT_EQ(grid()->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("商品编号(条形码):回车"));
        EXPECT_EQ(grid()->cell(199, 0), QStringLiteral("200"));
        EXPECT_EQ(grid()->currentRow(), 0);
        EXPECT_EQ(grid()->currentColumn(), 1);
        // The form is destroyed before the next login so each pass opens a fresh one.
        form.reset();
    }
}

TEST_F(CounterTest, CardEnterRefusesLostAndUnknownCardsAndFillsAMember) {
    struct Case {
        const char* card;
        const char* box;  // nullptr: found
    };
    // Cards are given with spaces; a refused card empties the card box but keeps the name, and M1
    // comes back trimmed.
    const Case cases[] = {
        {" L1 ",
         "此卡号已经挂失，不能使用！如果要重新启用该卡号，可以到“统计报表”→“会员卡挂失/"
         "换卡历史记录”里找到该卡号的挂失记录，删除即可重新使用该卡号！"},
        {"X9", "卡号不正确！"},
        {" M1 ", nullptr}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        shop.prompt.clear();
        find("Edit4")->setText(QStringLiteral("先前的名字"));
        find("Edit3")->setText(QString::fromUtf8(c.card));
        find("Edit3")->setFocus();
        enterIn(find("Edit3"));
        if (c.box) {
            EXPECT_EQ(shop.prompt.texts(), QStringList{QString::fromUtf8(c.box)});
            EXPECT_EQ(text("Edit3"), QString());
            EXPECT_EQ(text("Edit4"), QStringLiteral("先前的名字"));
            // After a refusal focus returns to the card box for another try.
            EXPECT_EQ(focused(), find("Edit3"));
        } else {
            EXPECT_TRUE(shop.prompt.texts().isEmpty());
            EXPECT_EQ(text("Edit3"), QStringLiteral("M1"));
            EXPECT_EQ(text("Edit4"), QStringLiteral("王芳"));
            EXPECT_EQ(text("Edit6"), QStringLiteral("13800001111"));
            EXPECT_EQ(text("Edit5"), QStringLiteral("100"));
            EXPECT_EQ(text("Edit9"), QStringLiteral("东街"));
            EXPECT_EQ(text("Edit10"), QStringLiteral("金卡"));
            EXPECT_EQ(discount(), QStringLiteral("8"));
            // A found member fills every member box and its discount, and moves focus to the save
            // button BitBtn1.
            EXPECT_EQ(focused(), find<QPushButton>("BitBtn1"));
        }
    }
}

// A member stored without a discount, NULL or blank, by card or from the search: the
// discount box stays blank, nothing is priced at 0, and no sale is written until the
// operator gives a discount.
TEST_F(CounterTest, AMemberWithoutADiscountLeavesTheBoxBlankAndNothingIsSoldAtZero) {
    // Turns off the setting 需要密码, so no password step stands between the save click and the
    // discount check.
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    shop.settings->save();
    shop.write(QStringLiteral(
        "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"卡内金额\", "
        "\"折扣\") VALUES ('N1', '赵六', '135', 100, NULL), ('N2', '钱七', '136', 100, '')"));
    open();
    // Two towels at 12.5 give 25 before any member is chosen.
    grid()->setCell(0, 1, QStringLiteral("6901"));
    go(0, 1);
    gridEnter();
    grid()->setCell(0, 6, QStringLiteral("2"));
    gridEnter();
    ASSERT_EQ(text("Edit8"), QStringLiteral("25"));

    find("Edit3")->setFocus();
    QTest::keyClicks(find("Edit3"), QStringLiteral("N1"));
    enterIn(find("Edit3"));
    EXPECT_EQ(text("Edit4"), QStringLiteral("赵六"));
    // A NULL discount leaves the box blank and the total stays 25 rather than being priced at 0.
    EXPECT_EQ(discount(), QString());
    EXPECT_EQ(text("Edit8"), QStringLiteral("25"));

    find("Edit16")->setFocus();
    QTest::keyClicks(find("Edit16"), QStringLiteral("136"));
    auto* members = find<FooterGrid>("DBGridEh5");
    ASSERT_EQ(members->rowCount(), 1);
    // The member search by phone 136 finds N2, whose stored discount is an empty string.
    enterIn(members->view());
    EXPECT_EQ(text("Edit3"), QStringLiteral("N2"));
    EXPECT_EQ(discount(), QString());
    EXPECT_EQ(text("Edit8"), QStringLiteral("25"));

    // Saving with a blank discount is refused: focus goes to the discount box, no card record is
    // written and the stock stays at 9.
    find<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("请您填写正确的折扣！")});
    EXPECT_EQ(focused(), find<QComboBox>("ComboBox2"));
    EXPECT_EQ(shop.count(QStringLiteral("会员刷卡记录")), 0);
    EXPECT_EQ(shop.goods("6901", "数量").toDouble(), 9);
}

TEST_F(CounterTest, CodeEnterFillsTheLineAndLeavingItTotalsIt) {
    open();
    grid()->setCell(0, 1, QStringLiteral("nope"));
    gridEnter();
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("库存中无此商品编号(条形码)！")});
    EXPECT_EQ(grid()->cell(0, 1), QString());
    EXPECT_EQ(grid()->currentColumn(), 1);

    // Spaces around the code are trimmed before the lookup.
    grid()->setCell(0, 1, QStringLiteral(" 6901 "));
    gridEnter();
    EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("毛巾"));
    EXPECT_EQ(grid()->cell(0, 3), QStringLiteral("条"));
    // Column 4 shows the stock, 9, and column 5 the price; the cursor moves on to the quantity in
    // column 6.
    EXPECT_EQ(grid()->cell(0, 4), QStringLiteral("9"));
    EXPECT_EQ(grid()->cell(0, 5), QStringLiteral("12.5"));
    EXPECT_EQ(grid()->cell(0, 6), QString());
    EXPECT_EQ(grid()->currentColumn(), 6);

    grid()->setCell(0, 6, QStringLiteral("2"));
    // 2 × 12.5 = 25 lands in the line's amount, the total Edit1 and, at discount 10, the
    // discounted total Edit8.
    gridEnter();  // on to 金额: the line is left behind once
    EXPECT_EQ(grid()->currentColumn(), 7);
    EXPECT_EQ(grid()->cell(0, 7), QStringLiteral("25"));
    EXPECT_EQ(text("Edit1"), QStringLiteral("25"));
    EXPECT_EQ(text("Edit8"), QStringLiteral("25"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("8.33"));
    gridEnter();
    gridEnter();  // column 8 goes on to the next line
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), 1);

    // A price that is no number: the plain box, the cursor stays, the totals too.
    shop.prompt.clear();
    // Going to another line totals the line being left; a price that is no number shows the box
    // and keeps the cursor on row 1.
    go(1, 5);
    grid()->setCell(1, 5, QStringLiteral("abc"));
    grid()->setCell(1, 6, QStringLiteral("1"));
    go(2, 5);
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("“abc”不是有效的数字！")});
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(text("Edit1"), QStringLiteral("25"));

    // An amount on another line that is no number: the line left keeps its 金额 too.
    shop.prompt.clear();
    grid()->setCell(1, 5, QStringLiteral("2"));
    // Row 1 is now valid, but totalling meets row 0's amount "x", so the box names it, row 1's
    // amount stays empty and Edit1 keeps 25.
    grid()->setCell(0, 7, QStringLiteral("x"));
    go(2, 5);
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("“x”不是有效的数字！")});
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->cell(1, 7), QString());
    EXPECT_EQ(text("Edit1"), QStringLiteral("25"));
}

TEST_F(CounterTest, AScannedCodeFillsItsLineAndAnUnlistedOneIsRefusedOnce) {
    open();
    // The grid has focus with no editor open, so the first typed key opens the code cell's editor.
    startAt(0, 1);
    type("6901");
    ASSERT_NE(openEditor(), nullptr);  // the first key opened the cell's editor
    press(Qt::Key_Return);
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("6901"));
    EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("毛巾"));
    EXPECT_EQ(grid()->cell(0, 5), QStringLiteral("12.5"));
    EXPECT_EQ(current(), std::make_pair(0, 6));

    // Enter in the open quantity editor takes the quantity and moves one column.
    type("2");
    press(Qt::Key_Return);
    EXPECT_EQ(grid()->cell(0, 6), QStringLiteral("2"));
    EXPECT_EQ(current(), std::make_pair(0, 7));
    EXPECT_EQ(grid()->cell(0, 7), QStringLiteral("25"));

    // A code typed over the line's own that is not listed: one box, the code emptied,
    // the rest of the line kept and the cursor left on the code for the correction.
    startAt(0, 1);
    type("9999");
    press(Qt::Key_Return);
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("库存中无此商品编号(条形码)！")});
    EXPECT_EQ(grid()->cell(0, 1), QString());
    EXPECT_EQ(grid()->cell(0, 6), QStringLiteral("2"));
    EXPECT_EQ(current(), std::make_pair(0, 1));
    shop.prompt.clear();
    type("7702");
    press(Qt::Key_Return);
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
    EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("鞋油"));
    EXPECT_EQ(grid()->cell(0, 6), QStringLiteral("2"));
    EXPECT_EQ(current(), std::make_pair(0, 6));
}

// A scanner types a code's digits and Enter a few milliseconds apart, the program's
// event loop running between them: after a refused code, whose box the operator closes
// with Enter, and after a click on the code cell (the cursor's own or another), each
// code fills its line whole, twenty times.
TEST_F(CounterTest, AScannerKeepsEveryDigitAfterARefusalAndAfterAClick) {
    shop.addGoods("6901234567892", "洗衣液", "瓶", 10, 25, 50);
    shop.addGoods("6901234567885", "柔顺剂", "瓶", 8, 18, 50);
    open();
    // Messages are shown as real boxes on the form, so a modal box runs its own event loop while
    // the scanner's keys are still arriving.
    WidgetPrompt screen(form.get());
    shop.prompt.showMessagesOn(&screen);
    int boxes = 0;
    // Every 30 ms the timer presses Return in any visible modal box, standing in for the operator
    // closing it.
    QTimer operatorAtTheBox;
    QObject::connect(&operatorAtTheBox, &QTimer::timeout, [&boxes] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++boxes;
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    operatorAtTheBox.start(30);
    // QTest::keyClick's delay argument spaces the keys msPerKey apart, letting the event loop run
    // between them.
    const auto scan = [this](const char* code, int msPerKey) {
        for (const char* key = code; *key; ++key)
            QTest::keyClick(form->windowHandle(), *key, Qt::NoModifier, msPerKey);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return, Qt::NoModifier, msPerKey);
    };
    const auto expectLine = [this](int row, const char* code, const char* name) {
        EXPECT_TRUE(shop.prompt.texts().isEmpty()) << shop.prompt.texts().join(' ').toStdString();
        EXPECT_EQ(grid()->cell(row, 1), QString::fromLatin1(code));
        EXPECT_EQ(grid()->cell(row, 2), QString::fromUtf8(name));
        EXPECT_EQ(current(), std::make_pair(row, 6));
        shop.prompt.clear();
    };
    for (const int msPerKey : {10, 60}) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            SCOPED_TRACE(testing::Message() << msPerKey << " ms a key, try " << attempt);
            // Rows 0–9 serve the 10 ms pass and rows 10–19 the 60 ms pass, so each attempt starts
            // on an empty line.
            const int row = (msPerKey == 10 ? 0 : 10) + attempt;
            clickCell(row, 1);
            scan("6909999999999", msPerKey);
            EXPECT_EQ(shop.prompt.texts(),
                      QStringList{QStringLiteral("库存中无此商品编号(条形码)！")});
            EXPECT_EQ(current(), std::make_pair(row, 1));
            // One refusal box per attempt: after attempt k of the 10 ms pass k + 1 boxes have
            // closed, and after attempt k of the 60 ms pass 10 + k + 1.
            EXPECT_EQ(boxes, attempt + (msPerKey == 10 ? 1 : 11));
            shop.prompt.clear();
            scan("6901234567892", msPerKey);
            expectLine(row, "6901234567892", "洗衣液");
            clickCell(row, 1);  // from the quantity back onto the code
            scan("6901234567885", msPerKey);
            expectLine(row, "6901234567885", "柔顺剂");
            // Two clicks 20 ms apart on the cursor's own cell check that a repeated click loses no
            // digit either.
            clickCell(row, 1);
            QTest::qWait(20);
            clickCell(row, 1);  // the cursor's own cell, clicked again
            scan("6901234567892", msPerKey);
            expectLine(row, "6901234567892", "洗衣液");
        }
    }
}

TEST_F(CounterTest, LeavingAnOpenEditorForAnotherCellKeepsTheTextAndIsNoEnter) {
    open();
    startAt(0, 1);
    type("6901");
    // The click leaves the code editor without Enter: the text stays but no lookup runs, so no
    // name is filled.
    clickCell(1, 3);  // a click onto another line
    EXPECT_EQ(current(), std::make_pair(1, 3));
    startAt(1, 1);
    type("nope");
    press(Qt::Key_Down);  // an arrow onto the next line
    EXPECT_EQ(current(), std::make_pair(2, 1));
    startAt(2, 5);
    type("3");
    press(Qt::Key_Tab);  // on along the line
    EXPECT_EQ(current(), std::make_pair(2, 6));
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
    EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("6901"));
    EXPECT_EQ(grid()->cell(1, 1), QStringLiteral("nope"));
    EXPECT_EQ(grid()->cell(2, 5), QStringLiteral("3"));
    // None of the three exits (click, Down arrow, Tab) looked anything up, so every name cell
    // stays empty.
    for (int row : {0, 1, 2}) EXPECT_EQ(grid()->cell(row, 2), QString()) << row;
}

TEST_F(CounterTest, EnterInAnOpenSalespersonListTakesTheChoiceAndGoesToTheNextLine) {
    open();
    startAt(0, 8);
    // F2 opens the salesperson cell's editor, a combo box.
    press(Qt::Key_F2);
    ASSERT_NE(qobject_cast<QComboBox*>(openEditor()), nullptr);
    press(Qt::Key_Down);
    // Return in the open list commits the choice and moves to the next line's code without
    // treating that Return as Enter on the empty code.
    press(Qt::Key_Return);
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_FALSE(grid()->cell(0, 8).isEmpty());
    EXPECT_EQ(current(), std::make_pair(1, 1));
    EXPECT_TRUE(shop.prompt.texts().isEmpty());  // no Enter on the next line's empty code
}

TEST_F(CounterTest, TheDiscountRecomputesTheDiscountedTotal) {
    open();
    // An amount of 100 on row 0 with the cursor moved away gives the totals a known base.
    grid()->setCell(0, 7, QStringLiteral("100"));
    go(1, 1);
    auto* discounts = find<QComboBox>("ComboBox2");
    // 100 at 8.5 gives 85; the discount applies as soon as the edit text changes.
    discounts->setEditText(QStringLiteral("8.5"));
    EXPECT_EQ(text("Edit8"), QStringLiteral("85"));
    discounts->setEditText(QStringLiteral("折"));  // no number: kept, no box
    EXPECT_EQ(text("Edit8"), QStringLiteral("85"));
    // setCurrentIndex does not emit activated, so the test emits it as a user's pick would; index
    // 0 is 10, restoring 100 and 100 / 3 = 33.33.
    discounts->setCurrentIndex(0);
    emit discounts->activated(0);
    EXPECT_EQ(text("Edit8"), QStringLiteral("100"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("33.33"));
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
}

TEST_F(CounterTest, ThePickerFillsTheCurrentLineFromAClickOnAName) {
    open();
    // The partial name 巾 is the picker's first filter, so the picker opens on one matching goods.
    grid()->setCell(0, 2, QStringLiteral("巾"));
    go(0, 2);
    const QRect cell = grid()->visualRect(grid()->model()->index(0, 2));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(find<QGroupBox>("GroupBox1")->isVisible());
    auto* goods = find<FooterGrid>("DBGridEh1");
    EXPECT_EQ(goods->rowCount(), 1);
    find("Edit11")->setText(QStringLiteral("鞋"));
    EXPECT_EQ(goods->rowCount(), 1);
    // Clearing the filter lists both goods; 鞋 narrows it back to 7702.
    find("Edit11")->setText(QString());
    EXPECT_EQ(goods->rowCount(), 2);
    find("Edit11")->setText(QStringLiteral("鞋"));
    ASSERT_EQ(goods->rowCount(), 1);
    // Activating the row fills code, name and price 5, moves to the quantity in column 6 and hides
    // the picker.
    emit goods->rowActivated();
    EXPECT_EQ(grid()->cell(0, 1), QStringLiteral("7702"));
    EXPECT_EQ(grid()->cell(0, 2), QStringLiteral("鞋油"));
    EXPECT_EQ(grid()->cell(0, 5), QStringLiteral("5"));
    EXPECT_EQ(grid()->currentColumn(), 6);
    EXPECT_FALSE(find<QGroupBox>("GroupBox1")->isVisible());
}

TEST_F(CounterTest, AMemberPickedFromTheSearchThenAWalkInCustomer) {
    open();
    grid()->setCell(0, 7, QStringLiteral("50"));
    go(1, 1);
    find("Edit16")->setFocus();
    // The phone prefix 1380000 matches M1 only; its discount 8 turns the amount 50 into 40.
    find("Edit16")->setText(QStringLiteral("1380000"));
    auto* members = find<FooterGrid>("DBGridEh5");
    ASSERT_TRUE(find<QGroupBox>("GroupBox9")->isVisible());
    ASSERT_EQ(members->rowCount(), 1);
    enterIn(members->view());
    EXPECT_EQ(text("Edit3"), QStringLiteral("M1"));
    EXPECT_EQ(text("Edit4"), QStringLiteral("王芳"));
    EXPECT_EQ(discount(), QStringLiteral("8"));
    EXPECT_EQ(text("Edit8"), QStringLiteral("40"));
    EXPECT_FALSE(find<QGroupBox>("GroupBox9")->isVisible());

    // Switching to walk-in clears the card, restores discount 10 and so 50, disables the member
    // group and swaps the search groups, keeping the line.
    chooseType(1);
    EXPECT_EQ(text("Edit3"), QString());
    EXPECT_EQ(discount(), QStringLiteral("10"));
    EXPECT_EQ(text("Edit8"), QStringLiteral("50"));
    EXPECT_FALSE(find<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_TRUE(find<QGroupBox>("GroupBox19")->isVisible());
    EXPECT_FALSE(find<QGroupBox>("GroupBox8")->isVisible());
    EXPECT_EQ(grid()->cell(0, 7), QStringLiteral("50"));

    find("Edit19")->setFocus();
    // A single space lists all walk-ins, with 张三/139 once and 王五/136.
    find("Edit19")->setText(QStringLiteral(" "));
    auto* walkIns = find<FooterGrid>("DBGridEh3");
    EXPECT_EQ(walkIns->rowCount(), 2);  // each pair once
    find("Edit19")->setText(QStringLiteral("139"));
    ASSERT_EQ(walkIns->rowCount(), 1);
    emit walkIns->rowActivated();
    EXPECT_EQ(text("Edit4"), QStringLiteral("张三"));
    EXPECT_EQ(text("Edit6"), QStringLiteral("139"));
    EXPECT_EQ(find<RadioGroup>("RzRadioGroup1")->itemIndex(), 1);
    EXPECT_FALSE(find<QGroupBox>("GroupBox20")->isVisible());
}

TEST_F(CounterTest, ASearchBoxIsEmptiedWhenEnteredFromTheFormNotWhenTheWindowComesBack) {
    open();
    // A second shown window takes the activation away and gives it back, as a message box would.
    QWidget elsewhere;  // a message box or another window
    elsewhere.show();
    for (const char* box : {"Edit16", "Edit19"}) {
        SCOPED_TRACE(box);
        chooseType(box == std::string("Edit16") ? 0 : 1);
        QTest::mouseClick(find(box), Qt::LeftButton);
        ASSERT_EQ(focused(), find(box));
        // Typed keys reach the clicked search box, which got focus from the click.
        type("13");
        QApplication::setActiveWindow(&elsewhere);
        QApplication::setActiveWindow(form.get());
        ASSERT_EQ(focused(), find(box));
        EXPECT_EQ(text(box), QStringLiteral("13"));
        grid()->setFocus();
        // Entering the box again from the grid empties it, while coming back to the window did
        // not.
        QTest::mouseClick(find(box), Qt::LeftButton);
        EXPECT_EQ(text(box), QString());
    }
}

TEST_F(CounterTest, TheSalespersonColumnOffersOnlyTheListedNamesReadAtEachOpening) {
    open();
    // Opens the salesperson editor on row 0 and collects its choices, then picks 小李 and commits.
    const auto names = [this] {
        grid()->setCurrentCell(0, 8);
        editCell(0, 8);
        auto* box = grid()->viewport()->findChild<QComboBox*>();
        EXPECT_NE(box, nullptr);
        QStringList items;
        if (!box) return items;
        EXPECT_FALSE(box->isEditable());
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        box->setCurrentIndex(box->findText(QStringLiteral("小李")));
        grid()->commitEditor();
        // The closed editor is only deleted later, so posted deferred deletes run now; otherwise
        // the next findChild could return the old combo.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return items;
    };
    EXPECT_EQ(names(), (QStringList{QStringLiteral("小李"), QStringLiteral("小王")}));
    EXPECT_EQ(grid()->cell(0, 8), QStringLiteral("小李"));
    shop.write(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES ('阿明')"));
    // The newly inserted salesperson shows on the next opening, so the list is read from the table
    // each time.
    EXPECT_EQ(names().size(), 3);
}

TEST_F(CounterTest, ACounterLeftOpenOverMidnightDatesTheSaleWithTheDayOfTheSave) {
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    shop.settings->save();
    // The sale asks the print question inside its transaction; the prompt is told to allow that
    // one question there.
    shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    shop.session.logIn(QStringLiteral("0002"), QString());
    // Opened at 21:30 on the 12th, then the clock moves to 8:15 on the 13th before the sale.
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    open();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    find("Edit3")->setText(QStringLiteral("M1"));
    enterIn(find("Edit3"));
    grid()->setCell(0, 1, QStringLiteral("6901"));
    go(0, 1);
    gridEnter();
    grid()->setCell(0, 6, QStringLiteral("1"));
    shop.prompt.answerCancel();
    find<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT group_concat(DISTINCT \"日期\") FROM "
                                         "\"商品销售记录\" WHERE \"商品编号\" = '6901'"))
                  .toString(),
              QStringLiteral("2026-12-13"));
    // Both the stored sale date and the date picker take the day of the save, the 13th.
    EXPECT_EQ(find<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 13));
}

TEST_F(CounterTest, SaveTakesTheOpenCellAndClearsForTheNextCustomer) {
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    shop.settings->save();
    shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    open();
    find("Edit3")->setText(QStringLiteral("M1"));
    enterIn(find("Edit3"));
    grid()->setCell(0, 1, QStringLiteral("6901"));
    go(0, 1);
    gridEnter();
    // The quantity is still in its editor when "保存" is pressed.
    editCell(0, 6);
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("4"));
    // Declines the print question that follows a successful sale.
    shop.prompt.answerCancel();
    find<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(
        shop.prompt.texts(),
        QStringList{QStringLiteral("商品销售成功！打印小票吗?\"确定\"打印；\"取消\"不打印！")});
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\" WHERE "
                                         "\"会员卡号\" = 'M1'"))
                  .toDouble(),
              60);
    // The stock goes from 9 to 9 − 4 = 5, so the editor's 4 was taken.
    EXPECT_EQ(shop.goods("6901", "数量").toDouble(), 5);
    // After the sale the lines, card, totals and discount are cleared for the next customer.
    EXPECT_EQ(grid()->cell(0, 1), QString());
    EXPECT_EQ(text("Edit3"), QString());
    EXPECT_EQ(text("Edit8"), QStringLiteral("0"));
    EXPECT_EQ(discount(), QStringLiteral("10"));
    EXPECT_FALSE(find<QLabel>("Label2")->isVisible());
}

}  // namespace

namespace {

// A sale of thirteen lines entered by keyboard, then the next customer's one line: the
// clearing puts the cursor back on the first line's code, so the next sale is not
// refused as empty.
TEST_F(CounterTest, AfterALongSaleTheNextOneStartsOnTheFirstLine) {
    shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
    shop.settings->save();
    // 1000 on the card covers both sales: the 13 lines come to 7 × 12.5 + 6 × 5 = 117.5, or 94 at
    // discount 8, and the next line adds 10.
    shop.write(
        QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 1000 WHERE \"会员卡号\" = 'M1'"));
    shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    open();
    auto sell = [this](int lines) {
        find("Edit3")->setText(QStringLiteral("M1"));
        enterIn(find("Edit3"));
        grid()->setFocus();
        for (int line = 0; line < lines; ++line) {
            // Codes alternate between the two goods; Return takes the code and moves to the
            // quantity.
            type(line % 2 == 0 ? "6901" : "7702");
            press(Qt::Key_Return);
            type("1");
            // Three Returns go from quantity to amount, then to salesperson, then to the next
            // line's code.
            for (int i = 0; i < 3; ++i) press(Qt::Key_Return);
        }
        shop.prompt.clear();
        shop.prompt.answerCancel();
        find<QPushButton>("BitBtn1")->click();
        shop.prompt.expectAllAnswered();
        EXPECT_EQ(
            shop.prompt.texts(),
            QStringList{QStringLiteral("商品销售成功！打印小票吗?\"确定\"打印；\"取消\"不打印！")});
    };
    sell(13);
    EXPECT_EQ(current(), std::pair(0, 1));
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT count(*) FROM \"商品销售记录\" WHERE "
                                              "\"会员卡号\" = 'M1'")),
              13);
    sell(1);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT count(*) FROM \"商品销售记录\" WHERE "
                                              "\"会员卡号\" = 'M1'")),
              14);
    EXPECT_EQ(current(), std::pair(0, 1));
}

}  // namespace
