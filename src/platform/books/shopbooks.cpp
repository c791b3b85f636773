/*
 * Checks the shop's books by running each rule's query and collecting the rows out of balance into
 * a Baseline keyed "rule|key". Every query returns two columns, a row key and its difference. The
 * figure rules report only differences beyond 0.005. The tag rules report 1 for each offending
 * row, and the walk-in rule reports the count mismatch. broken() runs the check again and keeps
 * only the rows whose difference moved since a baseline.
 */
#include "platform/books/shopbooks.h"

#include <QSqlQuery>
#include <cmath>

#include "platform/db/connection.h"

namespace {

struct Rule {
    const char* name;
    // Rows out of balance: the row's key and its difference.
    const char* sql;
};

// Card payment rows that reverse an earlier payment whose money a recharge row gives back.
#define REVERSAL "('撤单操作', '商品销售删除操作')"

// Each difference is the stored figure less its ledger. For example, a card holding 100 with
// recharges of 150 and counted card payments of 50 gives 100 - 150 + 50 = 0, which is balanced.
const Rule kRules[] = {
    {"member balance equals recharges less card payments",
     R"(SELECT "会员卡号", d FROM (SELECT m."会员卡号", coalesce(m."卡内金额", 0)
          - IFNULL((SELECT SUM(r."充值金额") FROM "充值记录" r WHERE r."会员卡号" = m."会员卡号"), 0)
          + IFNULL((SELECT SUM(c."总金额") FROM "会员刷卡记录" c WHERE c."会员卡号" = m."会员卡号"
                    AND IFNULL(c."说明", '') NOT IN )" REVERSAL R"(), 0) AS d
        FROM "会员信息" m) WHERE abs(d) > 0.005)"},
    {"member points equal the points ledger of the card and its lost cards",
     R"(SELECT "会员卡号", d FROM (SELECT m."会员卡号", coalesce(m."积分", 0)
          - IFNULL((SELECT SUM(p."增减积分") FROM "流水记录" p WHERE p."会员卡号" = m."会员卡号"
                    OR p."会员卡号" IN (SELECT "旧卡号" FROM "挂失记录" WHERE "新卡号" = m."会员卡号")), 0) AS d
        FROM "会员信息" m) WHERE abs(d) > 0.005)"},
    {"stock equals intake less sales",
     R"(SELECT "商品编号", d FROM (SELECT g."商品编号", coalesce(g."数量", 0)
          - IFNULL((SELECT SUM(i."数量") FROM "商品入库记录" i WHERE i."商品编号" = g."商品编号"), 0)
          + IFNULL((SELECT SUM(s."数量") FROM "商品销售记录" s WHERE s."商品编号" = g."商品编号"), 0) AS d
        FROM "商品管理" g) WHERE abs(d) > 0.005)"},
    {"every open item's tag is occupied",  // a tag typed from outside the pool has no row
     R"(SELECT l."id" || ' ' || l."衣架", 1 FROM "收衣明细" l
        WHERE l."取走" = 0 AND l."撤单标志" = '否' AND l."衣架" <> ''
          AND EXISTS (SELECT 1 FROM "鞋牌" t WHERE t."鞋牌" = l."衣架")
          AND NOT EXISTS (SELECT 1 FROM "鞋牌" t WHERE t."鞋牌" = l."衣架" AND t."状态1" = 1 AND t."状态2" = 1))"},
    {"every occupied tag holds an open item",
     R"(SELECT t."鞋牌", 1 FROM "鞋牌" t WHERE t."状态2" = 1
          AND NOT EXISTS (SELECT 1 FROM "收衣明细" l WHERE l."衣架" = t."鞋牌" AND l."取走" = 0 AND l."撤单标志" = '否'))"},
    {"the walk-in pairs count the item rows that carry them",
     R"(SELECT n || ' ' || p, SUM(c) FROM (
          SELECT coalesce("顾客姓名", '') AS n, coalesce("联系电话", '') AS p, "明细数" AS c FROM "散客"
          UNION ALL
          SELECT coalesce("顾客姓名", ''), coalesce("联系电话", ''), -COUNT(*) FROM "收衣明细" GROUP BY 1, 2)
        GROUP BY n, p HAVING SUM(c) <> 0)"},
};

#undef REVERSAL

}  // namespace

ShopBooks::Baseline ShopBooks::differences() const {
    Baseline out;
    for (const Rule& rule : kRules) {
        QSqlQuery q = db_.exec(QString::fromUtf8(rule.sql));
        // QHash::insert replaces, so a key repeated within one rule keeps only its last
        // difference.
        while (q.next())
            out.insert(QString::fromUtf8(rule.name) + QLatin1Char('|') + q.value(0).toString(),
                       q.value(1).toDouble());
    }
    return out;
}

QStringList ShopBooks::broken(const Baseline& baseline) const {
    QStringList out;
    const Baseline now = differences();
    // A row of the baseline that balances now has moved too: it is in `now` no more.
    QStringList rows = now.keys();
    for (auto it = baseline.cbegin(); it != baseline.cend(); ++it)
        if (!now.contains(it.key())) rows << it.key();
    for (const QString& row : rows) {
        // A row missing on either side counts as 0. For example, a baseline of 3 that is gone now
        // moved by -3 and is reported.
        const double moved = now.value(row, 0) - baseline.value(row, 0);
        if (std::abs(moved) <= 0.005) continue;
        out << QStringLiteral("%1: “%2” is off by %3")
                   .arg(row.section(QLatin1Char('|'), 0, 0), row.section(QLatin1Char('|'), 1))
                   .arg(moved);
    }
    // Sorting gives a fixed order despite QHash's unspecified iteration order.
    out.sort();
    return out;
}
