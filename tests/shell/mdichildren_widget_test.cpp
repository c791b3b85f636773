#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/startup.h"
#include "platform/ui/footergrid.h"
#include "shell/catalogues/xiangmufrm.h"
#include "shell/common/formcatalog.h"
#include "shell/frame/mainfrm.h"
#include "shell/frame/mainmenutable.h"
#include "support/tempshop.h"

namespace {

// The main window over a fresh shop with every real form, the administrator logged in.
class MdiChildrenTest : public ::testing::Test {
  protected:
    MdiChildrenTest() {
        Startup::registerAllForms(catalog);
        main = std::make_unique<TMAIN>(*shop.context, catalog);
        shop.context->frame = main.get();
        catalog.createLongLived(*shop.context, main.get());
    }
    ~MdiChildrenTest() override {
        main.reset();
        for (const QString& name : catalog.longLivedOrder()) delete catalog.instance(name);
    }

    // Shows the main window; the administrator is logged in already, so no login.
    void showMain() {
        main->show();
        main->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    }

    // Opens the class as the child with this caption and gives its frame.
    QMdiSubWindow* open(const QString& className, const QString& caption) {
        if (!main->ActivateChildByCaption(caption)) {
            QWidget* form = catalog.create(className, *shop.context, main.get());
            if (!form) return nullptr;
            main->openChild(form, caption);
        }
        return main->mdiArea()->activeSubWindow();
    }

    TempShop shop;
    FormCatalog catalog;
    std::unique_ptr<TMAIN> main;
};

struct Child {
    const char* className;
    const char* caption;
    bool maximises;
};

// Every MDI child with the buttons of its title bar: all have the close box and can be
// minimised; the business overview and the two record windows cannot be maximised.
const Child kChildren[] = {
    {"Txiugaimima", "操作人员密码修改", true},
    {"Tcaozuorenyuan", "操作人员及权限设置", true},
    {"Txinzengcaozuorenyuan", "新增操作人员", true},
    {"Tzhengli", "历史数据删除", true},
    {"Txiangmu", "颜色/备注(瑕疵)/品牌/附件设置", true},
    {"Txinhuiyuan", "会员档案管理", true},
    {"Tchongzhi", "会员充值", true},
    {"Tguashi", "会员卡挂失/换卡", true},
    {"Tkamimaxiugai", "会员卡密码修改", true},
    {"Tzhaohuimima", "会员密码忘记，重新找回", true},
    {"Tquyi", "付件(修改牌号)", true},
    {"Tbaobiao", "操作人员收款报表/结账单", true},
    {"Tchongzhijilu", "会员充值历史记录", true},
    {"Tshuakajilu", "会员卡刷卡记录", true},
    {"Tguashilishi", "会员卡挂失/换卡历史记录", true},
    {"Tyewuyilan", "业务一览", false},
    {"Tdanlishi", "顾客收/付件消费记录查询", false},
    {"Tchedanlishi", "顾客撤单历史记录", false},
};

TEST_F(MdiChildrenTest, EveryChildShowsTheButtonsOfItsTitleBar) {
    QSet<QString> listed;
    for (const Child& c : kChildren) listed << QString::fromLatin1(c.className);
    for (const MainMenuTable::Entry& entry : MainMenuTable::entries()) {
        if (entry.opens != MainMenuTable::Opens::Child) continue;
        EXPECT_TRUE(listed.contains(entry.target)) << entry.target.toStdString();
    }

    showMain();
    for (const Child& c : kChildren) {
        SCOPED_TRACE(c.className);
        QMdiSubWindow* sub = open(QString::fromLatin1(c.className), QString::fromUtf8(c.caption));
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->windowTitle(), QString::fromUtf8(c.caption));
        const Qt::WindowFlags flags = sub->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.maximises);
        sub->close();
    }
}

TEST_F(MdiChildrenTest, AChildThatCannotBeMaximisedStaysNormalBesideAMaximisedOne) {
    showMain();
    QMdiSubWindow* members = open(QStringLiteral("Txinhuiyuan"), QStringLiteral("会员档案管理"));
    ASSERT_NE(members, nullptr);
    members->showMaximized();
    ASSERT_TRUE(members->isMaximized());

    QMdiSubWindow* overview = open(QStringLiteral("Tyewuyilan"), QStringLiteral("业务一览"));
    ASSERT_NE(overview, nullptr);
    EXPECT_FALSE(overview->isMaximized());
    // Brought back from the menu while the member file is maximised: still normal.
    members->showMaximized();
    ASSERT_NE(open(QStringLiteral("Tyewuyilan"), QStringLiteral("业务一览")), nullptr);
    EXPECT_FALSE(overview->isMaximized());
}

TEST_F(MdiChildrenTest, AWindowTallerThanTheAreaOfASmallScreenScrollsIntoView) {
    main->resize(1024, 600);
    showMain();
    QMdiSubWindow* query =
        open(QStringLiteral("Tdanlishi"), QStringLiteral("顾客收/付件消费记录查询"));
    ASSERT_NE(query, nullptr);
    QWidget* form = query->widget();
    EXPECT_EQ(form->size(), QSize(1032, 636));
    QMdiArea* area = main->mdiArea();
    ASSERT_GT(query->height(), area->viewport()->height());

    QScrollBar* down = area->verticalScrollBar();
    QTest::qWait(50);  // the area sets its scroll bars after the child's layout settles
    ASSERT_TRUE(down->isVisible());
    down->setValue(down->maximum());
    EXPECT_LE(query->geometry().bottom(), area->viewport()->height());
    QScrollBar* across = area->horizontalScrollBar();
    ASSERT_TRUE(across->isVisible());
    across->setValue(across->maximum());
    EXPECT_LE(query->geometry().right(), area->viewport()->width());
}

// The return desk and the overview ask for more room than the area of a main window
// maximised at 1366×768 has: each opens shrunk to lie within the area, the desk's
// buttons and unpaid amount in view without scrolling.
TEST_F(MdiChildrenTest, AChildLargerThanTheAreaIsShrunkIntoIt) {
    main->resize(1362, 740);
    showMain();
    QMdiArea* area = main->mdiArea();
    const QRect view(QPoint(0, 0), area->maximumViewportSize());
    ASSERT_LT(view.height(), 648);  // the desk's frame at the size it asks for
    QMdiSubWindow* desk = open(QStringLiteral("Tquyi"), QStringLiteral("付件(修改牌号)"));
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(view.contains(desk->geometry()));
    for (const char* name : {"BitBtn1", "BitBtn4", "BitBtn7", "BitBtn10", "BitBtn3", "Label3"}) {
        auto* widget = desk->widget()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(view.contains(shown)) << name;
    }
    QMdiSubWindow* overview = open(QStringLiteral("Tyewuyilan"), QStringLiteral("业务一览"));
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(view.contains(overview->geometry()));
}

// The word lists brought back from minimised, by the child's own button, from the menu
// and with the whole main window: the tab and the row the operator had stay, the
// lists are not read again. Opened anew, the window starts on its first tab.
TEST_F(MdiChildrenTest, TheWordListsKeepTheirTabAndListsWhenRestored) {
    shop.emptyTables({QStringLiteral("品牌")});
    shop.write(
        QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('A', 'A'), "
                       "('B', 'B')"));
    showMain();
    const QString caption = QStringLiteral("颜色/备注(瑕疵)/品牌/附件设置");
    QMdiSubWindow* sub = open(QStringLiteral("Txiangmu"), caption);
    ASSERT_NE(sub, nullptr);
    auto* lists = qobject_cast<Txiangmu*>(sub->widget());
    ASSERT_NE(lists, nullptr);
    FooterGrid* brands = lists->grid(2);
    ASSERT_EQ(brands->rowCount(), 2);
    lists->tabs()->setCurrentIndex(2);
    ASSERT_TRUE(brands->setCurrentRow(1));
    shop.write(QStringLiteral("INSERT INTO \"品牌\" (\"品牌\", \"拼音\") VALUES ('C', 'C')"));

    const std::function<void()> restores[] = {
        [sub] { sub->showNormal(); },
        [this, &caption] { main->ActivateChildByCaption(caption); },
    };
    for (const auto& restore : restores) {
        sub->showMinimized();
        QApplication::processEvents();
        ASSERT_TRUE(sub->isMinimized());
        restore();
        QApplication::processEvents();
        EXPECT_FALSE(sub->isMinimized());
        EXPECT_EQ(lists->tabs()->currentIndex(), 2);
        EXPECT_EQ(brands->rowCount(), 2);
        EXPECT_EQ(brands->currentRow(), 1);
    }
    main->showMinimized();
    QApplication::processEvents();
    main->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(lists->tabs()->currentIndex(), 2);
    EXPECT_EQ(brands->rowCount(), 2);

    sub->close();
    QApplication::processEvents();
    sub = open(QStringLiteral("Txiangmu"), caption);
    ASSERT_NE(sub, nullptr);
    lists = qobject_cast<Txiangmu*>(sub->widget());
    EXPECT_EQ(lists->tabs()->currentIndex(), 0);
    EXPECT_EQ(lists->grid(2)->rowCount(), 3);
}

}  // namespace
