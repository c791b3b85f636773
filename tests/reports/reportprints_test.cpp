/*
 * Checks the paper output of the collection summary ticket, the settlement bill and the multi-page
 * detail report against the ReportsShop day of business. Printing goes to a CapturePrintBackend,
 * so each print call leaves a job whose title, page width, left margin and laid-out texts can be
 * read back. The last test swaps in a PdfPrintBackend and reads the written files back with
 * pdftotext. setPaper saves the paper width and margin before a print, and the copies prompt is
 * answered through the shop's scripted prompt before the call that asks for it.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "print/printtools.h"
#include "reports/collection/collectionreport.h"
#include "reports/collection/settlementbill.h"
#include "reports/reportsfixture.h"

namespace {

// ReportPeriod::between(kDay, kDay) limits a report to this day's rows and leaves out the rows the
// fixture puts on the days around it.
const QDate kDay = ReportsShop::kDay;

// The day-of-business shop printing to a capture backend, at 18:30 on the day.
class ReportPrintsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come first: the jobs of every test below land in capture.jobs only because the
        // context prints there.
        shop.context->print = &capture;
        // The clock fixes the print time the tickets carry, 18:30:00.
        shop.clock.set(QDateTime(kDay, QTime(18, 30, 0)));
        // The two shop names differ by one character, so the first-text checks below show which
        // source each print used: the summary expects this 小票 value and the bill the 店铺名称 setting.
        shop.write(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?"),
                   {QStringLiteral("洁净洗衣")});
        shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("洁净洗衣店"));
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    }
    void setPaper(const char* width, const char* margin) {
        shop.settings->setText(QStringLiteral("宽度"), QString::fromUtf8(width));
        shop.settings->setText(QStringLiteral("左边距"), QString::fromUtf8(margin));
        // A failed save stops the helper here, so a case never prints with paper settings it did
        // not mean to set.
        ASSERT_TRUE(shop.settings->save());
    }
    CollectionReport::Listing listed(const ReportPeriod& period) {
        return CollectionReport(*shop.context).listing(period);
    }
    QString printedText(int job) const {
        return capture.jobs.at(job).layout.texts().join(QLatin1Char('|'));
    }

    ReportsShop shop;
    CapturePrintBackend capture;
};

// One paper setting and what it should produce: the width and left margin typed into settings,
// then the page width and the left margins expected for the summary and for the bill.
struct PaperCase {
    const char* width;
    const char* margin;
    qreal paperMm;  // 0: nothing prints
    qreal summaryLeftMm;
    qreal billLeftMm;
};

// A typed 80 prints on 76 mm paper. A typed 120 with margin 4 gives the summary a 5.5 mm margin
// but leaves the bill at 4. A typed 100 yields no job. Margin 2 is kept as typed at every
// printable width.
const PaperCase kPapers[] = {
    {"58", "4", 58, 4, 4},     {"76", "4", 76, 4, 4},   {"80", "4", 76, 4, 4},
    {"120", "4", 120, 5.5, 4}, {"58", "2", 58, 2, 2},   {"76", "2", 76, 2, 2},
    {"80", "2", 76, 2, 2},     {"120", "2", 120, 2, 2}, {"100", "4", 0, 0, 0},
};

}  // namespace

TEST_F(ReportPrintsTest, SummaryTicketAtEveryWidthAndSet) {
    for (const PaperCase& c : kPapers) {
        // Failures carry the case as a label, e.g. "120/4".
        SCOPED_TRACE(std::string(c.width) + "/" + c.margin);
        setPaper(c.width, c.margin);
        // Jobs are cleared for each case, so jobs.at(0) is always this case's print.
        capture.jobs.clear();
        // One copy is asked for. expectAllAnswered runs before the paper check, so even the 100 mm
        // case is checked to have taken the queued answer.
        shop.prompt.answerInput(QStringLiteral("1"));
        CollectionReport(*shop.context).printSummary(listed(ReportPeriod::between(kDay, kDay)));
        shop.prompt.expectAllAnswered();
        if (c.paperMm == 0) {
            EXPECT_TRUE(capture.jobs.isEmpty());
            continue;
        }
        ASSERT_EQ(capture.jobs.size(), 1);
        EXPECT_EQ(capture.jobs.at(0).title, QStringLiteral("收款报表"));
        EXPECT_EQ(capture.jobs.at(0).page.widthMm, c.paperMm);
        EXPECT_EQ(capture.jobs.at(0).page.leftMm, c.summaryLeftMm);
        const QStringList texts = capture.jobs.at(0).layout.texts();
        // Only 120 mm counts as wide. Wide tickets add the 序号 column and print date and time on
        // one line, where narrower tickets use two lines.
        const bool wide = c.paperMm == 120;
        EXPECT_EQ(texts.first(), QStringLiteral("洁净洗衣"));
        EXPECT_TRUE(texts.contains(QStringLiteral("开始日期:2026-3-10")));
        EXPECT_TRUE(texts.contains(QStringLiteral("结束日期:2026-3-10")));
        EXPECT_EQ(texts.contains(QStringLiteral("序号")), wide);
        EXPECT_TRUE(texts.contains(QStringLiteral("签字")));
        // 607.3 is operator 0002's share of the day: 450 + 0.1 + 0.2 − 12.5 + 200 − 35.5 + 5.
        // Adding operator 0001's 331 gives the 合计 of 938.3.
        EXPECT_TRUE(texts.contains(QStringLiteral("607.3")));
        EXPECT_TRUE(texts.contains(QStringLiteral("合计:938.3")));
        if (wide) {
            EXPECT_TRUE(texts.contains(QStringLiteral("打印日期时间:2026-03-10 18:30:00")));
        } else {
            EXPECT_TRUE(texts.contains(QStringLiteral("打印日期:2026-03-10")));
            EXPECT_TRUE(texts.contains(QStringLiteral("打印时间:18:30:00")));
        }
    }
}

TEST_F(ReportPrintsTest, SettlementBillAtEveryWidthAndSet) {
    for (const PaperCase& c : kPapers) {
        SCOPED_TRACE(std::string(c.width) + "/" + c.margin);
        setPaper(c.width, c.margin);
        capture.jobs.clear();
        shop.prompt.answerInput(QStringLiteral("1"));
        SettlementBill(*shop.context).print(kDay, kDay);
        shop.prompt.expectAllAnswered();
        if (c.paperMm == 0) {
            EXPECT_TRUE(capture.jobs.isEmpty());
            continue;
        }
        ASSERT_EQ(capture.jobs.size(), 1);
        EXPECT_EQ(capture.jobs.at(0).title, QStringLiteral("结账单"));
        EXPECT_EQ(capture.jobs.at(0).page.widthMm, c.paperMm);
        EXPECT_EQ(capture.jobs.at(0).page.leftMm, c.billLeftMm);
        const QStringList texts = capture.jobs.at(0).layout.texts();
        EXPECT_EQ(texts.first(), QStringLiteral("洁净洗衣店"));
        // Worked from the fixture rows. 未付款 750.4 = 0.1 + 0.2 + 750.1, the day's unpaid items with
        // the cancelled ones left out. 撤单合计 42.5 = 30 + 12.5. 办新卡 counts members A, B and C. 新卡
        // 450 plus 续费 300.1 gives 750.1.
        for (const char* expected :
             {"结账单", "开始日期：2026-3-10", "结束日期：2026-3-10", "总收入：938.3 元",
              "办新卡：3 张", "会员类型", "金卡", "新卡充值：450 元", "续费充值：300.1 元",
              "现金收入：183.2 元", "未付款：750.4 元", "撤单合计：42.5 元", "签字:"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
        // Wide bills print the recharge sum as 合计充值 and add a second 签字: line. Narrow bills print
        // it as 总充值收入 with one signature line.
        const bool wide = c.paperMm == 120;
        EXPECT_EQ(texts.contains(QStringLiteral("合计充值：750.1 元")), wide);
        EXPECT_EQ(texts.contains(QStringLiteral("总充值收入：750.1 元")), !wide);
        EXPECT_EQ(texts.count(QStringLiteral("签字:")), wide ? 2 : 1);
    }
}

TEST_F(ReportPrintsTest, CopiesPromptAsked) {
    setPaper("76", "4");
    // The saved 份数 of 2 is the number prefilled in the copies prompt. Cancelling the prompt still
    // prints those two copies, while answering 0 adds no job.
    shop.settings->setText(QStringLiteral("份数"), QStringLiteral("2"));
    ASSERT_TRUE(shop.settings->save());
    shop.prompt.answerInputCancel();  // the prefilled number
    CollectionReport(*shop.context).printSummary(listed(ReportPeriod::everyDate()));
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).caption, QStringLiteral("请输入"));
    // The prompt text is compared with its trailing spaces included.
    EXPECT_EQ(shop.prompt.shown.at(0).text, QStringLiteral("请输入打印的张数          "));
    ASSERT_EQ(capture.jobs.size(), 2);
    // everyDate() has no bounds, so the start line reads 全部日期 instead of a date.
    EXPECT_TRUE(capture.jobs.at(0).layout.texts().contains(QStringLiteral("开始日期:全部日期")));
    shop.prompt.answerInput(QStringLiteral("0"));
    CollectionReport(*shop.context).printSummary(listed(ReportPeriod::everyDate()));
    EXPECT_EQ(capture.jobs.size(), 2);
}

TEST_F(ReportPrintsTest, DetailReportRunsOverSeveralA4Pages) {
    // Enough journal rows for a second page.
    for (int i = 0; i < 80; ++i)
        shop.journal(1, QStringLiteral("现金"), kDay, QStringLiteral("0002"));
    // The detail report comes out as one previewed job on 210 mm paper. The 80 one-unit rows for
    // 0002 raise the day's 938.3 to 1018.3 and push the listing past one page.
    CollectionReport(*shop.context).previewDetailReport(listed(ReportPeriod::between(kDay, kDay)));
    ASSERT_EQ(capture.jobs.size(), 1);
    const CapturePrintBackend::Job& job = capture.jobs.at(0);
    EXPECT_TRUE(job.previewed);
    EXPECT_EQ(job.title, QStringLiteral("操作人员收款报表"));
    EXPECT_EQ(job.page.widthMm, 210);
    EXPECT_GE(job.layout.pages.size(), 2);
    const QStringList texts = job.layout.texts();
    for (const char* expected : {"汇总报表", "开始日期：2026-3-10", "结束日期：2026-3-10", "序号",
                                 "操作人员", "合计金额", "1018.3", "明细报表", "收款金额", "of"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // The page footers lay out "of" and the page count as texts of their own, so the count found
    // must equal the number of laid-out pages.
    EXPECT_TRUE(texts.contains(QString::number(job.layout.pages.size())));
}

TEST_F(ReportPrintsTest, PdfsReadBackWithTheirTexts) {
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    // Each job becomes a file under the temporary folder, and files() lists them in print order:
    // the detail report, then the ticket, then the bill.
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    setPaper("76", "4");
    for (int i = 0; i < 80; ++i)
        shop.journal(0.1, QStringLiteral("现金"), kDay, QStringLiteral("0002"));
    CollectionReport(*shop.context).previewDetailReport(listed(ReportPeriod::between(kDay, kDay)));
    shop.prompt.answerInput(QStringLiteral("1"));
    CollectionReport(*shop.context).printSummary(listed(ReportPeriod::between(kDay, kDay)));
    shop.prompt.answerInput(QStringLiteral("1"));
    SettlementBill(*shop.context).print(kDay, kDay);
    // Three print calls have to leave exactly three files, or the indexes below would point at the
    // wrong report.
    ASSERT_EQ(pdf.files().size(), 3);

    EXPECT_GE(PrintTools::pdfPageCount(pdf.files().at(0)), 2);
    const QString report = PrintTools::pdfText(pdf.files().at(0));
    EXPECT_TRUE(report.contains(QStringLiteral("操作人员收款报表")));
    EXPECT_TRUE(report.contains(QStringLiteral("合计金额")));
    EXPECT_TRUE(report.contains(QStringLiteral("946.3")));  // 938.3 + 80 × 0.1
    const QString ticket = PrintTools::pdfText(pdf.files().at(1));
    EXPECT_TRUE(ticket.contains(QStringLiteral("收款报表")));
    EXPECT_TRUE(ticket.contains(QStringLiteral("合计:946.3")));
    const QString bill = PrintTools::pdfText(pdf.files().at(2));
    EXPECT_TRUE(bill.contains(QStringLiteral("结账单")));
    EXPECT_TRUE(bill.contains(QStringLiteral("续费充值：300.1 元")));
    // 191.2 is the bill's usual 183.2 cash figure plus the 80 × 0.1 cash rows. By hand, 183.2 is
    // 938.3 less the 750.1 of card rows and the uncategorised 5.
    EXPECT_TRUE(bill.contains(QStringLiteral("现金收入：191.2 元")));
}
