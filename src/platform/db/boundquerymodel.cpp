#include "platform/db/boundquerymodel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/exactsum.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/steppedtotals.h"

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

BoundQueryModel::~BoundQueryModel() {
    // The rows' statement goes before the reader it runs on; the views and proxies on
    // the model are going too, so nothing is told.
    blockSignals(true);
    clear();
}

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
    // A list's reader opens with its first statement: many grids never get one.
    if (!readerOpened_) {
        reader_ = connection_.openReader();
        readerOpened_ = true;
    }
    if (reader_) {
        // A statement still stepping keeps the reader's read open past its end: the
        // rows not yet fetched would come from the old read.
        query().finish();
        reader_->beginRead();
    }
    run();
}

void BoundQueryModel::setOrder(const QString& orderBy) {
    const QString previous = orderBy_;
    orderBy_ = orderBy;
    try {
        run();
    } catch (...) {
        orderBy_ = previous;
        throw;
    }
}

QString BoundQueryModel::orderedStatement() const {
    return orderBy_.isEmpty() ? select_ : select_ + QStringLiteral(" ORDER BY ") + orderBy_;
}

void BoundQueryModel::run() {
    QSqlQuery query = reader().prepare(orderedStatement());
    query.setForwardOnly(false);  // the model seeks back and forth as the grid scrolls
    for (const QVariant& v : values_) query.addBindValue(v);
    if (!query.exec()) throw DbError(errorText(query.lastError()));
    setQuery(std::move(query));
    if (lastError().isValid()) throw DbError(errorText(lastError()));
}

QSqlQuery BoundQueryModel::readAll() const { return reader().exec(orderedStatement(), values_); }

std::optional<int> BoundQueryModel::firstRowAfter(int row, const QString& condition,
                                                  const QVariantList& conditionValues) const {
    // The rows numbered in the order the set is listed, so that the row found is the
    // one at that place in the list.
    const QString sql =
        QStringLiteral(
            "SELECT \"grid_row\" FROM (SELECT ROW_NUMBER() OVER () - 1 AS \"grid_row\", * "
            "FROM (%1)) WHERE \"grid_row\" > ? AND (%2) ORDER BY \"grid_row\" LIMIT 1")
            .arg(orderedStatement(), condition);
    const QVariant found = reader().scalar(sql, values_ + QVariantList{row} + conditionValues);
    if (!found.isValid() || found.isNull()) return std::nullopt;
    return found.toInt();
}

void BoundQueryModel::setSteppedTotals(const QString& sliceSelect, const QString& table) {
    totalsSlice_ = sliceSelect;
    totalsTable_ = table;
}

void BoundQueryModel::readTotals(const QStringList& sumColumns) {
    if (stepped_) stepped_->stop();
    if (totalsSlice_.isEmpty()) {
        emit totalsReady(totalsFromListed_ && !canFetchMore() ? listedTotals(sumColumns)
                                                              : footerTotals(sumColumns));
        return;
    }
    if (!stepped_) {
        // On the set's reader, which the first statement opened.
        stepped_ = new SteppedTotals(reader(), this);
        connect(stepped_, &SteppedTotals::finished, this, &BoundQueryModel::totalsReady);
    }
    stepped_->start({totalsSlice_, values_, totalsTable_}, sumColumns);
}

void BoundQueryModel::finishTotals() {
    if (stepped_) stepped_->finish();
}

bool BoundQueryModel::totalsPending() const { return stepped_ && stepped_->running(); }

BoundQueryModel::Totals BoundQueryModel::footerTotals(const QStringList& sumColumns) const {
    return sumOver(reader(), select_, values_, sumColumns).totals();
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
