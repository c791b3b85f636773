/*
 * Runs ShopProgram::start against a temporary shop and checks the outcome in several cases: a file
 * that is not a shop database, a file where the photo folder should be, the creation order of
 * long-lived forms, a full administrator login through the real forms, Qt's Chinese button texts,
 * the program icon, and the parameter dialogs reached through the context. Modal dialogs are
 * answered from a 10 ms QTimer that acts on the active modal widget, because each exec blocks the
 * test's own code until the dialog closes.
 */
#include "app/startup.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest/QTest>
#include <cerrno>
#include <cstring>
#include <functional>

#include "app/applicationsetup.h"
#include "app/shopprogram.h"
#include "shell/common/parameterdialogs.h"
#include "support/tempshop.h"

namespace {

// The main window is recognised by its object name MAIN among all existing widgets, not by its
// type.
bool anyMainWindow() {
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("MAIN")) return true;
    return false;
}

}  // namespace

TEST(Startup, AFileThatIsNoShopDatabaseStopsBeforeAnyForm) {
    TempShop shop(false);
    ASSERT_TRUE(shop.paths.ensureFolders());
    // Any bytes that are not a shop database will do; they are read back at the end to show the
    // start left the file unchanged.
    const QByteArray garbage("this is not a database, only some bytes");
    {
        QFile file(shop.paths.databaseFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    bool registered = false;
    // The registration callback only records that it ran; it must not run once the database has
    // been rejected.
    const auto program = ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop,
                                            [&](FormCatalog&) { registered = true; });

    EXPECT_EQ(program, nullptr);
    EXPECT_FALSE(registered);
    EXPECT_FALSE(anyMainWindow());
    // Exactly one prompt is expected, with the error caption, message and icon.
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(shop.prompt.shown[0].text,
              QStringLiteral("无法连接到指定的数据库！请重试！\n不是本软件的数据库文件！"));
    EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    QFile file(shop.paths.databaseFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

// Only taking photos needs the photo folder: a file in its place does not stop the start.
TEST(Startup, APhotoEntryThatIsAFileDoesNotStopTheStart) {
    TempShop shop(false);
    {
        QFile file(shop.paths.photoFolder());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    // An empty registration callback registers no forms, and the start must still succeed.
    const auto program = ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop, {});
    EXPECT_NE(program, nullptr);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    EXPECT_TRUE(QFileInfo(shop.paths.photoFolder()).isFile());
}

TEST(Startup, LongLivedFormsComeAfterTheMainWindowInTheirOrder) {
    TempShop shop(false);
    QStringList created;
    const auto program = ShopProgram::start(
        shop.paths, shop.prompt, shop.clock, shop.desktop, [&](FormCatalog& catalog) {
            Startup::registerAllForms(catalog);
            // Probes before and after every real place; each notes whether the real
            // forms (the login at place 20 among them) exist yet.
            for (const auto& [order, name] :
                 {std::pair{1000000, "last"}, std::pair{-1, "first"}, std::pair{999999, "late"}})
                catalog.addLongLived(
                    order, name, [&created, &catalog, name](Context& context, QWidget* owner) {
                        // Each probe checks that the context already has a frame and that its
                        // owner is the main window, so long-lived forms are created after the main
                        // window.
                        EXPECT_NE(context.frame, nullptr);
                        EXPECT_EQ(owner->objectName(), QStringLiteral("MAIN"));
                        // instance returns null until the login form exists; the pointer is
                        // converted to a bool here.
                        const bool afterLogin = catalog.instance(QStringLiteral("loginform"));
                        created << QString::fromUtf8(name) + (afterLogin ? "+login" : "");
                        return new QWidget(owner, Qt::Window);
                    });
        });

    ASSERT_NE(program, nullptr);
    // The probes were added as last, first, late, but are expected in order of their numbers: -1
    // before the login at 20, then 999999 and 1000000 after it.
    EXPECT_EQ(created, (QStringList{"first", "late+login", "last+login"}));
    EXPECT_EQ(program->context().frame, &program->main());
    EXPECT_TRUE(program->catalog().hasClass("Tguanyu"));
    EXPECT_TRUE(QFile::exists(shop.paths.databaseFile()));
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

// The whole start with the real forms: the login comes up over the main window, the
// administrator logs in with the empty password, and the menus follow the rights.
TEST(Startup, TheAdministratorLogsInAndTheMenusOpen) {
    TempShop shop(false);
    shop.settings->setText(QStringLiteral("店铺名称"), QStringLiteral("阳光洗衣"));
    ASSERT_TRUE(shop.settings->save());
    const auto program = ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop,
                                            &Startup::registerAllForms);
    ASSERT_NE(program, nullptr);
    TMAIN& main = program->main();
    auto* receive = main.findChild<QAction*>(QStringLiteral("N17"));
    ASSERT_NE(receive, nullptr);
    // Before anyone logs in, the receive action N17 is disabled.
    EXPECT_FALSE(receive->isEnabled());

    bool sawLogin = false;
    QTimer answer;
    answer.setInterval(10);
    // The timer polls until a modal dialog is active and then stops. It presses button1, which
    // logs in with the empty password; if that button is missing it rejects the dialog so the test
    // cannot hang.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* login = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!login) return;
        answer.stop();
        sawLogin = login->objectName() == QLatin1String("loginform");
        auto* press = login->findChild<QPushButton*>(QStringLiteral("button1"));
        if (press)
            press->click();
        else
            login->reject();
    });
    answer.start();
    main.show();
    // Showing the main window brings up the login; events are processed for up to 5 seconds until
    // the session is logged in.
    QTRY_VERIFY_WITH_TIMEOUT(program->context().session.loggedIn(), 5000);
    EXPECT_TRUE(sawLogin);
    EXPECT_EQ(program->context().session.operatorCode(), QStringLiteral("0001"));
    // After the login, the rights enable N17 and the status pane names the operator.
    EXPECT_TRUE(receive->isEnabled());
    auto* pane = main.findChild<QLabel*>(QStringLiteral("RzStatusPane1"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), QStringLiteral("当前操作人员为:0001"));
}

TEST(Startup, QtsOwnButtonsReadInChinese) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The test is skipped when neither Qt translation file is present.
    if (!QFile::exists(folder + QStringLiteral("/qt_zh_CN.qm")) &&
        !QFile::exists(folder + QStringLiteral("/qtbase_zh_CN.qm")))
        GTEST_SKIP() << "Qt's Chinese translation is not installed in " << folder.toStdString()
                     << " (Debian package qt6-translations-l10n)";
    // The translator is installed on the application instance; it is removed and deleted at the
    // end so later tests see Qt's default texts.
    QTranslator* translator = ApplicationSetup::installQtChinese(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr);
    QMessageBox box(QMessageBox::Question, QStringLiteral("询问"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    QMessageBox yesNo(QMessageBox::Question, QStringLiteral("询问"), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No);
    // Yes and No keep their access keys: "是(&Y)", "否(&N)".
    EXPECT_TRUE(yesNo.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("是(")));
    EXPECT_TRUE(yesNo.button(QMessageBox::No)->text().startsWith(QStringLiteral("否(")));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

TEST(Startup, WindowsCarryTheProgramsIcon) {
    TempShop shop(false);
    // A new window must inherit the application icon, with the same cache key. A path of /nowhere
    // makes setProgramIcon return false, and the icon is reset to null afterwards so later tests
    // are not affected.
    ASSERT_TRUE(ApplicationSetup::setProgramIcon(shop.paths));
    QWidget window;
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_FALSE(ApplicationSetup::setProgramIcon(ShopPaths(shop.paths.shopFolder(), "/nowhere")));
    QApplication::setWindowIcon(QIcon());
}

namespace {

// Acts once on the next modal dialog to come up; `seen` names it.
void onNextModal(QTimer& timer, QString& seen, std::function<void(QDialog&)> act) {
    // act is copied into the slot, while timer and seen are held by reference, so both must
    // outlive the timer. Each caller below scopes one timer to one dialog call.
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&timer, &seen, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        timer.stop();
        seen = dialog->objectName();
        act(*dialog);
    });
    timer.start();
}

}  // namespace

// The services' dialogs are the long-lived forms: what the operator confirms comes
// back, a closed dialog answers nothing.
TEST(Startup, TheCardPaymentDialogsAnswerThroughTheContext) {
    TempShop shop(false);
    const auto program = ShopProgram::start(shop.paths, shop.prompt, shop.clock, shop.desktop,
                                            &Startup::registerAllForms);
    ASSERT_NE(program, nullptr);
    ParameterDialogs* dialogs = &program->context().dialogs;
    ASSERT_NE(dialogs, nullptr);

    QString seen;
    {
        QTimer timer;
        // The password is typed with surrounding spaces and is expected back as "ab", so the
        // dialog trims it.
        onNextModal(timer, seen, [](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral(" ab "));
            d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        });
        // cardPassword blocks inside the dialog's exec while the timer fills in and confirms the
        // dialog.
        const auto entry = dialogs->cardPassword();
        EXPECT_EQ(seen, "mima");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->password, "ab");
        EXPECT_FALSE(entry->setupRequested);
    }
    {
        QTimer timer;
        onNextModal(timer, seen, [](QDialog& d) { d.reject(); });
        // A rejected password dialog yields an empty result.
        EXPECT_FALSE(dialogs->cardPassword());
    }
    {
        QTimer timer;
        QString prefilled;
        onNextModal(timer, seen, [&prefilled](QDialog& d) {
            auto* edit = d.findChild<QLineEdit*>(QStringLiteral("Edit1"));
            // The text found on opening shows that the "70" passed to cashTopUp is prefilled in
            // the field.
            prefilled = edit->text();
            edit->setText(QStringLiteral("80"));
            d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        });
        EXPECT_EQ(dialogs->cashTopUp(QStringLiteral("70")), QStringLiteral("80"));
        EXPECT_EQ(seen, "buxianjin");
        EXPECT_EQ(prefilled, "70");
    }
    {
        QTimer timer;
        onNextModal(timer, seen, [](QDialog& d) { d.reject(); });
        EXPECT_FALSE(dialogs->cashTopUp(QStringLiteral("70")));
    }
    {
        QTimer timer;
        onNextModal(timer, seen, [](QDialog& d) { d.reject(); });
        // cardRules returns nothing, so only the name of the dialog it opened is checked.
        dialogs->cardRules();
        EXPECT_EQ(seen, "huiyuancanshu");
    }
    // None of the dialogs above raised a prompt.
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}
