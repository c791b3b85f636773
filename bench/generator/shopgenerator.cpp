/*
 * Builds a complete shop database in a new folder and fills it with several years of simulated
 * business. The program's own first-start code creates the folder, the database, the seed rows and
 * the settings. The same file is then reopened raw for a bulk fill. Triggers and indexes are
 * dropped for the fill and rebuilt at the end. All randomness comes from one generator seeded from
 * the options, and the calendar ends on a fixed day, so equal options give equal data. The order
 * of calls matters: master data and the member plan come before the first day, each day runs in
 * sequence, and members, stock and tags are written only after the last day, because only then are
 * their final values known.
 */
#include "shopgenerator.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/db/dm1.h"
#include "platform/db/itemtextindex.h"
#include "platform/db/shopdatabase.h"
#include "platform/db/walkinpairs.h"
#include "platform/ini/programsettings.h"
#include "platform/sys/shoppaths.h"
#include "rawdatabase.h"
#include "shell/maintenance/seeddata.h"
#include "shopgeneratorparts.h"

using namespace shopgen;

namespace {

// The shop's last day of business; fixed, so a shop built today and one built next
// year are the same file.
const QDate kLastDay(2025, 6, 30);
// Every day has exactly this many receipts; the serial numbers leave room for three digits of
// counter.
constexpr int kReceiptsPerDay = 300;
// The reference span for the volume of customers, members and losses, which scale linearly with
// the number of simulated days.
constexpr int kTenYears = 3650;

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                                 "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗",
                                 "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹"};
const char* const kGiven[] = {"伟", "芳", "娜",   "秀英", "敏", "静",   "丽",   "强", "磊",   "军",
                              "洋", "勇", "艳",   "杰",   "娟", "涛",   "明",   "超", "秀兰", "霞",
                              "平", "刚", "桂英", "建华", "文", "玉兰", "志强", "红", "海燕", "鹏"};
const char* const kStreets[] = {"人民路", "解放路", "中山路", "建设路", "和平路", "新华路"};
const char* const kOperatorNames[] = {"张丽", "王芳", "李娜"};
const char* const kSalespeople[] = {"张丽", "王芳", "李娜", "刘洋", "陈静"};
const char* const kMemberTypes[] = {"普通卡", "银卡", "金卡", "钻石卡"};
const char* const kExpenses[] = {"房租", "水电费", "洗涤剂", "工资", "快递费", "维修费"};
const char* const kIncomes[] = {"营业外收入", "废品回收"};
const char* const kPayees[] = {"老板", "张丽", "王师傅", "物业"};

struct GoodsSeed {
    const char* name;
    const char* unit;
    int cost;  // cents
    int price;
};
const GoodsSeed kGoods[] = {
    {"洗衣液", "瓶", 1800, 2800},       {"柔顺剂", "瓶", 1500, 2500},
    {"鞋油", "盒", 600, 1200},          {"鞋刷", "个", 300, 800},
    {"鞋垫", "双", 500, 1500},          {"皮革护理剂", "瓶", 3000, 5800},
    {"衣架", "个", 100, 300},           {"防尘袋", "个", 200, 500},
    {"除味剂", "瓶", 1200, 2200},       {"去渍笔", "支", 800, 1800},
    {"羽绒服清洗剂", "瓶", 2000, 3500}, {"鞋带", "双", 100, 500},
    {"护色剂", "瓶", 1600, 2900},       {"衣物香片", "盒", 900, 1900},
    {"毛球修剪器", "个", 2500, 4500},   {"干洗剂", "瓶", 2200, 3900},
    {"粘毛器", "个", 600, 1500},        {"收纳袋", "个", 400, 1000},
    {"鞋撑", "双", 800, 2000},          {"防水喷雾", "瓶", 2800, 4800},
};

// Decimal digits drawn one at a time from the generator; leading zeros are kept, so the length is
// always count.
std::string digits(Rng& rng, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + rng.below(10));
    return s;
}

// A surname, a given name and, 40% of the time, a second given name, giving names of two to five
// characters.
std::string personName(Rng& rng) {
    return std::string(pick(rng, kSurnames)) + pick(rng, kGiven) +
           (rng.chance(0.4) ? pick(rng, kGiven) : "");
}

// An 11-digit mobile-style number: "13" followed by nine random digits.
std::string phone(Rng& rng) { return "13" + digits(rng, 9); }

}  // namespace

ShopGenerator::ShopGenerator(const Options& options)
    : options_(options), rng_(std::make_unique<Rng>(options.seed)) {}

ShopGenerator::~ShopGenerator() = default;

// Days past the last business day are valid up to the last day plus 15, because run fills dates_
// that far ahead.
std::string ShopGenerator::date(int day) const { return dates_[static_cast<size_t>(day)]; }

// Two shifts on weekdays, the administrator at weekends.
std::string ShopGenerator::operatorAt(int day, int seconds) const {
    // On days where (day + 2) % 7 is 5 or 6, the administrator runs the shop. For example, day 3
    // gives 5 and day 4 gives 6, while day 5 gives 0 and is a weekday.
    if ((day + 2) % 7 >= 5) return kOperators[0];
    // The early shift ends at 14:30. The late shift alternates between the third and fourth
    // operators by the parity of the day.
    return seconds < 14 * 3600 + 30 * 60 ? kOperators[1] : kOperators[2 + day % 2];
}

std::string ShopGenerator::cardAt(const Member& member, int day) const {
    // The new number applies from the loss day itself onwards. A member who has never lost a card
    // has lossDay below zero and always gets the first card.
    return member.lossDay >= 0 && day >= member.lossDay ? member.newCard : member.card;
}

void ShopGenerator::run() {
    createShop();
    const int days = options_.days;
    // The first day is counted back from the fixed last day, so day index days - 1 is always that
    // last day.
    const QDate first = kLastDay.addDays(-(days - 1));
    // Sixteen extra days cover dates after the last business day. Pickups can fall up to nine days
    // after receiving, a never-fetched order gets the day after the last, and due dates and
    // factory batches also point past it.
    for (int d = 0; d < days + 16; ++d) {
        const QDate day = first.addDays(d);
        dates_.push_back(day.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        serialPrefixes_.push_back(day.toString(QStringLiteral("yyMMdd")).toStdString());
    }
    // One counter per batch day, so positions within a factory batch run 1, 2, 3 … per sending
    // day.
    batchCounters_.assign(static_cast<size_t>(days + 16), 0);

    // The database is opened raw only after createShop has closed the program's own connection.
    db_ = std::make_unique<RawDatabase>(
        QFile::encodeName(ShopPaths(options_.folder).databaseFile()).toStdString());
    // Bulk fill only: no journal and no syncs; the program's own options are put back
    // before the file is handed over.
    db_->exec(
        "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -1000000; "
        "PRAGMA temp_store = MEMORY; PRAGMA threads = 8");
    // The item text index and the walk-in pairs are filled once at the end instead of
    // row by row by their triggers, which go before the indexes they use.
    for (const QString& sql : ItemTextIndex::dropTriggers() + WalkInPairs::dropTriggers())
        db_->exec(sql.toStdString());
    // The indexes are built once at the end from their own statements: sorting once is
    // far cheaper than keeping nine indexes of the item table in order row by row.
    std::vector<std::string> indexSql;
    {
        // Only indexes with SQL text are gathered. Automatic ones from constraints have none and
        // cannot be dropped, so they stay.
        RawStatement list(db_->handle(),
                          "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS "
                          "NOT NULL ORDER BY name");
        std::vector<std::string> names;
        while (list.step()) {
            names.push_back(list.text(0));
            indexSql.push_back(list.text(1));
        }
        // Names are collected first and dropped after, so the schema is not changed while the
        // listing statement is still stepping through it.
        for (const std::string& name : names) db_->exec("DROP INDEX \"" + name + "\"");
    }
    st_ = std::make_unique<Statements>(db_->handle());

    // One transaction holds the master data and the first 60 days; after that a commit and a new
    // transaction follow days 59, 119, 179 and so on.
    db_->exec("BEGIN");
    fillMasterData();
    prepareMembers();
    for (int day = 0; day < days; ++day) {
        simulateDay(day);
        if (day % 60 == 59) db_->exec("COMMIT; BEGIN");
    }
    // Members are written after the last day, with their final card number, balance and points in
    // a single row each.
    writeMembers();
    finishGoodsAndTags();
    // The walk-in pairs with their counts of item rows, as the triggers keep them.
    db_->exec(WalkInPairs::fill().toStdString());
    db_->exec("COMMIT");
    // The prepared statements are finalized before the indexes, the text index and the triggers
    // are created.
    st_.reset();

    for (const std::string& sql : indexSql) db_->exec(sql);
    db_->exec(ItemTextIndex::rebuild().toStdString());
    for (const QString& sql : ItemTextIndex::createTriggers() + WalkInPairs::createTriggers())
        db_->exec(sql.toStdString());
    db_->exec("PRAGMA journal_mode = WAL");
    db_->applyProgramPragmas();
    db_->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    db_.reset();
}

// The first start, exactly as the program makes it: folders, database, seed rows and
// the settings file.
void ShopGenerator::createShop() {
    // The shop must not exist yet; an existing database makes this throw before anything is
    // written.
    const ShopPaths paths(options_.folder);
    if (QFileInfo::exists(paths.databaseFile()))
        throw std::runtime_error("the folder already holds a shop database");
    TDM1 dm;
    ShopDatabase database(dm.ADOConnection1(), paths);
    try {
        database.open(&SeedData::writeFirstStart);
    } catch (const ShopDatabase::Refused& refused) {
        throw std::runtime_error(refused.reason.toStdString());
    }
    ProgramSettings settings(paths.iniFile());
    settings.setText(QStringLiteral("备份提示"), ProgramSettings::kNo);
    // The settings file is saved here too, so the folder looks as it would after the program's
    // first start.
    if (!settings.save()) throw std::runtime_error("myini.ini cannot be written");
    dm.ADOConnection1().close();
}

void ShopGenerator::fillMasterData() {
    Rng& rng = *rng_;
    sqlite3* h = db_->handle();
    {
        RawStatement items(
            h, R"(SELECT "服装类型", "服务项目", "价格" FROM "服装类型" ORDER BY "id")");
        while (items.step()) {
            const std::string service = items.text(1);
            // The item kind comes from the service name. One service gives 0 and a second gives 1.
            // Any other service gives 2, and receive treats kind 2 as work sent to the factory.
            const int kind = service == "洗衣服务" ? 0 : service == "鞋类清洗" ? 1 : 2;
            items_.push_back({items.text(0), service, static_cast<int>(items.integer(2)), kind});
        }
        auto names = [h](const char* sql, std::vector<std::string>& out) {
            RawStatement q(h, sql);
            while (q.step()) out.push_back(q.text(0));
        };
        names(R"(SELECT "服装颜色" FROM "服装颜色" ORDER BY "id")", colours_);
        names(R"(SELECT "品牌" FROM "品牌" ORDER BY "id")", brands_);
        names(R"(SELECT "瑕疵" FROM "瑕疵" ORDER BY "id")", defects_);
        names(R"(SELECT "附件" FROM "附件" ORDER BY "id")", accessories_);
    }
    // receive picks from these lists without checking, so an empty catalogue is refused here. The
    // item list must also hold every kind, or the item search in receive never finishes.
    if (items_.empty() || colours_.empty() || brands_.empty() || defects_.empty())
        throw std::runtime_error("the seed catalogues are missing");

    // Three more operators with the counter's rights; the administrator stays as seeded.
    std::string columns = R"("操作员", "姓名", "密码")";
    std::string marks = "?, ?, ?";
    // Builds the 40 rights columns named "1" to "40" together with their matching placeholders,
    // giving 43 columns in all.
    for (int right = 1; right <= 40; ++right) {
        columns += ", \"" + std::to_string(right) + "\"";
        marks += ", ?";
    }
    RawStatement op(h, "INSERT INTO \"操作员\" (" + columns + ") VALUES (" + marks + ")");
    for (int i = 0; i < 3; ++i) {
        op.bind(1, kOperators[i + 1]).bind(2, kOperatorNames[i]).bind(3, "123");
        for (int right = 1; right <= 40; ++right)
            op.bind(3 + right, right <= 30 || (i == 0 && right <= 36) ? 1 : 0);
        op.run();
    }
    RawStatement salesperson(h, R"(INSERT INTO "业务员" ("业务员") VALUES (?))");
    for (const char* s : kSalespeople) {
        salesperson.bind(1, s).run();
        salespeople_.push_back(s);
    }
    RawStatement type(h, R"(INSERT INTO "会员类型" ("会员类型", "折扣") VALUES (?, ?))");
    for (int i = 0; i < 4; ++i) type.bind(1, kMemberTypes[i]).bind(2, kMemberDiscounts[i]).run();

    // The seeded tags A1…A1000 and a second batch the shop added, B0001…B1000.
    {
        // The tag list keeps database id order: the seeded tags first, then the added batch.
        // writeLines hands free tags out from the front of this list.
        RawStatement tags(h, R"(SELECT "鞋牌" FROM "鞋牌" ORDER BY "id")");
        while (tags.step()) tags_.push_back(tags.text(0));
    }
    RawStatement tag(h, R"(INSERT INTO "鞋牌" ("鞋牌", "状态1", "状态2") VALUES (?, 0, 0))");
    for (int n = 1; n <= 1000; ++n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "B%04d", n);
        tag.bind(1, buf).run();
        tags_.emplace_back(buf);
    }

    RawStatement goods(
        h,
        R"(INSERT INTO "商品管理" ("商品编号", "商品名称", "单位", "进价", "售价", "数量") VALUES (?, ?, ?, ?, ?, 0))");
    // A shop's shelf of 3,000 goods: the kinds below in numbered variants.
    constexpr int kGoodsCount = 3000;
    // 3,000 goods cycle through the 20 seed kinds. For example, i = 45 takes kGoods[5] and gets
    // the suffix " 2"; the first 20 keep the plain name.
    constexpr int kKinds = static_cast<int>(std::size(kGoods));
    for (int i = 0; i < kGoodsCount; ++i) {
        const GoodsSeed& seed = kGoods[i % kKinds];
        std::string name = seed.name;
        if (i >= kKinds) name += " " + std::to_string(i / kKinds);
        // The code is "69" plus 11 random digits, which makes 13 characters. Stock starts at zero
        // and is raised by the intake below.
        Goods g{"69" + digits(rng, 11), name, seed.unit, seed.cost, seed.price, 0};
        goods.bind(1, g.code)
            .bind(2, g.name)
            .bind(3, g.unit)
            .bind(4, yuan(g.cost))
            .bind(5, yuan(g.price))
            .run();
        goods_.push_back(g);
    }
    // Each good gets an opening delivery on day 0 of 30 to 80 units; the intake rows record stock
    // and cost.
    for (Goods& g : goods_) intake(0, g, static_cast<int>(rng.between(30, 80)));

    // For example, 365 days gives 150000 × 365 / 3650 = 15,000 walk-in customers; short runs get
    // at least 200.
    const int customers = std::max(200, 150000 * options_.days / kTenYears);
    customers_.reserve(static_cast<size_t>(customers));
    for (int i = 0; i < customers; ++i) customers_.push_back({personName(rng), phone(rng)});
}

// Who joins when, who loses a card when: decided before the first day so that rows
// updated by a later loss can carry the final card number at once.
void ShopGenerator::prepareMembers() {
    Rng& rng = *rng_;
    const int days = options_.days;
    // For example, 365 days gives 2,000 members and 200 card losses. Short runs get at least 30
    // members and 2 losses.
    const int count = std::max(30, 20000 * days / kTenYears);
    const int losses = std::max(2, 2000 * days / kTenYears);
    members_.resize(static_cast<size_t>(count));
    lossesByDay_.assign(static_cast<size_t>(days), {});
    for (int m = 0; m < count; ++m) {
        Member& member = members_[static_cast<size_t>(m)];
        // Many members in the first months (the shop's opening offer), then a steady trickle.
        member.joinDay = m < count / 10
                             ? static_cast<int>(rng.below(std::min(days, 90)))
                             : static_cast<int>(static_cast<std::int64_t>(m) * days / count);
        member.name = personName(rng);
        member.idNumber = rng.chance(0.4) ? "3301" + digits(rng, 14) : "";
        member.phone = phone(rng);
        member.address = rng.chance(0.3) ? std::string(pick(rng, kStreets)) +
                                               std::to_string(rng.between(1, 300)) + "号"
                                         : "";
        const double t = rng.unit();
        member.type = t < 0.55 ? 0 : t < 0.8 ? 1 : t < 0.95 ? 2 : 3;
        member.password = rng.chance(0.5) ? digits(rng, 6) : "";
    }
    // Stable sorting by join day keeps members_[0, joinedMembers_) as exactly the members who have
    // joined so far, which simulateDay and every random member pick depend on.
    std::stable_sort(members_.begin(), members_.end(),
                     [](const Member& a, const Member& b) { return a.joinDay < b.joinDay; });
    // Cards are handed out in the order the members join.
    for (int m = 0; m < count; ++m)
        members_[static_cast<size_t>(m)].card = std::to_string(10000001 + m);
    // Tries are capped at ten per wanted loss, so fewer losses than planned can happen when random
    // picks keep hitting members that are not eligible.
    for (int lost = 0, tries = 0; lost < losses && tries < 10 * losses; ++tries) {
        Member& member = members_[static_cast<size_t>(rng.below(count))];
        // A member loses at most one card, and only on a day after the join day. A member who
        // joins on the last day can never lose one.
        if (member.lossDay >= 0 || member.joinDay + 1 > days - 1) continue;
        const int day = static_cast<int>(rng.between(member.joinDay + 1, days - 1));
        ++lost;
        member.lossDay = day;
        member.newCard = std::to_string(20000001 + nextNewCard_++);
        // The member's index is stored, not a pointer, and comes from its offset in members_.
        lossesByDay_[static_cast<size_t>(day)].push_back(static_cast<int>(&member - &members_[0]));
    }
}

void ShopGenerator::simulateDay(int day) {
    Rng& rng = *rng_;
    // Members are issued cards in join order until the next member's join day is still in the
    // future.
    while (joinedMembers_ < static_cast<int>(members_.size()) &&
           members_[static_cast<size_t>(joinedMembers_)].joinDay <= day) {
        issueCard(day, members_[static_cast<size_t>(joinedMembers_)],
                  static_cast<int>(rng.between(kOpening, kClosing)));
        ++joinedMembers_;
    }
    for (int m : lossesByDay_[static_cast<size_t>(day)])
        loseCard(day, members_[static_cast<size_t>(m)]);

    // Ten deliveries a day restock the shelf.
    for (int i = 0; i < 10; ++i)
        intake(day,
               goods_[static_cast<size_t>(rng.below(static_cast<std::int64_t>(goods_.size())))],
               static_cast<int>(rng.between(5, 40)));

    std::vector<int> times(kReceiptsPerDay);
    // Receipt times are sorted, so counter numbers 1 to 300 and the receipt numbers rise with the
    // time of day.
    for (int& t : times) t = static_cast<int>(rng.between(kOpening, kClosing));
    std::sort(times.begin(), times.end());
    for (int i = 0; i < kReceiptsPerDay; ++i) receive(day, i + 1, times[static_cast<size_t>(i)]);

    const int sales = static_cast<int>(rng.between(20, 40));
    for (int i = 0; i < sales; ++i)
        sellGoods(day, static_cast<int>(rng.between(kOpening, kClosing)));
    pointsEvents(day);
    cashBook(day);
}

void ShopGenerator::issueCard(int day, Member& member, int seconds) {
    Rng& rng = *rng_;
    const std::string op = operatorAt(day, seconds);
    // The deposit is 200 yuan half of the time, 500 yuan 30% of the time and 1000 yuan 20% of the
    // time, stored in cents.
    const std::int64_t deposit = 100 * (rng.chance(0.5) ? 200 : rng.chance(0.6) ? 500 : 1000);
    // In 15% of cases the member pays 90% but the card is credited the full deposit; the money
    // journal records what was paid and the recharge row records both amounts.
    const std::int64_t paid = rng.chance(0.15) ? deposit * 9 / 10 : deposit;
    // Only when more than ten members have joined does one of them get a 10% chance of being the
    // introducer. That member gains 1000 cents of points, shown as 10 in the ledger row.
    if (joinedMembers_ > 10 && rng.chance(0.1)) {
        Member& introducer = members_[static_cast<size_t>(rng.below(joinedMembers_))];
        member.introducer = cardAt(introducer, day);
        introducer.points += 1000;
        st_->points.bind(1, member.introducer)
            .bind(2, introducer.name)
            .bind(3, 10)
            .bind(4, "介绍会员")
            .bind(5, "介绍会员" + member.card + "，奖励积分。")
            .bind(6, date(day))
            .bind(7, clock(seconds))
            .bind(8, op)
            .run();
    }
    // The balance is set, not added to, because issueCard runs once for each member at joining.
    member.balance = deposit;
    st_->cash.bind(1, yuan(paid)).bind(2, "充值").bind(3, member.card).bind(4, member.name);
    st_->cash.bind(5, 0).bind(6, date(day)).bind(7, clock(seconds)).bind(8, op).run();
    st_->recharge.bind(1, member.finalCard()).bind(2, member.name).bind(3, date(day));
    st_->recharge.bind(4, clock(seconds)).bind(5, yuan(deposit)).bind(6, yuan(paid)).bind(7, op);
    st_->recharge.bind(8, pick(rng, salespeople_)).bindNull(9).bind(10, 1).run();
}

// The loss moves the card number in the member, sale, card-payment, recharge and item
// tables (rows written with the final number already); the points ledger and the
// money journal keep the old number.
void ShopGenerator::loseCard(int day, Member& member) {
    const int seconds = static_cast<int>(rng_->between(kOpening, kClosing));
    // The loss row carries the old and new card numbers and the balance at the moment of loss.
    st_->loss.bind(1, member.card).bind(2, member.newCard).bind(3, member.name);
    st_->loss.bind(4, yuan(member.balance)).bind(5, date(day)).bind(6, clock(seconds));
    st_->loss.bind(7, operatorAt(day, seconds)).run();
}

void ShopGenerator::recharge(int day, Member& member, std::int64_t cents, bool atDesk,
                             int seconds) {
    const std::string op = operatorAt(day, seconds);
    member.balance += cents;
    st_->recharge.bind(1, member.finalCard()).bind(2, member.name).bind(3, date(day));
    st_->recharge.bind(4, clock(seconds)).bind(5, yuan(cents)).bind(6, yuan(cents)).bind(7, op);
    // A top-up for an exact shortfall leaves the salesperson and remark empty. A counter recharge
    // names a salesperson, or "无", half of the time each.
    if (atDesk)
        st_->recharge.bindNull(8).bindNull(9);
    else
        st_->recharge.bind(8, rng_->chance(0.5) ? pick(*rng_, salespeople_) : std::string("无"))
            .bind(9, "");
    st_->recharge.bind(10, 0).run();
    // The journal row uses the card number valid on that day, unlike the recharge row, which
    // already has the final number.
    st_->cash.bind(1, yuan(cents)).bind(2, "充值").bind(3, cardAt(member, day));
    st_->cash.bind(4, member.name).bind(5, 0).bind(6, date(day)).bind(7, clock(seconds));
    st_->cash.bind(8, op).run();
}

// A member short of money recharges at the counter, or tops the card up with cash at
// the desk for just the shortfall.
void ShopGenerator::ensureBalance(int day, Member& member, std::int64_t cents, int seconds) {
    // A member who already has enough balance is left unchanged, so nothing is written.
    if (member.balance >= cents) return;
    const std::int64_t shortfall = cents - member.balance;
    if (rng_->chance(0.2)) {
        // The exact shortfall is rounded up to whole yuan: for example, a shortfall of 1234 cents
        // is topped up with 1300.
        recharge(day, member, (shortfall + 99) / 100 * 100, true, seconds);
        return;
    }
    const double r = rng_->unit();
    std::int64_t amount = 100 * (r < 0.45 ? 100 : r < 0.8 ? 200 : r < 0.92 ? 300 : 500);
    while (amount < shortfall) amount += 10000;
    // The recharge is stamped one minute before the payment it covers, unless that would not fall
    // after opening time.
    recharge(day, member, amount, false, seconds - 60 > kOpening ? seconds - 60 : seconds);
}

// Points given by the administrator and redeemed for gifts.
void ShopGenerator::pointsEvents(int day) {
    Rng& rng = *rng_;
    if (joinedMembers_ == 0) return;
    const int events = static_cast<int>(rng.between(0, 4));
    for (int i = 0; i < events; ++i) {
        Member& m = members_[static_cast<size_t>(rng.below(joinedMembers_))];
        const int seconds = static_cast<int>(rng.between(kOpening, kClosing));
        std::int64_t amount;
        const char* reason;
        std::string remark;
        // Only the first event of a day can be a gift of 10 to 100 yuan in steps of 10. Every
        // other event is a redemption of 100 to 500 yuan of points.
        if (i == 0 && rng.chance(0.5)) {
            amount = 100 * rng.between(1, 10) * 10;
            reason = "赠送积分";
            remark = "节日赠送";
        } else {
            const std::int64_t wanted = 100 * 100 * rng.between(1, 5);
            // A redemption is dropped, not capped, when the member has fewer points than the
            // amount, so the day can end with fewer events than drawn.
            if (m.points < wanted) continue;
            amount = -wanted;
            reason = "兑换积分";
            remark = rng.chance(0.5) ? "兑换洗衣液" : "兑换护理";
        }
        m.points += amount;
        st_->points.bind(1, cardAt(m, day)).bind(2, m.name).bind(3, yuan(amount)).bind(4, reason);
        st_->points.bind(5, remark).bind(6, date(day)).bind(7, clock(seconds));
        st_->points.bind(8, kOperators[0]).run();
    }
}

// A few income and expense entries a day, each with its mirror row in the money journal.
void ShopGenerator::cashBook(int day) {
    Rng& rng = *rng_;
    const int entries = static_cast<int>(rng.between(1, 5));
    for (int i = 0; i < entries; ++i) {
        const bool income = rng.chance(0.2);
        // Incomes are positive, from 10 to 200 yuan; expenses are negative, from 5 to 800 yuan.
        // Both are stored in cents.
        const std::int64_t cents =
            (income ? 1 : -1) * 100 * (income ? rng.between(10, 200) : rng.between(5, 800));
        const std::string text = income ? pick(rng, kIncomes) : pick(rng, kExpenses);
        const int seconds = static_cast<int>(rng.between(kOpening, kClosing));
        const std::string op = operatorAt(day, seconds);
        st_->expense.bind(1, yuan(cents)).bind(2, pick(rng, kPayees)).bind(3, pick(rng, kPayees));
        st_->expense.bind(4, text).bind(5, date(day)).bind(6, clock(seconds)).run();
        st_->cash.bind(1, yuan(cents)).bind(2, text).bindNull(3).bindNull(4).bindNull(5);
        st_->cash.bind(6, date(day)).bind(7, clock(seconds)).bind(8, op).run();
    }
}

void ShopGenerator::writeMembers() {
    RawStatement s(
        db_->handle(),
        R"(INSERT INTO "会员信息" ("地址", "会员类型", "折扣", "会员卡号", "密码", "会员姓名", "身份证号", "联系电话", "卡内金额", "起用日期", "介绍人", "积分") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
    // Only members who joined within the simulated days get a row; planned members with later join
    // days are left out.
    for (int i = 0; i < joinedMembers_; ++i) {
        const Member& m = members_[static_cast<size_t>(i)];
        s.bind(1, m.address).bind(2, kMemberTypes[m.type]).bind(3, kMemberDiscounts[m.type]);
        s.bind(4, m.finalCard()).bind(5, m.password).bind(6, m.name).bind(7, m.idNumber);
        s.bind(8, m.phone).bind(9, yuan(m.balance)).bind(10, date(m.joinDay));
        s.bind(11, m.introducer).bind(12, yuan(m.points)).run();
    }
}

void ShopGenerator::finishGoodsAndTags() {
    RawStatement stock(db_->handle(), R"(UPDATE "商品管理" SET "数量" = ? WHERE "商品编号" = ?)");
    // Stock is written once from the in-memory count, because intake and sales during the run only
    // changed the Goods structs.
    for (const Goods& g : goods_) stock.bind(1, g.stock).bind(2, g.code).run();
    // Every open item holds its tag, as the receiving save left it.
    db_->exec(
        R"(UPDATE "鞋牌" SET "状态1" = 1, "状态2" = 1 WHERE "鞋牌" IN (SELECT "衣架" FROM "收衣明细" WHERE "取走" = 0 AND "撤单标志" = '否' AND "衣架" <> ''))");
}
