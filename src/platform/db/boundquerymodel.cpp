#include "platform/db/boundquerymodel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/exactsum.h"
#include "platform/db/sqlidentifier.h"

namespace {
// The database's own text, or Qt's when the database gave none (a statement that
// never reached it, such as a wrong count of bound values).
QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    return text;
}
}  // namespace

BoundQueryModel::BoundQueryModel(Connection& connection, QObject* parent)
    : QSqlQueryModel(parent), connection_(connection) {}

void BoundQueryModel::setStatement(const QString& select, const QVariantList& values) {
    setStatement(select, values, QString());
}

void BoundQueryModel::setStatement(const QString& select, const QVariantList& values,
                                   const QString& orderBy) {
    select_ = select;
    orderBy_ = orderBy;
    values_ = values;
    reload();
}

void BoundQueryModel::reload() {
    QSqlQuery query = connection_.prepare(
        orderBy_.isEmpty() ? select_ : select_ + QStringLiteral(" ORDER BY ") + orderBy_);
    query.setForwardOnly(false);  // the model seeks back and forth as the grid scrolls
    for (const QVariant& v : values_) query.addBindValue(v);
    if (!query.exec()) throw DbError(errorText(query.lastError()));
    setQuery(std::move(query));
    if (lastError().isValid()) throw DbError(errorText(lastError()));
}

BoundQueryModel::Totals BoundQueryModel::footerTotals(const QStringList& sumColumns) const {
    return sumOver(connection_, select_, values_, sumColumns).totals();
}

BoundQueryModel::Totals BoundQueryModel::listedTotals(const QStringList& sumColumns) const {
    const QSqlRecord columns = record();
    Millionths sums;
    sums.count = rowCount();
    sums.sums.resize(sumColumns.size());
    for (int i = 0; i < sumColumns.size(); ++i) {
        const int column = columns.indexOf(sumColumns.at(i));
        for (int row = 0; row < rowCount(); ++row) {
            const QVariant value = record(row).value(column);
            if (!value.isNull())
                sums.sums[i] =
                    ExactSum::add(sums.sums.at(i), ExactSum::fromAmount(value.toDouble()));
        }
    }
    return sums.totals();
}

BoundQueryModel::Millionths BoundQueryModel::sumOver(const Connection& connection,
                                                     const QString& select,
                                                     const QVariantList& values,
                                                     const QStringList& sumColumns) {
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const QString& column : sumColumns) parts << ExactSum::millionths(quoteIdentifier(column));
    const QString sql =
        QStringLiteral("SELECT %1 FROM (%2)").arg(parts.join(QLatin1String(", ")), select);
    QSqlQuery query = connection.exec(sql, values);
    Millionths sums;
    if (query.next()) {
        sums.count = query.value(0).toLongLong();
        for (int i = 0; i < sumColumns.size(); ++i)
            sums.sums << ExactSum::toMillionths(query.value(i + 1));
    } else {
        sums.sums.resize(sumColumns.size());
    }
    return sums;
}

void BoundQueryModel::Millionths::add(const Millionths& part) {
    count += part.count;
    if (sums.size() < part.sums.size()) sums.resize(part.sums.size());
    for (int i = 0; i < part.sums.size(); ++i) sums[i] += part.sums.at(i);
}

BoundQueryModel::Totals BoundQueryModel::Millionths::totals() const {
    Totals totals;
    totals.count = count;
    for (const qint64 sum : sums) totals.sums << ExactSum::toAmount(sum);
    return totals;
}
