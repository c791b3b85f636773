/*
 * Builds parameterised SELECT statements for the goods picker and the walk-in search; an empty
 * text returns the unfiltered statement. The text is bound as a LIKE pattern from
 * SqlValues::containsPattern, with backslash declared as the escape character.
 */
#include "goods/sale/salecountersearches.h"

#include "platform/db/sqlvalues.h"

SqlStatement SaleCounterSearches::goodsByName(const QString& text) {
    const QString select = QStringLiteral("SELECT * FROM \"商品管理\"");
    if (text.isEmpty()) return {select, {}};
    return {select + QStringLiteral(" WHERE \"商品名称\" LIKE ? ESCAPE '\\'"),
            {SqlValues::containsPattern(text)}};
}

SqlStatement SaleCounterSearches::walkIns(const QString& text) {
    const QString select =
        QStringLiteral("SELECT DISTINCT \"会员姓名\", \"备注2\" FROM \"商品销售记录\"");
    const QString t = text.trimmed();
    if (t.isEmpty()) return {select, {}};
    // One pattern binds both placeholders, so a match in either column returns the pair.
    const QString pattern = SqlValues::containsPattern(t);
    return {select + QStringLiteral(" WHERE \"会员姓名\" LIKE ? ESCAPE '\\' OR \"备注2\" LIKE ? "
                                    "ESCAPE '\\'"),
            {pattern, pattern}};
}
