#pragma once

#include <QSqlQueryModel>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

#include "platform/db/connection.h"

class SteppedTotals;

// A list window's set of rows: the rows one SELECT with bound values matched when it was
// queried, fetched lazily as the grid scrolls. Every read of the set (the rows fetched
// later, another order, the footer's totals, a search for a row, an export) goes through
// the set's own reader, which sees the database as it stood at the query: a row another
// window saves or changes afterwards is not in the set, and a row fetched later shows its
// values as the query read them, until the list is queried again (setStatement, reload).
// Its count and sums (readTotals) come from an aggregate over the same conditions, never
// from the rows fetched so far, unless every row is fetched and the totals are to be
// added up from the rows listed; or they are summed a span of ids at a time.
class BoundQueryModel : public QSqlQueryModel {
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

    QString statement() const { return select_; }
    QVariantList values() const { return values_; }
    // The statement in its order, as the set is listed.
    QString orderedStatement() const;
    // The connection that reads the set (from the first statement on): statements run
    // here see the set's rows.
    const Connection& reader() const { return reader_ ? *reader_ : connection_; }
    // Every row of the set again, in its order, without fetching them into the model.
    QSqlQuery readAll() const;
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
    void run();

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
};
