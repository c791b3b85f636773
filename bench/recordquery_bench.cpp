// The customer record query and the cancelled-order history on the ten-year shop: the
// window's opening (pick lists and every item with its footer), a search's first page
// alone, a month's and one order's rows with the footer, a service within a month, the
// partial-text search for a rare and a common text, and every cancelled item. A footer
// summed a span at a time counts the window's longest wait (the first page, then the
// longest span), and is reported apart until its last span is summed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "benchshop.h"
#include "benchtable.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/steppedtotals.h"
#include "reports/records/itemrows.h"
#include "reports/records/recordsearch.h"
#include "shopcopy.h"

namespace {

ShopCopy& sharedCopy() {
    static std::unique_ptr<ShopCopy> copy;
    if (!copy) copy = std::make_unique<ShopCopy>(BenchTable::tenYearShop());
    return *copy;
}

// The grid's order, kept apart from the statement as the grid keeps it.
QString orderClause() {
    QStringList columns;
    for (const QString& c : ItemRows::defaultOrder()) columns << quoteIdentifier(c);
    return columns.join(QStringLiteral(", "));
}

// The statement a case lists, made from the shop it runs on (inside the timing: the
// partial-text search looks at the text index before it chooses how to read).
using Make = std::function<ItemRows::Statement(Connection&)>;

// A value the cases look up in the shop, read once and kept, so that a case that makes
// its statement inside the timing pays for its own work only.
QVariant once(Connection& db, const QString& sql) {
    static QHash<QString, QVariant> known;
    if (!known.contains(sql)) known.insert(sql, db.scalar(sql));
    return known.value(sql);
}

QDate lastDay(Connection& db) {
    const QDate last = SqlValues::toDate(once(
        db,
        QStringLiteral("SELECT max(\"收衣日期\") FROM \"收衣明细\" WHERE \"撤单标志\" = '否'")));
    if (!last.isValid()) throw std::runtime_error("the shop has no items");
    return last;
}

RecordSearch::Criteria lastMonth(Connection& db) {
    const QDate last = lastDay(db);
    RecordSearch::Criteria c;
    c.allDates = false;
    c.from = QDate(last.year(), last.month(), 1);
    c.to = last;
    c.dateMode = RecordSearch::DateMode::Either;
    return c;
}

// Read once per column and kept, so that a timed case that builds its statement again
// pays for its own work only.
QString commonest(Connection& db, const char* column) {
    static QHash<QString, QString> known;
    const QString key = QString::fromUtf8(column);
    if (known.contains(key)) return known.value(key);
    return known[key] =
               db.scalar(QStringLiteral(
                             "SELECT %1 FROM \"收衣明细\" WHERE \"id\" > (SELECT max(\"id\") - "
                             "5000 FROM \"收衣明细\") GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")
                             .arg(quoteIdentifier(QString::fromUtf8(column))))
                   .toString();
}

enum class Footer { None, Shown, Complete };

const QStringList kSums = {QStringLiteral("数量"), QStringLiteral("总价格")};

// A footer summed a span at a time: the longest span, or with `complete` every span
// (the time until the figures show); the count is the rows summed.
qint64 steppedFooter(Connection& db, const ItemRows::Statement& statement, bool complete,
                     double& seconds) {
    SteppedTotals totals(db);
    qint64 count = 0;
    QObject::connect(&totals, &SteppedTotals::finished,
                     [&count](const BoundQueryModel::Totals& t) { count = t.count; });
    QElapsedTimer timer;
    timer.start();
    totals.start({statement.footerSlice, statement.values, ItemRows::table()}, kSums);
    double longest = BenchTable::seconds(timer);
    bool more = true;
    while (more) {
        QElapsedTimer span;
        span.start();
        more = totals.step();
        longest = std::max(longest, BenchTable::seconds(span));
    }
    seconds = complete ? BenchTable::seconds(timer) : longest;
    return count;
}

// One list: the first page alone, or the first page and its footer; with `pickLists`
// also the two criteria lists the window fills when it opens.
void list(benchmark::State& state, const Make& make, Footer footer, bool pickLists) {
    try {
        BenchShop shop(sharedCopy().folder());
        Connection& db = shop.context().db;
        ItemRows::Statement statement = make(db);
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            // The statement is part of the case: the partial-text search looks at the
            // text index before it chooses how to read.
            statement = make(db);
            if (pickLists) {
                benchmark::DoNotOptimize(
                    ItemRows::distinctValues(db, ItemRows::PickList::Services));
                benchmark::DoNotOptimize(
                    ItemRows::distinctValues(db, ItemRows::PickList::ItemNames));
            }
            BoundQueryModel model(db);
            model.setStatement(statement.sql, statement.values, orderClause());
            qint64 count = model.rowCount();
            double seconds = BenchTable::seconds(timer);
            if (footer != Footer::None && statement.footerSlice.isEmpty()) {
                count = model.footerTotals(kSums).count;
                seconds = BenchTable::seconds(timer);
            } else if (footer != Footer::None) {
                double stepped = 0;
                count = steppedFooter(db, statement, footer == Footer::Complete, stepped);
                seconds += stepped;
            }
            state.SetIterationTime(seconds);
            if (count == 0) {
                state.SkipWithError("the list is empty");
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

struct Case {
    const char* name;
    Make make;
    Footer footer;
    bool pickLists;
    const char* budget;
    int iterations;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using Scope = ItemRows::Scope;
    const Case cases[] = {
        {"record query opening: pick lists, every item, footer",
         [](Connection&) { return ItemRows::all(Scope::NotCancelled); }, Footer::Shown, true, "1 s",
         3},
        {"record query opening: every item, footer complete",
         [](Connection&) { return ItemRows::all(Scope::NotCancelled); }, Footer::Complete, false,
         "report", 3},
        {"record query, every item, first page",
         [](Connection&) { return ItemRows::all(Scope::NotCancelled); }, Footer::None, false,
         "20 ms", 20},
        {"record query search, last month by either date, first page",
         [](Connection& db) { return RecordSearch::plan(lastMonth(db)).statement; }, Footer::None,
         false, "20 ms", 20},
        {"record query search, last month by either date, footer",
         [](Connection& db) { return RecordSearch::plan(lastMonth(db)).statement; }, Footer::Shown,
         false, "100 ms", 10},
        {"record query search, commonest service in the last month, footer",
         [](Connection& db) {
             RecordSearch::Criteria c = lastMonth(db);
             c.dateMode = RecordSearch::DateMode::Received;
             c.service = commonest(db, "服务项目");
             return RecordSearch::plan(c).statement;
         },
         Footer::Shown, false, "100 ms", 10},
        {"record query search, open unpaid walk-in items, footer",
         [](Connection&) {
             RecordSearch::Criteria c;
             c.taken = 1;
             c.paymentState = 1;
             c.customerKind = 1;
             return RecordSearch::plan(c).statement;
         },
         Footer::Shown, false, "100 ms", 10},
        {"record query search, paid by card over every date, first page",
         [](Connection&) {
             RecordSearch::Criteria c;
             c.paymentMethod = 2;
             return RecordSearch::plan(c).statement;
         },
         Footer::None, false, "20 ms", 20},
        {"record query, one order, footer",
         [](Connection& db) {
             return ItemRows::orderNumber(
                 Scope::NotCancelled,
                 once(db, QStringLiteral("SELECT \"收衣单号\" FROM \"收衣明细\" WHERE \"撤单标志\" "
                                         "= '否' ORDER BY \"id\" DESC LIMIT 1"))
                     .toString());
         },
         Footer::Shown, false, "100 ms", 20},
        {"record query partial text, rare (one serial number), footer",
         [](Connection& db) {
             return ItemRows::partialText(
                 db, Scope::NotCancelled,
                 once(db, QStringLiteral("SELECT \"流水号\" FROM \"收衣明细\" WHERE \"撤单标志\" = "
                                         "'否' ORDER BY \"id\" LIMIT 1 OFFSET 100"))
                     .toString());
         },
         Footer::Shown, false, "100 ms", 3},
        {"record query partial text, common (phone prefix), first page",
         [](Connection& db) {
             return ItemRows::partialText(db, Scope::NotCancelled,
                                          commonest(db, "联系电话").left(3));
         },
         Footer::None, false, "100 ms", 10},
        {"record query partial text, common (phone prefix), footer",
         [](Connection& db) {
             return ItemRows::partialText(db, Scope::NotCancelled,
                                          commonest(db, "联系电话").left(3));
         },
         Footer::Shown, false, "100 ms", 3},
        {"record query partial text, two characters (read by a scan), footer",
         [](Connection& db) {
             return ItemRows::partialText(db, Scope::NotCancelled,
                                          commonest(db, "联系电话").mid(3, 2));
         },
         Footer::Shown, false, "100 ms", 3},
        {"record query partial text, common (phone prefix), footer complete",
         [](Connection& db) {
             return ItemRows::partialText(db, Scope::NotCancelled,
                                          commonest(db, "联系电话").left(3));
         },
         Footer::Complete, false, "report", 3},
        {"record query partial text, two characters, footer complete",
         [](Connection& db) {
             return ItemRows::partialText(db, Scope::NotCancelled,
                                          commonest(db, "联系电话").mid(3, 2));
         },
         Footer::Complete, false, "report", 3},
        {"cancelled history, every item, footer",
         [](Connection&) { return ItemRows::all(Scope::Cancelled); }, Footer::Shown, false,
         "100 ms", 10},
    };
    for (const Case& c : cases) {
        const Make make = c.make;
        const Footer footer = c.footer;
        const bool pickLists = c.pickLists;
        BenchTable::registerTimed(
            c.name,
            [make, footer, pickLists](benchmark::State& s) { list(s, make, footer, pickLists); },
            c.iterations, 5);
        BenchTable::setBudget(c.name, c.budget);
    }
    return BenchTable::runAndPrint(argc, argv);
}
