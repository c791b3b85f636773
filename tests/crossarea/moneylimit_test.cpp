/*
 * Checks that each place the shop takes money refuses an amount above the limit with the one
 * message in kLimit and writes nothing, and that it saves the largest allowed amount. LimitShop
 * seeds a temporary shop that every entry can save in, and sends import errors, refusals and print
 * questions to its prompt recorder. Small helpers drive the receiving desk, the goods sale and the
 * recharge. Each EntryPoint pairs a refused and an accepted amount with a way to enter them, and
 * the first test runs each pair in two fresh shops, comparing what was written before and after.
 * The second test types amounts through the real forms, found by widget name.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "goods/sale/goodssale.h"
#include "goods/sale/salecounter.h"
#include "goods/stock/goodsedit.h"
#include "goods/stock/stockintake.h"
#include "members/cardissue/cardissue.h"
#include "members/cardissue/introducerpicker.h"
#include "members/cardissue/memberimportsheet.h"
#include "members/recharge/recharge.h"
#include "members/sms/smsmemberlist.h"
#include "orders/debts/debtpayment.h"
#include "orders/payment/buxianjinfrm.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivingsave.h"
#include "platform/export/sheetimporterror.h"
#include "platform/export/xlsworkbook.h"
#include "platform/print/captureprintbackend.h"
#include "platform/sys/decimaltext.h"
#include "reports/cashbook/cashbook.h"
#include "reports/cashbook/chichufrm.h"
#include "shell/catalogues/itemcatalogue.h"
#include "shell/settings/changyongcaozuofrm.h"
#include "shell/settings/quickreceivepresets.h"
#include "shell/shopfixture.h"
#include "support/tempshop.h"

namespace {

// The single refusal text every entry must show; the tests search all recorded prompt texts for it
// rather than comparing exactly, except in the form test.
const QString kLimit = QStringLiteral("金额不能超过999999999.99！");

// A shop every entry point can save in: member M1, goods G1, no card password, no
// camera, no ticket preview.
class LimitShop : public TempShop {
  public:
    // Seeds member M1 and goods G1, whose stock is 5, so both sales and card entries find their
    // records. M1's balance already exceeds the limit, yet the accepted recharge must still save,
    // so the check is on the amount entered, not on the resulting balance.
    LimitShop() {
        write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"联系电话\", \"折扣\", "
            "\"卡内金额\", \"积分\") VALUES ('M1', '王芳', '13800001111', 10, 5000000000, 0)"));
        write(
            QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", "
                           "\"进价\", \"售价\", \"数量\") VALUES ('G1', '毛巾', '条', 3, 10, 5)"));
        // Turns off the camera, card password and preview settings; save() writes them out so
        // entries that read the settings see them.
        for (const char* key : {"拍照", "需要密码", "预览"})
            settings->setText(QString::fromUtf8(key), QStringLiteral("否"));
        settings->save();
        // Printing goes to the capture backend instead of a real printer.
        context->print = &capture;
        // The vouchers and tickets ask inside their transactions.
        prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
        prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
        prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
        for (const auto caller :
             {CardPayment::Caller::ReturnDesk, CardPayment::Caller::DebtSettlement})
            prompt.allowPrintInTransaction(DebtPayment::printQuestion(caller));
    }
    // A sheet of the given titles and one row, as an import reads it.
    QString sheet(const QStringList& titles, const QVariantList& row) {
        // Every call writes the same import.xls in the shop's directory, so each import reads only
        // the latest sheet.
        const QString path = dir.filePath(QStringLiteral("import.xls"));
        QFile file(path);
        // EXPECT rather than ASSERT, so a failed open is reported but the path is still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(XlsWorkbook::file({titles, {row}}, QStringLiteral("sheet1")));
        return path;
    }
    // Runs an import; its stop shows as the front end's box would.
    void import(const std::function<void()>& run) {
        // A SheetImportError is turned into an error message on the prompt, so the loop's check
        // for kLimit in prompt texts also covers imports that stop by throwing.
        try {
            run();
        } catch (const SheetImportError& error) {
            prompt.message(QStringLiteral("提示"), error.text(), Prompt::Icon::Error);
        }
    }

    // The settings file as written, for the entries that save there.
    QString iniText() {
        QFile file(paths.iniFile());
        // An unreadable file gives an empty string, which still compares equal before and after a
        // refused entry.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    CapturePrintBackend capture;
    // What an entry that writes nothing took: the reminder's threshold.
    QString taken;
};

class FirstIntroducer : public IntroducerPicker {
  public:
    // Returns the card of the first candidate offered, so card issue never waits for a choice.
    QString pick(const QList<CardHolder>& candidates) override { return candidates.first().card; }
};

// The receiving desk of a walk-in customer, its lines added as typed.
struct WalkInDesk {
    // Resets the desk and makes the customer a walk-in with a typed name, so saving needs no
    // member record.
    explicit WalkInDesk(LimitShop& s) : shop(s), desk(*s.context) {
        desk.reset();
        desk.setCustomerKind(ReceivingDesk::CustomerKind::WalkIn);
        desk.customer().walkInName = QStringLiteral("李雷");
    }
    // Fills the entry row with a fixed service and item and the given price and quantity, then
    // adds it as a line; calling it twice gives a two-line order.
    void add(const QString& price, const QString& quantity) {
        desk.entry().service = QStringLiteral("干洗");
        desk.entry().item = QStringLiteral("西服");
        desk.entry().price = price;
        desk.entry().quantity = quantity;
        desk.addLine();
    }
    // Confirms the order and declines the ticket.
    void save() {
        // Both answers are queued before the save runs: yes confirms the order, cancel declines
        // the ticket question.
        shop.dialogs.answer(true);
        shop.prompt.answerCancel();
        ReceivingSave(*shop.context, desk).run();
    }
    LimitShop& shop;
    ReceivingDesk desk;
};

// Sells G1 to a non-member, one counter line per price, each with the same quantity. The cancel
// answer declines the print question.
void sellGoods(LimitShop& shop, const QStringList& prices, const QString& quantity) {
    SaleCounter counter;
    counter.member = false;
    counter.name = QStringLiteral("Tom");
    counter.discount = QStringLiteral("10");
    for (int row = 0; row < prices.size(); ++row)
        counter.lines[row] = {QStringLiteral("G1"), QStringLiteral("毛巾"),
                              QStringLiteral("条"), QStringLiteral("5"),
                              prices.at(row),       quantity,
                              QStringLiteral("?"),  QString()};
    shop.prompt.answerCancel();
    GoodsSale(*shop.context, counter).run();
}

// Recharges M1 with the given amount and cash received, declining the voucher question.
void recharge(LimitShop& shop, const QString& amount, const QString& received) {
    RechargeEntry e;
    e.date = shop.clock.today();
    e.card = QStringLiteral("M1");
    e.discount = QStringLiteral("10");
    e.amount = amount;
    e.received = received;
    shop.prompt.answerCancel();
    Recharge(*shop.context).save(e);
}

struct EntryPoint {
    const char* name;
    // The amount that must be refused, either typed as is or chosen so a computed total passes the
    // limit.
    const char* refused;   // typed, or giving the computed amount that passes the limit
    // An empty string skips the accepted run: the loop tests its first character.
    const char* accepted;  // the largest that saves; empty where another test saves
    std::function<void(LimitShop&, const QString&)> enter;
    // What the entry writes to; the database when empty.
    std::function<QString(LimitShop&)> written = {};
};

}  // namespace

// Every place money is typed, imported or computed refuses an amount above
// 999,999,999.99 with one message and writes nothing, and takes the largest allowed.
TEST(MoneyLimit, EveryEntryRefusesAnAmountAboveTheLimitAndWritesNothing) {
    // Computed cases use half the limit. For example 500000000 × 2 gives 1000000000, which is
    // refused, while 499999999.99 × 2 gives 999999999.98, which is allowed.
    const EntryPoint entries[] = {
        {"cash book income", "999999999.991", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             CashBookEntry entry{true, amount, QStringLiteral("张三"), {}, {}};
             CashBook(*shop.context).save(entry);
         }},
        {"cash book expense", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             CashBookEntry entry{false, amount, QStringLiteral("张三"), {}, {}};
             CashBook(*shop.context).save(entry);
         }},
        {"recharge amount", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) { recharge(shop, amount, "100"); }},
        {"recharge cash received", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) { recharge(shop, "100", amount); }},
        {"card issue deposit", "-1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             CardIssueEntry e;
             e.date = shop.clock.today();
             e.card = QStringLiteral("N1");
             e.discount = QStringLiteral("10");
             e.deposit = amount;
             e.received = QStringLiteral("100");
             shop.prompt.answerCancel();
             FirstIntroducer picker;
             CardIssue(*shop.context, picker).save(e);
         }},
        {"card issue cash received", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             CardIssueEntry e;
             e.date = shop.clock.today();
             e.card = QStringLiteral("N1");
             e.discount = QStringLiteral("10");
             e.deposit = QStringLiteral("100");
             e.received = amount;
             shop.prompt.answerCancel();
             FirstIntroducer picker;
             CardIssue(*shop.context, picker).save(e);
         }},
        {"member import balance", "10000000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             // Only the card number and balance are filled; the other columns are empty, so the
             // balance alone can stop the import.
             const QString path =
                 shop.sheet({"密码", "会员卡号", "会员姓名", "身份证号", "联系电话", "地址",
                             "会员类型", "折扣", "起用日期", "卡内金额"},
                            {"", "N1", "", "", "", "", "", "", "", amount});
             shop.import([&] { MemberImportSheet(*shop.context).importSheet(path, "sheet1"); });
         }},
        {"catalogue price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             ItemCatalogue catalogue(*shop.context);
             const ItemEntry e{"干洗", "GX", "新衣", "XY", "901", amount, true};
             // checkNew returns a refusal or nothing; a refusal is shown as an error message so
             // the loop can find its text, and otherwise the item is added.
             if (const auto refusal = catalogue.checkNew(e))
                 shop.prompt.message("提示", refusal->text, Prompt::Icon::Error);
             else
                 catalogue.addNew(e);
         }},
        {"catalogue import price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             const QString path = shop.sheet(
                 {"服务项目", "服务项目拼音", "物品名称", "物品名称拼音", "快捷编号", "价格"},
                 {"干洗", "GX", "新衣", "XY", "901", amount});
             shop.import([&] { ItemCatalogue(*shop.context).importSheet(path, "sheet1"); });
         }},
        {"goods edit sale price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             GoodsEditEntry e{"G1", "毛巾", "条", "3", amount};
             GoodsEdit(*shop.context).save(e);
         }},
        {"new goods cost price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             IntakeEntry e{"G9", "鞋油", "盒", amount, "5", "1", {}, shop.clock.today()};
             StockIntake(*shop.context).createGoods(e);
         }},
        {"intake total, sale price × quantity", "500000000", "499999999.99",
         [](LimitShop& shop, const QString& amount) {
             IntakeEntry e{"G9", "鞋油", "盒", "1", amount, "2", {}, shop.clock.today()};
             StockIntake(*shop.context).createGoods(e);
         }},
        {"intake total, cost price × quantity", "500000000", "499999999.99",
         [](LimitShop& shop, const QString& amount) {
             IntakeEntry e{"G9", "鞋油", "盒", amount, "1", "2", {}, shop.clock.today()};
             StockIntake(*shop.context).createGoods(e);
         }},
        {"quick-receive preset price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             // Loads the presets from the settings, changes the price of index 3 and saves; this
             // entry writes to the settings file, hence the iniText comparison.
             QuickReceivePresets presets = QuickReceivePresets::load(*shop.settings);
             presets.presets[3].price = amount;
             presets.save(*shop.context);
         },
         [](LimitShop& shop) { return shop.iniText(); }},
        {"SMS reminder threshold", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             // threshold returns either a Refusal, which shows itself on the prompt, or the parsed
             // number, which is formatted into taken.
             const auto threshold = SmsMemberList::threshold(amount);
             if (const Refusal* refusal = std::get_if<Refusal>(&threshold))
                 refusal->show(shop.prompt);
             else
                 shop.taken = DecimalText::format(std::get<double>(threshold));
         },
         [](LimitShop& shop) { return shop.taken; }},
        {"goods sale price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) { sellGoods(shop, {amount}, "1"); }},
        {"goods sale line, price × quantity", "500000000", "499999999.99",
         [](LimitShop& shop, const QString& amount) { sellGoods(shop, {amount}, "2"); }},
        {"goods sale total of two lines", "500000000", "499999999.99",
         [](LimitShop& shop, const QString& amount) {
             // Two lines of 500000000 at quantity 1 total 1000000000, though each line alone is
             // allowed.
             sellGoods(shop, {amount, amount}, "1");
         }},
        {"receiving list price", "1000000000", "999999999.99",
         [](LimitShop& shop, const QString& amount) {
             WalkInDesk desk(shop);
             desk.add(amount, "1");
             desk.save();
         }},
        {"receiving line, price × quantity", "500000000", "499999999.99",
         [](LimitShop& shop, const QString& amount) {
             WalkInDesk desk(shop);
             desk.add(amount, "2");
             desk.save();
         }},
        {"receiving order total of two lines", "500000000", "499999999.99",
         [](LimitShop& shop, const QString& amount) {
             WalkInDesk desk(shop);
             desk.add(amount, "1");
             desk.add(amount, "1");
             desk.save();
         }},
        {"receiving line total typed in its cell", "1000000000", "",
         [](LimitShop& shop, const QString& amount) {
             WalkInDesk desk(shop);
             desk.add(QStringLiteral("10"), "1");
             // Overwrites the total cell of the only line, row 0, after it was added at 10 × 1.
             desk.desk.editCell(0, ReceivingLines::Total, amount);
             desk.save();
         }},
        {"debt collection of two items", "500000000", "",
         [](LimitShop& shop, const QString& amount) {
             DebtPayment::Request request;
             // Two items, each worth the amount, so 500000000 each totals 1000000000.
             request.items = {{"1", amount.toDouble()}, {"2", amount.toDouble()}};
             request.mode = DebtPayment::Mode::Cash;
             request.date = shop.clock.today();
             DebtPayment(*shop.context, CardPayment::Caller::DebtSettlement).save(request);
         }},
    };
    // Each entry runs in its own trace, so a failure names the entry.
    for (const EntryPoint& entry : entries) {
        SCOPED_TRACE(entry.name);
        // Returns the entry's own target when it has one, otherwise a dump of every table, so any
        // write shows as a change.
        const auto written = [&entry](LimitShop& shop) {
            return entry.written ? QStringList{entry.written(shop)} : dumpDatabase(shop.db());
        };
        {
            // A fresh shop for each run keeps the refused run from affecting the accepted one.
            LimitShop shop;
            const QStringList before = written(shop);
            entry.enter(shop, QString::fromUtf8(entry.refused));
            EXPECT_TRUE(shop.prompt.texts().join('\n').contains(kLimit))
                << shop.prompt.texts().join('|').toStdString();
            EXPECT_TRUE(written(shop) == before) << "written";
            // Answers queued for questions the refused path never reached are dropped here.
            shop.prompt.discardAnswers();
            shop.dialogs.discardAnswers();
        }
        // The accepted run needs the message absent and something written, so an entry that
        // refuses everything would fail here.
        if (*entry.accepted) {
            LimitShop shop;
            const QStringList before = written(shop);
            entry.enter(shop, QString::fromUtf8(entry.accepted));
            EXPECT_FALSE(shop.prompt.texts().join('\n').contains(kLimit));
            EXPECT_FALSE(written(shop) == before) << "not saved";
            shop.prompt.discardAnswers();
            shop.dialogs.discardAnswers();
        }
    }
}

// Typed through the real editors: the cash book's amount and the cash top-up.
TEST(MoneyLimit, TypedAmountsAreRefusedInTheirForms) {
    LimitShop shop;
    // The cash book form: an amount over the limit, a payer, then the save button.
    Tchichu book(*shop.context);
    book.show();
    QTest::keyClicks(book.findChild<QLineEdit*>(QStringLiteral("Edit1")), "1000000000");
    auto* payer = book.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    // Only the payer box is asserted, since its line edit is dereferenced.
    ASSERT_NE(payer, nullptr);
    QTest::keyClicks(payer->lineEdit(), "Li");
    QTest::mouseClick(book.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    // Exactly one message, the limit message; no other check may fire first.
    EXPECT_EQ(shop.prompt.texts(), QStringList{kLimit});
    EXPECT_EQ(shop.count(QStringLiteral("日常支出记录")), 0);
    // After the refusal the focus goes back to the amount field.
    EXPECT_EQ(book.focusWidget(), book.findChild<QLineEdit*>(QStringLiteral("Edit1")));

    shop.prompt.clear();
    Tbuxianjin topUp(*shop.context);
    // The top-up form is given a shortfall of 70. Selecting all makes the typed amount replace
    // what the field already shows.
    topUp.setShortfallAmount(QStringLiteral("70"));
    topUp.show();
    auto* cash = topUp.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    cash->selectAll();
    QTest::keyClicks(cash, "1000000000");
    QTest::keyClick(cash, Qt::Key_Return);
    // Return does not confirm, and the form stays open.
    EXPECT_FALSE(topUp.confirmed());
    EXPECT_TRUE(topUp.isVisible());
    EXPECT_EQ(shop.prompt.texts(), QStringList{kLimit});

    // A quick-receive preset's price: refused, nothing saved, the price keeps the focus.
    shop.prompt.clear();
    const QString iniBefore = shop.iniText();
    Tchangyongcaozuo presets(*shop.context);
    presets.show();
    auto* price = presets.findChild<QLineEdit*>(QStringLiteral("Edit15"));  // preset 5
    price->selectAll();
    QTest::keyClicks(price, "1000000000");
    QTest::mouseClick(presets.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    EXPECT_EQ(shop.prompt.texts(), QStringList{kLimit});
    EXPECT_TRUE(presets.isVisible());
    // The settings file text is unchanged, so the refused preset was not saved.
    EXPECT_EQ(shop.iniText(), iniBefore);
    EXPECT_EQ(presets.focusWidget(), price);
}
