/*
 * Tests `CardIssue::save`, which opens a member card and writes the member, the cash receipt and
 * the recharge. For an introducer it also writes a reward row in the points ledger, and it sends a
 * notice after the commit. The fixture captures prints, sets ticket texts and resets 会员参数 to a
 * ratio of 1 with an introducer reward of 20. `entry()` fills a valid form, and `save()` runs the
 * issue, copies the form back and returns any refusal. `snapshot()` dumps the written tables so
 * refusal and failure tests can prove nothing changed. `ScriptedPicker` stands in for the operator
 * when a phone matches several members.
 */
#include "members/cardissue/cardissue.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "members/cardissue/introducerpicker.h"
#include "members/smsfixture.h"
#include "platform/db/sqlvalues.h"
#include "platform/print/captureprintbackend.h"
#include "platform/print/pdfprintbackend.h"
#include "platform/print/printerror.h"
#include "platform/sys/datetexts.h"
#include "platform/ui/guard.h"
#include "print/printtools.h"

namespace {

// The picker as the operator uses it: takes the member at `choice`, or records
// that it was not asked.
class ScriptedPicker : public IntroducerPicker {
  public:
    // Lists every candidate's card before choosing. Tests can then check whether the picker was
    // asked at all, and which members it offered.
    QString pick(const QList<CardHolder>& candidates) override {
        for (const CardHolder& c : candidates) listed << c.card;
        // An out-of-range choice falls back to the first candidate.
        return candidates.value(choice, candidates.first()).card;
    }
    int choice = 0;
    QStringList listed;
};

class FailingPrinter : public PrintBackend {
  public:
    void print(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
    void preview(const PrintDocument&) override { throw PrintError(QStringLiteral("缺纸")); }
};

// Every table card issue writes, as one text, to see that a refusal changes nothing.
QString snapshot(TempShop& shop) {
    QString text;
    for (const QString& table : {QStringLiteral("会员信息"), QStringLiteral("流水记录"),
                                 QStringLiteral("收款记录"), QStringLiteral("充值记录")}) {
        // Ordering by id makes two snapshots of the same rows compare equal.
        QSqlQuery q = shop.db().exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(table));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i) text += q.value(i).toString() + '|';
        text += '\n';
    }
    return text;
}

class CardIssueTest : public SmsFixture {
  protected:
    CardIssueTest() {
        shop.keepBooks();
        shop.context->print = &capture;
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("洁净洗衣店"));
        shop.settings->save();
        shop.write(QStringLiteral("UPDATE \"小票\" SET \"票尾\" = '谢谢惠顾'"));
        // Leaves exactly one 会员参数 row, so the ratio and reward in force are known.
        shop.write(QStringLiteral("DELETE FROM \"会员参数\""));
        shop.write(QStringLiteral(
            "INSERT INTO \"会员参数\" (\"积分比例\", \"贡献积分\", \"方式\") VALUES (1, 20, 1)"));
        shop.prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
    }
    CardIssueEntry entry(const QString& card = QStringLiteral("N1")) const {
        CardIssueEntry e;
        e.date = shop.clock.today();
        e.card = card;
        // The name is padded so tests can check that the stored name is trimmed.
        e.name = QStringLiteral(" 李四 ");
        e.phone = QStringLiteral("13900000000");
        e.type = QStringLiteral("金卡");
        e.discount = QStringLiteral("8");
        e.deposit = QStringLiteral("100");
        e.received = QStringLiteral("100");
        e.salesperson = QStringLiteral("小王");
        return e;
    }
    // Saves without a voucher; `e` then holds the entry as the form shows it.
    std::optional<Refusal> save(CardIssueEntry& e, bool* saved = nullptr) {
        if (saved) *saved = false;
        const CardIssue::Result result = CardIssue(*shop.context, picker).save(e);
        // Copies back the entry as the result gives it, so tests see the resolved introducer and
        // any emptied fields.
        e = result.entry;
        if (saved) *saved = result.outcome.done();
        if (result.outcome.done()) return std::nullopt;
        return result.outcome.refusal();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return shop.db().scalar(sql, values);
    }
    CapturePrintBackend capture;
    ScriptedPicker picker;
};

TEST_F(CardIssueTest, WritesTheMemberTheCashAndTheNewCardRecharge) {
    CardIssueEntry e = entry();
    // Received is below the deposit, so the tests can tell which amount each table stores.
    e.received = QStringLiteral("80");
    shop.prompt.answerCancel();
    bool saved = false;
    EXPECT_FALSE(save(e, &saved));
    EXPECT_TRUE(saved);
    QSqlQuery m = shop.db().exec(QStringLiteral(
        "SELECT \"会员姓名\", \"卡内金额\", \"积分\", \"折扣\", \"起用日期\", \"介绍人\" "
        "FROM \"会员信息\" WHERE \"会员卡号\" = 'N1'"));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toString(), QStringLiteral("李四"));
    // The card holds the deposit of 100, while the receipt and the recharge's 实收金额 hold the 80
    // received.
    EXPECT_DOUBLE_EQ(m.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(m.value(2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(m.value(3).toDouble(), 8);
    EXPECT_EQ(m.value(4).toString(), SqlValues::date(shop.clock.today()));
    EXPECT_EQ(m.value(5).toString(), QString());
    QSqlQuery c = shop.db().exec(
        QStringLiteral("SELECT \"金额\", \"类别\", \"卡号\", \"优惠\" FROM \"收款记录\""));
    ASSERT_TRUE(c.next());
    EXPECT_DOUBLE_EQ(c.value(0).toDouble(), 80);
    EXPECT_EQ(c.value(1).toString(), QStringLiteral("充值"));
    EXPECT_EQ(c.value(2).toString(), QStringLiteral("N1"));
    EXPECT_DOUBLE_EQ(c.value(3).toDouble(), 0);
    QSqlQuery r = shop.db().exec(QStringLiteral(
        "SELECT \"充值金额\", \"实收金额\", \"新卡\", \"业务员\" FROM \"充值记录\""));
    ASSERT_TRUE(r.next());
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 100);
    EXPECT_DOUBLE_EQ(r.value(1).toDouble(), 80);
    EXPECT_TRUE(SqlValues::toBool(r.value(2)));
    EXPECT_EQ(r.value(3).toString(), QStringLiteral("小王"));
    // No introducer, so no ledger row.
    EXPECT_EQ(shop.count(QStringLiteral("流水记录")), 0);
    // The print question was cancelled, so no voucher printed.
    EXPECT_TRUE(capture.jobs.isEmpty());
    // The notice went out after the commit, to the new member's phone.
    ASSERT_EQ(sentNumbers().size(), 1);
    EXPECT_EQ(sentNumbers().at(0), QStringList{QStringLiteral("13900000000")});
}

struct IntroducerCase {
    const char* name;
    const char* typed;
    // An empty string here means the test sets the reward column to NULL.
    const char* reward;  // 贡献积分 as stored ("" for null)
    int pickerChoice;
    const char* introducer;   // the card the member row names
    double introducerPoints;  // after the save
    bool picked;
};

void PrintTo(const IntroducerCase& c, std::ostream* os) { *os << c.name; }

// Used with `CardIssueTest` so the parameterised cases get the same fixture.
class CardIssueIntroducer : public CardIssueTest,
                            public testing::WithParamInterface<IntroducerCase> {};

TEST_P(CardIssueIntroducer, RewardsTheIntroducerWithALedgerRow) {
    const IntroducerCase c = GetParam();
    // I1 has a phone of its own, while I2 and I3 share 222. Typing 222 must therefore go through
    // the picker.
    addMember(QStringLiteral("I1"), QStringLiteral("111"), 0, 5, QStringLiteral("介一"));
    addMember(QStringLiteral("I2"), QStringLiteral("222"), 0, 5, QStringLiteral("介二"));
    addMember(QStringLiteral("I3"), QStringLiteral("222"), 0, 5, QStringLiteral("介三"));
    // A NULL reward must act like zero: the introducer keeps 5 points.
    if (QString::fromUtf8(c.reward).isEmpty())
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"贡献积分\" = NULL"));
    else
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"贡献积分\" = ?"),
                   {QString::fromUtf8(c.reward).toDouble()});
    picker.choice = c.pickerChoice;
    CardIssueEntry e = entry();
    e.introducer = QString::fromUtf8(c.typed);
    shop.prompt.answerCancel();
    EXPECT_FALSE(save(e));
    const QString introducer = QString::fromUtf8(c.introducer);
    EXPECT_EQ(e.introducer, introducer);
    EXPECT_EQ(picker.listed.isEmpty(), !c.picked);
    EXPECT_EQ(value(QStringLiteral("SELECT \"介绍人\" FROM \"会员信息\" WHERE \"会员卡号\" = 'N1'"))
                  .toString(),
              introducer);
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT \"积分\" FROM \"会员信息\" WHERE \"会员卡号\" = ?"),
              {introducer})
            .toDouble(),
        c.introducerPoints);
    QSqlQuery q = shop.db().exec(QStringLiteral(
        "SELECT \"会员卡号\", \"会员姓名\", \"增减积分\", \"增减原因\", \"备注\" FROM \"流水记录\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), introducer);
    // A ledger row is written even when the reward is zero or NULL, with a change of 0. Otherwise
    // the change is the 20 reward.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), c.introducerPoints - 5);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("介绍会员"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("介绍会员N1，奖励积分。"));
    EXPECT_FALSE(q.next());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CardIssueIntroducer,
    testing::Values(IntroducerCase{"ByCard", " I1 ", "20", 0, "I1", 25, false},
                    IntroducerCase{"ByPhoneOfOne", "111", "20", 0, "I1", 25, false},
                    IntroducerCase{"ByPhoneOfTwoFirst", "222", "20", 0, "I2", 25, true},
                    IntroducerCase{"ByPhoneOfTwoSecond", "222", "20", 1, "I3", 25, true},
                    IntroducerCase{"RewardZero", "I1", "0", 0, "I1", 5, false},
                    IntroducerCase{"RewardEmpty", "I1", "", 0, "I1", 5, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The entry's date, not the clock, is stored in every table the issue writes, including the
// introducer's ledger row.
TEST_F(CardIssueTest, TheAdministratorBackDatesEveryRow) {
    CardIssueEntry e = entry();
    addMember(QStringLiteral("I1"), QStringLiteral("111"));
    e.introducer = QStringLiteral("I1");
    e.date = QDate(2020, 2, 3);
    shop.prompt.answerCancel();
    EXPECT_FALSE(save(e));
    for (const auto& [table, column] :
         {std::pair{QStringLiteral("会员信息"), QStringLiteral("起用日期")},
          std::pair{QStringLiteral("流水记录"), QStringLiteral("日期")},
          std::pair{QStringLiteral("收款记录"), QStringLiteral("日期")},
          std::pair{QStringLiteral("充值记录"), QStringLiteral("日期")}})
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = '2020-02-03'")
                            .arg(table, column))
                      .toInt(),
                  1)
            << table.toStdString();
}

struct RefusalCase {
    const char* name;
    std::function<void(CardIssueEntry&)> change;
    const char* text;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class CardIssueRefusal : public CardIssueTest, public testing::WithParamInterface<RefusalCase> {};

// OLD and the lost card LOST are added before the snapshot, so taken and lost refusals are checked
// against real rows.
TEST_P(CardIssueRefusal, LeavesTheDatabaseUnchanged) {
    addMember(QStringLiteral("OLD"), QStringLiteral("333"));
    shop.write(
        QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('LOST', 'X')"));
    const QString before = snapshot(shop);
    CardIssueEntry e = entry();
    GetParam().change(e);
    const auto refusal = save(e);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(snapshot(shop), before);
    EXPECT_TRUE(sentNumbers().isEmpty());
}

// PasswordsDiffer sets only the password, so a typed password with an empty confirmation is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardIssueRefusal,
    testing::Values(
        RefusalCase{"EmptyCard", [](CardIssueEntry& e) { e.card = " "; }, "卡号不能为空！"},
        RefusalCase{"EmptyDiscount", [](CardIssueEntry& e) { e.discount = ""; }, "折扣不能为空！"},
        RefusalCase{"DiscountNotANumber", [](CardIssueEntry& e) { e.discount = "8-"; },
                    "折扣必须是数字！"},
        RefusalCase{"DiscountZero", [](CardIssueEntry& e) { e.discount = "0"; },
                    "折扣必须大于0或者小于等于10！"},
        RefusalCase{"DiscountAboveTen", [](CardIssueEntry& e) { e.discount = "10.5"; },
                    "折扣必须大于0或者小于等于10！"},
        RefusalCase{"EmptyReceived", [](CardIssueEntry& e) { e.received = ""; },
                    "请填写正确的充值金额和实际收款金额！"},
        RefusalCase{"DepositNotANumber", [](CardIssueEntry& e) { e.deposit = "1.0.0"; },
                    "充值金额和实收金额必须是数字！"},
        RefusalCase{"PasswordsDiffer", [](CardIssueEntry& e) { e.password = "1"; },
                    "两次密码不一致！"},
        RefusalCase{"LostCard", [](CardIssueEntry& e) { e.card = "LOST"; },
                    "此卡号已经挂失，不能使用！"},
        RefusalCase{"TakenCard", [](CardIssueEntry& e) { e.card = "OLD"; }, "该卡号已经存在！"},
        RefusalCase{"UnknownIntroducer", [](CardIssueEntry& e) { e.introducer = "999"; },
                    "该介绍人卡号或电话查不到会员，请重新核对，或不录入介绍人！"}),
    [](const auto& param) { return std::string(param.param.name); });

// Each refusal must empty only the field at fault: the taken card, both password fields, or the
// unknown introducer.
TEST_F(CardIssueTest, ARefusalEmptiesTheFieldsItNames) {
    addMember(QStringLiteral("OLD"), QStringLiteral("333"));
    CardIssueEntry e = entry(QStringLiteral("OLD"));
    save(e);
    EXPECT_TRUE(e.card.isEmpty());
    e = entry();
    e.password = QStringLiteral("1");
    e.confirmation = QStringLiteral("2");
    save(e);
    EXPECT_TRUE(e.password.isEmpty() && e.confirmation.isEmpty());
    e = entry();
    e.introducer = QStringLiteral("nobody");
    save(e);
    EXPECT_TRUE(e.introducer.isEmpty());
}

// OK and one copy send the voucher to the failing printer. The issue is then rolled back and no
// notice goes out.
TEST_F(CardIssueTest, APrintFailureRollsTheCardBackAndSendsNothing) {
    FailingPrinter failing;
    shop.context->print = &failing;
    const QString before = snapshot(shop);
    CardIssueEntry e = entry();
    shop.prompt.answerOk();
    shop.prompt.answerInput(QStringLiteral("1"));
    // Starts true so the check proves `save` reset it and then threw before recording a done
    // outcome.
    bool saved = true;
    // `guarded` must report failure for the print error that escapes `save`.
    EXPECT_FALSE(guarded(shop.prompt, [&] { save(e, &saved); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(snapshot(shop), before);
    EXPECT_TRUE(sentNumbers().isEmpty());
}

// An empty copies answer skips printing, but the member stays saved.
TEST_F(CardIssueTest, AnEmptyCopiesAnswerPrintsNothingAndKeepsTheMember) {
    CardIssueEntry e = entry();
    shop.prompt.answerOk();
    shop.prompt.answerInput(QString());
    bool saved = false;
    EXPECT_FALSE(save(e, &saved));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(capture.jobs.isEmpty());
    EXPECT_EQ(shop.count(QStringLiteral("会员信息")), 1);
}

TEST_F(CardIssueTest, TheVoucherPrintsAtEveryWidthAndBothSets) {
    if (!PrintTools::available(QStringLiteral("pdftotext"))) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    PdfPrintBackend pdf(dir.path());
    shop.context->print = &pdf;
    // Numbers each card so every iteration opens a new card and none is refused as taken.
    int n = 0;
    // A width setting of 80 prints on 76 mm paper, and the other settings print at their own
    // width.
    for (const auto& [width, paper] :
         {std::pair{"58", 58}, std::pair{"76", 76}, std::pair{"80", 76}, std::pair{"120", 120}})
        for (const char* margin : {"4", "2"}) {
            SCOPED_TRACE(std::string(width) + "/" + margin);
            shop.settings->setText(QStringLiteral("宽度"), QString::fromUtf8(width));
            shop.settings->setText(QStringLiteral("左边距"), QString::fromUtf8(margin));
            shop.settings->save();
            CardIssueEntry e = entry(QStringLiteral("V%1").arg(++n));
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
            ASSERT_FALSE(save(e));
            // One PDF per issue, so the last file is this iteration's voucher.
            ASSERT_EQ(pdf.files().size(), n);
            const QString file = pdf.files().last();
            EXPECT_NEAR(PrintTools::pdfPageSizeMm(file).width(), paper, 1);
            const QString text = PrintTools::pdfText(file);
            // The member type line uses a full-width colon, unlike the other lines.
            for (const QString& part :
                 {QStringLiteral("新增会员凭证"), QStringLiteral("洁净洗衣店"),
                  QStringLiteral("卡号:V%1").arg(n), QStringLiteral("姓名:李四"),
                  QStringLiteral("会员类型：金卡"), QStringLiteral("折扣:8"),
                  QStringLiteral("充值:100"), QStringLiteral("实收:100"),
                  QStringLiteral("日期:") + DateTexts::shortDate(shop.clock.today()),
                  QStringLiteral("谢谢惠顾")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n"
                                                 << text.toStdString();
        }
}

}  // namespace
