/*
 * Tests the password change and the screen lock on a temporary shop, each test reading back the
 * stored password, the outcome and the boxes the scripted prompt recorded. The change writes the
 * new password to the operator's record but leaves the session's login password as it was. The
 * lock compares with that session password, not with the stored one.
 */
#include "shell/operators/passwordchange.h"

#include <gtest/gtest.h>

#include "operatorfixture.h"
#include "shell/operators/screenlock.h"

using namespace OperatorFixture;

TEST(PasswordChange, StoresTheNewPasswordAndKeepsTheLoginPassword) {
    TempShop shop;
    addOperator(shop, "ab7", "甲", "Old'1");
    shop.session.logIn("ab7", "old'1");
    PasswordChange change(*shop.context);
    // The new password and its confirmation match, and the old one matches the stored text
    // exactly.
    EXPECT_TRUE(change.change("ab7", "Old'1", "n'1", "n'1").done());
    EXPECT_EQ(storedPassword(shop, "ab7"), "n'1");
    // The session still holds the text typed at login ("old'1"), not the old stored "Old'1" or the
    // new "n'1".
    EXPECT_EQ(shop.session.operatorPassword(), "old'1");
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).text, "操作员密码修改成功！下次登陆请输入新密码！");
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Information);
}

TEST(PasswordChange, RefusalsLeaveThePasswordAsItWas) {
    struct Case {
        QString code, oldPw, newPw, confirm;
        QString focus;  // the field the form goes back to
        QString text;
    };
    // Each case fails one check. The unknown operator "gone" has no field to send the form back
    // to, so its focus is empty.
    const QList<Case> cases = {
        // The old password is compared exactly, letter case included.
        {"ab7", "old'1", "n", "n", "Edit2", "旧密码不正确！"},
        {"ab7", "Old'1", "n", "N", "Edit4", "两次新密码不一致！"},
        {"gone", "", "n", "n", "", "当前操作员已不存在，密码未修改！"},
    };
    for (const Case& c : cases) {
        TempShop shop;
        addOperator(shop, "ab7", "甲", "Old'1");
        const Outcome outcome =
            PasswordChange(*shop.context).change(c.code, c.oldPw, c.newPw, c.confirm);
        EXPECT_EQ(outcome.kind(), Outcome::Refused);
        EXPECT_EQ(outcome.focus(), c.focus);
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown.at(0).caption, "错误");
        EXPECT_EQ(shop.prompt.shown.at(0).text, c.text);
        // No refusal touches the record: it keeps "Old'1".
        EXPECT_EQ(storedPassword(shop, "ab7"), "Old'1");
    }
}

TEST(ScreenLock, AcceptsOnlyThePasswordTypedAtTheLogin) {
    TempShop shop;
    shop.session.logIn("ab7", "Secret");
    ScreenLock lock(*shop.context);
    // "secret" differs from "Secret" only in case and is refused, as is an empty entry. Each
    // refusal shows the error box once.
    EXPECT_FALSE(lock.unlock("secret"));
    EXPECT_FALSE(lock.unlock(""));
    EXPECT_TRUE(lock.unlock("Secret"));
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{"对不起，密码错误！注意：密码就是您的登陆本软件的密码！",
                           "对不起，密码错误！注意：密码就是您的登陆本软件的密码！",
                           "系统可以继续使用！"}));
    EXPECT_EQ(shop.prompt.shown.at(0).icon, Prompt::Icon::Error);
    EXPECT_EQ(shop.prompt.shown.at(2).icon, Prompt::Icon::Information);
}
