/*
 * Tests `OperatorLogin` on a shop where nobody is logged in and operator ab7 holds rights 2, 15,
 * 27 and 34 under a mixed-case password with quotes. `logIn` takes the list read earlier by
 * `operators()`. Several tests change the table between listing and login. They show the list
 * decides who may log in and how the password is checked, while rights come from the row at login
 * time. Every refusal is checked through its outcome, its single prompt and a session that stays
 * logged out.
 */
#include "shell/operators/operatorlogin.h"

#include <gtest/gtest.h>

#include "operatorfixture.h"
#include "shell/operators/dateformatprobe.h"

using namespace OperatorFixture;

namespace {

// A database that refuses the program's dates.
class RefusingProbe final : public DateFormatProbe {
  public:
    bool accepts(Connection&, const QDate&) override {
        // Counted so a test can show the probe is asked exactly once per press.
        ++calls;
        return false;
    }
    int calls = 0;
};

// A shop where nobody is logged in yet.
struct LoginShop : TempShop {
    LoginShop() {
        // Replaces the session the shop starts with, so each test begins with nobody logged in.
        session = Session();
        addOperator(*this, QStringLiteral("ab7"), QStringLiteral("王'小\"二"),
                    QStringLiteral("PaSs'1"), {2, 15, 27, 34});
    }
    DateFormatProbe probe;
    // Declared after `probe`, so the probe already exists when `login` is built holding a
    // reference to it.
    OperatorLogin login{*context, probe};
};

}  // namespace

TEST(OperatorLogin, AdministratorOfANewShopLogsInWithEmptyPasswordAndEveryRight) {
    LoginShop shop;
    const auto listed = shop.login.operators();
    // A fresh shop's 0001 row plus ab7, with the administrator listed first.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).code, "0001");
    EXPECT_EQ(shop.login.nameOf("0001"), "系统管理员");

    EXPECT_EQ(shop.login.logIn(listed, "0001", ""), OperatorLogin::Outcome::LoggedIn);
    EXPECT_TRUE(shop.session.loggedIn());
    EXPECT_TRUE(shop.session.isAdministrator());
    // The administrator gets all 40 rights whatever the row's own columns hold.
    for (int column = 1; column <= 40; ++column) EXPECT_TRUE(shop.session.hasRight(column));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST(OperatorLogin, ResolvesTheCodeWithoutCaseAndKeepsTheStoredSpelling) {
    LoginShop shop;
    // The password too is compared without regard to case; the session keeps it as typed.
    EXPECT_EQ(shop.login.logIn(shop.login.operators(), "AB7", "pass'1"),
              OperatorLogin::Outcome::LoggedIn);
    EXPECT_EQ(shop.session.operatorCode(), "ab7");
    EXPECT_EQ(shop.session.operatorPassword(), "pass'1");
    for (int column = 1; column <= 40; ++column)
        EXPECT_EQ(shop.session.hasRight(column), QSet<int>({2, 15, 27, 34}).contains(column))
            << column;
}

TEST(OperatorLogin, RefusesUnknownCodesAndWrongPasswords) {
    struct Case {
        QString code, password, text;
        OperatorLogin::Outcome outcome;
    };
    // Unlike adding, login does not trim, so "ab7 " is unknown. The administrator's stored
    // password is empty, so a single space is wrong.
    const QList<Case> cases = {
        {"ab8", "PaSs'1", "不存在的操作员！", OperatorLogin::Outcome::UnknownOperator},
        {"", "", "不存在的操作员！", OperatorLogin::Outcome::UnknownOperator},
        {"ab7 ", "PaSs'1", "不存在的操作员！", OperatorLogin::Outcome::UnknownOperator},
        {"ab7", "PaSs'", "密码错误，请重新输入！", OperatorLogin::Outcome::WrongPassword},
        {"0001", " ", "密码错误，请重新输入！", OperatorLogin::Outcome::WrongPassword},
    };
    for (const Case& c : cases) {
        LoginShop shop;
        EXPECT_EQ(shop.login.logIn(shop.login.operators(), c.code, c.password), c.outcome)
            << c.code.toStdString();
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown.at(0).caption, "提示");
        EXPECT_EQ(shop.prompt.shown.at(0).text, c.text);
        EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
        EXPECT_FALSE(shop.session.loggedIn());
    }
}

TEST(OperatorLogin, AnEmptyTableLogsNobodyIn) {
    LoginShop shop;
    shop.write(QStringLiteral("DELETE FROM \"操作员\""));
    const auto listed = shop.login.operators();
    EXPECT_TRUE(listed.isEmpty());
    // With an empty list even 0001 is unknown.
    EXPECT_EQ(shop.login.logIn(listed, "0001", ""), OperatorLogin::Outcome::UnknownOperator);
}

TEST(OperatorLogin, OnlyListedOperatorsLogIn) {
    LoginShop shop;
    const auto listed = shop.login.operators();
    addOperator(shop, "late", "后来的", "");
    // "late" was added after the list was read, so it is refused.
    EXPECT_EQ(shop.login.logIn(listed, "late", ""), OperatorLogin::Outcome::UnknownOperator);
}

TEST(OperatorLogin, AnOperatorWhoseRowVanishedLogsInWithoutRights) {
    LoginShop shop;
    const auto listed = shop.login.operators();
    shop.write(QStringLiteral("DELETE FROM \"操作员\" WHERE \"操作员\" = 'ab7'"));
    // The row is gone yet "PASS'1" passes, so the password is matched against the list read before
    // the deletion. With no row left to read, every right stays off.
    EXPECT_EQ(shop.login.logIn(listed, "ab7", "PASS'1"), OperatorLogin::Outcome::LoggedIn);
    EXPECT_EQ(shop.session.operatorCode(), "ab7");
    for (int column = 1; column <= 40; ++column) EXPECT_FALSE(shop.session.hasRight(column));
}

TEST(OperatorLogin, EveryPressWritesTodayIntoTheTicketSettings) {
    LoginShop shop;
    const auto listed = shop.login.operators();
    // Even a wrong password writes the shop clock's day into `小票`.
    EXPECT_EQ(shop.login.logIn(listed, "ab7", "wrong"), OperatorLogin::Outcome::WrongPassword);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"日期\" FROM \"小票\"")).toString(),
              "2026-12-12");
    // Moving the clock shows the day is taken from the shop clock at each press.
    shop.clock.set(QDateTime(QDate(2027, 1, 2), QTime(8, 0)));
    EXPECT_EQ(shop.login.logIn(listed, "ab7", "pass'1"), OperatorLogin::Outcome::LoggedIn);
    EXPECT_EQ(shop.db().scalar(QStringLiteral("SELECT \"日期\" FROM \"小票\"")).toString(),
              "2027-01-02");
}

TEST(OperatorLogin, ARefusedDateEndsTheRunBeforeAnyCheck) {
    LoginShop shop;
    RefusingProbe refusing;
    OperatorLogin login(*shop.context, refusing);
    // "nobody" would otherwise be `UnknownOperator`; `Quit` with only the warning prompt shows the
    // probe runs before the code is looked up.
    EXPECT_EQ(login.logIn(login.operators(), "nobody", "x"), OperatorLogin::Outcome::Quit);
    EXPECT_EQ(refusing.calls, 1);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).caption, "提示");
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Warning);
    EXPECT_TRUE(shop.prompt.shown.at(0).text.startsWith("您电脑的短日期格式的设置跟本软件不兼容"));
    ASSERT_EQ(shop.desktop.opened.size(), 1);
    EXPECT_TRUE(shop.desktop.opened.at(0).endsWith("/修改电脑的短日期格式.DOC"));
    EXPECT_FALSE(shop.session.loggedIn());
}

TEST(AdministratorCheck, OnlyTheAdministratorPassesAndOthersSeeTheCallersRefusal) {
    LoginShop shop;
    ASSERT_EQ(shop.login.logIn(shop.login.operators(), "ab7", "PaSs'1"),
              OperatorLogin::Outcome::LoggedIn);
    // A non-administrator sees the caption and text the caller passed, with the error icon.
    EXPECT_FALSE(
        shop.session.requireAdministrator(shop.prompt, "错误", "只有系统管理员有此权限！"));
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).caption, "错误");
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);

    LoginShop admin;
    ASSERT_EQ(admin.login.logIn(admin.login.operators(), "0001", ""),
              OperatorLogin::Outcome::LoggedIn);
    // The administrator passes without any prompt.
    EXPECT_TRUE(admin.session.requireAdministrator(admin.prompt, "提示", "x"));
    EXPECT_TRUE(admin.prompt.shown.isEmpty());
}
