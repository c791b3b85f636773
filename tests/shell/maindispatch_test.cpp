/*
 * Tests that each menu item, pop-up item and tool button of the main window opens its form through
 * the form catalog in the expected way, and that the catalog rejects duplicate registrations and
 * wrong lookups. The kOpenings table drives the main dispatch test: for each row the fixture is
 * rebuilt with someone logged in, the expected confirmations are queued, the component is pressed,
 * and the stub log and the MDI area are checked. The remaining tests cover captions and the pop-up
 * layout, bringing an already open child to the front, the question sequences before destructive
 * entries, gating by rights and administrator status, and pressing entries when the catalog is
 * empty.
 */
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include "app/startup.h"
#include "mainwindowfixture.h"
#include "shell/frame/mainmenutable.h"
#include "shell/frame/registershellforms.h"

namespace {

// One row per pressable component. The opened text has the form kind:name, and the part after the
// colon is used below both as an object name on the main window and as a catalog instance name.
struct Opening {
    const char* component;
    const char* opened;        // what the stub logs
    const char* childCaption;  // MDI children: the caption they get
    // The count must match exactly the questions the entry asks, because the test asserts that
    // every queued answer was used; for example N25 needs 3 and N79 needs 1.
    int confirmations;         // questions answered OK first
};

// Which way each menu item, pop-up item and tool button opens its form.
const Opening kOpenings[] = {
    {"N11", "child:Txiugaimima", "操作人员密码修改", 0},
    {"N2", "child:Tcaozuorenyuan", "操作人员及权限设置", 0},
    {"N55", "modal:Tbeijing", nullptr, 0},
    {"N7", "modal:Tdayinshezhi", nullptr, 0},
    {"N84", "showModal:duanxin", nullptr, 0},
    {"N13", "modal:Tshezhineirong", nullptr, 0},
    {"N38", "modal:Tchangyongcaozuo", nullptr, 0},
    {"N6", "modal:Ttanchushezhi", nullptr, 0},
    {"N5", "showModal:xiepai", nullptr, 0},
    {"N34", "modal:Tyewuyuan", nullptr, 0},
    {"N3", "command:N3", nullptr, 0},
    {"N12", "command:N12", nullptr, 0},
    {"N25", "child:Tzhengli", "历史数据删除", 3},
    {"N4", "command:N4", nullptr, 0},
    {"N76", "showModal:jifencanshu", nullptr, 0},
    {"N36", "modal:Tleibie", nullptr, 0},
    {"N14", "child:Txinhuiyuan", "会员档案管理", 0},
    {"N30", "show:xinkafafang", nullptr, 0},
    {"N15", "child:Tchongzhi", "会员充值", 0},
    {"N10", "child:Tguashi", "会员卡挂失/换卡", 0},
    {"N68", "showModal:huiyuancanshu", nullptr, 0},
    {"N32", "child:Tkamimaxiugai", "会员卡密码修改", 0},
    {"N31", "child:Tzhaohuimima", "会员密码忘记，重新找回", 0},
    {"N79", "showModal:dangejifen", nullptr, 1},
    {"N80", "showModal:songjifen", nullptr, 3},
    {"N81", "showModal:duihuan", nullptr, 0},
    {"N17", "show:shouyi", nullptr, 0},
    {"N74", "showModal:zhuanchu", nullptr, 0},
    {"N18", "child:Tquyi", "付件(修改牌号)", 0},
    {"N37", "modal:Tqiankuanjiezhang", nullptr, 0},
    {"N45", "modal:Tchichu", nullptr, 0},
    {"N51", "modal:Tpeijiankucun", nullptr, 0},
    {"N50", "modal:Tpeijianxiaoshou", nullptr, 0},
    {"N21", "modal:Tpeijianrukuchaxun", nullptr, 0},
    {"N52", "modal:Tpeijianxiaoshouchaxun", nullptr, 0},
    {"N20", "child:Tbaobiao", "操作人员收款报表/结账单", 0},
    {"N22", "child:Tchongzhijilu", "会员充值历史记录", 0},
    {"N29", "child:Tshuakajilu", "会员卡刷卡记录", 0},
    {"N23", "child:Tdanlishi", "顾客收/付件消费记录查询", 0},
    {"N27", "child:Tguashilishi", "会员卡挂失/换卡历史记录", 0},
    {"N28", "child:Tyewuyilan", "业务一览", 0},
    {"N35", "modal:Tyiji", nullptr, 0},
    {"N24", "child:Tchedanlishi", "顾客撤单历史记录", 0},
    {"N53", "modal:Tzhichubaobiao", nullptr, 0},
    {"N72", "showModal:huoyuetongji", nullptr, 0},
    {"N83", "showModal:xiangxijilu", nullptr, 0},
    {"N48", "modal:Tguanyu", nullptr, 0},
    {"N54", "modal:Tbeijing", nullptr, 0},
    {"N56", "modal:Tdayinshezhi", nullptr, 0},
    {"N57", "modal:Tshezhineirong", nullptr, 0},
    {"N59", "modal:Ttanchushezhi", nullptr, 0},
    {"N61", "show:shouyi", nullptr, 0},
    {"N62", "child:Tquyi", "付件(修改牌号)", 0},
    {"N64", "show:xinkafafang", nullptr, 0},
    {"N63", "child:Tchongzhi", "会员充值", 0},
    {"N70", "showModal:huiyuancanshu", nullptr, 0},
    {"RzToolButton4", "show:shouyi", nullptr, 0},
    {"RzToolButton7", "showModal:zhuanchu", nullptr, 0},
    {"RzToolButton5", "child:Tquyi", "付件(修改牌号)", 0},
    {"RzToolButton6", "child:Txinhuiyuan", "会员档案管理", 0},
    {"RzToolButton10", "modal:Tpeijianxiaoshou", nullptr, 0},
    {"RzToolButton8", "child:Tbaobiao", "操作人员收款报表/结账单", 0},
    {"RzToolButton2", "modal:Tguaqi", nullptr, 0},
};

}  // namespace

// Walks the shell's menu table after Startup registers every form. Child and Modal targets must be
// registered classes, Show and ShowModal targets must appear in the long-lived start-up order, and
// Command entries are looked up by their component name. Any other kind reaches continue, which
// skips the ++checked step, so it is neither checked nor counted.
TEST(FormCatalogRegistrations, EveryMenuTargetOfTheShellIsRegisteredOnce) {
    using MainMenuTable::Opens;
    FormCatalog catalog;
    ASSERT_NO_THROW(Startup::registerAllForms(catalog));
    int checked = 0;
    for (const MainMenuTable::Entry& entry : MainMenuTable::entries()) {
        QString target = entry.target;
        bool registered = false;
        switch (entry.opens) {
            case Opens::Child:
            case Opens::Modal:
                registered = catalog.hasClass(target);
                break;
            case Opens::Show:
            case Opens::ShowModal:
                registered = catalog.longLivedOrder().contains(target);
                break;
            // The command key is the component itself, which matches kOpenings logging
            // "command:N3" for the component N3.
            case Opens::Command:
                target = entry.component;
                registered = catalog.hasCommand(target);
                break;
            default:
                continue;
        }
        ++checked;
        EXPECT_TRUE(registered) << entry.component.toStdString() << " opens "
                                << target.toStdString();
    }
    // Guards against a vacuous pass if every entry in the table fell into the default branch.
    EXPECT_GT(checked, 0);
}

// Each case first registers the shell forms and then repeats one registration. It expects a
// std::logic_error whose message contains the named text. Place 12 already holds xiepai, so adding
// probe there names both instances, and adding xiepai again at 99 names both places.
TEST(FormCatalogRegistrations, ASecondRegistrationOfANameOrPlaceThrowsNamingIt) {
    const FormCatalog::Factory factory = [](Context&, QWidget*) { return nullptr; };
    const FormCatalog::Command command = [](Context&, QWidget*) {};
    struct Case {
        std::function<void(FormCatalog&)> again;
        const char* named;
    };
    const Case cases[] = {
        {[&](FormCatalog& c) { c.addClass("Tbeijing", factory); }, "class Tbeijing"},
        {[&](FormCatalog& c) { c.addLongLived(12, "probe", factory); },
         "start-up place 12 registered twice (xiepai, then probe)"},
        {[&](FormCatalog& c) { c.addLongLived(99, "xiepai", factory); },
         "instance xiepai registered twice (places 12 and 99)"},
        {[&](FormCatalog& c) { c.addCommand("N3", command); }, "command N3"},
    };
    for (const Case& c : cases) {
        // A fresh catalog per case, so a throw in one case leaves no half-registered state behind
        // for the next.
        FormCatalog catalog;
        registerShellForms(catalog);
        try {
            c.again(catalog);
            // Reached only if the repeated registration returned normally.
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

// The typed instance lookup throws in two situations: a name that no form has, such as the
// misspelt xiepia, and a form whose actual type differs from the requested type. The correct
// lookup beforehand shows that xiepai exists, so the second failure can only come from the type.
TEST_F(MainWindowTest, ATypedLookupOfAMisspeltNameOrAnotherTypeThrowsNamingIt) {
    build();
    EXPECT_NE(catalog.instance<QWidget>("xiepai"), nullptr);
    const std::pair<std::function<void()>, const char*> wrong[] = {
        {[&] { catalog.instance<QWidget>("xiepia"); }, "no form named xiepia"},
        {[&] { catalog.instance<QMdiSubWindow>("xiepai"); }, "form xiepai is of another type"},
    };
    for (const auto& [lookup, named] : wrong) {
        try {
            lookup();
            ADD_FAILURE() << "no error for " << named;
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

// Rebuilding for each row ensures that children or forms opened by earlier rows cannot change the
// child count or the log.
TEST_F(MainWindowTest, EveryEntryOpensItsFormItsOwnWay) {
    for (const Opening& row : kOpenings) {
        SCOPED_TRACE(row.component);
        buildLoggedIn();
        log.clear();
        // Clearing the prompt first means the queue holds exactly row.confirmations OK answers
        // when the item is pressed.
        shop.prompt.clear();
        for (int i = 0; i < row.confirmations; ++i) shop.prompt.answerOk();

        main->pressItem(QString::fromUtf8(row.component));

        // Exactly one log line is expected: the form opened once, and no other form or command
        // ran.
        EXPECT_EQ(log, QStringList{QString::fromUtf8(row.opened)});
        EXPECT_TRUE(shop.prompt.allAnswered());
        const QString opened = QString::fromUtf8(row.opened);
        // For example, "showModal:duanxin" yields "duanxin", and "command:N3" yields "N3".
        const QString name = opened.section(QLatin1Char(':'), 1);
        if (row.childCaption) {
            EXPECT_EQ(childCount(), 1);
            EXPECT_EQ(activeChildCaption(), QString::fromUtf8(row.childCaption));
        } else {
            EXPECT_EQ(childCount(), 0);
        }
        // A form created for one modal use is freed; long-lived ones stay.
        if (opened.startsWith(QLatin1String("modal:"))) {
            // A modal form must no longer exist as a child of the main window once its dialog has
            // returned.
            EXPECT_EQ(main->findChild<QWidget*>(name), nullptr);
        }
        // The prefix matches both show: and showModal:. The catalog's instance must be the very
        // object that is parented to the main window under that name, which means the form was
        // kept rather than recreated.
        if (opened.startsWith(QLatin1String("show"))) {
            EXPECT_EQ(catalog.instance(name), main->findChild<QWidget*>(name));
        }
    }
}

// Besides the captions and the F1 and F4 shortcuts, this test checks the exact order of the pop-up
// menu and that tool button 1 opens that pop-up.
TEST_F(MainWindowTest, EveryItemOfTheMenusCarriesItsCaption) {
    build();
    const std::pair<const char*, const char*> captions[] = {
        {"N1", "系统设置(F1)"},
        {"N9", "会员管理(F2)"},
        {"N16", "基本业务(F3)"},
        {"N33", "商品管理"},
        {"N19", "统计报表(F4)"},
        {"N46", "系统帮助"},
        {"N78", "会员赠送积分"},
        {"N56", "小票打印、店铺名称及拍照功能设置"},
        {"N61", "收件(从顾客手里收取要处理的物品)"},
        {"N8", "退出系统"},
        {"N47", "系统帮助"},
        {"N39", "常见问题"},
    };
    for (const auto& [component, caption] : captions) {
        ASSERT_NE(action(component), nullptr) << component;
        EXPECT_EQ(action(component)->text(), QString::fromUtf8(caption)) << component;
    }
    EXPECT_EQ(action("N1")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(action("N19")->shortcut(), QKeySequence(Qt::Key_F4));

    QStringList popup;
    for (QAction* item : main->findChild<QMenu*>("PopupMenu1")->actions())
        popup << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
    EXPECT_EQ(popup, (QStringList{"N54", "N56", "N57", "-", "N59", "-", "N61", "N62", "-", "N64",
                                  "N63", "N70"}));
    EXPECT_EQ(button("RzToolButton1")->menu(), main->findChild<QMenu*>("PopupMenu1"));
    EXPECT_EQ(
        button("RzToolButton5")->toolTip(),
        QStringLiteral(
            "把处理好的物品交付给顾客！在这里可以选择牌号或修改牌号！这里可以进行撤单操作！"));
}

// Pressing the member-file tool button while that child is already open activates the existing
// window. The log keeps only the two first opens, and the count stays at 2.
TEST_F(MainWindowTest, AnOpenChildComesToTheFrontInsteadOfASecondOne) {
    buildLoggedIn();
    main->pressItem("N14");
    main->pressItem("N2");
    ASSERT_EQ(activeChildCaption(), QStringLiteral("操作人员及权限设置"));

    main->pressItem("RzToolButton6");  // the member file again, through its tool button

    EXPECT_EQ(childCount(), 2);
    EXPECT_EQ(activeChildCaption(), QStringLiteral("会员档案管理"));
    EXPECT_EQ(log, (QStringList{"child:Txinhuiyuan", "child:Tcaozuorenyuan"}));
    EXPECT_TRUE(main->ActivateChildByCaption(QStringLiteral("操作人员及权限设置")));
    // The caption must match exactly; a single trailing space makes the lookup fail.
    EXPECT_FALSE(main->ActivateChildByCaption(QStringLiteral("操作人员及权限设置 ")));
}

// Once with the child maximised and once minimised, activating it by caption must return it to the
// normal state and make it the active child.
TEST_F(MainWindowTest, BringingAChildBackRestoresItFromMinimisedOrMaximised) {
    buildLoggedIn();
    main->pressItem("N14");
    main->pressItem("N2");
    QMdiSubWindow* memberFile = nullptr;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (sub->windowTitle() == QStringLiteral("会员档案管理")) memberFile = sub;
    ASSERT_NE(memberFile, nullptr);

    // The assertion after each show call confirms that the state was really entered, so a failure
    // afterwards points at the activation.
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        if (state == Qt::WindowMaximized)
            memberFile->showMaximized();
        else
            memberFile->showMinimized();
        ASSERT_TRUE(memberFile->windowState() & state) << state;
        EXPECT_TRUE(main->ActivateChildByCaption(QStringLiteral("会员档案管理")));
        EXPECT_FALSE(memberFile->isMaximized()) << state;
        EXPECT_FALSE(memberFile->isMinimized()) << state;
        EXPECT_EQ(activeChildCaption(), QStringLiteral("会员档案管理"));
    }
}

// N25 asks its questions even when its window is already open. The window is brought back only
// after all three are answered OK.
TEST_F(MainWindowTest, HistoryDeletionAsksItsQuestionsBeforeBringingItsWindowBack) {
    buildLoggedIn();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    main->pressItem("N25");
    main->pressItem("N14");
    shop.prompt.clear();

    // Cancel at the second question: the open window stays behind.
    shop.prompt.answerOk();
    // With an OK followed by a Cancel queued, the sequence must stop at the second question.
    shop.prompt.answerCancel();
    main->pressItem("N25");
    EXPECT_EQ(activeChildCaption(), QStringLiteral("会员档案管理"));
    // Only two prompts appear: the third question is never asked after a Cancel.
    EXPECT_EQ(shop.prompt.shown.size(), 2);

    shop.prompt.clear();
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    main->pressItem("N25");
    EXPECT_EQ(activeChildCaption(), QStringLiteral("历史数据删除"));
    // The history window is reused, so there are still two children, not three.
    EXPECT_EQ(childCount(), 2);
    ASSERT_EQ(shop.prompt.shown.size(), 3);
    const QString question = QStringLiteral(
        "确实进行历史数据删除？如果进行本项操作，将要清空数据库中的部分内容！该操作不可恢复！");
    EXPECT_EQ(shop.prompt.texts(),
              (QStringList{question, QStringLiteral("再次核对：") + question,
                           QStringLiteral("为了防止错误操作，第三次进行核对：") + question}));
    for (const auto& shown : shop.prompt.shown) {
        EXPECT_EQ(shown.caption, QStringLiteral("历史数据删除"));
        EXPECT_EQ(shown.icon, Prompt::Icon::Question);
    }
}

// N80 needs three OKs, and a Cancel at the third leaves the log empty. N79 asks a single question,
// so one Cancel is enough to stop it.
TEST_F(MainWindowTest, GiftToAllMembersGoesOnOnlyAfterThreeOks) {
    buildLoggedIn();
    shop.prompt.answerOk();
    shop.prompt.answerOk();
    shop.prompt.answerCancel();
    main->pressItem("N80");
    EXPECT_TRUE(log.isEmpty());
    const QString question = QStringLiteral(
        "确实对全部会员赠送积分吗？该操作不可恢复，所赠送的积分无法删除，请认真核对！");
    EXPECT_EQ(shop.prompt.texts(), (QStringList{question, QStringLiteral("再次询问：") + question,
                                                QStringLiteral("第三次询问：") + question}));
    EXPECT_EQ(shop.prompt.shown.front().caption, QStringLiteral("询问"));

    shop.prompt.clear();
    shop.prompt.answerCancel();
    main->pressItem("N79");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(shop.prompt.texts(), QStringList{QStringLiteral("确实对单个会员赠送积分吗？")});
    EXPECT_EQ(shop.prompt.shown.front().caption, QStringLiteral("询问"));
}

// Before anyone logs in, governed entries are disabled while free ones such as N11 and
// RzToolButton2 stay enabled. Pressing a disabled entry in any way opens nothing. The pop-up items
// N61 and N62 follow the rights of the items they stand for, N17 and N18.
TEST_F(MainWindowTest, RightsGovernedEntriesDoNothingUntilTheRightsAllowThem) {
    build();  // nobody logged in yet
    EXPECT_FALSE(action("N14")->isEnabled());
    EXPECT_FALSE(button("RzToolButton4")->isEnabled());
    EXPECT_TRUE(action("N11")->isEnabled());
    EXPECT_TRUE(button("RzToolButton2")->isEnabled());

    // Pressed directly, through the pop-up, a tool button or pressItem: nothing opens.
    action("N14")->trigger();
    main->pressItem("N61");
    main->pressItem("RzToolButton4");
    button("RzToolButton4")->click();
    main->pressItem("N50");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(childCount(), 0);

    // An operator with the receiving right only.
    logInAs("0002", {15});
    // Logging in changes only the session; the main window updates its items when applyRights is
    // called.
    main->applyRights(shop.session);
    EXPECT_TRUE(action("N17")->isEnabled());
    EXPECT_TRUE(button("RzToolButton4")->isEnabled());
    EXPECT_FALSE(action("N18")->isEnabled());
    EXPECT_FALSE(button("RzToolButton5")->isEnabled());
    main->pressItem("N62");
    main->pressItem("RzToolButton5");
    EXPECT_TRUE(log.isEmpty());
    main->pressItem("N61");
    EXPECT_EQ(log, QStringList{"show:shouyi"});

    // A later login with fewer rights takes them away again.
    logInAs("0003", {});
    main->applyRights(shop.session);
    EXPECT_FALSE(action("N17")->isEnabled());
}

// Operator 0002 holds every right but is not the administrator. Each administrator-only entry must
// show exactly one error message with its own caption and text; N31 uses a different caption from
// the others.
TEST_F(MainWindowTest, AdministratorOnlyEntriesRefuseAnyoneElse) {
    const QString adminOnly =
        QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");
    const struct {
        const char* component;
        QString caption;
        QString text;
    } refusals[] = {
        {"N68", "提示", adminOnly},
        {"N70", "提示", adminOnly},  // the pop-up item presses N68
        {"N76", "提示", adminOnly},
        {"N79", "提示", adminOnly},
        {"N80", "提示", adminOnly},
        {"N31", "错误", adminOnly},
        {"N38", "提示", "只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！"},
        {"N84", "提示",
         "只有系统管理员有设置短信功能的权限！请用系统管理员身份登陆后进行设置短信功能操作！"},
        {"N72", "提示",
         "只有系统管理员有进行活跃客户统计的权限！请用系统管理员身份登陆后进行活跃客户统计操作！"},
        {"N12", "提示",
         "只有系统管理员有数据恢复的权限！请用系统管理员身份登陆后进行数据恢复操作！"},
        {"N25", "提示",
         "只有系统管理员有历史数据删除权限！请用系统管理员身份登陆后进行历史数据删除操作！"},
        {"N4", "提示",
         "只有系统管理员有数据初始化权限！请用系统管理员身份登陆后进行数据初始化操作！"},
    };
    QList<int> allRights;
    // Rights are numbered from 1 up to and including kRightCount.
    for (int right = 1; right <= Session::kRightCount; ++right) allRights << right;
    logInAs("0002", allRights);
    buildLoggedIn();
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.component);
        shop.prompt.clear();
        main->pressItem(row.component);
        // Exactly one prompt means the refusal comes before any of the confirmation questions that
        // N25, N79 and N80 would otherwise ask.
        ASSERT_EQ(shop.prompt.shown.size(), 1);
        EXPECT_EQ(shop.prompt.shown[0].kind, QStringLiteral("message"));
        EXPECT_EQ(shop.prompt.shown[0].caption, row.caption);
        EXPECT_EQ(shop.prompt.shown[0].text, row.text);
        EXPECT_EQ(shop.prompt.shown[0].icon, Prompt::Icon::Error);
    }
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(childCount(), 0);
}

// The main window is built on an empty catalog. One entry of each kind (child, modal, show,
// showModal, command, and the confirmed N25) is pressed, and none of them opens anything.
TEST_F(MainWindowTest, EntriesWhoseFormIsNotBuiltYetDoNothing) {
    FormCatalog empty;
    TMAIN bare(*shop.context, empty);
    bare.applyRights(shop.session);
    // These three OKs are for N25's questions. allAnswered at the end shows that the questions are
    // still asked even though no form stands behind the entry.
    for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
    for (const char* component : {"N14", "N55", "N17", "N5", "N3", "N25"})
        bare.pressItem(component);
    EXPECT_EQ(bare.mdiArea()->subWindowList().size(), 0);
    EXPECT_TRUE(shop.prompt.allAnswered());
}

// The help and FAQ entries hand their files in the share directory to the desktop, in the order
// pressed. The FAQ file must also really exist there.
TEST_F(MainWindowTest, HelpAndQuestionsOpenTheirShippedFiles) {
    buildLoggedIn();
    main->pressItem("N47");
    main->pressItem("N39");
    EXPECT_EQ(shop.desktop.opened, (QStringList{shop.paths.shareFile("help.chm"),
                                                shop.paths.shareFile("常见问题.txt")}));
    EXPECT_TRUE(QFile::exists(shop.paths.shareFile("常见问题.txt")));
}
