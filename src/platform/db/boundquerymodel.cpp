#include "platform/db/boundquerymodel.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/db/backgroundread.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/listwait.h"
#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlorder.h"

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

// Pages of rows kept for the grid: the rows about the view, and a few the operator
// went by; any other page is read again when it is shown.
constexpr int kPagesKept = 32;
// Rows read together where an export or a search goes through a set by place.
constexpr std::size_t kReadChunk = 1024;

// The ids of `ids` that `held` holds, in their order; all of them without `held`.
std::vector<qint64> heldOnly(std::vector<qint64> ids, const IdSet* held) {
    if (held)
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [held](qint64 id) { return !held->contains(id); }),
                  ids.end());
    return ids;
}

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
    values_ = values;
    run(true, orderBy);
}

void BoundQueryModel::reload() { run(true, orderBy_); }

void BoundQueryModel::setOrder(const QString& orderBy) {
    // The new order keeps to the set's rows: where its ids are still read, they are all
    // read first.
    if (!whole_ && !waitForIds(std::numeric_limits<std::size_t>::max(), ListWait::OnClose::GivesUp))
        throw ListWait::GivenUp();
    // A set whose every row is read is put in the new order as its rows were read, as
    // the database would order them.
    const bool everyRow = whole_ || (!idsPending_ && everyRowRead());
    if (everyRow && sortListed(orderBy)) {
        orderBy_ = orderBy;
        return;
    }
    run(false, orderBy);
}

void BoundQueryModel::run(bool newBound, const QString& orderBy) {
    // A list's reader opens with its first statement: many grids never get one.
    if (!readerOpened_) {
        reader_ = connection_.openReader();
        readerOpened_ = true;
    }
    learnShape();
    if (idColumn_.isEmpty())
        runWhole(orderBy);
    else
        runIds(newBound, orderBy);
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

void BoundQueryModel::runWhole(const QString& orderBy) {
    QSqlRecord columns;
    QList<QVariantList> rows;
    {
        OneRead read(reader_.get());
        const QString sql =
            orderBy.isEmpty() ? select_ : select_ + QStringLiteral(" ORDER BY ") + orderBy;
        QSqlQuery query = reader().prepare(sql);
        for (const QVariant& v : values_) query.addBindValue(v);
        if (!query.exec()) throw DbError(errorText(query.lastError()));
        columns = query.record();
        const int count = columns.count();
        while (query.next()) {
            QVariantList row;
            row.reserve(count);
            for (int c = 0; c < count; ++c) row << query.value(c);
            rows << std::move(row);
        }
        if (query.lastError().isValid()) throw DbError(errorText(query.lastError()));
    }
    beginResetModel();
    forgetIds();
    columns_ = columns;
    rows_ = std::move(rows);
    whole_ = true;
    bound_.reset();
    orderBy_ = orderBy;
    endResetModel();
}

void BoundQueryModel::forgetIds() {
    // A set of ids still being read is done with.
    idReader_.reset();
    ids_.clear();
    shown_ = 0;
    read_.clear();
    pagesByUse_.clear();
    gone_.clear();
    idsPending_ = false;
    held_.reset();
}

QString BoundQueryModel::idsStatement(const QString& orderBy) const {
    const QString id = quoteIdentifier(idColumn_);
    QString order = orderBy.trimmed();
    const std::optional<QList<SqlOrder::Key>> keys = SqlOrder::parse(order);
    const bool hasId = keys && std::any_of(keys->cbegin(), keys->cend(), [this](const auto& key) {
                           return key.column.compare(idColumn_, Qt::CaseInsensitive) == 0;
                       });
    // The id last makes every row's place in the order its own.
    if (!hasId) order = order.isEmpty() ? id : order + QStringLiteral(", ") + id;
    // The order's columns read beside the id: SQLite then reads the parts of a UNION ALL
    // each in that order through its own index and merges them, instead of sorting them
    // all together.
    QString read = id;
    if (keys)
        for (const SqlOrder::Key& key : *keys)
            read += QStringLiteral(", ") + quoteIdentifier(key.column);
    // The bound kept off the id's index ("+"): the statement's own conditions choose
    // how the rows are found.
    return QStringLiteral("SELECT %1 FROM (%2) WHERE +%3 <= ? ORDER BY %4")
        .arg(read, select_, id, order);
}

void BoundQueryModel::runIds(bool newBound, const QString& orderBy) {
    std::optional<qint64> bound = newBound ? std::nullopt : bound_;
    if (!bound) {
        const QVariant last =
            reader().scalar(QStringLiteral("SELECT max(%1) FROM %2")
                                .arg(quoteIdentifier(boundColumn_), quoteIdentifier(boundTable_)));
        bound = last.isNull() ? 0 : last.toLongLong();
    }
    const QString sql = idsStatement(orderBy);
    const QVariantList values = values_ + QVariantList{*bound};
    // Another order of the same set keeps to the ids it holds: a row that began to match
    // since the query never joins it, and one that stopped matching is not read again.
    std::unique_ptr<IdSet> held = newBound ? nullptr : std::make_unique<IdSet>(ids_);

    IdList ids;
    bool finished = true;
    const quint64 number = ++readsStarted_;
    std::unique_ptr<BackgroundRead> idReader;
    if (reader_) {
        idReader = std::make_unique<BackgroundRead>(reader().fileName(), kStep);
        idReader->start(sql, values, 1, [this, number] {
            QMetaObject::invokeMethod(
                this,
                [this, number] {
                    if (number == readNumber_) takeIds();
                },
                Qt::QueuedConnection);
        });
        // Prepared here too while the ids are read: a statement the database refuses is
        // refused at once.
        reader().prepare(sql);
        // The first page as soon as SQLite has ordered the rows; the rows shown stay
        // until then. A close request gives another order up; a new query is waited for,
        // as the window that asked for it expects its rows.
        const ListWait::OnClose onClose =
            newBound ? ListWait::OnClose::Waits : ListWait::OnClose::GivesUp;
        for (;;) {
            const std::size_t wanted =
                std::size_t(kStep) - std::min<std::size_t>(ids.size(), kStep);
            BackgroundRead* read = idReader.get();
            if (!ListWait::until([read, wanted](int ms) { return read->waitFor(wanted, ms); },
                                 onClose))
                throw ListWait::GivenUp();
            BackgroundRead::Batch batch = read->take();
            if (!batch.error.isEmpty()) throw DbError(batch.error);
            ids.append(heldOnly(std::move(batch.values), held.get()));
            finished = batch.finished;
            if (finished || ids.size() >= std::size_t(kStep)) break;
        }
    } else {
        // Without a reader of its own the set is read on the writing connection, whose
        // statements each read alone: its ids at once.
        QSqlQuery query = reader().exec(sql, values);
        std::vector<qint64> read;
        while (query.next()) read.push_back(query.value(0).toLongLong());
        ids.append(heldOnly(std::move(read), held.get()));
    }
    QSqlRecord columns;
    Page first = readPage(ids, 0, std::min<std::size_t>(ids.size(), kStep), &columns);

    beginResetModel();
    forgetIds();
    idReader_ = std::move(idReader);
    readNumber_ = number;
    columns_ = columns;
    rows_.clear();
    whole_ = false;
    bound_ = bound;
    orderBy_ = orderBy;
    ids_.swap(ids);
    shown_ = int(std::min<std::size_t>(ids_.size(), kStep));
    idsPending_ = !finished;
    held_ = std::move(held);
    endResetModel();
    keep(0, first);
    // A footer being summed over the rows held goes by their places: it starts again.
    if (heldSumRunning()) sumHeldIds();
    // Ids that came while the first page was read.
    if (idsPending_)
        takeIds();
    else
        idsRead();
}

bool BoundQueryModel::waitForIds(std::size_t count, ListWait::OnClose onClose) {
    const auto done = [this, count] { return !idsPending_ || !idReader_ || ids_.size() >= count; };
    return ListWait::until(
        [this, count, done](int ms) {
            if (done()) return true;
            idReader_->waitFor(count - ids_.size(), ms);
            takeIds();
            return done();
        },
        onClose);
}

void BoundQueryModel::takeIds() {
    if (!idReader_ || !idsPending_) return;
    BackgroundRead::Batch batch = idReader_->take();
    // The views see the ids as the grid asks for more rows.
    ids_.append(heldOnly(std::move(batch.values), held_.get()));
    if (!batch.finished) return;
    idsPending_ = false;
    // The rows listed stay; the operator sees the set end early and queries again.
    if (!batch.error.isEmpty())
        qWarning("reading a list's rows failed: %s", qUtf8Printable(batch.error));
    idsRead();
}

void BoundQueryModel::idsRead() {
    // A new order of the same set that found rows stopped matching has fewer: its
    // footer is summed again over the rows it holds.
    const bool fewer = held_ && ids_.size() < held_->size();
    held_.reset();
    if (fewer || sumHeldWanted_)
        sumHeldIds();
    else
        totalsMayBeReady();
}

bool BoundQueryModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !whole_ && (std::size_t(shown_) < ids_.size() || idsPending_);
}

void BoundQueryModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) fetchUpTo(shown_);
}

void BoundQueryModel::fetchUpTo(int row) {
    if (whole_ || row < shown_) return;
    // Whole steps, as the grid scrolls through them.
    const std::size_t wanted = std::size_t(row / kStep + 1) * kStep;
    waitForIds(wanted, ListWait::OnClose::Waits);
    show(int(std::min(wanted, ids_.size())));
}

void BoundQueryModel::fetchAll() {
    readAllIds();
    if (!whole_) show(int(ids_.size()));
}

void BoundQueryModel::readAllIds() {
    waitForIds(std::numeric_limits<std::size_t>::max(), ListWait::OnClose::Waits);
}

void BoundQueryModel::show(int rows) {
    if (rows <= shown_) return;
    beginInsertRows({}, shown_, rows - 1);
    shown_ = rows;
    endInsertRows();
}

int BoundQueryModel::setSize() const { return whole_ ? int(rows_.size()) : int(ids_.size()); }

QString BoundQueryModel::boundedSelect() const {
    if (!bound_) return select_;
    return QStringLiteral("SELECT * FROM (%1) WHERE +%2 <= ?")
        .arg(select_, quoteIdentifier(idColumn_));
}

QVariantList BoundQueryModel::boundedValues() const {
    return bound_ ? values_ + QVariantList{*bound_} : values_;
}

BoundQueryModel::Page BoundQueryModel::readPage(const IdList& ids, std::size_t first,
                                                std::size_t last, QSqlRecord* columns) const {
    if (first == last) {
        // An empty set has its columns all the same.
        if (columns)
            *columns = reader()
                           .exec(QStringLiteral("SELECT * FROM (%1) LIMIT 0").arg(select_), values_)
                           .record();
        return {};
    }
    // The ids first, each row then found by its key ("CROSS JOIN" keeps that order):
    // beside a list of ids SQLite could walk an index of the statement's own conditions
    // instead.
    QStringList places;
    QVariantList values;
    for (std::size_t i = first; i < last; ++i) {
        places << QStringLiteral("(?)");
        values << ids.at(i);
    }
    values += values_;
    QSqlQuery query = reader().exec(
        QStringLiteral("SELECT \"listed\".* FROM (VALUES %1) AS \"page\" CROSS JOIN (%2) AS "
                       "\"listed\" ON \"listed\".%3 = \"page\".\"column1\"")
            .arg(places.join(QLatin1Char(',')), select_, quoteIdentifier(idColumn_)),
        values);
    const QSqlRecord record = query.record();
    if (columns) *columns = record;
    const int count = record.count();
    const int idAt = record.indexOf(idColumn_);
    QHash<qint64, QVariantList> found;
    found.reserve(qsizetype(last - first));
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) row << query.value(c);
        found.insert(row.value(idAt).toLongLong(), std::move(row));
    }
    if (query.lastError().isValid()) throw DbError(errorText(query.lastError()));
    // In the set's order; a row not found is gone since the query, and leaves the list.
    Page page;
    page.reserve(qsizetype(last - first));
    for (std::size_t i = first; i < last; ++i) page << found.value(ids.at(i));
    return page;
}

void BoundQueryModel::keep(std::size_t first, const Page& page) const {
    for (int i = 0; i < page.size(); ++i) {
        const int row = int(first) + i;
        // A row read before stays as it was read: the grid has shown it so.
        if (read_.contains(row)) continue;
        read_.insert(row, page.at(i));
        if (page.at(i).isEmpty()) gone_ << row;
    }
    used(int(first) / kStep);
    queueDrop();
}

void BoundQueryModel::used(int page) const {
    if (!pagesByUse_.isEmpty() && pagesByUse_.first() == page) return;
    pagesByUse_.removeOne(page);
    pagesByUse_.prepend(page);
    while (pagesByUse_.size() > kPagesKept) {
        const int forgotten = pagesByUse_.takeLast();
        for (int row = forgotten * kStep; row < (forgotten + 1) * kStep; ++row) read_.remove(row);
    }
}

void BoundQueryModel::queueDrop() const {
    if (gone_.isEmpty() || dropQueued_) return;
    dropQueued_ = true;
    QMetaObject::invokeMethod(const_cast<BoundQueryModel*>(this), &BoundQueryModel::dropGoneRows,
                              Qt::QueuedConnection);
}

QVariantList BoundQueryModel::rowValues(int row) const {
    if (row < 0 || row >= setSize()) return {};
    if (whole_) return rows_.at(row);
    const auto known = read_.constFind(row);
    if (known != read_.cend()) {
        used(row / kStep);
        return *known;
    }
    // A page that cannot be read shows empty rows; the next paint tries again.
    if (reader().readsHeld()) return {};
    try {
        const std::size_t first = std::size_t(row / kStep) * kStep;
        keep(first, readPage(ids_, first, std::min(ids_.size(), first + kStep)));
        return read_.value(row);
    } catch (const std::exception& e) {
        qWarning("reading a list's rows failed: %s", e.what());
        return {};
    }
}

void BoundQueryModel::dropGoneRows() {
    dropQueued_ = false;
    if (whole_ || gone_.isEmpty()) {
        gone_.clear();
        return;
    }
    QList<int> rows = gone_;
    gone_.clear();
    const std::size_t held = ids_.size();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the end, so that the places still to remove stand; the views are told of
    // the rows they were shown.
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows.at(j + 1) == rows.at(j) - 1) ++j;
        const int first = rows.at(j);
        const int last = std::min(rows.at(i), int(ids_.size()) - 1);
        i = j + 1;
        if (first > last) continue;
        const int lastShown = std::min(last, shown_ - 1);
        if (first <= lastShown) beginRemoveRows({}, first, lastShown);
        ids_.erase(std::size_t(first), std::size_t(last) + 1);
        dropped_ += quint64(last - first + 1);
        if (first <= lastShown) {
            shown_ -= lastShown - first + 1;
            endRemoveRows();
        }
    }
    // The rows read after them move up with them.
    std::sort(rows.begin(), rows.end());
    QHash<int, QVariantList> moved;
    moved.reserve(read_.size());
    for (auto row = read_.cbegin(); row != read_.cend(); ++row) {
        const auto before = std::lower_bound(rows.cbegin(), rows.cend(), row.key());
        if (before != rows.cend() && *before == row.key()) continue;
        moved.insert(row.key() - int(before - rows.cbegin()), row.value());
    }
    read_.swap(moved);
    // The footer follows the rows the list holds.
    if (ids_.size() < held) sumHeldIds();
}

void BoundQueryModel::readRows(
    int first, int last,
    const std::function<bool(int row, const QVariantList& values)>& row) const {
    last = std::min(last, setSize());
    if (whole_) {
        for (int r = std::max(first, 0); r < last; ++r)
            if (!row(r, rows_.at(r))) return;
        return;
    }
    for (int r = std::max(first, 0); r < last;) {
        // The rows the grid has read as it read them; the others by their place.
        const int end = std::min(last, r + int(kReadChunk));
        bool allRead = true;
        for (int i = r; i < end && allRead; ++i) allRead = read_.contains(i);
        Page read;
        if (!allRead) read = readPage(ids_, std::size_t(r), std::size_t(end));
        for (int i = 0; r < end; ++i, ++r) {
            const auto known = read_.constFind(r);
            const QVariantList& values = known != read_.cend() ? *known : read.at(i);
            if (known == read_.cend() && values.isEmpty()) gone_ << r;
            if (!values.isEmpty() && !row(r, values)) {
                queueDrop();
                return;
            }
        }
    }
    queueDrop();
}

QList<QSqlRecord> BoundQueryModel::readAll() {
    readAllIds();
    QList<QSqlRecord> records;
    readRows(0, setSize(), [&](int, const QVariantList& values) {
        QSqlRecord record = columns_;
        for (int c = 0; c < record.count(); ++c) record.setValue(c, values.value(c));
        records << record;
        return true;
    });
    return records;
}

int BoundQueryModel::rowOfId(const QVariant& id) {
    if (whole_ || id.isNull()) return -1;
    const qint64 wanted = id.toLongLong();
    std::size_t from = 0;
    for (;;) {
        for (std::size_t i = from; i < ids_.size(); ++i)
            if (ids_.at(i) == wanted) return int(i);
        if (!idsPending_ || !idReader_) return -1;
        // Rows that leave the list meanwhile take the places of those searched.
        const std::size_t size = ids_.size();
        const quint64 dropped = dropped_;
        waitForIds(size + 1, ListWait::OnClose::Waits);
        from = size - std::min<std::size_t>(size, std::size_t(dropped_ - dropped));
    }
}

int BoundQueryModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return whole_ ? int(rows_.size()) : shown_;
}

int BoundQueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_.count();
}

QVariant BoundQueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (index.row() >= rowCount() || index.column() >= columns_.count()) return {};
    return rowValues(index.row()).value(index.column());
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
    const QVariantList values = rowValues(row);
    for (int c = 0; c < record.count(); ++c) record.setValue(c, values.value(c));
    return record;
}

void BoundQueryModel::clear() {
    stopTotals();
    beginResetModel();
    forgetIds();
    columns_.clear();
    rows_.clear();
    whole_ = true;
    headers_.clear();
    sumColumns_.reset();
    endResetModel();
}

bool BoundQueryModel::everyRowRead() const {
    if (read_.size() < qsizetype(ids_.size())) return false;
    for (int row = 0; row < int(ids_.size()); ++row)
        if (!read_.contains(row)) return false;
    return true;
}
