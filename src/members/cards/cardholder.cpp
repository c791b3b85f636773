/*
 * Builds a CardHolder from one row of a member query by column name. Two small accessors read the
 * plain text and number columns, and the discount and start date get their own handling.
 */
#include "members/cards/cardholder.h"

#include <QVariant>

#include "platform/db/sqlvalues.h"
#include "platform/sys/decimaltext.h"

QString CardHolder::discountText() const {
    return discount ? DecimalText::format(*discount) : QString();
}

CardHolder CardHolder::fromRecord(const QSqlRecord& record) {
    const auto text = [&record](const char* column) {
        return record.value(QString::fromUtf8(column)).toString();
    };
    const auto number = [&record](const char* column) {
        return record.value(QString::fromUtf8(column)).toDouble();
    };
    CardHolder member;
    member.card = text("会员卡号");
    member.name = text("会员姓名");
    member.idNumber = text("身份证号");
    member.phone = text("联系电话");
    member.address = text("地址");
    member.type = text("会员类型");
    // The discount is kept only when the column is not NULL and its text is not blank after
    // trimming. A column holding "  " leaves the optional empty rather than turning into 0, while
    // "8.5" becomes 8.5.
    const QVariant discount = record.value(QStringLiteral("折扣"));
    if (!discount.isNull() && !discount.toString().trimmed().isEmpty())
        member.discount = discount.toDouble();
    member.issued = SqlValues::toDate(record.value(QStringLiteral("起用日期")));
    member.balance = number("卡内金额");
    member.points = number("积分");
    member.introducer = text("介绍人");
    member.password = text("密码");
    return member;
}
