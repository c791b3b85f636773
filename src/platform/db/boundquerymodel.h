#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/idlist.h"
#include "platform/db/listwait.h"

class BackgroundRead;
class SteppedTotals;

// A list window's set of rows: the rows one SELECT with bound values matched when it was
// queried, in an order fixed when it was read. No read of the database stays open while
// the window waits: the query, each page of rows, each span of a stepped footer and an
// export is a read of its own, on the set's own reader, which sees only committed rows.
// Where the rows carry an "id" of a table, the set is the ids the statement matched up to
// the table's last id then, read in the set's order on a thread of their own (one read,
// however long SQLite takes to order them); the grid fetches pages of rows by their
// place in that list, so that a save since the query moves no row in it, and a row
// shows its values as they stand when its page is read. A row that a save since the
// query deleted or made stop matching is not found when its page is read and leaves the
// list. A set without such an id (a summary) is read whole at its query.
// Its count is the set's rows; its sums (readTotals) come from an aggregate over the
// same conditions and bound, or are summed a span of ids at a time, or are added up from
// the rows listed where every row of the set is. Once rows leave the list, the count and
// the sums are those of the rows it holds then, summed beside the window as they stand.
// A wait of the model for its reads refuses the operator's input (ListWait).
class BoundQueryModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit BoundQueryModel(Connection& connection, QObject* parent = nullptr);
    ~BoundQueryModel() override;

    // A new set: `select` is a full SELECT whose WHERE (if any) uses "?" placeholders.
    void setStatement(const QString& select, const QVariantList& values = {});
    // The same rows in an order of their own: the footer's totals read `select` alone,
    // so that counting and summing never sort every row first.
    void setStatement(const QString& select, const QVariantList& values, const QString& orderBy);
    // The rows of the same set in another order (a click on a title): a set whose every
    // row is read is sorted as its rows were read; a longer set of ids is read whole,
    // then again in that order, keeping to the ids it held (a row that began to match
    // since never joins; one that a save made stop matching leaves). Throws
    // ListWait::GivenUp, the set as it was, when a close request comes meanwhile.
    void setOrder(const QString& orderBy);
    // Queries the statement again: a new set, as the database stands now.
    void reload();

    // The rows of a page, read together as the grid scrolls; a set without an id is
    // read whole.
    static constexpr int kStep = 256;

    QString statement() const { return select_; }
    QVariantList values() const { return values_; }
    // The connection that reads the set (from the first statement on): it reads only
    // committed rows, and holds no read between statements.
    const Connection& reader() const { return reader_ ? *reader_ : connection_; }
    // The last id of the set's table when it was queried, where the set is bound by one.
    std::optional<qint64> bound() const { return bound_; }
    // Whether the set is a list of ids whose rows are read a page at a time.
    bool steppedById() const { return !idColumn_.isEmpty() && !whole_; }
    // The result column that holds the ids, where the set has one.
    QString idColumn() const { return idColumn_; }
    // Every row of the set in its order, as the grid lists it: rows whose page is
    // listed as listed, the rest read by their place as a page would be; rows that
    // are gone since the query are left out.
    QList<QSqlRecord> readAll();
    // The rows of the set whose ids are known: the set's length once they all are.
    int setSize() const;
    // Waits for every id of the set, the window painting meanwhile.
    void readAllIds();
    // Reads the rows of the set at [first, last) by their place, as readAll() does,
    // shown to the views or not, and hands each to `row` with its place; stops when
    // `row` returns false.
    void readRows(int first, int last,
                  const std::function<bool(int row, const QVariantList& values)>& row) const;

    // The model as the views read it: the rows of the set shown so far, a step at a
    // time as the grid asks for more (the set's length apart: a view keeps a little
    // for every row it is shown), a row's values read with its page.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Rows of the set are still to be shown.
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    // Shows the next step of rows, waiting for their ids where they are still read.
    void fetchMore(const QModelIndex& parent = {}) override;
    // Shows the rows up to `row` (a step at least), or to the end of the set.
    void fetchUpTo(int row);
    // Shows every row of the set, waiting for its ids with the window painting.
    void fetchAll();
    // The statement's columns (names and types), and one row with its values.
    QSqlRecord record() const { return columns_; }
    QSqlRecord record(int row) const;
    // Forgets the statement and its rows.
    void clear();
    // Where the row of `id` stands in the set, -1 where it is not listed (or the set is
    // no list of ids).
    int rowOfId(const QVariant& id);

    // For a search beside the window: whether the set's ids are still being read; the
    // ids known now at [first, first + count), with the rows among them the grid has
    // read, by place, as it read them; and where `id` stands among the ids known now,
    // looking from `from` on (-1 where it is not among them).
    bool idsPending() const { return idsPending_; }
    struct IdSpan {
        std::vector<qint64> ids;
        QHash<int, QVariantList> listed;
    };
    IdSpan idSpan(int first, int count) const;
    int knownRowOfId(qint64 id, int from = 0) const;

    // The totals of the next statements summed a span of ids at a time while the window
    // stays free (`sliceSelect`: the statement's rows within a span, two placeholders
    // after its values; `table`: the table whose ids it spans); an empty `sliceSelect`
    // reads them at once.
    void setSteppedTotals(const QString& sliceSelect, const QString& table);
    // For a summary of few rows that is costly to read: once every row is fetched, the
    // totals add up the rows listed instead of reading the statement again.
    void setTotalsFromListedRows(bool fromListed) { totalsFromListed_ = fromListed; }
    // Reads the count and the sums of `sumColumns` over the set: totalsReady comes at
    // once, or when the last span of stepped totals and the set's last id are read.
    void readTotals(const QStringList& sumColumns);
    // Sums the spans still to come now, as when the totals are needed at once.
    void finishTotals();
    bool totalsPending() const;

    // COUNT(*) and the SUM of each named column over the same rows, summed as whole
    // millionths so that a total shows no binary noise.
    struct Totals {
        qint64 count = 0;
        QList<double> sums;
    };
    Totals footerTotals(const QStringList& sumColumns) const;
    // The same totals added up from the rows listed, in whole millionths as the
    // aggregate adds them.
    Totals listedTotals(const QStringList& sumColumns) const;

    // The count and the sums as whole millionths of any SELECT's rows, so that the
    // sums of parts add up to the sum of the whole exactly.
    struct Millionths {
        qint64 count = 0;
        QList<qint64> sums;
        void add(const Millionths& part);
        Totals totals() const;
    };
    static Millionths sumOver(const Connection& connection, const QString& select,
                              const QVariantList& values, const QStringList& sumColumns);
    // The statement sumOver runs: COUNT(*) and each column's sum in whole millionths.
    static QString sumStatement(const QString& select, const QStringList& sumColumns);

  signals:
    void totalsReady(const BoundQueryModel::Totals& totals);

  private:
    // The set's statement within its bound, and its values.
    QString boundedSelect() const;
    QVariantList boundedValues() const;
    // The statement that reads the set's ids in `orderBy`, the id last.
    QString idsStatement(const QString& orderBy) const;
    // How the set is read: by its ids, or whole.
    void learnShape();
    // Reads the set anew in `orderBy`: with `newBound`, as the database stands now (a new
    // set); otherwise within the bound it has (another order). The rows shown stay until
    // the first page of the new set is read.
    void run(bool newBound, const QString& orderBy);
    void runWhole(const QString& orderBy);
    void runIds(bool newBound, const QString& orderBy);
    // Waits until the set holds `count` ids or all of them; false when given up.
    bool waitForIds(std::size_t count, ListWait::OnClose onClose);
    // Takes the ids read since the last take into the list.
    void takeIds();
    // Every id of the set is read.
    void idsRead();
    void show(int rows);
    // Forgets the set's ids, its reader and the rows read by them.
    void forgetIds();
    // Puts every row of the set, as read, in the order of orderBy as SQLite would order
    // them; false when that order is not a list of the set's columns SQLite compares
    // plainly.
    bool sortListed(const QString& orderBy);

    // The rows of a set of ids: read a page at a time by their ids, the rows of a few
    // pages kept by their place.
    using Page = QList<QVariantList>;
    // Keeps the rows of `page` read from the set's ids at `first` (those not kept
    // already); the rows it found gone leave the list when the event loop comes round.
    void keep(std::size_t first, const Page& page) const;
    void used(int page) const;
    void queueDrop() const;
    // The rows of `ids` at [first, last), read by their ids, in that order; the
    // statement's columns into `columns` where asked.
    Page readPage(const IdList& ids, std::size_t first, std::size_t last,
                  QSqlRecord* columns = nullptr) const;
    // Values of the row at `row`; empty for a row gone since the query.
    QVariantList rowValues(int row) const;
    void dropGoneRows();
    bool everyRowRead() const;
    void totalsMayBeReady();
    void stopTotals();
    // The aggregate read on a thread of its own.
    void readTotalsAside(const QStringList& sumColumns);
    void startTotalsRead(const QString& sql, const QVariantList& values);
    void takeTotals();
    // The footer over the ids the set holds now, as their rows stand: a part of the ids
    // at a time, each beside the window; started once every id is read.
    void sumHeldIds();
    void sumHeldPart();
    bool heldSumRunning() const { return heldSum_ && totalsRead_ != nullptr; }

    Connection& connection_;
    // Null where the database cannot be read beside a write: the set is then read on
    // the writing connection itself.
    std::unique_ptr<Connection> reader_;
    bool readerOpened_ = false;
    SteppedTotals* stepped_ = nullptr;
    QString totalsSlice_;
    QString totalsTable_;
    bool totalsFromListed_ = false;
    QString select_;
    QString orderBy_;
    QVariantList values_;

    // The set's shape, learnt once for each statement text: the result's "id" and the
    // table column it comes from; no id when the set is read whole.
    QString shapeOf_;
    QList<Connection::ColumnOrigin> origins_;
    QString idColumn_;
    QString boundTable_;
    QString boundColumn_;
    std::optional<qint64> bound_;

    QSqlRecord columns_;
    // A set read whole: its rows.
    bool whole_ = true;
    QList<QVariantList> rows_;
    // A set of ids: the ids known so far, the reader of the rest, and the pages read.
    IdList ids_;
    int shown_ = 0;
    std::unique_ptr<BackgroundRead> idReader_;
    quint64 readsStarted_ = 0;
    quint64 readNumber_ = 0;  // the read whose ids the set lists
    bool idsPending_ = false;
    mutable QHash<int, QVariantList> read_;  // by place; empty for a row gone
    mutable QList<int> pagesByUse_;
    mutable QList<int> gone_;
    mutable bool dropQueued_ = false;
    // The rows that have left the list since it was read.
    quint64 dropped_ = 0;
    // While another order of the set is read: the ids the set held.
    std::unique_ptr<IdSet> held_;
    // Totals read, waiting for the set's last id to be counted.
    std::optional<Totals> totalsWaiting_;
    // An aggregate being read aside.
    std::unique_ptr<BackgroundRead> totalsRead_;
    std::vector<qint64> totalsValues_;
    quint64 totalsNumber_ = 0;
    // The columns the footer sums, once it is asked for.
    std::optional<QStringList> sumColumns_;
    // The footer over the ids held: wanted once they are all read; being summed, the
    // sums of the parts so far and where the part being read ends.
    bool sumHeldWanted_ = false;
    bool heldSum_ = false;
    Millionths heldSums_;
    std::size_t heldNext_ = 0;
    std::size_t heldEnd_ = 0;
    QHash<int, QHash<int, QVariant>> headers_;
};
