// The card issue form by its component names: rights, the date lock, the deposit
// copied into the cash received, the Enter chain, and a save clearing what it must.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "members/cardissue/cardissue.h"
#include "members/cardissue/introducerpicker.h"
#include "members/cardissue/xinkafafangfrm.h"
#include "members/cardissue/xuankahaofrm.h"
#include "members/memberfixture.h"
#include "members/registermembersforms.h"
#include "shell/common/formcatalog.h"
#include "shell/recordingframe.h"

namespace {

// A picker that shows nothing and returns the first candidate's card. It lets a save that finds
// introducer candidates finish without a dialog.
class FirstPicker : public IntroducerPicker {
  public:
    QString pick(const QList<CardHolder>& candidates) override { return candidates.first().card; }
};

// Each test gets its own shop. Tests that need a different introducer picker point picking at it.
// Only open() builds and shows the form.
class CardIssueForm : public testing::Test {
  protected:
    // Must run before any form access. The two member types are written first so the type combo
    // lists 金卡 (discount 8) then 银卡 (discount 9), which the deposit test reads back from Edit11.
    void open() {
        shop.write(QStringLiteral(
            "INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") VALUES ('金卡', 8), ('银卡', 9)"));
        Txinkafafang::Links links;
        // Counts each request for the member-type screen, so a test can check that BitBtn4 asks
        // for it exactly once.
        links.showTypes = [this] { ++typesShown; };
        // Returns picking at the moment of the call, not when the links are built.
        links.picker = [this] { return picking; };
        form = std::make_unique<Txinkafafang>(*shop.context, links);
        form->show();
        // The focus and key checks need the form to be the active window; without it hasFocus()
        // stays false. A failed ASSERT here ends only open(), not the calling test.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Declared before form, so the form is destroyed first while the context it was built on still
    // exists.
    TempShop shop;
    FirstPicker picker;
    IntroducerPicker* picking = &picker;
    std::unique_ptr<Txinkafafang> form;
    int typesShown = 0;
};

// The rights are set before open() so the form reads them on its first show.
TEST_F(CardIssueForm, RightsAndTheDateLockFollowTheOperator) {
    shop.session.setRight(10, true);
    shop.session.setRight(34, false);
    open();
    EXPECT_TRUE(form->BitBtn3->isEnabled());
    EXPECT_FALSE(form->BitBtn4->isEnabled());
    EXPECT_TRUE(form->DateTimePicker1->isEnabled());
    // The issue date starts from the shop's clock, not the system date.
    EXPECT_EQ(form->DateTimePicker1->date(), shop.clock.today());
    // The form is hidden and shown again after switching operator and rights. The checks below
    // show these settings are applied again on show.
    form->hide();
    shop.session.logIn(QStringLiteral("0002"), QString());
    shop.session.setRight(34, true);
    form->show();
    EXPECT_FALSE(form->DateTimePicker1->isEnabled());
    EXPECT_TRUE(form->BitBtn4->isEnabled());
    // BitBtn4 asks for the type screen once and hides the issue form.
    form->BitBtn4->click();
    EXPECT_EQ(typesShown, 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CardIssueForm, TheDepositIsCopiedOnEveryLeaveAndEnterRunsDown) {
    open();
    // The card number field takes the focus when the form opens.
    EXPECT_TRUE(form->Edit6->hasFocus());
    EXPECT_EQ(form->Edit11->text(), QStringLiteral("8"));  // the first type's discount
    // Choosing the second type copies its discount, 9, into Edit11.
    form->ComboBox2->setCurrentIndex(1);
    EXPECT_EQ(form->Edit11->text(), QStringLiteral("9"));
    form->Edit4->setFocus();
    // Edit5 holds 50, so the test can see the deposit overwrite it.
    form->Edit5->setText(QStringLiteral("50"));
    // The deposit field drops the letter: typing 1, a, 0, 0 leaves "100".
    QTest::keyClicks(form->Edit4, QStringLiteral("1a00"));
    EXPECT_EQ(form->Edit4->text(), QStringLiteral("100"));
    // Enter on the deposit copies 100 over the cash received and moves the focus to it.
    QTest::keyClick(form->Edit4, Qt::Key_Return);
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("100"));
    EXPECT_TRUE(form->Edit5->hasFocus());
    // Leaving the deposit unchanged copies it again over the cash typed since.
    form->Edit5->setText(QStringLiteral("80"));
    form->Edit4->setFocus();
    form->Edit5->setFocus();
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("100"));
    // The Enter chain runs Edit5 to ComboBox1, Edit12 to Edit4, and Edit8 to the save button
    // BitBtn1.
    QTest::keyClick(form->Edit5, Qt::Key_Return);
    EXPECT_TRUE(form->ComboBox1->hasFocus());
    form->Edit12->setFocus();
    QTest::keyClick(form->Edit12, Qt::Key_Return);
    EXPECT_TRUE(form->Edit4->hasFocus());
    form->Edit8->setFocus();
    QTest::keyClick(form->Edit8, Qt::Key_Return);
    EXPECT_TRUE(form->BitBtn1->hasFocus());
}

TEST_F(CardIssueForm, ATakenCardIsEmptiedOnLeavingAndASaveKeepsTheTypeAndDate) {
    // A1 already has a member, so entering it on the issue form must be refused.
    MemberFixture::addMember(shop, QStringLiteral("A1"));
    open();
    form->Edit6->setText(QStringLiteral("A1"));
    // A focus change with a Tab reason makes Edit6 lose focus, which runs its leave check.
    // processEvents lets any queued part of that check finish before the prompt is read.
    form->Edit1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // The same refusal text appears for an existing card in the card_issue row of the lookup
    // table.
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("该卡号已经存在！")});
    EXPECT_TRUE(form->Edit6->text().isEmpty());
    shop.prompt.clear();

    form->Edit6->setText(QStringLiteral("N2"));
    form->Edit1->setText(QStringLiteral("王五"));
    form->Edit4->setText(QStringLiteral("30"));
    form->Edit5->setText(QStringLiteral("30"));
    const QString discount = form->Edit11->text();
    // Permits the save question to be shown during the save transaction. Answering it Cancel still
    // lets the save go through, and the member count goes from 1 (A1) to 2.
    shop.prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
    shop.prompt.answerCancel();
    form->BitBtn1->click();
    EXPECT_EQ(shop.count(QStringLiteral("会员信息")), 2);
    // A save empties the card, name and deposit, keeps the type with its discount, and returns the
    // focus to the card field for the next card.
    EXPECT_TRUE(form->Edit6->text().isEmpty());
    EXPECT_TRUE(form->Edit1->text().isEmpty());
    EXPECT_TRUE(form->Edit4->text().isEmpty());
    EXPECT_EQ(form->Edit11->text(), discount);
    EXPECT_TRUE(form->Edit6->hasFocus());
}

// Shown in the evening and saved the next morning, the form issues the card that
// morning; a date the administrator picked stays.
TEST_F(CardIssueForm, ACardTakesTheDayOfTheSaveUnlessTheAdministratorPickedOne) {
    // The form is opened at 21:30 on 12 December, so its date picker starts on the 12th.
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    open();
    shop.prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
    // Issues one card and returns "start date/recharge date", read from the member row and from
    // the card's recharge row.
    const auto issue = [this](const char* card) {
        form->Edit6->setText(QString::fromLatin1(card));
        form->Edit1->setText(QStringLiteral("王五"));
        form->Edit4->setText(QStringLiteral("30"));
        form->Edit5->setText(QStringLiteral("30"));
        shop.prompt.answerCancel();
        form->BitBtn1->click();
        return shop.db()
            .scalar(
                QStringLiteral("SELECT \"起用日期\" || '/' || (SELECT \"日期\" FROM \"充值记录\" "
                               "WHERE \"会员卡号\" = ?) FROM \"会员信息\" WHERE \"会员卡号\" = ?"),
                {QString::fromLatin1(card), QString::fromLatin1(card)})
            .toString();
    };
    // Saved the next morning with the picker untouched, both dates take the 13th, the day of the
    // save.
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    EXPECT_EQ(issue("N1"), QStringLiteral("2026-12-13/2026-12-13"));

    // After N1's save the picker shows the 13th. Down on the day section steps it back to the
    // 12th. That picked date wins over the clock's 14th, for both the card and its recharge.
    form->DateTimePicker1->setFocus();
    form->DateTimePicker1->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(form->DateTimePicker1, Qt::Key_Down);
    shop.clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    EXPECT_EQ(issue("N2"), QStringLiteral("2026-12-12/2026-12-12"));
}

// Two members share the phone typed as introducer. However the operator closes the
// picker, the member of the row it stands on is the introducer and earns the points;
// the other keeps his.
TEST_F(CardIssueForm, TheIntroducerIsThePickersCurrentRowHoweverItCloses) {
    // Both members get the phone 222 typed below as introducer. Each introducer earns 20 points.
    MemberFixture::addMember(shop, QStringLiteral("8002"));
    MemberFixture::addMember(shop, QStringLiteral("8003"));
    shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"联系电话\" = '222'"));
    shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"贡献积分\" = 20"));
    // The real picker dialog replaces FirstPicker. picking is assigned before open() so the links
    // hand it out.
    Txuankahao xuankahao;
    picking = &xuankahao;
    open();
    shop.prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
    // The candidates are listed 8002 then 8003. Down moves to the second row, and however the
    // dialog closes, its current row is the introducer. Without Down the first row, 8002, stays
    // current.
    const struct {
        const char* what;  // the keys; a picker they leave open is closed by its close box
        QList<Qt::Key> keys;
        const char* introducer;
    } cases[] = {
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, "8003"},
        {"Down, Space", {Qt::Key_Down, Qt::Key_Space}, "8003"},
        {"Down, Esc", {Qt::Key_Down, Qt::Key_Escape}, "8003"},
        {"Down, the close box", {Qt::Key_Down}, "8003"},
        {"Esc", {Qt::Key_Escape}, "8002"},
        {"Enter", {Qt::Key_Return}, "8002"},
    };
    int issued = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Points are reset to 5 before each case. The introducer then reads 5+20 = 25 and the
        // other member keeps 5.
        shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"积分\" = 5"));
        // Each case issues a new card, N1 to N6, so the introducer query finds only this case's
        // member.
        const QString card = QStringLiteral("N%1").arg(++issued);
        form->Edit6->setText(card);
        form->Edit1->setText(QStringLiteral("王五"));
        form->Edit4->setText(QStringLiteral("30"));
        form->Edit5->setText(QStringLiteral("30"));
        form->Edit12->setText(QStringLiteral("222"));
        bool shown = false;
        // The single shot runs once the picker is up, while click() below is still waiting inside
        // the save. It drives the dialog with this case's keys. If they leave the dialog open, it
        // closes the dialog so the save can continue.
        QTimer::singleShot(0, &xuankahao, [&] {
            shown = xuankahao.isVisible();
            QWidget* grid = xuankahao.focusWidget();
            EXPECT_EQ(grid, xuankahao.DBGrid1);
            for (Qt::Key key : c.keys) QTest::keyClick(grid, key);
            if (xuankahao.isVisible()) xuankahao.close();
        });
        shop.prompt.answerCancel();
        form->BitBtn1->click();
        // shown being true proves the picker was on screen when the keys were sent.
        EXPECT_TRUE(shown);
        EXPECT_EQ(shop.db()
                      .scalar(QStringLiteral("SELECT \"介绍人\" FROM \"会员信息\" WHERE "
                                             "\"会员卡号\" = ?"),
                              {card})
                      .toString(),
                  QString::fromUtf8(c.introducer));
        for (const QString& member : {QStringLiteral("8002"), QStringLiteral("8003")})
            EXPECT_EQ(shop.db()
                          .scalar(QStringLiteral("SELECT \"积分\" FROM \"会员信息\" WHERE "
                                                 "\"会员卡号\" = ?"),
                                  {member})
                          .toDouble(),
                      member == QString::fromUtf8(c.introducer) ? 25 : 5)
                << member.toStdString();
    }
}

// The click on row 1's cell alone makes pick() return, with I3, the card of that row.
TEST(IntroducerPickerForm, AClickTakesItsRow) {
    Txuankahao picker;
    QList<CardHolder> candidates(2);
    candidates[0].card = QStringLiteral("I2");
    candidates[1].card = QStringLiteral("I3");
    // Queued before pick() so it runs while the dialog waits for a choice.
    QTimer::singleShot(0, &picker, [&picker] {
        QTableWidget* grid = picker.DBGrid1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(1, 1)).center());
    });
    EXPECT_EQ(picker.pick(candidates), QStringLiteral("I3"));
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("请选择介绍人卡号"));
}

// registerMembersForms sets up the issue form together with the picker and the daoru form as
// long-lived instances.
TEST(CardIssueRegistration, ShowAllMembersBringsTheFileCaptionedForCardIssueOrOpensIt) {
    TempShop shop;
    RecordingFrame frame;
    // The frame is placed in the context before the forms are created, so they open windows
    // through it.
    shop.context->frame = &frame;
    FormCatalog catalog;
    registerMembersForms(catalog);
    catalog.createLongLived(*shop.context, &frame.widget);
    auto* form = qobject_cast<Txinkafafang*>(catalog.instance(QStringLiteral("xinkafafang")));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(catalog.instance(QStringLiteral("xuankahao")), nullptr);
    ASSERT_NE(catalog.instance(QStringLiteral("daoru")), nullptr);
    form->show();
    ASSERT_TRUE(form->BitBtn3->isEnabled());  // the administrator has every right
    // The first click opens the archive window captioned 会员卡档案管理. The second only brings it
    // forward: one opening, two activations, one child window.
    form->BitBtn3->click();
    form->BitBtn3->click();
    EXPECT_EQ(frame.openCaptions, QStringList{QStringLiteral("会员卡档案管理")});
    EXPECT_EQ(frame.activated.size(), 2);
    EXPECT_EQ(frame.children.size(), 1u);
    form->hide();
}

}  // namespace
