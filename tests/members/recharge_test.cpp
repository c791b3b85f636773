/*
 * Tests Recharge::save and its form-free helpers against a temporary shop database. RechargeTest
 * routes printing to a capture backend, sets the store name and ticket footer the voucher shows,
 * and adds member A1 with a balance of 50. A parameterised set of accepted entries checks the
 * member's new balance, type and discount, the single 充值记录 and 收款记录 rows, and the SMS notice. A
 * parameterised set of refused entries checks the refusal text, the field to focus, and that
 * snapshot() of the written tables is unchanged. The remaining tests cover phone lookup, when the
 * notice is sent, print failure and empty copies, and the voucher PDF at each paper width.
 */
#include "members/recharge/recharge.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <functional>

#include "members/smsfixture.h"
#include "platform/db/sqlvalues.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "platform/print/printerror.h"
#include "platform/sys/datetexts.h"
#include "platform/sys/decimaltext.h"
#include "platform/ui/guard.h"
#include "print/printtools.h"

namespace {

// Throws PrintError from both print and preview, so the save fails whichever of the two it
// reaches; the rollback test relies on this.
class FailingPrinter : public PrintBackend {
  public:
    void print(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
    void preview(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
};

// Every table a recharge writes, as one text, to see that a refusal changes nothing.
QString snapshot(TempShop& shop) {
    QString text;
    for (const QString& table :
         {QStringLiteral("会员信息"), QStringLiteral("收款记录"), QStringLiteral("充值记录")}) {
        // Ordering by id keeps the text identical between two calls on unchanged tables, so any
        // inserted, deleted or altered row changes the result.
        QSqlQuery q = shop.db().exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(table));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) text += q.value(i).toString() + '|';
        // A newline closes each table, so a row cannot move from one table into the next without
        // changing the text.
        text += '\n';
    }
    return text;
}

class RechargeTest : public SmsFixture {
  protected:
    // The captured jobs let tests count prints, and the store name and footer set here are texts
    // the voucher test looks for on the page.
    RechargeTest() {
        shop.keepBooks();
        shop.context->print = &capture;
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("洁净洗衣店"));
        shop.settings->save();
        shop.write(QStringLiteral("UPDATE \"小票\" SET \"票尾\" = '谢谢惠顾'"));
        shop.prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
        addMember(QStringLiteral("A1"), QStringLiteral("13800000001"), 50, 7,
                  QStringLiteral("张三"));
    }
    // A valid entry for A1: amount and received are both 100 and the discount is 10. Each case
    // changes only the field it tests, and a kept amount of 100 over the balance of 50 gives 150.
    RechargeEntry entry(const QString& card = QStringLiteral("A1")) const {
        RechargeEntry e;
        e.date = shop.clock.today();
        e.card = card;
        e.name = QStringLiteral("张三");
        e.type = QStringLiteral("普通");
        e.discount = QStringLiteral("10");
        e.amount = QStringLiteral("100");
        e.received = QStringLiteral("100");
        e.salesperson = QStringLiteral("小王");
        e.remark = QStringLiteral("现金");
        return e;
    }
    // `e` then holds the entry as the form shows it.
    std::optional<Refusal> save(RechargeEntry& e, bool* saved = nullptr) {
        // Cleared before the call, so if save throws, as it does with FailingPrinter, the flag
        // stays false because the assignment below is never reached.
        if (saved) *saved = false;
        // A fresh Recharge is built for every save; no state is carried between calls.
        const Recharge::Result result = Recharge(*shop.context).save(e);
        // The entry is written back even on a refusal, so callers see the trimmed values the form
        // would show.
        e = result.entry;
        if (saved) *saved = result.outcome.done();
        if (result.outcome.done()) return std::nullopt;
        return result.outcome.refusal();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return shop.db().scalar(sql, values);
    }
    QString smsText() const {
        // Only the last sendSMS call is read, from its fourth argument; with no call the result is
        // an empty string.
        const auto calls = server.calls(QStringLiteral("sendSMS"));
        // The gateway receives the blanks escaped.
        return calls.isEmpty() ? QString()
                               : calls.last().arguments.value(3).replace(QStringLiteral("%20"),
                                                                         QStringLiteral(" "));
    }
    CapturePrintBackend capture;
};

// Each case's change is applied to entry(). credited is expected in 充值金额, and received is expected
// both in 实收金额 and in the 收款记录 金额.
struct SaveCase {
    const char* name;
    std::function<void(RechargeEntry&)> change;
    double balance;  // after the save, from 50
    double credited;
    double received;
    const char* type;
    double discount;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class RechargeCase : public RechargeTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(RechargeCase, WritesTheBalanceAndBothRows) {
    const SaveCase c = GetParam();
    RechargeEntry e = entry();
    c.change(e);
    // Cancel answers the question the save asks, so no voucher prints and only the database and
    // the notice are checked.
    shop.prompt.answerCancel();
    bool saved = false;
    EXPECT_FALSE(save(e, &saved));
    EXPECT_TRUE(saved);
    QSqlQuery m = shop.db().exec(QStringLiteral(
        "SELECT \"卡内金额\", \"会员类型\", \"折扣\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A1'"));
    ASSERT_TRUE(m.next());
    EXPECT_DOUBLE_EQ(m.value(0).toDouble(), c.balance);
    EXPECT_EQ(m.value(1).toString(), QString::fromUtf8(c.type));
    EXPECT_DOUBLE_EQ(m.value(2).toDouble(), c.discount);
    QSqlQuery r = shop.db().exec(QStringLiteral(
        "SELECT \"会员卡号\", \"姓名\", \"日期\", \"时间\", \"充值金额\", \"实收金额\", \"经手人\", "
        "\"业务员\", \"备注\", \"新卡\" FROM \"充值记录\""));
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.value(0).toString(), QStringLiteral("A1"));
    EXPECT_EQ(r.value(1).toString(), QStringLiteral("张三"));
    EXPECT_EQ(r.value(2).toString(), SqlValues::date(e.date));
    // Both rows take the time from the fixture's clock, so the check is exact.
    EXPECT_EQ(r.value(3).toString(), SqlValues::time(shop.clock.time()));
    EXPECT_DOUBLE_EQ(r.value(4).toDouble(), c.credited);
    EXPECT_DOUBLE_EQ(r.value(5).toDouble(), c.received);
    EXPECT_EQ(r.value(6).toString(), shop.session.operatorCode());
    EXPECT_EQ(r.value(7).toString(), QStringLiteral("小王"));
    EXPECT_EQ(r.value(8).toString(), QStringLiteral("现金"));
    // A recharge of an existing card is never marked as a new card.
    EXPECT_FALSE(SqlValues::toBool(r.value(9)));
    EXPECT_FALSE(r.next());
    QSqlQuery k = shop.db().exec(
        QStringLiteral("SELECT \"卡号\", \"姓名\", \"金额\", \"类别\", \"优惠\", \"日期\", "
                       "\"时间\", \"经手人\" FROM \"收款记录\""));
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.value(0).toString(), QStringLiteral("A1"));
    EXPECT_EQ(k.value(1).toString(), QStringLiteral("张三"));
    EXPECT_DOUBLE_EQ(k.value(2).toDouble(), c.received);
    EXPECT_EQ(k.value(3).toString(), QStringLiteral("充值"));
    // The 优惠 column stays 0 whatever discount the entry carries.
    EXPECT_DOUBLE_EQ(k.value(4).toDouble(), 0);
    EXPECT_EQ(k.value(5).toString(), SqlValues::date(e.date));
    EXPECT_EQ(k.value(6).toString(), SqlValues::time(shop.clock.time()));
    EXPECT_EQ(k.value(7).toString(), shop.session.operatorCode());
    EXPECT_FALSE(k.next());
    // The notice after the commit, to the member's own phone, at the clock's time,
    // with the amount as typed and the new balance.
    ASSERT_EQ(sentNumbers().size(), 1);
    EXPECT_EQ(sentNumbers().at(0), QStringList{QStringLiteral("13800000001")});
    const QString text = smsText();
    EXPECT_TRUE(text.contains(QStringLiteral("于") + DateTexts::dateTime(shop.clock.now()) +
                              QStringLiteral("充值") + e.amount + QStringLiteral("元。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("卡内余额：") + DecimalText::format(c.balance)))
        << text.toStdString();
}

// CreditedApartFromCash: amount 100, received 80, balance 50+100=150, so the balance follows the
// amount and not the cash. Trimmed: " A1 " finds A1 and " 20.5 " gives 70.5. BelowZero: 50-60
// gives -10, so a balance below zero is accepted. TypeAndDiscountChanged stores the trimmed 金卡 and
// 8.5. BackDated writes 2020-02-03 as the date while the time still comes from the clock.
INSTANTIATE_TEST_SUITE_P(
    Cases, RechargeCase,
    testing::Values(
        SaveCase{"CreditedApartFromCash", [](RechargeEntry& e) { e.received = "80"; }, 150, 100, 80,
                 "普通", 10},
        SaveCase{
            "Trimmed",
            [](RechargeEntry& e) { e.card = " A1 ", e.amount = " 20.5 ", e.received = "20.5"; },
            70.5, 20.5, 20.5, "普通", 10},
        SaveCase{"Negative", [](RechargeEntry& e) { e.amount = "-5", e.received = "-5"; }, 45, -5,
                 -5, "普通", 10},
        SaveCase{"BelowZero", [](RechargeEntry& e) { e.amount = "-60", e.received = "-60"; }, -10,
                 -60, -60, "普通", 10},
        SaveCase{"TypeAndDiscountChanged",
                 [](RechargeEntry& e) { e.type = " 金卡 ", e.discount = " 8.5 "; }, 150, 100, 100,
                 "金卡", 8.5},
        SaveCase{"BackDated", [](RechargeEntry& e) { e.date = QDate(2020, 2, 3); }, 150, 100, 100,
                 "普通", 10}),
    [](const auto& param) { return std::string(param.param.name); });

// text is the expected refusal message and focus is the form field name it asks the form to
// select.
struct RefusalCase {
    const char* name;
    std::function<void(RechargeEntry&)> change;
    const char* text;
    const char* focus;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RechargeRefusal : public RechargeTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RechargeRefusal, LeavesTheDatabaseUnchanged) {
    // The loss record maps LOST to A1, and LOST is also added as a member, so the LostCard refusal
    // can only come from the loss record and not from a missing member.
    shop.write(
        QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('LOST', 'A1')"));
    addMember(QStringLiteral("LOST"), QStringLiteral("139"), 10);
    // Taken after the setup writes, so only what the save itself does is compared.
    const QString before = snapshot(shop);
    RechargeEntry e = entry();
    GetParam().change(e);
    const auto refusal = save(e);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(refusal->focus, QString::fromUtf8(GetParam().focus));
    EXPECT_EQ(snapshot(shop), before);
    // A refusal sends no notice and prints nothing.
    EXPECT_TRUE(sentNumbers().isEmpty());
    EXPECT_TRUE(capture.jobs.isEmpty());
}

// Blank text counts as empty because fields are trimmed. "1.0.0" and "-" are not numbers.
// Discounts 0 and 12 both fall outside the accepted range above 0 and up to 10. Unknown and lost
// cards both send focus back to Edit2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RechargeRefusal,
    testing::Values(RefusalCase{"EmptyCard", [](RechargeEntry& e) { e.card = " "; },
                                "请您刷卡或输入卡号后回车！或者输入电话后回车调出会员信息！",
                                "Edit2"},
                    RefusalCase{"EmptyAmount", [](RechargeEntry& e) { e.amount = " "; },
                                "请您输入本次充值金额！", "Edit4"},
                    RefusalCase{"EmptyReceived", [](RechargeEntry& e) { e.received = ""; },
                                "请您输入实际收款金额！", "Edit5"},
                    RefusalCase{"AmountNotANumber", [](RechargeEntry& e) { e.amount = "1.0.0"; },
                                "充值金额和实收金额必须是数字！", "Edit4"},
                    RefusalCase{"ReceivedNotANumber", [](RechargeEntry& e) { e.received = "-"; },
                                "充值金额和实收金额必须是数字！", "Edit5"},
                    RefusalCase{"EmptyDiscount", [](RechargeEntry& e) { e.discount = " "; },
                                "折扣不能为空！", "ComboBox3"},
                    RefusalCase{"DiscountAbc", [](RechargeEntry& e) { e.discount = "abc"; },
                                "折扣必须是数字！", "ComboBox3"},
                    RefusalCase{"DiscountTwelve", [](RechargeEntry& e) { e.discount = "12"; },
                                "折扣必须大于0或者小于等于10！", "ComboBox3"},
                    RefusalCase{"DiscountZero", [](RechargeEntry& e) { e.discount = "0"; },
                                "折扣必须大于0或者小于等于10！", "ComboBox3"},
                    RefusalCase{"LostCard", [](RechargeEntry& e) { e.card = "LOST"; },
                                "此卡号已经挂失，不能使用!", "Edit2"},
                    RefusalCase{"UnknownCard", [](RechargeEntry& e) { e.card = "Z9"; },
                                "此卡号不存在!", "Edit2"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RechargeTest, ThePhoneFindsTheFirstMemberByCardNumberAndNobodyWhenEmpty) {
    // C3 is added before B2 with the same phone, yet B2 is expected, so the match goes by card
    // number order and not by insertion order.
    addMember(QStringLiteral("C3"), QStringLiteral("222"));
    addMember(QStringLiteral("B2"), QStringLiteral("222"));
    // D4 has an empty phone, so the blank lookup below must not match it.
    addMember(QStringLiteral("D4"), QString());
    Recharge recharge(*shop.context);
    // Repeated to show that each call gives the same answer and that the phone is trimmed.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(recharge.cardByPhone(QStringLiteral(" 222 ")), QStringLiteral("B2"));
    EXPECT_EQ(recharge.cardByPhone(QStringLiteral("13800000001")), QStringLiteral("A1"));
    EXPECT_FALSE(recharge.cardByPhone(QStringLiteral("999")));
    EXPECT_FALSE(recharge.cardByPhone(QStringLiteral("  ")));
}

TEST_F(RechargeTest, TheNoticeLeavesOnlyOnceTheRechargeIsCommitted) {
    QList<bool> openAtSend;
    // Records whether a transaction is open at each send. Exactly one entry of false means a
    // single notice, sent after the commit.
    server.handler = [&](const SoapFakeServer::Request&) {
        openAtSend << shop.db().inTransaction();
        return SoapFakeServer::result(QStringLiteral("0"));
    };
    RechargeEntry e = entry();
    shop.prompt.answerCancel();
    ASSERT_FALSE(save(e));
    EXPECT_EQ(openAtSend, QList<bool>{false});
}

TEST_F(RechargeTest, APrintFailureRollsTheRechargeBackAndSendsNothing) {
    FailingPrinter failing;
    shop.context->print = &failing;
    const QString before = snapshot(shop);
    RechargeEntry e = entry();
    // Ok and one copy make the save print, and FailingPrinter then throws.
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("1"));
    bool saved = true;
    // The PrintError leaves save before saved is set, so the flag keeps the false written at the
    // start of save.
    EXPECT_FALSE(guarded(shop.prompt, [&] { save(e, &saved); }));
    EXPECT_FALSE(saved);
    // Every table matches the snapshot and no SMS went out, so the recharge was undone before any
    // notice.
    EXPECT_EQ(snapshot(shop), before);
    EXPECT_TRUE(sentNumbers().isEmpty());
}

TEST_F(RechargeTest, AnEmptyCopiesAnswerPrintsNothingAndTheRechargeStands) {
    RechargeEntry e = entry();
    shop.prompt.answerOk();
    // An empty copies answer skips printing; the recharge is still committed and saved.
    shop.prompt.answerInput(QString());
    bool saved = false;
    EXPECT_FALSE(save(e, &saved));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(capture.jobs.isEmpty());
    EXPECT_EQ(shop.count(QStringLiteral("充值记录")), 1);
}

TEST_F(RechargeTest, TheVoucherPrintsAtEveryWidthAndBothSets) {
    // Page text is read with pdftotext, so the test is skipped where that tool is missing.
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    int n = 0;
    double balance = 50;
    // The width setting "80" is expected on a 76 mm page, within 1 mm; the other widths give pages
    // of their own size.
    for (const auto& [width, paper] :
         {std::pair{"58", 58}, std::pair{"76", 76}, std::pair{"80", 76}, std::pair{"120", 120}})
        for (const char* margin : {"4", "2"}) {
            SCOPED_TRACE(std::string(width) + "/" + margin);
            shop.settings->setText(QStringLiteral("宽度"), QString::fromUtf8(width));
            shop.settings->setText(QStringLiteral("左边距"), QString::fromUtf8(margin));
            shop.settings->save();
            RechargeEntry e = entry();
            e.received = QStringLiteral("80");
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
            ASSERT_FALSE(save(e));
            // Each of the 4 widths times 2 margins adds one PDF, eight in all, and n counts them.
            ASSERT_EQ(pdf.files().size(), ++n);
            const QString file = pdf.files().last();
            EXPECT_NEAR(PrintTools::pdfPageSizeMm(file).width(), paper, 1);
            const QString text = PrintTools::pdfText(file);
            for (const QString& part :
                 {QStringLiteral("会员卡充值凭证"), QStringLiteral("洁净洗衣店"),
                  QStringLiteral("卡号:A1"), QStringLiteral("姓名:张三"),
                  QStringLiteral("原有金额：") + DecimalText::format(balance),
                  QStringLiteral("本次充值：100"), QStringLiteral("实收金额:80"),
                  QStringLiteral("卡内余额:") + DecimalText::format(balance + 100),
                  QStringLiteral("日期:") + DateTexts::shortDate(shop.clock.today()),
                  QStringLiteral("谢谢惠顾")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
            // Every save adds 100 to A1, so the first voucher shows 50 then 150, the next 150 then
            // 250, and so on.
            balance += 100;
        }
}

}  // namespace
