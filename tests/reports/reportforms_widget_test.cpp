/*
 * Drives the report windows through their widgets: the cash-book dialog, form registration, and
 * the collection window with its settlement-bill and unpaid-list dialogs. The widgets are reached
 * by object name, and each check runs against a ReportsShop or TempShop fixture whose prompt,
 * clock, session and capture print backend record what the forms do. Most window tests first open
 * the collection form, which runs its query when shown, then change the database, the clock or the
 * sort order, and check that the screen, the exports and both printed papers stay consistent with
 * the last query. Modal dialogs are closed by a zero-delay timer queued before the click that
 * opens them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "platform/db/sqlvalues.h"
#include "platform/export/excelsheetimport.h"
#include "platform/print/captureprintbackend.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "reports/cashbook/chichufrm.h"
#include "reports/collection/baobiaofrm.h"
#include "reports/collection/jiezhangdanfrm.h"
#include "reports/collection/weifutongjifrm.h"
#include "reports/registerreportsforms.h"
#include "reports/reportsfixture.h"
#include "shell/common/formcatalog.h"

namespace {

// Records a non-fatal failure naming the missing object and returns null; most callers dereference
// the result straight away, so a wrong name shows up as that failure followed by a crash.
template <typename T>
T* child(QWidget& form, const char* name) {
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString labelText(QWidget& form, const char* name) {
    QLabel* label = child<QLabel>(form, name);
    // Only this helper guards against null, returning an empty string so a missing label fails by
    // comparison.
    return label ? label->text() : QString();
}

void pressEnter(QWidget* widget) { QTest::keyClick(widget, Qt::Key_Return); }

const QDate kDay = ReportsShop::kDay;

// Closes the next modal dialog as soon as it shows, noting its object name.
void closeNextModal(QString& seen) {
    // A zero-delay timer fires only once an event loop runs, which here is the modal dialog's own
    // loop started by the following click; `seen` is captured by reference and must outlive that
    // click.
    QTimer::singleShot(0, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen = modal->objectName();
            modal->close();
        }
    });
}

}  // namespace

// The dialog opens on expense (index 1), and switching to income relabels the fields and clears
// the amount.
TEST(CashBookDialog, OpensAsAnExpenseSwitchesLabelsAndClearsTheFields) {
    TempShop shop;
    Tchichu dialog(*shop.context);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("日常收支管理"));
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 1);
    EXPECT_EQ(labelText(dialog, "Label1"), QStringLiteral("支出金额"));
    EXPECT_EQ(labelText(dialog, "Label2"), QStringLiteral("提款人"));
    EXPECT_EQ(labelText(dialog, "Label3"), QStringLiteral("经手人"));
    EXPECT_EQ(labelText(dialog, "Label4"), QStringLiteral("支出说明"));

    auto* amount = child<QLineEdit>(dialog, "Edit1");
    // Letters, the space and the minus sign are dropped as they are typed, so "1a2 .-5" leaves
    // "12.5".
    QTest::keyClicks(amount, QStringLiteral("1a2 .-5"));
    EXPECT_EQ(amount->text(), QStringLiteral("12.5"));
    amount->setCursorPosition(0);
    // Keys that type nothing pass the filter: Delete, with the DEL character a
    // keyboard sends as its text.
    QTest::sendKeyEvent(QTest::Click, amount, Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    // With the cursor at the start, Delete removes the leading 1, giving "2.5"; the 1 is typed
    // back before the kind is switched, so the check that the amount empties on switching starts
    // from a filled field.
    EXPECT_EQ(amount->text(), QStringLiteral("2.5"));
    QTest::keyClick(amount, Qt::Key_Home);
    QTest::keyClicks(amount, QStringLiteral("1"));
    child<RadioGroup>(dialog, "RadioGroup1")->button(0)->click();
    EXPECT_EQ(labelText(dialog, "Label1"), QStringLiteral("收入金额"));
    EXPECT_EQ(labelText(dialog, "Label2"), QStringLiteral("交款人"));
    EXPECT_EQ(labelText(dialog, "Label4"), QStringLiteral("收入说明"));
    EXPECT_TRUE(amount->text().isEmpty());

    // Shown again: an expense entry once more.
    dialog.hide();
    // Showing the dialog again resets it to expense, whatever kind was picked before it was
    // hidden.
    dialog.show();
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 1);
}

TEST(CashBookDialog, EnterRunsThroughTheFieldsAndSavesKeepingTheKind) {
    TempShop shop;
    Tchichu dialog(*shop.context);
    dialog.show();
    // Makes the dialog the active window so the focus checks after each Enter see the widget that
    // took focus.
    QApplication::setActiveWindow(&dialog);
    child<RadioGroup>(dialog, "RadioGroup1")->button(0)->click();
    auto* amount = child<QLineEdit>(dialog, "Edit1");
    auto* payer = child<QComboBox>(dialog, "ComboBox2");
    auto* handler = child<QComboBox>(dialog, "ComboBox3");
    auto* description = child<QComboBox>(dialog, "ComboBox1");
    amount->setText(QStringLiteral("12.50"));
    payer->setEditText(QStringLiteral("张三"));
    pressEnter(amount);
    EXPECT_EQ(dialog.focusWidget(), payer);
    pressEnter(payer);
    EXPECT_EQ(dialog.focusWidget(), handler);
    pressEnter(handler);
    EXPECT_EQ(dialog.focusWidget(), description);
    // Enter on the last field saves; afterwards the amount and payer are cleared while the kind
    // stays income (index 0).
    pressEnter(description);  // presses 保存
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("日常收入/支出保存成功！")});
    EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 1);
    EXPECT_TRUE(amount->text().isEmpty());
    EXPECT_TRUE(payer->currentText().isEmpty());
    EXPECT_EQ(child<RadioGroup>(dialog, "RadioGroup1")->itemIndex(), 0);

    shop.prompt.clear();
    amount->setText(QStringLiteral("3"));
    // Saving without a payer shows a prompt, moves focus to the payer field and keeps the typed
    // amount.
    child<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("请填写提款人/交款人！")});
    EXPECT_EQ(dialog.focusWidget(), payer);
    EXPECT_EQ(amount->text(), QStringLiteral("3"));
}

TEST(ReportForms, RegisteredAsTheMainWindowExpects) {
    FormCatalog catalog;
    registerReportsForms(catalog);
    EXPECT_TRUE(catalog.hasClass(QStringLiteral("Tchichu")));
    EXPECT_TRUE(catalog.hasClass(QStringLiteral("Tbaobiao")));
    TempShop shop;
    // The long-lived dialogs are created with a null parent, so this test and the fixture below
    // delete them themselves.
    catalog.createLongLived(*shop.context, nullptr);
    EXPECT_NE(qobject_cast<Tweifutongji*>(catalog.instance(QStringLiteral("weifutongji"))),
              nullptr);
    EXPECT_NE(qobject_cast<Tjiezhangdan*>(catalog.instance(QStringLiteral("jiezhangdan"))),
              nullptr);
    delete catalog.instance(QStringLiteral("weifutongji"));
    delete catalog.instance(QStringLiteral("jiezhangdan"));
}

// The collection report over the day-of-business shop, with its two long-lived
// dialogs.
class CollectionWindowTest : public ::testing::Test {
  protected:
    // Sets the clock to the evening of kDay so the form's "today" is the fixture's business day,
    // and sends print jobs to the capture backend so they are recorded rather than printed.
    void SetUp() override {
        shop.clock.set(QDateTime(kDay, QTime(18, 0, 0)));
        shop.context->print = &capture;
        registerReportsForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
    }
    void TearDown() override {
        delete catalog.instance(QStringLiteral("weifutongji"));
        delete catalog.instance(QStringLiteral("jiezhangdan"));
    }
    // Showing the form runs its query, and processEvents lets any queued work finish before the
    // caller checks the grids.
    std::unique_ptr<Tbaobiao> open() {
        auto form = std::make_unique<Tbaobiao>(*shop.context, catalog);
        form->show();
        QApplication::processEvents();
        return form;
    }

    ReportsShop shop;
    CapturePrintBackend capture;
    FormCatalog catalog;
};

// The default session is the administrator, so the dates are editable; ticking every date and
// querying again (BitBtn4) raises the total to 2038.3 and shows 全部日期 as the period.
TEST_F(CollectionWindowTest, OpensOnTodayWithFootersAndTotals) {
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("操作人员收款报表/结账单"));
    FooterGrid* summary = form->summaryGrid();
    EXPECT_EQ(summary->rowCount(), 2);
    EXPECT_EQ(summary->footerText(0), QStringLiteral("总金额"));
    EXPECT_EQ(summary->footerText(1), QStringLiteral("938.3"));
    FooterGrid* detail = form->detailGrid();
    EXPECT_EQ(detail->footerText(0), QStringLiteral("合计笔数"));
    EXPECT_EQ(detail->footerText(1), QStringLiteral("13"));
    EXPECT_EQ(detail->footerText(5), QStringLiteral("总金额"));
    EXPECT_EQ(detail->footerText(6), QStringLiteral("938.3"));
    // Cash and card match the collection report's one-day figures, 183.2 and 750.1.
    EXPECT_EQ(child<QLineEdit>(*form, "Edit3")->text(), QStringLiteral("183.2"));
    EXPECT_EQ(child<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("750.1"));
    EXPECT_TRUE(child<QDateEdit>(*form, "DateTimePicker1")->isEnabled());  // the administrator

    child<QCheckBox>(*form, "CheckBox1")->setChecked(true);
    child<QPushButton>(*form, "BitBtn4")->click();
    EXPECT_EQ(summary->footerText(1), QStringLiteral("2038.3"));
    EXPECT_EQ(child<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("全部日期"));
}

TEST_F(CollectionWindowTest, AnotherOperatorSeesTodayOnly) {
    // Operator 0002 cannot change the period: both date pickers and the every-date box are
    // disabled, and the window still shows today's 938.3.
    shop.session.logIn(QStringLiteral("0002"), QString());
    auto form = open();
    EXPECT_FALSE(child<QDateEdit>(*form, "DateTimePicker1")->isEnabled());
    EXPECT_FALSE(child<QDateEdit>(*form, "DateTimePicker2")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*form, "CheckBox1")->isEnabled());
    EXPECT_EQ(form->summaryGrid()->footerText(1), QStringLiteral("938.3"));
}

TEST_F(CollectionWindowTest, HandsItsDatesToTheSettlementBillAndShowsTheUnpaidList) {
    auto form = open();
    child<QDateEdit>(*form, "DateTimePicker1")->setDate(kDay.addDays(-1));
    child<QDateEdit>(*form, "DateTimePicker2")->setDate(kDay.addDays(1));
    QString seen;
    closeNextModal(seen);
    // The settlement bill receives the collection window's chosen dates.
    child<QPushButton>(*form, "BitBtn6")->click();
    EXPECT_EQ(seen, QStringLiteral("jiezhangdan"));
    auto* bill = qobject_cast<Tjiezhangdan*>(catalog.instance(QStringLiteral("jiezhangdan")));
    EXPECT_EQ(bill->DateTimePicker1()->date(), kDay.addDays(-1));
    EXPECT_EQ(bill->DateTimePicker2()->date(), kDay.addDays(1));

    seen.clear();
    closeNextModal(seen);
    // The unpaid list opens over every date, so its footers show the all-customers totals: 8
    // pieces and 1208.45.
    child<QPushButton>(*form, "BitBtn5")->click();
    EXPECT_EQ(seen, QStringLiteral("weifutongji"));
    auto* unpaid = qobject_cast<Tweifutongji*>(catalog.instance(QStringLiteral("weifutongji")));
    EXPECT_EQ(unpaid->grid()->footerText(6), QStringLiteral("合计数量/价格"));
    EXPECT_EQ(unpaid->grid()->footerText(10), QStringLiteral("8"));
    EXPECT_EQ(unpaid->grid()->footerText(11), QStringLiteral("1208.45"));
    EXPECT_TRUE(child<QCheckBox>(*unpaid, "CheckBox1")->isChecked());
}

TEST_F(CollectionWindowTest, PrintsNothingBeforeAQueryAndThePeriodAfterOne) {
    // Never shown, so no query has run and both print calls must do nothing, not even prompt.
    auto form = std::make_unique<Tbaobiao>(*shop.context, catalog);  // never shown: no query
    form->printDetailReport();
    form->printSummaryTicket();
    EXPECT_TRUE(capture.jobs.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    // After an explicit query, printing the detail report yields exactly one job, which carries
    // the start date.
    form->query();
    form->printDetailReport();
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_TRUE(capture.jobs.at(0).layout.texts().contains(QStringLiteral("开始日期：2026-3-10")));
}

// A payment taken at another desk after the query is on neither paper: both print the
// rows and totals the screen showed.
TEST_F(CollectionWindowTest, BothPapersPrintWhatTheLastQueryListed) {
    // A 76 width and no preview are saved before opening, so both papers print directly as capture
    // jobs.
    shop.settings->setText(QStringLiteral("宽度"), QStringLiteral("76"));
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    ASSERT_TRUE(shop.settings->save());
    auto form = open();
    ASSERT_EQ(form->detailGrid()->footerText(6), QStringLiteral("938.3"));
    // A 55.5 cash payment by 0002 added after the query; a fresh query would give 662.8 for 0002
    // (607.3 + 55.5) and 993.8 in all (938.3 + 55.5), none of which may appear on either paper.
    shop.journal(55.5, QStringLiteral("现金"), kDay, QStringLiteral("0002"));

    child<QPushButton>(*form, "BitBtn1")->click();
    // The ticket asks for input before printing, and the queued answer "1" must be consumed, which
    // expectAllAnswered checks.
    shop.prompt.answerInput(QStringLiteral("1"));
    child<QPushButton>(*form, "BitBtn3")->click();
    shop.prompt.expectAllAnswered();
    ASSERT_EQ(capture.jobs.size(), 2);
    const QStringList report = capture.jobs.at(0).layout.texts();
    const QStringList ticket = capture.jobs.at(1).layout.texts();
    EXPECT_EQ(report.count(QStringLiteral("现金")), 1);  // the one cash row listed
    for (const char* listed : {"607.3", "331", "938.3"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(listed))) << listed;
    for (const char* listed : {"607.3", "331", "合计:938.3"})
        EXPECT_TRUE(ticket.contains(QString::fromUtf8(listed))) << listed;
    for (const char* taken : {"55.5", "662.8", "993.8", "合计:993.8"}) {
        EXPECT_FALSE(report.contains(QString::fromUtf8(taken))) << taken;
        EXPECT_FALSE(ticket.contains(QString::fromUtf8(taken))) << taken;
    }
}

// A payment taken at another desk after the query stays out of the details: every sort
// by a title, the footer, the export and the A4 report hold the rows the totals were
// read over, the report in the order on screen; querying again lists the payment.
TEST_F(CollectionWindowTest, TheDetailsSortExportAndPrintTheRowsOfTheQuery) {
    auto form = open();
    FooterGrid* detail = form->detailGrid();
    shop.journal(55.5, QStringLiteral("现金"), kDay, QStringLiteral("0002"));

    QHeaderView* header = detail->view()->horizontalHeader();
    // Clicks each visible header section 3 pixels inside its left edge, in visual order; each sort
    // must keep the 13 queried rows and unchanged footers.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(logical) + 3, header->height() / 2));
        EXPECT_EQ(detail->rowCount(), 13) << visual;
        EXPECT_EQ(detail->footerText(1), QStringLiteral("13"));
        EXPECT_EQ(detail->footerText(6), QStringLiteral("938.3"));
    }
    EXPECT_EQ(form->summaryGrid()->footerText(1), QStringLiteral("938.3"));
    EXPECT_EQ(child<QLineEdit>(*form, "Edit3")->text(), QStringLiteral("183.2"));
    QStringList onScreen;  // the amounts, sorted by the last title: 收款金额
    // Column 6 holds the collected amount, read in the order left by the last sort.
    for (const QVariantList& row : detail->snapshot().rows)
        onScreen << DecimalText::format(row.at(6).toDouble());
    EXPECT_FALSE(onScreen.contains(QStringLiteral("55.5")));

    const QString path = shop.dir.filePath(QStringLiteral("details"));
    shop.prompt.answerFile(path);
    form->findChild<QAction*>(QStringLiteral("EXCEL1"))->trigger();
    QStringList exported;
    // The export appends .xls to the chosen name; reading the file back must give the amounts in
    // the on-screen order.
    ExcelSheetImport::run({path + QStringLiteral(".xls"),
                           {},
                           QStringLiteral("收款金额"),
                           {QStringLiteral("收款金额")}},
                          [&exported](const ExcelSheetImport::Row& row) {
                              exported << row.value(QStringLiteral("收款金额"));
                          });
    EXPECT_EQ(exported, onScreen);

    child<QPushButton>(*form, "BitBtn1")->click();
    ASSERT_EQ(capture.jobs.size(), 1);
    // Each printed detail line: its number, then its amount.
    const QStringList printed = capture.jobs.at(0).layout.texts();
    // Printed lines after the 明细报表 heading run as row number then amount, so each number is
    // searched for past the previous find and its next line compared.
    qsizetype line = printed.indexOf(QStringLiteral("明细报表"));
    ASSERT_GE(line, 0);
    for (int row = 0; row < onScreen.size(); ++row) {
        line = printed.indexOf(QString::number(row + 1), line + 1);
        ASSERT_GE(line, 0) << row;
        EXPECT_EQ(printed.value(line + 1), onScreen.at(row)) << row;
    }

    // Only a new query picks up the later payment: 14 rows and 993.8.
    child<QPushButton>(*form, "BitBtn4")->click();
    EXPECT_EQ(detail->rowCount(), 14);
    EXPECT_EQ(detail->footerText(6), QStringLiteral("993.8"));
}

// Both papers list the operators as the summary grid holds them: by id at first, by
// amount once its title is clicked, and turned round by a second click.
TEST_F(CollectionWindowTest, BothPapersListTheOperatorsInTheSummaryGridsOrder) {
    shop.settings->setText(QStringLiteral("宽度"), QStringLiteral("76"));
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    ASSERT_TRUE(shop.settings->save());
    auto form = open();
    FooterGrid* summary = form->summaryGrid();
    // The position of each operator's sum on the paper, before the details begin.
    auto printedOrder = [this](qsizetype job) {
        QStringList texts = capture.jobs.at(job).layout.texts();
        const qsizetype details = texts.indexOf(QStringLiteral("明细报表"));
        if (details >= 0) texts = texts.mid(0, details);
        QStringList sums;
        for (const QString& text : texts)
            if (text == QStringLiteral("607.3") || text == QStringLiteral("331")) sums << text;
        return sums;
    };
    const QStringList byId{QStringLiteral("331"), QStringLiteral("607.3")};
    const QStringList byAmountDown{QStringLiteral("607.3"), QStringLiteral("331")};
    // The titles clicked before each print: none, 金额 twice (descending), 收款员.
    for (const auto& [clicks, expected] :
         {std::pair{QList<int>{}, byId}, std::pair{QList<int>{1, 1}, byAmountDown},
          std::pair{QList<int>{0}, byId}}) {
        // Sorts accumulate across iterations: column 1 clicked twice gives amount descending, then
        // column 0 returns to id order.
        for (int column : clicks) summary->sortByColumn(column);
        QStringList listed;
        for (int row = 0; row < summary->rowCount(); ++row)
            listed << DecimalText::format(summary->value(row, QStringLiteral("总金额")).toDouble());
        ASSERT_EQ(listed, expected);
        capture.jobs.clear();
        child<QPushButton>(*form, "BitBtn1")->click();
        shop.prompt.answerInput(QStringLiteral("1"));
        child<QPushButton>(*form, "BitBtn3")->click();
        shop.prompt.expectAllAnswered();
        ASSERT_EQ(capture.jobs.size(), 2);
        EXPECT_EQ(printedOrder(0), expected);
        EXPECT_EQ(printedOrder(1), expected);
        EXPECT_TRUE(capture.jobs.at(1).layout.texts().contains(QStringLiteral("合计:938.3")));
    }
}

// Another operator's window left open over midnight: the next query lists the new
// day, the dates following it; the administrator's keep what was chosen.
TEST_F(CollectionWindowTest, AnotherOperatorsQueryAfterMidnightListsTheNewDay) {
    // Runs once for operator 0002 and once for the administrator, opening the window before
    // midnight and querying again after it.
    for (const char* code : {"0002", "0001"}) {
        SCOPED_TRACE(code);
        shop.clock.set(QDateTime(kDay, QTime(23, 50, 0)));
        shop.session.logIn(QString::fromLatin1(code), QString());
        auto form = open();
        ASSERT_EQ(form->summaryGrid()->footerText(1), QStringLiteral("938.3"));
        shop.clock.set(QDateTime(kDay.addDays(1), QTime(0, 10, 0)));
        child<QPushButton>(*form, "BitBtn4")->click();
        const bool administrator = QLatin1String(code) == QLatin1String("0001");
        // Only the administrator's chosen dates stay on kDay; the other operator's dates move to
        // the new day.
        const QDate listed = administrator ? kDay : kDay.addDays(1);
        EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker1")->date(), listed);
        EXPECT_EQ(child<QDateEdit>(*form, "DateTimePicker2")->date(), listed);
        const QVariantList day{SqlValues::date(listed)};
        // Footers are compared with a direct count and sum over the listed day, so the check holds
        // whatever that day contains.
        EXPECT_EQ(
            form->detailGrid()->footerText(1),
            shop.db()
                .scalar(QStringLiteral("SELECT count(*) FROM \"收款记录\" WHERE \"日期\" = ?"), day)
                .toString());
        EXPECT_EQ(form->summaryGrid()->footerText(1),
                  DecimalText::format(
                      shop.db()
                          .scalar(QStringLiteral(
                                      "SELECT sum(\"金额\") FROM \"收款记录\" WHERE \"日期\" = ?"),
                                  day)
                          .toDouble()));
    }
}

TEST_F(CollectionWindowTest, ExportsOpenToEveryOperatorWithTheirPresetNames) {
    shop.session.logIn(QStringLiteral("0002"), QString());
    auto form = open();
    // Cancelling each file dialog still records its preset name, which is what the test reads.
    shop.prompt.answerFileCancel();
    form->findChild<QAction*>(QStringLiteral("EXCEL1"))->trigger();
    auto* unpaid = qobject_cast<Tweifutongji*>(catalog.instance(QStringLiteral("weifutongji")));
    shop.prompt.answerFileCancel();
    child<QPushButton>(*unpaid, "BitBtn4")->click();
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 2);
    EXPECT_EQ(shop.prompt.fileDialogs.at(0).fileName, QStringLiteral("收款明细"));
    EXPECT_EQ(shop.prompt.fileDialogs.at(1).fileName, QStringLiteral("未付款统计"));
}
