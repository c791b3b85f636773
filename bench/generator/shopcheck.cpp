/*
 * Checks a generated shop's database and prints one ok or FAIL line per check, followed by a table
 * of row counts. The program's own file test runs first, and a refusal stops everything. After it
 * come the integrity check, the books through ShopBooks on a separate Connection, the SQL rules in
 * kRules, and the item text index. Each of these only lowers the result and never stops the checks
 * after it. The raw handle and the Connection are both open on the same file during the books
 * check.
 */
#include "shopcheck.h"

#include <QFile>
#include <QString>
#include <cstdio>

#include "platform/books/shopbooks.h"
#include "platform/db/connection.h"
#include "platform/db/itemtextindex.h"
#include "platform/db/shopdatabase.h"
#include "platform/db/walkinpairs.h"
#include "platform/sys/shoppaths.h"
#include "rawdatabase.h"

namespace {

// Each rule's query counts the rows that break the rule, so zero means the rule holds.
struct Rule {
    const char* name;
    const char* countSql;  // rows that break the rule
};

// The serial-number rule adds two counts: serial numbers spread over more than one order, and
// orders carrying more than one serial number.
const Rule kRules[] = {
    {"every order has its lines",
     R"(SELECT COUNT(*) FROM "收衣单" o WHERE NOT EXISTS (SELECT 1 FROM "收衣明细" l WHERE l."收衣单号" = o."收衣单号"))"},
    {"every line belongs to an order",
     R"(SELECT COUNT(*) FROM (SELECT DISTINCT "收衣单号" FROM "收衣明细") l WHERE NOT EXISTS (SELECT 1 FROM "收衣单" o WHERE o."收衣单号" = l."收衣单号"))"},
    {"receipt numbers are unique",
     R"(SELECT COUNT(*) FROM (SELECT "收衣单号" FROM "收衣单" GROUP BY "收衣单号" HAVING COUNT(*) > 1))"},
    {"one serial number per order and one order per serial number",
     R"(SELECT (SELECT COUNT(*) FROM (SELECT "流水号" FROM "收衣明细" GROUP BY "流水号" HAVING COUNT(DISTINCT "收衣单号") > 1)) + (SELECT COUNT(*) FROM (SELECT "收衣单号" FROM "收衣明细" GROUP BY "收衣单号" HAVING COUNT(DISTINCT "流水号") > 1)))"},
    {"line numbers are unique within an order",
     R"(SELECT COUNT(*) FROM (SELECT 1 FROM "收衣明细" GROUP BY "收衣单号", "打印序号" HAVING COUNT(*) > 1))"},
    {"a sale number belongs to one sale",
     R"(SELECT COUNT(*) FROM (SELECT "编号" FROM "商品销售记录" GROUP BY "编号" HAVING COUNT(DISTINCT "日期" || "时间") > 1))"},
    {"no lost card is still in use",
     R"(SELECT COUNT(*) FROM "挂失记录" x WHERE EXISTS (SELECT 1 FROM "会员信息" m WHERE m."会员卡号" = x."旧卡号"))"},
    {"unpaid orders are not paid by anyone",
     R"(SELECT COUNT(*) FROM "收衣明细" WHERE "付款情况" = '未付款' AND "付款卡号" <> '')"},
};

// The figures are only printed and never change the result.
const std::pair<const char*, const char*> kFigures[] = {
    {"orders", R"(SELECT COUNT(*) FROM "收衣单")"},
    {"items", R"(SELECT COUNT(*) FROM "收衣明细")"},
    {"open items", R"(SELECT COUNT(*) FROM "收衣明细" WHERE "取走" = 0 AND "撤单标志" = '否')"},
    {"open items on tags",
     R"(SELECT COUNT(*) FROM "收衣明细" WHERE "取走" = 0 AND "撤单标志" = '否' AND "衣架" <> '')"},
    {"items at the factory", R"(SELECT COUNT(*) FROM "收衣明细" WHERE "备注2" = '已经转出')"},
    {"debts (items taken unpaid)",
     R"(SELECT COUNT(*) FROM "收衣明细" WHERE "取走" = 1 AND "付款情况" = '未付款' AND "撤单标志" = '否')"},
    {"cancelled items", R"(SELECT COUNT(*) FROM "收衣明细" WHERE "撤单标志" = '是')"},
    {"members", R"(SELECT COUNT(*) FROM "会员信息")"},
    {"recharges", R"(SELECT COUNT(*) FROM "充值记录")"},
    {"card payments", R"(SELECT COUNT(*) FROM "会员刷卡记录")"},
    {"points ledger", R"(SELECT COUNT(*) FROM "流水记录")"},
    {"money journal", R"(SELECT COUNT(*) FROM "收款记录")"},
    {"card losses", R"(SELECT COUNT(*) FROM "挂失记录")"},
    {"goods sales", R"(SELECT COUNT(*) FROM "商品销售记录")"},
    {"goods intakes", R"(SELECT COUNT(*) FROM "商品入库记录")"},
    {"cash book", R"(SELECT COUNT(*) FROM "日常支出记录")"},
    {"tags", R"(SELECT COUNT(*) FROM "鞋牌")"},
};

}  // namespace

bool ShopCheck::run() {
    const QString file = ShopPaths(QString::fromStdString(folder_)).databaseFile();
    QString reason;
    // A refusal returns at once, before the raw handle is opened, and no later check runs.
    if (!ShopDatabase::isShopDatabaseFile(file, &reason)) {
        std::printf("FAIL the program refuses the database: %s\n", qPrintable(reason));
        return false;
    }
    RawDatabase db(QFile::encodeName(file).toStdString());
    bool ok = true;
    // db.text reads only the first row, which is "ok" for a sound file and otherwise the first
    // problem reported.
    const std::string integrity = db.text("PRAGMA integrity_check");
    if (integrity != "ok") {
        std::printf("FAIL integrity_check: %s\n", integrity.c_str());
        ok = false;
    }
    // The books, as the tests check them after every money save.
    {
        // The Connection is closed at the end of this block, so it does not stay open through the
        // remaining checks.
        Connection connection(QStringLiteral("shopcheck"));
        connection.open(file);
        const QStringList broken = ShopBooks(connection).broken();
        for (const QString& line : broken) std::printf("FAIL %s\n", qPrintable(line));
        if (broken.isEmpty()) std::printf("ok   the books balance\n");
        // The result accumulates without stopping, so every rule below still runs and prints its
        // line.
        ok = ok && broken.isEmpty();
        connection.close();
    }
    for (const Rule& rule : kRules) {
        const auto broken = db.integer(rule.countSql);
        std::printf("%s %s", broken ? "FAIL" : "ok  ", rule.name);
        if (broken) std::printf(" (%lld rows)", static_cast<long long>(broken));
        std::printf("\n");
        ok = ok && broken == 0;
    }
    // The contains-search index: one entry per item, its triggers and the walk-in pairs'
    // in place, and the last item found by its serial number.
    {
        // The index table name is quoted as an identifier. Its _docsize table holds one row per
        // indexed row, so its count is compared with the item count.
        const std::string fts = "\"" + ItemTextIndex::table().toStdString() + "\"";
        const std::string docs = "\"" + ItemTextIndex::table().toStdString() + "_docsize\"";
        const auto items = db.integer(R"(SELECT COUNT(*) FROM "收衣明细")");
        const auto entries = db.integer("SELECT COUNT(*) FROM " + docs);
        const auto triggers = db.integer(
            R"(SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '收衣明细')");
        // Searches the index for the newest item's serial number as one phrase, doubling any
        // double quote inside it. The hit must also be that item's rowid, which requires the index
        // rowid to follow the id column.
        const auto found = db.integer(
            "SELECT COUNT(*) FROM " + fts + " WHERE " + fts +
            R"( MATCH '"' || replace((SELECT "流水号" FROM "收衣明细" ORDER BY "id" DESC LIMIT 1), '"', '""') || '"' AND rowid = (SELECT max("id") FROM "收衣明细"))");
        // The trigger count must equal the index's and the walk-in pairs' triggers together, so
        // any other trigger on 收衣明细 also fails this check. An empty item table passes the search
        // part.
        const bool indexOk = entries == items &&
                             triggers == ItemTextIndex::createTriggers().size() +
                                             WalkInPairs::createTriggers().size() &&
                             (items == 0 || found == 1);
        std::printf("%s item text index holds every item", indexOk ? "ok  " : "FAIL");
        if (!indexOk)
            std::printf(" (%lld entries for %lld items, %lld triggers, last item found %lld)",
                        static_cast<long long>(entries), static_cast<long long>(items),
                        static_cast<long long>(triggers), static_cast<long long>(found));
        std::printf("\n");
        ok = ok && indexOk;
    }
    // Printed after the checks, whether or not they passed.
    for (const auto& [name, sql] : kFigures)
        std::printf("     %-28s %10lld\n", name, static_cast<long long>(db.integer(sql)));
    // False if any check failed; the figures are printed either way.
    return ok;
}
