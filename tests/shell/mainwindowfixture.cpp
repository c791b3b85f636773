/*
 * Builds the main window for each test over a fresh shop. The constructor fills the catalogue with
 * stub forms, long-lived forms and commands, passing `log` to each. `build()` makes a new `TMAIN`,
 * points the shop's context at it and creates the long-lived forms with it as owner.
 * `buildLoggedIn()` then applies the session's rights, so `logInAs` must run before it. The lookup
 * helpers search the built window, so they need `build()` first.
 */
#include "mainwindowfixture.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

MainWindowTest::MainWindowTest() {
    registerStubClasses(
        catalog,
        {"Tbeijing", "Tdayinshezhi", "Tshezhineirong", "Tchangyongcaozuo", "Ttanchushezhi",
         "Tyewuyuan", "Tleibie", "Tqiankuanjiezhang", "Tchichu", "Tpeijiankucun",
         "Tpeijianxiaoshou", "Tpeijianrukuchaxun", "Tpeijianxiaoshouchaxun", "Tyiji",
         "Tzhichubaobiao", "Tguanyu", "Tguaqi"},
        {"Txiugaimima", "Tcaozuorenyuan", "Tzhengli", "Txinhuiyuan", "Tchongzhi", "Tguashi",
         "Tkamimaxiugai", "Tzhaohuimima", "Tquyi", "Tbaobiao", "Tchongzhijilu", "Tshuakajilu",
         "Tdanlishi", "Tguashilishi", "Tyewuyilan", "Tchedanlishi"},
        log);
    registerStubLongLived(
        catalog,
        {"duanxin", "xiepai", "jifencanshu", "xinkafafang", "huiyuancanshu", "dangejifen",
         "songjifen", "duihuan", "shouyi", "zhuanchu", "huoyuetongji", "xiangxijilu"},
        log);
    registerStubCommands(catalog, {"N3", "N12", "N4", "closeBackup"}, log);
    // No login form unless a test sets one: the rights stay as each test sets them.
    catalog.addLongLived(20, QStringLiteral("loginform"), [this](Context& c, QWidget* owner) {
        return loginForm ? loginForm(c, owner) : nullptr;
    });
}

// Drops the window ahead of `log`, `loginForm`, `catalog` and `shop`, which it and its forms were
// built from.
MainWindowTest::~MainWindowTest() { main.reset(); }

void MainWindowTest::build() {
    // The old window goes before the new one is made, so a second `build()` never has two main
    // windows alive at once.
    main.reset();
    main = std::make_unique<TMAIN>(*shop.context, catalog);
    // Set before `createLongLived`, which receives the same context, so the long-lived forms are
    // made while the frame already points at this window.
    shop.context->frame = main.get();
    catalog.createLongLived(*shop.context, main.get());
}

void MainWindowTest::buildLoggedIn() {
    build();
    // Applies whatever session `logInAs` left; without that call it applies the session the shop
    // started with.
    main->applyRights(shop.session);
}

void MainWindowTest::logInAs(const QString& code, const QList<int>& rights) {
    // A fresh `Session` clears the rights of any earlier login, so only the listed rights end up
    // set; the password is always empty.
    shop.session = Session();
    shop.session.logIn(code, QString());
    for (int right : rights) shop.session.setRight(right, true);
}

QAction* MainWindowTest::action(const QString& component) const {
    // `findChild` searches every descendant by object name and gives null when none matches, which
    // tests can assert on.
    return main->findChild<QAction*>(component);
}

QToolButton* MainWindowTest::button(const QString& component) const {
    return main->findChild<QToolButton*>(component);
}

QString MainWindowTest::activeChildCaption() const {
    QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
    // With no active child the caption is an empty string rather than a null dereference.
    return active ? active->windowTitle() : QString();
}

int MainWindowTest::childCount() const { return main->mdiArea()->subWindowList().size(); }
