/*
 * Tests the factory transfer. FactoryList loads the items open for sending or for taking back,
 * within optional dates. FactoryTransfer asks for confirmation, stamps the ticked items with a
 * batch and a running number, and may print a FactoryNote when sending. FactoryTransfer::line
 * builds the text stored for each item. The fixture seeds 收衣明细 rows through add, fixes the clock
 * and printer, and queues prompt answers in the order a run asks for them, so each test also
 * checks the sequence of boxes shown.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "orders/factory/factorylist.h"
#include "orders/factory/factorynote.h"
#include "orders/factory/factorytransfer.h"
#include "orders/returns/returnhandback.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "platform/print/printerror.h"
#include "platform/ui/guard.h"
#include "print/printtools.h"
#include "shell/shopfixture.h"
#include "support/tempshop.h"

namespace {

using Direction = FactoryList::Direction;

// Throws from both print and preview with the message 缺纸, which the failure test expects in the
// last prompt.
class FailingPrinter : public PrintBackend {
  public:
    void print(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
    void preview(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
};

// The defaults give an open, untaken, uncancelled item received on the fixture's day for 王芳;
// aggregate initialisation overrides fields from the front, so {5, date, name, state} keeps taken
// 0 and cancelled 否.
struct Item {
    int id;
    const char* received = "2026-12-12";
    const char* customer = "王芳";
    const char* state = "未转出";
    int taken = 0;
    const char* cancelled = "否";
};

// A shop named 禾悦洗衣 whose tickets are not previewed, with a capture printer.
class FactoryTest : public ::testing::Test {
  protected:
    FactoryTest() {
        // Captured jobs let tests check whether anything printed; single tests swap in another
        // backend.
        shop.context->print = &capture;
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        EXPECT_TRUE(shop.settings->save());
        shop.write(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = '禾悦洗衣'"));
        // At this moment the batch text is 261212102030400, as the sending test expects.
        shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30, 400)));
        // Lets the print question be asked while the transfer's transaction is open; the take-back
        // test notes that the prompt refuses other boxes inside it.
        shop.prompt.allowPrintInTransaction(FactoryTransfer::printQuestion());
    }

    // A black suit for dry-cleaning of member 1001, 30 in total.
    void add(const Item& item) {
        // 收衣单号 is 500 plus the id, so item 5 shows 505; 折前价格, 价格 and 数量 give 30, while 总价格 is
        // 30.5, and that 30.5 is what the stored lines and the note's total of 61 use.
        shop.write(
            QStringLiteral(
                "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"收衣日期\", \"会员卡号\", "
                "\"顾客姓名\", \"联系电话\", \"服装类型\", \"服装颜色\", \"品牌\", \"服务项目\", "
                "\"备注\", \"附件\", \"折前价格\", \"折扣\", \"价格\", \"数量\", \"总价格\", "
                "\"取走\", \"撤单标志\", \"备注2\", \"付款情况\") VALUES (?, ?, ?, '1001', ?, "
                "'138', '西装', '黑', '', '干洗', '', '', 30, 10, 30, 1, 30.5, ?, ?, ?, "
                "'已付款')"),
            {item.id, 500 + item.id, QString::fromUtf8(item.received),
             QString::fromUtf8(item.customer), item.taken, QString::fromUtf8(item.cancelled),
             QString::fromUtf8(item.state)});
    }

    static QList<qint64> ids(const QList<FactoryList::Row>& rows) {
        QList<qint64> ids;
        for (const FactoryList::Row& row : rows) ids << row.id;
        return ids;
    }

    // Sends the listed items of the direction, all ticked, answering the print
    // question as told (and the copies prompt with one copy).
    bool transfer(Direction direction, bool print = false) {
        // Loads every item listed for the direction, with no dates, so all of them are ticked.
        FactoryTransfer::Request request{direction, FactoryList::load(shop.db(), direction)};
        // Answers queue in the order asked: first the confirmation, then for sending the print
        // question and, only when printing, the copies input; taking back gets the confirmation
        // alone.
        shop.prompt.answerOk();
        if (direction == Direction::Send) {
            print ? shop.prompt.answerOk() : shop.prompt.answerCancel();
            if (print) shop.prompt.answerInput(QStringLiteral("1"));
        }
        return FactoryTransfer(*shop.context).run(request).done();
    }

    // 备注2, 备注3, 转出打印 and 转出打印序号 of an item, "null" for a null.
    QStringList stored(int id) {
        QSqlQuery q = shop.db().exec(
            QStringLiteral("SELECT \"备注2\", \"备注3\", \"转出打印\", \"转出打印序号\" "
                           "FROM \"收衣明细\" WHERE \"id\" = ?"),
            {id});
        EXPECT_TRUE(q.next());
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << (q.value(c).isNull() ? QStringLiteral("null") : q.value(c).toString());
        return texts;
    }

    TempShop shop;
    CapturePrintBackend capture;
};

TEST_F(FactoryTest, ListsTheOpenItemsOfEachDirectionWithinBothDates) {
    // Items 1 to 4 are open on four days; 5 to 9 fall on the 11th or 12th but are already sent,
    // taken, cancelled or taken back.
    add({1, "2026-12-10"});
    add({2, "2026-12-11"});
    add({3, "2026-12-12"});
    add({4, "2026-12-13"});
    add({5, "2026-12-11", "李", "已经转出"});
    add({6, "2026-12-11", "李", "未转出", 1});
    add({7, "2026-12-11", "李", "未转出", 0, "是"});
    add({8, "2026-12-11", "李", "已经转回"});
    add({9, "2026-12-12", "李", "已经转出", 1});
    struct Case {
        Direction direction;
        std::optional<FactoryList::Dates> dates;
        QList<qint64> ids;
    };
    const QDate d11(2026, 12, 11), d12(2026, 12, 12);
    // Both dates are inclusive: the 11th to the 12th gives 2 and 3, the 10th alone gives 1, and no
    // dates give all four open items; taking back lists only untaken 已经转出 items, so 8 and 9 drop
    // out and the 12th is empty.
    const Case cases[] = {
        {Direction::Send, FactoryList::Dates{d11, d12}, {2, 3}},
        {Direction::Send, FactoryList::Dates{d12.addDays(-2), d12.addDays(-2)}, {1}},
        {Direction::Send, std::nullopt, {1, 2, 3, 4}},
        {Direction::TakeBack, FactoryList::Dates{d11, d11}, {5}},
        {Direction::TakeBack, FactoryList::Dates{d12, d12}, {}},
        {Direction::TakeBack, std::nullopt, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        EXPECT_EQ(ids(FactoryList::load(shop.db(), c.direction, c.dates)), c.ids);
    }
    // The seventeen cells follow the insert's columns from id to 总价格, as text, with 30.5 kept.
    const QStringList cells = FactoryList::load(shop.db(), Direction::TakeBack).first().cells;
    EXPECT_EQ(cells, (QStringList{"5", "505", "2026-12-11", "1001", QStringLiteral("李"), "138",
                                  QStringLiteral("西装"), QStringLiteral("黑"), "",
                                  QStringLiteral("干洗"), "", "", "30", "10", "30", "1", "30.5"}));
}

TEST(FactoryLine, TakesEachPartWhenItsCellIsNotEmptyAndItsFlagIsOn) {
    using Flags = FactoryTransfer::LineFlags;
    // Cells sized to ColumnCount and filled by column constant, so the test holds whatever the
    // column positions are.
    QStringList full(FactoryList::ColumnCount);
    full[FactoryList::Item] = QStringLiteral("西装");
    full[FactoryList::Service] = QStringLiteral("干洗");
    full[FactoryList::Card] = QStringLiteral("1001");
    full[FactoryList::Customer] = QStringLiteral(" 王芳 ");
    full[FactoryList::Colour] = QStringLiteral("黑");
    full[FactoryList::Brand] = QStringLiteral("BOSS");
    full[FactoryList::Defects] = QStringLiteral("起球");
    full[FactoryList::Accessories] = QStringLiteral("腰带");
    full[FactoryList::ListPrice] = QStringLiteral("35");
    full[FactoryList::Discount] = QStringLiteral("8.5");
    full[FactoryList::Price] = QStringLiteral("30");
    full[FactoryList::Quantity] = QStringLiteral("1");
    full[FactoryList::Total] = QStringLiteral("30");
    QStringList sparse = full;  // the suit of member 1001 with no name, brand or remarks
    for (int c : {FactoryList::Customer, FactoryList::Brand, FactoryList::Defects,
                  FactoryList::Accessories})
        sparse[c] = QStringLiteral("  ");
    // Every cell empty, so only the number and its colon remain (case 12).
    QStringList bare(FactoryList::ColumnCount);

    // none switches off the six optional parts; all adds list price and discount to the defaults.
    Flags none;
    none.card = none.customer = none.colour = none.brand = none.defects = none.accessories = false;
    Flags all;
    all.listPrice = all.discount = true;
    struct Case {
        int number;
        QStringList cells;
        Flags flags;
        const char* line;
    };
    // Case 1 shows the defaults, with the six optional parts on, list price and discount off, and
    // the customer trimmed; case 2 shows cells of spaces counted as empty; item, service, quantity
    // and total appear even under none.
    const Case cases[] = {
        {1, full, Flags{},
         "1：物品：西装；服务：干洗；会员卡号：1001；顾客姓名：王芳；颜色：黑；品牌：BOSS；"
         "瑕疵：起球；附件：腰带；数量：1；总价：30；"},
        {2, sparse, Flags{},
         "2：物品：西装；服务：干洗；会员卡号：1001；颜色：黑；数量：1；总价：30；"},
        {3, full, none, "3：物品：西装；服务：干洗；数量：1；总价：30；"},
        {4, full, all,
         "4：物品：西装；服务：干洗；会员卡号：1001；顾客姓名：王芳；颜色：黑；品牌：BOSS；"
         "瑕疵：起球；附件：腰带；折前：35；折扣：8.5；数量：1；总价：30；"},
        {12, bare, all, "12："},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FactoryTransfer::line(c.number, c.cells, c.flags), QString::fromUtf8(c.line));
}

TEST_F(FactoryTest, TheLineFlagsComeFromThePrintingSettings) {
    using Flags = FactoryTransfer::LineFlags;
    // Before any change, the loaded flags match the defaults seen in FactoryLine.
    const Flags defaults = Flags::load(*shop.settings);
    EXPECT_TRUE(defaults.card && defaults.customer && defaults.colour && defaults.brand &&
                defaults.defects && defaults.accessories);
    EXPECT_FALSE(defaults.listPrice || defaults.discount);
    // 转颜色 否 turns colour off and 转折扣 是 turns discount on, while brand, left alone, stays on.
    shop.settings->setText(QStringLiteral("转颜色"), QStringLiteral("否"));
    shop.settings->setText(QStringLiteral("转折扣"), QStringLiteral("是"));
    ASSERT_TRUE(shop.settings->save());
    const Flags changed = Flags::load(*shop.settings);
    EXPECT_FALSE(changed.colour);
    EXPECT_TRUE(changed.discount);
    EXPECT_TRUE(changed.brand);
}

TEST_F(FactoryTest, SendingNumbersTheTickedItemsInListOrderUnderOneBatch) {
    for (int id : {1, 2, 3}) add({id});
    QList<FactoryList::Row> rows = FactoryList::load(shop.db(), Direction::Send);
    // As the list shows them after a sort: 3, then 1; 2 is not ticked.
    const FactoryTransfer::Request request{Direction::Send, {rows[2], rows[0]}};
    // OK to the confirmation and Cancel to the print question, so nothing is printed.
    shop.prompt.answerOk();
    shop.prompt.answerCancel();
    ASSERT_TRUE(FactoryTransfer(*shop.context).run(request).done());
    // The clock's 2026-12-12 10:20:30.400 read as 26, 12, 12, 10, 20, 30 and 400.
    const QString batch = QStringLiteral("261212102030400");
    EXPECT_EQ(stored(3),
              (QStringList{QStringLiteral("已经转出"), batch,
                           QStringLiteral("1：物品：西装；服务：干洗；会员卡号：1001；"
                                          "顾客姓名：王芳；颜色：黑；数量：1；总价：30.5；"),
                           "1"}));
    EXPECT_EQ(stored(1).mid(0, 2), (QStringList{QStringLiteral("已经转出"), batch}));
    EXPECT_EQ(stored(1).at(3), QStringLiteral("2"));
    EXPECT_EQ(stored(2), (QStringList{QStringLiteral("未转出"), "null", "null", "null"}));
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{FactoryTransfer::confirmText(), FactoryTransfer::printQuestion()}));
    EXPECT_EQ(shop.prompt.shown.last().caption, QStringLiteral("询问"));
    EXPECT_TRUE(capture.jobs.isEmpty());
}

TEST_F(FactoryTest, BatchNumbersNeverRepeatAStoredOne) {
    // Month, day, hour, minute and second are unpadded and milliseconds take three digits: 26, 12,
    // 10, 9, 5, 3, 007.
    EXPECT_EQ(FactoryTransfer::batchText(QDateTime(QDate(2026, 12, 10), QTime(9, 5, 3, 7))),
              QStringLiteral("261210953007"));
    // 11 January and 1 November at the same moment read alike.
    const QTime at(8, 7, 6, 5);
    const QString alike = QStringLiteral("26111876005");
    ASSERT_EQ(FactoryTransfer::batchText(QDateTime(QDate(2026, 1, 11), at)), alike);
    ASSERT_EQ(FactoryTransfer::batchText(QDateTime(QDate(2026, 11, 1), at)), alike);

    add({1});
    // The first send stores 26111876005 on item 1.
    shop.clock.set(QDateTime(QDate(2026, 1, 11), at));
    ASSERT_TRUE(transfer(Direction::Send));
    add({2});
    add({3, "2026-12-12", "李", "已经转回"});
    // Item 3 is taken back and so not listed, yet it holds 26111876006 as a stored batch.
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"备注3\" = '26111876006' WHERE id = 3"));
    shop.clock.set(QDateTime(QDate(2026, 11, 1), at));
    // The second send, on 1 November, would produce 26111876005 again; the expected 26111876007
    // passes both stored values.
    ASSERT_TRUE(transfer(Direction::Send, true));
    EXPECT_EQ(stored(1).at(1), alike);
    EXPECT_EQ(stored(2).at(1), QStringLiteral("26111876007"));
    // The second note lists its own item only.
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_EQ(FactoryNote::load(shop.db(), QStringLiteral("26111876007")).lines.size(), 1);
}

TEST_F(FactoryTest, TakingBackKeepsTheBatchAndNumberAndEmptiesTheLine) {
    add({1});
    add({2});
    ASSERT_TRUE(transfer(Direction::Send));
    const QStringList sent = stored(2);
    shop.prompt.clear();
    ASSERT_TRUE(transfer(Direction::TakeBack));
    // State 已经转回, with the batch and number 2 kept and the stored line cleared to NULL.
    EXPECT_EQ(stored(2), (QStringList{QStringLiteral("已经转回"), sent.at(1), "null", "2"}));
    // The message follows the commit: the strict prompt refuses boxes inside it.
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{FactoryTransfer::confirmText(), FactoryTransfer::takenBackText()}));
    EXPECT_TRUE(capture.jobs.isEmpty());
    EXPECT_TRUE(FactoryList::load(shop.db(), Direction::Send).isEmpty());
    EXPECT_TRUE(FactoryList::load(shop.db(), Direction::TakeBack).isEmpty());

    // Back in the shop, the item can be handed to its customer.
    ReturnHandBack::Request handBack;
    handBack.items = {ReturnHandBack::Item{QStringLiteral("2"), false, 30.5}};
    handBack.pickupDate = shop.clock.today();
    shop.prompt.answerOk();
    // Done shows that the hand-back accepts the item once it is taken back.
    EXPECT_EQ(ReturnHandBack(*shop.context).run(handBack).kind(), Outcome::Done);
}

TEST_F(FactoryTest, RefusalsWriteNothing) {
    add({1});
    // A full dump taken before any run, compared at the end to show that no refusal wrote.
    const QStringList before = dumpDatabase(shop.db());
    const QList<FactoryList::Row> rows = FactoryList::load(shop.db(), Direction::Send);
    for (Direction direction : {Direction::Send, Direction::TakeBack}) {
        shop.prompt.clear();
        shop.prompt.answerCancel();
        EXPECT_FALSE(FactoryTransfer(*shop.context).run({direction, rows}).done());
        shop.prompt.answerOk();
        // Confirmed but with no rows, so the nothing-ticked message follows and is shown as an
        // error.
        EXPECT_FALSE(FactoryTransfer(*shop.context).run({direction, {}}).done());
        EXPECT_EQ(shop.prompt.texts(),
                  (QStringList{FactoryTransfer::confirmText(), FactoryTransfer::confirmText(),
                               FactoryTransfer::nothingTickedText()}));
        EXPECT_EQ(shop.prompt.shown.last().icon, Prompt::Icon::Error);
    }
    EXPECT_EQ(dumpDatabase(shop.db()), before);
}

TEST_F(FactoryTest, APrintFailureOrAFailedWriteLeavesEveryItemAsItWas) {
    add({1});
    add({2});
    add({3});
    add({4, "2026-12-12", "李", "已经转出"});
    add({5, "2026-12-12", "李", "已经转出"});
    add({6, "2026-12-12", "李", "已经转出"});
    FailingPrinter failing;
    struct Case {
        const char* name;
        Direction direction;
        bool failPrint;
        int failAt;  // the id whose update fails, 0 for none
    };
    // The print failure comes when sending with printing; the write failures abort the update of
    // item 3 while sending items 1 to 3, and of item 6 while taking back 4 to 6, so earlier items
    // in the list may already be updated and must be rolled back too.
    const Case cases[] = {{"print", Direction::Send, true, 0},
                          {"send write", Direction::Send, false, 3},
                          {"take back write", Direction::TakeBack, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.context->print = c.failPrint ? static_cast<PrintBackend*>(&failing) : &capture;
        // The trigger raises 磁盘已满 on the update of the chosen id and is dropped at the end of the
        // case.
        if (c.failAt)
            shop.write(QStringLiteral("CREATE TRIGGER \"fail\" BEFORE UPDATE ON \"收衣明细\" "
                                      "WHEN NEW.\"id\" = %1 BEGIN SELECT RAISE(ABORT, '磁盘已满'); "
                                      "END")
                           .arg(c.failAt));
        const QStringList before = dumpDatabase(shop.db());
        // guarded runs the transfer against the prompt and returns false here; the failure's
        // message is then expected as the last prompt text.
        EXPECT_FALSE(guarded(shop.prompt, [&] { transfer(c.direction, c.failPrint); }));
        EXPECT_EQ(dumpDatabase(shop.db()), before);
        // The database must still pass SQLite's integrity check after the rollback.
        EXPECT_EQ(shop.db().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
        EXPECT_TRUE(shop.prompt.texts().last().contains(c.failPrint ? QStringLiteral("缺纸")
                                                                    : QStringLiteral("磁盘已满")))
            << shop.prompt.texts().last().toStdString();
        // Drops answers the aborted run never used, so they cannot answer the next case.
        shop.prompt.discardAnswers();
        shop.prompt.clear();
        if (c.failAt) shop.write(QStringLiteral("DROP TRIGGER \"fail\""));
    }
}

TEST_F(FactoryTest, TheNotePrintsAtEveryWidthAndBothMargins) {
    // pdftotext extracts the PDF's text; without it the test is skipped.
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    add({1});
    add({2, "2026-12-12", "李"});
    // Sends without printing, then loads the note for the batch made at the fixed clock.
    ASSERT_TRUE(transfer(Direction::Send));
    const FactoryNote::Data data =
        FactoryNote::load(shop.db(), FactoryTransfer::batchText(shop.clock.now()));
    ASSERT_EQ(data.lines.size(), 2);
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    // Each paper width with both left margins; the width setting is text, and the paper size is in
    // millimetres.
    for (const auto& [width, paper] :
         {std::pair{"58", 58}, std::pair{"76", 76}, std::pair{"80", 80}, std::pair{"120", 120}})
        for (const char* margin : {"4", "2"}) {
            SCOPED_TRACE(std::string(width) + "/" + margin);
            shop.settings->setText(QStringLiteral("宽度"), QString::fromUtf8(width));
            shop.settings->setText(QStringLiteral("左边距"), QString::fromUtf8(margin));
            ASSERT_TRUE(shop.settings->save());
            shop.prompt.answerInput(QStringLiteral("1"));
            FactoryNote(*shop.context).print(data);
            const QString file = pdf.files().last();
            // The page width must be within 1 mm of the paper.
            EXPECT_NEAR(PrintTools::pdfPageSizeMm(file).width(), paper, 1);
            QString text = PrintTools::pdfText(file);
            // Whitespace is stripped so that wrapping at narrow widths does not split the expected
            // texts.
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            const bool wide = paper == 120;
            const QString printed = QStringLiteral("2026-12-1210:20:30");
            QStringList parts = {
                wide ? QStringLiteral("禾悦洗衣物品送厂单") : QStringLiteral("物品转出单"),
                paper == 58 ? QStringLiteral("详细信息：") : QStringLiteral("物品信息："),
                QStringLiteral("1：物品：西装；服务：干洗；会员卡号：1001；顾客姓名：王芳；"),
                QStringLiteral("2：物品：西装；服务：干洗；会员卡号：1001；顾客姓名：李；"),
                QStringLiteral("合计数量：2"),
                QStringLiteral("合计价格：61"),
                QStringLiteral("签字："),
                (paper == 58 || wide ? QStringLiteral("日期:") : QString()) + printed};
            // Below 120 mm the title omits the shop name, which must still appear elsewhere.
            if (!wide) parts << QStringLiteral("禾悦洗衣");
            for (const QString& part : parts)
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
            // The 日期: label appears only at 58 and 120 mm.
            EXPECT_EQ(text.contains(QStringLiteral("日期:")), paper == 58 || wide);
            EXPECT_LT(text.indexOf(QStringLiteral("1：")), text.indexOf(QStringLiteral("2：")));
        }
}

}  // namespace
