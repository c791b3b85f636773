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

  private:
    Connection& connection_;
    QString select_;
    QString orderBy_;
    QVariantList values_;
};
