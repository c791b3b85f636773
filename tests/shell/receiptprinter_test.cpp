/*
 * Tests how the receipt printer picks a ticket template from the width and left-margin settings,
 * asks for the number of copies, previews or prints each copy, and lets print errors through. The
 * fixture sends the shop's printing to a capture backend that records each job. Its template set
 * appends the name of each template it builds to `built`, so a test sees both which template ran
 * and what reached the printer. The last test checks the system backend on a machine with no
 * printer.
 */
#include "shell/common/receiptprinter.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>

#include "platform/print/captureprintbackend.h"
#include "platform/print/printerror.h"
#include "platform/print/systemprintbackend.h"
#include "support/tempshop.h"

namespace {

// A shop whose tickets go to a capture backend, with the printing keys as given.
class ReceiptPrinterTest : public ::testing::Test {
  protected:
    // Runs before each test, so every job of the test lands in `capture.jobs`.
    void SetUp() override { shop.context->print = &capture; }

    // Writes each pair as a text setting, then saves. Keys already set stay set across the cases
    // of a test unless given again.
    void setKeys(const QList<std::pair<const char*, const char*>>& keys) {
        for (const auto& [key, value] : keys)
            shop.settings->setText(QString::fromUtf8(key), QString::fromUtf8(value));
        ASSERT_TRUE(shop.settings->save());
    }

    // A template set that records which template each copy ran.
    TicketTemplateSet templates(bool has80mm) {
        // The builder captures `this`, so the set must not be used after the fixture is gone. Each
        // copy builds a fresh one-band document, titled with the template's name, on that
        // template's page.
        return {has80mm, [this](const TicketTemplate& t) {
                    built.append(t.name());
                    PrintDocument doc(QStringLiteral("收件单"), t.page());
                    doc.addBand(BandKind::Title).add(PrintLine::of({PrintCell::text(t.name())}));
                    return doc;
                }};
    }

    TempShop shop;
    CapturePrintBackend capture;
    QStringList built;
};

TEST_F(ReceiptPrinterTest, TemplateByWidthAndMargin) {
    struct Case {
        const char* width;
        const char* margin;
        bool has80mm;
        const char* expected;  // "" when nothing prints
        qreal leftMm;
    };
    // Margin "4" picks by width: 58 gives RMReport3, 76 gives RMReport2, 80 gives RMReport4 and
    // 120 gives RMReport1. Margin "2" adds 100 to those numbers and sets a 2 mm left margin.
    // Without an 80 mm template, width 80 falls back to the 76 one (RMReport2 or RMReport102).
    // Margin "3" is treated like "2", so 76/3 gives RMReport102 at 2 mm. An unknown width (100) or
    // an empty one prints nothing.
    const Case cases[] = {
        {"58", "4", true, "RMReport3", 4},
        {"76", "4", true, "RMReport2", 4},
        {"80", "4", true, "RMReport4", 4},
        {"120", "4", true, "RMReport1", 4},
        {"58", "2", true, "RMReport103", 2},
        {"76", "2", false, "RMReport102", 2},
        {"80", "2", true, "RMReport104", 2},
        {"120", "2", false, "RMReport101", 2},
        {"80", "4", false, "RMReport2", 4},
        {"80", "2", false, "RMReport102", 2},
        {"76", "3", true, "RMReport102", 2},
        {"100", "4", true, "", 0},
        {"", "4", true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "/" + c.margin);
        setKeys({{"宽度", c.width}, {"左边距", c.margin}, {"预览", "否"}});
        capture.jobs.clear();
        built.clear();
        ReceiptPrinter(*shop.context).print(templates(c.has80mm), ReceiptPrinter::Copies::NoPrompt);
        // An empty expected name means no job at all. The check after the loop adds that no box
        // was shown either.
        if (!*c.expected) {
            EXPECT_TRUE(capture.jobs.isEmpty());
            continue;
        }
        EXPECT_EQ(built, QStringList{QString::fromLatin1(c.expected)});
        ASSERT_EQ(capture.jobs.size(), 1);
        EXPECT_FALSE(capture.jobs[0].previewed);
        EXPECT_DOUBLE_EQ(capture.jobs[0].page.leftMm, c.leftMm);
        // Top and bottom margins are 5 mm and 15 mm whatever the width or margin.
        EXPECT_DOUBLE_EQ(capture.jobs[0].page.topMm, 5);
        EXPECT_DOUBLE_EQ(capture.jobs[0].page.bottomMm, 15);
    }
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(ReceiptPrinterTest, CopiesPrompt) {
    struct Case {
        ReceiptPrinter::Copies mode;
        std::optional<QString> answer;  // nullopt: Cancel
        int copies;
        bool refused;
    };
    const auto ticket = ReceiptPrinter::Copies::TicketPrompt;
    // The setting " 2 " is trimmed and used when the question is cancelled. An answer of "3"
    // prints 3 copies. Empty, blank, "0" and "-1" print nothing, without a warning. "abc" and
    // "1.5" print nothing and show a warning. A report question takes " 1 " as one copy.
    const Case cases[] = {
        {ticket, QStringLiteral("3"), 3, false},
        {ticket, std::nullopt, 2, false},
        {ticket, QString(), 0, false},
        {ticket, QStringLiteral("  "), 0, false},
        {ticket, QStringLiteral("0"), 0, false},
        {ticket, QStringLiteral("-1"), 0, false},
        {ticket, QStringLiteral("abc"), 0, true},
        {ticket, QStringLiteral("1.5"), 0, true},
        {ReceiptPrinter::Copies::ReportPrompt, QStringLiteral(" 1 "), 1, false},
    };
    setKeys({{"份数", " 2 "}, {"预览", "否"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        // The fixture lives through every case, so the boxes and the jobs of the last case are
        // cleared first.
        shop.prompt.clear();
        capture.jobs.clear();
        if (c.answer)
            shop.prompt.answerInput(*c.answer);
        else
            shop.prompt.answerInputCancel();
        ReceiptPrinter(*shop.context).print(templates(true), c.mode);
        EXPECT_EQ(capture.jobs.size(), c.copies);
        ASSERT_GE(shop.prompt.shown.size(), 1);
        const ScriptedPrompt::Shown& asked = shop.prompt.shown[0];
        EXPECT_EQ(asked.kind, QStringLiteral("input"));
        EXPECT_EQ(asked.caption, QStringLiteral("请输入"));
        // The question text is compared with its trailing spaces included.
        EXPECT_EQ(asked.text, c.mode == ticket ? QStringLiteral("请输入打印小票的张数          ")
                                               : QStringLiteral("请输入打印的张数          "));
        EXPECT_EQ(shop.prompt.shown.size(), c.refused ? 2 : 1);
        if (c.refused) {
            EXPECT_EQ(shop.prompt.shown[1].icon, Prompt::Icon::Warning);
        }
    }
}

TEST_F(ReceiptPrinterTest, PreviewEachCopyOrPrintWithoutPrompt) {
    // With 3 copies and no prompt, each copy is built and sent as a job of its own, and each is
    // previewed.
    setKeys({{"份数", "3"}});  // 预览 missing: previewed
    ReceiptPrinter(*shop.context).print(templates(false), ReceiptPrinter::Copies::NoPrompt);
    ASSERT_EQ(capture.jobs.size(), 3);
    EXPECT_EQ(built.size(), 3);  // every copy is a run of its own
    for (const auto& job : capture.jobs) EXPECT_TRUE(job.previewed);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST_F(ReceiptPrinterTest, NewShopPrintsOneCopyOn76WithStandardMarginPreviewed) {
    // A new shop has no printing settings. Cancelling the question leaves the default of one copy,
    // and the default width of 76 with the standard margin picks RMReport2.
    shop.prompt.answerInputCancel();
    ReceiptPrinter(*shop.context).print(templates(true), ReceiptPrinter::Copies::TicketPrompt);
    EXPECT_EQ(built, QStringList{QStringLiteral("RMReport2")});
    ASSERT_EQ(capture.jobs.size(), 1);
    EXPECT_TRUE(capture.jobs[0].previewed);
    // The laid-out page is 76 mm wide, the width taken from the default.
    EXPECT_DOUBLE_EQ(capture.jobs[0].layout.pages[0].sizeMm.width(), 76);
}

TEST_F(ReceiptPrinterTest, PrintFailureReachesTheCaller) {
    // Both methods throw, so the error comes out of `print` whether the copy is previewed or
    // printed.
    struct FailingBackend final : PrintBackend {
        void print(const PrintDocument&) override { throw PrintError(QStringLiteral("打印失败")); }
        void preview(const PrintDocument&) override {
            throw PrintError(QStringLiteral("打印失败"));
        }
    } failing;
    shop.context->print = &failing;
    EXPECT_THROW(
        ReceiptPrinter(*shop.context).print(templates(true), ReceiptPrinter::Copies::NoPrompt),
        PrintError);
}

}  // namespace

namespace {

// Only when no printer is installed: the real backend must say so instead of
// printing nothing. With a printer installed the test would print, so it is skipped.
TEST(SystemPrintBackend, NoPrinterInstalledIsAnError) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    SystemPrintBackend backend;
    PrintDocument doc(QStringLiteral("t"), PageGeometry::rollPaper(76, 4));
    doc.addBand(BandKind::Title).add(PrintLine::of({PrintCell::text(QStringLiteral("x"))}));
    try {
        backend.print(doc);
        ADD_FAILURE() << "printed without a printer";
    } catch (const PrintError& error) {
        // The error has to name 默认打印机 rather than print nothing.
        EXPECT_TRUE(error.text().contains(QStringLiteral("默认打印机")));
    }
}

}  // namespace
