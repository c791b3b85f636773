/*
 * Holds the fixed seed catalogues and writes them into the shop database inside a caller's
 * transaction. writeFirstStart inserts every seed row into an empty database. reinitialise empties
 * the tables one by one and rewrites each catalogue right after its table is cleared. It updates
 * the ticket and SMS settings rows instead of clearing them, inserting a row only when none
 * exists. Both paths use the same writer helpers and the same tables, so they produce the same
 * catalogue rows.
 */
#include "shell/maintenance/seeddata.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"

namespace SeedData {

namespace {

// A name with its initials. The initials are written out rather than computed: they
// are the first letter of each character's reading in that name (藏青 "ZQ"), which
// the initials routine cannot know for readings it does not hold.
using Named = std::pair<const char*, const char*>;

const std::vector<Named> kAccessories = {
    {"帽子", "MZ"}, {"围巾", "WJ"}, {"腰带", "YD"}, {"衣袖", "YX"},
    {"假领", "JL"}, {"鞋带", "XD"}, {"手套", "ST"}, {"护膝", "HX"},
};

// One row of 服装类型. service names the 服务项目 row the item belongs to. serviceInitials goes both into
// the item's 项目拼音 and into that service's own row.
struct Item {
    const char* code;
    const char* name;
    const char* service;
    // Bound as an int into the 价格 column.
    int price;
    const char* initials;
    const char* serviceInitials;
};

// Codes run 1 to 32 in order, and each of the three services appears as one consecutive run.
// writeItemsAndServices therefore writes the 服务项目 rows in the order 洗衣服务, 鞋类清洗, 皮具洗护.
const std::vector<Item> kItems = {
    {"1", "衬衫", "洗衣服务", 15, "CS", "XYFW"},
    {"2", "羽绒服", "洗衣服务", 50, "YRF", "XYFW"},
    {"3", "裤子", "洗衣服务", 15, "KZ", "XYFW"},
    {"4", "毛衣", "洗衣服务", 15, "MY", "XYFW"},
    {"5", "光面普洗1-10", "鞋类清洗", 10, "GMPX1-10", "XLQX"},
    {"6", "光面普洗10-20", "鞋类清洗", 15, "GMPX10-20", "XLQX"},
    {"7", "光面普洗20-30", "鞋类清洗", 20, "GMPX20-30", "XLQX"},
    {"8", "光面普洗30-40", "鞋类清洗", 30, "GMPX30-40", "XLQX"},
    {"9", "光面普洗40-50", "鞋类清洗", 40, "GMPX40-50", "XLQX"},
    {"10", "光面普洗50-60", "鞋类清洗", 50, "GMPX50-60", "XLQX"},
    {"11", "磨绒洗1-10", "鞋类清洗", 25, "MRX1-10", "XLQX"},
    {"12", "磨绒洗10-20", "鞋类清洗", 35, "MRX10-20", "XLQX"},
    {"13", "磨绒洗20-30", "鞋类清洗", 45, "MRX20-30", "XLQX"},
    {"14", "磨绒洗30-40", "鞋类清洗", 55, "MRX30-40", "XLQX"},
    {"15", "磨绒洗40-50", "鞋类清洗", 65, "MRX40-50", "XLQX"},
    {"16", "磨绒洗50-60", "鞋类清洗", 75, "MRX50-60", "XLQX"},
    {"17", "雪地靴1-10", "鞋类清洗", 35, "XDX1-10", "XLQX"},
    {"18", "雪地靴10-20", "鞋类清洗", 45, "XDX10-20", "XLQX"},
    {"19", "雪地靴20-30", "鞋类清洗", 55, "XDX20-30", "XLQX"},
    {"20", "雪地靴30-40", "鞋类清洗", 65, "XDX30-40", "XLQX"},
    {"21", "雪地靴40-50", "鞋类清洗", 75, "XDX40-50", "XLQX"},
    {"22", "旅游鞋1-10", "鞋类清洗", 20, "LYX1-10", "XLQX"},
    {"23", "旅游鞋10-20", "鞋类清洗", 30, "LYX10-20", "XLQX"},
    {"24", "旅游鞋20-30", "鞋类清洗", 40, "LYX20-30", "XLQX"},
    {"25", "杀菌除臭", "鞋类清洗", 10, "SJCC", "XLQX"},
    {"26", "小包洗护", "皮具洗护", 120, "XBXH", "PJXH"},
    {"27", "中包洗护", "皮具洗护", 200, "ZBXH", "PJXH"},
    {"28", "大包洗护", "皮具洗护", 300, "DBXH", "PJXH"},
    {"29", "光面短衣", "皮具洗护", 150, "GMDY", "PJXH"},
    {"30", "光面中衣", "皮具洗护", 250, "GMZY", "PJXH"},
    {"31", "光面长衣", "皮具洗护", 350, "GMCY", "PJXH"},
    {"32", "磨绒洗护", "皮具洗护", 500, "MRXH", "PJXH"},
};

// Names are distinct but initials are not: 黄色, 花色, 红色 and 黑色 all have HS. The initials column
// therefore does not identify a colour.
const std::vector<Named> kColours = {
    {"黑白", "HB"},       {"格子", "GZ"},    {"粉兰条", "FLT"},    {"粉红色", "FHS"},
    {"橙色", "CS"},       {"藏青", "ZQ"},    {"白色", "BS"},       {"暗红", "AH"},
    {"黄色", "HS"},       {"花色", "HS"},    {"红色", "HS"},       {"红黑", "HH"},
    {"红白", "HB"},       {"黑驼格", "HTG"}, {"黑色", "HS"},       {"黑白格", "HBG"},
    {"咖啡色", "KFS"},    {"桔黄", "JH"},    {"桔红", "JH"},       {"灰紫", "HZ"},
    {"灰色", "HS"},       {"灰绿", "HL"},    {"灰黄条", "HHT"},    {"灰白点", "HBD"},
    {"蓝色", "LS"},       {"蓝黄", "LH"},    {"兰条", "LT"},       {"兰色", "LS"},
    {"兰绿紫格", "LLZG"}, {"兰白条", "LBT"}, {"卡通图案", "KTTA"}, {"卡其色", "KQS"},
    {"深灰", "SH"},       {"青色", "QS"},    {"青灰", "QH"},       {"千鸟格", "QNG"},
    {"藕荷色", "OHS"},    {"米色", "MS"},    {"米黄", "MH"},       {"绿色", "LS"},
    {"烟紫黑格", "YZHG"}, {"烟色", "YS"},    {"雪青色", "XQS"},    {"驼色", "TS"},
    {"驼黑", "TH"},       {"驼白格", "TBG"}, {"驼白", "TB"},       {"条纹", "TW"},
    {"银白", "YB"},       {"砖色", "ZS"},    {"紫色", "ZS"},       {"棕色", "ZS"},
};

// Latin names take their own letters in upper case as initials; for example, Lee gives LEE.
// Distinct brands can share initials, as 无牌 and 威鹏 both give WP.
const std::vector<Named> kBrands = {
    {"爱尔妮", "AEN"},     {"阿迪达斯", "ADDS"}, {"POLO", "POLO"},
    {"LEO", "LEO"},        {"Lee", "LEE"},       {"JIANWODEI", "JIANWODEI"},
    {"FUN", "FUN"},        {"ELLE", "ELLE"},     {"ELE", "ELE"},
    {"BOSS", "BOSS"},      {"登喜路", "DXL"},    {"波司豋", "BSD"},
    {"波顿", "BD"},        {"北天鹅", "BTE"},    {"报喜鸟", "BXN"},
    {"宝姿", "BZ"},        {"邦威", "BW"},       {"班尼路", "BNL"},
    {"巴黎世家", "BLSJ"},  {"巴布豆", "BBD"},    {"金盾", "JD"},
    {"纪梵希", "JFX"},     {"华伦天奴", "HLTN"}, {"花花公子", "HHGZ"},
    {"红豆", "HD"},        {"观奇", "GQ"},       {"古驰", "GC"},
    {"范思哲", "FSZ"},     {"鳄鱼", "EY"},       {"鄂尔多斯", "EEDS"},
    {"蜜雪儿", "MXE"},     {"米奇", "MQ"},       {"梦特娇", "MTJ"},
    {"曼克顿", "MKD"},     {"羅盟", "LM"},       {"李宁", "LN"},
    {"匡威", "KW"},        {"凯撒", "KS"},       {"开开", "KK"},
    {"金利来", "JLL"},     {"圣罗兰", "SLL"},    {"史奴比", "SNB"},
    {"兽王", "SW"},        {"唐狮", "TS"},       {"杉杉", "SS"},
    {"三SPRIT", "SSPRIT"}, {"苹果", "PG"},       {"皮尔卡丹", "PEKD"},
    {"培罗成", "PLC"},     {"耐克", "NK"},       {"左丹奴", "ZDN"},
    {"啄木鸟", "ZMN"},     {"雅戈尔", "YGE"},    {"雪天龙", "XTL"},
    {"夏奈尔", "XNE"},     {"无牌", "WP"},       {"威鹏", "WP"},
};

// Initials repeat here as well; for example, 勾丝, 刮丝 and 刮伤 all give GS.
const std::vector<Named> kDefects = {
    {"衬破", "CP"},
    {"衬长", "CC"},
    {"笔油不掉", "BYBD"},
    {"白渍尽去", "BZJQ"},
    {"拔丝", "BS"},
    {"掉毛", "DM"},
    {"倒绒", "DR"},
    {"虫蛀", "CZ"},
    {"衬有夹克油", "CYJKY"},
    {"衬洗后不净", "CXHBJ"},
    {"发黄", "FH"},
    {"多破", "DP"},
    {"掉色", "DS"},
    {"掉绒", "DR"},
    {"掉皮", "DP"},
    {"顾客同意漂", "GKTYP"},
    {"勾丝", "GS"},
    {"革边裂", "GBL"},
    {"干裂", "GL"},
    {"发霉渍不掉", "FMZBD"},
    {"花", "H"},
    {"红渍", "HZ"},
    {"光泽差", "GZC"},
    {"刮丝", "GS"},
    {"刮伤", "GS"},
    {"酒渍", "JZ"},
    {"尽烫", "JT"},
    {"胶水", "JS"},
    {"黄渍有印", "HZYY"},
    {"划痕", "HH"},
    {"扣不一", "KBY"},
    {"口香糖尽去", "KXTJQ"},
    {"口红不掉", "KHBD"},
    {"开线", "KX"},
    {"开胶", "KJ"},
    {"领磨", "LM"},
    {"亮片掉", "LPD"},
    {"拉锁头掉", "LSTD"},
    {"拉链坏", "LLH"},
    {"扣破", "KP"},
    {"磨烊", "MY"},
    {"磨破", "MP"},
    {"磨亮", "ML"},
    {"绿渍", "LZ"},
    {"露底", "LD"},
    {"皮有差别", "PYCB"},
    {"皮伤", "PS"},
    {"呕吐物", "OTW"},
    {"奶渍", "NZ"},
    {"墨渍", "MZ"},
    {"起球", "QQ"},
    {"起泡", "QP"},
    {"起毛", "QM"},
    {"起亮", "QL"},
    {"破", "P"},
    {"少扣", "SK"},
    {"烧伤", "SS"},
    {"色花", "SH"},
    {"色差", "SC"},
    {"染色", "RS"},
    {"烫伤", "TS"},
    {"缩水", "SS"},
    {"水油印不掉", "SYYBD"},
    {"水印", "SY"},
    {"少色", "SS"},
    {"无链", "WL"},
    {"无扣", "WK"},
    {"无衬", "WC"},
    {"退色", "TS"},
    {"特脏", "TZ"},
    {"锈", "X"},
    {"袖磨", "XM"},
    {"无腰带", "WYD"},
    {"无帽", "WM"},
    {"无领", "WL"},
    {"咬色", "YS"},
    {"烊处洗后白", "YCXHB"},
    {"烊处上油乌", "YCSYW"},
    {"烟洞", "YD"},
    {"血渍不易掉", "XZBYD"},
    {"油漆", "YQ"},
    {"硬", "Y"},
    {"易退色", "YTS"},
    {"已织补", "YZB"},
    {"已旧易破", "YJYP"},
    {"粘毛", "ZM"},
    {"脏尽洗", "ZJX"},
    {"原粘补", "YZB"},
    {"有渍", "YZ"},
    {"油渍", "YZ"},
    {"装饰物易掉", "ZSWYD"},
    {"装饰物已掉", "ZSWYD"},
    {"织后有印", "ZHYY"},
    {"褶痕", "ZH"},
    {"褶不平", "ZBP"},
    {"渍尽洗", "ZJX"},
};

// writeTags creates this many tags, numbered from 1, giving A1 to A1000.
constexpr int kTagCount = 1000;
// The shop name and ticket footer are inserted on first start and written back by reinitialise.
const QString kShopName = QStringLiteral("洗衣店(皮具美容店)");
const QString kTicketFooter = QStringLiteral("谢谢惠顾！");
// Not a usable gateway password: the operator replaces it in the SMS settings.
const QString kSmsPasswordPlaceholder = QStringLiteral("请设置密码");

// Removes every row but keeps the table itself. quoteIdentifier quotes the name, so the Chinese
// table names go through as identifiers.
void clear(Tx& tx, const QString& table) {
    tx.exec(QStringLiteral("DELETE FROM ") + quoteIdentifier(table));
}

// Each of these tables has a name column that shares the table's name, which is why table is
// quoted twice. For example, 附件 gives INSERT INTO "附件" ("附件", "拼音") VALUES (?, ?). The statement
// text is built once and then executed for each row, in list order.
void writeNamed(Tx& tx, const QString& table, const QString& initialsColumn,
                const std::vector<Named>& rows) {
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
            .arg(quoteIdentifier(table), quoteIdentifier(table), quoteIdentifier(initialsColumn));
    for (const Named& row : rows)
        tx.exec(sql, {QString::fromUtf8(row.first), QString::fromUtf8(row.second)});
}

void writeAccessories(Tx& tx) {
    writeNamed(tx, QStringLiteral("附件"), QStringLiteral("拼音"), kAccessories);
}
void writeColours(Tx& tx) {
    writeNamed(tx, QStringLiteral("服装颜色"), QStringLiteral("拼音"), kColours);
}
void writeBrands(Tx& tx) {
    writeNamed(tx, QStringLiteral("品牌"), QStringLiteral("拼音"), kBrands);
}
void writeDefects(Tx& tx) {
    writeNamed(tx, QStringLiteral("瑕疵"), QStringLiteral("拼音"), kDefects);
}

// The items in the order of their codes, each service right after its first item.
void writeItemsAndServices(Tx& tx) {
    // 享受折扣 is written as the literal 1 for every seed item rather than being bound.
    const QString itemSql = QStringLiteral(
        "INSERT INTO \"服装类型\" (\"编号\", \"服装类型\", \"服务项目\", \"价格\", \"类型拼音\", \"项目拼音\", \"享受折扣\") VALUES (?, ?, ?, ?, ?, ?, 1)");
    const QString serviceSql =
        QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES (?, ?)");
    // A linear contains check is enough for three services. It writes each service row once, on
    // that service's first item. For example, item 5 writes 鞋类清洗, and items 6 to 25 skip it.
    QStringList servicesWritten;
    for (const Item& item : kItems) {
        const QString service = QString::fromUtf8(item.service);
        tx.exec(itemSql,
                {QString::fromUtf8(item.code), QString::fromUtf8(item.name), service, item.price,
                 QString::fromUtf8(item.initials), QString::fromUtf8(item.serviceInitials)});
        if (!servicesWritten.contains(service)) {
            tx.exec(serviceSql, {service, QString::fromUtf8(item.serviceInitials)});
            servicesWritten << service;
        }
    }
}

// Tags "A1" … "A1000", free.
void writeTags(Tx& tx) {
    const QString sql = QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\") VALUES (?)");
    // The numbers have no zero padding, so the tags run A1, A2 … A1000. Compared as text, A10
    // comes before A2.
    for (int n = 1; n <= kTagCount; ++n) tx.exec(sql, {QStringLiteral("A%1").arg(n)});
}

// The built-in administrator "0001" with every right and an empty password.
void writeAdministrator(Tx& tx) {
    // The password is an empty QString. The right columns are named by their numbers, 1 to 40, and
    // each is set to 1.
    Tx::ColumnValues row{{QStringLiteral("操作员"), QStringLiteral("0001")},
                         {QStringLiteral("姓名"), QStringLiteral("系统管理员")},
                         {QStringLiteral("密码"), QString()}};
    for (int right = 1; right <= 40; ++right) row.append({QString::number(right), 1});
    tx.insert(QStringLiteral("操作员"), row);
}

void writePointsParameters(Tx& tx) {
    tx.exec(QStringLiteral(
                "INSERT INTO \"会员参数\" (\"积分比例\", \"贡献积分\", \"方式\") VALUES (?, ?, ?)"),
            {1, 10, 1});
}

// The SMS settings row's columns and seed values, in one list for insert and update.
Tx::ColumnValues smsSeed() {
    // Three text settings come first, then nine send flags set to 0 and nine message texts set to
    // 无, 21 columns in all. Insert and update take this same list, so a new row and a reset row
    // hold the same values.
    Tx::ColumnValues seed = {
        {QStringLiteral("签名"), QStringLiteral("您的签名")},
        {QStringLiteral("用户帐户"), QStringLiteral("账户")},
        {QStringLiteral("用户密码"), kSmsPasswordPlaceholder},
    };
    for (const char* flag :
         {"充值发", "消费发", "生日发", "欠费发", "备发1", "备发2", "备发3", "备发4", "备发5"})
        seed.emplace_back(QString::fromUtf8(flag), 0);
    for (const char* text : {"充值短信", "消费短信", "生日短信", "欠费短信", "短信1", "短信2",
                             "短信3", "短信4", "短信5"})
        seed.emplace_back(QString::fromUtf8(text), QStringLiteral("无"));
    return seed;
}

void insertSmsSettings(Tx& tx) { tx.insert(QStringLiteral("短信设置"), smsSeed()); }

void insertTicketSettings(Tx& tx) {
    tx.exec(QStringLiteral("INSERT INTO \"小票\" (\"店铺\", \"票尾\") VALUES (?, ?)"),
            {kShopName, kTicketFooter});
}

// The one-row tables are updated, never emptied; a row that is missing is written
// again, since every reader of these tables expects it.
void resetTicketSettings(Tx& tx) {
    tx.exec(QStringLiteral("UPDATE \"小票\" SET \"店铺\" = ?, \"票尾\" = ?"),
            {kShopName, kTicketFooter});
    // On an empty table the UPDATE affects nothing, so the count afterwards decides whether a row
    // must be inserted. If the table holds two or more rows, every one of them receives the seed
    // values.
    if (tx.scalar(QStringLiteral("SELECT COUNT(*) FROM \"小票\"")).toInt() == 0)
        insertTicketSettings(tx);
}

void resetSmsSettings(Tx& tx) {
    // The count check after the update follows the same pattern as resetTicketSettings, inserting
    // the seed row only when the table is empty.
    tx.update(QStringLiteral("短信设置"), smsSeed(), QString());
    if (tx.scalar(QStringLiteral("SELECT COUNT(*) FROM \"短信设置\"")).toInt() == 0)
        insertSmsSettings(tx);
}

}  // namespace

// Clears nothing first, so it relies on every table being empty. Called on a seeded database, it
// would try to add the same rows a second time.
void writeFirstStart(Tx& tx) {
    writeAccessories(tx);
    writeItemsAndServices(tx);
    writeColours(tx);
    writeBrands(tx);
    writeDefects(tx);
    writeTags(tx);
    writeAdministrator(tx);
    insertTicketSettings(tx);
    writePointsParameters(tx);
    insertSmsSettings(tx);
}

// All statements run in the caller's transaction. A statement that throws midway leaves nothing
// applied once the caller rolls back. Each catalogue is rewritten right after its own table is
// cleared.
void reinitialise(Tx& tx) {
    clear(tx, QStringLiteral("日常支出记录"));
    clear(tx, QStringLiteral("附件"));
    writeAccessories(tx);
    // These journal and catalogue tables are cleared. 服装类型 and 服务项目 come last, just before
    // writeItemsAndServices refills them.
    for (const char* table : {"会员类型", "业务员", "商品管理", "商品入库记录", "商品销售记录",
                              "充值记录", "挂失记录", "服装类型", "服务项目"})
        clear(tx, QString::fromUtf8(table));
    writeItemsAndServices(tx);
    clear(tx, QStringLiteral("服装颜色"));
    writeColours(tx);
    // The walk-in pairs (散客) empty with the item rows.
    for (const char* table : {"会员信息", "会员刷卡记录", "收衣明细", "收衣单"})
        clear(tx, QString::fromUtf8(table));
    clear(tx, QStringLiteral("品牌"));
    writeBrands(tx);
    clear(tx, QStringLiteral("收款记录"));
    clear(tx, QStringLiteral("瑕疵"));
    writeDefects(tx);
    clear(tx, QStringLiteral("鞋牌"));
    writeTags(tx);
    clear(tx, QStringLiteral("操作员"));
    writeAdministrator(tx);
    // 价格 is emptied and gets no seed rows. The 小票 row that follows is updated in place rather than
    // cleared.
    clear(tx, QStringLiteral("价格"));
    resetTicketSettings(tx);
    clear(tx, QStringLiteral("会员参数"));
    writePointsParameters(tx);
    // 流水记录 is cleared with no seed rows, and the SMS settings row is reset last.
    clear(tx, QStringLiteral("流水记录"));
    resetSmsSettings(tx);
}

}  // namespace SeedData
