/*
 * Writes the rows a new shop starts with through the caller's transaction: the administrator's
 * operator row first, then one row each for the ticket, message and member parameter tables. Every
 * insert uses placeholders built alongside its column list.
 */
#include "shell/seeddata.h"

#include "platform/db/tx.h"

#include <QStringList>

namespace SeedData {

namespace {

void writeAdministrator(Tx& tx) {
    QStringList columns{QStringLiteral("\"操作员\""), QStringLiteral("\"姓名\""),
                        QStringLiteral("\"密码\"")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    QVariantList values{QStringLiteral("0001"), QStringLiteral("系统管理员"), QString()};
    // Adds the right columns "1" to "40", each set to 1, which gives 43 columns, 43 placeholders
    // and 43 values.
    for (int right = 1; right <= 40; ++right) {
        columns << QStringLiteral("\"%1\"").arg(right);
        marks << QStringLiteral("?");
        values << 1;
    }
    tx.exec(QStringLiteral("INSERT INTO \"操作员\" (%1) VALUES (%2)")
                .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
}

void writeSettingsRows(Tx& tx) {
    tx.exec(QStringLiteral("INSERT INTO \"小票\" (\"店铺\", \"票尾\") VALUES (?, ?)"),
            {QStringLiteral("洗衣店(皮具美容店)"), QStringLiteral("谢谢惠顾！")});

    QStringList columns{QStringLiteral("\"签名\""), QStringLiteral("\"用户帐户\""),
                        QStringLiteral("\"用户密码\"")};
    QVariantList values{QStringLiteral("您的签名"), QStringLiteral("账户"),
                        QStringLiteral("请设置密码")};
    const QStringList flags{"充值发", "消费发", "生日发", "欠费发", "备发1",
                            "备发2",  "备发3",  "备发4",  "备发5"};
    const QStringList texts{"充值短信", "消费短信", "生日短信", "欠费短信", "短信1",
                            "短信2",    "短信3",    "短信4",    "短信5"};
    // The flag columns are appended before the text columns, in the same order as their values, so
    // the i-th value binds to the i-th column. With the three fixed columns this makes 21 in all.
    for (const QString& f : flags) {
        columns << QLatin1Char('"') + f + QLatin1Char('"');
        values << 0;
    }
    for (const QString& t : texts) {
        columns << QLatin1Char('"') + t + QLatin1Char('"');
        values << QStringLiteral("无");
    }
    QStringList marks;
    // One placeholder is added per column, counted after both loops, so the marks cannot fall out
    // of step with the columns.
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    tx.exec(QStringLiteral("INSERT INTO \"短信设置\" (%1) VALUES (%2)")
                .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);

    tx.exec(QStringLiteral("INSERT INTO \"会员参数\" (\"积分比例\", \"贡献积分\", \"方式\") "
                           "VALUES (?, ?, ?)"),
            {1, 10, 1});
}

}  // namespace

void writeFirstStart(Tx& tx) {
    writeAdministrator(tx);
    writeSettingsRows(tx);
}

}  // namespace SeedData
