/*
 * Tests ItemList, the records window over ItemRowsShop's twelve items. It covers quick search by
 * order number or text within a scope, footer totals that come either at once or span by span, red
 * drawing of unpaid rows, hidden columns, photo opening, and the export gate. Each test builds an
 * ItemList from options() and reads results back through its FooterGrid. The ids() helper goes
 * through the fixture's listed(), which finishes any pending footer before reading.
 */
#include "reports/records/itemlist.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QFile>
#include <QLabel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "platform/db/boundquerymodel.h"
#include "platform/db/steppedtotals.h"
#include "platform/ui/footergrid.h"
#include "platform/ui/unpaidhighlight.h"
#include "reports/itemrowsfixture.h"
#include "reports/records/itemrows.h"

namespace {

using Scope = ItemRows::Scope;

// Compared word for word against the prompt the gate shows.
const QString kRefusal =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");

// The Cancelled scope gets the cancelled column set and every other scope gets the record query
// columns. exportName is the file name the export dialog offers.
ItemList::Options options(Scope scope) {
    ItemList::Options o;
    o.scope = scope;
    o.columns =
        scope == Scope::Cancelled ? ItemRows::cancelledColumns() : ItemRows::recordQueryColumns();
    o.exportName = QStringLiteral("items");
    return o;
}

// Passes no columns, so only the ids of the Listed result are filled.
QList<int> ids(ItemList& list) { return listed(*list.grid(), {}).ids; }

// The colour a row's cells are drawn in, or nothing when the grid's own.
QList<QVariant> rowForegrounds(FooterGrid& grid, int row) {
    // Each entry is the ForegroundRole data of one column. It is an invalid QVariant where the
    // grid sets no colour.
    QList<QVariant> colours;
    QAbstractItemModel* model = grid.view()->model();
    for (int column = 0; column < model->columnCount(); ++column)
        colours << model->index(row, column).data(Qt::ForegroundRole);
    return colours;
}

}  // namespace

TEST(ItemListQuickSearch, ListsByWholeOrderNumberOrContainedTextWithinItsScope) {
    ItemRowsShop shop;
    ItemList records(*shop.context, options(Scope::NotCancelled));
    ItemList cancelled(*shop.context, options(Scope::Cancelled));
    struct Case {
        const char* typed;
        bool orderNumber;
        QList<int> records;
        QList<int> cancelled;
    };
    // "1" matches only whole order number 1 (items 1 and 2), not 12 or 123. " 123 " is trimmed.
    // Empty, non-numeric and "-1" texts list nothing. Text "138" hits item 3's name, item 4's
    // serial, item 5's card, item 6's phone, and cancelled item 10's name. "%", "_" and "'" each
    // match only item 8's name. The empty text lists the whole scope, in an order that matches
    // ascending received dates.
    const Case cases[] = {
        {"1", true, {1, 2}, {}},
        {"12", true, {3}, {10}},
        {"123", true, {4, 5}, {}},
        {" 123 ", true, {4, 5}, {}},
        {"", true, {}, {}},
        {"a", true, {}, {}},
        {"1) or (1=1", true, {}, {}},
        {"-1", true, {}, {}},
        {"138", false, {3, 4, 5, 6}, {10}},  // name, serial, card, phone
        {" 138 ", false, {3, 4, 5, 6}, {10}},
        {"%", false, {8}, {}},
        {"_", false, {8}, {}},
        {"'", false, {8}, {}},
        {"K001", false, {1, 2}, {11}},
        {"", false, {8, 1, 2, 9, 3, 4, 5, 6, 7}, {11, 10, 12}},
        {"nothing", false, {}, {}},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        // Both lists get the same input: records only ever shows 否 rows and cancelled only 是 rows.
        for (ItemList* list : {&records, &cancelled}) {
            if (c.orderNumber)
                list->searchOrderNumber(typed);
            else
                list->searchText(typed);
        }
        EXPECT_EQ(ids(records), c.records) << c.typed;
        EXPECT_EQ(ids(cancelled), c.cancelled) << c.typed;
    }
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
    // Still twelve rows, so no typed text changed the table.
    EXPECT_EQ(shop.count(QStringLiteral("收衣明细")), 12);
}

// A text read by a scan (two characters) lists its rows at once. Rows that one step
// brings in whole add up their footer at once; over more rows the footer's count and
// sums follow span by span while the window takes events, and a search typed before
// they are done shows its own footer, never the one it replaced.
TEST(ItemListFooter, AScannedTextListsAtOnceAndItsFooterFollowsWithoutBlocking) {
    ItemRowsShop shop;
    ItemList records(*shop.context, options(Scope::NotCancelled));
    const QList<GridColumn> columns = ItemRows::recordQueryColumns();
    // Finds a footer by field name, because a field's position differs between column sets. It
    // returns "?" when the field is absent.
    const auto footerOf = [&](const char* field) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).field == QString::fromUtf8(field))
                return records.grid()->footerText(i);
        return QStringLiteral("?");
    };
    // The footer comes once the ids read aside have all come in, which on a busy machine
    // takes any number of turns of the event loop: wait for the footer itself.
    const auto waitForFooter = [&] {
        return QTest::qWaitFor([&] { return !records.grid()->footerPending(); }, 30000);
    };

    // "13" is two characters, so it is scanned. All nine kept items have a 139 phone: 数量
    // 1+2+1+1+3+1+1+2+1 = 13 and 总价格 30+16+50+12+24+35+40+90+28 = 325.
    records.searchText(QStringLiteral("13"));
    EXPECT_EQ(records.grid()->rowCount(), 9);
    EXPECT_FALSE(records.grid()->footerPending());
    EXPECT_EQ(footerOf("数量"), QStringLiteral("13"));
    EXPECT_EQ(footerOf("总价格"), QStringLiteral("325"));

    // One step more than kStep, so the model holds fewer rows than were found while the footer is
    // still pending.
    const int many = BoundQueryModel::kStep + 44;
    for (int i = 0; i < many; ++i)
        shop.write(
            QStringLiteral("INSERT INTO \"收衣明细\" (\"顾客姓名\", \"数量\", \"总价格\", "
                           "\"收衣日期\", \"付款情况\", \"撤单标志\") VALUES "
                           "('林小', 1, 2, '2024-05-01', '已付款', '否')"));
    records.searchText(QStringLiteral("林小"));
    EXPECT_LT(records.grid()->model()->rowCount(), many);
    EXPECT_TRUE(records.grid()->footerPending());
    // While pending, the 数量 footer is blank but the 备注 footer keeps its label.
    EXPECT_EQ(footerOf("数量"), QString());
    EXPECT_EQ(footerOf("备注"), QStringLiteral("合计数量/价格"));
    ASSERT_TRUE(waitForFooter());
    // Each added row has 数量 1 and 总价格 2, so the sums are many and 2 × many.
    EXPECT_EQ(footerOf("数量"), QString::number(many));
    EXPECT_EQ(footerOf("总价格"), QString::number(2 * many));

    // The list of every kept item the window opens on, as many, is summed the same way:
    // a name typed as the window opens is not held up behind it.
    records.searchText(QString());
    EXPECT_LT(records.grid()->model()->rowCount(), many);
    EXPECT_TRUE(records.grid()->footerPending());
    EXPECT_EQ(footerOf("数量"), QString());
    ASSERT_TRUE(waitForFooter());
    // Checks the stepped footer against one aggregate over the whole opening statement.
    const ItemRows::Statement every = ItemRows::all(Scope::NotCancelled);
    const BoundQueryModel::Totals whole =
        BoundQueryModel::sumOver(shop.db(), every.sql, every.values, {QStringLiteral("数量")})
            .totals();
    EXPECT_GT(whole.count, many);
    EXPECT_EQ(footerOf("数量"), QString::number(whole.sums.at(0)));

    // 林小 is replaced before its footer is done. The final footer is 张三's items 1 and 2 only: 数量
    // 1+2 = 3 and 总价格 30+16 = 46.
    records.searchText(QStringLiteral("林小"));
    records.searchText(QStringLiteral("张三"));
    ASSERT_TRUE(waitForFooter());
    EXPECT_EQ(footerOf("数量"), QStringLiteral("3"));
    EXPECT_EQ(footerOf("总价格"), QStringLiteral("46"));

    // Three characters or more go through the text index: the footer is read at once.
    records.searchText(QStringLiteral("138"));
    EXPECT_FALSE(records.grid()->footerPending());
    // Items 3, 4, 5 and 6: 1+1+3+1 = 6.
    EXPECT_EQ(footerOf("数量"), QStringLiteral("6"));
}

// Summed two ids at a time, the spans add up to the one aggregate over every row.
TEST(ItemListFooter, SpansAddUpToTheWholeFooter) {
    // Each statement's footerSlice is summed through SteppedTotals two ids at a time and compared
    // with sumOver over its full sql. The count > 0 check keeps a case from passing on empty
    // results.
    ItemRowsShop shop;
    for (const ItemRows::Statement& statement :
         {ItemRows::partialText(Scope::NotCancelled, QStringLiteral("13")),
          ItemRows::partialText(Scope::Cancelled, QStringLiteral("13")),
          ItemRows::all(Scope::NotCancelled)}) {
        ASSERT_FALSE(statement.footerSlice.isEmpty());
        const QStringList sums = {QStringLiteral("数量"), QStringLiteral("总价格")};
        SteppedTotals stepped(shop.db(), nullptr, 2);
        BoundQueryModel::Totals totals;
        QObject::connect(&stepped, &SteppedTotals::finished,
                         [&totals](const BoundQueryModel::Totals& t) { totals = t; });
        stepped.start({statement.footerSlice, statement.values, ItemRows::table()}, sums);
        // The comparison relies on finished having been emitted, and totals captured, by the time
        // finish() returns.
        stepped.finish();
        const BoundQueryModel::Totals whole =
            BoundQueryModel::sumOver(shop.db(), statement.sql, statement.values, sums).totals();
        EXPECT_EQ(totals.count, whole.count);
        EXPECT_EQ(totals.sums, whole.sums);
        EXPECT_GT(totals.count, 0);
    }
}

TEST(UnpaidHighlight, DrawsEveryCellOfAnUnpaidRowRedWhereverThePaymentColumnStands) {
    ItemRowsShop shop;
    // 付款情况 is the third column of one list and the second of the other.
    for (Scope scope : {Scope::NotCancelled, Scope::Cancelled}) {
        ItemList list(*shop.context, options(scope));
        list.showRows(ItemRows::all(scope));
        FooterGrid& grid = *list.grid();
        for (int row = 0; row < grid.rowCount(); ++row) {
            const bool unpaid =
                grid.value(row, QStringLiteral("付款情况")).toString() == QStringLiteral("未付款");
            for (const QVariant& colour : rowForegrounds(grid, row)) {
                // Every cell of an unpaid row is QColor(255, 0, 0); other rows carry no foreground
                // at all.
                if (unpaid)
                    EXPECT_EQ(colour.value<QBrush>().color(), QColor(255, 0, 0));
                else
                    EXPECT_FALSE(colour.isValid());
            }
        }
    }
    EXPECT_TRUE(UnpaidHighlight::isUnpaid(QStringLiteral("未付款")));
    // The match is exact: a trailing space or a shorter text is not unpaid.
    for (const char* other : {"已付款", "", "未付款 ", "未付"})
        EXPECT_FALSE(UnpaidHighlight::isUnpaid(QString::fromUtf8(other))) << other;
}

TEST(FooterGridColumns, AHiddenColumnTakesItsFooterAlongStaysHiddenAndIsNotExported) {
    ItemRowsShop shop;
    const QList<GridColumn> columns = ItemRows::recordQueryColumns();
    ItemList list(*shop.context, options(Scope::NotCancelled));
    FooterGrid& grid = *list.grid();
    list.showRows(ItemRows::all(Scope::NotCancelled));
    // pieces indexes the footer through the column list, while section is the view column taken
    // from the model's record; the two can differ.
    int pieces = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).field == QStringLiteral("数量")) pieces = i;
    const int section = grid.model()->record().indexOf(QStringLiteral("数量"));
    ASSERT_GE(section, 0);
    // The window is shown so that the footer label can report isVisible() as true.
    list.show();
    EXPECT_FALSE(grid.view()->isColumnHidden(section));
    EXPECT_TRUE(grid.footerLabel(pieces)->isVisible());

    grid.setColumnVisible(QStringLiteral("数量"), false);
    // A new search must not bring the hidden column or its footer back.
    list.searchText(QStringLiteral("138"));
    EXPECT_TRUE(grid.view()->isColumnHidden(section));
    EXPECT_FALSE(grid.footerLabel(pieces)->isVisible());
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("数量")));
    // The export snapshot drops the hidden column's title but keeps all four "138" rows.
    EXPECT_FALSE(grid.snapshot().titles.contains(QStringLiteral("数量")));
    EXPECT_EQ(grid.snapshot().rows.size(), 4);

    grid.setColumnVisible(QStringLiteral("数量"), true);
    EXPECT_FALSE(grid.view()->isColumnHidden(section));
    EXPECT_TRUE(grid.footerLabel(pieces)->isVisible());
    // Shown again, the footer holds the 6 summed while the column was hidden.
    EXPECT_EQ(grid.footerText(pieces), QStringLiteral("6"));
}

TEST(ItemListPhoto, OpensTheCurrentRowsPictureAndOtherwiseNothingWithoutAMessage) {
    ItemRowsShop shop;
    ItemList list(*shop.context, options(Scope::NotCancelled));
    // Order 1 lists items 1 and 2; only item 1 has P1/1.jpg.
    list.searchOrderNumber(QStringLiteral("1"));
    ASSERT_TRUE(list.grid()->locate(QStringLiteral("id"), 1));
    list.showPhoto();
    EXPECT_EQ(shop.desktop.opened, QStringList{shop.photoPath()});

    ASSERT_TRUE(list.grid()->locate(QStringLiteral("id"), 2));  // a photo id, no picture
    list.showPhoto();
    list.searchOrderNumber(QStringLiteral("a"));  // no row at all
    list.showPhoto();
    // Item 2's P2 folder has no picture and "a" lists no row, so neither opens anything and
    // neither shows a message.
    EXPECT_EQ(shop.desktop.opened.size(), 1);
    EXPECT_TRUE(shop.prompt.shown.isEmpty());
}

TEST(ItemListExport, ItsGateDecidesAndWithoutOneEveryOperatorExports) {
    ItemRowsShop shop;
    // Logs in as 0002, for whom requireAdministrator refuses, as the prompt check below shows.
    shop.session.logIn(QStringLiteral("0002"), QString());
    ItemList::Options open = options(Scope::NotCancelled);
    ItemList::Options gated = open;
    gated.exportPermitted = [&shop] {
        return shop.session.requireAdministrator(shop.prompt, QStringLiteral("提示"), kRefusal);
    };
    ItemList openList(*shop.context, open);
    ItemList gatedList(*shop.context, gated);
    openList.searchOrderNumber(QStringLiteral("123"));
    gatedList.searchOrderNumber(QStringLiteral("123"));

    // The refused gate stops the export before any file dialog opens.
    gatedList.exportGrid();
    ASSERT_EQ(shop.prompt.shown.size(), 1);
    EXPECT_EQ(shop.prompt.shown.at(0).text, kRefusal);
    EXPECT_TRUE(shop.prompt.fileDialogs.isEmpty());

    const QString file = shop.dir.filePath(QStringLiteral("items.xls"));
    // The answer is queued before exportGrid so the dialog returns this path.
    shop.prompt.answerFile(file);
    openList.exportGrid();
    ASSERT_EQ(shop.prompt.fileDialogs.size(), 1);
    EXPECT_EQ(shop.prompt.fileDialogs.at(0).fileName, QStringLiteral("items"));
    EXPECT_EQ(shop.prompt.shown.last().text, QStringLiteral("导出数据成功！"));
    EXPECT_TRUE(QFile::exists(file));
}
