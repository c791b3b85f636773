/*
 * Drives the receiving desk (收件) through DeskFixture at its widgets. The tests cover the layout on
 * show, member and walk-in entry, the chain of picker dialogs scripted with ModalScript, grid
 * editing by keys and mouse, line deletion, the settings dialogs, and save and reprint. Results
 * are read back through cell(), edit() and focused(), and from the shop database; in particular,
 * the 状态1 flag of a row in 鞋牌 shows whether a tag is held. Settings are written and saved before
 * desk->show() so the desk lays itself out with them. Prompt and dialog answers are queued before
 * the click that raises them.
 */
#include "deskfixture.h"

namespace {

TEST_F(DeskFixture, ShowingTheDeskLaysItOutAfresh) {
    // a2 sets the width of grid column 2, checked as 140 below. 常用价格3 becomes the label of
    // BitBtn17, 18元.
    shop.settings->setText(QStringLiteral("a2"), QStringLiteral("140"));
    shop.settings->setText(QStringLiteral("常用价格3"), QStringLiteral("18"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    EXPECT_EQ(desk->windowTitle(), QStringLiteral("收件"));
    EXPECT_EQ(desk->pos(), QPoint(0, 80));
    auto* grid = get<QTableView>("AdvStringGrid1");
    // The grid keeps 1000 rows, numbered from 1 in column 0, whether or not they hold lines.
    EXPECT_EQ(grid->model()->rowCount(), 1000);
    EXPECT_EQ(grid->model()->columnCount(), 16);
    EXPECT_EQ(cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(999, 0), QStringLiteral("1000"));
    EXPECT_EQ(grid->model()->headerData(10, Qt::Horizontal).toString(),
              QStringLiteral("备注(瑕疵)"));
    EXPECT_TRUE(grid->isColumnHidden(14));
    EXPECT_EQ(grid->columnWidth(2), 140);
    EXPECT_EQ(grid->columnWidth(1), 105);
    EXPECT_EQ(get<QLabel>("gridTitle")->text(), QStringLiteral("收    件    单"));
    EXPECT_EQ(get<QPushButton>("BitBtn17")->text(), QStringLiteral("18元"));
    EXPECT_EQ(get<QPushButton>("BitBtn24")->text(), QStringLiteral("10元"));
    EXPECT_EQ(get<QLabel>("Label8")->text(), QStringLiteral("1"));
    // Label4 shows the next serial number: the receiving day's digits followed by a three-digit
    // counter starting at 001.
    EXPECT_EQ(get<QLabel>("Label4")->text(), QStringLiteral("261212001"));
    EXPECT_TRUE(get<QDateEdit>("DateTimePicker2")->isEnabled());
    // The pickup date is the receiving day plus the interval, three days by default, the value the
    // interval dialog test starts from.
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 15));
    EXPECT_TRUE(get<QPushButton>("BitBtn14")->isVisible());
    // GroupBox18 is 47 high while the preview button shows; with the button hidden it is 77, as
    // the next tests check.
    EXPECT_EQ(get<QGroupBox>("GroupBox18")->height(), 47);
    EXPECT_TRUE(get<QGroupBox>("GroupBox4")->isVisible());
    EXPECT_FALSE(get<QGroupBox>("GroupBox19")->isVisible());
    EXPECT_TRUE(get<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_FALSE(get<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(focused(), QStringLiteral("Edit1"));
    const QString hint = QStringLiteral("从设置好的信息里选择请用鼠标双击，直接打字用鼠标单击。");
    EXPECT_EQ(edit("Edit10")->toolTip(), hint);
    EXPECT_EQ(edit("Edit16")->toolTip(),
              hint + QStringLiteral("可在服务项目栏里输入“快捷编号”后回车，快速录入！"));

    // Closing only hides the desk, and it writes its settings back; 付款 is stored as 已.
    desk->close();
    EXPECT_FALSE(desk->isVisible());
    EXPECT_EQ(shop.settings->text(QStringLiteral("a2"), {}), QStringLiteral("140"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("付款"), {}), QStringLiteral("已"));
}

TEST_F(DeskFixture, OnlyTheAdministratorMayChangeTheReceivingDate) {
    // 0002 is not the administrator, so the receiving date picker is disabled.
    shop.session.logIn(QStringLiteral("0002"), QString());
    // With preview also off, the button hides, GroupBox18 grows to 77 and the date picker moves to
    // y 33.
    shop.settings->setFlag(QStringLiteral("预览"), false);
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    EXPECT_FALSE(get<QDateEdit>("DateTimePicker2")->isEnabled());
    EXPECT_FALSE(get<QPushButton>("BitBtn14")->isVisible());
    EXPECT_EQ(get<QGroupBox>("GroupBox18")->height(), 77);
    EXPECT_EQ(get<QDateEdit>("DateTimePicker2")->y(), 33);
}

// The item typed and left for another field of the desk takes its catalogue price;
// another window taking the focus takes none.
TEST_F(DeskFixture, LeavingTheItemForAnotherFieldTakesItsCataloguePrice) {
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    edit("Edit16")->setText(QStringLiteral("干洗"));
    edit("Edit10")->setFocus();
    edit("Edit10")->setText(QStringLiteral("西装"));
    edit("Edit12")->setText(QStringLiteral("9"));
    // Activating another window takes the focus away without moving it inside the desk, so no
    // price lookup runs and the typed 9 stays.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("9"));

    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    edit("Edit10")->setFocus();
    // Tab moves from Edit10 to another desk field, which looks up 干洗 with 西装 in the catalogue and
    // puts 25 over the typed 9.
    QTest::keyClick(edit("Edit10"), Qt::Key_Tab);
    EXPECT_NE(focused(), QStringLiteral("Edit10"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("25"));
}

TEST_F(DeskFixture, AMemberLineThroughTheCardAndThePickerChain) {
    // By the order in the chain test, the five flags are yanse, pinpai, xiaci, duoxuanfujian and
    // xuanxiepai, so only the colour and tag pickers are on.
    setPopups(true, false, false, false, true);
    desk->show();
    edit("Edit1")->setText(QStringLiteral("A001"));
    enter(edit("Edit1"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("张三"));
    EXPECT_EQ(edit("Edit26")->text(), QStringLiteral("100"));
    // Member A001's discount, 8, is taken into the discount box on Enter.
    EXPECT_EQ(get<QComboBox>("ComboBox2")->currentText(), QStringLiteral("8"));
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));

    ModalScript script;
    script.then(QStringLiteral("danxuanxiangmu"), pick(QStringLiteral("干洗")))
        .then(QStringLiteral("danxuanleixing"), pick(QStringLiteral("衬衫")))
        .then(QStringLiteral("yanse"), pick(QStringLiteral("红色")))
        .then(QStringLiteral("xuanxiepai"), pick(QStringLiteral("T2")));
    // A double-click on the service field starts the chain: service, type, then the colour and tag
    // pickers that are switched on.
    doubleClick(edit("Edit16"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("衬衫"));
    // The catalogue price of 衬衫 under 干洗 is 12.5.
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(edit("Edit11")->text(), QStringLiteral("红色"));
    EXPECT_EQ(edit("Edit14")->text(), QStringLiteral("T2"));
    EXPECT_EQ(focused(), QStringLiteral("ComboBox3"));

    // Two pieces at 12.5 with discount 8 give 10 a piece in cell 7 and 20 in cell 9. The card's
    // 100 drops to 80 in Edit26.
    get<QSpinBox>("AdvSpinEdit1")->setValue(2);
    enter(get<QSpinBox>("AdvSpinEdit1"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("干洗"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("衬衫"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("红色"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("8"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("10"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("20"));
    EXPECT_EQ(cell(0, 12), QStringLiteral("T2"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("20"));
    EXPECT_EQ(edit("Edit26")->text(), QStringLiteral("80"));
    EXPECT_EQ(edit("Edit10")->text(), QString());
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));
    // Choosing T2 in the picker already marks it held in the pool before the order is saved.
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T2'"))
                  .toInt(),
              1);
}

TEST_F(DeskFixture, TheChainSkipsEachPickerItsKeySwitchesOffAndGoesPastAClosedOne) {
    const QStringList optional = {QStringLiteral("yanse"), QStringLiteral("pinpai"),
                                  QStringLiteral("xiaci"), QStringLiteral("duoxuanfujian"),
                                  QStringLiteral("xuanxiepai")};
    desk->show();
    for (int off = 0; off < optional.size(); ++off) {
        SCOPED_TRACE(off);
        // The flag at index off is false, so that picker must be missing from the list of dialogs
        // seen.
        setPopups(off != 0, off != 1, off != 2, off != 3, off != 4);
        QStringList expected = {QStringLiteral("danxuanxiangmu"), QStringLiteral("danxuanleixing")};
        for (int i = 0; i < optional.size(); ++i)
            if (i != off) expected << optional[i];
        {
            ModalScript script;
            // Only the service picker picks; each later picker is closed without a pick, and the
            // chain must still reach the next one.
            script.then(expected[0], pick(QStringLiteral("干洗")));
            for (int i = 1; i < expected.size(); ++i) script.then(expected[i], closeWithoutPick());
            doubleClick(edit("Edit16"));
            EXPECT_EQ(script.seen, expected);
        }
    }
    // A service picker closed without a pick on an empty service field: the item
    // launcher reports that there is nothing to list and the chain goes on.
    setPopups(true, false, false, false, false);
    edit("Edit16")->clear();
    ModalScript script;
    script.then(QStringLiteral("danxuanxiangmu"), closeWithoutPick())
        .then(QStringLiteral("yanse"), closeWithoutPick());
    // Only two dialogs are seen: the type picker is replaced by the launcher's message, and the
    // chain goes on to yanse.
    doubleClick(edit("Edit16"));
    EXPECT_EQ(script.seen.size(), 2);
    ASSERT_FALSE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(shop.prompt.shown.last().text.startsWith(QStringLiteral("您没有选择任何服务项目")));
}

TEST_F(DeskFixture, AWalkInLineThroughAQuickCode) {
    setPopups(false, false, false, false, false);
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_TRUE(get<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_FALSE(get<QGroupBox>("GroupBox1")->isEnabled());
    EXPECT_TRUE(get<QGroupBox>("GroupBox19")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Edit7"));
    edit("Edit7")->setText(QStringLiteral("李四"));

    // The leading blank is dropped as it is typed, leaving 2.
    QTest::keyClicks(edit("Edit25"), QStringLiteral(" 2"));
    EXPECT_EQ(edit("Edit25")->text(), QStringLiteral("2"));
    // Quick code 2 fills service, item and price just as the pickers would.
    enter(edit("Edit25"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("衬衫"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("12.5"));
    // No picker: the focus goes where the last one would have left it.
    EXPECT_EQ(focused(), QStringLiteral("ComboBox3"));
    // Each Enter moves the focus one step, ComboBox3 to Edit12 to ComboBox2 to the quantity spin
    // box.
    for (const char* step : {"ComboBox3", "Edit12", "ComboBox2"}) {
        EXPECT_EQ(focused(), QString::fromLatin1(step));
        enter(desk->findChild<QWidget*>(step));
    }
    EXPECT_EQ(focused(), QStringLiteral("AdvSpinEdit1"));
    // Enter on the quantity adds the line at 12.5 and sends the focus back to Edit25 for the next
    // code.
    enter(get<QSpinBox>("AdvSpinEdit1"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("衬衫"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("12.5"));
    EXPECT_EQ(focused(), QStringLiteral("Edit25"));

    // An unknown code warns and clears the field so the next code can be typed straight in.
    edit("Edit25")->setText(QStringLiteral("99"));
    enter(edit("Edit25"));
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("该快捷编号不存在！"));
    EXPECT_EQ(edit("Edit25")->text(), QString());
}

TEST_F(DeskFixture, DeletingLineThreeOfFiveMovesTheRestUpAndFreesItsTag) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    // Five lines at 10 each on tags T1 to T5 make a total of 50.
    for (int n = 1; n <= 5; ++n) {
        edit("Edit14")->setText(QStringLiteral("T%1").arg(n));
        get<QPushButton>("BitBtn15")->click();
    }
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("50"));
    auto* grid = get<QTableView>("AdvStringGrid1");
    // Row index 2 is line three, on T3.
    grid->setCurrentIndex(grid->model()->index(2, 2));
    shop.prompt.answerOk();
    get<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("确实要删除选中的一行？"));
    // The lines below move up: T4 now sits in row 2 and T5 in row 3, and row 4 is empty.
    EXPECT_EQ(cell(2, 12), QStringLiteral("T4"));
    EXPECT_EQ(cell(3, 12), QStringLiteral("T5"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("4"));
    EXPECT_EQ(cell(4, 1), QString());
    // The total drops by the deleted line's 10, from 50 to 40, and T3 is released in the pool.
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("40"));
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T3'"))
                  .toInt(),
              0);

    // A right click makes the cell under the mouse current for the pop-up's 删除当前行.
    const QRect line1 = grid->visualRect(grid->model()->index(0, 3));
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, line1.center());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // The delete is cancelled at its confirmation, so line one keeps T1.
    shop.prompt.answerCancel();
    desk->findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(cell(0, 12), QStringLiteral("T1"));
}

TEST_F(DeskFixture, NumberColumnsTakeOnlyANumbersCharacters) {
    struct Case {
        int column;
        const char* text;
        bool accepted;
    };
    // Columns 5, 6 and 7 take digits, a point, a minus and a backspace; a letter in 8 or 15 and a
    // carriage return in 9 are refused; columns 2 and 13 take any character.
    const Case cases[] = {{5, "7", true},  {5, ".", true},   {6, "-", true},
                          {8, "a", false}, {9, "\r", false}, {15, "x", false},
                          {2, "a", true},  {13, "张", true}, {7, "\b", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ReceivingGrid::acceptsCharacter(c.column, QString::fromUtf8(c.text)), c.accepted)
            << c.column << " " << c.text;
    desk->show();
    auto* grid = get<QTableView>("AdvStringGrid1");
    // Column 9, the line's total, is computed and never editable, while column 5 is.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 9)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 5)) & Qt::ItemIsEditable);
}

TEST_F(DeskFixture, TheIntervalDialogSavesAndThePickupDateFollows) {
    desk->show();
    ModalScript script;
    script.then(QStringLiteral("jiange"), [](QDialog& d) {
        auto* days = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
        EXPECT_EQ(days->text(), QStringLiteral("3"));
        // Raising the interval from 3 to 5 moves the pickup date to five days after the receiving
        // day.
        days->setText(QStringLiteral("5"));
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    get<QPushButton>("BitBtn6")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("配置成功！"));
    EXPECT_EQ(get<QDateEdit>("DateTimePicker1")->date(), QDate(2026, 12, 17));
}

TEST_F(DeskFixture, ThePriceMethodAsksTheAdministratorThreeTimes) {
    desk->show();
    // The first confirmation is accepted and the second, captioned 询问, refused, so the method
    // dialog never opens.
    shop.prompt.answerOk();
    shop.prompt.answerCancel();
    get<QPushButton>("BitBtn7")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 2);
    EXPECT_EQ(shop.prompt.shown[1].caption, QStringLiteral("询问"));
    EXPECT_TRUE(
        shop.prompt.shown[1].text.endsWith(QStringLiteral("再次核对：确实要修改价格计算方式吗？")));

    shop.prompt.clear();
    // Three confirmations in a row are needed before the jiagefangshi dialog appears.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    ModalScript script;
    script.then(QStringLiteral("jiagefangshi"), [](QDialog& d) {
        const QList<QRadioButton*> items = d.findChildren<QRadioButton*>();
        EXPECT_TRUE(items.at(0)->isChecked());
        // The second choice is stored as 削去 in 价格方式.
        items.at(1)->click();
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    get<QPushButton>("BitBtn7")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("保存成功！"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("价格方式"), {}), QStringLiteral("削去"));

    shop.prompt.clear();
    // A non-administrator gets a single refusal, with no confirmations asked.
    shop.session.logIn(QStringLiteral("0002"), QString());
    get<QPushButton>("BitBtn7")->click();
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"));
}

TEST_F(DeskFixture, SwitchingThePreviewOffHidesTheButtonAndMovesTheDate) {
    desk->show();
    // Cancelling the question keeps preview on and the button visible.
    shop.prompt.answerCancel();
    get<QPushButton>("BitBtn14")->click();
    EXPECT_TRUE(get<QPushButton>("BitBtn14")->isVisible());
    shop.prompt.answerOk();
    get<QPushButton>("BitBtn14")->click();
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("打印预览关闭成功！"));
    EXPECT_EQ(shop.settings->text(QStringLiteral("预览"), {}), QStringLiteral("否"));
    EXPECT_FALSE(get<QPushButton>("BitBtn14")->isVisible());
    EXPECT_EQ(get<QGroupBox>("GroupBox18")->height(), 77);
}

TEST_F(DeskFixture, TheTagHelpShowsItsNineteenLines) {
    const QStringList lines = Tpaihaoshuoming::lines();
    ASSERT_EQ(lines.size(), 19);
    // Blank lines separate the paragraphs; each line after a blank is indented by exactly two
    // spaces.
    for (int i : {0, 2, 4, 9, 15, 17}) EXPECT_TRUE(lines[i].isEmpty()) << i;
    for (int i : {1, 3, 5, 10, 16, 18})
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("  ")) && !lines[i].at(2).isSpace()) << i;
    EXPECT_EQ(lines[8], QStringLiteral("具体操作请仔细看第三条。"));
    desk->show();
    ModalScript script;
    script.then(QStringLiteral("paihaoshuoming"), [&lines](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("本软件关于牌号使用的说明"));
        // The dialog shows the same lines joined by newlines.
        EXPECT_EQ(d.findChild<QPlainTextEdit*>()->toPlainText(), lines.join(QLatin1Char('\n')));
        d.reject();
    });
    get<QPushButton>("SpeedButton2")->click();
}

// A member stored without a discount, NULL or blank, shows an empty discount box, and
// the line added next is priced at "10", not at 0.
TEST_F(DeskFixture, AMemberWithoutADiscountShowsABlankBoxAndALineTakesTen) {
    shop.write(QStringLiteral(
        "INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"卡内金额\", \"折扣\") "
        "VALUES ('B001', '李四', 100, NULL), ('B002', '王五', 100, '')"));
    setPopups(false, false, false, false, false);
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    auto* discount = get<QComboBox>("ComboBox2");
    int line = 0;
    // Each member has no usable discount, NULL or blank; each line must still be priced at
    // discount 10, and the box then shows 10.
    for (const auto& [card, name] : {std::pair{"B001", "李四"}, std::pair{"B002", "王五"}}) {
        SCOPED_TRACE(card);
        edit("Edit1")->clear();
        QTest::keyClicks(edit("Edit1"), QString::fromLatin1(card));
        enter(edit("Edit1"));
        ASSERT_EQ(edit("Edit2")->text(), QString::fromUtf8(name));
        EXPECT_EQ(discount->currentText(), QString());

        QTest::keyClicks(edit("Edit12"), QStringLiteral("25"));
        enter(get<QSpinBox>("AdvSpinEdit1"));
        // Discount 10 leaves the typed 25 unchanged in the line's total.
        EXPECT_EQ(cell(line, 6), QStringLiteral("10"));
        EXPECT_EQ(cell(line, 9), QStringLiteral("25"));
        EXPECT_EQ(discount->currentText(), QStringLiteral("10"));
        ++line;
    }
    // The quick-price buttons add their lines the same way.
    edit("Edit1")->clear();
    QTest::keyClicks(edit("Edit1"), QStringLiteral("B001"));
    enter(edit("Edit1"));
    // The quick button's 30 is also taken at 10, so the total is 25 + 25 + 30 = 80.
    get<QPushButton>("BitBtn15")->click();
    EXPECT_EQ(cell(line, 9), QStringLiteral("30"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("80"));
}

// 合计积分 follows the lines: once the last line with points is deleted it shows 0.
TEST_F(DeskFixture, DeletingEveryLineWithPointsShowsZeroPoints) {
    // A ratio of 10 with mode 1 gives one point per 10 paid after the discount.
    shop.write(QStringLiteral("UPDATE \"会员参数\" SET \"积分比例\" = 10, \"方式\" = 1"));
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
    shop.settings->setText(QStringLiteral("常用价格2"), QStringLiteral("25"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    edit("Edit1")->setText(QStringLiteral("A001"));
    enter(edit("Edit1"));
    get<QPushButton>("BitBtn15")->click();  // 10 at 8折: 0.8 points
    get<QPushButton>("BitBtn16")->click();  // 25 at 8折: 2 points
    // 0.8 + 2 points = 2.8.
    ASSERT_EQ(edit("Edit30")->text(), QStringLiteral("2.8"));

    auto* grid = get<QTableView>("AdvStringGrid1");
    // Row 0 is deleted twice: first the 10 line, leaving 2 points, then the 25 line, leaving 0.
    for (const char* left : {"2", "0"}) {
        grid->setCurrentIndex(grid->model()->index(0, 2));
        shop.prompt.answerOk();
        get<QPushButton>("BitBtn4")->click();
        EXPECT_EQ(edit("Edit30")->text(), QString::fromLatin1(left));
    }
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("0"));
}

// The desk's member search left on a long list, the desk then hidden as 退出 hides it:
// no read stays open, so another program's checkpoint folds in the whole log; shown
// again, the list goes on within the rows its search matched.
TEST_F(DeskFixture, ALongMemberSearchLeftOnTheHiddenDeskHoldsNoRead) {
    // kStep + 50 matching members mean the search fetches only the first step, so fewer than all
    // rows are loaded.
    const int many = BoundQueryModel::kStep + 50;
    for (int i = 0; i < many; ++i)
        shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                                  "\"联系电话\") VALUES (?, '李四', ?)"),
                   {QStringLiteral("B%1").arg(i),
                    QStringLiteral("1389999%1").arg(i, 4, 10, QLatin1Char('0'))});
    desk->show();
    edit("Edit8")->setText(QStringLiteral("138"));
    auto* members = get<QTableView>("DBGridEh5");
    ASSERT_LT(members->model()->rowCount(), many + 1);
    // The desk is hidden while its list still has unfetched rows.
    desk->hide();
    shop.write(
        QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"联系电话\") VALUES "
                       "('LATE', '13800000000')"));
    // Twenty writes add frames to the write-ahead log for the checkpoint to fold in.
    for (int i = 0; i < 20; ++i)
        shop.write(
            QStringLiteral("UPDATE \"会员信息\" SET \"卡内金额\" = ? WHERE \"会员卡号\" = 'A001'"),
            {i});

    // A separate SQLite connection stands in for the other program's checkpoint.
    sqlite3* outside = nullptr;
    ASSERT_EQ(sqlite3_open_v2(shop.db().fileName().toUtf8().constData(), &outside,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(outside, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr),
        SQLITE_OK);
    int frames = -1;
    int copied = -1;
    // A passive checkpoint copies only frames no reader still needs, so copied equal to frames
    // shows the hidden desk holds no read.
    EXPECT_EQ(
        sqlite3_wal_checkpoint_v2(outside, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied),
        SQLITE_OK);
    sqlite3_close(outside);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(copied, frames);

    desk->show();
    // Ctrl+End fetches the rest. The count stays at the members plus A001, and LATE, inserted
    // after the search, is not added.
    QTest::keyClick(members, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(members->model()->rowCount(), many + 1);  // the late member never joins
}

TEST_F(DeskFixture, TheSearchesPickAMemberAndAWalkIn) {
    desk->show();
    edit("Edit8")->setText(QStringLiteral("138"));
    ASSERT_TRUE(get<QGroupBox>("GroupBox5")->isVisible());
    auto* members = get<QTableView>("DBGridEh5");
    // In the base shop only A001 has a phone containing 138.
    ASSERT_EQ(members->model()->rowCount(), 1);
    members->setFocus();
    // Return on the result picks the member, fills card and name, hides the results and moves on
    // to the service field.
    QTest::keyClick(members, Qt::Key_Return);
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("A001"));
    EXPECT_EQ(edit("Edit2")->text(), QStringLiteral("张三"));
    EXPECT_FALSE(get<QGroupBox>("GroupBox5")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));
}

}  // namespace

namespace {

TEST_F(DeskFixture, TypingInACellRecomputesTheLineAsItIsTyped) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("30"));

    auto* grid = get<QTableView>("AdvStringGrid1");
    // Column 7 is the discounted price of the single 30 line.
    grid->setCurrentIndex(grid->model()->index(0, 7));
    grid->edit(grid->currentIndex());
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2a5"));  // the letter is dropped
    EXPECT_EQ(editor->text(), QStringLiteral("25"));
    // Typing 25 against a price of 30 sets the discount to 25 / 30 × 10 ≈ 8.3 at once.
    EXPECT_EQ(cell(0, 6), QStringLiteral("8.3"));
    EXPECT_EQ(cell(0, 9), QStringLiteral("25"));
    EXPECT_EQ(edit("Edit4")->text(), QStringLiteral("25"));
    // Backspace recomputes again while the editor is still open: the total becomes 2.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(cell(0, 9), QStringLiteral("2"));
}

TEST_F(DeskFixture, ACellIsTypedAsAPersonTypesIt) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    get<QPushButton>("BitBtn15")->click();
    auto* grid = get<QTableView>("AdvStringGrid1");
    const auto press = [this](Qt::Key key) { QTest::keyClick(desk->windowHandle(), key); };
    const auto type = [this](const char* keys) {
        for (const char* key = keys; *key; ++key) QTest::keyClick(desk->windowHandle(), *key);
    };
    const auto editor = [grid] { return grid->indexWidget(grid->currentIndex()); };

    // The first key opens the 折后价 editor over the old price; Enter there is dropped.
    grid->setCurrentIndex(grid->model()->index(0, 7));
    grid->setFocus();
    // The first typed key opens an editor that replaces the old 30 instead of appending to it.
    type("25");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(cell(0, 9), QStringLiteral("25"));
    // Enter is dropped in this numeric editor, so the editor stays open.
    press(Qt::Key_Return);
    ASSERT_NE(editor(), nullptr);
    // Keys that type nothing still edit: Delete, with the DEL character a keyboard
    // sends as its text, takes the character after the cursor.
    press(Qt::Key_Left);
    QTest::sendKeyEvent(QTest::Click, desk->windowHandle(), Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    EXPECT_EQ(cell(0, 9), QStringLiteral("2"));

    // A click onto another cell keeps what was typed; Enter in a text cell takes it.
    const QRect tagCell = grid->visualRect(grid->model()->index(0, 12));
    // Clicking another cell commits the 2 in column 7 and closes its editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, tagCell.center());
    EXPECT_EQ(grid->currentIndex().column(), 12);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(0, 7), QStringLiteral("2"));
    type("T9");
    // In the text cell, Enter commits T9 and closes the editor, and the cursor stays in column 12.
    press(Qt::Key_Return);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(0, 12), QStringLiteral("T9"));
    EXPECT_EQ(grid->currentIndex().column(), 12);
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
}

// A scanner's code typed a few milliseconds a key, the event loop running between the
// keys, into a text cell just clicked (onto it from another cell, or on the cursor's
// own cell again): every character lands in that cell, twenty times.
TEST_F(DeskFixture, AScannedCodeKeepsEveryCharacterInTheCellClicked) {
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("30"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    get<QPushButton>("BitBtn15")->click();
    auto* grid = get<QTableView>("AdvStringGrid1");
    const auto click = [grid](int column) {
        const QRect at = grid->visualRect(grid->model()->index(0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at.center());
    };
    const auto scan = [this](const char* code, int msPerKey) {
        for (const char* key = code; *key; ++key)
            QTest::keyClick(desk->windowHandle(), *key, Qt::NoModifier, msPerKey);
        QTest::keyClick(desk->windowHandle(), Qt::Key_Return, Qt::NoModifier, msPerKey);
    };
    // Ten tries each at 10 and at 60 ms per key, since a lost character can depend on timing.
    for (const int msPerKey : {10, 60}) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            SCOPED_TRACE(testing::Message() << msPerKey << " ms a key, try " << attempt);
            click(ReceivingLines::Remarks);
            scan("6901234567892", msPerKey);
            EXPECT_EQ(cell(0, ReceivingLines::Remarks), QStringLiteral("6901234567892"));
            click(ReceivingLines::Tag);
            // The two clicks on the Tag cell are separated by a short wait.
            QTest::qWait(20);
            click(ReceivingLines::Tag);  // the cursor's own cell again
            scan("T6901234567885", msPerKey);
            EXPECT_EQ(cell(0, ReceivingLines::Tag), QStringLiteral("T6901234567885"));
            // After the scanner's Return the cursor is still in the Tag column.
            EXPECT_EQ(grid->currentIndex().column(), ReceivingLines::Tag);
        }
    }
    EXPECT_TRUE(shop.prompt.texts().isEmpty());
}

TEST_F(DeskFixture, ASecondShowEmptiesTheLinesAndFreesTheirTags) {
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    edit("Edit14")->setText(QStringLiteral("T1"));
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 12), QStringLiteral("T1"));
    // Closing only hides the desk; the next show clears the lines.
    desk->close();
    EXPECT_EQ(cell(0, 12), QStringLiteral("T1"));  // hidden, not freed: the lines stay
    // On the second show, T1 is released in the pool, the total is emptied and the customer choice
    // goes back to its first option.
    desk->show();
    EXPECT_EQ(cell(0, 12), QString());
    EXPECT_EQ(edit("Edit4")->text(), QString());
    EXPECT_EQ(shop.db()
                  .scalar(QStringLiteral("SELECT \"状态1\" FROM \"鞋牌\" WHERE \"鞋牌\" = 'T1'"))
                  .toInt(),
              0);
    EXPECT_EQ(get<RadioGroup>("RzRadioGroup1")->itemIndex(), 0);
}

TEST_F(DeskFixture, ASearchTextStaysWhenTheDeskComesBackAndGoesWhenTheFieldIsEntered) {
    desk->show();
    QApplication::setActiveWindow(desk);
    ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
    auto* search = edit("Edit8");
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("138"));
    QWidget elsewhere;  // a message box or another window
    elsewhere.show();
    // Switching to another window and back keeps both the focus and the typed search text.
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(desk);
    ASSERT_EQ(focused(), QStringLiteral("Edit8"));
    EXPECT_EQ(search->text(), QStringLiteral("138"));
    edit("Edit16")->setFocus();
    // Entering the field again from another field clears the old search.
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(search->text(), QString());
}

TEST_F(DeskFixture, TheWalkInSearchPicksANameAndPhoneFoundAsTyped) {
    const QString line =
        QStringLiteral("INSERT INTO \"收衣明细\" (\"顾客姓名\", \"联系电话\") VALUES (?, ?)");
    // The apostrophe in O'Brien checks that the search matches a quote as typed: "'" finds only
    // that row.
    shop.write(line, {QStringLiteral("O'Brien"), QStringLiteral("139")});
    shop.write(line, {QStringLiteral("王五"), QStringLiteral("137")});
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_FALSE(get<QGroupBox>("GroupBox4")->isVisible());
    edit("Edit19")->setText(QStringLiteral("'"));
    ASSERT_TRUE(get<QGroupBox>("GroupBox20")->isVisible());
    auto* walkIns = get<QTableView>("DBGridEh1");
    ASSERT_EQ(walkIns->model()->rowCount(), 1);
    // Enter in the search field moves the focus into the results; Return there picks the row.
    enter(edit("Edit19"));
    EXPECT_EQ(focused(), QStringLiteral("DBGridEh1"));
    QTest::keyClick(walkIns, Qt::Key_Return);
    EXPECT_EQ(edit("Edit7")->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(edit("Edit9")->text(), QStringLiteral("139"));
    EXPECT_FALSE(get<QGroupBox>("GroupBox20")->isVisible());
    EXPECT_EQ(focused(), QStringLiteral("Edit16"));
}

}  // namespace

namespace {

// The return desk's tag change shows the tag picker without a way back into the pickers
// that fill the receiving desk: a line half entered there stays as it was.
TEST_F(DeskFixture, TheReturnDesksTagPickerLeavesTheReceivingDeskAlone) {
    // Row 1 is open on T1, so the return desk has an item whose tag can be changed.
    shop.write(QStringLiteral(
        "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"衣架\", \"取走\", \"撤单标志\", "
        "\"备注2\") VALUES (1, 1, 'T1', 0, '否', '未转出')"));
    desk->show();
    edit("Edit16")->setText(QStringLiteral("干洗"));
    edit("Edit10")->setText(QStringLiteral("西装"));
    edit("Edit12")->setText(QStringLiteral("25"));
    ModalScript script;
    script.then(QStringLiteral("xuanxiepai"), [](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
        pick(QStringLiteral("T3"))(d);
    });
    // Called from the return side, the picker hides BitBtn1, so it cannot lead into the desk's
    // pickers.
    const TagChange::Result changed = ReturnListCommands::chooseTag(
        *shop.context, catalog, TagChange::Row{QStringLiteral("1"), QStringLiteral("T1")});
    EXPECT_TRUE(changed.outcome.done());
    EXPECT_EQ(changed.tag, QStringLiteral("T3"));
    EXPECT_EQ(edit("Edit16")->text(), QStringLiteral("干洗"));
    EXPECT_EQ(edit("Edit10")->text(), QStringLiteral("西装"));
    EXPECT_EQ(edit("Edit12")->text(), QStringLiteral("25"));
    // The half-entered line stays as typed, and Edit14 receives nothing from the return desk's
    // pick.
    EXPECT_EQ(edit("Edit14")->text(), QString());

    // Opened from the desk, the tag picker leads back through the desk's pickers.
    script.then(QStringLiteral("xuanxiepai"), [](QDialog& d) {
        EXPECT_TRUE(d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->isVisible());
        d.reject();
    });
    // Opened from Edit14, the picker shows BitBtn1; script.seen counts both openings.
    doubleClick(edit("Edit14"));
    EXPECT_EQ(script.seen.size(), 2);
}

TEST_F(DeskFixture, SaveEmptiesTheDeskAndReprintPrintsTheStoredOrder) {
    CapturePrintBackend capture;
    shop.context->print = &capture;
    shop.settings->setText(QStringLiteral("常用价格1"), QStringLiteral("10"));
    shop.settings->setText(QStringLiteral("预览"), QStringLiteral("否"));
    ASSERT_TRUE(shop.settings->save());
    desk->show();
    get<RadioGroup>("RzRadioGroup1")->findChildren<QRadioButton*>().at(1)->click();
    edit("Edit7")->setText(QStringLiteral("李四"));
    edit("Edit14")->setText(QStringLiteral("T1"));
    get<QPushButton>("BitBtn15")->click();
    ASSERT_EQ(cell(0, 9), QStringLiteral("10"));

    // The save is confirmed and the print question is declined.
    shop.dialogs.answer(true);
    shop.prompt.answerCancel();
    // The print question comes over the emptied desk, the order's numbers still shown.
    bool asked = false;
    // whenShown runs at the 询问 prompt to check that the lines and the customer are already cleared
    // while Label8 still shows order 1.
    shop.prompt.whenShown = [&](const ScriptedPrompt::Shown& box) {
        if (box.caption != QStringLiteral("询问")) return;
        asked = true;
        EXPECT_EQ(cell(0, 9), QString());
        EXPECT_EQ(edit("Edit7")->text(), QString());
        EXPECT_EQ(get<QLabel>("Label8")->text(), QStringLiteral("1"));
    };
    get<QPushButton>("BitBtn1")->click();
    shop.prompt.whenShown = nullptr;
    EXPECT_TRUE(asked);
    // The change dialog is shown once, with the order's 10.
    EXPECT_EQ(shop.dialogs.changeShown, QStringList{QStringLiteral("10")});
    EXPECT_EQ(shop.count(QStringLiteral("收衣明细")), 1);
    EXPECT_EQ(cell(0, 9), QString());
    EXPECT_EQ(edit("Edit7")->text(), QString());
    // Label8 moves on to 2 and the focus goes to the walk-in name.
    EXPECT_EQ(get<QLabel>("Label8")->text(), QStringLiteral("2"));
    EXPECT_EQ(focused(), QStringLiteral("Edit7"));
    // The clipboard receives a summary that starts with the saved order's number.
    EXPECT_TRUE(shop.desktop.clipboard.startsWith(QStringLiteral("单号:1，")));

    // A reprint of the stored order asks for a copy count; 1 copy gives one print job.
    shop.prompt.answerInput(QStringLiteral("1"));
    get<QPushButton>("BitBtn5")->click();
    EXPECT_EQ(capture.jobs.size(), 1);
}

}  // namespace
