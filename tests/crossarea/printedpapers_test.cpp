/*
 * Lays out every ticket and A4 report the shop prints and uses PaperCheck to confirm that no text
 * is clipped at common printer resolutions, touches other text, splits a run or breaks a listed
 * word. The PrintedPapers fixture seeds a shop with two collection records and builds each Paper
 * from data that is deliberately long. The first test covers every width and both margin sets and
 * decodes the receipt's bar code when zbarimg is installed. The second checks the two A4 reports.
 * The last fixes the left margin each paper keeps at 120 mm.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "goods/sale/saleticket.h"
#include "members/cardissue/cardissue.h"
#include "members/recharge/recharge.h"
#include "orders/debts/debtvoucher.h"
#include "orders/factory/factorynote.h"
#include "orders/receiving/receiptticket.h"
#include "platform/print/printlayouter.h"
#include "print/papercheck.h"
#include "print/printtools.h"
#include "reports/cashbook/incomeexpensereport.h"
#include "reports/collection/collectionreport.h"
#include "reports/collection/settlementbill.h"
#include "shell/common/tickettemplate.h"
#include "shell/settings/testticket.h"
#include "support/tempshop.h"

// Every paper the shop hands out, at every width and in both margin sets, filled with
// what makes its lines long: long Chinese names, brands and remarks, five-figure
// amounts. Each is read as a customer holds it.

namespace {

// The one day for the clock, the seeded records and the report period, so the collection report
// finds both records.
const QDate kDay(2026, 12, 12);
// Long shop name, footer and remark, so lines wrap at the narrow widths.
const QString kShopName = QStringLiteral("禾悦洗衣皮具护理连锁店（人民路旗舰店）");
const QString kFooter = QStringLiteral(
    "营业时间 8:00-21:00，本店对洗涤后的衣物保管三个月，逾期不取者本店不负责任。"
    "电话：0571-88886666");
const QString kRemark = QStringLiteral("颜色:驼色 品牌:BURBERRY 瑕疵:领口磨损，袖口起球 附件:腰带");

// Builds the lists of words that must print unbroken from UTF-8 literals.
QStringList words(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* w : list) out << QString::fromUtf8(w);
    return out;
}

// Shop name and footer fields shared by the tickets.
PrintRow shopRow() {
    return {{QStringLiteral("店铺"), kShopName}, {QStringLiteral("票尾"), kFooter}};
}

PrintRow memberRow() {
    return {{QStringLiteral("卡内金额"), QStringLiteral("12345.67")},
            {QStringLiteral("积分"), QStringLiteral("10493.82")}};
}

// Neither line carries 11586.07, yet the receipt must show it whole, so the ticket has to derive
// it from the lines' totals: 10493.82 + 1092.25. The list total 13437.92 is 12345.67 + 1092.25.
ReceiptTicket::Data receipt() {
    ReceiptTicket::Data data;
    const auto line = [](const char* item, const char* listPrice, const char* price) {
        return PrintRow{{QStringLiteral("收衣单号"), QStringLiteral("20261212001")},
                        {QStringLiteral("服务项目"), QStringLiteral("精洗+熨烫+皮具护理")},
                        {QStringLiteral("服装类型"), QString::fromUtf8(item)},
                        {QStringLiteral("数量"), QStringLiteral("10")},
                        {QStringLiteral("总折前价格"), QString::fromUtf8(listPrice)},
                        {QStringLiteral("总价格"), QString::fromUtf8(price)},
                        {QStringLiteral("衣架"), QStringLiteral("A-1024")},
                        {QStringLiteral("打印"), kRemark},
                        {QStringLiteral("会员卡号"), QStringLiteral("8800012345")},
                        {QStringLiteral("顾客姓名"), QStringLiteral("欧阳明月")},
                        {QStringLiteral("联系电话"), QStringLiteral("13800001111")},
                        {QStringLiteral("付款情况"), QStringLiteral("已付款")},
                        {QStringLiteral("收衣经手人"), QStringLiteral("0001")},
                        {QStringLiteral("收衣日期"), QStringLiteral("2026-12-12")},
                        {QStringLiteral("预计取衣时间"), QStringLiteral("2026-12-19")},
                        {QStringLiteral("流水号"), QStringLiteral("A202612120001")},
                        {QStringLiteral("优惠"), QStringLiteral("1049")}};
    };
    data.lines = {line("羊绒双面呢大衣（长款）", "12345.67", "10493.82"),
                  line("真皮机车夹克", "1092.25", "1092.25")};
    data.shop = shopRow();
    data.member = memberRow();
    data.pickupMode = QStringLiteral("正常取件");
    data.listTotal = QStringLiteral("13437.92");
    data.title120 = kShopName + QStringLiteral("收件单");
    return data;
}

// The total 23268.17 matches the two line amounts, 10922.5 + 12345.67.
SaleTicket::Data sale() {
    SaleTicket::Data data;
    const auto line = [](const char* name, const char* price, const char* count,
                         const char* amount) {
        return PrintRow{{QStringLiteral("编号"), QStringLiteral("S202612120001")},
                        {QStringLiteral("日期"), QStringLiteral("2026-12-12")},
                        {QStringLiteral("商品名称"), QString::fromUtf8(name)},
                        {QStringLiteral("售价"), QString::fromUtf8(price)},
                        {QStringLiteral("数量"), QString::fromUtf8(count)},
                        {QStringLiteral("折后金额"), QString::fromUtf8(amount)},
                        {QStringLiteral("经手人"), QStringLiteral("0001")}};
    };
    data.lines = {line("进口羊毛衫专用中性洗涤剂（大瓶装）", "1092.25", "10", "10922.5"),
                  line("BURBERRY 皮具护理油", "12345.67", "1", "12345.67")};
    data.shop = shopRow();
    data.member = memberRow();
    data.card = QStringLiteral("8800012345");
    data.name = QStringLiteral("欧阳明月");
    data.phone = QStringLiteral("13800001111");
    data.total = QStringLiteral("23268.17");
    data.discount = QStringLiteral("9.5");
    data.discounted = QStringLiteral("22104.76");
    data.points = QStringLiteral("2210");
    data.title120 = kShopName + QStringLiteral("商品销售单");
    return data;
}

// Each line's transfer text is one long sentence with the item put in; two lines of 12345.67 give
// the 24691.34 the note must show, though no field holds it.
FactoryNote::Data factory() {
    FactoryNote::Data data;
    for (const char* item : {"羊绒双面呢大衣（长款）", "真皮机车夹克"})
        data.lines.append(
            {{QStringLiteral("转出打印"),
              QStringLiteral("1：物品：%1；服务：精洗+熨烫；会员卡号：8800012345；顾客姓名："
                             "欧阳明月；颜色：驼色；品牌：BURBERRY；瑕疵：领口磨损，袖口起球；"
                             "附件：腰带；折前：12345.67；数量：10；总价：12345.67；")
                  .arg(QString::fromUtf8(item))},
             {QStringLiteral("数量"), QStringLiteral("10")},
             {QStringLiteral("总价格"), QStringLiteral("12345.67")}});
    data.shop = shopRow();
    data.title120 = kShopName + QStringLiteral("物品送厂单");
    return data;
}

DebtVoucher::Data debt() {
    // Positional, so the values follow the order of DebtVoucher::Data's members.
    return {kShopName,
            kDay,
            QStringLiteral("8800012345"),
            QStringLiteral("欧阳明月"),
            QStringLiteral("13800001111"),
            QStringLiteral("12345.67"),
            QStringLiteral("10493.82"),
            QStringLiteral("1851.85"),
            kFooter};
}

CardIssueEntry cardIssue() {
    CardIssueEntry e;
    e.date = kDay;
    e.card = QStringLiteral("8800012345");
    e.name = QStringLiteral("欧阳明月");
    e.phone = QStringLiteral("13800001111");
    e.type = QStringLiteral("钻石VIP会员（终身）");
    e.discount = QStringLiteral("8.5");
    e.deposit = QStringLiteral("12345.67");
    e.received = QStringLiteral("10493.82");
    return e;
}

RechargeEntry recharge() {
    RechargeEntry e;
    e.date = kDay;
    e.card = QStringLiteral("8800012345");
    e.name = QStringLiteral("欧阳明月");
    e.amount = QStringLiteral("12345.67");
    e.received = QStringLiteral("10493.82");
    return e;
}

SettlementFigures settlement() {
    SettlementFigures f;
    f.shopName = kShopName;
    f.start = kDay;
    f.end = kDay;
    f.newCards = QStringLiteral("12 张");
    f.memberTypes = {{QStringLiteral("钻石VIP会员（终身）"), 12}};
    // All seven money fields get the same amount with its unit, so each is equally long.
    for (QString* money :
         {&f.total, &f.card, &f.newCardDeposits, &f.renewals, &f.cash, &f.unpaid, &f.cancelled})
        *money = QStringLiteral("12345.67 元");
    return f;
}

// One paper: how it is built on a template, whether it has the 80 mm pair, the words
// that must print whole and the bar code it carries.
struct Paper {
    const char* name;
    bool has80mm;
    // Builds the document on a given template, so one paper can be laid out at any width and
    // margin set.
    std::function<PrintDocument(const TicketTemplate&)> build;
    QStringList words;
    // Empty for papers without a bar code; only those with one are rendered and decoded.
    QString barcode;
};

class PrintedPapers : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clock at 18:30 on kDay and the long shop name in the settings.
        shop.clock.set(QDateTime(kDay, QTime(18, 30, 0)));
        shop.settings->setText(QStringLiteral("店铺名称"), kShopName);
        // One record of 12345.67 per operator, so the collection report for the day sums to
        // 24691.34.
        for (const char* op : {"0001", "0002"})
            shop.write(QStringLiteral("INSERT INTO \"收款记录\" (\"金额\", \"日期\", \"时间\", "
                                      "\"类别\", \"经手人\") VALUES (?, ?, ?, ?, ?)"),
                       {12345.67, QStringLiteral("2026-12-12"), QStringLiteral("10:00:00"),
                        QStringLiteral("充值"), QString::fromUtf8(op)});
    }

    // The collection report builder captures this and reads the fixture's shop, so the list is
    // only usable while the fixture lives.
    QList<Paper> tickets() {
        const QDateTime at(kDay, QTime(18, 30, 0));
        const ReportPeriod day = ReportPeriod::between(kDay, kDay);
        return {
            {"收件单", true,
             [](const TicketTemplate& t) { return ReceiptTicket::document(t, receipt()); },
             words({"12345.67", "10493.82", "1092.25", "13437.92", "11586.07", "BURBERRY",
                    "8:00-21:00", "0571-88886666", "A202612120001", "8800012345"}),
             QStringLiteral("20261212001")},
            {"商品销售单",
             false,
             [](const TicketTemplate& t) { return SaleTicket::document(t, sale()); },
             words({"1092.25", "10922.5", "12345.67", "23268.17", "22104.76", "S202612120001",
                    "BURBERRY", "8:00-21:00"}),
             {}},
            {"物品转出单",
             true,
             [at](const TicketTemplate& t) { return FactoryNote::document(t, factory(), at); },
             words({"BURBERRY", "12345.67", "8800012345", "24691.34"}),
             {}},
            {"补收款凭证",
             false,
             [](const TicketTemplate& t) { return DebtVoucher::document(t, debt()); },
             words({"12345.67", "10493.82", "1851.85", "8800012345", "8:00-21:00"}),
             {}},
            {"新增会员凭证",
             false,
             [](const TicketTemplate& t) {
                 return CardIssue::voucher(t, cardIssue(), kShopName, kFooter);
             },
             words({"12345.67", "10493.82", "8800012345", "VIP"}),
             {}},
            {"会员卡充值凭证",
             false,
             [](const TicketTemplate& t) {
                 // 22839.49 is passed in explicitly and equals 12345.67 + 10493.82.
                 return Recharge::voucher(
                     t, recharge(),
                     {QStringLiteral("12345.67"), QStringLiteral("22839.49"), kShopName, kFooter});
             },
             words({"12345.67", "10493.82", "22839.49", "8800012345"}),
             {}},
            {"结账单",
             false,
             [](const TicketTemplate& t) { return SettlementBill::document(t, settlement()); },
             words({"12345.67"}),
             {}},
            {"收款报表",
             false,
             [this, day](const TicketTemplate& t) {
                 const CollectionReport report(*shop.context);
                 return report.summaryTicket(t, report.listing(day));
             },
             words({"12345.67", "24691.34"}),
             {}},
            {"小票打印测试",
             true,
             [](const TicketTemplate& t) { return TestTicket::document(t); },
             {},
             {}},
        };
    }

    TempShop shop;
};

TEST_F(PrintedPapers, EveryTicketReadsWholeAtEveryWidthAndMarginSet) {
    QTemporaryDir dir;
    // Looked up once. Without zbarimg the bar code check is skipped, and the layout checks still
    // run.
    const bool zbar = PrintTools::available(QStringLiteral("zbarimg"));
    for (const Paper& paper : tickets())
        for (const int width : {58, 76, 80, 120})
            for (const bool standard : {true, false}) {
                // Papers without the 80 mm pair are not laid out at 80 mm; the other widths apply
                // to all.
                if (width == 80 && !paper.has80mm) continue;
                SCOPED_TRACE(std::string(paper.name) + " " + std::to_string(width) +
                             (standard ? " mm standard" : " mm narrow"));
                const PrintLayout layout =
                    PrintLayouter::layout(paper.build(TicketTemplate{width, standard}));
                // 203 dpi is the usual receipt printer; the others are found as well.
                for (const int dpi : {180, 203, 300, 600})
                    EXPECT_EQ(PaperCheck::clipped(layout, dpi), "") << dpi << " dpi";
                EXPECT_EQ(PaperCheck::touching(layout), "");
                EXPECT_EQ(PaperCheck::splitRuns(layout), "");
                EXPECT_EQ(PaperCheck::brokenWords(layout, paper.words), "");
                if (paper.barcode.isEmpty() || !zbar) continue;
                // Only the first page is rendered, at 203 dpi. Only the receipt carries a bar
                // code, so width and set alone keep the file names apart.
                const QString png = PaperCheck::renderPng(
                    layout.pages[0], 203,
                    dir.filePath(QStringLiteral("%1-%2.png").arg(width).arg(standard)));
                // Exactly one code must decode, and it must match the paper's order number.
                EXPECT_EQ(PrintTools::decodeBarcodes(png), QStringList{paper.barcode});
            }
}

TEST_F(PrintedPapers, A4ReportsReadWholeOnEveryPage) {
    QList<IncomeExpenseReport::Line> lines;
    // Sixty lines of -12345.67 fill more than one page; their sum, -740740.2, must print whole.
    for (int i = 0; i < 60; ++i)
        lines.append({QStringLiteral("2026-12-12"), QStringLiteral("08:00:00"), -12345.67,
                      QStringLiteral("欧阳明月"), QStringLiteral("0001"),
                      QStringLiteral("购买进口羊毛衫专用中性洗涤剂和BURBERRY皮具护理油各十箱")});
    const ReportPeriod day = ReportPeriod::between(kDay, kDay);
    // Each report is paired with the words that must stay unbroken; the collection detail sums the
    // two seeded records to 24691.34.
    const std::pair<PrintDocument, QStringList> reports[] = {
        {IncomeExpenseReport(*shop.context).document(lines, day),
         words({"-12345.67", "-740740.2", "2026-12-12", "BURBERRY"})},
        {CollectionReport(*shop.context).detailReport(CollectionReport(*shop.context).listing(day)),
         words({"12345.67", "24691.34", "2026-12-12", "10:00:00"})}};
    for (const auto& [doc, whole] : reports) {
        SCOPED_TRACE(doc.title().toStdString());
        const PrintLayout layout = PrintLayouter::layout(doc);
        for (const int dpi : {180, 203, 300, 600})
            EXPECT_EQ(PaperCheck::clipped(layout, dpi), "") << dpi << " dpi";
        EXPECT_EQ(PaperCheck::touching(layout), "");
        EXPECT_EQ(PaperCheck::splitRuns(layout), "");
        EXPECT_EQ(PaperCheck::brokenWords(layout, whole), "");
    }
}

// At 120 mm some papers keep a margin of their own in the standard set; the narrow
// set is 2 mm on every paper.
TEST_F(PrintedPapers, At120mmTheStandardSetKeepsThePapersOwnMarginAndTheNarrowSetTwo) {
    // Standard left margin in millimetres per paper at 120 mm.
    const std::pair<const char*, qreal> standardLeft[] = {
        {"收件单", 4},       {"商品销售单", 4},     {"物品转出单", 4},
        {"补收款凭证", 5.5}, {"新增会员凭证", 5.5}, {"会员卡充值凭证", 5.5},
        {"结账单", 4},       {"收款报表", 5.5},     {"小票打印测试", 5}};
    const QList<Paper> papers = tickets();
    for (const auto& [name, left] : standardLeft) {
        SCOPED_TRACE(name);
        const auto paper =
            std::find_if(papers.begin(), papers.end(), [name = name](const Paper& p) {
                return QString::fromUtf8(p.name) == QString::fromUtf8(name);
            });
        // ASSERT, because a missing name would leave the iterator at end and it is dereferenced
        // next.
        ASSERT_NE(paper, papers.end());
        EXPECT_DOUBLE_EQ(paper->build(TicketTemplate{120, true}).page().leftMm, left);
        EXPECT_DOUBLE_EQ(paper->build(TicketTemplate{120, false}).page().leftMm, 2);
        // At 76 mm the standard set gives every paper 4 mm, whatever it keeps at 120 mm.
        EXPECT_DOUBLE_EQ(paper->build(TicketTemplate{76, true}).page().leftMm, 4);
    }
}

}  // namespace
