#pragma once

#include <QSqlQueryModel>
#include <QStringList>
#include <QVariantList>

class Connection;

// A list window's rows: one SELECT with bound values, fetched lazily as the grid
// scrolls. Its count and sums come from an aggregate over the same conditions
// (footerTotals), never from the rows fetched so far.
class BoundQueryModel : public QSqlQueryModel {
    Q_OBJECT
  public:
    explicit BoundQueryModel(Connection& connection, QObject* parent = nullptr);

    // `select` is a full SELECT whose WHERE (if any) uses "?" placeholders.
    void setStatement(const QString& select, const QVariantList& values = {});
    // The same rows in an order of their own: the footer's totals read `select` alone,
    // so that counting and summing never sort every row first.
    void setStatement(const QString& select, const QVariantList& values, const QString& orderBy);
    // Runs the statement again (after a save, or when the window is shown).
    void reload();

    QString statement() const { return select_; }
    QVariantList values() const { return values_; }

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

  private:
    Connection& connection_;
    QString select_;
    QString orderBy_;
    QVariantList values_;
};
