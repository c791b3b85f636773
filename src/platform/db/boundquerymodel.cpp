#include "platform/db/boundquerymodel.h"

#include <QSqlError>
#include <QSqlQuery>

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
    QStringList parts{QStringLiteral("COUNT(*)")};
    for (const QString& column : sumColumns) parts << ExactSum::millionths(quoteIdentifier(column));
    const QString sql =
        QStringLiteral("SELECT %1 FROM (%2)").arg(parts.join(QLatin1String(", ")), select_);
    QSqlQuery query = connection_.exec(sql, values_);
    Totals totals;
    if (query.next()) {
        totals.count = query.value(0).toLongLong();
        for (int i = 0; i < sumColumns.size(); ++i)
            totals.sums << ExactSum::toAmount(ExactSum::toMillionths(query.value(i + 1)));
    }
    return totals;
}
