/*
 * Checks the scripted test prompt itself, using gtest's spi macros to catch the failures it is
 * meant to raise so that they do not fail this suite. The tests cover three cases: answers left
 * queued when the prompt is destroyed, answers given to the wrong kind of box, and boxes shown
 * while a transaction is open, including the print boxes that can be allowed there.
 */
#include "support/scriptedprompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "shell/common/receiptprinter.h"

namespace {

const QString kCaption = QStringLiteral("提示");

TEST(ScriptedPrompt, AnswersLeftUnusedFailWhenThePromptGoesAway) {
    // The scope ends inside the macro, so the failure it catches is the destructor's report, which
    // lists both answers in queue order.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt prompt;
            prompt.answerOk();
            prompt.answerFile(QStringLiteral("/tmp/a.xls"));
        },
        "2 answers left unused:\n  OK/Cancel answer OK\n  file answer \"/tmp/a.xls\"");
    ScriptedPrompt discarded;
    discarded.answerYes();
    discarded.discardAnswers();
    EXPECT_TRUE(discarded.allAnswered());
}

TEST(ScriptedPrompt, AnAnswerOnlyAnswersItsOwnKindOfBox) {
    using P = Prompt;
    // Turns a box name into one call with a bool result: an input box counts as answered when its
    // text differs from the prefill, and the save dialog when it returns a path.
    const auto ask = [](ScriptedPrompt& p, const QString& kind) {
        Prompt::FileDialog dialog;
        if (kind == "okCancel") return p.okCancel(kCaption, "t", P::Icon::Question);
        if (kind == "yesNo") return p.yesNo(kCaption, "t", P::Icon::Question);
        if (kind == "input") return p.input(kCaption, "t", "prefill") != "prefill";
        return p.saveFileName(dialog).has_value();
    };
    struct Case {
        void (*queue)(ScriptedPrompt&);
        QString box;
    };
    const Case mismatched[] = {
        {[](ScriptedPrompt& p) { p.answerOk(); }, "yesNo"},
        {[](ScriptedPrompt& p) { p.answerYes(); }, "okCancel"},
        {[](ScriptedPrompt& p) { p.answerInput("x"); }, "save"},
        {[](ScriptedPrompt& p) { p.answerFile("x"); }, "input"},
    };
    // Each mismatched answer fails the box and makes it return false, and it is still taken off
    // the queue, so no later box can use it.
    for (const Case& c : mismatched) {
        ScriptedPrompt prompt;
        c.queue(prompt);
        bool answer = true;
        EXPECT_NONFATAL_FAILURE(answer = ask(prompt, c.box), "box answered with");
        EXPECT_FALSE(answer) << c.box.toStdString();
        EXPECT_TRUE(prompt.allAnswered());
    }

    // With matching kinds in queue order, No gives false, OK gives true, and a cancelled input
    // gives back the prefill.
    ScriptedPrompt prompt;
    prompt.answerNo();
    prompt.answerOk();
    prompt.answerInputCancel();
    EXPECT_FALSE(prompt.yesNo(kCaption, "t", P::Icon::Question));
    EXPECT_TRUE(prompt.okCancel(kCaption, "t", P::Icon::Question));
    EXPECT_EQ(prompt.input(kCaption, "t", "prefill"), QString("prefill"));
}

TEST(ScriptedPrompt, InsideATransactionOnlyTheAllowedPrintQuestionAndCopiesPromptPass) {
    ScriptedPrompt prompt;
    bool open = true;
    prompt.watchTransactions([&open] { return open; });
    EXPECT_NONFATAL_FAILURE(prompt.message(kCaption, "保存成功！", Prompt::Icon::Information),
                            "message shown inside a transaction: 保存成功！");
    prompt.answerOk();
    EXPECT_NONFATAL_FAILURE(prompt.okCancel(kCaption, "打印吗？", Prompt::Icon::Question),
                            "okCancel shown inside a transaction");

    // Lifts the ban only for an OK/Cancel box with this exact text and for the ticket copies
    // prompt; the report prompt below is still refused.
    prompt.allowPrintInTransaction(QStringLiteral("打印吗？"));
    prompt.answerOk();
    prompt.answerInput(QStringLiteral("1"));
    EXPECT_TRUE(prompt.okCancel(kCaption, "打印吗？", Prompt::Icon::Question));
    EXPECT_EQ(prompt.input(QStringLiteral("请输入"), ReceiptPrinter::kTicketPrompt, "1"), "1");
    // Only the allowed question, and only as a question: anything else still fails.
    EXPECT_NONFATAL_FAILURE(prompt.message(kCaption, "打印吗？", Prompt::Icon::Information),
                            "message shown inside a transaction: 打印吗？");
    prompt.answerYes();
    EXPECT_NONFATAL_FAILURE(prompt.yesNo(kCaption, "继续吗？", Prompt::Icon::Question),
                            "yesNo shown inside a transaction: 继续吗？");
    prompt.answerInput(QStringLiteral("1"));
    EXPECT_NONFATAL_FAILURE(
        prompt.input(QStringLiteral("请输入"), ReceiptPrinter::kReportPrompt, "1"),
        "input shown inside a transaction");
    open = false;
    prompt.message(kCaption, "保存成功！", Prompt::Icon::Information);
    // Every box is recorded whether or not it failed: three messages, two OK/Cancel boxes, two
    // inputs and one Yes/No box make 8.
    EXPECT_EQ(prompt.shown.size(), 8);
}

}  // namespace
