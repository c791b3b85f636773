/*
 * Checks list windows against a shop database seeded separately for each case. It confirms that
 * the first row is current on opening and after a re-read, so a command acts without a click. It
 * confirms that a list re-read on another window's change event keeps or moves its current row as
 * expected, and that the item catalogue's modify dialog opens on the first row. It also checks
 * that a list of 1003 tags loads all the way to its end. The table-driven tests build a fresh
 * ListShop per case, seed it, open the window, reach its FooterGrid and drive it, and the shop's
 * prompt stub answers each box queued before a command.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "goods/stock/peijiankucunfrm.h"
#include "members/records/leibiefrm.h"
#include "members/records/xinhuiyuanfrm.h"
#include "members/sms/membersmsdialogs.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/tx.h"
#include "platform/ui/footergrid.h"
#include "shell/catalogues/meixieleixingfrm.h"
#include "shell/catalogues/xiangmufrm.h"
#include "shell/catalogues/xiugaileixingfrm.h"
#include "shell/catalogues/yewuyuanfrm.h"
#include "shell/tags/xiepaifrm.h"
#include "support/tempshop.h"

namespace {

// The three row names the first group of cases seeds and that deletedFrom compares against. Three
// rows leave a second row to act on after the first is gone.
const QStringList kNames{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};

// A shop whose master-data lists hold only what a test puts there.
struct ListShop : TempShop {
    // Empties the catalogue tables plus the 鞋牌 and 业务员 tables, so each case's list holds only the
    // rows its seed writes.
    ListShop() {
        QStringList tables = catalogueTables();
        tables << QStringLiteral("鞋牌") << QStringLiteral("业务员");
        emptyTables(tables);
    }
    // Runs sql and returns the first column of every result row as text, in the order the query
    // yields them. A query with no rows gives an empty list.
    QStringList column(const QString& sql) {
        QStringList out;
        QSqlQuery q = db().exec(sql);
        while (q.next()) out << q.value(0).toString();
        return out;
    }
};

void seedItems(ListShop& shop) {
    // All four inserts go through one Tx, which is committed at the end.
    Tx tx(shop.db());
    // Writes 甲, 乙 and 丙 as 服装类型 rows under 干洗 with 编号 "1", "2" and "3". The modify test later
    // expects 甲 and "1" as the first row's values.
    for (int i = 0; i < kNames.size(); ++i)
        tx.exec(QStringLiteral("INSERT INTO \"服装类型\" (\"服务项目\", \"服装类型\", \"价格\", "
                               "\"编号\", \"享受折扣\", \"类型拼音\", \"项目拼音\") "
                               "VALUES ('干洗', ?, 10, ?, 1, '', 'GX')"),
                {kNames.at(i), QString::number(i + 1)});
    // The matching 服务项目 row for 干洗, which the three type rows name.
    tx.exec(QStringLiteral(
        "INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES ('干洗', 'GX')"));
    tx.commit();
}

void seedNames(ListShop& shop, const QString& table) {
    // Only 鞋牌 gets the two extra columns, both set to 1. For 品牌 the statement is INSERT INTO "品牌"
    // ("品牌") VALUES (?), and for 鞋牌 it is INSERT INTO "鞋牌" ("鞋牌", "状态1", "状态2") VALUES (?, 1, 1).
    // With both set to 1, no seeded tag matches the reset case's touched query until the reset
    // runs.
    const QString column =
        table == QStringLiteral("鞋牌") ? QStringLiteral(", \"状态1\", \"状态2\"") : QString();
    const QString values = column.isEmpty() ? QStringLiteral("?") : QStringLiteral("?, 1, 1");
    for (const QString& name : kNames)
        shop.write(
            QStringLiteral("INSERT INTO \"%1\" (\"%1\"%2) VALUES (%3)").arg(table, column, values),
            {name});
}

// Finds a descendant by type and object name. A miss records a non-fatal test failure that names
// the widget and still returns the null pointer.
template <typename T>
T* child(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// One list window and one command that acts on its current row.
struct ListWindowCase {
    const char* label;
    QString column;  // the column that names a row
    // Writes the case's rows into the fresh shop before the window opens.
    std::function<void(ListShop&)> seed;
    // Builds the window; the test owns it through a unique_ptr.
    std::function<QWidget*(Context&)> open;
    std::function<FooterGrid*(QWidget&)> grid;
    // Makes the window read its list again, using whatever action that window reloads on.
    std::function<void(QWidget&)> reread;
    std::function<void(QWidget&)> command;          // its questions are answered OK
    std::function<QStringList(ListShop&)> touched;  // the rows the command has acted on
};

// The seeded names no longer in the list's table.
std::function<QStringList(ListShop&)> deletedFrom(const QString& table) {
    // Example: seeded 甲, 乙, 丙 with the table now holding 乙 and 丙 gives {甲}. Names come back in
    // kNames order, whatever order they were deleted in.
    return [table](ListShop& s) {
        const QStringList left = s.column(QStringLiteral("SELECT \"%1\" FROM \"%1\"").arg(table));
        QStringList gone;
        for (const QString& name : kNames)
            if (!left.contains(name)) gone << name;
        return gone;
    };
}

std::vector<ListWindowCase> listWindowCases() {
    std::vector<ListWindowCase> cases;
    // The item catalogue re-reads through its BitBtn6 button and deletes through the N1 action.
    cases.push_back(
        {"item catalogue: 删除当前选中的服务项目-物品名称-价格", QStringLiteral("服装类型"),
         seedItems, [](Context& c) -> QWidget* { return new Tmeixieleixing(c, nullptr); },
         [](QWidget& w) { return static_cast<Tmeixieleixing&>(w).grid(); },
         [](QWidget& w) { child<QAbstractButton>(w, QStringLiteral("BitBtn6"))->click(); },
         [](QWidget& w) { child<QAction>(w, QStringLiteral("N1"))->trigger(); },
         deletedFrom(QStringLiteral("服装类型"))});
    // The four word lists share one Txiangmu window with one tab and grid per table. tab indexes
    // this list, the labels array and the grid in step.
    const QStringList tables{QStringLiteral("服装颜色"), QStringLiteral("瑕疵"),
                             QStringLiteral("品牌"), QStringLiteral("附件")};
    static const char* const labels[] = {"word lists: 删除单个颜色",
                                         "word lists: 删除单个备注(瑕疵)",
                                         "word lists: 删除单个品牌", "word lists: 删除单个附件"};
    for (int tab = 0; tab < tables.size(); ++tab) {
        const QString table = tables.at(tab);
        cases.push_back(
            {labels[tab], table, [table](ListShop& s) { seedNames(s, table); },
             [](Context& c) -> QWidget* { return new Txiangmu(c); },
             [tab](QWidget& w) { return static_cast<Txiangmu&>(w).grid(tab); },
             [tab](QWidget& w) {  // the word lists read their lists when opened only:
                 // a click on the title lists the rows anew
                 auto& lists = static_cast<Txiangmu&>(w);
                 lists.tabs()->setCurrentIndex(tab);
                 lists.grid(tab)->sortByColumn(0);
             },
             [tab](QWidget& w) {
                 // Each tab's delete button is named BitBtn(tab*3+2), so tabs 0 to 3 use BitBtn2,
                 // BitBtn5, BitBtn8 and BitBtn11.
                 child<QAbstractButton>(w, QStringLiteral("BitBtn%1").arg(tab * 3 + 2))->click();
             },
             deletedFrom(table)});
    }
    // The two tag cases share the window, grid, re-read and seed. They differ only in the command
    // and in what counts as touched.
    auto tagWindow = [](Context& c) -> QWidget* { return new Txiepai(c); };
    auto tagGrid = [](QWidget& w) { return static_cast<Txiepai&>(w).grid(); };
    auto reshow = [](QWidget& w) {  // the tag window reads its list on every show
        w.hide();
        w.show();
    };
    auto seedTags = [](ListShop& s) { seedNames(s, QStringLiteral("鞋牌")); };
    cases.push_back({"tag pool: 删除选中牌号", QStringLiteral("鞋牌"), seedTags, tagWindow, tagGrid,
                     reshow,
                     [](QWidget& w) {
                         child<QAction>(w, QStringLiteral("deleteSelectedTagAction"))->trigger();
                     },
                     deletedFrom(QStringLiteral("鞋牌"))});
    // Resetting changes rows instead of deleting them, so the first row can still be the same name
    // after the re-read. The test allows second == first for that reason.
    cases.push_back(
        {"tag pool: 手动复位牌号", QStringLiteral("鞋牌"), seedTags, tagWindow, tagGrid, reshow,
         [](QWidget& w) { child<QAbstractButton>(w, QStringLiteral("resetTagButton"))->click(); },
         [](ListShop& s) {  // the tags set free
             return s.column(QStringLiteral(
                 "SELECT \"鞋牌\" FROM \"鞋牌\" WHERE \"状态1\" = 0 AND \"状态2\" = 0"));
         }});
    cases.push_back(
        {"salespeople: 删除", QStringLiteral("业务员"),
         [](ListShop& s) { seedNames(s, QStringLiteral("业务员")); },
         [](Context& c) -> QWidget* { return new Tyewuyuan(c); },
         [](QWidget& w) { return static_cast<Tyewuyuan&>(w).grid(); },
         [](QWidget& w) {  // a click on the title re-reads the list sorted
             FooterGrid* grid = static_cast<Tyewuyuan&>(w).grid();
             // Emits the header's sectionClicked signal directly with the 业务员 column's index, as a
             // mouse click on that title would.
             emit grid->view()->horizontalHeader()->sectionClicked(
                 grid->model()->record().indexOf(QStringLiteral("业务员")));
         },
         [](QWidget& w) { child<QAbstractButton>(w, QStringLiteral("BitBtn2"))->click(); },
         deletedFrom(QStringLiteral("业务员"))});
    return cases;
}

}  // namespace

TEST(ListWindowsWidget, FirstRowIsCurrentOnOpenAndAfterARereadSoCommandsNeedNoClick) {
    for (const ListWindowCase& c : listWindowCases()) {
        SCOPED_TRACE(c.label);
        // A fresh shop per case keeps one case's deletions and answers from reaching the next.
        ListShop shop;
        c.seed(shop);
        std::unique_ptr<QWidget> window(c.open(*shop.context));
        window->show();
        FooterGrid* grid = c.grid(*window);
        // Current means both that the grid's current row is 0 and that row 0 is selected in the
        // view's selection model; either alone fails.
        auto firstRowCurrent = [grid] {
            return grid->currentRow() == 0 &&
                   grid->view()->selectionModel()->isRowSelected(0, QModelIndex());
        };
        auto firstName = [grid, &c] { return grid->model()->record(0).value(c.column).toString(); };
        EXPECT_TRUE(firstRowCurrent());

        const QString first = firstName();
        // The OK answer is queued before the command, so its question box is answered without a
        // user.
        shop.prompt.answerOk();
        c.command(*window);
        EXPECT_EQ(c.touched(shop), QStringList{first});
        // How many boxes one run shows, so the second run can be checked for the same number
        // again.
        const qsizetype boxes = shop.prompt.shown.size();
        ASSERT_GT(boxes, 0);

        // Away from the first row, then read again: the first row is current once more.
        ASSERT_TRUE(grid->setCurrentRow(1));
        c.reread(*window);
        EXPECT_TRUE(firstRowCurrent());
        const QString second = firstName();
        shop.prompt.answerOk();
        c.command(*window);
        const QStringList touched = c.touched(shop);
        EXPECT_TRUE(touched.contains(second)) << second.toStdString();
        // Expects two touched names when the first command removed row 0 and another name moved
        // up, and one name when row 0 stayed the same, as with the tag reset.
        EXPECT_EQ(touched.size(), second == first ? 1 : 2);
        EXPECT_EQ(shop.prompt.shown.size(), 2 * boxes);  // the whole command ran again
        EXPECT_TRUE(shop.prompt.allAnswered());
        window->hide();
    }
}

namespace {

// A list window that reads its list again when another window says its rows changed.
struct EventReloadCase {
    const char* label;
    QString keyColumn;  // what names a row to the operator
    std::function<void(ListShop&)> seed;
    std::function<QWidget*(Context&)> open;
    std::function<FooterGrid*(QWidget&)> grid;
    // Another window writes a row that lists ahead of the others, or deletes one, and
    // says so.
    std::function<void(ListShop&)> addAhead;
    std::function<void(ListShop&, const QString& key)> remove;
    // The window makes its last row current after every re-read, as its list always has.
    bool lastRowAfterReread = false;
};

std::vector<EventReloadCase> eventReloadCases() {
    // Inserts a member whose card number is also its name, with zero balance and points; since is
    // the start date.
    auto addMember = [](ListShop& s, const char* card, const char* since) {
        s.write(
            QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", \"起用日期\", "
                           "\"卡内金额\", \"积分\") VALUES (?, ?, ?, 0, 0)"),
            {QString::fromLatin1(card), QString::fromLatin1(card), QString::fromLatin1(since)});
    };
    // Builds a remover for one table and key column by formatting the UTF-8 names into the DELETE
    // statement.
    auto removeWhere = [](const char* table, const char* column) {
        return [table, column](ListShop& s, const QString& key) {
            s.write(QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(column)),
                    {key});
        };
    };
    // Both member cases announce their writes with membersChanged, while the stock case uses
    // goodsChanged.
    auto membersChanged = [](ListShop& s) { emit s.events.membersChanged(); };
    auto addGoods = [](ListShop& s, const QString& code, const QString& name) {
        s.write(QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"商品名称\", \"单位\", "
                               "\"进价\", \"售价\", \"数量\") VALUES (?, ?, '个', 1, 2, 3)"),
                {code, name});
    };
    std::vector<EventReloadCase> cases;
    cases.push_back(
        {"member file", QStringLiteral("会员卡号"),
         [addMember](ListShop& s) {
             s.emptyTables({QStringLiteral("会员信息")});
             for (const char* card : {"1001", "1002", "1003"}) addMember(s, card, "2024-01-02");
         },
         [](Context& c) -> QWidget* { return new Txinhuiyuan(c, Txinhuiyuan::menuCaption(), {}); },
         [](QWidget& w) { return static_cast<Txinhuiyuan&>(w).grid(); },
         [addMember, membersChanged](ListShop& s) {
             // A start date earlier than the seeded 2024-01-02 rows, for a member meant to list
             // ahead of them.
             addMember(s, "0999", "2023-12-31");
             membersChanged(s);
         },
         [removeWhere, membersChanged](ListShop& s, const QString& key) {
             removeWhere("会员信息", "会员卡号")(s, key);
             membersChanged(s);
         }});
    cases.push_back({"member types", QStringLiteral("会员类型"),
                     [](ListShop& s) {
                         s.emptyTables({QStringLiteral("会员类型")});
                         for (const char* type : {"甲", "乙", "丙"})
                             s.write(
                                 QStringLiteral("INSERT INTO \"会员类型\" (\"会员类型\", \"折扣\") "
                                                "VALUES (?, 9)"),
                                 {QString::fromUtf8(type)});
                     },
                     [](Context& c) -> QWidget* { return new Tleibie(c, nullptr); },
                     [](QWidget& w) { return w.findChild<FooterGrid*>(QStringLiteral("DBGrid1")); },
                     [membersChanged](ListShop& s) {
                         s.write(QStringLiteral(
                             "INSERT INTO \"会员类型\" (\"id\", \"会员类型\", \"折扣\") "
                             "VALUES (-1, '丁', 8)"));
                         membersChanged(s);
                     },
                     [removeWhere, membersChanged](ListShop& s, const QString& key) {
                         removeWhere("会员类型", "会员类型")(s, key);
                         membersChanged(s);
                     }});
    cases.push_back({"stock list", QStringLiteral("商品编号"),
                     [addGoods](ListShop& s) {
                         s.emptyTables({QStringLiteral("商品管理")});
                         addGoods(s, QStringLiteral("01"), QStringLiteral("乙"));
                         addGoods(s, QStringLiteral("02"), QStringLiteral("丙"));
                         addGoods(s, QStringLiteral("03"), QStringLiteral("丁"));
                     },
                     [](Context& c) -> QWidget* { return new Tpeijiankucun(c, GoodsDialogs{}); },
                     [](QWidget& w) { return static_cast<Tpeijiankucun&>(w).grid(); },
                     [addGoods](ListShop& s) {
                         // Code 00 comes before the seeded 01 to 03.
                         addGoods(s, QStringLiteral("00"), QStringLiteral("甲"));
                         emit s.events.goodsChanged();
                     },
                     [removeWhere](ListShop& s, const QString& key) {
                         removeWhere("商品管理", "商品编号")(s, key);
                         emit s.events.goodsChanged();
                     },
                     true});
    return cases;
}

}  // namespace

TEST(ListWindowsWidget, AListReadAgainOnAnotherWindowsSaveKeepsTheRowTheOperatorPicked) {
    for (const EventReloadCase& c : eventReloadCases()) {
        SCOPED_TRACE(c.label);
        ListShop shop;
        c.seed(shop);
        std::unique_ptr<QWidget> window(c.open(*shop.context));
        window->show();
        FooterGrid* grid = c.grid(*window);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 3);
        QTableView* view = grid->view();
        const int column = grid->model()->record().indexOf(c.keyColumn);
        // A real mouse click on row 1's key cell, so the pick goes through the view as the
        // operator's would.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, column)).center());
        const QString picked = grid->currentValue(c.keyColumn).toString();
        ASSERT_EQ(grid->currentRow(), 1);
        auto lastRow = [grid, &c] {
            return grid->value(grid->rowCount() - 1, c.keyColumn).toString();
        };

        // Example without lastRowAfterReread: the pick sat at index 1, and the new row comes
        // ahead, so the pick moves to index 2 and must still be current. The stock list instead
        // ends on index 3, its last row.
        c.addAhead(shop);
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->currentValue(c.keyColumn).toString(),
                  c.lastRowAfterReread ? lastRow() : picked);
        EXPECT_EQ(grid->currentRow(), c.lastRowAfterReread ? 3 : 2);

        const QString current = grid->currentValue(c.keyColumn).toString();
        // Deletes whichever row is current, so the re-read cannot find the picked row again.
        c.remove(shop, current);
        ASSERT_EQ(grid->rowCount(), 3);
        if (c.lastRowAfterReread) {
            EXPECT_EQ(grid->currentValue(c.keyColumn).toString(), lastRow());
        } else {
            // With the picked row gone, the list must keep no current row at all rather than fall
            // back to a neighbouring row.
            EXPECT_FALSE(grid->hasCurrentRow());
            EXPECT_FALSE(grid->currentValue(c.keyColumn).isValid());
        }
        window->hide();
    }
}

TEST(ListWindowsWidget, ItemCatalogueModifyOpensOnTheFirstRowWithoutAClick) {
    ListShop shop;
    seedItems(shop);
    Tmeixieleixing list(*shop.context, nullptr);
    list.show();
    QString opened;
    // The modify button opens a modal dialog whose loop blocks click(). The zero-delay timer runs
    // inside that loop, records the dialog's class and rejects it so click() returns.
    QTimer::singleShot(0, [&opened] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->reject();
        }
    });
    child<QAbstractButton>(list, QStringLiteral("BitBtn2"))->click();
    EXPECT_EQ(opened, QStringLiteral("Txiugaileixing"));
    // The modify form was filled from row 0 (甲, 编号 1), though no row was clicked.
    EXPECT_EQ(list.modifyForm()->OldItemName, QStringLiteral("甲"));
    EXPECT_EQ(list.modifyForm()->OldQuickCode, QStringLiteral("1"));
}

TEST(ListWindowsWidget, ThousandTagsReachTheirLastRowAndAgreeWithTheCount) {
    struct Way {
        const char* label;
        std::function<void(QTableView*)> go;
    };
    // Two ways to reach the end: Ctrl+End from the keyboard, and the vertical scroll bar set to
    // its maximum.
    const std::vector<Way> ways = {
        {"Ctrl+End",
         [](QTableView* view) { QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); }},
        {"scroll bar at its end",
         [](QTableView* view) {
             view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        EmptyTagPoolShop shop;
        {
            Tx tx(shop.db());
            // Inserts 1003 free tags, T0001 to T1003. arg(i, 4, 10, '0') pads i to four digits, so
            // 7 becomes T0007.
            for (int i = 1; i <= 1003; ++i)
                tx.exec(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") "
                                       "VALUES (?, 0, 0)"),
                        {QStringLiteral("T%1").arg(i, 4, 10, QLatin1Char('0'))});
            tx.commit();
        }
        Txiepai form(*shop.context);
        form.show();
        QApplication::processEvents();
        FooterGrid* grid = form.grid();
        QTableView* view = grid->view();
        // The label reports all 1003 rows while the model has loaded fewer, which the next
        // assertion requires so that the later full count proves rows were fetched.
        EXPECT_EQ(child<QLabel>(form, QStringLiteral("tagCount"))->text(), QStringLiteral("1003"));
        ASSERT_LT(grid->model()->rowCount(), 1003);

        // Reaching the end must make the model fetch every remaining row. Then index 1002 holds
        // T1003, and its cell must lie inside the viewport.
        way.go(view);
        QApplication::processEvents();
        EXPECT_EQ(grid->model()->rowCount(), 1003);
        EXPECT_EQ(child<QLabel>(form, QStringLiteral("tagCount"))->text(),
                  QString::number(grid->model()->rowCount()));
        const QModelIndex last =
            view->model()->index(1002, grid->model()->record().indexOf(QStringLiteral("鞋牌")));
        EXPECT_EQ(last.data().toString(), QStringLiteral("T1003"));
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(last)));
        form.hide();
    }
}
