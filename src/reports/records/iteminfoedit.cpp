/*
 * Reads and writes the six editable texts of one 收衣明细 row, and lists the colours, brands and
 * accessories in use. load() first checks that the item is still in the shop, meaning not taken
 * and not cancelled, and only then reads it through row(). save() passes the id and texts to
 * CommandRunner::conclude. That class is a friend and so can reach the private prepare(), which
 * trims the texts, and apply(), which writes them in a Tx. apply() repeats the in-shop test in its
 * own WHERE clause.
 */
#include "reports/records/iteminfoedit.h"

#include <QSqlQuery>

#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

namespace {

// The distinct values of one column, walked through its index one value at a time (a
// few dozen colours among millions of rows); an empty entry first when some rows hold
// NULL or empty text.
QStringList distinctValues(Connection& db, const QString& column) {
    // The column name is quoted as an identifier; lists() passes only three fixed names.
    const QString c = QStringLiteral("\"%1\"").arg(column);
    QStringList values;
    // One probe for any NULL in the column, stopped at the first hit by LIMIT 1.
    if (db.scalar(QStringLiteral("SELECT 1 FROM \"收衣明细\" WHERE %1 IS NULL LIMIT 1").arg(c))
            .isValid())
        values << QString();
    // Each recursive step looks up the smallest value above the previous one, so the query runs
    // once per distinct value plus one. It stops when MIN returns NULL. For example, with values
    // "红" and "蓝", it steps through both in order and then stops on NULL.
    QSqlQuery query = db.exec(
        QStringLiteral("WITH RECURSIVE \"v\"(\"x\") AS (SELECT MIN(%1) FROM \"收衣明细\" "
                       "UNION ALL SELECT (SELECT MIN(%1) FROM \"收衣明细\" WHERE %1 > \"v\".\"x\") "
                       "FROM \"v\" WHERE \"v\".\"x\" IS NOT NULL) "
                       "SELECT \"x\" FROM \"v\" WHERE \"x\" IS NOT NULL")
            .arg(c));
    while (query.next()) {
        const QString value = query.value(0).toString();
        // Empty text sorts lowest, so it is the first value read. When NULL was already entered it
        // is skipped, leaving one empty entry for both.
        if (value.isEmpty() && !values.isEmpty()) continue;  // NULL came first already
        values << value;
    }
    return values;
}

// The received tab's condition on an item that is still in the shop.
const QString kInShop = QStringLiteral("\"取走\" = ? AND \"撤单标志\" = ?");
// These values follow kInShop's two placeholders in order: not taken, then cancel flag "否".
QVariantList inShopValues() { return {SqlValues::yesNo(false), QStringLiteral("否")}; }

QString trimmedText(const QSqlQuery& query, int column) {
    return query.value(column).toString().trimmed();
}

}  // namespace

// The values follow the member order of ItemInfo: colour, brand, accessories, remarks, name,
// phone.
ItemInfo ItemInfo::trimmed() const {
    return {colour.trimmed(),  brand.trimmed(),        accessories.trimmed(),
            remarks.trimmed(), customerName.trimmed(), phone.trimmed()};
}

ItemInfoLists ItemInfoEdit::lists(Connection& db) {
    return {distinctValues(db, QStringLiteral("服装颜色")),
            distinctValues(db, QStringLiteral("品牌")), distinctValues(db, QStringLiteral("附件"))};
}

// Reads without the in-shop test. Columns 2 to 7 follow ItemInfo's member order, and every text is
// trimmed.
std::optional<ItemInfoRow> ItemInfoEdit::row(Connection& db, qint64 id) {
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT \"服装类型\", \"服务项目\", \"服装颜色\", \"品牌\", \"附件\", "
                       "\"备注\", \"顾客姓名\", \"联系电话\" FROM \"收衣明细\" WHERE \"id\" = ?"),
        {id});
    if (!query.next()) return std::nullopt;
    return ItemInfoRow{
        id, trimmedText(query, 0), trimmedText(query, 1),
        ItemInfo{trimmedText(query, 2), trimmedText(query, 3), trimmedText(query, 4),
                 trimmedText(query, 5), trimmedText(query, 6), trimmedText(query, 7)}};
}

QString ItemInfoEdit::goneText() {
    return QStringLiteral(
        "该物品已经付件、撤单或删除，不能修改收件信息！本次操作没有做任何修改，请重新查询！");
}

// The in-shop test and the read are two separate statements; save() does not rely on this test,
// because apply() checks again.
std::optional<ItemInfoRow> ItemInfoEdit::load(qint64 id) {
    const bool inShop =
        context_.db
            .scalar(QStringLiteral("SELECT 1 FROM \"收衣明细\" WHERE \"id\" = ? AND ") + kInShop,
                    QVariantList{id} + inShopValues())
            .isValid();
    if (!inShop) {
        // An id that no longer exists also lands here, since the test row is then missing.
        context_.prompt.message(QStringLiteral("提示"), goneText(), Prompt::Icon::Error);
        return std::nullopt;
    }
    return row(context_.db, id);
}

Outcome ItemInfoEdit::save(qint64 id, const ItemInfo& info) {
    return CommandRunner::conclude(context_, *this, id, info);
}

// Never returns an Outcome; it only trims the texts into a Plan.
std::variant<ItemInfoEdit::Plan, Outcome> ItemInfoEdit::prepare(qint64 id, const ItemInfo& info) {
    return Plan{id, info.trimmed()};
}

// The state is tested by the update itself, so a hand-back or a cancellation since the
// dialog opened leaves the row alone.
std::optional<Refusal> ItemInfoEdit::apply(Tx& tx, const Plan& plan) {
    // The id and the in-shop state sit in the same WHERE clause, so the check and the write are
    // one statement.
    const int changed = tx.update(QStringLiteral("收衣明细"),
                                  {{QStringLiteral("服装颜色"), plan.info.colour},
                                   {QStringLiteral("品牌"), plan.info.brand},
                                   {QStringLiteral("附件"), plan.info.accessories},
                                   {QStringLiteral("备注"), plan.info.remarks},
                                   {QStringLiteral("顾客姓名"), plan.info.customerName},
                                   {QStringLiteral("联系电话"), plan.info.phone}},
                                  QStringLiteral("\"id\" = ? AND ") + kInShop,
                                  QVariantList{plan.id} + inShopValues());
    // Any count other than one, such as zero for an item taken, cancelled or deleted, becomes the
    // refusal.
    if (changed != 1) return Refusal{QStringLiteral("提示"), goneText()};
    return std::nullopt;
}
