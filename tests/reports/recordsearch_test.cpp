/*
 * Checks the record search plan built from a window's criteria by running its statement over the
 * item-rows fixture. It also checks the plan's reported payment state and hidden columns. run
 * binds the plan's statement into a query model, reads every id in the grid's default order, and
 * formats the 数量 and 总价格 sums. Each parameterised case builds fresh criteria, so no case sees
 * another's changes. Further tests cover box trimming, the cancelled-item statements and the pick
 * lists.
 */
#include "reports/records/recordsearch.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSqlRecord>
#include <functional>

#include "platform/db/boundquerymodel.h"
#include "platform/db/exactsum.h"
#include "platform/sys/decimaltext.h"
#include "reports/itemrowsfixture.h"
#include "reports/records/itemrows.h"

namespace {

using Criteria = RecordSearch::Criteria;
using Mode = RecordSearch::DateMode;

const QDate kMarch1{2024, 3, 1};
const QDate kMarch31{2024, 3, 31};

// The rows a statement lists in the grid's order, with Σ数量 and Σ总价格.
Listed run(Connection& db, const ItemRows::Statement& statement) {
    // Appends the default order as quoted column names, so run lists rows the way the grid does,
    // then fetches every row.
    BoundQueryModel model(db);
    QStringList order;
    for (const QString& c : ItemRows::defaultOrder()) order << QStringLiteral("\"%1\"").arg(c);
    model.setStatement(statement.sql + QStringLiteral(" ORDER BY ") + order.join(','),
                       statement.values);
    while (model.canFetchMore()) model.fetchMore();
    Listed shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown.ids << model.record(row).value(QStringLiteral("id")).toInt();
    const BoundQueryModel::Totals totals =
        model.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
    // The totals are formatted through DecimalText, so the case literals compare as the window's
    // footer shows them.
    shown.pieces = DecimalText::format(totals.sums.value(0));
    shown.total = DecimalText::format(totals.sums.value(1));
    return shown;
}

// A criteria set with the all-dates switch off and a 1–31 March 2024 range in the given mode.
Criteria march(Mode mode) {
    Criteria c;
    c.allDates = false;
    c.from = kMarch1;
    c.to = kMarch31;
    c.dateMode = mode;
    return c;
}

// One search case. paymentState and hidden are what the plan itself must report back, compared
// apart from the listed rows.
struct SearchCase {
    const char* name;
    std::function<Criteria()> criteria;
    Listed expected;
    int paymentState = 0;
    QStringList hidden = {};
};

// Takes the criteria by value, applies the change to that copy and returns it.
Criteria with(Criteria c, const std::function<void(Criteria&)>& change) {
    change(c);
    return c;
}

// Cases are compared with the same fixture ids and footers the record window tests use. The first
// case, default criteria, lists all nine items that are not cancelled.
const SearchCase kCases[] = {
    {"start state", [] { return Criteria{}; }, {{8, 1, 2, 9, 3, 4, 5, 6, 7}, "13", "325"}},
    {"open unpaid walk-in",
     [] {
         return with(Criteria{}, [](Criteria& c) {
             c.taken = 1;
             c.paymentState = 1;
             c.customerKind = 1;
         });
     },
     {{4}, "1", "12"},
     1,
     {"取衣日期", "取衣时间", "取衣经手人"}},
    {"taken",
     [] { return with(Criteria{}, [](Criteria& c) { c.taken = 2; }); },
     {{8, 1, 3, 6, 7}, "6", "245"},
     0,
     {"衣架"}},
    // The February item handed back in March is in.
    {"received or returned in March",
     [] { return march(Mode::Either); },
     {{1, 3, 4, 5, 6}, "7", "151"}},
    {"received in March", [] { return march(Mode::Received); }, {{3, 4, 5, 6}, "6", "121"}},
    {"returned in March", [] { return march(Mode::Returned); }, {{1, 3}, "2", "80"}},
    // The range and the service, never one or the other.
    {"March and a service",
     [] { return with(march(Mode::Either), [](Criteria& c) { c.service = "干洗"; }); },
     {{1, 3, 5, 6}, "6", "139"}},
    {"service and item name",
     [] {
         return with(Criteria{}, [](Criteria& c) {
             c.service = "干洗";
             c.itemName = "西服";
         });
     },
     {{1, 9, 6}, "3", "93"}},
    {"cash forces paid",
     [] {
         return with(Criteria{}, [](Criteria& c) {
             c.paymentMethod = 1;
             c.paymentState = 1;
         });
     },
     {{8, 9, 3, 6}, "5", "203"},
     2},
    {"card leaves out cash",
     [] { return with(Criteria{}, [](Criteria& c) { c.paymentMethod = 2; }); },
     {{1, 5}, "4", "54"},
     2},
    {"typed service with blanks",
     [] { return with(Criteria{}, [](Criteria& c) { c.service = " \t干洗  \n"; }); },
     {{8, 1, 9, 3, 5, 6}, "9", "257"}},
    {"typed first entry is no filter",
     [] { return with(Criteria{}, [](Criteria& c) { c.itemName = " 全部物品名称 "; }); },
     {{8, 1, 2, 9, 3, 4, 5, 6, 7}, "13", "325"}},
    {"typed text matching nothing",
     [] { return with(Criteria{}, [](Criteria& c) { c.service = "熨烫"; }); },
     {{}, "0", "0"}},
    {"empty typed service matches empty values only",
     [] { return with(Criteria{}, [](Criteria& c) { c.service = "  "; }); },
     {{}, "0", "0"}},
    {"quote in a typed service",
     [] { return with(Criteria{}, [](Criteria& c) { c.service = "干'洗"; }); },
     {{}, "0", "0"}},
    // With every date ticked, the mode and the dates do nothing.
    {"all dates ignore the range",
     [] { return with(march(Mode::Returned), [](Criteria& c) { c.allDates = true; }); },
     {{8, 1, 2, 9, 3, 4, 5, 6, 7}, "13", "325"}},
    {"paid members received in March",
     [] {
         return with(march(Mode::Received), [](Criteria& c) {
             c.customerKind = 2;
             c.paymentState = 2;
         });
     },
     {{5}, "3", "24"},
     2},
};

// gtest prints a failing case by its name.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class RecordSearchCases : public ::testing::TestWithParam<SearchCase> {};

}  // namespace

// A fresh shop per case, so earlier cases leave no writes behind.
TEST_P(RecordSearchCases, ListsTheExpectedItemsAndFooter) {
    ItemRowsShop shop;
    const SearchCase& c = GetParam();
    const RecordSearch::Plan plan = RecordSearch::plan(c.criteria());
    EXPECT_EQ(run(shop.db(), plan.statement), c.expected);
    EXPECT_EQ(plan.paymentState, c.paymentState);
    EXPECT_EQ(plan.hiddenColumns, c.hidden);
    // Nothing typed reaches the statement's text.
    EXPECT_FALSE(plan.statement.sql.contains(QStringLiteral("洗")));
    // The quote case shows that typed text is bound as a value and not spliced into the SQL.
    EXPECT_FALSE(plan.statement.sql.contains(QLatin1Char('\'')));
}

// gtest parameter names may hold only letters, digits and underscores. The case names contain
// spaces and one hyphen, so both become underscores here.
static std::string searchCaseName(const ::testing::TestParamInfo<SearchCase>& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Search, RecordSearchCases, ::testing::ValuesIn(kCases), searchCaseName);

// Characters with codes 0 to 32 are stripped from both ends, while the inner space stays.
TEST(RecordSearchBoxes, TrimsCharactersUpToCode32AtBothEndsOnly) {
    EXPECT_EQ(RecordSearch::trimmedBox(QStringLiteral("\x01 \t干 洗\r\n ")),
              QStringLiteral("干 洗"));
    // The ideographic space has a code above 32, so it stays.
    EXPECT_EQ(RecordSearch::trimmedBox(QStringLiteral("\u3000干洗")), QStringLiteral("\u3000干洗"));
    // A string made only of such characters trims to an empty string.
    EXPECT_EQ(RecordSearch::trimmedBox(QStringLiteral(" \x1f ")), QString());
}

TEST(CancelledItems, ReceivedInTheRangeOnlyWhateverTheirCancellation) {
    ItemRowsShop shop;
    // Item 11 was received on 25 February: a March range leaves it out.
    EXPECT_EQ(
        run(shop.db(), ItemRows::receivedBetween(ItemRows::Scope::Cancelled, kMarch1, kMarch31)),
        (Listed{{10, 12}, "2", "23"}));
    EXPECT_EQ(run(shop.db(), ItemRows::all(ItemRows::Scope::Cancelled)),
              (Listed{{11, 10, 12}, "3", "83"}));
    EXPECT_EQ(
        run(shop.db(), ItemRows::receivedBetween(ItemRows::Scope::NotCancelled, kMarch1, kMarch1)),
        (Listed{{3}, "1", "50"}));
}

// The NULL service adds no entry. Apron and apron give one entry. The values sort ascending, so
// Latin letters come before the Chinese values.
TEST(PickLists, OfferEachServiceAndItemNameOnceInAscendingOrder) {
    ItemRowsShop shop;
    shop.write(
        QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"服务项目\", \"服装类型\", "
                       "\"撤单标志\") VALUES (13, NULL, 'Apron', '否'), "
                       "(14, 'Zip', 'apron', '否')"));
    EXPECT_EQ(ItemRows::distinctValues(shop.db(), ItemRows::PickList::Services),
              (QStringList{"Zip", "干洗", "水洗"}));
    EXPECT_EQ(ItemRows::distinctValues(shop.db(), ItemRows::PickList::ItemNames),
              (QStringList{"Apron", "大衣", "衬衫", "西服"}));
}
