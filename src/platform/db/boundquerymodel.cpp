#include "platform/db/boundquerymodel.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/exactsum.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlorder.h"
#include "platform/db/steppedtotals.h"

namespace {
// The database's own text, or Qt's when the database gave none (a statement that
// never reached it, such as a wrong count of bound values).
QString errorText(const QSqlError& error) {
    QString text = error.databaseText();
    if (text.isEmpty()) text = error.text();
    return text;
}

// Statements whose rows are not rows of a table, one each, or that order their rows
// themselves: an "id" there names no row a bound or a step could keep to. (A UNION ALL of
// one table's disjoint parts is its rows still.)
bool groupsRows(const QString& select) {
    static const QRegularExpression pattern(
        QStringLiteral("\\b(GROUP\\s+BY|ORDER\\s+BY|DISTINCT|INTERSECT|EXCEPT|LIMIT|OVER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(select).hasMatch();
}

// Begins a read on the set's reader for a few statements that must see one database,
// and ends it on the way out.
class OneRead {
  public:
    // Without a reader of its own, the set is read on the writing connection, whose
    // statements each read alone.
    explicit OneRead(Connection* reader) : reader_(reader) {
        if (reader_) reader_->beginRead();
    }
    ~OneRead() {
        if (reader_) reader_->endRead();
    }
    OneRead(const OneRead&) = delete;
    OneRead& operator=(const OneRead&) = delete;

  private:
    Connection* reader_;
};

}  // namespace

BoundQueryModel::BoundQueryModel(Connection& connection, QObject* parent)
    : QAbstractTableModel(parent), connection_(connection) {}

BoundQueryModel::~BoundQueryModel() {
    // The views and proxies on the model are going too, so nothing is told.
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
    learnShape();
    run(true);
}

void BoundQueryModel::setOrder(const QString& orderBy) {
    const QString previous = orderBy_;
    orderBy_ = orderBy;
    try {
        // Every row of the set is listed: they are put in the new order as they were
        // read, as the database would order them.
        if (!more_ && sortListed()) return;
        run(false);
    } catch (...) {
        orderBy_ = previous;
        throw;
    }
}

void BoundQueryModel::learnShape() {
    if (shapeOf_ == select_ && !select_.isEmpty()) return;
    shapeOf_ = select_;
    idColumn_.clear();
    boundTable_.clear();
    boundColumn_.clear();
    origins_ = reader().columnOrigins(select_);
    if (groupsRows(select_)) return;
    for (const Connection::ColumnOrigin& origin : std::as_const(origins_)) {
        if (origin.name.compare(QLatin1String("id"), Qt::CaseInsensitive) != 0) continue;
        if (origin.table.isEmpty()) return;
        idColumn_ = origin.name;
        boundTable_ = origin.table;
        boundColumn_ = origin.column;
        return;
    }
}

bool BoundQueryModel::sortListed() {
    const std::optional<QList<OrderKey>> keys = parseOrder(orderBy_);
    if (!keys) return false;
    struct Key {
        int column;
        bool descending;
        bool noCase;
    };
    QList<Key> columns;
    for (const OrderKey& key : *keys) {
        const int column = columns_.indexOf(key.column);
        if (column < 0) return false;
        const QString collation = origins_.value(column).collation;
        if (collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0 &&
            collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) != 0)
            return false;
        columns.append({column, key.descending,
                        collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0});
    }
    if (order_) {
        // The id last, as the steps and the later reads order them.
        order_ = stepOrder();
        const int id = columns_.indexOf(idColumn_);
        if (id >= 0 && std::none_of(columns.cbegin(), columns.cend(),
                                    [id](const Key& key) { return key.column == id; }))
            columns.append({id, false, false});
    }
    beginResetModel();
    std::stable_sort(
        rows_.begin(), rows_.end(), [&columns](const QVariantList& a, const QVariantList& b) {
            for (const Key& key : columns) {
                const int c =
                    SqlOrder::compare(a.value(key.column), b.value(key.column), key.noCase);
                if (c != 0) return key.descending ? c > 0 : c < 0;
            }
            return false;
        });
    endResetModel();
    return true;
}

QString BoundQueryModel::orderClause() const {
    if (!order_) return orderBy_;
    QStringList keys;
    for (const OrderKey& key : *order_)
        keys << quoteIdentifier(key.column) +
                    (key.descending ? QStringLiteral(" DESC") : QString());
    return keys.join(QStringLiteral(", "));
}

QString BoundQueryModel::orderedStatement() const {
    const QString order = orderClause();
    if (!bound_) return order.isEmpty() ? select_ : select_ + QStringLiteral(" ORDER BY ") + order;
    return boundedSelect() + QStringLiteral(" ORDER BY ") + order;
}

QVariantList BoundQueryModel::orderedValues() const { return boundedValues(); }

QString BoundQueryModel::boundedSelect() const {
    if (!bound_) return select_;
    // The bound kept off the id's index ("+"): the statement's own conditions choose
    // how the rows are found.
    return QStringLiteral("SELECT * FROM (%1) WHERE +%2 <= ?")
        .arg(select_, quoteIdentifier(idColumn_));
}

QVariantList BoundQueryModel::boundedValues() const {
    return bound_ ? values_ + QVariantList{*bound_} : values_;
}

std::optional<QList<BoundQueryModel::OrderKey>> BoundQueryModel::stepOrder() const {
    if (idColumn_.isEmpty()) return std::nullopt;
    const std::optional<QList<OrderKey>> keys = parseOrder(orderBy_);
    if (!keys) return std::nullopt;
    QList<OrderKey> order = *keys;
    const bool hasId = std::any_of(order.cbegin(), order.cend(), [this](const OrderKey& key) {
        return key.column.compare(idColumn_, Qt::CaseInsensitive) == 0;
    });
    // The id last makes every row's place in the order its own.
    if (!hasId) order.append({idColumn_, false});
    return order;
}

std::optional<QList<BoundQueryModel::OrderKey>> BoundQueryModel::parseOrder(
    const QString& orderBy) {
    QList<OrderKey> keys;
    int at = 0;
    const int size = int(orderBy.size());
    auto skipSpaces = [&] {
        while (at < size && orderBy.at(at).isSpace()) ++at;
    };
    skipSpaces();
    if (at == size) return keys;
    for (;;) {
        skipSpaces();
        QString name;
        if (at < size && orderBy.at(at) == QLatin1Char('"')) {
            for (++at;; ++at) {
                if (at >= size) return std::nullopt;
                if (orderBy.at(at) == QLatin1Char('"')) {
                    if (at + 1 < size && orderBy.at(at + 1) == QLatin1Char('"')) {
                        name += QLatin1Char('"');
                        ++at;
                        continue;
                    }
                    ++at;
                    break;
                }
                name += orderBy.at(at);
            }
        } else {
            while (at < size &&
                   (orderBy.at(at).isLetterOrNumber() || orderBy.at(at) == QLatin1Char('_')))
                name += orderBy.at(at++);
        }
        if (name.isEmpty()) return std::nullopt;
        skipSpaces();
        bool descending = false;
        QString word;
        while (at < size && orderBy.at(at).isLetter()) word += orderBy.at(at++);
        if (word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            descending = true;
        else if (!word.isEmpty() && word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        keys.append({name, descending});
        skipSpaces();
        if (at == size) return keys;
        if (orderBy.at(at) != QLatin1Char(',')) return std::nullopt;
        ++at;
    }
}

void BoundQueryModel::run(bool newBound) {
    const std::optional<QList<OrderKey>> order = stepOrder();
    QSqlRecord columns;
    QList<QVariantList> rows;
    bool more = false;
    std::optional<qint64> bound = newBound ? std::nullopt : bound_;
    {
        OneRead read(reader_.get());
        if (order && newBound) {
            const QVariant last = reader().scalar(
                QStringLiteral("SELECT max(%1) FROM %2")
                    .arg(quoteIdentifier(boundColumn_), quoteIdentifier(boundTable_)));
            bound = last.isNull() ? 0 : last.toLongLong();
        }
        if (!order) bound.reset();
        const std::optional<QList<OrderKey>> previousOrder = std::exchange(order_, order);
        const std::optional<qint64> previousBound = std::exchange(bound_, bound);
        try {
            // No LIMIT: SQLite then plans the statement as it would the whole set, and
            // the step stops reading after its rows.
            QSqlQuery query = reader().prepare(orderedStatement());
            const QVariantList values = boundedValues();
            for (const QVariant& v : values) query.addBindValue(v);
            if (!query.exec()) throw DbError(errorText(query.lastError()));
            columns = query.record();
            more = readRows(query, rows, order ? kStep : -1);
        } catch (...) {
            order_ = previousOrder;
            bound_ = previousBound;
            throw;
        }
    }
    beginResetModel();
    columns_ = columns;
    rows_ = std::move(rows);
    more_ = more;
    readWhole_ = !more;
    endResetModel();
}

bool BoundQueryModel::readRows(QSqlQuery& query, QList<QVariantList>& rows, int limit) const {
    const int count = query.record().count();
    int read = 0;
    while (query.next()) {
        if (limit >= 0 && read++ >= limit) return true;
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) row << query.value(c);
        rows << std::move(row);
    }
    if (query.lastError().isValid()) throw DbError(errorText(query.lastError()));
    return false;
}

QString BoundQueryModel::afterLast(QVariantList& values) const {
    const QVariantList& last = rows_.last();
    QStringList columns;
    QVariantList lastValues;
    bool ascending = true;
    bool nulls = false;
    for (const OrderKey& key : *order_) {
        const QVariant value = last.value(columns_.indexOf(key.column));
        columns << quoteIdentifier(key.column);
        lastValues << value;
        ascending &= !key.descending;
        nulls |= value.isNull();
    }
    if (ascending && !nulls) {
        // One comparison of the whole row, which SQLite walks an index from.
        values += lastValues;
        if (columns.size() == 1) return columns.first() + QStringLiteral(" > ?");
        QStringList places(columns.size(), QStringLiteral("?"));
        return QStringLiteral("(%1) > (%2)")
            .arg(columns.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
    }
    // Each key in turn: the keys before it equal to the last row's, this one past it.
    // SQLite orders NULL before every value, so past a NULL in a descending key is none.
    QStringList alternatives;
    for (int i = 0; i < columns.size(); ++i) {
        const bool descending = order_->at(i).descending;
        const QVariant& value = lastValues.at(i);
        if (descending && value.isNull()) continue;
        QStringList terms;
        for (int j = 0; j < i; ++j) {
            terms << columns.at(j) + QStringLiteral(" IS ?");
            values << lastValues.at(j);
        }
        if (value.isNull()) {
            terms << columns.at(i) + QStringLiteral(" IS NOT NULL");
        } else if (descending) {
            terms << QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(columns.at(i));
            values << value;
        } else {
            terms << columns.at(i) + QStringLiteral(" > ?");
            values << value;
        }
        alternatives << QStringLiteral("(") + terms.join(QStringLiteral(" AND ")) +
                            QStringLiteral(")");
    }
    if (alternatives.isEmpty()) return QStringLiteral("0");
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

bool BoundQueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void BoundQueryModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_ || !order_ || rows_.isEmpty()) return;
    QVariantList values = boundedValues();
    const QString after = afterLast(values);
    QSqlQuery query = reader().prepare(boundedSelect() + QStringLiteral(" AND ") + after +
                                       QStringLiteral(" ORDER BY ") + orderClause());
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec()) throw DbError(errorText(query.lastError()));
    QList<QVariantList> rows;
    const bool more = readRows(query, rows, kStep);
    query.finish();
    more_ = more;
    if (rows.isEmpty()) return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
    rows_.append(std::move(rows));
    endInsertRows();
}

int BoundQueryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int BoundQueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.count();
}

QVariant BoundQueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (index.row() >= rows_.size() || index.column() >= columns_.count()) return {};
    return rows_.at(index.row()).value(index.column());
}

QVariant BoundQueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        const QHash<int, QVariant> titles = headers_.value(section);
        // A title set for editing is the one shown.
        QVariant value = titles.value(role);
        if (!value.isValid() && role == Qt::DisplayRole) value = titles.value(Qt::EditRole);
        if (value.isValid()) return value;
        if (role == Qt::DisplayRole && section >= 0 && section < columns_.count())
            return columns_.fieldName(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool BoundQueryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.count()) return false;
    headers_[section][role] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}

QSqlRecord BoundQueryModel::record(int row) const {
    QSqlRecord record = columns_;
    if (row < 0 || row >= rows_.size()) return record;
    const QVariantList& values = rows_.at(row);
    for (int c = 0; c < record.count(); ++c) record.setValue(c, values.value(c));
    return record;
}

void BoundQueryModel::clear() {
    if (stepped_) stepped_->stop();
    beginResetModel();
    columns_.clear();
    rows_.clear();
    more_ = false;
    headers_.clear();
    endResetModel();
}

QSqlQuery BoundQueryModel::readAll() const {
    return reader().exec(orderedStatement(), orderedValues());
}

std::optional<int> BoundQueryModel::firstRowAfter(int row, const QString& condition,
                                                  const QVariantList& conditionValues) const {
    // The rows numbered in the order the set is listed, so that the row found is the
    // one at that place in the list: by the set's own order where it has one of its
    // columns, since an order within a subquery is SQLite's to drop.
    const QString numbered =
        order_ ? QStringLiteral(
                     "SELECT ROW_NUMBER() OVER (ORDER BY %1) - 1 AS \"grid_row\", * "
                     "FROM (%2)")
                     .arg(orderClause(), boundedSelect())
               : QStringLiteral("SELECT ROW_NUMBER() OVER () - 1 AS \"grid_row\", * FROM (%1)")
                     .arg(orderedStatement());
    const QString sql = QStringLiteral(
                            "SELECT \"grid_row\" FROM (%1) WHERE \"grid_row\" > ? AND (%2) "
                            "ORDER BY \"grid_row\" LIMIT 1")
                            .arg(numbered, condition);
    const QVariant found =
        reader().scalar(sql, orderedValues() + QVariantList{row} + conditionValues);
    if (!found.isValid() || found.isNull()) return std::nullopt;
    return found.toInt();
}

void BoundQueryModel::setSteppedTotals(const QString& sliceSelect, const QString& table) {
    totalsSlice_ = sliceSelect;
    totalsTable_ = table;
}

void BoundQueryModel::readTotals(const QStringList& sumColumns) {
    if (stepped_) stepped_->stop();
    // A set read whole at its query adds up the rows it lists, so that its footer is
    // of exactly those rows.
    if (!canFetchMore() && (readWhole_ || totalsFromListed_)) {
        emit totalsReady(listedTotals(sumColumns));
        return;
    }
    if (totalsSlice_.isEmpty()) {
        emit totalsReady(footerTotals(sumColumns));
        return;
    }
    if (!stepped_) {
        // On the set's reader, which the first statement opened.
        stepped_ = new SteppedTotals(reader(), this);
        connect(stepped_, &SteppedTotals::finished, this, &BoundQueryModel::totalsReady);
    }
    stepped_->start({totalsSlice_, values_, totalsTable_, bound_}, sumColumns);
}

void BoundQueryModel::finishTotals() {
    if (stepped_) stepped_->finish();
}

bool BoundQueryModel::totalsPending() const { return stepped_ && stepped_->running(); }

BoundQueryModel::Totals BoundQueryModel::footerTotals(const QStringList& sumColumns) const {
    return sumOver(reader(), boundedSelect(), boundedValues(), sumColumns).totals();
}

BoundQueryModel::Totals BoundQueryModel::listedTotals(const QStringList& sumColumns) const {
    Millionths sums;
    sums.count = rowCount();
    sums.sums.resize(sumColumns.size());
    for (int i = 0; i < sumColumns.size(); ++i) {
        const int column = columns_.indexOf(sumColumns.at(i));
        for (const QVariantList& row : rows_) {
            const QVariant value = row.value(column);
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
