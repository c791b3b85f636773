/*
 * Tests of the main window's frame: the title, centre label, picture, marquee and colours taken
 * from the settings, and their reapplication after a save. It also covers the visibility of the
 * factory item, the F-key menus, the centering of the label on resize, the first-run reminder,
 * login through a replaceable login form, the close question with the backup that follows,
 * terminate, and the defaults of the backup file dialogs. StubLogin stands in for the login form
 * through the fixture's loginForm factory. HideLog writes into the same log as the form stubs, so
 * the order of hiding and the backup command can be compared.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "mainwindowfixture.h"
#include "platform/ui/marqueelabel.h"
#include "shell/frame/mainfiledialogs.h"

namespace {

const QColor kDarkBlue(0x0C, 0x05, 0x7A);  // 7996684 as a Windows colour number
// The centre label's colour when no setting overrides it.
const QColor kGreen(0, 0x80, 0);           // 32768

// Returns null if the main window has no QLabel with that object name.
QLabel* label(TMAIN& main, const char* name) { return main.findChild<QLabel*>(name); }

// A login stand-in: logs the operator in (or quits) as soon as it is shown.
class StubLogin : public QDialog {
  public:
    // session_ refers to the fixture's session, so a login made here is the one the main window
    // later applies.
    StubLogin(Session& session, bool accepts, QWidget* parent)
        : QDialog(parent), session_(session), accepts_(accepts) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // Deferring with a zero timer lets the dialog finish showing and its modal loop start
        // before it closes itself.
        QTimer::singleShot(0, this, [this] {
            // On rejection the session is left untouched and the dialog returns as rejected.
            if (!accepts_) return reject();
            session_.logIn(QStringLiteral("0007"), QString());
            // Only right 15 is granted, which the accepted-login test relies on: N17 becomes
            // enabled while N14 stays disabled.
            session_.setRight(15, true);
            accept();
        });
    }

  private:
    Session& session_;
    bool accepts_;
};

}  // namespace

// With nothing in the settings, the built-in name, the green centre text, the dark blue tool text,
// the visible factory entries and the shipped picture are all shown, and the marquee and status
// pane are empty.
TEST_F(MainWindowTest, WithoutSettingsTheDefaultsShow) {
    build();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("禾悦洗衣(皮具美容)店管理系统V10.0"));
    QLabel* centre = label(*main, "Label1");
    EXPECT_EQ(centre->text(), QStringLiteral("禾悦洗衣(皮具美容)店管理系统"));
    EXPECT_FALSE(centre->isHidden());
    EXPECT_EQ(centre->palette().color(QPalette::WindowText), kGreen);
    EXPECT_EQ(button("RzToolButton4")->palette().color(QPalette::ButtonText), kDarkBlue);
    EXPECT_TRUE(action("N74")->isVisible());
    EXPECT_FALSE(button("RzToolButton7")->isHidden());
    EXPECT_FALSE(label(*main, "Image1")->isHidden());  // the shipped 001.jpg
    EXPECT_TRUE(main->findChild<MarqueeLabel*>("RzMarqueeStatus1")->text().isEmpty());
    EXPECT_TRUE(label(*main, "RzStatusPane1")->text().isEmpty());
}

// The shop name replaces the default name in the title and centre label. "否" hides the centre
// label and the factory entries, and 255 turns the tool text red. A colour that is not a number
// leaves the default palette, and a missing background file hides the picture.
TEST_F(MainWindowTest, SettingsChangeCaptionLabelPictureColoursAndFactorySwitch) {
    ProgramSettings& ini = *shop.settings;
    ini.setText("店铺名称", "洁净洗衣");
    ini.setText("广告语", "欢迎光临");
    ini.setText("显示中部文字", "否");
    ini.setText("启用送工厂", "否");
    ini.setText("工具文字颜色", "255");   // red
    ini.setText("中部文字颜色", "蓝色");  // not a number: ignored
    ini.setText("背景", shop.dir.filePath("missing.jpg"));
    build();

    EXPECT_EQ(main->windowTitle(), QStringLiteral("洁净洗衣管理系统V10.0"));
    QLabel* centre = label(*main, "Label1");
    EXPECT_EQ(centre->text(), QStringLiteral("洁净洗衣管理系统"));
    EXPECT_TRUE(centre->isHidden());
    EXPECT_EQ(button("RzToolButton4")->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(centre->palette().color(QPalette::WindowText),
              QLabel().palette().color(QPalette::WindowText));
    EXPECT_TRUE(label(*main, "Image1")->isHidden());
    EXPECT_EQ(main->findChild<MarqueeLabel*>("RzMarqueeStatus1")->text(),
              QStringLiteral("欢迎光临"));

    // The factory item and button stay invisible even with the right, and pressing the
    // item through another entry is still governed by the right only.
    main->applyRights(shop.session);
    // With the factory switch off, applying the rights does not make the factory item or button
    // visible.
    EXPECT_FALSE(action("N74")->isVisible());
    EXPECT_TRUE(button("RzToolButton7")->isHidden());

    // Switched on again by the settings dialog: visible, and enabled by the right.
    ini.setText("启用送工厂", "是");
    // applyAppearance reads the settings again without rebuilding the window, so the factory
    // entries reappear and take their enabled state from the rights already applied.
    main->applyAppearance();
    EXPECT_TRUE(action("N74")->isVisible());
    EXPECT_TRUE(action("N74")->isEnabled());
    EXPECT_FALSE(button("RzToolButton7")->isHidden());
}

// Texts are trimmed, and a background of blanks only falls back to the shipped picture. An empty
// centre colour leaves both the colour and the visibility of the centre label as they were, even
// though the visibility setting asks to hide it. Once the colour is valid (255), the hiding and
// the red colour both take effect.
TEST_F(MainWindowTest, AfterASaveTextsShowTrimmedAndABadCentreColourKeepsTheLabel) {
    build();
    QLabel* centre = label(*main, "Label1");
    ProgramSettings& ini = *shop.settings;
    ini.setText("店铺名称", " 洁净洗衣 ");
    ini.setText("广告语", " 欢迎光临 ");
    ini.setText("背景", "   ");  // blanks only: the shipped picture
    ini.setText("中部文字颜色", "");
    ini.setText("显示中部文字", "否");
    main->applyAppearance();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("洁净洗衣管理系统V10.0"));
    EXPECT_EQ(centre->text(), QStringLiteral("洁净洗衣管理系统"));
    EXPECT_EQ(main->findChild<MarqueeLabel*>("RzMarqueeStatus1")->text(),
              QStringLiteral("欢迎光临"));
    EXPECT_FALSE(label(*main, "Image1")->isHidden());
    EXPECT_FALSE(centre->isHidden());  // colour and visibility as they were
    EXPECT_EQ(centre->palette().color(QPalette::WindowText), kGreen);

    ini.setText("中部文字颜色", "255");
    main->applyAppearance();
    EXPECT_TRUE(centre->isHidden());
    EXPECT_EQ(centre->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// Right 15 alone does not include the factory right, so with the switch at its default the item is
// visible but disabled, and so is its tool button.
TEST_F(MainWindowTest, FactoryItemVisibleButDisabledWithoutItsRight) {
    build();
    logInAs("0002", {15});
    main->applyRights(shop.session);
    EXPECT_TRUE(action("N74")->isVisible());
    EXPECT_FALSE(action("N74")->isEnabled());
    EXPECT_FALSE(button("RzToolButton7")->isEnabled());
}

TEST_F(MainWindowTest, ShortCutKeysDropTheTopMenusDown) {
    shop.settings->setText("店铺名称", "洁净洗衣");
    buildLoggedIn();
    main->show();
    QApplication::setActiveWindow(main.get());
    // Key clicks reach the menus only once the window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QTest::keyClick(main.get(), Qt::Key_F3);
    QTRY_VERIFY(action("N16")->menu()->isVisible());
    action("N16")->menu()->close();
    main->hide();
}

TEST_F(MainWindowTest, TopMenusShowTheirKeysWhichDropThemDown) {
    shop.settings->setText("店铺名称", "洁净洗衣");
    buildLoggedIn();
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QStringList titles;
    for (QAction* top : main->menuBar()->actions()) titles << top->text();
    EXPECT_EQ(titles, (QStringList{"系统设置(F1)", "会员管理(F2)", "基本业务(F3)", "商品管理",
                                   "统计报表(F4)", "系统帮助"}));
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_F1, "N1"}, {Qt::Key_F2, "N9"}, {Qt::Key_F3, "N16"}, {Qt::Key_F4, "N19"}};
    for (const auto& [key, component] : keys) {
        QTest::keyClick(main.get(), key);
        QTRY_VERIFY2(action(component)->menu()->isVisible(), component);
        action(component)->menu()->close();
        QTRY_VERIFY(!action(component)->menu()->isVisible());
    }
    main->hide();
}

// After every resize the label sits at x = (width − label width) / 2 and y = (height − 2 × label
// height) / 2; for example, a 1000-wide window and a 400-wide label give x = 300. The third size
// is narrower than the label, so x becomes negative, and nothing clamps it.
TEST_F(MainWindowTest, CentreLabelIsCentredOnEveryResize) {
    build();
    QLabel* centre = label(*main, "Label1");
    for (const QSize size : {QSize(1000, 700), QSize(801, 599), QSize(centre->width() / 2, 400)}) {
        main->resize(size);
        QResizeEvent resize(size, size);
        QCoreApplication::sendEvent(main.get(), &resize);
        EXPECT_EQ(centre->x(), (main->width() - centre->width()) / 2);
        EXPECT_EQ(centre->y(), (main->height() - 2 * centre->height()) / 2);
    }
    EXPECT_LT(main->width(), centre->width());
    EXPECT_LT(centre->x(), 0);
}

// Without a shop name, showing the window brings up one information prompt and then the ticket
// settings dialog as a modal. The five-second wait allows for this happening after show returns.
TEST_F(MainWindowTest, FirstRunReminderOpensTheTicketSettings) {
    buildLoggedIn();
    main->show();
    QTRY_VERIFY_WITH_TIMEOUT(!log.isEmpty(), 5000);
    EXPECT_EQ(log, QStringList{"modal:Tdayinshezhi"});
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Information);
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("请设置您的店铺名称、选择自己喜欢的背景图片、设置滚动字幕和设置小票打"
                             "印功能以及拍照功能！"));
    main->hide();
}

TEST_F(MainWindowTest, NoReminderOnceTheShopHasItsName) {
    shop.settings->setText("店铺名称", "洁净洗衣");
    shop.settings->setText("显示中部文字", "否");
    buildLoggedIn();
    main->show();
    // Waits long enough for a delayed reminder to have appeared if it were going to.
    QTest::qWait(1300);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    main->hide();
}

// logInAs with an empty operator leaves no one logged in, so showing the window runs the stub
// login. After it accepts, the status pane names operator 0007 and the operator's single right has
// been applied.
TEST_F(MainWindowTest, AnAcceptedLoginAppliesTheOperatorsRights) {
    loginForm = [this](Context&, QWidget* owner) -> QWidget* {
        return new StubLogin(shop.session, true, owner);
    };
    shop.settings->setText("店铺名称", "洁净洗衣");
    logInAs("", {});
    build();
    main->show();
    QTRY_COMPARE_WITH_TIMEOUT(label(*main, "RzStatusPane1")->text(),
                              QStringLiteral("当前操作人员为:0007"), 5000);
    EXPECT_TRUE(action("N17")->isEnabled());
    EXPECT_FALSE(action("N14")->isEnabled());
    main->hide();
}

// A rejected login closes the main window without asking the exit question or logging the backup
// command.
TEST_F(MainWindowTest, QuittingTheLoginEndsWithoutQuestionOrBackup) {
    loginForm = [this](Context&, QWidget* owner) -> QWidget* {
        return new StubLogin(shop.session, false, owner);
    };
    build();
    main->show();
    QTRY_VERIFY_WITH_TIMEOUT(!main->isVisible(), 5000);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MainWindowTest, CloseAsksFirstAndCancelKeepsEverything) {
    buildLoggedIn();
    main->pressItem("N14");
    shop.prompt.answerCancel();
    // Cancel makes close return false, and the open child and the log stay as they were.
    EXPECT_FALSE(main->close());
    EXPECT_EQ(childCount(), 1);
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("系统提示"));
    EXPECT_EQ(shop.prompt.shown[0].text, QStringLiteral("确实要退出本系统吗？"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Question);
    EXPECT_EQ(log, QStringList{"child:Txinhuiyuan"});

    // "退出系统" and the "退出" button ask the same question; OK takes the backup.
    shop.prompt.answerCancel();
    main->pressItem("RzToolButton3");
    shop.prompt.answerOk();
    main->pressItem("N8");
    // Two more prompts were asked, one answered Cancel and one OK, and only the OK produced the
    // backup command.
    EXPECT_EQ(shop.prompt.shown.size(), 3);
    EXPECT_EQ(log, (QStringList{"child:Txinhuiyuan", "command:closeBackup"}));
}

// Notes in the log when a widget is hidden.
class HideLog : public QObject {
  public:
    explicit HideLog(QStringList& log) : log_(log) {}
    // The event is only observed: the base result is returned, so the hide still reaches the
    // window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) log_.append(QStringLiteral("hidden"));
        return QObject::eventFilter(watched, event);
    }

  private:
    QStringList& log_;
};

// With OK answered, the window is hidden before the backup command runs, so the backup happens
// after the window is gone.
TEST_F(MainWindowTest, TheWindowGoesBeforeTheBackupAtClose) {
    buildLoggedIn();
    main->show();
    HideLog hides(log);
    main->installEventFilter(&hides);
    shop.prompt.answerOk();
    EXPECT_TRUE(main->close());
    EXPECT_EQ(log, (QStringList{"hidden", "command:closeBackup"}));
    main->removeEventFilter(&hides);
}

// terminate hides the window without asking the exit question and without running the backup
// command.
TEST_F(MainWindowTest, TerminateEndsWithoutQuestionOrBackup) {
    buildLoggedIn();
    main->show();
    main->terminate();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

// The save dialog proposes the given date as its file name, in year-month-day form with
// zero-padded month and day. It offers BAK files and all files, and the open dialog uses the same
// filters.
TEST(MainFileDialogs, BackupDialogsOfferBakFilesAndTheDaysName) {
    const Prompt::FileDialog save = MainFileDialogs::saveDialog(QDate(2026, 3, 5));
    EXPECT_EQ(save.fileName, QStringLiteral("2026-03-05"));
    EXPECT_EQ(save.filters, (QStringList{"BAK文件 (*.BAK)", "所有文件 (*.*)"}));
    EXPECT_EQ(MainFileDialogs::openDialog().filters, save.filters);
}
