/*
 * Reads the receiving pickers' catalogues from the database. A per-kind Listing gives the SQL and
 * the values to bind. entries binds them and numbers the captions. itemPrice formats one item's
 * price, and hasAny tests for at least one row. joinPicked builds the slash-joined text of a
 * multi-pick.
 */
#include "orders/pickers/pickercatalog.h"

#include <QSqlQuery>

#include "platform/db/connection.h"
#include "platform/db/sqlvalues.h"
#include "platform/sys/decimaltext.h"

namespace {

// Values are bound in the order the SQL expects. The service comes first when byService is set,
// then patternCount copies of the same filter pattern, one per LIKE.
struct Listing {
    const char* sql;
    bool byService;    // the first value is the service
    int patternCount;  // then the filter pattern this many times
    // When set, each caption gets its 1-based position as a prefix. The tag list shows bare tags.
    bool numbered;
};

// Every catalogue is read in the order of its id; the filter is bound as a contains
// pattern, so a quote or "%" is found as typed.
Listing listing(PickerKind kind) {
    switch (kind) {
        case PickerKind::Service:
            return {
                "SELECT \"服务项目\" FROM \"服务项目\" WHERE \"服务项目\" LIKE ? ESCAPE '\\' "
                "OR \"项目拼音\" LIKE ? ESCAPE '\\' ORDER BY \"id\"",
                false, 2, true};
        case PickerKind::ItemName:
            return {
                "SELECT \"服装类型\" FROM \"服装类型\" WHERE \"服务项目\" = ? AND "
                "(\"服装类型\" LIKE ? ESCAPE '\\' OR \"类型拼音\" LIKE ? ESCAPE '\\') "
                "ORDER BY \"id\"",
                true, 2, true};
        case PickerKind::Colour:
            return {
                "SELECT \"服装颜色\" FROM \"服装颜色\" WHERE \"服装颜色\" LIKE ? ESCAPE '\\' "
                "OR \"拼音\" LIKE ? ESCAPE '\\' ORDER BY \"id\"",
                false, 2, true};
        case PickerKind::Brand:
            return {
                "SELECT \"品牌\" FROM \"品牌\" WHERE \"品牌\" LIKE ? ESCAPE '\\' "
                "OR \"拼音\" LIKE ? ESCAPE '\\' ORDER BY \"id\"",
                false, 2, true};
        case PickerKind::Defects:
            return {
                "SELECT \"瑕疵\" FROM \"瑕疵\" WHERE \"瑕疵\" LIKE ? ESCAPE '\\' "
                "OR \"拼音\" LIKE ? ESCAPE '\\' ORDER BY \"id\"",
                false, 2, true};
        case PickerKind::Accessories:
            return {
                "SELECT \"附件\" FROM \"附件\" WHERE \"附件\" LIKE ? ESCAPE '\\' "
                "OR \"拼音\" LIKE ? ESCAPE '\\' ORDER BY \"id\"",
                false, 2, true};
        case PickerKind::Tag:
            // Only tags whose 状态1 and 状态2 are both 0 are offered. The filter matches the tag
            // alone, so one pattern is bound.
            return {
                "SELECT \"鞋牌\" FROM \"鞋牌\" WHERE \"状态1\" = 0 AND \"状态2\" = 0 "
                "AND \"鞋牌\" LIKE ? ESCAPE '\\' ORDER BY \"id\"",
                false, 1, false};
    }
    // Reached only for a kind value outside the enumeration.
    return {"", false, 0, false};
}

}  // namespace

QList<PickerEntry> PickerCatalog::entries(PickerKind kind, const QString& filter,
                                          const QString& service) const {
    const Listing l = listing(kind);
    QVariantList values;
    if (l.byService) values << service;
    for (int i = 0; i < l.patternCount; ++i) values << SqlValues::containsPattern(filter);
    QSqlQuery query = db_.exec(QString::fromUtf8(l.sql), values);
    QList<PickerEntry> result;
    while (query.next()) {
        const QString value = query.value(0).toString();
        // Numbers count rows as they are read, restarting with each call. The third row "衬衫" shows
        // "3-衬衫" while its value stays "衬衫".
        const QString caption =
            l.numbered ? QString::number(result.size() + 1) + QLatin1Char('-') + value : value;
        result.append({caption, value});
    }
    return result;
}

QString PickerCatalog::itemPrice(const QString& item, const QString& service) const {
    const QVariant price = db_.scalar(
        QStringLiteral(
            "SELECT \"价格\" FROM \"服装类型\" WHERE \"服装类型\" = ? AND \"服务项目\" = ?"),
        {item, service});
    // No matching row and a NULL price both give an empty price, not "0".
    if (!price.isValid() || price.isNull()) return {};
    return DecimalText::format(price.toDouble());
}

bool PickerCatalog::hasAny(PickerKind kind, const QString& service) const {
    QString sql;
    QVariantList values;
    switch (kind) {
        case PickerKind::Service:
            // The service launcher is let through whenever any item exists in 服装类型, whatever 服务项目
            // holds.
            sql = QStringLiteral("SELECT 1 FROM \"服装类型\" LIMIT 1");
            break;
        case PickerKind::ItemName:
            sql = QStringLiteral("SELECT 1 FROM \"服装类型\" WHERE \"服务项目\" = ? LIMIT 1");
            values << service;
            break;
        case PickerKind::Colour:
            sql = QStringLiteral("SELECT 1 FROM \"服装颜色\" LIMIT 1");
            break;
        case PickerKind::Brand:
            sql = QStringLiteral("SELECT 1 FROM \"品牌\" LIMIT 1");
            break;
        case PickerKind::Defects:
            sql = QStringLiteral("SELECT 1 FROM \"瑕疵\" LIMIT 1");
            break;
        case PickerKind::Accessories:
            sql = QStringLiteral("SELECT 1 FROM \"附件\" LIMIT 1");
            break;
        case PickerKind::Tag:
            sql = QStringLiteral("SELECT 1 FROM \"鞋牌\" LIMIT 1");
            break;
    }
    // A valid value means the LIMIT 1 query returned a row.
    return db_.scalar(sql, values).isValid();
}

QString PickerCatalog::joinPicked(const QStringList& values) {
    QString joined;
    for (const QString& value : values) joined += QLatin1Char('/') + value;
    // Each value gets a leading "/", and mid(1) drops the first one. {"破洞","掉扣"} becomes "/破洞/掉扣"
    // and then "破洞/掉扣". trimmed only strips whitespace after the last value.
    return joined.trimmed().mid(1);
}
