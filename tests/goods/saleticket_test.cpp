/*
 * Tests the goods sale ticket and the member notice sent after a sale. The fixture sets up a
 * member with 100 on the card and 5 points, a G1 towel row at 12.5, a points ratio of 10 and
 * ticket header and footer texts. `counter()` builds the counter form for a two-towel sale at 8 折.
 * Each test sets the print backend and queues prompt answers before running `GoodsSale`. Answering
 * OK and then "1" prints one copy, and cancelling skips printing.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "goods/sale/goodssale.h"
#include "goods/sale/salecounter.h"
#include "members/smsfixture.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "platform/print/printerror.h"
#include "print/printtools.h"

namespace {

// Sends each ticket both to PDF, to read its text, and to the capture, to read its
// page.
struct BothBackends : PrintBackend {
    // Referenced, not owned: the caller's PdfPrintBackend must outlive this object.
    PdfPrintBackend& pdf;
    CapturePrintBackend capture;
    explicit BothBackends(PdfPrintBackend& p) : pdf(p) {}
    // Forwards to the PDF first and the capture second. If the PDF throws, the capture never sees
    // the job.
    void print(const PrintDocument& d) override {
        pdf.print(d);
        capture.print(d);
    }
    void preview(const PrintDocument& d) override {
        pdf.preview(d);
        capture.preview(d);
    }
};

// Throws on every print and preview so the tests can check what a failed print undoes.
struct FailingPrinter : PrintBackend {
    void print(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
    void preview(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
};

// A member M1 with a phone of record, one goods row and the notices on.
class SaleTicketTest : public SmsFixture {
  protected:
    // The 4th argument is the card's points, so M1 starts with 5 points and 100 on the card.
    SaleTicketTest() {
        addMember(QStringLiteral("M1"), QStringLiteral("13800001111"), 100, 5,
                  QStringLiteral("王芳"));
        shop.emptyTables({QStringLiteral("商品管理"), QStringLiteral("商品销售记录")});
        shop.write(
            QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", "
                           "\"进价\", \"售价\", \"数量\") VALUES ('G1', '毛巾', '条', 3, "
                           "12.5, 9)"));
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
        shop.write(
            QStringLiteral("UPDATE \"小票\" SET \"店铺\" = '洁净洗衣', \"票尾\" = '谢谢惠顾'"));
        shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        shop.settings->save();
        shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
    }
    // The counter's phone differs from M1's stored 13800001111, so the tests can tell which phone
    // the ticket and the notice use. Two towels at 12.5 give a total of 25.
    SaleCounter counter(bool member = true) const {
        SaleCounter c;
        c.member = member;
        c.card = member ? QStringLiteral("M1") : QString();
        c.name = QStringLiteral("王芳");
        c.phone = QStringLiteral("139 at the counter");
        c.discount = QStringLiteral("8");
        c.saleDate = shop.clock.today();
        c.lines[0] = {QStringLiteral("G1"),
                      QStringLiteral("毛巾"),
                      QStringLiteral("条"),
                      QStringLiteral("9"),
                      QStringLiteral("12.5"),
                      QStringLiteral("2"),
                      QString(),
                      QStringLiteral("小李")};
        return c;
    }
};

TEST_F(SaleTicketTest, TicketsAtEachWidthInBothMarginSets) {
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    BothBackends both(pdf);
    shop.context->print = &both;
    // Raises the balance because the loop makes six sales of 20, which would overdraw the 100 the
    // fixture gives.
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = 1000"));
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    for (const int width : {58, 76, 120})
        for (const char* margin : {"4", "2"}) {
            SCOPED_TRACE(std::to_string(width) + "/" + margin);
            shop.settings->setText(QStringLiteral("宽度"), QString::number(width));
            shop.settings->setText(QStringLiteral("左边距"), QString::fromUtf8(margin));
            shop.settings->save();
            SaleCounter c = counter();
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
            const GoodsSale::Result result = GoodsSale(*shop.context, c).run();
            ASSERT_TRUE(result.outcome.done());
            // The right and bottom margins depend only on the width: 5 and 10 at 120 mm, 5.5 and
            // 15 otherwise. The left margin follows the setting.
            const PageGeometry page = both.capture.jobs.last().page;
            EXPECT_EQ(page.leftMm, margin == std::string("4") ? 4 : 2);
            EXPECT_EQ(page.topMm, 5);
            EXPECT_EQ(page.rightMm, width == 120 ? 5 : 5.5);
            EXPECT_EQ(page.bottomMm, width == 120 ? 10 : 15);
            const QString file = pdf.files().last();
            EXPECT_NEAR(PrintTools::pdfPageSizeMm(file).width(), width, 1);
            QString text = PrintTools::pdfText(file);
            // Spaces are stripped so the text checks match however the PDF text spacing comes out.
            text.remove(QLatin1Char(' '));
            // 25 at 8 折 is 20 with 2 points: the card holds 80 and 7 points more each sale.
            for (const QString& part :
                 {width == 120 ? QStringLiteral("洁净洗衣商品销售单")
                               : QStringLiteral("商品销售单"),
                  QStringLiteral("单号:") + result.saleNumber, QStringLiteral("M1"),
                  QStringLiteral("王芳"), QStringLiteral("13800001111"), QStringLiteral("毛巾"),
                  QStringLiteral("12.5"), QStringLiteral("合计:25"), QStringLiteral("折扣:8"),
                  QStringLiteral("实收:20"), QStringLiteral("本单增加积分:2"),
                  QStringLiteral("经手人:0001"), QStringLiteral("谢谢惠顾")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
            // The layouts differ: at 58 mm the handler line comes before the total, and at 76 mm
            // it comes after the card points line.
            const qsizetype handler = text.indexOf(QStringLiteral("经手人:"));
            const qsizetype total = text.indexOf(QStringLiteral("合计:"));
            const qsizetype points = text.indexOf(QStringLiteral("卡内积分:"));
            if (width == 58) {
                EXPECT_LT(handler, total);
            } else if (width == 76) {
                EXPECT_GT(handler, points);
            }
            EXPECT_TRUE(text.contains(QStringLiteral("余额:")));
        }
}

// A walk-in sale still prints the balance and card points labels, but it shows no member phone and
// sends no notice.
TEST_F(SaleTicketTest, AWalkInTicketLeavesBalanceAndPointsEmpty) {
    CapturePrintBackend capture;
    shop.context->print = &capture;
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    shop.settings->save();
    SaleCounter c = counter(false);
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("1"));
    ASSERT_TRUE(GoodsSale(*shop.context, c).run().outcome.done());
    ASSERT_EQ(capture.jobs.size(), 1);
    const QStringList texts = capture.jobs.first().layout.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("余额:"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("卡内积分:")));
    EXPECT_FALSE(texts.join('|').contains(QStringLiteral("13800001111")));
    EXPECT_TRUE(sentNumbers().isEmpty());
}

// The first sale cancels the print question and commits, so exactly one notice goes to the stored
// phone, not the counter one.
TEST_F(SaleTicketTest, TheNoticeGoesToTheStoredPhoneAfterTheCommitOnly) {
    SaleCounter saved = counter();
    shop.prompt.answerCancel();
    ASSERT_TRUE(GoodsSale(*shop.context, saved).run().outcome.done());
    EXPECT_EQ(sentNumbers(), QList<QStringList>{{QStringLiteral("13800001111")}});

    FailingPrinter failing;
    shop.context->print = &failing;
    SaleCounter failed = counter();
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("1"));
    // The failing print throws out of `run`. The notice count and the 会员刷卡记录 count stay at the
    // first sale's one, so the second sale left no swipe row and sent no notice.
    EXPECT_THROW(GoodsSale(*shop.context, failed).run(), PrintError);
    EXPECT_EQ(sentNumbers().size(), 1);
    EXPECT_EQ(shop.count(QStringLiteral("会员刷卡记录")), 1);
}

}  // namespace
