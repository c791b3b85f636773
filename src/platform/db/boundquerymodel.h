#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

#include "platform/db/connection.h"

class SteppedTotals;

// A list window's set of rows: the rows one SELECT with bound values matched when it was
// queried, fetched a step at a time as the grid scrolls. No read of the database stays
// open while the window waits: the query, each step of rows, each span of a stepped
// footer, a search for a row and an export is a read of its own, on the set's own
// reader, which sees only committed rows. What keeps them one set is a bound read with
// the first rows: where the rows carry an "id" of a table, the table's last id then;
// every later read keeps to rows up to that id, and a step goes on after the last row
// fetched (by the order's values and the id). A row saved after the query is thus never
// in the set; a row fetched later shows its values as they stand at that step. A set
// without such an id (a summary) is read whole at its query.
// Its count and sums (readTotals) come from an aggregate over the same conditions and
// bound, never from the rows fetched so far, unless every row is fetched and the totals
// are to be added up from the rows listed; or they are summed a span of ids at a time.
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
    // The rows of the same set in another order (a click on a title).
    void setOrder(const QString& orderBy);
    // Queries the statement again: a new set, as the database stands now.
    void reload();

    // Rows read by each step as the grid scrolls, and the most a set without an id bound
    // holds before it is read whole all the same.
    static constexpr int kStep = 256;

    QString statement() const { return select_; }
    QVariantList values() const { return values_; }
    // The set's statement in its order, as the set is listed, with its values: within
    // the set's bound, the id last in the order where the set has one.
    QString orderedStatement() const;
    QVariantList orderedValues() const;
    // The connection that reads the set (from the first statement on): it reads only
    // committed rows, and holds no read between statements.
    const Connection& reader() const { return reader_ ? *reader_ : connection_; }
    // The last id of the set's table when it was queried, where the set is bound by one.
    std::optional<qint64> bound() const { return bound_; }
    // Every row of the set again, in its order, without fetching them into the model.
    QSqlQuery readAll() const;

    // The model as the views read it: the rows fetched so far, their values as read.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // The statement's columns (names and types), and one fetched row with its values.
    QSqlRecord record() const { return columns_; }
    QSqlRecord record(int row) const;
    // Forgets the statement and its rows.
    void clear();
    // The first row of the set after `row`, in its order, that meets `condition` (an
    // SQL condition over the statement's columns with "?" placeholders for
    // `conditionValues`), fetched or not.
    std::optional<int> firstRowAfter(int row, const QString& condition,
                                     const QVariantList& conditionValues) const;

    // The totals of the next statements summed a span of ids at a time while the window
    // stays free (`sliceSelect`: the statement's rows within a span, two placeholders
    // after its values; `table`: the table whose ids it spans); an empty `sliceSelect`
    // reads them at once.
    void setSteppedTotals(const QString& sliceSelect, const QString& table);
    // For a summary of few rows that is costly to read: once every row is fetched, the
    // totals add up the rows listed instead of reading the statement again.
    void setTotalsFromListedRows(bool fromListed) { totalsFromListed_ = fromListed; }
    // Reads the count and the sums of `sumColumns` over the set: totalsReady comes at
    // once, or after the last span of stepped totals.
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
    // The same totals added up from the rows fetched so far, in whole millionths as
    // the aggregate adds them: the footer of every row once none is left to fetch,
    // without reading the statement again.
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

  signals:
    void totalsReady(const BoundQueryModel::Totals& totals);

  private:
    struct OrderKey {
        QString column;
        bool descending = false;
    };
    // The set's statement within its bound, and its values.
    QString boundedSelect() const;
    QVariantList boundedValues() const;
    // The order the steps go by: the set's order with its id last; none for a set
    // without an id of a table, or an order that is no list of its columns.
    std::optional<QList<OrderKey>> stepOrder() const;
    // The columns of an ORDER BY as the grids write them: quoted (or plain) names, each
    // ASC or DESC or neither; none for anything else (an expression), which no step can
    // go on by.
    static std::optional<QList<OrderKey>> parseOrder(const QString& orderBy);
    // How the set is read: stepped after its last row by an id of a table, or whole.
    void learnShape();
    // Reads the first rows of the set anew: with `newBound`, as the database stands
    // now (a new set); otherwise within the bound it has (another order).
    void run(bool newBound);
    // Reads the rows of `query` into `rows`, at most `limit` (all with -1); true when
    // the limit stopped it.
    bool readRows(QSqlQuery& query, QList<QVariantList>& rows, int limit) const;
    // The condition and values that keep to the rows after the last row fetched, in
    // the set's order.
    QString afterLast(QVariantList& values) const;
    QString orderClause() const;
    // Puts the listed rows in the order of orderBy_ as SQLite would order them; false
    // when that order is not a list of the set's columns SQLite compares plainly.
    bool sortListed();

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
    // table column it comes from, the order's columns; no id when the set is read whole.
    QString shapeOf_;
    QList<Connection::ColumnOrigin> origins_;
    QString idColumn_;
    QString boundTable_;
    QString boundColumn_;
    std::optional<QList<OrderKey>> order_;
    std::optional<qint64> bound_;

    QSqlRecord columns_;
    QList<QVariantList> rows_;
    bool more_ = false;
    // The first read brought every row of the set.
    bool readWhole_ = false;
    QHash<int, QHash<int, QVariant>> headers_;
};
