#include "orders/receiving/receivingnumbers.h"

#include "platform/db/connection.h"
#include "platform/db/tx.h"

ReceivingNumbers::ReceivingNumbers(Tx& tx) : db_(tx.connection()) {}

qint64 ReceivingNumbers::nextReceiptNumber() const {
    return db_.scalar(QStringLiteral("SELECT max(\"收衣单号\") FROM \"收衣单\"")).toLongLong() + 1;
}

QString ReceivingNumbers::serialPrefix(const QDate& day) {
    return day.toString(QStringLiteral("yyMMdd"));
}

QString ReceivingNumbers::nextSerialNumber(const QDate& today) const {
    const QString prefix = serialPrefix(today);
    // A range on the serial's index finds the day's rows; the prefix is digits, so
    // the next text after every serial of the day is the prefix with its last digit
    // raised by one. The count is compared as a number, since "1000" sorts before "999".
    QString upper = prefix;
    upper[upper.size() - 1] = QChar(upper.at(upper.size() - 1).unicode() + 1);
    const qint64 count =
        db_.scalar(QStringLiteral("SELECT max(CAST(substr(\"流水号\", 7) AS INTEGER)) FROM "
                                  "\"收衣明细\" WHERE \"流水号\" >= ? AND \"流水号\" < ?"),
                   {prefix, upper})
            .toLongLong();
    return prefix + QString::number(count + 1).rightJustified(3, QLatin1Char('0'));
}

qint64 ReceivingNumbers::nextDetailId() const {
    return db_.scalar(QStringLiteral("SELECT max(\"id\") FROM \"收衣明细\"")).toLongLong() + 1;
}
