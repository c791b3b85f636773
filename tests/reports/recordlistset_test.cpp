// The record query's lists while the return desk hands items back beside them: sorted by
// a title whose values the hand-backs change, every item of the set is listed once, in
// the order of the query, the export and the grid agree, and find lands on the item
// that shows the text.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "platform/db/tx.h"
#include "platform/ui/footergrid.h"
#include "reports/records/itemrows.h"
#include "support/gridfind.h"
#include "support/tempshop.h"

namespace {

constexpr int kItems = 700;

class RecordListSet : public ::testing::Test {
  protected:
    TempShop shop;

    RecordListSet() {
        Tx tx(shop.db());
        for (int i = 1; i <= kItems; ++i)
            tx.exec(QStringLiteral(
                        "INSERT INTO \"收衣明细\" (\"id\", \"收衣单号\", \"流水号\", \"顾客姓名\", "
                        "\"数量\", \"总价格\", \"收衣日期\", \"取走\", \"付款情况\", \"撤单标志\") "
                        "VALUES (?, ?, ?, ?, 1, 10, ?, 0, '未付款', '否')"),
                    {i, i, QStringLiteral("%1-1").arg(i, 4, 10, QLatin1Char('0')),
                     QStringLiteral("顾客%1").arg(i % 50),
                     QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))});
        tx.commit();
    }

    // The return desk's hand-back of an item, as its save writes the item.
    void handBack(qint64 id) {
        Tx tx(shop.db());
        tx.exec(QStringLiteral("UPDATE \"收衣明细\" SET \"取走\" = 1, \"付款情况\" = '已付款', "
                               "\"取衣日期\" = '2024-04-01' WHERE \"id\" = ?"),
                {id});
        tx.commit();
    }

    QList<qint64> idsInOrder(const ItemRows::Statement& statement, const QString& order) {
        QSqlQuery query = shop.db().exec(
            QStringLiteral("SELECT \"id\" FROM (%1) ORDER BY %2, \"id\"").arg(statement.sql, order),
            statement.values);
        QList<qint64> ids;
        while (query.next()) ids << query.value(0).toLongLong();
        return ids;
    }
};

int columnOf(const QList<GridColumn>& columns, const char* field) {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).field == QString::fromUtf8(field)) return i;
    return -1;
}

}  // namespace

TEST_F(RecordListSet, HandBacksBetweenStepsListEveryItemOnceInTheOrderOfTheQuery) {
    const QList<GridColumn> columns = ItemRows::recordQueryColumns();
    const struct {
        const char* title;
        bool descending;
    } titles[] = {{"取走", false}, {"付款情况", true}, {"取衣日期", false}, {"顾客姓名", true}};
    for (const auto& t : titles) {
        SCOPED_TRACE(t.title);
        for (int id = 1; id <= kItems; ++id)
            shop.write(QStringLiteral("UPDATE \"收衣明细\" SET \"取走\" = 0, \"付款情况\" = "
                                      "'未付款', \"取衣日期\" = NULL WHERE \"id\" = ?"),
                       {id});
        const ItemRows::Statement statement = ItemRows::all(ItemRows::Scope::NotCancelled);
        FooterGrid grid(shop.db(), shop.prompt, columns);
        grid.resize(900, 400);
        grid.show();
        grid.setSteppedFooter(statement.footerSlice, ItemRows::table());
        grid.setStatement(statement.sql, statement.values, ItemRows::defaultOrder());
        const int column = columnOf(columns, t.title);
        ASSERT_GE(column, 0);
        grid.sortByColumn(column);
        if (t.descending) grid.sortByColumn(column);
        const QList<qint64> atQuery = idsInOrder(
            statement, QStringLiteral("\"%1\"%2")
                           .arg(QString::fromUtf8(t.title), t.descending ? " DESC" : ""));
        QTest::keyClick(grid.view(), Qt::Key_PageDown);
        // Twenty items handed back, half of them shown already, half further on.
        for (int i = 0; i < 20; ++i) handBack(atQuery.at(i % 2 ? 5 + i : 300 + i * 10));

        QList<qint64> exported;
        const int idColumn = columnOf(columns, "收衣单号");
        for (const QVariantList& row : grid.snapshot().rows)
            exported << row.at(idColumn).toLongLong();
        QTest::keyClick(grid.view(), Qt::Key_End, Qt::ControlModifier);
        QList<qint64> listed;
        for (int row = 0; row < grid.rowCount(); ++row)
            listed << grid.value(row, QStringLiteral("id")).toLongLong();
        EXPECT_EQ(listed, atQuery);
        EXPECT_EQ(exported, atQuery);

        // Find goes by what each row shows, in the grid's order.
        grid.setCurrentRow(0);
        ASSERT_TRUE(findAndWait(grid, QStringLiteral("0400-1"), columnOf(columns, "流水号")));
        EXPECT_EQ(grid.currentValue(QStringLiteral("id")).toLongLong(), 400);
    }
}
