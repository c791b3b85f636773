/*
 * Widget tests for three goods list windows (the sales-record query, the intake-record query and
 * the goods stock list), each built over a RecordsShop fixture whose context hands the window the
 * shared database, clock, session and scripted prompt. Each test seeds goods and records,
 * constructs a window over shop.context, shows it, finds its controls by object name and drives
 * them. It then checks grid rows, footer sums, the profit box and the texts the prompt recorded.
 * Prompt answers are queued before the action that asks, for example three answerOk calls before a
 * delete or answerFileCancel before an export.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "goods/records/peijianrukuchaxunfrm.h"
#include "goods/records/peijianxiaoshouchaxunfrm.h"
#include "goods/salesrecordsfixture.h"
#include "goods/stock/goodsdialogs.h"
#include "goods/stock/peijiankucunfrm.h"
#include "platform/db/boundquerymodel.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"

namespace {

// Finds a child by object name; when none exists it records a non-fatal failure carrying the name
// and returns nullptr, so the test goes on and reports every missing control.
template <class T>
T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget& form, const char* button) { child<QPushButton>(form, button)->click(); }

// Collects the combo's entries in index order, including the leading "全部…" entry the windows put
// first.
QStringList items(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

// Skips blank footer cells, so the result holds only the filled sums in column order, e.g. {"合计",
// "4", "21", "35", "31"} for the sales list.
QStringList footer(FooterGrid* grid) {
    QStringList out;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        if (!grid->footerText(i).isEmpty()) out << grid->footerText(i);
    return out;
}

// Three sale lines: a member's discounted line and two walk-in lines.
struct SalesWindowTest : ::testing::Test {
    RecordsShop shop;
    // Built by open() rather than in the constructor, so each test can change the shop before the
    // window reads it.
    std::unique_ptr<Tpeijianxiaoshouchaxun> window;
    // Each SaleLine leaves unset fields at the fixture's defaults. Line a is the member's line:
    // quantity 2, discount "8", 16 after the discount.
    SalesWindowTest() {
        shop.addGoods("G1", "毛巾", "条", 6, 10, 5);
        shop.addMember(QStringLiteral("M1"), QStringLiteral("王芳"), 100, 10);
        SaleLine a;
        a.card = QStringLiteral("M1");
        a.customer = QStringLiteral("王芳");
        a.payer = QStringLiteral("会员");
        a.quantity = 2;
        a.discount = QStringLiteral("8");
        a.discounted = 16;
        shop.addSale(a);
        // A second date, code and name, so the goods and customer combos get two and three names.
        SaleLine b;
        b.date = QStringLiteral("2026-12-02");
        b.code = QStringLiteral("G2");
        b.name = QStringLiteral("鞋油");
        b.customer = QStringLiteral("李四");
        b.price = 5;
        b.cost = 3;
        b.discounted = 5;
        shop.addSale(b);
        // Only the customer differs from the defaults, giving the third customer name.
        SaleLine c;
        c.customer = QStringLiteral("张三");
        shop.addSale(c);
    }
    void open() {
        window = std::make_unique<Tpeijianxiaoshouchaxun>(*shop.context);
        window->show();
    }
    // The profit box, Edit1, which the assertions compare as formatted text.
    QString profit() { return child<QLineEdit>(*window, "Edit1")->text(); }
};

TEST_F(SalesWindowTest, OpensResetWithEveryLineAndFiltersByTheControls) {
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("商品销售记录查询"));
    QTableView* view = window->grid()->view();
    EXPECT_EQ(view->objectName(), QStringLiteral("DBGridEh1"));
    QStringList titles;
    // Walks columns in visual order through the header's logicalIndex, so the expected titles
    // follow what the user sees and hidden columns are left out.
    for (int visual = 0; visual < view->model()->columnCount(); ++visual) {
        const int i = view->horizontalHeader()->logicalIndex(visual);
        if (!view->isColumnHidden(i))
            titles << view->model()->headerData(i, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles,
              (QStringList{"会员卡号", "顾客姓名", "联系电话", "商品编号(条形码)", "商品名称",
                           "单位", "进价", "售价", "数量", "总进价", "总售价", "折扣", "折后金额",
                           "业务员", "日期", "时间", "经手人", "积分", "录入时间"}));
    EXPECT_EQ(window->grid()->rowCount(), 3);
    // The footer holds sums over every listed line: 4 in 数量, 21 in 总进价, 35 in 总售价 and 31 in 折后金额,
    // the last being 16 + 5 + the third line's amount.
    EXPECT_EQ(footer(window->grid()), (QStringList{"合计", "4", "21", "35", "31"}));
    EXPECT_EQ(profit(), QStringLiteral("14"));  // 35 - 21, before the member's discount
    auto* goods = child<QComboBox>(*window, "ComboBox1");
    auto* customers = child<QComboBox>(*window, "ComboBox2");
    EXPECT_EQ(items(goods), (QStringList{"全部商品名称", "毛巾", "鞋油"}));
    EXPECT_EQ(items(customers), (QStringList{"全部顾客姓名", "张三", "李四", "王芳"}));
    EXPECT_TRUE(child<QCheckBox>(*window, "CheckBox1")->isChecked());
    EXPECT_EQ(child<QDateEdit>(*window, "DateTimePicker1")->date(), shop.clock.today());
    EXPECT_EQ(child<QDateEdit>(*window, "DateTimePicker2")->date(), shop.clock.today());
    auto* payment = child<RadioGroup>(*window, "RadioGroup1");
    EXPECT_EQ(payment->itemIndex(), 0);

    // Each filter change takes effect only on the query button BitBtn4, so every change here is
    // followed by a click.
    payment->setItemIndex(1);  // 现金
    click(*window, "BitBtn4");
    EXPECT_EQ(window->grid()->rowCount(), 2);
    EXPECT_EQ(profit(), QStringLiteral("6"));
    // The spaces around the name still match one row, so the customer text is trimmed before it
    // filters.
    customers->lineEdit()->setText(QStringLiteral(" 李四 "));
    click(*window, "BitBtn4");
    EXPECT_EQ(window->grid()->rowCount(), 1);
    EXPECT_EQ(profit(), QStringLiteral("2"));
    // With the same payment and customer filters, unchecking CheckBox1 leaves no row.
    child<QCheckBox>(*window, "CheckBox1")->setChecked(false);
    click(*window, "BitBtn4");
    EXPECT_EQ(window->grid()->rowCount(), 0);
    EXPECT_EQ(profit(), QStringLiteral("0"));

    // Shown again, it starts over.
    window->hide();
    // Showing the window again resets every filter and re-queries, which brings back all three
    // rows.
    window->show();
    EXPECT_EQ(payment->itemIndex(), 0);
    EXPECT_EQ(customers->currentText(), QStringLiteral("全部顾客姓名"));
    EXPECT_TRUE(child<QCheckBox>(*window, "CheckBox1")->isChecked());
    EXPECT_EQ(window->grid()->rowCount(), 3);
}

TEST_F(SalesWindowTest, TheContextMenuReturnsTheCurrentLineAndTheListIsQueriedAgain) {
    open();
    // Index 2 of the payment group leaves only the member's line.
    child<RadioGroup>(*window, "RadioGroup1")->setItemIndex(2);  // 会员卡
    click(*window, "BitBtn4");
    ASSERT_EQ(window->grid()->rowCount(), 1);
    // The return asks and informs through the prompt, so three OK answers are queued before the
    // action triggers.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    child<QAction>(*window, "N1")->trigger();
    EXPECT_EQ(shop.prompt.texts().last(),
              QStringLiteral("商品销售记录删除成功！会员的钱已经回到会员卡里，"
                             "散客的钱已经从收款记录里扣除！"));
    EXPECT_EQ(window->grid()->rowCount(), 0);
    EXPECT_EQ(profit(), QStringLiteral("0"));
    // The card goes from 100 to 116, so the member gets back the line's discounted 16.
    EXPECT_EQ(shop.member(QStringLiteral("M1"), QStringLiteral("卡内金额")).toDouble(), 116);
}

// After a return the line that took the returned one's place is current (the new
// last line after the last), the sums and profit follow, and the list keeps the
// filters it was queried with.
TEST_F(SalesWindowTest, AReturnLeavesTheNextLineCurrent) {
    open();
    FooterGrid* grid = window->grid();
    ASSERT_EQ(grid->rowCount(), 3);
    // Queues three OK answers, clicks the return button and checks that the window used all of
    // them.
    auto returnCurrent = [this] {
        for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
        click(*window, "BitBtn2");
        shop.prompt.expectAllAnswered();
    };
    // The row ids are read before the return so the shifted rows can be matched afterwards by id,
    // not by position.
    const QVariant second = grid->value(1, QStringLiteral("id"));
    const QVariant third = grid->value(2, QStringLiteral("id"));
    ASSERT_TRUE(grid->setCurrentRow(0));
    // A filter changed without a query changes nothing the return shows.
    child<RadioGroup>(*window, "RadioGroup1")->setItemIndex(2);
    returnCurrent();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentValue(QStringLiteral("id")), second);
    EXPECT_EQ(grid->value(1, QStringLiteral("id")), third);

    // Row 1 is now the last row; after its return the new last row, row 0, becomes current.
    ASSERT_TRUE(grid->setCurrentRow(1));
    returnCurrent();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentValue(QStringLiteral("id")), second);
    EXPECT_EQ(footer(grid).size(), 5);
    // The profit box follows the one remaining line: its 总售价 minus 总进价, formatted by DecimalText.
    EXPECT_EQ(profit(),
              DecimalText::format(grid->currentValue(QStringLiteral("总售价")).toDouble() -
                                  grid->currentValue(QStringLiteral("总进价")).toDouble()));
}

TEST_F(SalesWindowTest, ExportsAreTheAdministratorsWithTheirPreset) {
    open();
    // Cancelling the file dialog records the suggested file name without writing a file.
    shop.prompt.answerFileCancel();
    click(*window, "BitBtn3");
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs[0].fileName, QStringLiteral("商品销售历史记录"));

    // Logging in as 0002 makes both the export button and a double-click on the grid show the
    // administrator refusal, and no file dialog opens.
    shop.session.logIn(QStringLiteral("0002"), QString());
    shop.prompt.clear();
    click(*window, "BitBtn3");
    QTableView* view = window->grid()->view();
    // A double-click on the grid is refused like the export button.
    emit view->doubleClicked(view->model()->index(0, 0));
    const QString refusal =
        QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");
    EXPECT_EQ(shop.prompt.texts(), (QStringList{refusal, refusal}));
    EXPECT_TRUE(shop.prompt.fileDialogs.isEmpty());
}

TEST(IntakeWindow, ListsFiltersDeletesAndExportsAsTheAdministratorMay) {
    RecordsShop shop;
    // Cost 6, price 10, stock 3; the three intakes of 5, 2 and 4 give the footer 11, 11 × 6 = 66
    // and 11 × 10 = 110.
    shop.addGoods("G1", "毛巾", "条", 6, 10, 3);
    shop.addIntake(QStringLiteral("G1"), 5, QStringLiteral("2026-12-01"));
    shop.addIntake(QStringLiteral("G1"), 2, QStringLiteral("2026-12-02"));
    shop.addIntake(QStringLiteral("G2"), 4, QStringLiteral("2026-12-03"));
    // Renames G2's intake row so the goods combo offers two names.
    shop.write(
        QStringLiteral("UPDATE \"商品入库记录\" SET \"商品名称\" = '鞋油' "
                       "WHERE \"商品编号\" = 'G2'"));
    Tpeijianrukuchaxun window(*shop.context);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("商品入库记录查询"));
    FooterGrid* grid = window.grid();
    EXPECT_EQ(grid->model()->columnCount(), 12);  // the 11 shown and the id
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(footer(grid), (QStringList{"合计", "11", "66", "110"}));
    auto* goods = child<QComboBox>(window, "ComboBox1");
    EXPECT_EQ(items(goods), (QStringList{"全部商品名称", "毛巾", "鞋油"}));
    EXPECT_TRUE(child<QCheckBox>(window, "CheckBox1")->isChecked());

    // Index 1 is 毛巾, which keeps G1's two intakes.
    goods->setCurrentIndex(1);
    click(window, "BitBtn4");
    ASSERT_EQ(grid->rowCount(), 2);
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    click(window, "BitBtn2");  // the first intake, of 5
    // Deleting the intake of 5 takes it back off the stock: 3 − 5 = −2.
    EXPECT_EQ(shop.goods("G1", "数量").toDouble(), -2);
    EXPECT_EQ(grid->rowCount(), 1);
    // The remaining intake of 2 sums to 2, 2 × 6 = 12 and 2 × 10 = 20.
    EXPECT_EQ(footer(grid), (QStringList{"合计", "2", "12", "20"}));

    // As 0002 the context-menu delete, the export button and the double-click are all refused, and
    // the row stays.
    shop.session.logIn(QStringLiteral("0002"), QString());
    shop.prompt.clear();
    child<QAction>(window, "N1")->trigger();
    click(window, "BitBtn3");
    emit grid->view()->doubleClicked(grid->view()->model()->index(0, 0));
    const QString exportRefusal =
        QStringLiteral("只有系统管理员有导出数据的权限！请用系统管理员身份登陆后进行操作！");
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{"只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！",
                           exportRefusal, exportRefusal}));
    EXPECT_EQ(grid->rowCount(), 1);

    // Back as 0001 the export reaches the file dialog, with the intake window's own suggested
    // name.
    shop.session.logIn(QStringLiteral("0001"), QString());
    shop.prompt.answerFileCancel();
    click(window, "BitBtn3");
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs[0].fileName, QStringLiteral("商品入库历史记录"));
}

// Deleting one record after another from the keyboard: Enter on "删除入库记录" with the
// row the list marks. The row that takes the deleted one's place, or the new last row,
// is marked next; with no row left the button asks nothing.
TEST(IntakeWindow, DeletesRowAfterRowFromTheKeyboard) {
    RecordsShop shop;
    shop.addGoods("G1", "毛巾", "条", 6, 10, 20);
    shop.addIntake(QStringLiteral("G1"), 5, QStringLiteral("2026-12-01"));
    shop.addIntake(QStringLiteral("G1"), 2, QStringLiteral("2026-12-02"));
    shop.addIntake(QStringLiteral("G1"), 4, QStringLiteral("2026-12-03"));
    Tpeijianrukuchaxun window(*shop.context);
    window.show();
    // The window must be active before the key clicks, or QTest::keyClick on the focus widget
    // would reach nothing.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    FooterGrid* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    auto* remove = child<QPushButton>(window, "BitBtn2");
    auto deleteByKeyboard = [&] {
        shop.prompt.clear();
        // Focus goes to the delete button first, so Return acts on it as a keyboard user's Enter
        // would.
        remove->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const QString done = QStringLiteral("商品入库记录删除成功！该商品库存相应改动成功！");

    // The middle row: the row after it takes its place.
    grid->setCurrentRow(1);
    double stock = 20;
    // Traced from stock 20: deleting row 1 (quantity 2) leaves two rows with row 1 current,
    // deleting row 1 (4) leaves row 0 current, and deleting row 0 (5) empties the list, leaving 20
    // − 2 − 4 − 5 = 9.
    for (const int expectedCurrent : {1, 0, 0}) {
        SCOPED_TRACE(expectedCurrent);
        const double quantity = grid->currentValue(QStringLiteral("数量")).toDouble();
        const int rows = grid->rowCount();
        for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
        deleteByKeyboard();
        // The prompt was cleared before the delete, so four texts are the three answered questions
        // followed by the success message.
        ASSERT_EQ(shop.prompt.texts().size(), 4);
        EXPECT_EQ(shop.prompt.texts().last(), done);
        stock -= quantity;
        EXPECT_EQ(shop.goods("G1", "数量").toDouble(), stock);
        ASSERT_EQ(grid->rowCount(), rows - 1);
        if (grid->rowCount() > 0) {
            EXPECT_EQ(grid->currentRow(), expectedCurrent);
        }
    }
    EXPECT_EQ(stock, 9);
    EXPECT_FALSE(grid->hasCurrentRow());

    // Nothing left to delete: no question, no message.
    deleteByKeyboard();
    EXPECT_EQ(shop.prompt.texts(), QStringList());
}

}  // namespace

namespace {

// The three goods lists over one goods whose name is longer than any window is wide:
// the code, number and date columns show their whole cells and headings, and the
// name is the column that gives way. The intake records' columns fill the grid's width.
TEST(GoodsLists, ShowWholeCodesNumbersAndDatesAndTheNameGivesWay) {
    RecordsShop shop;
    // The long code and the four-times-repeated name make the code and name columns the widest
    // contents.
    const QString code = QStringLiteral("6901234567892");
    const QString name = QStringLiteral("特大号加厚防滑不锈钢多功能旋转晾衣架").repeated(4);
    shop.addGoods(code, name, QStringLiteral("个"), 12345.5, 23456.75, 98765);
    shop.addIntake(code, 98765);
    // Sets every intake row's name to the long name, since the intake row is created without it.
    shop.write(QStringLiteral("UPDATE \"商品入库记录\" SET \"商品名称\" = ?"), {name});
    SaleLine sale;
    sale.code = code;
    sale.name = name;
    sale.customer = QStringLiteral("张三");
    shop.addSale(sale);

    Tpeijiankucun stock(*shop.context, GoodsDialogs{});
    Tpeijianrukuchaxun intake(*shop.context);
    Tpeijianxiaoshouchaxun sales(*shop.context);
    for (QWidget* window : std::initializer_list<QWidget*>{&stock, &intake, &sales}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        // Column widths are only settled once the window is exposed, so the width checks wait for
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto* grid = child<FooterGrid>(*window, "DBGridEh1");
        ASSERT_EQ(grid->rowCount(), 1);
        // The widths of the cells' texts, which the table view itself keeps to itself.
        QAbstractItemView* view = grid->view();
        const QHeaderView* header = grid->view()->horizontalHeader();
        // The model's record maps field names to column indexes, so the code and name columns are
        // found by field rather than by position.
        const QSqlRecord record = grid->model()->record();
        const int codeColumn = record.indexOf(QStringLiteral("商品编号"));
        EXPECT_EQ(grid->model()->headerData(codeColumn, Qt::Horizontal).toString(),
                  QStringLiteral("商品编号(条形码)"));
        const int nameColumn = record.indexOf(QStringLiteral("商品名称"));
        for (int column = 0; column < record.count(); ++column) {
            // Every shown column except the name must fit both its heading and its widest cell.
            if (grid->view()->isColumnHidden(column) || column == nameColumn) continue;
            SCOPED_TRACE(record.fieldName(column).toStdString());
            EXPECT_GE(grid->view()->columnWidth(column), header->sectionSizeHint(column));
            EXPECT_GE(grid->view()->columnWidth(column), view->sizeHintForColumn(column));
        }
        EXPECT_GT(grid->view()->columnWidth(codeColumn),
                  view->fontMetrics().horizontalAdvance(code));
        // The name column is narrower than its contents yet never narrower than its heading.
        EXPECT_LT(grid->view()->columnWidth(nameColumn), view->sizeHintForColumn(nameColumn));
        EXPECT_GE(grid->view()->columnWidth(nameColumn), header->sectionSizeHint(nameColumn));
        // Only the intake window's header is required to span exactly the viewport's width.
        if (window == &intake) {
            EXPECT_EQ(header->length(), grid->view()->viewport()->width());
        }
        window->hide();
    }
}

}  // namespace
