/*
 * Checks how a stored receiving order becomes a receipt ticket. ReceiptTicket::load gathers an
 * order's lines, member and sums, and find resolves a typed receipt number or serial. reprint
 * drives the input prompt and the copies, and print renders through the backend currently set on
 * the shop context. The fixture seeds the TempShop database in its constructor. Each test then
 * swaps in a capturing or PDF backend and saves settings through setKey before the ticket reads
 * them.
 */
#include "orders/receiving/receiptticket.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "print/printtools.h"
#include "support/tempshop.h"

namespace {

// One stored order 7 (serial 261212001) of member M1 with two lines, stored in the
// reverse of their ticket order, and an order 8 whose serial is the text "8".
class TicketTest : public ::testing::Test {
  protected:
    // Sets the header and footer text on the existing ticket row, adds member M1, then inserts
    // three lines through one parameterised statement. Lines id 1 and id 2 carry print sequence 2
    // and 1, so a ticket ordered by that column lists id 2 first, while storage order lists id 1
    // first.
    TicketTest() {
        shop.write(
            QStringLiteral("UPDATE \"小票\" SET \"店铺\" = '禾悦洗衣', \"票尾\" = '谢谢惠顾'"));
        shop.write(QStringLiteral(
            "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\", \"积分\") "
            "VALUES ('M1', '王芳', 40.5, 11)"));
        const QString insert = QStringLiteral(
            "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", \"打印序号\", \"打印\", "
            "\"会员卡号\", \"顾客姓名\", \"联系电话\", \"服务项目\", \"服装类型\", \"数量\", "
            "\"总折前价格\", \"总价格\", \"优惠\", \"衣架\", \"付款情况\", \"收衣经手人\", "
            "\"收衣日期\", \"预计取衣时间\") VALUES (?, ?, ?, ?, ?, 'M1', '王芳', '138', ?, ?, 1, "
            "?, ?, ?, ?, '已付款', '0001', '2026-12-12', '2026-12-15')");
        // Bound values follow the placeholders in order: id, order, serial, print sequence, note,
        // service, item, list price, price, discount and rack. The ticket's points figure of 6
        // checked in the PDF test matches the discount values 1 + 5 of order 7's two lines.
        shop.write(insert, {1, 7, QStringLiteral("261212001"), 2, QStringLiteral("2：服务：水洗；"),
                            QStringLiteral("水洗"), QStringLiteral("衬衫"), 10, 10, 1,
                            QStringLiteral("B9")});
        shop.write(insert, {2, 7, QStringLiteral("261212001"), 1, QStringLiteral("1：服务：干洗；"),
                            QStringLiteral("干洗"), QStringLiteral("西服"), 50, 50, 5,
                            QStringLiteral("A01")});
        shop.write(insert,
                   {3, 8, QStringLiteral("8"), 1, QStringLiteral("1："), QStringLiteral("干洗"),
                    QStringLiteral("大衣"), 30, 30, 3, QStringLiteral("")});
    }
    // A failed save returns from this helper with a fatal failure recorded, but the calling test
    // keeps running.
    void setKey(const char* key, const QString& value) {
        shop.settings->setText(QString::fromUtf8(key), value);
        ASSERT_TRUE(shop.settings->save());
    }

    TempShop shop;
};

TEST_F(TicketTest, StoredLinesInTicketOrderWithMemberAndSums) {
    // The lines come back by print sequence, not by id. listTotal 60 is the list prices 50 + 10,
    // and the member map holds the card balance as text.
    const ReceiptTicket::Data data = ReceiptTicket::load(shop.db(), 7, QStringLiteral("正常取件"));
    ASSERT_EQ(data.lines.size(), 2);
    EXPECT_EQ(data.lines[0].value(QStringLiteral("服装类型")), QStringLiteral("西服"));
    EXPECT_EQ(data.lines[0].value(QStringLiteral("收衣日期")), QStringLiteral("2026-12-12"));
    EXPECT_EQ(data.listTotal, QStringLiteral("60"));
    EXPECT_EQ(data.member.value(QStringLiteral("卡内金额")), QStringLiteral("40.5"));
    // title120 is the shop name followed by the ticket word; the PDF test expects the narrower
    // widths to print these two parts the other way round.
    EXPECT_EQ(data.title120, QStringLiteral("禾悦洗衣收件单"));
}

TEST_F(TicketTest, ReprintFindsByNumberOrSerial) {
    struct Case {
        const char* answer;
        QList<int> ids;  // found lines; empty: not found
    };
    // "7" is a receipt number; "8" is order 8's receipt number and serial; a
    // serial text finds its order; "7 or 1=1" is a serial that does not exist.
    const Case cases[] = {
        {"7", {2, 1}}, {"8", {3}}, {"261212001", {2, 1}}, {"7 or 1=1", {}}, {"99", {}}};
    // Each answer goes through find on its own, and SCOPED_TRACE labels any failure with the typed
    // text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto data = ReceiptTicket::find(shop.db(), QString::fromUtf8(c.answer));
        QList<int> ids;
        // A not-found answer gives an empty result, which leaves ids empty to match the empty
        // case.
        if (data)
            for (const PrintRow& row : data->lines) ids << row.value(QStringLiteral("id")).toInt();
        EXPECT_EQ(ids, c.ids);
    }
}

// A blank answer and an unknown number each show the request prompt and then an error, and print
// nothing. A found serial with surrounding spaces prints as many jobs as the copies setting says.
TEST_F(TicketTest, ReprintMessagesAndCopies) {
    CapturePrintBackend capture;
    shop.context->print = &capture;
    setKey("份数", QStringLiteral("2"));
    // Preview is turned off so that printing goes straight to the capture backend.
    setKey("预览", QStringLiteral("否"));

    // answerInput queues the text that the next input prompt returns; three spaces count as no
    // answer.
    shop.prompt.answerInput(QStringLiteral("   "));
    ReceiptTicket(*shop.context).reprint();
    shop.prompt.answerInput(QStringLiteral("123"));
    ReceiptTicket(*shop.context).reprint();
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{QStringLiteral("请输入收件单号(或流水号)          "),
                           QStringLiteral("请输入需要补打印的小票的单号(或流水号)！"),
                           QStringLiteral("请输入收件单号(或流水号)          "),
                           QStringLiteral("对不起,该单号(或流水号)不存在！")}));
    EXPECT_TRUE(capture.jobs.isEmpty());

    // Clearing the recorded prompts makes the count below cover only the third reprint.
    shop.prompt.clear();
    shop.prompt.answerInput(QStringLiteral(" 261212001 "));
    ReceiptTicket(*shop.context).reprint();
    EXPECT_EQ(capture.jobs.size(), 2);  // the copies setting, no copies prompt
    // Only the input prompt was shown: no copies question and no message.
    EXPECT_EQ(shop.prompt.shown.size(), 1);
}

// A walk-in earns no points, so the ticket promises none, also on the reprint of an
// order stored with points on its lines.
TEST_F(TicketTest, AWalkInsTicketPrintsNoPoints) {
    CapturePrintBackend capture;
    shop.context->print = &capture;
    setKey("预览", QStringLiteral("否"));
    // Every line is first marked as a member order; then order 8 becomes a walk-in with an empty
    // card, while its line still carries discount 3.
    shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"顾客类型\" = '会员'"));
    shop.write(QStringLiteral(
        "UPDATE \"收衣明细\" SET \"顾客类型\" = '散客', \"会员卡号\" = '' WHERE \"收衣单号\" = 8"));
    for (const auto& [order, points] : {std::pair{7, true}, std::pair{8, false}}) {
        SCOPED_TRACE(order);
        ReceiptTicket(*shop.context)
            .print(ReceiptTicket::load(shop.db(), order, QStringLiteral("正常取件")),
                   ReceiptPrinter::Copies::NoPrompt);
        // The last job is the one just printed; its texts are joined without separators so the
        // check holds however the line is split.
        const QString text = capture.jobs.last().layout.texts().join(QString());
        EXPECT_EQ(text.contains(QStringLiteral("本单增加积分")), points) << text.toStdString();
    }
}

TEST_F(TicketTest, TicketAtEveryWidthReadsBackWithItsBarCode) {
    // GTEST_SKIP inside the loop ends the whole test when any of the three tools is missing.
    for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"})
        if (!PrintTools::available(QString::fromLatin1(tool))) GTEST_SKIP() << tool;
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    setKey("预览", QStringLiteral("否"));
    // Every width is printed at both margins, eight tickets in all, each checked on its own.
    for (const char* margin : {"4", "2"}) {
        for (const char* width : {"58", "76", "80", "120"}) {
            SCOPED_TRACE(std::string(width) + "/" + margin);
            setKey("宽度", QString::fromLatin1(width));
            setKey("左边距", QString::fromLatin1(margin));
            setKey("份数", QStringLiteral("1"));
            ReceiptTicket(*shop.context)
                .print(ReceiptTicket::load(shop.db(), 7, QStringLiteral("即时取件")),
                       ReceiptPrinter::Copies::NoPrompt);
            const QString file = pdf.files().last();
            QString text = PrintTools::pdfText(file);
            // All whitespace is removed so that labels and values match whatever spacing and line
            // breaks the text extraction places between them.
            text.remove(QRegularExpression(QStringLiteral("\\s")));
            // Only width 120 puts the shop name before the ticket word and adds the list price,
            // discount and rack columns, so B9 appears only there.
            const bool wide = QString::fromLatin1(width) == QStringLiteral("120");
            for (const QString& part :
                 {wide ? QStringLiteral("禾悦洗衣收件单") : QStringLiteral("收件单禾悦洗衣"),
                  QStringLiteral("单号:7"), QStringLiteral("卡号:M1"), QStringLiteral("姓名:王芳"),
                  QStringLiteral("物品备注：1：服务：干洗；"), QStringLiteral("合计总价格:60"),
                  QStringLiteral("合计折后价:60"), QStringLiteral("卡内余额:40.5"),
                  QStringLiteral("卡内积分:11"), QStringLiteral("物品名称数量"),
                  QStringLiteral("本单增加积分:6"), QStringLiteral("经手人:0001"),
                  QStringLiteral("预计取件:2026-12-15"), QStringLiteral("流水号:261212001"),
                  QStringLiteral("即时取件"), QStringLiteral("顾客签字："),
                  QStringLiteral("谢谢惠顾")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
            // The 西服 line, print sequence 1, must come before the 衬衫 line, print sequence 2.
            EXPECT_LT(text.indexOf(QStringLiteral("西服")), text.indexOf(QStringLiteral("衬衫")));
            if (wide) {
                EXPECT_TRUE(text.contains(QStringLiteral("折前价折后价牌号")));
                EXPECT_TRUE(text.contains(QStringLiteral("B9")));
            }
            // The page is rendered at 300 dpi and must hold exactly one bar code, carrying receipt
            // number 7.
            EXPECT_EQ(PrintTools::decodeBarcodes(PrintTools::pdfToPng(file, 300)),
                      QStringList{QStringLiteral("7")});
        }
    }
}

}  // namespace
