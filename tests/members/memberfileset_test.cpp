// The member file's set while the desks save beside it: recharges, card payments and a
// rename move members across the rows already shown, in the orders a click gives, and
// every member of the set is listed once, in the order of the query.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "members/cards/memberwrites.h"
#include "members/records/memberlist.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/tx.h"
#include "platform/ui/footergrid.h"
#include "support/tempshop.h"

namespace {

// 700 seeded members. The test's own labels treat places 10 and 20 as listed after one PageDown in
// the 300-pixel grid, and places 500 and 600 as unlisted.
constexpr int kMembers = 700;

// A labelled write, committed in its own transaction between the first PageDown and the Ctrl+End.
// place indexes the expected order built from the query.
struct Save {
    const char* what;
    // The member at a place of the set at the query, and what is saved for it.
    int place;
    std::function<void(Tx&, const QString& card)> save;
};

void recharge(Tx& tx, const QString& card, double amount) {
    MemberWrites(tx).recharge(card, amount, {}, {});
}

// cardAt(5) gives "8005". All 700 numbers are four digits (8000–8699), so their text order matches
// their numeric order.
QString cardAt(int i) { return QStringLiteral("%1").arg(8000 + i); }

}  // namespace

// The grid is sorted by 卡内金额 ascending or 会员姓名 descending. Saves then move members within that
// order: +5000, -1000, a rename to 阿, and +100. Scrolling to the end must still list the set as it
// stood at the query, each card once.
TEST(MemberFileSet, RechargesPaymentsAndRenamesBetweenStepsListEveryMemberOnceInItsPlace) {
    const struct {
        const char* title;
        bool descending;
        QList<Save> saves;
    } cases[] = {
        {"卡内金额",
         false,
         {{"a recharge of a listed member", 10,
           [](Tx& tx, const QString& card) { recharge(tx, card, 5000); }},
          {"a card payment of an unlisted member", 600,
           [](Tx& tx, const QString& card) { MemberWrites(tx).addToBalance(card, -1000); }}}},
        {"会员姓名",
         true,
         {{"a rename of a listed member", 20,
           [](Tx& tx, const QString& card) {
               tx.exec(QStringLiteral("UPDATE \"会员信息\" SET \"会员姓名\" = '阿' WHERE "
                                      "\"会员卡号\" = ?"),
                       {card});
           }},
          {"a recharge of an unlisted member", 500,
           [](Tx& tx, const QString& card) { recharge(tx, card, 100); }}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempShop shop;
        {
            Tx tx(shop.db());
            // Names cycle over 37 values and balances over (i % 23) * 10, from 0 to 220, so most
            // rows tie on the sort column and id decides their order.
            for (int i = 0; i < kMembers; ++i)
                tx.exec(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"会员姓名\", "
                                       "\"卡内金额\", \"积分\") VALUES (?, ?, ?, 0)"),
                        {cardAt(i), QStringLiteral("会员%1").arg(i % 37), (i % 23) * 10.0});
            tx.commit();
        }
        const auto column = [](const char* field, GridColumn::Kind kind) {
            return GridColumn{QString::fromUtf8(field),
                              QString::fromUtf8(field),
                              kind,
                              GridColumn::Footer::None,
                              {}};
        };
        FooterGrid grid(
            shop.db(), shop.prompt,
            {column("会员卡号", GridColumn::Kind::Text), column("会员姓名", GridColumn::Kind::Text),
             column("卡内金额", GridColumn::Kind::Number)});
        grid.resize(500, 300);
        grid.show();
        const SqlStatement all = MemberList::all();
        grid.setStatement(all.sql, all.values, MemberList::defaultOrder());
        // Column 2 is 卡内金额 and column 1 is 会员姓名. For the descending case a second sort on column 1
        // must give the DESC order the query below expects.
        grid.sortByColumn(QString::fromUtf8(c.title) == QStringLiteral("卡内金额") ? 2 : 1);
        if (c.descending) grid.sortByColumn(1);
        // The expected order wraps MemberList::all's SQL, sorts it by the case's column and breaks
        // ties by id.
        QSqlQuery query =
            shop.db().exec(QStringLiteral("SELECT \"会员卡号\" FROM (%1) ORDER BY \"%2\"%3, \"id\"")
                               .arg(all.sql, QString::fromUtf8(c.title),
                                    c.descending ? QStringLiteral(" DESC") : QString()));
        QStringList atQuery;
        while (query.next()) atQuery << query.value(0).toString();
        QTest::keyClick(grid.view(), Qt::Key_PageDown);
        for (const Save& save : c.saves) {
            Tx tx(shop.db());
            save.save(tx, atQuery.at(save.place));
            tx.commit();
        }
        // Ctrl+End runs after the saves, so every row past the first page is read once the members
        // have moved.
        QTest::keyClick(grid.view(), Qt::Key_End, Qt::ControlModifier);
        QStringList listed;
        for (int row = 0; row < grid.rowCount(); ++row)
            listed << grid.value(row, QStringLiteral("会员卡号")).toString();
        EXPECT_EQ(listed, atQuery);
    }
}
