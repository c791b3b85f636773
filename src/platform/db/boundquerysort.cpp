#include <QSqlRecord>
#include <algorithm>
#include <vector>

#include "platform/db/boundquerymodel.h"
#include "platform/db/sqlorder.h"

// A set whose every row is read is put in another order in place, as SQLite would order
// its rows: no read of the database.
bool BoundQueryModel::sortListed(const QString& orderBy) {
    const std::optional<QList<SqlOrder::Key>> keys = SqlOrder::parse(orderBy);
    if (!keys) return false;
    struct Key {
        int column;
        bool descending;
        bool noCase;
    };
    QList<Key> columns;
    for (const SqlOrder::Key& key : *keys) {
        const int column = columns_.indexOf(key.column);
        if (column < 0) return false;
        const QString collation = origins_.value(column).collation;
        if (collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0 &&
            collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) != 0)
            return false;
        columns.append({column, key.descending,
                        collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0});
    }
    // A set of ids orders its rows as its statement does: the id last.
    const int id = columns_.indexOf(idColumn_);
    if (!whole_ && id >= 0) columns.append({id, false, false});
    const auto before = [&columns](const QVariantList& a, const QVariantList& b) {
        for (const Key& key : columns) {
            const int c = SqlOrder::compare(a.value(key.column), b.value(key.column), key.noCase);
            if (c != 0) return key.descending ? c > 0 : c < 0;
        }
        return false;
    };
    if (whole_) {
        beginResetModel();
        std::stable_sort(rows_.begin(), rows_.end(), before);
        endResetModel();
        return true;
    }
    // Rows found gone since the query go last, and leave as they would have.
    QList<QVariantList> rows;
    QList<qint64> gone;
    for (int row = 0; row < setSize(); ++row) {
        const QVariantList values = read_.value(row);
        if (values.isEmpty())
            gone << ids_.at(std::size_t(row));
        else
            rows << values;
    }
    std::stable_sort(rows.begin(), rows.end(), before);
    beginResetModel();
    std::vector<qint64> sorted;
    sorted.reserve(std::size_t(rows.size() + gone.size()));
    read_.clear();
    gone_.clear();
    for (const QVariantList& values : std::as_const(rows)) {
        read_.insert(int(sorted.size()), values);
        sorted.push_back(values.value(id).toLongLong());
    }
    for (const qint64 goneId : std::as_const(gone)) {
        read_.insert(int(sorted.size()), {});
        gone_ << int(sorted.size());
        sorted.push_back(goneId);
    }
    ids_.clear();
    ids_.append(sorted);
    pagesByUse_.clear();
    for (int page = 0; page * kStep < int(sorted.size()); ++page) pagesByUse_ << page;
    endResetModel();
    // A footer being summed over the rows held goes by their places: it starts again.
    if (heldSumRunning()) sumHeldIds();
    queueDrop();
    return true;
}
