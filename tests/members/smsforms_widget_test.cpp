/*
 * Exercises the SMS forms against SmsFixture's fake SOAP gateway: the settings dialog Tduanxin
 * with its balance query and save, the picker Tduanxinhuiyuan that sends in batches, the threshold
 * dialog Ttixingbiaozhun, and the text dialog Tduanxinneirong reached through CatalogSmsDialogs.
 * Requests the forms make are read from server.requests and sentNumbers, and prompts from
 * shop.prompt. The balance query runs only after the dialog is on screen, so those tests wait with
 * QTRY macros instead of checking right after show.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "members/registermembersforms.h"
#include "members/sms/catalogsmsdialogs.h"
#include "members/sms/duanxinfrm.h"
#include "members/sms/duanxinhuiyuanfrm.h"
#include "members/sms/duanxinneirongfrm.h"
#include "members/sms/membersmsmenu.h"
#include "members/sms/smsmemberlist.h"
#include "members/sms/smspickersettings.h"
#include "members/sms/tixingbiaozhunfrm.h"
#include "platform/ui/footergrid.h"
#include "shell/common/formcatalog.h"
#include "smsfixture.h"

namespace {

// Unlike the helper in the record tests, a miss here returns nullptr without recording a failure.
template <class T>
T* child(QWidget* form, const char* name) {
    return form->findChild<T*>(QString::fromLatin1(name));
}

// Joins account, password and signature with slashes and puts the two flags side by side at the
// end, e.g. new/secret/干净洗衣/00.
QString smsRow(TempShop& shop) {
    return shop.db()
        .scalar(QStringLiteral("SELECT \"用户帐户\" || '/' || \"用户密码\" || '/' || \"签名\" || "
                               "'/' || \"消费发\" || \"充值发\" FROM \"短信设置\""))
        .toString();
}

}  // namespace

using SmsSettingsDialog = SmsFixture;

TEST_F(SmsSettingsDialog, ShowsTheRowAndTheRemainingCountTenTimesTheBalance) {
    // The count shown is ten times the gateway's balance: 3.7 becomes 37 and 12.5 becomes 125. -1
    // and a non-number are shown as returned.
    const std::pair<const char*, const char*> cases[] = {
        {"-1", "-1"}, {"3.7", "37"}, {"12.5", "125"}, {"abc", "abc"}};
    Tduanxin form(*shop.context);
    for (const auto& [answer, shown] : cases) {
        const QString text = QString::fromLatin1(answer);
        // Each case installs its own answer before the show that asks for the balance.
        server.handler = [text](const SoapFakeServer::Request&) {
            return SoapFakeServer::result(text);
        };
        form.show();
        // The balance is asked for once the dialog is on screen.
        QTRY_VERIFY(!child<QLineEdit>(&form, "Edit5")->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(&form, "Edit5")->text(), QString::fromLatin1(shown)) << answer;
        form.hide();
    }
    // The fields show the stored row trimmed.
    EXPECT_EQ(child<QLineEdit>(&form, "Edit7")->text(), QStringLiteral("acc"));
    EXPECT_EQ(child<QLineEdit>(&form, "Edit6")->text(), QStringLiteral("pw"));
    EXPECT_EQ(child<QLineEdit>(&form, "Edit8")->text(), QStringLiteral("快乐洗衣"));
    EXPECT_TRUE(child<QCheckBox>(&form, "CheckBox1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&form, "CheckBox2")->isChecked());
    const SoapFakeServer::Request last = server.requests.last();
    EXPECT_EQ(last.operation, QStringLiteral("getbalance"));
    // The query sends the trimmed account and password.
    EXPECT_EQ(last.arguments, QStringList({QStringLiteral("acc"), QStringLiteral("pw")}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("短信功能设置"));
}

TEST_F(SmsSettingsDialog, AFailingBalanceQueryShowsItsTextAndLeavesTheCountEmpty) {
    server.handler = [](const SoapFakeServer::Request&) {
        // A fault's text reaches the single prompt, and the count stays empty.
        return SoapFakeServer::fault(QStringLiteral("用户名或密码错误"));
    };
    Tduanxin form(*shop.context);
    form.show();
    QTRY_VERIFY(!shop.prompt.shown.isEmpty());
    EXPECT_TRUE(child<QLineEdit>(&form, "Edit5")->text().isEmpty());
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_TRUE(shop.prompt.shown.first().text.contains(QStringLiteral("用户名或密码错误")));
}

// The dialog shows itself first and asks for the balance once it is on screen, at its
// size: the wait, or the box that says why the balance cannot be read, comes after.
TEST_F(SmsSettingsDialog, AsksForTheBalanceOnlyOnceItIsOnScreen) {
    for (const bool gateway : {true, false}) {
        SCOPED_TRACE(gateway ? "with a gateway" : "without a gateway address");
        // The second pass clears the gateway address, so the dialog must explain the missing
        // address instead of querying.
        if (!gateway) setGatewayAddress(QString());
        Tduanxin form(*shop.context);
        bool onScreen = false;
        // The handler notes whether the dialog was visible, exposed and at least its minimum size
        // when the query arrived. It answers 10, which is shown as 100.
        server.handler = [&form, &onScreen](const SoapFakeServer::Request&) {
            onScreen = form.isVisible() && form.windowHandle()->isExposed() &&
                       form.width() >= form.minimumSizeHint().width() &&
                       form.height() >= form.minimumSizeHint().height();
            return SoapFakeServer::result(QStringLiteral("10"));
        };
        shop.prompt.clear();
        server.requests.clear();
        form.show();
        // Right after show nothing has been asked and nothing prompted, yet the fields are already
        // filled.
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_TRUE(shop.prompt.shown.isEmpty());
        EXPECT_EQ(child<QLineEdit>(&form, "Edit7")->text(), QStringLiteral("acc"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        if (gateway) {
            QTRY_COMPARE(child<QLineEdit>(&form, "Edit5")->text(), QStringLiteral("100"));
            EXPECT_TRUE(onScreen);
            EXPECT_TRUE(shop.prompt.shown.isEmpty());
        } else {
            QTRY_COMPARE(shop.prompt.shown.size(), 1);
            EXPECT_TRUE(shop.prompt.shown.first().text.contains(QStringLiteral("服务地址")));
            EXPECT_TRUE(server.requests.isEmpty());
        }
        // Any busy cursor the query sets must be restored on both paths.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(SmsSettingsDialog, SaveRefusesBlankFieldsInOrderAndWritesNothing) {
    struct Case {
        const char* account;
        const char* password;
        const char* signature;
        const char* message;
        const char* focus;
    };
    // Checks run account, password, then signature. Blanks alone count as empty, the first empty
    // field takes focus, and the stored row does not change.
    const Case cases[] = {
        {"  ", "", "", "请输入用户账户！", "Edit7"},
        {"a", " ", "", "请输入用户密码！", "Edit6"},
        {"a", "p", "  ", "请输入发送短信的签名！", "Edit8"},
    };
    Tduanxin form(*shop.context);
    form.show();
    const QString before = smsRow(shop);
    for (const Case& c : cases) {
        shop.prompt.clear();
        child<QLineEdit>(&form, "Edit7")->setText(QString::fromUtf8(c.account));
        child<QLineEdit>(&form, "Edit6")->setText(QString::fromUtf8(c.password));
        child<QLineEdit>(&form, "Edit8")->setText(QString::fromUtf8(c.signature));
        child<QPushButton>(&form, "BitBtn1")->click();
        ASSERT_EQ(shop.prompt.shown.size(), 1) << c.message;
        EXPECT_EQ(shop.prompt.shown.first().caption, QStringLiteral("提示"));
        EXPECT_EQ(shop.prompt.shown.first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(form.window()->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(smsRow(shop), before);
    }
}

TEST_F(SmsSettingsDialog, SaveWritesTheOneRowWithTheBoxesAndQueriesTheBalanceAgain) {
    Tduanxin form(*shop.context);
    form.show();
    // Padded input is trimmed before it is written, and the trimmed text is put back into Edit7.
    child<QLineEdit>(&form, "Edit7")->setText(QStringLiteral(" new "));
    child<QLineEdit>(&form, "Edit6")->setText(QStringLiteral("secret"));
    child<QLineEdit>(&form, "Edit8")->setText(QStringLiteral("干净洗衣 "));
    child<QCheckBox>(&form, "CheckBox1")->setChecked(false);
    child<QCheckBox>(&form, "CheckBox2")->setChecked(false);
    // Requests are cleared so the one after save can be counted alone: the balance is asked for
    // again with the new credentials.
    server.requests.clear();
    child<QPushButton>(&form, "BitBtn1")->click();
    EXPECT_EQ(smsRow(shop), QStringLiteral("new/secret/干净洗衣/00"));
    EXPECT_EQ(child<QLineEdit>(&form, "Edit7")->text(), QStringLiteral("new"));
    EXPECT_EQ(shop.prompt.texts(),
              QStringList(QStringLiteral("短信功能设置成功！系统自动显示该账户剩余短信条数！")));
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().arguments,
              QStringList({QStringLiteral("new"), QStringLiteral("secret")}));
    EXPECT_EQ(child<QLineEdit>(&form, "Edit5")->text(), QStringLiteral("100"));
}

using SmsPicker = SmsFixture;

namespace {

// Builds withPhone + withoutPhone rows with cards C0000, C0001 and so on, and phones padded with
// spaces. For (100, 3), rows 0, 4 and 8 have no phone and the other 100 do.
QList<SmsMemberRow> rowsWithPhones(int withPhone, int withoutPhone) {
    QList<SmsMemberRow> rows;
    for (int i = 0; i < withPhone + withoutPhone; ++i) {
        SmsMemberRow row;
        row.card = QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
        // Every fourth member from the start has no phone, until they are used up.
        const bool phone = i >= 4 * withoutPhone || i % 4 != 0;
        row.phone = phone ? QStringLiteral(" 139%1 ").arg(i, 8, 10, QLatin1Char('0')) : QString();
        rows << row;
    }
    return rows;
}

// Counts the rows whose column 0 is checked.
int tickedRows(QTableWidget* list) {
    int ticked = 0;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->checkState() == Qt::Checked) ++ticked;
    return ticked;
}

}  // namespace

TEST_F(SmsPicker, StartsAllTickedUnlessTheSettingSaysNoAndTheBoxWritesIt) {
    Tduanxinhuiyuan picker(*shop.context);
    picker.setRows(rowsWithPhones(3, 0), QStringLiteral("x"));
    auto* list = child<QTableWidget>(&picker, "ListView1");
    auto* box = child<QCheckBox>(&picker, "CheckBox1");
    picker.show();
    EXPECT_EQ(tickedRows(list), 3);
    EXPECT_TRUE(box->isChecked());
    // The list has seven columns and 20-pixel rows.
    EXPECT_EQ(list->columnCount(), 7);
    EXPECT_EQ(list->rowHeight(0), 20);

    // Clicking the box unticks every row and stores 否 as the select-all setting; clicking it again
    // ticks all rows and stores 是.
    box->click();
    EXPECT_EQ(tickedRows(list), 0);
    EXPECT_EQ(shop.settings->text(SmsPickerSettings::kSelectAll), QStringLiteral("否"));
    // A hand-ticked row does not survive the hide and show that follow.
    list->item(1, 0)->setCheckState(Qt::Checked);
    picker.hide();
    picker.show();  // every show starts from the setting
    EXPECT_EQ(tickedRows(list), 0);
    EXPECT_FALSE(box->isChecked());

    box->click();
    EXPECT_EQ(tickedRows(list), 3);
    EXPECT_EQ(shop.settings->text(SmsPickerSettings::kSelectAll), QStringLiteral("是"));
    // Ticking stays local, and none of it reaches the gateway.
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(SmsPicker, SendsTheTickedPhonesInBatchesOfAHundredAndCloses) {
    struct Case {
        int withPhone;
        int withoutPhone;
        QList<int> calls;
    };
    // Phoneless rows are skipped, and the rest go in calls of at most 100: 101 phones make 100 and
    // 1, and 250 make 100, 100 and 50.
    const Case cases[] = {{100, 3, {100}}, {101, 2, {100, 1}}, {250, 5, {100, 100, 50}}};
    for (const Case& c : cases) {
        server.requests.clear();
        Tduanxinhuiyuan picker(*shop.context);
        picker.setRows(rowsWithPhones(c.withPhone, c.withoutPhone), QStringLiteral("亲 好"));
        picker.show();
        child<QPushButton>(&picker, "BitBtn1")->click();
        QList<int> sizes;
        for (const QStringList& numbers : sentNumbers()) sizes << static_cast<int>(numbers.size());
        EXPECT_EQ(sizes, c.calls) << c.withPhone;
        EXPECT_FALSE(picker.isVisible());
        // The message is argument 3 of the call, with its space percent-encoded.
        EXPECT_EQ(server.requests.value(0).arguments.value(3), QStringLiteral("亲%20好"));
    }
    // An unticked member gets nothing; cancel sends nothing.
    server.requests.clear();
    Tduanxinhuiyuan picker(*shop.context);
    picker.setRows(rowsWithPhones(3, 0), QStringLiteral("x"));
    picker.show();
    // Unticking row 1 leaves cards 0 and 2, whose numbers arrive with their padding trimmed.
    child<QTableWidget>(&picker, "ListView1")->item(1, 0)->setCheckState(Qt::Unchecked);
    child<QPushButton>(&picker, "BitBtn1")->click();
    EXPECT_EQ(sentNumbers(),
              QList<QStringList>({{QStringLiteral("13900000000"), QStringLiteral("13900000002")}}));
    picker.show();
    // Cancel closes without a send, so the request count stays at the one from before.
    child<QPushButton>(&picker, "BitBtn2")->click();
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(SmsPicker, AFaultOnTheSecondBatchIsShownAndNoThirdIsSent) {
    int call = 0;
    // The second call faults. The send stops there, shows the fault once and still closes the
    // picker.
    server.handler = [&call](const SoapFakeServer::Request&) {
        return ++call == 2 ? SoapFakeServer::fault(QStringLiteral("短信余额不足"))
                           : SoapFakeServer::result(QStringLiteral("0"));
    };
    Tduanxinhuiyuan picker(*shop.context);
    picker.setRows(rowsWithPhones(250, 0), QStringLiteral("x"));
    picker.show();
    child<QPushButton>(&picker, "BitBtn1")->click();
    EXPECT_EQ(server.requests.size(), 2);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_TRUE(shop.prompt.shown.first().text.contains(QStringLiteral("短信余额不足")));
    EXPECT_FALSE(picker.isVisible());
}

TEST(SmsSmallDialogs, ThresholdTakesDigitsPointAndMinusAndReadsEmptyAsZero) {
    Ttixingbiaozhun dialog;
    dialog.show();
    auto* edit = child<QLineEdit>(&dialog, "Edit1");
    // An untouched field reads as 0.
    EXPECT_EQ(dialog.threshold(), QStringLiteral("0"));
    // Only digits, the point and the minus get through, so a1x.5-b leaves 1.5-.
    QTest::keyClicks(edit, QStringLiteral("a1x.5-b"));
    EXPECT_EQ(edit->text(), QStringLiteral("1.5-"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(dialog.threshold(), QStringLiteral("1.5"));
    dialog.hide();
    // Showing the dialog again clears the field.
    dialog.show();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("卡内金额低于多少元短信提醒"));
}

TEST(SmsSmallDialogs, TheTextDialogIsConfirmedOnlyByItsButton) {
    TempShop shop;
    FormCatalog catalog;
    registerMembersForms(catalog);
    // The four SMS dialogs must sit next to each other in the long-lived order, starting with
    // duanxin.
    const QStringList order = catalog.longLivedOrder();
    const qsizetype first = order.indexOf(QStringLiteral("duanxin"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(order.mid(first, 4),
              QStringList({QStringLiteral("duanxin"), QStringLiteral("duanxinhuiyuan"),
                           QStringLiteral("duanxinneirong"), QStringLiteral("tixingbiaozhun")}));
    catalog.createLongLived(*shop.context, nullptr);
    auto* dialog =
        qobject_cast<Tduanxinneirong*>(catalog.instance(QStringLiteral("duanxinneirong")));
    ASSERT_NE(dialog, nullptr);
    // messageBody shows the text dialog modally, so each zero-delay timer below acts inside it.
    CatalogSmsDialogs dialogs(catalog);

    // The dialog starts with the preset text passed to messageBody. Confirming returns the memo
    // trimmed and sets the Confirmed property.
    QTimer::singleShot(0, dialog, [dialog] {
        EXPECT_EQ(dialog->memo()->toPlainText(), QStringLiteral("预设"));
        dialog->memo()->setPlainText(QStringLiteral("  明天休息  "));
        child<QPushButton>(dialog, "Button1")->click();
    });
    EXPECT_EQ(dialogs.messageBody(QStringLiteral("预设")), QStringLiteral("明天休息"));
    EXPECT_TRUE(dialog->property("Confirmed").toBool());

    // Closing without the button gives nullopt and leaves the dialog unconfirmed.
    QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    EXPECT_EQ(dialogs.messageBody(QStringLiteral("x")), std::nullopt);
    EXPECT_FALSE(dialog->confirmed());

    QTimer::singleShot(0, dialog, [dialog] { child<QPushButton>(dialog, "Button1")->click(); });
    EXPECT_EQ(dialogs.messageBody(QStringLiteral("  ")), std::nullopt);  // empty: nothing

    // The test deletes each long-lived instance itself, in the catalog's order, once it is done.
    for (const QString& name : order) delete catalog.instance(name);
}
