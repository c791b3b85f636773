#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "goods/sale/goodssale.h"
#include "goods/sale/peijianxiaoshoufrm.h"
#include "goods/sale/salegrid.h"
#include "members/points/dangejifenfrm.h"
#include "members/recharge/chongzhifrm.h"
#include "members/recharge/recharge.h"
#include "members/records/xinhuiyuanfrm.h"
#include "members/sms/membersmsdialogs.h"
#include "orders/debts/debtpayment.h"
#include "orders/receiving/shouyifrm.h"
#include "orders/registerordersforms.h"
#include "orders/returns/quyifrm.h"
#include "orders/returns/returnitemlist.h"
#include "platform/books/shopbooks.h"
#include "platform/db/boundquerymodel.h"
#include "platform/print/captureprintbackend.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/radiogroup.h"
#include "reports/cashbook/chichufrm.h"
#include "reports/collection/baobiaofrm.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/registershellforms.h"
#include "shell/operators/login.h"
#include "shell/tags/xiepaifrm.h"
#include "support/tempshop.h"

namespace {

// One shop's day at the counter, through the real forms as the operator works them,
// and the books of the whole database checked at its end.
class CounterDay : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.emptyTables(TempShop::catalogueTables() << QStringLiteral("鞋牌"));
        shop.write(
            QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") "
                           "VALUES ('干洗', 'GX')"));
        shop.write(QStringLiteral(
            "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", "
            "\"类型拼音\", \"享受折扣\") VALUES ('1', '西装', '干洗', 25, 'XZ', 1), "
            "('2', '衬衫', '干洗', 12.5, 'CS', 1)"));
        for (int n = 1; n <= 6; ++n)
            shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES (?)"),
                       {QStringLiteral("T%1").arg(n)});
        // The member's card was issued with 10 on it, as the card issue books it.
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", "
                           "\"会员类型\", \"折扣\", \"卡内金额\", \"积分\") VALUES "
                           "('A001', '张三', '13800001111', '金卡', 8, 10, 0)"));
        shop.write(
            QStringLiteral("INSERT INTO \"充值记录\" (\"会员卡号\", \"姓名\", \"日期\", \"时间\", "
                           "\"充值金额\", \"实收金额\", \"经手人\", \"新卡\") VALUES "
                           "('A001', '张三', '2026-12-01', '09:00:00', 10, 10, '0001', '是')"));
        // Nine towels came in; the stock is what the intake booked.
        shop.write(QStringLiteral(
            "INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", \"进价\", "
            "\"售价\", \"数量\") VALUES ('6901', '毛巾', '条', 3, 12.5, 9)"));
        shop.write(QStringLiteral(
            "INSERT INTO \"商品入库记录\" (\"商品编号\", \"商品名称\", \"数量\", \"进价\", "
            "\"总进价\", \"售价\", \"总售价\", \"日期\", \"经手人\") VALUES "
            "('6901', '毛巾', 9, 3, 27, 12.5, 112.5, '2026-12-01', '0001')"));
        for (const char* key : {"弹出颜色", "弹出品牌", "弹出备注", "弹出附件", "弹出牌号"})
            shop.settings->setFlag(QString::fromUtf8(key), false);
        shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("拍照"), QStringLiteral("否"));
        ASSERT_TRUE(shop.settings->save());
        shop.context->print = &capture;
        shop.session = Session();  // nobody at the counter until the login
        registerShellForms(catalog);
        registerOrdersForms(catalog);
        catalog.createLongLived(*shop.context, nullptr);
    }
    void TearDown() override {
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    template <typename T>
    T* child(QWidget* form, const char* name) {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void typeAndEnter(QLineEdit* edit, const QString& text) {
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The administrator opens the day at the login form: his code, Enter, the empty
    // password, Enter.
    void logInAsTheAdministrator() {
        auto* login = qobject_cast<Tloginform*>(catalog.instance(QStringLiteral("loginform")));
        ASSERT_NE(login, nullptr);
        login->show();
        QApplication::setActiveWindow(login);
        auto* code = child<QComboBox>(login, "cbusername");
        typeAndEnter(code->lineEdit(), QStringLiteral("0001"));
        auto* password = child<QLineEdit>(login, "edtpassword");
        EXPECT_EQ(login->focusWidget(), password);
        QTest::keyClick(password, Qt::Key_Return);
        EXPECT_EQ(login->result(), QDialog::Accepted);
        EXPECT_FALSE(login->isVisible());
        EXPECT_EQ(shop.session.operatorCode(), QStringLiteral("0001"));
        EXPECT_TRUE(shop.session.isAdministrator());
    }

    // A line through the desk's quick code onto `tag`, taken with Enter on the count.
    void addLine(Tshouyi* desk, const char* code, const char* tag) {
        typeAndEnter(child<QLineEdit>(desk, "Edit25"), QString::fromLatin1(code));
        type(child<QLineEdit>(desk, "Edit14"), QString::fromLatin1(tag));
        auto* count = child<QSpinBox>(desk, "AdvSpinEdit1");
        count->setFocus();
        QTest::keyClick(count, Qt::Key_Return);
    }

    // The member A001 brings a suit and pays by card: 20 after the discount against 10
    // on the card, so the desk asks for the 10 short in cash.
    void receiveMemberPayingByCardWithATopUp() {
        auto* desk = qobject_cast<Tshouyi*>(catalog.instance(QStringLiteral("shouyi")));
        desk->show();
        typeAndEnter(child<QLineEdit>(desk, "Edit1"), QStringLiteral("A001"));
        addLine(desk, "1", "T1");
        shop.dialogs.answer(true);                  // the order confirmed
        shop.dialogs.answer(QStringLiteral("10"));  // the cash top-up
        shop.prompt.answerCancel();                 // no ticket
        QTest::mouseClick(child<QPushButton>(desk, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(shop.dialogs.shortfalls, QStringList{QStringLiteral("10")});
        shop.dialogs.expectAllAnswered();
        EXPECT_EQ(shop.count(QStringLiteral("收衣明细")), 1);
    }

    // A walk-in leaves two shirts on T2 and pays later.
    void receiveWalkInPayingLater() {
        auto* desk = qobject_cast<Tshouyi*>(catalog.instance(QStringLiteral("shouyi")));
        desk->show();
        child<RadioGroup>(desk, "RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
        child<QLineEdit>(desk, "Edit7")->setText(QStringLiteral("李四"));  // typed by an IME
        type(child<QLineEdit>(desk, "Edit9"), QStringLiteral("13900002222"));
        addLine(desk, "2", "T2");
        addLine(desk, "2", "T2");
        child<RadioGroup>(desk, "RzRadioGroup2")->findChildren<QRadioButton*>().at(1)->click();
        shop.dialogs.answer(true);
        shop.prompt.answerCancel();
        QTest::mouseClick(child<QPushButton>(desk, "BitBtn1"), Qt::LeftButton);
        shop.dialogs.expectAllAnswered();
        EXPECT_EQ(shop.count(QStringLiteral("收衣明细")), 3);
    }

    // The return desk listing one order, found by its number typed and Enter.
    std::unique_ptr<QWidget> openReturnDeskOn(const QString& receipt) {
        std::unique_ptr<QWidget> form(
            catalog.create(QStringLiteral("Tquyi"), *shop.context, nullptr));
        form->show();
        child<RadioGroup>(form.get(), "RzRadioGroup1")->setItemIndex(0);
        typeAndEnter(child<QLineEdit>(form.get(), "Edit1"), receipt);
        return form;
    }
    QString receiptOf(const QString& customer) {
        return shop.db()
            .scalar(QStringLiteral("SELECT \"收衣单号\" FROM \"收衣明细\" WHERE \"顾客姓名\" = ?"),
                    {customer})
            .toString();
    }

    // The return desk lists the member's suit on T1 when the administrator renames T1
    // to T9 in the tag pool: the suit moves with it, and the desk's next search shows it
    // on T9.
    void renameTheMembersTagWhileTheReturnDeskListsIt() {
        std::unique_ptr<QWidget> desk = openReturnDeskOn(receiptOf(QStringLiteral("张三")));
        auto* items = child<ReturnItemList>(desk.get(), "ListView1");
        ASSERT_EQ(items->rowCount(), 1);
        ASSERT_TRUE(items->rowCells(0).contains(QStringLiteral("T1")));

        Txiepai pool(*shop.context);
        pool.show();
        FooterGrid* grid = pool.grid();
        QTableView* view = grid->view();
        const int tagColumn = grid->model()->record().indexOf(QStringLiteral("鞋牌"));
        int row = 0;
        while (row < grid->rowCount() &&
               grid->value(row, QStringLiteral("鞋牌")).toString() != QStringLiteral("T1"))
            ++row;
        ASSERT_LT(row, grid->rowCount());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, tagColumn)).center());
        shop.prompt.answerOk();
        shop.prompt.answerInput(QStringLiteral("T9"));
        child<QAction>(&pool, "renameTagAction")->trigger();
        EXPECT_TRUE(shop.prompt.allAnswered());
        EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("牌号修改完成！"));

        typeAndEnter(child<QLineEdit>(desk.get(), "Edit1"), receiptOf(QStringLiteral("张三")));
        ASSERT_EQ(items->rowCount(), 1);
        EXPECT_TRUE(items->rowCells(0).contains(QStringLiteral("T9")));
    }

    // The member changes her mind: the order paid by card is cancelled at the return
    // desk, the money goes back onto the card and the tag is freed.
    void cancelTheOrderPaidByCard() {
        std::unique_ptr<QWidget> form = openReturnDeskOn(receiptOf(QStringLiteral("张三")));
        for (int question = 0; question < 3; ++question) shop.prompt.answerOk();
        QTest::mouseClick(child<QPushButton>(form.get(), "BitBtn7"), Qt::LeftButton);
        EXPECT_EQ(shop.db()
                      .scalar(QStringLiteral("SELECT \"撤单标志\" FROM \"收衣明细\" WHERE "
                                             "\"顾客姓名\" = '张三'"))
                      .toString(),
                  QStringLiteral("是"));
        EXPECT_EQ(
            shop.db().scalar(QStringLiteral("SELECT \"卡内金额\" FROM \"会员信息\"")).toDouble(),
            20);
    }

    // The walk-in comes back for the shirts: the return desk finds the order by its
    // number, the hand-back asks about the debt and the operator collects it in cash.
    void handBackTheWalkInsItemsCollectingTheDebt() {
        std::unique_ptr<QWidget> form = openReturnDeskOn(receiptOf(QStringLiteral("李四")));
        shop.prompt.allowPrintInTransaction(
            DebtPayment::printQuestion(CardPayment::Caller::ReturnDesk));
        shop.prompt.answerOk();
        shop.dialogs.answer(ParameterDialogs::DebtChoice::Collect);
        QTest::mouseClick(child<QPushButton>(form.get(), "BitBtn1"), Qt::LeftButton);
        ASSERT_TRUE(child<QGroupBox>(form.get(), "GroupBox4")->isVisible());
        child<RadioGroup>(form.get(), "RzRadioGroup2")->button(0)->click();
        shop.prompt.answerCancel();  // no voucher
        QTest::mouseClick(child<QPushButton>(form.get(), "BitBtn6"), Qt::LeftButton);
        shop.prompt.answerOk();
        QTest::mouseClick(child<QPushButton>(form.get(), "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("付件成功！"));
        shop.dialogs.expectAllAnswered();
        EXPECT_EQ(shop.db()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM \"收衣明细\" WHERE \"取走\" = 1 "
                                             "AND \"付款情况\" = '已付款'"))
                      .toInt(),
                  2);
    }

    // A walk-in buys two towels: the scanner types the code into the line and Enter.
    void sellGoodsByAScannedCode() {
        catalog.instance(QStringLiteral("shouyi"))->hide();
        Tpeijianxiaoshou counter(*shop.context);
        counter.show();
        QApplication::setActiveWindow(&counter);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&counter));
        child<RadioGroup>(&counter, "RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
        const auto keys = [&counter](const char* text) {
            for (const char* key = text; *key; ++key) QTest::keyClick(counter.windowHandle(), *key);
            QTest::keyClick(counter.windowHandle(), Qt::Key_Return);
        };
        counter.grid()->setCurrentCell(0, 1);
        counter.grid()->setFocus();
        keys("6901");
        keys("2");
        shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
        shop.prompt.answerCancel();  // no ticket
        QTest::mouseClick(child<QPushButton>(&counter, "BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(shop.db()
                      .scalar(QStringLiteral(
                          "SELECT \"数量\" FROM \"商品管理\" WHERE \"商品编号\" = '6901'"))
                      .toDouble(),
                  7);
    }

    // The member tops her card up by 100 at the recharge window while the member file
    // lists her beside a member who joined later: the file reads its list again and
    // keeps her row, now showing the new balance.
    void rechargeTheMemberWithTheMemberFileOpen() {
        shop.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\", "
                           "\"积分\") VALUES ('B002', '王五', 0, 0)"));
        Txinhuiyuan file(*shop.context, Txinhuiyuan::menuCaption(), {});
        file.show();
        FooterGrid* grid = file.grid();
        ASSERT_EQ(grid->rowCount(), 2);
        QTableView* view = grid->view();
        const int cardColumn = grid->model()->record().indexOf(QStringLiteral("会员卡号"));
        int memberRow = 0;
        while (grid->value(memberRow, QStringLiteral("会员卡号")).toString() !=
               QStringLiteral("A001"))
            ++memberRow;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(memberRow, cardColumn)).center());
        ASSERT_EQ(grid->currentValue(QStringLiteral("会员卡号")).toString(),
                  QStringLiteral("A001"));

        Tchongzhi recharge(*shop.context);
        recharge.show();
        QApplication::setActiveWindow(&recharge);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&recharge));
        typeAndEnter(recharge.Edit2, QStringLiteral("A001"));
        QCoreApplication::processEvents();  // the card is looked up once Enter is handled
        ASSERT_TRUE(recharge.BitBtn4->isEnabled());
        type(recharge.Edit4, QStringLiteral("100"));
        QTest::keyClick(recharge.Edit4, Qt::Key_Return);  // copies the amount as the cash taken
        shop.prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
        shop.prompt.answerCancel();  // no ticket
        QTest::mouseClick(recharge.BitBtn4, Qt::LeftButton);
        EXPECT_TRUE(shop.prompt.allAnswered());
        EXPECT_EQ(grid->currentValue(QStringLiteral("会员卡号")).toString(),
                  QStringLiteral("A001"));
        EXPECT_EQ(grid->currentValue(QStringLiteral("卡内金额")).toDouble(), 120);
    }

    // The member is given 5 points at the points gift window, her card typed and Tab.
    void giveTheMemberPoints() {
        const auto points = [this] {
            return shop.db()
                .scalar(
                    QStringLiteral("SELECT \"积分\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A001'"))
                .toDouble();
        };
        const double before = points();
        Tdangejifen gift(*shop.context);
        gift.show();
        QApplication::setActiveWindow(&gift);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&gift));
        type(gift.Edit1, QStringLiteral("A001"));
        QTest::keyClick(gift.Edit1, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(gift.Edit2->text(), QStringLiteral("张三"));
        type(gift.Edit5, QStringLiteral("5"));
        QTest::mouseClick(gift.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("赠送积分成功！"));
        EXPECT_EQ(points(), before + 5);
    }

    // The shop pays 30 for the water out of the till, entered in the cash book with the
    // keys and Enter running down to the save.
    void payAnExpenseFromTheTill() {
        Tchichu book(*shop.context);
        book.show();
        QApplication::setActiveWindow(&book);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&book));
        auto* amount = child<QLineEdit>(&book, "Edit1");
        auto* payer = child<QComboBox>(&book, "ComboBox2");
        auto* handler = child<QComboBox>(&book, "ComboBox3");
        auto* description = child<QComboBox>(&book, "ComboBox1");
        type(amount, QStringLiteral("30"));
        QTest::keyClick(amount, Qt::Key_Return);
        QTest::keyClicks(payer, QStringLiteral("Li"));
        QTest::keyClick(payer, Qt::Key_Return);
        QTest::keyClick(handler, Qt::Key_Return);
        QTest::keyClicks(description, QStringLiteral("water"));
        const qsizetype journalRows = shop.count(QStringLiteral("收款记录"));
        QTest::keyClick(description, Qt::Key_Return);  // presses 保存
        EXPECT_EQ(shop.prompt.texts().last(), QStringLiteral("日常收入/支出保存成功！"));
        EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 1);
        EXPECT_EQ(shop.count(QStringLiteral("收款记录")), journalRows + 1);
    }

    // The collection report window opened at the end of the day: "开始查询" for today,
    // then "打印汇总报表" for the summary ticket; returns every text of the ticket.
    QStringList printTheCollectionReport() {
        Tbaobiao report(*shop.context, catalog);
        report.show();
        QTest::mouseClick(child<QPushButton>(&report, "BitBtn4"), Qt::LeftButton);
        shop.prompt.answerInput(QStringLiteral("1"));  // one copy
        capture.jobs.clear();
        QTest::mouseClick(child<QPushButton>(&report, "BitBtn3"), Qt::LeftButton);
        shop.prompt.expectAllAnswered();
        if (capture.jobs.size() != 1) return {};
        return capture.jobs.first().layout.texts();
    }

    // Each operator's takings and the total as the ticket printed them.
    static QStringList collected(const QStringList& printed) {
        const qsizetype first = printed.indexOf(QStringLiteral("签字")) + 1;
        const qsizetype end = printed.indexOf(QRegularExpression(QStringLiteral("合计:.*")));
        return first > 0 && end >= first ? printed.mid(first, end - first + 1) : printed;
    }
    // The same figures from the money journal of the day.
    QStringList journalOfTheDay() {
        QStringList figures;
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"经手人\", SUM(\"金额\") FROM \"收款记录\" WHERE \"日期\" = ? "
                           "GROUP BY \"经手人\" ORDER BY \"经手人\""),
            {shop.clock.today().toString(Qt::ISODate)});
        double total = 0;
        while (q.next()) {
            figures << q.value(0).toString() << DecimalText::format(q.value(1).toDouble());
            total += q.value(1).toDouble();
        }
        return figures << QStringLiteral("合计:") + DecimalText::format(total);
    }

    TempShop shop;
    CapturePrintBackend capture;
    FormCatalog catalog;
};

TEST_F(CounterDay, TheBooksBalanceAtTheEndOfTheDay) {
    ASSERT_EQ(ShopBooks(shop.db()).broken(), QStringList());
    logInAsTheAdministrator();
    ASSERT_FALSE(HasFatalFailure());
    receiveMemberPayingByCardWithATopUp();
    receiveWalkInPayingLater();
    handBackTheWalkInsItemsCollectingTheDebt();
    sellGoodsByAScannedCode();
    renameTheMembersTagWhileTheReturnDeskListsIt();
    cancelTheOrderPaidByCard();
    rechargeTheMemberWithTheMemberFileOpen();
    giveTheMemberPoints();
    payAnExpenseFromTheTill();
    const QStringList printed = printTheCollectionReport();
    EXPECT_EQ(ShopBooks(shop.db()).broken(), QStringList());
    EXPECT_EQ(collected(printed), journalOfTheDay());
}

}  // namespace
