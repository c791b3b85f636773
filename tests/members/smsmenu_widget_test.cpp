/*
 * Exercises MemberSmsMenu, which puts three SMS actions on a push button and on a grid's context
 * menu, against a grid loaded with four members. The fixture hands a ScriptedSmsDialogs to the
 * menu but keeps a raw pointer to it, so each test can queue typed bodies, set the threshold
 * answer and read what the picker received. Questions are observed through shop.prompt and sends
 * through the fake server's request list. Each test logs in first when rights matter, because
 * applyRights is what updates the actions' enabled state.
 */
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <deque>

#include "members/sms/membersmsmenu.h"
#include "platform/ui/footergrid.h"
#include "smsfixture.h"

namespace {

// The three dialogs answered from the test: the bodies typed, the threshold, and the
// picker's rows and message recorded (every row sent, as an all-ticked picker would).
class ScriptedSmsDialogs final : public MemberSmsDialogs {
  public:
    // Each messageBody call takes the front entry. If the queue runs out, the call records a test
    // failure, so a test that queues nothing also proves the text dialog was never opened.
    std::deque<QString> bodies;  // an empty one: closed without text
    // Every prefill the menu opened the text dialog with, recorded even when no body is queued.
    QStringList prefills;
    QString thresholdText = QStringLiteral("0");
    int thresholdAsked = 0;
    // One entry per pickAndSend call, holding the rows offered in the order they were offered.
    QList<QList<SmsMemberRow>> picked;
    QStringList messages;

    std::optional<QString> messageBody(const QString& prefill) override {
        prefills << prefill;
        if (bodies.empty()) {
            ADD_FAILURE() << "unexpected text dialog";
            return std::nullopt;
        }
        const QString body = bodies.front();
        bodies.pop_front();
        // An empty queued body comes back as nullopt, which the menu sees as a dialog closed
        // without text.
        if (body.isEmpty()) return std::nullopt;
        return body;
    }
    QString threshold() override {
        ++thresholdAsked;
        return thresholdText;
    }
    // Nothing is sent from here, so the server's request list stays empty for group sends and
    // reminders.
    void pickAndSend(const QList<SmsMemberRow>& rows, const QString& message) override {
        picked << rows;
        messages << message;
    }
};

// Keeps the row order, so comparing the result also checks the order the menu offered the rows in.
QStringList cardsOf(const QList<SmsMemberRow>& rows) {
    QStringList cards;
    for (const SmsMemberRow& row : rows) cards << row.card;
    return cards;
}

class MemberSmsMenuTest : public SmsFixture {
  protected:
    // Three text columns with no footers. The members are inserted out of card order, with
    // balances M03 5, M01 0, M02 -10 and M04 -5.
    MemberSmsMenuTest()
        : grid(shop.db(), shop.prompt,
               {{QStringLiteral("会员卡号"),
                 QStringLiteral("会员卡号"),
                 GridColumn::Kind::Text,
                 GridColumn::Footer::None,
                 {}},
                {QStringLiteral("会员姓名"),
                 QStringLiteral("会员姓名"),
                 GridColumn::Kind::Text,
                 GridColumn::Footer::None,
                 {}},
                {QStringLiteral("联系电话"),
                 QStringLiteral("联系电话"),
                 GridColumn::Kind::Text,
                 GridColumn::Footer::None,
                 {}}}) {
        // M03 comes first and its phone is padded with blanks. The single-send test checks that
        // the blanks are trimmed, and the group-send test checks that rows are sorted by card
        // despite this insertion order.
        addMember(QStringLiteral("M03"), QStringLiteral(" 13800000003 "), 5);
        addMember(QStringLiteral("M01"), QStringLiteral("13800000001"), 0);
        // M02 has no phone, which lets a single send stop before the text dialog.
        addMember(QStringLiteral("M02"), QString(), -10);
        addMember(QStringLiteral("M04"), QStringLiteral("13800000004"), -5);
        grid.setStatement(QStringLiteral("SELECT * FROM \"会员信息\""), {},
                          QStringLiteral("会员卡号"));
        // The pointer is taken before the move, because owned is empty afterwards.
        auto owned = std::make_unique<ScriptedSmsDialogs>();
        dialogs = owned.get();
        menu = new MemberSmsMenu(*shop.context, &button, &grid, std::move(owned));
    }

    // The session is replaced rather than edited, so no right survives from an earlier login.
    // Right 6 is the one that enables singleSend in these tests.
    void logInAs(const QString& code, bool singleSendRight) {
        shop.session = Session();
        shop.session.logIn(code, QString());
        shop.session.setRight(6, singleSendRight);
        menu->applyRights();
    }

    FooterGrid grid;
    QPushButton button;
    ScriptedSmsDialogs* dialogs = nullptr;
    MemberSmsMenu* menu = nullptr;
};

}  // namespace

// Both menus must hold the very same QAction objects, so enabling or disabling an action affects
// both places at once.
TEST_F(MemberSmsMenuTest, TheButtonAndTheGridPopUpShareTheThreeItems) {
    ASSERT_EQ(button.menu(), menu->buttonMenu());
    QStringList texts;
    for (QAction* action : menu->buttonMenu()->actions()) texts << action->text();
    EXPECT_EQ(texts,
              QStringList({QStringLiteral("单个会员发送短信"), QStringLiteral("多个会员群发短信"),
                           QStringLiteral("发送提醒充值短信")}));
    EXPECT_EQ(menu->popupMenu()->actions(), menu->buttonMenu()->actions());
    EXPECT_EQ(grid.view()->contextMenuPolicy(), Qt::CustomContextMenu);

    logInAs(QStringLiteral("0002"), false);
    EXPECT_FALSE(menu->singleSend()->isEnabled());
    EXPECT_TRUE(menu->groupSend()->isEnabled());
    // QAction::trigger does nothing on a disabled action. No question is shown and no body is
    // consumed, so the empty request list at the end proves it.
    menu->singleSend()->trigger();  // disabled: nothing asked, nothing sent
    logInAs(QStringLiteral("0002"), true);
    EXPECT_TRUE(menu->singleSend()->isEnabled());
    EXPECT_TRUE(server.requests.isEmpty());
}

// The row made current with locate decides the phone number. The member is confirmed first, then
// the text dialog opens with an empty prefill.
TEST_F(MemberSmsMenuTest, SingleSendGoesToTheCurrentRowsPhone) {
    logInAs(QStringLiteral("0002"), true);
    ASSERT_TRUE(grid.locate(QStringLiteral("会员卡号"), QStringLiteral("M03")));
    shop.prompt.answerOk();
    dialogs->bodies.push_back(QStringLiteral("衣服洗好了"));
    menu->singleSend()->trigger();
    EXPECT_EQ(shop.prompt.shown.first().text, QStringLiteral("确实对该会员发送短信吗？"));
    EXPECT_EQ(shop.prompt.shown.first().caption, QStringLiteral("询问"));
    EXPECT_EQ(dialogs->prefills, QStringList(QString()));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().arguments.value(2), QStringLiteral("13800000003"));
    // The typed body is wrapped with the greeting in front and the signature at the end.
    EXPECT_EQ(server.requests.first().arguments.value(3),
              QStringLiteral("亲，会员朋友！衣服洗好了【快乐洗衣】"));
}

// Four triggers, each answered at the confirmation question. Cancel stops at once. M02 has no
// phone, so its send stops after confirmation. M01 gets an empty body, which means no text. The
// last trigger does send, but the gateway drops the connection.
TEST_F(MemberSmsMenuTest, SingleSendStopsOnCancelNoPhoneOrNoTextAndHidesGatewayFailures) {
    logInAs(QStringLiteral("0002"), true);
    shop.prompt.answerCancel();
    menu->singleSend()->trigger();

    ASSERT_TRUE(grid.locate(QStringLiteral("会员卡号"), QStringLiteral("M02")));  // no phone
    shop.prompt.answerOk();
    // No body is queued, so opening the text dialog would record a failure through messageBody.
    menu->singleSend()->trigger();  // stops before the text dialog

    ASSERT_TRUE(grid.locate(QStringLiteral("会员卡号"), QStringLiteral("M01")));
    shop.prompt.answerOk();
    dialogs->bodies.push_back(QString());
    menu->singleSend()->trigger();
    EXPECT_TRUE(server.requests.isEmpty());

    // Closing the connection makes the gateway call fail, yet no error box may follow.
    server.handler = [](const SoapFakeServer::Request&) { return SoapFakeServer::close(); };
    shop.prompt.answerOk();
    dialogs->bodies.push_back(QStringLiteral("x"));
    menu->singleSend()->trigger();
    EXPECT_FALSE(server.requests.isEmpty());
    // One confirmation per trigger and nothing more, so the gateway failure was kept out of the
    // prompts.
    EXPECT_EQ(shop.prompt.shown.size(), 4);  // the four questions, no error box
}

// A session logged in as 0002 gets one refusal per action and never reaches the picker.
TEST_F(MemberSmsMenuTest, GroupSendAndReminderAreForTheAdministratorOnly) {
    logInAs(QStringLiteral("0002"), true);
    for (QAction* action : {menu->groupSend(), menu->reminder()}) {
        shop.prompt.clear();
        action->trigger();
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(
            shop.prompt.shown.first().text,
            QStringLiteral(
                "只有系统管理员有群发短信的权限！请用系统管理员身份登陆后进行群发短信操作！"));
        EXPECT_EQ(shop.prompt.shown.first().caption, QStringLiteral("提示"));
    }
    EXPECT_TRUE(dialogs->picked.isEmpty());
}

// No logInAs call here, so the fixture's starting session passes the administrator check. All four
// members are offered sorted by card, M01 to M04.
TEST_F(MemberSmsMenuTest, GroupSendOffersEveryMemberInCardOrder) {
    shop.prompt.answerOk();
    dialogs->bodies.push_back(QStringLiteral("周末八折"));
    menu->groupSend()->trigger();
    EXPECT_EQ(shop.prompt.texts(), QStringList(QStringLiteral("确实要群发短信吗？")));
    ASSERT_EQ(dialogs->picked.size(), 1);
    EXPECT_EQ(cardsOf(dialogs->picked.first()),
              QStringList({QStringLiteral("M01"), QStringLiteral("M02"), QStringLiteral("M03"),
                           QStringLiteral("M04")}));
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("亲，会员朋友！周末八折【快乐洗衣】")));
}

// Members are offered when their balance is at or below the threshold. With balances M01 0, M02
// -10, M03 5 and M04 -5, "-5" keeps M02 and M04, and "5" keeps all four. An empty answer acts as
// 0. A threshold that matches nobody, such as -100, skips the picker without any message. Text
// that is not a number gets a second prompt.
TEST_F(MemberSmsMenuTest, ReminderOffersMembersAtOrBelowTheThreshold) {
    struct Case {
        const char* threshold;
        QStringList cards;  // empty: the picker is not shown
        const char* refusal;
    };
    const Case cases[] = {
        {"0", {"M01", "M02", "M04"}, nullptr},
        {"", {"M01", "M02", "M04"}, nullptr},
        {"-5", {"M02", "M04"}, nullptr},
        {"5", {"M01", "M02", "M03", "M04"}, nullptr},
        {"-100", {}, nullptr},
        {"abc", {}, "“abc”不是有效的金额！请输入数字，比如 10 或 0。"},
        {"1-2", {}, "“1-2”不是有效的金额！请输入数字，比如 10 或 0。"},
    };
    for (const Case& c : cases) {
        shop.prompt.clear();
        dialogs->picked.clear();
        dialogs->prefills.clear();
        dialogs->thresholdText = QString::fromUtf8(c.threshold);
        shop.prompt.answerOk();
        // The text dialog still opens with the preset prefill in every case, the invalid
        // thresholds included, as the prefills check below shows.
        dialogs->bodies.push_back(MemberSmsMenu::kPreset);
        menu->reminder()->trigger();
        EXPECT_EQ(
            dialogs->prefills,
            QStringList(QStringLiteral(
                "您在本店办理的会员卡内金额已经不足，为了不影响您在本店刷卡消费，请及时充值！")));
        EXPECT_EQ(shop.prompt.shown.first().text, QStringLiteral("确实要群发充值提醒短信吗？"));
        if (c.cards.isEmpty()) {
            EXPECT_TRUE(dialogs->picked.isEmpty()) << c.threshold;
        } else {
            ASSERT_EQ(dialogs->picked.size(), 1) << c.threshold;
            EXPECT_EQ(cardsOf(dialogs->picked.first()), c.cards) << c.threshold;
        }
        if (c.refusal) {
            ASSERT_EQ(shop.prompt.shown.size(), 2) << c.threshold;
            EXPECT_EQ(shop.prompt.shown.last().text, QString::fromUtf8(c.refusal));
        } else {
            EXPECT_EQ(shop.prompt.shown.size(), 1) << c.threshold;
        }
    }
    // The scripted picker only records its input, so none of the cases reaches the server.
    EXPECT_TRUE(server.requests.isEmpty());
}
