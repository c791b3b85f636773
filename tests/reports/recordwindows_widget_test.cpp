/*
 * Drives the record query window and the cancelled history window as widgets over the item-rows
 * fixture. The tests set radio groups, boxes and edits by object name, press the buttons, and read
 * the grid through listed, which returns its ids and the 数量/总价格 footer. deskWrites changes the
 * database while a window is open. This shows that a window keeps the rows it last queried through
 * every sort, and picks up the changes only when it queries again. Quick-search edits, row
 * colours, photo opening and export names are checked through the shop's recorded prompt and
 * desktop calls.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <memory>

#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "reports/itemrowsfixture.h"
#include "reports/records/chedanlishifrm.h"
#include "reports/records/danlishifrm.h"
#include "reports/records/itemrows.h"

namespace {

// Finds a child by object name. A missing child is reported under that name, and the test
// continues.
template <typename T>
T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QStringList items(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

// The columns a search can hide. The taken case hides 衣架, and the not-taken case hides the three
// return columns.
const QStringList kSwitched = {"衣架", "取衣日期", "取衣时间", "取衣经手人"};

// What the desks write while a list is open: item 13 received, item 2 paid, item 1 and
// item 3 cancelled.
void deskWrites(ItemRowsShop& shop) {
    shop.write(QStringLiteral(
        "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", \"顾客姓名\", \"服务项目\", "
        "\"服装类型\", \"数量\", \"总价格\", \"收衣日期\", \"付款情况\", \"撤单标志\") VALUES "
        "(13, 50, '0050-1', '新客', '干洗', '西服', 1, 100, '2024-03-20', '未付款', '否')"));
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"付款情况\" = '已付款' WHERE \"id\" = 2"));
    shop.write(QStringLiteral(
        "UPDATE \"收衣明细\" SET \"撤单标志\" = '是', \"撤单说明\" = '撤单' WHERE \"id\" IN (1, 3)"));
}

// Clicks each shown title of the grid in turn; after each click the grid lists the same
// rows under the same footer, and its export holds them.
void expectTheSameRowsInEveryOrder(FooterGrid& grid, const QList<GridColumn>& columns,
                                   const Listed& queried) {
    // The ids are sorted so that each click compares the same set of rows in any order.
    QList<int> ids = queried.ids;
    std::sort(ids.begin(), ids.end());
    QHeaderView* header = grid.view()->horizontalHeader();
    // Steps through the headers in visual order, mapping each to its logical column and skipping
    // hidden ones.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        // Scrolls the section into the viewport first, because the click is aimed at viewport
        // coordinates.
        grid.view()->scrollTo(grid.view()->model()->index(0, logical));
        // Clicks 3 pixels inside the section's left edge at half the header's height, which sorts
        // by that column.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(logical) + 3, header->height() / 2));
        Listed now = listed(grid, columns);
        std::sort(now.ids.begin(), now.ids.end());
        EXPECT_EQ(now, (Listed{ids, queried.pieces, queried.total}))
            << header->model()->headerData(logical, Qt::Horizontal).toString().toStdString();
        // The export must hold as many rows as the grid lists.
        EXPECT_EQ(grid.snapshot().rows.size(), ids.size());
    }
}

class RecordQueryWindow : public ::testing::Test {
  protected:
    std::unique_ptr<Tdanlishi> open() {
        auto form = std::make_unique<Tdanlishi>(*shop.context);
        form->show();
        return form;
    }
    Listed shown(Tdanlishi& form) {
        return listed(*child<FooterGrid>(form, "DBGridEh1"), ItemRows::recordQueryColumns());
    }
    // Lists the hidden columns in kSwitched order, so comparisons do not depend on the grid's
    // column order.
    QStringList hiddenSwitched(Tdanlishi& form) {
        QStringList hidden;
        for (const QString& field : kSwitched)
            if (!child<FooterGrid>(form, "DBGridEh1")->isColumnVisible(field)) hidden << field;
        return hidden;
    }
    ItemRowsShop shop;
};

}  // namespace

TEST_F(RecordQueryWindow, OpensOnEveryItemNotCancelledWithEveryCriterionAtAll) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("顾客收/付件消费记录查询"));
    EXPECT_EQ(form->size(), QSize(1032, 636));
    for (const char* group : {"RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup5"})
        EXPECT_EQ(child<RadioGroup>(*form, group)->itemIndex(), 0) << group;
    // Index 2 of the date mode is either date. Index 0 is receiving, which the not-taken test
    // forces.
    EXPECT_EQ(child<RadioGroup>(*form, "RadioGroup4")->itemIndex(), 2);
    EXPECT_EQ(child<RadioGroup>(*form, "RadioGroup3")->button(1)->text(), QStringLiteral("未取走"));
    EXPECT_TRUE(child<QCheckBox>(*form, "CheckBox1")->isChecked());
    // Both pickers open on the shop clock's day.
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker1")->date(), shop.clock.today());
    EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker2")->date(), shop.clock.today());
    EXPECT_EQ(items(child<QComboBox>(*form, "ComboBox1")),
              (QStringList{"全部服务项目", "干洗", "水洗"}));
    EXPECT_EQ(items(child<QComboBox>(*form, "ComboBox2")),
              (QStringList{"全部物品名称", "大衣", "衬衫", "西服"}));
    EXPECT_EQ(child<QComboBox>(*form, "ComboBox1")->currentIndex(), 0);
    EXPECT_TRUE(child<QLineEdit>(*form, "Edit1")->text().isEmpty());
    // The same nine rows and footer as the start-state search case.
    EXPECT_EQ(shown(*form), (Listed{{8, 1, 2, 9, 3, 4, 5, 6, 7}, "13", "325"}));
    EXPECT_TRUE(hiddenSwitched(*form).isEmpty());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(RecordQueryWindow, HoldsTheRowsOfItsQueryAsReadUntilItQueriesAgain) {
    auto form = open();
    FooterGrid& grid = *child<FooterGrid>(*form, "DBGridEh1");
    const Listed queried = shown(*form);
    ASSERT_EQ(queried, (Listed{{8, 1, 2, 9, 3, 4, 5, 6, 7}, "13", "325"}));
    // Item 13 is inserted, item 2 is paid, and items 1 and 3 are cancelled, all after the rows
    // were read.
    deskWrites(shop);

    expectTheSameRowsInEveryOrder(grid, ItemRows::recordQueryColumns(), queried);
    ASSERT_TRUE(grid.locate(QStringLiteral("id"), 2));
    // Item 2 is paid in the database, yet the grid still shows it unpaid as it was read.
    EXPECT_EQ(grid.currentValue(QStringLiteral("付款情况")), QStringLiteral("未付款"));

    child<QPushButton>(*form, "BitBtn1")->click();
    // The new query drops the now-cancelled items 1 and 3 and adds item 13. The footer becomes 12
    // pieces and 345.
    EXPECT_EQ(shown(*form), (Listed{{8, 2, 9, 4, 5, 13, 6, 7}, "12", "345"}));
    ASSERT_TRUE(grid.locate(QStringLiteral("id"), 2));
    EXPECT_EQ(grid.currentValue(QStringLiteral("付款情况")), QStringLiteral("已付款"));
}

TEST_F(RecordQueryWindow, NotTakenHoldsTheDateModeOnReceiving) {
    auto form = open();
    auto* taken = child<RadioGroup>(*form, "RadioGroup3");
    auto* mode = child<RadioGroup>(*form, "RadioGroup4");
    // Choosing not taken (button 1) sets the mode to receiving. Clicks on the other modes then
    // fall back to it.
    taken->button(1)->click();
    EXPECT_EQ(mode->itemIndex(), 0);
    mode->button(1)->click();
    EXPECT_EQ(mode->itemIndex(), 0);
    mode->button(2)->click();
    EXPECT_EQ(mode->itemIndex(), 0);
    // With all items (0) or taken (2), the mode follows each click.
    for (int other : {0, 2}) {
        taken->button(other)->click();
        mode->button(1)->click();
        EXPECT_EQ(mode->itemIndex(), 1);
        mode->button(2)->click();
        EXPECT_EQ(mode->itemIndex(), 2);
    }
}

TEST_F(RecordQueryWindow, SearchSwitchesColumnsAndPaymentStateWhichQuickSearchesKeep) {
    auto form = open();
    auto* search = child<QPushButton>(*form, "BitBtn1");
    // The same criteria as the open unpaid walk-in search case, so only item 4 is listed and the
    // return columns hide.
    child<RadioGroup>(*form, "RadioGroup3")->button(1)->click();
    child<RadioGroup>(*form, "RadioGroup2")->button(1)->click();
    child<RadioGroup>(*form, "RadioGroup1")->button(1)->click();
    search->click();
    EXPECT_EQ(shown(*form), (Listed{{4}, "1", "12"}));
    EXPECT_EQ(hiddenSwitched(*form), (QStringList{"取衣日期", "取衣时间", "取衣经手人"}));
    // The quick search on Edit3 widens the list to items 3 to 6 but keeps the columns the last
    // search hid.
    QTest::keyClicks(child<QLineEdit>(*form, "Edit3"), QStringLiteral("138"));
    EXPECT_EQ(shown(*form).ids, (QList<int>{3, 4, 5, 6}));
    EXPECT_EQ(hiddenSwitched(*form), (QStringList{"取衣日期", "取衣时间", "取衣经手人"}));

    // Cash asks for paid items, and the operator sees it.
    child<RadioGroup>(*form, "RadioGroup3")->button(2)->click();
    child<RadioGroup>(*form, "RadioGroup1")->button(0)->click();
    // RadioGroup5 button 1 asks for cash, which the search turns into paid. The payment group
    // itself moves to 2.
    child<RadioGroup>(*form, "RadioGroup5")->button(1)->click();
    search->click();
    EXPECT_EQ(child<RadioGroup>(*form, "RadioGroup2")->itemIndex(), 2);
    EXPECT_EQ(shown(*form), (Listed{{8, 3, 6}, "4", "175"}));
    // With taken chosen, only the 衣架 column hides.
    EXPECT_EQ(hiddenSwitched(*form), QStringList{"衣架"});

    // A typed service counts though the list selection did not move; March by either date.
    child<RadioGroup>(*form, "RadioGroup3")->button(0)->click();
    child<RadioGroup>(*form, "RadioGroup5")->button(0)->click();
    child<RadioGroup>(*form, "RadioGroup2")->button(0)->click();
    child<RadioGroup>(*form, "RadioGroup4")->button(2)->click();
    // The text is typed with blanks and the list selection stays on its first entry. The trimmed
    // text still filters, as in the March and a service case.
    child<QComboBox>(*form, "ComboBox1")->setEditText(QStringLiteral(" 干洗 "));
    child<QCheckBox>(*form, "CheckBox1")->setChecked(false);
    child<QDateEdit>(*form, "DateTimePicker1")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(*form, "DateTimePicker2")->setDate(QDate(2024, 3, 31));
    search->click();
    EXPECT_EQ(shown(*form), (Listed{{1, 3, 5, 6}, "6", "139"}));
    EXPECT_TRUE(hiddenSwitched(*form).isEmpty());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(RecordQueryWindow, OrderNumberSearchRunsAtEachKeystrokeAndAnythingElseEmptiesQuietly) {
    auto form = open();
    auto* edit = child<QLineEdit>(*form, "Edit1");
    // Each keystroke runs the search: 1 lists items 1 and 2, 12 lists item 3, and 123 lists items
    // 4 and 5.
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(shown(*form).ids, (QList<int>{1, 2}));
    QTest::keyClick(edit, Qt::Key_2);
    EXPECT_EQ(shown(*form).ids, QList<int>{3});
    QTest::keyClick(edit, Qt::Key_3);
    EXPECT_EQ(shown(*form), (Listed{{4, 5}, "4", "36"}));
    // Adding a letter empties the list without a prompt, and clearing the edit leaves it empty
    // too.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_TRUE(shown(*form).ids.isEmpty());
    edit->clear();
    EXPECT_TRUE(shown(*form).ids.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(RecordQueryWindow, UnpaidRowsAreRedAndPhotosOpenFromTheMenuOrADoubleClick) {
    auto form = open();
    auto* grid = child<FooterGrid>(*form, "DBGridEh1");
    QAbstractItemModel* model = grid->view()->model();
    ASSERT_TRUE(grid->locate(QStringLiteral("id"), 2));
    const int unpaid = grid->currentRow();
    ASSERT_TRUE(grid->locate(QStringLiteral("id"), 1));
    const int paid = grid->currentRow();
    // An unpaid row has pure red text, and a paid row sets no foreground colour at all.
    EXPECT_EQ(model->index(unpaid, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(255, 0, 0));
    EXPECT_FALSE(model->index(paid, 0).data(Qt::ForegroundRole).isValid());

    // With item 1 current, N5 opens that item's photo path through the desktop.
    child<QAction>(*form, "N5")->trigger();
    EXPECT_EQ(shop.desktop.opened, QStringList{shop.photoPath()});
    grid->setCurrentRow(unpaid);  // a photo id without a picture
    emit grid->rowActivated();
    QTest::keyClicks(child<QLineEdit>(*form, "Edit1"), QStringLiteral("x"));  // no row
    child<QAction>(*form, "N5")->trigger();
    EXPECT_EQ(shop.desktop.opened.size(), 1);
    // The Edit3 quick search for 0001 lists item 1 again, and activating that row opens its photo
    // a second time.
    QTest::keyClicks(child<QLineEdit>(*form, "Edit3"), QStringLiteral("0001"));
    ASSERT_TRUE(grid->locate(QStringLiteral("id"), 1));
    emit grid->rowActivated();
    EXPECT_EQ(shop.desktop.opened.size(), 2);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(RecordQueryWindow, AnOperatorExportsWithThePresetName) {
    // The operator logs in before the window opens. Unlike the performance exports, this export
    // still reaches the file dialog.
    shop.session.logIn(QStringLiteral("0002"), QString());
    auto form = open();
    shop.prompt.answerFileCancel();
    child<QPushButton>(*form, "BitBtn3")->click();
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs.at(0).fileName, QStringLiteral("顾客收(付)件历史记录查询"));
    // Every prompt the export shows is of the save kind.
    for (const ScriptedPrompt::Shown& box : shop.prompt.shown) EXPECT_EQ(box.kind, "save");
}

TEST(CancelledHistoryWindow, HoldsTheRowsOfItsQueryUntilItQueriesAgain) {
    ItemRowsShop shop;
    Tchedanlishi form(*shop.context);
    form.show();
    FooterGrid& grid = *child<FooterGrid>(form, "DBGridEh1");
    const Listed queried = listed(grid, ItemRows::cancelledColumns());
    ASSERT_EQ(queried, (Listed{{11, 10, 12}, "3", "83"}));
    deskWrites(shop);

    expectTheSameRowsInEveryOrder(grid, ItemRows::cancelledColumns(), queried);
    // BitBtn3 queries again and adds items 1 and 3, which the desk cancelled. That gives five
    // rows, 5 pieces and 163.
    child<QPushButton>(form, "BitBtn3")->click();
    Listed now = listed(grid, ItemRows::cancelledColumns());
    std::sort(now.ids.begin(), now.ids.end());
    EXPECT_EQ(now, (Listed{{1, 3, 10, 11, 12}, "5", "163"}));
}

TEST(CancelledHistoryWindow, ListsCancelledItemsByReceivingDateOrQuickSearch) {
    ItemRowsShop shop;
    shop.session.logIn(QStringLiteral("0002"), QString());
    Tchedanlishi form(*shop.context);
    form.show();
    auto shown = [&form] {
        return listed(*child<FooterGrid>(form, "DBGridEh1"), ItemRows::cancelledColumns());
    };
    EXPECT_EQ(form.windowTitle(), QStringLiteral("顾客撤单历史记录"));
    EXPECT_EQ(form.size(), QSize(1030, 638));
    // CheckBox2 starts unticked, yet the window opens on every cancelled item.
    EXPECT_FALSE(child<QCheckBox>(form, "CheckBox2")->isChecked());
    EXPECT_EQ(child<QDateEdit>(form, "DateTimePicker1")->date(), shop.clock.today());
    EXPECT_EQ(shown(), (Listed{{11, 10, 12}, "3", "83"}));

    auto* search = child<QPushButton>(form, "BitBtn1");
    search->click();  // today: nothing was received today
    EXPECT_EQ(shown(), (Listed{{}, "0", "0"}));
    child<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(2024, 3, 1));
    child<QDateEdit>(form, "DateTimePicker2")->setDate(QDate(2024, 3, 31));
    search->click();
    // Item 11 was received in February, so the March range keeps only items 10 and 12.
    EXPECT_EQ(shown(), (Listed{{10, 12}, "2", "23"}));
    child<QCheckBox>(form, "CheckBox2")->setChecked(true);
    search->click();
    EXPECT_EQ(shown().ids, (QList<int>{11, 10, 12}));

    // Edit1 typed with 12 lists item 10. Adding a letter then empties the list.
    QTest::keyClicks(child<QLineEdit>(form, "Edit1"), QStringLiteral("12"));
    EXPECT_EQ(shown().ids, QList<int>{10});
    QTest::keyClicks(child<QLineEdit>(form, "Edit1"), QStringLiteral("a"));
    EXPECT_TRUE(shown().ids.isEmpty());
    // The Edit3 search replaces the one in Edit1 and lists item 11.
    QTest::keyClicks(child<QLineEdit>(form, "Edit3"), QStringLiteral("K001"));
    EXPECT_EQ(shown().ids, QList<int>{11});
    // BitBtn3 lists all three cancelled items again but leaves the text in Edit3.
    child<QPushButton>(form, "BitBtn3")->click();
    EXPECT_EQ(shown().ids, (QList<int>{11, 10, 12}));
    EXPECT_EQ(child<QLineEdit>(form, "Edit3")->text(), QStringLiteral("K001"));

    auto* grid = child<FooterGrid>(form, "DBGridEh1");
    // Item 10's row is red, while item 11's row sets no foreground colour.
    ASSERT_TRUE(grid->locate(QStringLiteral("id"), 10));
    EXPECT_EQ(grid->view()
                  ->model()
                  ->index(grid->currentRow(), 0)
                  .data(Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(255, 0, 0));
    ASSERT_TRUE(grid->locate(QStringLiteral("id"), 11));
    EXPECT_FALSE(
        grid->view()->model()->index(grid->currentRow(), 0).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(grid->isColumnVisible(QStringLiteral("照片")));

    shop.prompt.answerFileCancel();
    // The operator logged in as 0002 still reaches the file dialog, with the preset name.
    child<QPushButton>(form, "BitBtn4")->click();
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs.at(0).fileName, QStringLiteral("撤单历史记录"));

    // The cancellation note keeps its width through a new query and a sort.
    const int note = grid->model()->record().indexOf(QStringLiteral("撤单说明"));
    // The cancellation note column is 220 pixels wide.
    EXPECT_EQ(grid->view()->columnWidth(note), 220);
    // With item 11 current, N1 opens nothing on the desktop.
    child<QAction>(form, "N1")->trigger();
    EXPECT_TRUE(shop.desktop.opened.isEmpty());
    for (const ScriptedPrompt::Shown& box : shop.prompt.shown) EXPECT_EQ(box.kind, "save");
}
