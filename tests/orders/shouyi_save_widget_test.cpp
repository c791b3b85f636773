#include <cstdlib>

#include "deskfixture.h"

namespace {

// The desk as it dates, numbers, tags and credits what it saves, driven at its controls.
class DeskSaveFixture : public DeskFixture {
  protected:
    void SetUp() override {
        DeskFixture::SetUp();
        shop.context->print = &capture;
        shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
        shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
        shop.settings->setText(QStringLiteral("正常即时"), QStringLiteral("正常"));
        ASSERT_TRUE(shop.settings->save());
        shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
    }
    void walkIn(const char* name) {
        get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
        edit("Edit7")->setText(QString::fromUtf8(name));
    }
    void activate() {
        desk->show();
        QApplication::setActiveWindow(desk);
        ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    }
    // Steps a date picker's day by the arrow keys, as an operator does.
    static void stepDays(QDateEdit* picker, int days) {
        picker->setFocus();
        picker->setCurrentSection(QDateTimeEdit::DaySection);
        for (int i = 0; i < std::abs(days); ++i)
            QTest::keyClick(picker, days > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // 保存, confirmed; the ticket printed (one copy) or declined.
    void save(bool print) {
        shop.dialogs.answer(true);
        if (print) {
            shop.prompt.answerOk();
            shop.prompt.answerInput(QStringLiteral("1"));
        } else {
            shop.prompt.answerCancel();
        }
        get<QPushButton>("BitBtn1")->click();
    }
    QString stored(const char* column, int id) {
        return shop.db()
            .scalar(QStringLiteral("SELECT \"%1\" FROM \"收衣明细\" WHERE \"id\" = ?")
                        .arg(QString::fromUtf8(column)),
                    {id})
            .toString();
    }
    // The last ticket's texts run together.
    QString ticket() {
        if (capture.jobs.isEmpty()) return {};
        return capture.jobs.last().layout.texts().join(QString()).remove(QLatin1Char(' '));
    }

    CapturePrintBackend capture;
};

TEST_F(DeskSaveFixture, ThePickupDateIsSavedAndPrintedAsPicked) {
    desk->show();
    auto* pickup = get<QDateEdit>("DateTimePicker1");
    ASSERT_EQ(pickup->date(), QDate(2026, 12, 15));
    stepDays(pickup, 4);  // a week from the receiving date
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("10"));
    EXPECT_EQ(pickup->date(), QDate(2026, 12, 19));
    save(true);
    EXPECT_EQ(stored("预计取衣时间", 1), QStringLiteral("2026-12-19"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("预计取件:2026-12-19"))) << ticket().toStdString();
    // The desk keeps the date picked for the next order.
    EXPECT_EQ(pickup->date(), QDate(2026, 12, 19));
}

// Left on screen over night, the desk dates the morning's order with the morning's
// day, as its serial number does, and the pickup date the customer is told follows
// that day; a pickup date or a receiving date the operator picked stays.
TEST_F(DeskSaveFixture, ADeskShownInTheEveningDatesTheMorningsOrderThatMorning) {
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    desk->show();
    ASSERT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 15));
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    save(true);
    ASSERT_EQ(shop.count(QStringLiteral("收衣明细")), 1);
    EXPECT_EQ(stored("收衣日期", 1), QStringLiteral("2026-12-13"));
    EXPECT_EQ(stored("收衣时间", 1), QStringLiteral("08:15:00"));
    EXPECT_EQ(stored("流水号", 1), QStringLiteral("261213001"));
    EXPECT_EQ(stored("预计取衣时间", 1), QStringLiteral("2026-12-16"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("日期:2026-12-13"))) << ticket().toStdString();
    EXPECT_TRUE(ticket().contains(QStringLiteral("预计取件:2026-12-16"))) << ticket().toStdString();
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"日期\" FROM \"收款记录\" WHERE \"类别\" = '现金'"))
            .toString(),
        QStringLiteral("2026-12-13"));
    // The next order is shown under the new day.
    EXPECT_EQ(get<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 13));
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 16));
    EXPECT_EQ(get<QLabel>("Label4")->text(), QStringLiteral("261213002"));

    stepDays(get<QDateEdit>("DateTimePicker2"), -2);
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 14));
    edit("Edit7")->setText(QStringLiteral("王五"));
    get<QPushButton>("BitBtn15")->click();
    shop.clock.set(QDateTime(QDate(2026, 12, 14), QTime(7, 0)));
    save(false);
    EXPECT_EQ(stored("收衣日期", 2), QStringLiteral("2026-12-11"));
    EXPECT_EQ(stored("预计取衣时间", 2), QStringLiteral("2026-12-14"));
}

TEST_F(DeskSaveFixture, APickupDatePickedTheEveningBeforeIsKeptTheNextMorning) {
    shop.clock.set(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
    desk->show();
    auto* pickup = get<QDateEdit>("DateTimePicker1");
    stepDays(pickup, 4);
    ASSERT_EQ(pickup->date(), QDate(2026, 12, 19));
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    shop.clock.set(QDateTime(QDate(2026, 12, 13), QTime(8, 15)));
    save(true);
    EXPECT_EQ(stored("收衣日期", 1), QStringLiteral("2026-12-13"));
    EXPECT_EQ(stored("预计取衣时间", 1), QStringLiteral("2026-12-19"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("预计取件:2026-12-19"))) << ticket().toStdString();
    EXPECT_EQ(get<QDateEdit>("DateTimePicker2")->date(), QDate(2026, 12, 13));
    EXPECT_EQ(pickup->date(), QDate(2026, 12, 19));
}

// A tag typed into the 牌号 cell with a blank is stored as the pool knows it: the
// return desk finds the item by 牌号, and handing back another item on the same tag
// leaves it occupied.
TEST_F(DeskSaveFixture, ATagTypedIntoTheGridWithABlankIsStoredTrimmed) {
    activate();
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    auto* grid = get<QTableView>("AdvStringGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 12)).center());
    for (const char key : {'T', '2', ' '}) QTest::keyClick(desk->windowHandle(), key);
    QTest::keyClick(desk->windowHandle(), Qt::Key_Return);
    ASSERT_EQ(cell(0, 12), QStringLiteral("T2 "));
    save(false);

    edit("Edit7")->setText(QStringLiteral("王五"));
    edit("Edit14")->setText(QStringLiteral("T2"));
    get<QPushButton>("BitBtn15")->click();
    save(false);
    ASSERT_EQ(shop.count(QStringLiteral("收衣明细")), 2);
    EXPECT_EQ(stored("衣架", 1), QStringLiteral("T2"));

    const ReturnDeskSearch::Result found =
        ReturnDeskSearch(*shop.context).exact(ReturnDeskSearch::ByTag, QStringLiteral("T2"));
    EXPECT_EQ(found.rows.size(), 2);
    ReturnHandBack::Request request;
    request.items << ReturnHandBack::Item{QStringLiteral("2"), false, 10};
    request.pickupDate = shop.clock.today();
    shop.prompt.answerOk();
    ASSERT_EQ(ReturnHandBack(*shop.context).run(request).kind(), Outcome::Done);
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral(
                      "SELECT \"状态1\" || \"状态2\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T2'"))
                  .toString(),
              QStringLiteral("11"));
}

// Points go to members only, decided by the customer at the save: a walk-in's lines
// show and store none and the ticket promises none; a line added before the operator
// switched to a member shows and keeps its points for the member.
TEST_F(DeskSaveFixture, OnlyAMembersOrderEarnsAndPrintsPoints) {
    desk->show();
    walkIn("李四");
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("10"));
    EXPECT_EQ(cell(0, 15), QStringLiteral("0"));
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("0"));
    save(true);
    EXPECT_EQ(stored("优惠", 1), QStringLiteral("0"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("合计折后价:10"))) << ticket().toStdString();
    EXPECT_FALSE(ticket().contains(QStringLiteral("本单增加积分")));

    edit("Edit7")->setText(QStringLiteral("王五"));
    get<QPushButton>("BitBtn15")->click();
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("0"));
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(cell(0, 15), QStringLiteral("1"));
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("1"));
    edit("Edit1")->setText(QStringLiteral("A001"));
    enter(edit("Edit1"));
    ASSERT_EQ(edit("Edit2")->text(), QStringLiteral("张三"));
    EXPECT_EQ(edit("Edit30")->text(), QStringLiteral("1"));
    save(true);
    EXPECT_EQ(stored("优惠", 2), QStringLiteral("1"));
    EXPECT_EQ(
        shop.db()
            .scalar(QStringLiteral("SELECT \"积分\" FROM \"会员信息\" WHERE \"会员卡号\" = 'A001'"))
            .toString(),
        QStringLiteral("1"));
    EXPECT_TRUE(ticket().contains(QStringLiteral("本单增加积分:1"))) << ticket().toStdString();
}

}  // namespace
