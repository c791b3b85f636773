/*
 * Drives three forms that each show a list with ticks (the return desk, the debt settlement and
 * the SMS member picker) through one shared test. Each case says how to open its form, how to fill
 * its list again and what the form shows that depends on the ticks, with the text expected when
 * all rows, all but row 0, or none are ticked. The test ticks by Space and by a click on a row's
 * box, checks that a click on the text only moves the current row, then toggles the select-all box
 * twice. After each toggle it checks the stored setting, a refill and the counts of the two tick
 * signals.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <functional>
#include <memory>

#include "members/sms/duanxinhuiyuanfrm.h"
#include "orders/debts/qiankuanjiezhangfrm.h"
#include "orders/registerordersforms.h"
#include "platform/ui/ticklist.h"
#include "shell/common/formcatalog.h"
#include "support/tempshop.h"

namespace {

// Three items of 1, 2 and 4, received one day after another; taken ones are debts.
void seedItems(TempShop& shop, bool taken) {
    // Row i is priced 1 << i, so 1, 2 and 4: all ticked sums to 7 and row 0 unticked to 6, which
    // are the totals the cases expect.
    for (int i = 0; i < 3; ++i)
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", "
                           "\"顾客姓名\", \"总价格\", \"收衣日期\", \"收衣时间\", \"取走\", "
                           "\"撤单标志\", \"备注2\", \"付款情况\") VALUES (?, ?, ?, '王芳', ?, "
                           "?, '09:00:00', ?, '否', '未转出', '未付款')"),
            {i + 1, 101 + i, QStringLiteral("S%1").arg(101 + i), 1 << i,
             QStringLiteral("2026-05-0%1").arg(i + 1), taken ? 1 : 0});
}

// The three members differ only in phone, so the ticked phones joined read "P1,P2,P3" with all
// ticked and "P2,P3" once row 0 is unticked.
QList<SmsMemberRow> smsRows() {
    QList<SmsMemberRow> rows;
    for (const char* phone : {"P1", "P2", "P3"}) {
        SmsMemberRow row;
        row.phone = QString::fromLatin1(phone);
        rows << row;
    }
    return rows;
}

// The label is looked up by object name on each call, so the text is read as the form shows it at
// that moment.
QString labelText(QWidget& form, const char* name) {
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

void press(QWidget& form, const char* button) {
    form.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// A list with ticks as one form shows it, over three rows that start ticked.
struct TickListCase {
    const char* label;
    const char* setting;  // the select-all choice the box keeps
    // Returns a form the test then owns through a unique_ptr and deletes before the long-lived
    // forms.
    std::function<QWidget*(TempShop&, FormCatalog&)> open;
    // Fills the list again in the way the form itself does, so the select-all choice must be
    // reapplied to the new rows.
    std::function<void(QWidget&)> refill;
    // What follows the ticks, with every row ticked, row 0 unticked, none ticked.
    std::function<QString(QWidget&)> shown;
    QString all, firstOff, none;
};

std::vector<TickListCase> tickListCases() {
    return {
        {"return desk", "全选",
         [](TempShop& shop, FormCatalog& catalog) {
             // Items not taken stay open, so they appear on the return desk.
             seedItems(shop, false);
             QWidget* form = catalog.create(QStringLiteral("Tquyi"), *shop.context, nullptr);
             form->show();
             // BitBtn9 lists the open items; the refill presses it again.
             press(*form, "BitBtn9");
             return form;
         },
         [](QWidget& form) { press(form, "BitBtn9"); },
         [](QWidget& form) { return labelText(form, "Label14") + ' ' + labelText(form, "Label3"); },
         "选中3行 7", "选中2行 6", "选中0行 0"},
        {"debt settlement", "全选1",
         [](TempShop& shop, FormCatalog&) -> QWidget* {
             // Taken items left unpaid are what the debt settlement lists.
             seedItems(shop, true);
             auto* form = new Tqiankuanjiezhang(*shop.context);
             form->show();
             return form;
         },
         [](QWidget& form) { press(form, "BitBtn2"); },
         [](QWidget& form) { return labelText(form, "Label3"); }, "7", "6", "0"},
        {"SMS member picker", "全选短信",
         [](TempShop& shop, FormCatalog&) -> QWidget* {
             auto* picker = new Tduanxinhuiyuan(*shop.context);
             picker->setRows(smsRows(), QStringLiteral("x"));
             picker->show();
             return picker;
         },
         [](QWidget& form) {
             // Refilling the picker sets its rows again and shows it afresh.
             auto& picker = static_cast<Tduanxinhuiyuan&>(form);
             picker.setRows(smsRows(), QStringLiteral("x"));
             picker.hide();
             picker.show();
         },
         [](QWidget& form) { return static_cast<Tduanxinhuiyuan&>(form).tickedPhones().join(','); },
         "P1,P2,P3", "P2,P3", ""},
    };
}

// Where the style draws a row's box.
QPoint boxOf(QAbstractItemView* view, int row) {
    // Builds an option with a check indicator over row 0's cell so the style returns the box's
    // rectangle; the click then lands on the box and not on the text.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(view->model()->index(row, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    return view->style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view)
        .center();
}

}  // namespace

// Every report-view list with ticks: Space ticks the current row and a click on a
// row's box ticks it, a click on the text only makes the row current; what depends on
// the ticks follows each of the operator's ticks. The select-all box ticks every row
// as one change and keeps the choice; a list filled again applies it without a word
// per row.
TEST(TickLists, TickByKeyAndBoxSelectAllAndRefillAlike) {
    for (const TickListCase& c : tickListCases()) {
        SCOPED_TRACE(c.label);
        TempShop shop;
        FormCatalog catalog;
        // The return desk is created through the catalog, so the orders forms and the long-lived
        // forms must exist first.
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
        std::unique_ptr<QWidget> form(c.open(shop, catalog));
        auto* list = form->findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
        ASSERT_NE(list, nullptr);
        auto* ticks = list->findChild<TickList*>();
        ASSERT_NE(ticks, nullptr);
        QSignalSpy rowTicks(ticks, &TickList::toggled);
        QSignalSpy allTicks(ticks, &TickList::allToggled);
        ASSERT_EQ(ticks->rowCount(), 3);
        EXPECT_EQ(c.shown(*form), c.all);

        // Keys go to the focus widget, which is only meaningful once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentIndex(list->model()->index(0, 0));
        ASSERT_EQ(QApplication::focusWidget(), list);
        // All rows start ticked, so Space unticks row 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(ticks->isTicked(0));
        EXPECT_EQ(c.shown(*form), c.firstOff);

        // Column 1 of row 1 is text, not a box: the click makes row 1 current and leaves the ticks
        // at rows 1 and 2.
        const QPoint text = list->visualRect(list->model()->index(1, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, text);
        EXPECT_EQ(list->currentIndex().row(), 1);
        EXPECT_EQ(ticks->tickedRows(), (QList<int>{1, 2}));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, boxOf(list, 0));
        EXPECT_TRUE(ticks->isTicked(0));
        EXPECT_EQ(c.shown(*form), c.all);
        // Two row signals: one for Space and one for the box click.
        EXPECT_EQ(rowTicks.size(), 2);

        auto* selectAll = form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        // The select-all box starts checked with every row ticked; one click unticks all and
        // stores 否.
        QTest::mouseClick(selectAll, Qt::LeftButton);
        EXPECT_EQ(ticks->tickedCount(), 0);
        EXPECT_EQ(c.shown(*form), c.none);
        EXPECT_EQ(shop.settings->text(QString::fromUtf8(c.setting), {}), QStringLiteral("否"));
        // A list filled again keeps the choice of none ticked.
        c.refill(*form);
        EXPECT_EQ(c.shown(*form), c.none);
        EXPECT_FALSE(selectAll->isChecked());

        QTest::mouseClick(selectAll, Qt::LeftButton);
        EXPECT_EQ(c.shown(*form), c.all);
        EXPECT_EQ(shop.settings->text(QString::fromUtf8(c.setting), {}), QStringLiteral("是"));
        c.refill(*form);
        EXPECT_EQ(ticks->tickedCount(), 3);
        EXPECT_TRUE(selectAll->isChecked());
        EXPECT_EQ(c.shown(*form), c.all);
        // Still two row signals and one select-all signal per click: neither select-all nor a
        // refill emits a signal per row.
        EXPECT_EQ(rowTicks.size(), 2);
        EXPECT_EQ(allTicks.size(), 2);

        // The form goes before the long-lived forms, which are then deleted in the catalog's
        // order.
        form.reset();
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }
}
