/*
 * Drives the report forms as widgets through their named children. Tzhichubaobiao, over three cash
 * book entries, is checked for its choices, footer and hint, for trimming its query texts, and for
 * printing the period and rows as they were last listed. It is also checked for deleting the
 * current row, for printing to a capture backend and to a PDF, and for keeping its filters across
 * a restore but not a reopen. Thuoyuetongji, over ActiveCustomersShop, is checked for resetting
 * its filters on every show while keeping the list, for refusing a threshold that is not a number,
 * for filtering the threshold's keys, and for moving on with Enter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/boundquerymodel.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "platform/ui/footergrid.h"
#include "print/printtools.h"
#include "reports/activecustomersfixture.h"
#include "reports/activity/huoyuetongjifrm.h"
#include "reports/cashbook/zhichubaobiaofrm.h"
#include "reports/collection/weifutongjifrm.h"

namespace {

// Looks up a child widget by object name and type. A missing child adds a failure naming it and
// returns null.
template <typename T>
T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Clicks the named push button at its centre, as a user would.
void click(QWidget& form, const char* button) {
    QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
}

// The clock's date for the form tests. The date pickers start on it.
const QDate kToday{2026, 3, 12};

// Three cash book entries, printed to a capture backend on 12 March 2026.
class IncomeExpenseFormTest : public ::testing::Test {
  protected:
    // Printing goes to the capture backend, so the laid-out texts can be read back, and the shop
    // name is set so it appears in the printed title. The three entries sum to -30 + 200 - 12.5 =
    // 157.5.
    void SetUp() override {
        shop.clock.set(QDateTime(kToday, QTime(18, 30, 0)));
        // Points the context at the capture backend before any form is built from the context.
        shop.context->print = &capture;
        shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("洁净洗衣店"));
        entry("2026-03-02", -30, "张三", "买洗衣液");
        entry("2026-03-10", 200, "王五", "废品回收");
        entry("2026-03-11", -12.5, "张三", "买水");
    }
    void entry(const char* date, double amount, const char* payer, const char* description) {
        shop.write(QStringLiteral("INSERT INTO \"日常支出记录\" (\"日期\", \"时间\", \"支出金额\", "
                                  "\"提款人\", \"经手人\", \"支出说明\") VALUES (?, '10:00:00', "
                                  "?, ?, '小李', ?)"),
                   {QString::fromUtf8(date), amount, QString::fromUtf8(payer),
                    QString::fromUtf8(description)});
    }
    // The texts of the last captured job. With no job it records a failure and returns an empty
    // list.
    QStringList printed() {
        EXPECT_FALSE(capture.jobs.isEmpty());
        return capture.jobs.isEmpty() ? QStringList() : capture.jobs.last().layout.texts();
    }

    TempShop shop;
    CapturePrintBackend capture;
};

}  // namespace

// The form opens showing every date, with the start date set to today.
TEST_F(IncomeExpenseFormTest, ShowsEverythingWithChoicesFooterAndHint) {
    Tzhichubaobiao form(*shop.context);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("日常收入/支出报表"));
    EXPECT_TRUE(child<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_EQ(child<QDateEdit>(form, "DateTimePicker1")->date(), kToday);
    QComboBox* payer = child<QComboBox>(form, "ComboBox2");
    // Three payer items: 查询全部 followed by the two payers in use.
    ASSERT_EQ(payer->count(), 3);
    EXPECT_EQ(payer->itemText(0), QStringLiteral("查询全部"));
    EXPECT_EQ(payer->currentText(), QStringLiteral("查询全部"));
    // Four description items: 查询全部 followed by the three descriptions in use.
    EXPECT_EQ(child<QComboBox>(form, "ComboBox1")->count(), 4);
    EXPECT_EQ(child<QLabel>(form, "Label3")->text(),
              QStringLiteral("注意：正数代表收入，负数代表支出！"));

    // In the footer, the labels 总金额 and 合计笔数 sit in the columns to the left of the values they
    // name.
    FooterGrid* grid = form.grid();
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->hint(), QStringLiteral("单击列头可实现排序"));
    const QStringList titles = grid->snapshot().titles;
    EXPECT_EQ(titles, (QStringList{"日期", "时间", "收入/支出金额", "提款人/交款人", "经手人",
                                   "支出/收入说明"}));
    EXPECT_EQ(grid->footerText(1), QStringLiteral("总金额"));
    // The net sum of the three entries, -30 + 200 - 12.5 = 157.5.
    EXPECT_EQ(grid->footerText(2), QStringLiteral("157.5"));
    EXPECT_EQ(grid->footerText(4), QStringLiteral("合计笔数"));
    EXPECT_EQ(grid->footerText(5), QStringLiteral("3"));
}

// Only 张三's -30 of 2 March lies in 1–10 March, because his 买水 falls on 11 March.
TEST_F(IncomeExpenseFormTest, QueryTrimsTheTextsAndThePrintKeepsTheListedPeriod) {
    Tzhichubaobiao form(*shop.context);
    form.show();
    QComboBox* payer = child<QComboBox>(form, "ComboBox2");
    // The padded payer is trimmed when the query runs, and the combo box is left showing the
    // trimmed text.
    payer->setEditText(QStringLiteral("  张三 "));
    child<QCheckBox>(form, "CheckBox1")->setChecked(false);
    child<QDateEdit>(form, "DateTimePicker1")->setDate(QDate(2026, 3, 1));
    child<QDateEdit>(form, "DateTimePicker2")->setDate(QDate(2026, 3, 10));
    click(form, "BitBtn1");
    EXPECT_EQ(payer->currentText(), QStringLiteral("张三"));
    EXPECT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.grid()->footerText(2), QStringLiteral("-30"));

    // The pickers moved after the query: the print still shows the queried period.
    child<QDateEdit>(form, "DateTimePicker2")->setDate(QDate(2026, 3, 31));
    // BitBtn5 prints: the job is previewed on paper 210 mm wide.
    click(form, "BitBtn5");
    QStringList texts = printed();
    EXPECT_TRUE(capture.jobs.last().previewed);
    EXPECT_EQ(capture.jobs.last().page.widthMm, 210);
    EXPECT_TRUE(texts.contains(QStringLiteral("洁净洗衣店收入/支出报表")));
    // The printed dates carry no leading zeros, for example 2026-3-1.
    EXPECT_TRUE(texts.contains(QStringLiteral("开始日期：2026-3-1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("结束日期：2026-3-10")));
    EXPECT_TRUE(texts.contains(QStringLiteral("合计：")));
    EXPECT_TRUE(texts.contains(QStringLiteral("-30")));
    EXPECT_FALSE(texts.contains(QStringLiteral("买水")));

    // "显示全部" lists everything, prints "全部日期" and leaves the filters alone.
    click(form, "BitBtn3");
    // All three rows are listed again, while the payer text and the unchecked all-dates box stay
    // as the user left them.
    EXPECT_EQ(form.grid()->rowCount(), 3);
    EXPECT_EQ(payer->currentText(), QStringLiteral("张三"));
    EXPECT_FALSE(child<QCheckBox>(form, "CheckBox1")->isChecked());
    // Sorted by amount, descending: the print follows the grid.
    form.grid()->sortByColumn(2);
    // The second click on the amount column gives descending order, and the print follows: 200,
    // then -12.5, then -30.
    form.grid()->sortByColumn(2);
    click(form, "BitBtn5");
    texts = printed();
    EXPECT_TRUE(texts.contains(QStringLiteral("开始日期：全部日期")));
    EXPECT_TRUE(texts.contains(QStringLiteral("结束日期：全部日期")));
    EXPECT_TRUE(texts.contains(QStringLiteral("157.5")));
    // indexOf finds the first occurrence of each amount, which is where it is printed in the rows.
    const qsizetype income = texts.indexOf(QStringLiteral("200"));
    const qsizetype water = texts.indexOf(QStringLiteral("-12.5"));
    const qsizetype soap = texts.indexOf(QStringLiteral("-30"));
    EXPECT_LT(income, water);
    EXPECT_LT(water, soap);
    for (const char* head : {"序号", "日期", "时间", "收入/支出金额", "提款人/交款人", "经手人",
                             "支出/收入说明", "of"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(head))) << head;
    // The print date comes from the shop's clock, in full with seconds.
    EXPECT_TRUE(texts.contains(QStringLiteral("打印日期：2026-03-12 18:30:00")));
}

TEST_F(IncomeExpenseFormTest, DeleteRemovesTheCurrentRowAndListsTheChange) {
    Tzhichubaobiao form(*shop.context);
    form.show();
    ASSERT_TRUE(form.grid()->setCurrentRow(1));  // 张三's −12.5 of 11 March
    // The id is read from the grid before the deletion, for looking up the row afterwards.
    const QVariant id = form.grid()->currentValue(QStringLiteral("id"));
    shop.prompt.answerOk();
    click(form, "BitBtn6");
    shop.prompt.expectAllAnswered();
    EXPECT_EQ(form.grid()->rowCount(), 2);
    // After deleting -12.5, the list sums to -30 + 200 = 170.
    EXPECT_EQ(form.grid()->footerText(2), QStringLiteral("170"));
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM \"日常支出记录\" WHERE \"id\" = ?"), {id})
            .toInt(),
        0);
    // The reversal of the -12.5 entry is +12.5 under the category 收入/支出记录删除.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"金额\" FROM \"收款记录\" WHERE \"类别\" = ?"),
                          {QStringLiteral("收入/支出记录删除")})
                  .toDouble(),
              12.5);
}

// Entries written or changed after the list was shown stay off the paper until the
// list is read again: the print holds the rows as listed, as the footer does.
TEST_F(IncomeExpenseFormTest, PrintHoldsTheRowsAsListedNotTheTableAsItIsNow) {
    // The rows shown are compared with the print through the view's model, so any sorting in the
    // view counts as well.
    Tzhichubaobiao form(*shop.context);
    form.show();
    // Written after the form was shown, so the list does not yet contain it.
    entry("2026-03-12", -99, "赵六", "买拖把");
    // Changes the listed 200 to 1000 in the table only. The print must still show 200.
    shop.write(
        QStringLiteral("UPDATE \"日常支出记录\" SET \"支出金额\" = 1000 WHERE "
                       "\"支出说明\" = '废品回收'"));
    click(form, "BitBtn5");
    const QStringList texts = printed();
    QStringList listed;
    // Read through the view's model, which may be a sorted proxy over the query model.
    const QAbstractItemModel* shown = form.grid()->view()->model();
    // The column number is taken from the query model's record, because the columns are addressed
    // by field name.
    const int description = form.grid()->model()->record().indexOf(QStringLiteral("支出说明"));
    for (int row = 0; row < shown->rowCount(); ++row)
        listed << shown->index(row, description).data().toString();
    EXPECT_EQ(listed.size(), 3);
    QStringList printedDescriptions;
    for (const QString& text : texts)
        if (text.startsWith(QStringLiteral("买")) || text == QStringLiteral("废品回收"))
            printedDescriptions << text;
    EXPECT_EQ(printedDescriptions, listed);
    EXPECT_TRUE(texts.contains(QStringLiteral("200")));
    // A change made after the listing does not reach the print, and the footer stays at the listed
    // 157.5.
    EXPECT_FALSE(texts.contains(QStringLiteral("1000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("157.5")));
    EXPECT_EQ(form.grid()->footerText(2), QStringLiteral("157.5"));
}

TEST_F(IncomeExpenseFormTest, PrintedPdfReadsBack) {
    // Skipped where pdftotext is missing, because the written PDF is read back through it.
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    Tzhichubaobiao form(*shop.context);
    form.show();
    click(form, "BitBtn5");
    ASSERT_EQ(pdf.files().size(), 1);
    const QString text = PrintTools::pdfText(pdf.files().at(0));
    for (const char* expected : {"洁净洗衣店收入/支出报表", "全部日期", "合计：", "157.5",
                                 "打印日期：2026-03-12 18:30:00", "of"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
}

// The income and expense report and the unpaid statistics start over when they are
// opened; brought back from minimised they keep the operator's filters and list.
TEST_F(IncomeExpenseFormTest, OpeningResetsTheFiltersAndARestoreKeepsThem) {
    // Both forms share the rule: minimising and restoring keeps the filters, while hiding and
    // showing again resets them.
    Tweifutongji unpaid(*shop.context, nullptr);
    Tzhichubaobiao report(*shop.context);
    // Each form's all-dates box starts checked and is unchecked before the form is minimised.
    for (QWidget* form : {static_cast<QWidget*>(&report), static_cast<QWidget*>(&unpaid)}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        auto* allDates = child<QCheckBox>(*form, "CheckBox1");
        ASSERT_TRUE(allDates->isChecked());
        allDates->setChecked(false);
        // processEvents lets the window state change take effect before the box is checked.
        form->showMinimized();
        QApplication::processEvents();
        form->showNormal();
        QApplication::processEvents();
        EXPECT_FALSE(allDates->isChecked());
        form->hide();
        // Showing again after a hide counts as a new opening, so the box is checked once more.
        form->show();
        EXPECT_TRUE(allDates->isChecked());
        form->hide();
    }
}

// The clock is set on 2 April, outside the fixture's March, so a reset of the dates to today is
// plain to see.
TEST(ActiveCustomersForm, EveryShowResetsTheFiltersAndKeepsTheList) {
    ActiveCustomersShop shop;
    shop.clock.set(QDateTime(QDate(2026, 4, 2), QTime(9, 0, 0)));
    Thuoyuetongji form(*shop.context);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("活跃客户统计"));
    QDateEdit* start = child<QDateEdit>(form, "DateTimePicker1");
    QDateEdit* end = child<QDateEdit>(form, "DateTimePicker2");
    QLineEdit* threshold = child<QLineEdit>(form, "Edit1");
    EXPECT_EQ(start->date(), QDate(2026, 4, 2));
    // The start date has focus when the form opens.
    EXPECT_EQ(form.focusWidget(), start);

    start->setDate(ActiveCustomersShop::kStart);
    end->setDate(ActiveCustomersShop::kEnd);
    // A blank threshold is accepted as 0 and written back into the field as "0".
    threshold->setText(QStringLiteral("  "));
    click(form, "BitBtn1");
    EXPECT_EQ(threshold->text(), QStringLiteral("0"));
    EXPECT_EQ(form.grid()->rowCount(), 6);
    EXPECT_EQ(form.grid()->footerText(3), QStringLiteral("230.2"));
    EXPECT_EQ(form.grid()->hint(), QStringLiteral("单击列头可实现排序"));

    // Not a number: refused, the list as it was.
    for (const char* text : {".", "1.2.3", "-"}) {
        // ".", "1.2.3" and "-" pass the key filter but are not numbers. Each one is refused with
        // an error and focuses the threshold.
        threshold->setText(QString::fromUtf8(text));
        shop.prompt.clear();
        click(form, "BitBtn1");
        ASSERT_EQ(shop.prompt.shown.size(), 1) << text;
        EXPECT_EQ(shop.prompt.shown.at(0).caption, QStringLiteral("提示"));
        EXPECT_EQ(shop.prompt.shown.at(0).text,
                  QStringLiteral("金额必须是一个数字，例如：1、23、34.8！"));
        EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
        EXPECT_EQ(form.focusWidget(), threshold);
        // A refused query leaves the earlier listing in place.
        EXPECT_EQ(form.grid()->rowCount(), 6);
    }

    // Hiding and showing again resets both dates to today and clears the threshold, but keeps the
    // six rows.
    form.hide();
    form.show();
    EXPECT_EQ(start->date(), QDate(2026, 4, 2));
    EXPECT_EQ(end->date(), QDate(2026, 4, 2));
    EXPECT_TRUE(threshold->text().isEmpty());
    EXPECT_EQ(form.focusWidget(), start);
    EXPECT_EQ(form.grid()->rowCount(), 6);
}

// Runs on an empty TempShop, because only the keys and focus are checked and no query is run.
TEST(ActiveCustomersForm, ThresholdTakesOnlyNumberKeysAndEnterMovesOn) {
    TempShop shop;
    Thuoyuetongji form(*shop.context);
    form.show();
    QLineEdit* threshold = child<QLineEdit>(form, "Edit1");
    // Only digits, '-' and '.' get through. The letters and the space are dropped, so "a1-.x2 5"
    // leaves "1-.25".
    QTest::keyClicks(threshold, QStringLiteral("a1-.x2 5"));
    // A key event with no key code that carries a Chinese character is also dropped.
    QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(threshold, &chinese);
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    // Ctrl+V pastes "x9", and the whole paste is kept out, including the 9.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(threshold, &paste);
    // What was typed with the letters, the space, the Chinese character and the paste all dropped.
    EXPECT_EQ(threshold->text(), QStringLiteral("1-.25"));
    QTest::keyClick(threshold, Qt::Key_Backspace);
    // Backspace still works in the filtered field.
    EXPECT_EQ(threshold->text(), QStringLiteral("1-.2"));

    QDateEdit* start = child<QDateEdit>(form, "DateTimePicker1");
    start->setFocus();
    // Enter moves the focus on from the start date to the end date, then to the threshold, then to
    // BitBtn1.
    QTest::keyClick(start, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), child<QDateEdit>(form, "DateTimePicker2"));
    QTest::keyClick(form.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), threshold);
    QTest::keyClick(threshold, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), child<QPushButton>(form, "BitBtn1"));
    // Enter on the threshold only moves focus to BitBtn1. It does not press it, so no statement is
    // set and no prompt is shown.
    EXPECT_FALSE(form.grid()->hasStatement());  // moved to, not pressed
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}
