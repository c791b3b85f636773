// Every statement a service runs is seen through the connection while the service
// works on a fresh shop, then planned with EXPLAIN QUERY PLAN: a statement with a
// condition must not walk one of the large tables in full, or a desk that is instant
// on a new shop would crawl on a shop of ten years. Each desk and report adds its
// service calls to the table below.
#include <gtest/gtest.h>

#include <functional>

#include "crossarea/queryplancheck.h"
#include "goods/records/goodsreturn.h"
#include "goods/records/intakedeletion.h"
#include "goods/records/intakerecords.h"
#include "goods/records/salesrecords.h"
#include "goods/sale/goodssale.h"
#include "goods/sale/salecounter.h"
#include "goods/sale/salecountersearches.h"
#include "goods/stock/goodscatalogue.h"
#include "goods/stock/stockintake.h"
#include "members/cardissue/cardissue.h"
#include "members/cardissue/introducerpicker.h"
#include "members/cardloss/cardlosslog.h"
#include "members/cardloss/cardpasswordchange.h"
#include "members/cardloss/cardreplacement.h"
#include "members/cards/currentcard.h"
#include "members/cards/lostcardcheck.h"
#include "members/cards/membercardlookup.h"
#include "members/cards/memberquicksearch.h"
#include "members/cards/memberwrites.h"
#include "members/points/linepricing.h"
#include "members/points/pointsgift.h"
#include "members/points/pointsledger.h"
#include "members/recharge/cardjournal.h"
#include "members/recharge/recharge.h"
#include "members/records/memberdelete.h"
#include "members/records/memberlist.h"
#include "orders/debts/debtsearch.h"
#include "orders/factory/factorylist.h"
#include "orders/factory/factorytransfer.h"
#include "orders/photos/receivingphotos.h"
#include "orders/pickers/pickercatalog.h"
#include "orders/receiving/itemlookups.h"
#include "orders/receiving/receiptticket.h"
#include "orders/receiving/receivingdesk.h"
#include "orders/receiving/receivingnumbers.h"
#include "orders/receiving/receivingsave.h"
#include "orders/receiving/tagreservations.h"
#include "orders/receiving/walkincustomers.h"
#include "orders/returns/returndesksearch.h"
#include "orders/returns/returnhandback.h"
#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"
#include "reports/activity/activecustomers.h"
#include "reports/cashbook/incomeexpensereport.h"
#include "reports/collection/collectionreport.h"
#include "reports/collection/settlementbill.h"
#include "reports/collection/unpaidstatistics.h"
#include "reports/overview/overviewrows.h"
#include "reports/performance/salesperformance.h"
#include "reports/records/iteminfoedit.h"
#include "reports/records/itemrows.h"
#include "reports/records/recordsearch.h"
#include "shell/maintenance/historydeletion.h"
#include "shell/tags/tagpoolcommands.h"
#include "support/tempshop.h"

namespace {

// A tab of the business overview as its grid reads it: the rows in order and the
// footer's sums.
void listOverviewTab(TempShop& shop, OverviewRows::Tab tab,
                     const OverviewRows::Statement& statement) {
    // The ORDER BY is rebuilt from the statement's own columns, each quoted with quoteIdentifier
    // and joined with commas. The planned text then matches what the overview grid prepares,
    // rather than the bare statement.
    QStringList order;
    for (const QString& c : statement.order) order << quoteIdentifier(c);
    // Only columns whose footer is Sum are passed on. footerTotals runs below so that whatever it
    // prepares for those sums is recorded and planned too.
    QStringList sums;
    for (const GridColumn& c : OverviewRows::columns(tab))
        if (c.footer == GridColumn::Footer::Sum) sums << c.field;
    // A fresh BoundQueryModel on shop.db(), the connection that statementsOf watches, so every
    // statement it prepares is captured in order.
    BoundQueryModel grid(shop.db());
    grid.setStatement(
        statement.sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")),
        statement.values);
    grid.footerTotals(sums);
}

// One parameter of the suite. name labels the test and its printout. call drives services on a
// fresh TempShop while their statements are recorded. walks is handed to fullScans as the tables
// exempt from the check.
struct PlanCase {
    const char* name;
    std::function<void(TempShop&)> call;
    // Large tables the call walks by its nature (a search for a text anywhere in a
    // column).
    QStringList walks = {};
};

// GoogleTest prints a parameter through PrintTo when a case fails; printing just the name keeps
// the message readable instead of dumping the struct's bytes.
void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

// Seeds member A100 and a 挂失记录 row that names L1 and A100, so lookups starting from either card
// have rows to follow and go on to their later statements. The plans themselves do not depend on
// the data.
void addMemberAndLoss(TempShop& shop) {
    shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\") VALUES ('A100')"));
    shop.write(
        QStringLiteral("INSERT INTO \"挂失记录\" (\"旧卡号\", \"新卡号\") VALUES ('L1', 'A100')"));
}

// Each entry runs as its own test on an empty TempShop. Rows are written first only where a
// service needs them to reach the statements that must be seen. Prompt answers are always set
// before the call that raises the question.
const PlanCase kCases[] = {
    {"history deletion",
     [](TempShop& shop) {
         // The deletion has its own transaction, committed here. fullScans later opens another Tx
         // on the same connection to plan each statement, after this one has closed.
         Tx tx(shop.db());
         HistoryDeletion::deleteBefore(tx, QDate(2021, 12, 12));
         tx.commit();
     }},
    {"tag rename",
     [](TempShop& shop) {
         // The tag must exist for rename to have a row. Its id is read back with max("id") because
         // the insert does not return it.
         shop.write(QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES ('Q1')"));
         const TagRow tag{
             shop.db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"鞋牌\"")).toLongLong(),
             QStringLiteral("Q1")};
         // Two answers queued in order before rename: an OK, then the text Q2.
         shop.prompt.answerOk();
         shop.prompt.answerInput(QStringLiteral("Q2"));
         TagPoolCommands(*shop.context).rename(tag);
     }},
    {"lost card check",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         // L1 is the card the seeded loss row names, so the check has a loss row to read.
         LostCardCheck(shop.db()).check(QStringLiteral("L1"), LostCardCheck::Wording::Short);
     }},
    {"member card lookup",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         // The same lookup on a seeded card; the next case uses the other form on an empty shop.
         MemberCardLookup(shop.db()).lookup(MemberCardLookup::Form::Tshouyi,
                                            QStringLiteral("A100"));
     }},
    {"card issue lookup",
     [](TempShop& shop) {
         // Nothing is seeded, so N1 matches no row in 会员信息.
         MemberCardLookup(shop.db()).lookup(MemberCardLookup::Form::Txinkafafang,
                                            QStringLiteral("N1"));
     }},
    {"current card",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         // Asks for the card that L1 now stands for, through the seeded loss row.
         CurrentCard(shop.db()).of(QStringLiteral("L1"));
     }},
    {"member quick search",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         // The text 10 is matched anywhere in member columns, which no index serves, so 会员信息 is
         // listed below as a walk.
         MemberQuickSearch(shop.db()).find(QStringLiteral("10"));
     },
     {QStringLiteral("会员信息")}},
    {"member writes",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         // Balance, recharge and points writes share one MemberWrites on one transaction, which is
         // committed only after all three have run.
         Tx tx(shop.db());
         MemberWrites writes(tx);
         writes.addToBalance(QStringLiteral("A100"), 5);
         writes.recharge(QStringLiteral("A100"), 5, QStringLiteral("金卡"), 9);
         writes.addPoints(QStringLiteral("A100"), 5);
         tx.commit();
     }},
    // A "contains" filter cannot use an index: it reads the member list it shows.
    {"member file filter",
     [](TempShop& shop) {
         // filtered only builds the statement and its values; exec is what prepares it, so it is
         // recorded.
         const auto found = MemberList::filtered(QStringLiteral("联系电话"), QStringLiteral("138"));
         shop.db().exec(found.sql, found.values);
     },
     {QStringLiteral("会员信息")}},
    {"member delete",
     [](TempShop& shop) {
         // An open item, so that its tag goes through the release rule too.
         shop.write(
             QStringLiteral("INSERT INTO \"收衣明细\" (\"会员卡号\", \"衣架\", \"取走\", "
                            "\"撤单标志\") VALUES ('8001', 'Q9', 0, '否')"));
         // The open item with card 8001 and tag Q9 gives deleteRows a row, so its tag statements
         // run too.
         Tx tx(shop.db());
         MemberDelete::deleteRows(tx, QStringLiteral("8001"));
         tx.commit();
     }},
    {"points ledger by dates",
     [](TempShop& shop) {
         // The March 1 to 31 range is the condition. The ORDER BY and the 增减积分 footer copy what
         // the ledger grid adds around the statement.
         const SqlStatement s =
             PointsLedger::statement({false, true, {}, {}, QDate(2026, 3, 1), QDate(2026, 3, 31)});
         BoundQueryModel grid(shop.db());
         grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"日期\", \"会员卡号\""), s.values);
         grid.footerTotals({QStringLiteral("增减积分")});
     }},
    // A "contains" condition reads the ledger it lists.
    {"points ledger by text",
     [](TempShop& shop) {
         // The text 生日 searched inside 备注 is a contains condition, so 流水记录 is exempt.
         const SqlStatement s = PointsLedger::statement(
             {true, false, QStringLiteral("备注"), QStringLiteral("生日"), {}, {}});
         shop.db().exec(s.sql, s.values);
     },
     {QStringLiteral("流水记录")}},
    {"points gift and ledger deletion",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         PointsGift::Entry entry{QStringLiteral("A100"), {}, QStringLiteral("3"), {}};
         // A gift of 3 points to A100; afterwards the newest 流水记录 id is read for the removal.
         PointsGift(*shop.context).save(PointsGift::Kind::Gift, entry);
         // Three OKs are queued ahead of remove for the questions it raises.
         shop.prompt.answerOk();
         shop.prompt.answerOk();
         shop.prompt.answerOk();
         const qint64 id =
             shop.db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"流水记录\"")).toLongLong();
         PointsLedger(*shop.context).remove(id);
     }},
    {"card replacement loss log and card password",
     [](TempShop& shop) {
         addMemberAndLoss(shop);
         // confirm and replace move A100 to B200; the password change then runs on B200, the card
         // that now exists.
         CardReplacement replacement(*shop.context);
         replacement.confirm(QStringLiteral("A100"), {});
         replacement.replace(QStringLiteral("A100"), QStringLiteral("B200"));
         CardPasswordChange(*shop.context)
             .run({QStringLiteral("B200"), {}, QStringLiteral("1"), QStringLiteral("1")});
         // Lists the loss log the way its grid does, ordered by 日期, then removes the newest 挂失记录
         // row after one OK.
         BoundQueryModel grid(shop.db());
         grid.setStatement(CardLossLog::statement() + QStringLiteral(" ORDER BY \"日期\""));
         const qint64 id =
             shop.db().scalar(QStringLiteral("SELECT max(\"id\") FROM \"挂失记录\"")).toLongLong();
         shop.prompt.answerOk();
         CardLossLog(*shop.context).remove(id);
     }},
    {"card issue",
     [](TempShop& shop) {
         // Takes the first candidate without a dialog. QList::first needs a non-empty list, so it
         // is only valid when called with at least one candidate.
         struct First : IntroducerPicker {
             QString pick(const QList<CardHolder>& candidates) override {
                 return candidates.first().card;
             }
         } picker;
         addMemberAndLoss(shop);
         // Every member gets the phone 139, the same text the entry carries in its last field.
         shop.write(QStringLiteral("UPDATE \"会员信息\" SET \"联系电话\" = '139'"));
         CardIssueEntry entry{QDate(2026, 3, 1),
                              QStringLiteral("N1"),
                              {},
                              {},
                              {},
                              {},
                              {},
                              QStringLiteral("9"),
                              QStringLiteral("10"),
                              QStringLiteral("10"),
                              {},
                              {},
                              {},
                              QStringLiteral("139")};
         // The save question is allowed while the transaction is open and then answered with
         // Cancel, both before save runs.
         shop.prompt.allowPrintInTransaction(CardIssue::kSaveQuestion);
         shop.prompt.answerCancel();
         CardIssue(*shop.context, picker).save(entry);
     }},
    {"stock search with totals",
     [](TempShop& shop) {
         // The same search for 69 drives the listing, ordered by 商品名称, and the totals; units and
         // intakeRemarks are planned as well.
         const GoodsCatalogue::Search search = GoodsCatalogue::search(QStringLiteral("69"));
         shop.db().exec(search.sql + QStringLiteral(" ORDER BY \"商品名称\""), search.values);
         GoodsCatalogue::totals(shop.db(), search);
         GoodsCatalogue::units(shop.db());
         GoodsCatalogue::intakeRemarks(shop.db());
     }},
    {"goods intake",
     [](TempShop& shop) {
         // createGoods, lookUp and addStock run in that order, so the lookup and the intake work
         // on the goods 6901 just created.
         StockIntake intake(*shop.context);
         IntakeEntry entry{"6901", "洗衣液", "瓶", "10", "15", "3", "", QDate(2026, 12, 12)};
         intake.createGoods(entry);
         intake.lookUp(QStringLiteral("6901"));
         intake.addStock(entry);
     }},
    {"collection report",
     [](TempShop& shop) {
         // One month serves all three statements. The single grid is reused: each setStatement
         // replaces the previous one before its footer is totalled.
         const ReportPeriod month = ReportPeriod::between(QDate(2026, 3, 1), QDate(2026, 3, 31));
         CollectionReport report(*shop.context);
         report.listing(month);
         BoundQueryModel grid(shop.db());
         const SqlStatement details = CollectionReport::details(month);
         grid.setStatement(details.sql + QStringLiteral(" ORDER BY \"id\""), details.values);
         grid.footerTotals({QStringLiteral("金额")});
         const SqlStatement sums = CollectionReport::operatorSums(month);
         grid.setStatement(sums.sql, sums.values);
         grid.footerTotals({QStringLiteral("总金额")});
     }},
    {"settlement bill",
     [](TempShop& shop) {
         SettlementBill(*shop.context).figures(QDate(2026, 3, 1), QDate(2026, 3, 31));
     }},
    {"unpaid statistics",
     [](TempShop& shop) {
         using C = UnpaidStatistics::Customers;
         // Two filters: every date and customer, then March for members only. Both the date
         // condition and the member condition get planned.
         for (const UnpaidStatistics::Filter& filter :
              {UnpaidStatistics::Filter{true, {}, {}, C::All},
               UnpaidStatistics::Filter{false, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                        C::Members}}) {
             const SqlStatement s = UnpaidStatistics::statement(filter);
             BoundQueryModel grid(shop.db());
             grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"收衣日期\""), s.values);
             grid.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
         }
     }},
    {"receiving numbers",
     [](TempShop& shop) {
         // Asks for the next receipt, serial and detail numbers on an empty shop.
         const ReceivingNumbers numbers(shop.db());
         numbers.nextReceiptNumber();
         numbers.nextSerialNumber(QDate(2026, 1, 5));
         numbers.nextDetailId();
     }},
    {"receiving desk show and card",
     [](TempShop& shop) {
         // reset comes before the card is set and entered. computeLinePoints then runs its own
         // statements for a price of 21.25.
         addMemberAndLoss(shop);
         ReceivingDesk desk(*shop.context);
         desk.reset();
         desk.customer().card = QStringLiteral("A100");
         desk.enterCard();
         LinePricing::computeLinePoints(shop.db(), QStringLiteral("21.25"));
     }},
    {"item lookups",
     [](TempShop& shop) {
         // One lookup by code and one by name with a service.
         ItemLookups items(shop.db());
         items.byCode(QStringLiteral("12"));
         items.find(QStringLiteral("衬衫"), QStringLiteral("水洗"));
     }},
    {"tag reservations",
     [](TempShop& shop) {
         // Reserve, release one and release all run in one transaction, committed at the end.
         Tx tx(shop.db());
         TagReservations tags(tx);
         tags.reserve(QStringLiteral("A1"));
         tags.release(QStringLiteral("A1"));
         tags.releaseAll();
         tx.commit();
     }},
    {"recharge",
     [](TempShop& shop) {
         // The phone lookup runs first. The save then stops at its print question, which is
         // answered with Cancel.
         addMemberAndLoss(shop);
         Recharge recharge(*shop.context);
         recharge.cardByPhone(QStringLiteral("139"));
         RechargeEntry entry{
             QDate(2026, 3, 1),    QStringLiteral("A100"), {}, {}, {},   QStringLiteral("9"),
             QStringLiteral("10"), QStringLiteral("10"),   {}, {}, true, true};
         shop.prompt.allowPrintInTransaction(Recharge::kSaveQuestion);
         shop.prompt.answerCancel();
         recharge.save(entry);
     }},
    {"card journals by card and dates",
     [](TempShop& shop) {
         // Two journals times five filter combinations make ten listings. statementsOf keeps each
         // distinct text once, so repeated texts are planned once.
         for (const auto journal :
              {CardJournal::Journal::Recharges, CardJournal::Journal::CardPayments}) {
             const CardJournal cards(journal);
             // Each tuple is allMembers, allDates, kind: card only, dates only, card and dates,
             // new cards for a card, other rows over a date range.
             for (const auto& [allMembers, allDates, kind] :
                  {std::tuple{false, true, CardJournal::Kind::All},
                   std::tuple{true, false, CardJournal::Kind::All},
                   std::tuple{false, false, CardJournal::Kind::All},
                   std::tuple{false, true, CardJournal::Kind::NewCards},
                   std::tuple{true, false, CardJournal::Kind::OtherRows}}) {
                 const CardJournal::Filter filter{
                     allMembers,        allDates,           QStringLiteral("A100"),
                     QDate(2026, 3, 1), QDate(2026, 3, 31), kind};
                 const SqlStatement s = cards.list(filter);
                 BoundQueryModel grid(shop.db());
                 // The list is ordered by the journal's own date column, quoted, as its grid
                 // orders it.
                 grid.setStatement(
                     s.sql + QStringLiteral(" ORDER BY ") + quoteIdentifier(cards.dateColumn()),
                     s.values);
                 // distinctCards runs with the same filter as the list.
                 cards.distinctCards(shop.db(), filter);
             }
         }
     }},
    // Only the card-issue rows, or all but them, over every date and card: a walk.
    {"recharge history by kind",
     [](TempShop& shop) {
         const CardJournal cards(CardJournal::Journal::Recharges);
         for (const auto kind : {CardJournal::Kind::NewCards, CardJournal::Kind::OtherRows}) {
             // All members and all dates leave the kind as the only condition, so 充值记录 is exempt
             // here.
             const CardJournal::Filter filter{true, true, {}, {}, {}, kind};
             cards.distinctCards(shop.db(), filter);
         }
     },
     {QStringLiteral("充值记录")}},
    {"walk in lookups",
     [](TempShop& shop) {
         WalkInCustomers walkIns(shop.db());
         // phoneOf is given a name and nameOf a phone, one statement each.
         walkIns.phoneOf(QStringLiteral("张"));
         walkIns.nameOf(QStringLiteral("139"));
     }},
    {"walk in search",
     [](TempShop& shop) {
         WalkInCustomers walkIns(shop.db());
         walkIns.find(QStringLiteral("张"));
         // An empty text is searched too, so the statement for no filter is recorded as well.
         walkIns.find(QString());
     }},
    {"receiving pickers",
     [](TempShop& shop) {
         const PickerCatalog pickers(shop.db());
         // For every picker kind, its entries and hasAny run with 干洗, then one item price is
         // looked up.
         for (PickerKind kind : allPickerKinds()) {
             pickers.entries(kind, QStringLiteral("x"), QStringLiteral("干洗"));
             pickers.hasAny(kind, QStringLiteral("干洗"));
         }
         pickers.itemPrice(QStringLiteral("衬衫"), QStringLiteral("干洗"));
     }},
    {"income and expense report",
     [](TempShop& shop) {
         IncomeExpenseReport::Filter filter;
         // A March range and payer 张三 narrow the report. The removal of row 1 follows one OK.
         filter.period = ReportPeriod::between(QDate(2026, 3, 1), QDate(2026, 3, 31));
         filter.payer = QStringLiteral("张三");
         const SqlStatement s = IncomeExpenseReport::statement(filter);
         BoundQueryModel grid(shop.db());
         grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"提款人\", \"日期\""), s.values);
         grid.footerTotals({QStringLiteral("支出金额")});
         shop.prompt.answerOk();
         IncomeExpenseReport(*shop.context).remove(1);
     }},
    {"active customers",
     [](TempShop& shop) {
         // The three sort columns and the 消费总金额 footer copy what the grid adds to the statement.
         const auto s = ActiveCustomers::statement(QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                   QStringLiteral("100"));
         BoundQueryModel grid(shop.db());
         grid.setStatement(s->sql + QStringLiteral(" ORDER BY \"会员卡号\", \"顾客姓名\", "
                                                   "\"联系电话\""),
                           s->values);
         grid.footerTotals({QStringLiteral("消费总金额")});
     }},
    {"photo ids",
     [](TempShop& shop) {
         // An empty ReceivingLines is all newId is given.
         const ReceivingLines lines;
         ReceivingPhotos::newId(*shop.context, lines);
     }},
    {"receiving save",
     [](TempShop& shop) {
         // A member with 100 in 卡内金额, and the 需要密码 setting turned to 否, both before the desk takes
         // its line.
         shop.write(
             QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"卡内金额\") "
                            "VALUES ('A100', 100)"));
         shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
         ReceivingDesk desk(*shop.context);
         desk.reset();
         desk.customer().card = QStringLiteral("A100");
         desk.enterCard();
         desk.entry().item = QStringLiteral("西服");
         desk.entry().price = QStringLiteral("20");
         desk.entry().tag = QStringLiteral("A1");
         // One line: 西服 at 20 with tag A1. The dialog is answered true and the next prompt
         // cancelled before the save runs.
         desk.addLine();
         shop.dialogs.answer(true);
         shop.prompt.answerCancel();
         ReceivingSave(*shop.context, desk).run();
     }},
    {"receipt reprint",
     [](TempShop& shop) {
         // Both a short number and a full one are looked up, since the two may take different
         // statements.
         ReceiptTicket::find(shop.db(), QStringLiteral("12"));
         ReceiptTicket::find(shop.db(), QStringLiteral("261212001A"));
     }},
    {"goods sale code lookup",
     [](TempShop& shop) { GoodsCatalogue::find(shop.db(), QStringLiteral("6901")); }},
    {"goods sale walk in search",
     [](TempShop& shop) {
         // A name and an empty text; both read 商品销售记录 in full, so it is exempt.
         for (const QString& text : {QStringLiteral("张"), QString()}) {
             const SqlStatement s = SaleCounterSearches::walkIns(text);
             shop.db().exec(s.sql, s.values);
         }
     },
     {QStringLiteral("商品销售记录")}},
    {"goods sale save",
     [](TempShop& shop) {
         // Goods 6901 with 3 in stock and member A100 with 100 on the card give the sale rows to
         // write against.
         shop.write(
             QStringLiteral("INSERT INTO \"商品管理\" (\"商品编号\", \"售价\", \"数量\") "
                            "VALUES ('6901', 5, 3)"));
         shop.write(
             QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\", \"卡内金额\") "
                            "VALUES ('A100', 100)"));
         shop.settings->setText(QStringLiteral("需要密码"), QStringLiteral("否"));
         shop.prompt.allowPrintInTransaction(GoodsSale::kPrintQuestion);
         shop.prompt.answerCancel();
         SaleCounter counter;
         counter.card = QStringLiteral("A100");
         // The first line's eight fields, given as text in order.
         counter.lines[0] = {QStringLiteral("6901"), QStringLiteral("毛巾"),
                             QStringLiteral("条"),   QStringLiteral("3"),
                             QStringLiteral("5"),    QStringLiteral("1"),
                             QStringLiteral("5"),    QString()};
         GoodsSale(*shop.context, counter).run();
     }},
    {"item lists",
     [](TempShop& shop) {
         using S = ItemRows::Scope;
         // Two scopes times three statements give six listings, each ordered and totalled as the
         // records grid does.
         for (S scope : {S::NotCancelled, S::Cancelled})
             for (const ItemRows::Statement& s :
                  {ItemRows::all(scope), ItemRows::orderNumber(scope, QStringLiteral("12")),
                   ItemRows::receivedBetween(scope, QDate(2026, 3, 1), QDate(2026, 3, 31))}) {
                 BoundQueryModel grid(shop.db());
                 grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"收衣日期\", \"id\""),
                                   s.values);
                 grid.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
             }
         // The two pick lists, services and item names.
         ItemRows::distinctValues(shop.db(), ItemRows::PickList::Services);
         ItemRows::distinctValues(shop.db(), ItemRows::PickList::ItemNames);
     }},
    // A text of two characters anywhere in four columns: the items of the scope are read
    // in date order.
    {"item lists partial text",
     [](TempShop& shop) {
         // The two-character text 13 falls outside the trigram case below, so 收衣明细 is exempt here.
         const ItemRows::Statement s =
             ItemRows::partialText(ItemRows::Scope::NotCancelled, QStringLiteral("13"));
         BoundQueryModel grid(shop.db());
         grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"收衣日期\", \"id\""), s.values);
         grid.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
     },
     {"收衣明细"}},
    {"record search",
     [](TempShop& shop) {
         using Mode = RecordSearch::DateMode;
         // Builds criteria with a March range and the given date mode.
         auto dated = [](Mode mode) {
             RecordSearch::Criteria c;
             c.allDates = false;
             c.from = QDate(2026, 3, 1);
             c.to = QDate(2026, 3, 31);
             c.dateMode = mode;
             return c;
         };
         RecordSearch::Criteria service = dated(Mode::Either);
         service.service = QStringLiteral("干洗");
         RecordSearch::Criteria item;
         item.itemName = QStringLiteral("西服");
         RecordSearch::Criteria open;
         open.taken = 1;
         open.paymentState = 1;
         open.customerKind = 1;
         RecordSearch::Criteria cash;
         cash.paymentMethod = 1;
         // Eight criteria: none, each date mode, a service with dates, an item name, three state
         // fields, and a payment method. Each plan's statement is listed as the grid lists it.
         for (const RecordSearch::Criteria& c :
              {RecordSearch::Criteria{}, dated(Mode::Received), dated(Mode::Returned),
               dated(Mode::Either), service, item, open, cash}) {
             const ItemRows::Statement s = RecordSearch::plan(c).statement;
             BoundQueryModel grid(shop.db());
             grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"收衣日期\", \"id\""), s.values);
             grid.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
         }
     }},
    {"factory lists",
     [](TempShop& shop) {
         // Each direction is loaded with and without a December range.
         for (FactoryList::Direction d :
              {FactoryList::Direction::Send, FactoryList::Direction::TakeBack}) {
             FactoryList::load(shop.db(), d);
             FactoryList::load(shop.db(), d,
                               FactoryList::Dates{QDate(2026, 12, 1), QDate(2026, 12, 12)});
         }
     }},
    {"factory transfer and note",
     [](TempShop& shop) {
         // One open item with 备注2 of 未转出 gives the loads something to return.
         shop.write(
             QStringLiteral("INSERT INTO \"收衣明细\" (\"id\", \"取走\", \"撤单标志\", \"备注2\") "
                            "VALUES (1, 0, '否', '未转出')"));
         shop.prompt.allowPrintInTransaction(FactoryTransfer::printQuestion());
         // Per direction: one OK. The send also gets a second OK and the input 0 before run.
         for (FactoryList::Direction d :
              {FactoryList::Direction::Send, FactoryList::Direction::TakeBack}) {
             const FactoryTransfer::Request request{d, FactoryList::load(shop.db(), d)};
             shop.prompt.answerOk();
             if (d == FactoryList::Direction::Send) {
                 shop.prompt.answerOk();
                 shop.prompt.answerInput(QStringLiteral("0"));
             }
             FactoryTransfer(*shop.context).run(request);
         }
     }},
    {"return desk searches",
     [](TempShop& shop) {
         // One open item that every criterion finds, and one taken unpaid item beside it,
         // so that the notices' statements run too.
         for (int taken : {0, 1})
             shop.write(
                 QStringLiteral("INSERT INTO \"收衣明细\" (\"收衣单号\", \"流水号\", \"会员卡号\", "
                                "\"顾客姓名\", \"联系电话\", \"衣架\", \"取走\", \"撤单标志\", "
                                "\"备注2\", \"付款情况\", \"总价格\", \"收衣日期\") VALUES (12, "
                                "'12', '12', '12', '12', '12', ?, '否', '未转出', '未付款', 5, "
                                "'2026-05-01')"),
                 {taken});
         // Criteria 0 through 4 with exact text 12, then the number S12, a fuzzy number search,
         // all open items and a May range.
         const ReturnDeskSearch search(*shop.context);
         for (int criterion = 0; criterion <= 4; ++criterion)
             search.exact(criterion, QStringLiteral("12"));
         search.exact(ReturnDeskSearch::ByNumber, QStringLiteral("S12"));
         search.fuzzy(ReturnDeskSearch::ByNumber, QStringLiteral("12"));
         search.allOpen();
         search.received(QDate(2026, 5, 1), QDate(2026, 5, 31));
     }},
    {"return desk fuzzy search",
     [](TempShop& shop) {
         const ReturnDeskSearch search(*shop.context);
         // Fuzzy search on criteria 1 through 4, on an empty shop.
         for (int criterion = 1; criterion <= 4; ++criterion)
             search.fuzzy(criterion, QStringLiteral("1"));
     }},
    {"return hand back",
     [](TempShop& shop) {
         // Item 5 is open and paid with tag T5, and is handed back after one OK.
         shop.write(QStringLiteral(
             "INSERT INTO \"收衣明细\" (\"id\", \"衣架\", \"取走\", \"撤单标志\", \"备注2\", "
             "\"付款情况\", \"总价格\") VALUES (5, 'T5', 0, '否', '未转出', '已付款', 5)"));
         shop.prompt.answerOk();
         ReturnHandBack(*shop.context).run({{{QStringLiteral("5")}}, {}});
     }},
    {"debt search",
     [](TempShop& shop) {
         using Field = DebtSearch::Field;
         // An empty filter, a single day on Card, then each field with the text 12 over all dates.
         const DebtSearch search(shop.db());
         const QDate day(2026, 5, 1);
         search.find({});
         search.find({false, day, day, true, Field::Card, {}});
         for (Field field : {Field::Card, Field::Name, Field::Phone, Field::ReceiptNumber})
             search.find({true, {}, {}, false, field, QStringLiteral("12")});
     }},
    {"sales records",
     [](TempShop& shop) {
         // Both name lists are read before the filtered listings.
         SalesRecords::goodsNames(shop.db());
         SalesRecords::customerNames(shop.db());
         const QDate day(2026, 3, 1);
         SalesRecords::Filter dates{false, day, day};
         SalesRecords::Filter goods;
         goods.goods = QStringLiteral("毛巾");
         SalesRecords::Filter customer;
         customer.customer = QStringLiteral("王芳");
         customer.payment = SalesRecords::Payment::Card;
         // Three filters: a single day, a goods name, and a customer paying by card. Each is
         // listed as the grid lists it, and its profit is computed.
         for (const SalesRecords::Filter& f : {dates, goods, customer}) {
             const SqlStatement s = SalesRecords::list(f);
             BoundQueryModel grid(shop.db());
             grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"日期\""), s.values);
             grid.footerTotals({QStringLiteral("数量"), QStringLiteral("折后金额")});
             SalesRecords::profit(shop.db(), f);
         }
     }},
    {"goods return",
     [](TempShop& shop) {
         shop.write(QStringLiteral("INSERT INTO \"会员信息\" (\"会员卡号\") VALUES ('A100')"));
         // A member sale of G1 with 0.5 in 备注1, returned as id 1 after three OKs.
         shop.write(QStringLiteral(
             "INSERT INTO \"商品销售记录\" (\"商品编号\", \"数量\", \"折后金额\", \"备注1\", "
             "\"付款方式\", \"会员卡号\") VALUES ('G1', 1, 5, '0.5', '会员', 'A100')"));
         for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
         GoodsReturn(*shop.context).run(1);
     }},
    {"intake records",
     [](TempShop& shop) {
         IntakeRecords::goodsNames(shop.db());
         const QDate day(2026, 3, 1);
         // A single day with goods 毛巾, then goods G1 over all dates.
         IntakeRecords::Filter goods{false, day, day, QStringLiteral("毛巾")};
         IntakeRecords::Filter all;
         all.goods = QStringLiteral("G1");
         for (const IntakeRecords::Filter& f : {goods, all}) {
             const SqlStatement s = IntakeRecords::list(f);
             BoundQueryModel grid(shop.db());
             grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"日期\""), s.values);
             grid.footerTotals({QStringLiteral("数量")});
         }
         // Adds an intake row for G1, then deletes the newest 商品入库记录 row after three OKs.
         shop.write(QStringLiteral(
             "INSERT INTO \"商品入库记录\" (\"商品编号\", \"数量\") VALUES ('G1', 1)"));
         for (int i = 0; i < 3; ++i) shop.prompt.answerOk();
         IntakeDeletion(*shop.context)
             .run(shop.db()
                      .scalar(QStringLiteral("SELECT max(\"id\") FROM \"商品入库记录\""))
                      .toLongLong());
     }},
    {"salesperson performance",
     [](TempShop& shop) {
         // A range, a salesperson, both, and the rows without a salesperson: every
         // summary and detail with its footer, as the windows read them.
         struct Filter {
             bool allDates;
             bool allSalespeople;
             const char* name;
         };
         // Four filters, each with allDates, allSalespeople and a name: a range for everyone, 张丽
         // over all dates, 张丽 in the range, and an empty name.
         for (const Filter& f : {Filter{false, true, ""}, Filter{true, false, "张丽"},
                                 Filter{false, false, "张丽"}, Filter{true, false, ""}}) {
             // The name is a UTF-8 literal, converted to a QString before filter takes it.
             QString typed = QString::fromUtf8(f.name);
             const SalesPerformance::Filter filter = SalesPerformance::filter(
                 f.allDates, QDate(2026, 3, 1), QDate(2026, 3, 31), f.allSalespeople, typed);
             for (SalesPerformance::Kind kind : SalesPerformance::kKinds) {
                 for (const SalesPerformance::Statement& s :
                      {SalesPerformance::summary(kind, filter),
                       SalesPerformance::detail(kind, filter)}) {
                     BoundQueryModel grid(shop.db());
                     QStringList order;
                     for (const QString& column : s.order) order << quoteIdentifier(column);
                     grid.setStatement(
                         s.sql + QStringLiteral(" ORDER BY ") + order.join(QLatin1Char(',')),
                         s.values);
                     // An empty list of sums still runs footerTotals, as the window does.
                     grid.footerTotals({});
                 }
             }
         }
     }},
    {"salesperson performance over everything",
     [](TempShop& shop) {
         // Every date and every salesperson: the receiving lines not cancelled are read
         // in full by nature (the card and goods rows are read by kind, or have no
         // condition).
         QString typed;
         // Every date and every salesperson; only summaries, with neither ORDER BY nor footer.
         const SalesPerformance::Filter filter =
             SalesPerformance::filter(true, {}, {}, true, typed);
         for (SalesPerformance::Kind kind : SalesPerformance::kKinds) {
             BoundQueryModel grid(shop.db());
             const SalesPerformance::Statement s = SalesPerformance::summary(kind, filter);
             grid.setStatement(s.sql, s.values);
         }
     },
     {"收衣明细"}},
    {"item information lists",
     [](TempShop& shop) {
         // The lists, one row, and a save of an empty ItemInfo on id 1.
         ItemInfoEdit::lists(shop.db());
         ItemInfoEdit::row(shop.db(), 1);
         ItemInfoEdit(*shop.context).save(1, ItemInfo{});
     }},
    {"business overview query",
     [](TempShop& shop) {
         // Each tab with payment 0, 1 and 2 and with all names or 西服 over March: six listings per
         // tab.
         for (OverviewRows::Tab tab : OverviewRows::tabs())
             for (int payment : {0, 1, 2})
                 for (const QString& name : {OverviewRows::allItemNames(), QStringLiteral("西服")})
                     listOverviewTab(shop, tab,
                                     OverviewRows::inRange(tab, QDate(2026, 3, 1),
                                                           QDate(2026, 3, 31), {payment, name}));
     }},
    // Every item ever handed back is nearly every item: walked in the order it lists.
    {"business overview every date",
     [](TempShop& shop) {
         // all(tab) has no date range, so 收衣明细 is exempt.
         for (OverviewRows::Tab tab : OverviewRows::tabs())
             listOverviewTab(shop, tab, OverviewRows::all(tab));
     },
     {QStringLiteral("收衣明细")}},
    // Three characters or more: the trigram index names the rows.
    {"item lists partial text through the index",
     [](TempShop& shop) {
         // The text 138 in both scopes.
         for (ItemRows::Scope scope : {ItemRows::Scope::NotCancelled, ItemRows::Scope::Cancelled}) {
             const ItemRows::Statement s = ItemRows::partialText(scope, QStringLiteral("138"));
             BoundQueryModel grid(shop.db());
             grid.setStatement(s.sql + QStringLiteral(" ORDER BY \"收衣日期\", \"id\""), s.values);
             grid.footerTotals({QStringLiteral("数量"), QStringLiteral("总价格")});
         }
     }},
};

// A value-parameterised fixture; each PlanCase becomes one test instance.
class QueryPlans : public ::testing::TestWithParam<PlanCase> {};

TEST_P(QueryPlans, NoConditionWalksALargeTableInFull) {
    // A fresh TempShop per case, so no case's rows or settings reach another.
    TempShop shop;
    const QStringList statements = statementsOf(shop, GetParam().call);
    // A call that recorded nothing would pass without checking any plan, so at least one statement
    // is required.
    ASSERT_FALSE(statements.isEmpty());
    // Each recorded statement is planned with this case's walks exempt. A failure shows the
    // reported scans with the statement text streamed beside them.
    for (const QString& sql : statements)
        EXPECT_EQ(fullScans(shop.db(), sql, GetParam().walks), QStringList()) << sql.toStdString();
}

// Each case runs under its own name, spaces as underscores.
std::string caseName(const ::testing::TestParamInfo<PlanCase>& param) {
    // GoogleTest accepts only letters, digits and underscores in parameter names, and rejects
    // duplicates. For example, "walk in search" becomes walk_in_search, so every name in kCases
    // must differ.
    QString name = QString::fromUtf8(param.param.name);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name.toStdString();
}

// One test per kCases entry, under the prefix Services.
INSTANTIATE_TEST_SUITE_P(Services, QueryPlans, ::testing::ValuesIn(kCases), caseName);

// The check itself: a condition no index serves is a full walk; a keyed one is not;
// a statement without a condition may walk.
TEST(QueryPlanCheck, FindsAWalkWhereAnIndexCouldServe) {
    // Three checks of fullScans itself on an empty shop.
    TempShop shop;
    // A WHERE on 备注 must give exactly one entry: the scan of 收衣明细.
    EXPECT_EQ(fullScans(shop.db(), QStringLiteral("SELECT * FROM \"收衣明细\" WHERE \"备注\" = ?"))
                  .size(),
              1);
    // The same table filtered on 衣架 must not be reported; a plan on an index is not a plain SCAN
    // of the table.
    EXPECT_TRUE(
        fullScans(shop.db(), QStringLiteral("SELECT * FROM \"收衣明细\" WHERE \"衣架\" = ?"))
            .isEmpty());
    // With no WHERE, fullScans returns at once without planning, even though the count reads all
    // of 会员信息.
    EXPECT_TRUE(
        fullScans(shop.db(), QStringLiteral("SELECT count(*) FROM \"会员信息\"")).isEmpty());
}

}  // namespace
