/*
 * Checks SalesPerformance's statements by running them through a FooterGrid on the PerformanceShop
 * fixture. summaryRows and detailFooter build a grid with the columns SalesPerformance names and
 * feed it a Statement's SQL, bound values and order. They then flatten what the grid shows into
 * string lists compared with hand-worked figures. filterOf turns a case into a Filter: either
 * every date or the kMarchFirst to kMarchLast range, and either every salesperson or one typed
 * name.
 */
#include "reports/performance/salesperformance.h"

#include <gtest/gtest.h>

#include "platform/ui/footergrid.h"
#include "reports/performancefixture.h"

namespace {

using Kind = SalesPerformance::Kind;

// "name/amount" per summary row, in the grid's order.
QStringList summaryRows(PerformanceShop& shop, Kind kind, const SalesPerformance::Filter& filter) {
    FooterGrid grid(shop.db(), shop.prompt, SalesPerformance::summaryColumns());
    const SalesPerformance::Statement s = SalesPerformance::summary(kind, filter);
    grid.setStatement(s.sql, s.values, s.order);
    QStringList rows;
    for (const QVariantList& row : grid.snapshot().rows)
        rows << row.at(0).toString() + QLatin1Char('/') + row.at(1).toString();
    // Column 1's footer is always appended as a final "合计/…" entry, so even a grid with no rows
    // yields "合计/0".
    rows << QStringLiteral("合计/") + grid.footerText(1);
    return rows;
}

// The detail grid's footer cells that hold something, left to right.
QStringList detailFooter(PerformanceShop& shop, Kind kind, const SalesPerformance::Filter& filter) {
    FooterGrid grid(shop.db(), shop.prompt, SalesPerformance::detailColumns(kind));
    const SalesPerformance::Statement s = SalesPerformance::detail(kind, filter);
    grid.setStatement(s.sql, s.values, s.order);
    // The first cell is the row count. The rest are footers of columns that have one and are not
    // hidden, so a hidden column's sum never appears.
    QStringList cells{QString::number(grid.rowCount())};
    const QList<GridColumn> columns = SalesPerformance::detailColumns(kind);
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).footer != GridColumn::Footer::None && !columns.at(i).hidden)
            cells << grid.footerText(i);
    return cells;
}

SalesPerformance::Filter filterOf(bool allDates, const char* name) {
    // A null name means every salesperson with empty typed text. filter() trims typed in place,
    // which is why it gets a modifiable copy.
    QString typed = QString::fromUtf8(name ? name : "");
    return SalesPerformance::filter(allDates, PerformanceShop::kMarchFirst,
                                    PerformanceShop::kMarchLast, name == nullptr, typed);
}

}  // namespace

TEST(SalesPerformance, TotalsPerSalespersonForEachFilterCase) {
    PerformanceShop shop;
    struct Case {
        const char* label;
        bool allDates;
        const char* salesperson;  // nullptr: every salesperson
        QStringList receiving, newCard, oldCard, goods;
    };
    // Names sort by their characters: "" < 张 < 无 < 王.
    const Case cases[] = {
        {"everything",
         true,
         nullptr,
         {"/12", "张丽/155", "王芳/33", "合计/200"},
         {"张丽/180", "王芳/220", "合计/400"},
         {"/20", "张丽/55", "无/30", "王芳/80", "合计/185"},
         {"/9", "张丽/40.5", "王芳/15", "合计/64.5"}},
        {"March",
         false,
         nullptr,
         {"/12", "张丽/55", "王芳/25", "合计/92"},
         {"张丽/120", "王芳/220", "合计/340"},
         {"/20", "张丽/55", "无/30", "合计/105"},
         {"/9", "张丽/27", "王芳/15", "合计/51"}},
        {"张丽 on every date",
         true,
         "张丽",
         {"张丽/155", "合计/155"},
         {"张丽/180", "合计/180"},
         {"张丽/55", "合计/55"},
         {"张丽/40.5", "合计/40.5"}},
        {"张丽 in March",
         false,
         "张丽",
         {"张丽/55", "合计/55"},
         {"张丽/120", "合计/120"},
         {"张丽/55", "合计/55"},
         {"张丽/27", "合计/27"}},
        {"the refunds", true, "无", {"合计/0"}, {"合计/0"}, {"无/30", "合计/30"}, {"合计/0"}},
        // An empty name asks for the rows without one, NULL and empty text alike.
        {"no salesperson",
         true,
         "",
         {"/12", "合计/12"},
         {"合计/0"},
         {"/20", "合计/20"},
         {"/9", "合计/9"}},
    };
    // Each case runs all four kinds under one filter. For example, every date gives receiving 12 +
    // 155 + 33 = 200, and the March range gives 12 + 55 + 25 = 92.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SalesPerformance::Filter filter = filterOf(c.allDates, c.salesperson);
        EXPECT_EQ(summaryRows(shop, Kind::Receiving, filter), c.receiving);
        EXPECT_EQ(summaryRows(shop, Kind::NewCard, filter), c.newCard);
        EXPECT_EQ(summaryRows(shop, Kind::OldCard, filter), c.oldCard);
        EXPECT_EQ(summaryRows(shop, Kind::Goods, filter), c.goods);
    }
}

TEST(SalesPerformance, DetailFootersAddUpToTheTotals) {
    PerformanceShop shop;
    // The footers match the March summary totals: 92 for receiving, 340 for new cards, 105 for old
    // cards and 51 for goods. So the summary amounts are the 充值金额 and 折后金额 sums, not 实收金额 (300,
    // 70) or 总售价 (54).
    const SalesPerformance::Filter march = filterOf(false, nullptr);
    // Rows, then the footer: receiving "合计数量/价格", Σ数量, Σ总价格; cards "合计次数",
    // the count, "合计金额", Σ充值金额, Σ实收金额; goods "合计数量/金额", Σ数量, Σ总售价,
    // Σ折后金额 (Σ总进价 stays hidden with its column).
    EXPECT_EQ(detailFooter(shop, Kind::Receiving, march),
              (QStringList{"5", "合计数量/价格", "8", "92"}));
    EXPECT_EQ(detailFooter(shop, Kind::NewCard, march),
              (QStringList{"2", "合计次数", "2", "合计金额", "340", "300"}));
    EXPECT_EQ(detailFooter(shop, Kind::OldCard, march),
              (QStringList{"3", "合计次数", "3", "合计金额", "105", "70"}));
    EXPECT_EQ(detailFooter(shop, Kind::Goods, march),
              (QStringList{"3", "合计数量/金额", "6", "54", "51"}));

    const SalesPerformance::Filter zhangLi = filterOf(false, "张丽");
    EXPECT_EQ(detailFooter(shop, Kind::Receiving, zhangLi),
              (QStringList{"2", "合计数量/价格", "4", "55"}));
    EXPECT_EQ(detailFooter(shop, Kind::Goods, zhangLi),
              (QStringList{"1", "合计数量/金额", "2", "30", "27"}));
}

TEST(SalesPerformance, DetailRowsInDateOrderWithoutCancelledLines) {
    PerformanceShop shop;
    FooterGrid grid(shop.db(), shop.prompt, SalesPerformance::detailColumns(Kind::Receiving));
    const SalesPerformance::Statement s =
        SalesPerformance::detail(Kind::Receiving, filterOf(true, "张丽"));
    grid.setStatement(s.sql, s.values, s.order);
    QStringList dates;
    // Column 16 of the receiving detail columns holds the date, and the three rows come back
    // oldest first.
    for (const QVariantList& row : grid.snapshot().rows) dates << row.at(16).toString();
    EXPECT_EQ(dates, (QStringList{"2026-02-28", "2026-03-01", "2026-03-15"}));
}

TEST(SalesPerformance, ANameNobodyCarriesEmptiesEveryGridAndBlanksAreTrimmed) {
    PerformanceShop shop;
    for (Kind kind : SalesPerformance::kKinds) {
        // A name nobody carries leaves only the 合计/0 footer in each summary and zero rows in each
        // detail grid.
        EXPECT_EQ(summaryRows(shop, kind, filterOf(true, "赵六")), QStringList{"合计/0"});
        EXPECT_EQ(detailFooter(shop, kind, filterOf(true, "赵六")).first(), QStringLiteral("0"));
    }

    QString typed = QStringLiteral("  王芳 ");
    // filter() trims typed in place, and the trimmed name then matches 王芳's row of 33.
    const SalesPerformance::Filter filter = SalesPerformance::filter(true, {}, {}, false, typed);
    EXPECT_EQ(typed, QStringLiteral("王芳"));
    EXPECT_EQ(summaryRows(shop, Kind::Receiving, filter), (QStringList{"王芳/33", "合计/33"}));

    // With every salesperson the typed text is trimmed but does not count.
    QString ignored = QStringLiteral(" 赵六 ");
    // With the every-salesperson flag set, the Filter's salesperson stays unset even though the
    // typed text is still trimmed.
    EXPECT_FALSE(SalesPerformance::filter(true, {}, {}, true, ignored).salesperson);
    EXPECT_EQ(ignored, QStringLiteral("赵六"));
}

TEST(SalesPerformance, AQuoteInTheNameIsJustAName) {
    PerformanceShop shop;
    // The apostrophe is part of the name: the row must still match as one row of 9.
    shop.item("2026-03-02", "O'Neil", 9, 1);
    EXPECT_EQ(summaryRows(shop, Kind::Receiving, filterOf(true, "O'Neil")),
              (QStringList{"O'Neil/9", "合计/9"}));
}
