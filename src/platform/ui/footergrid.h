#pragma once

#include <QList>
#include <QVariantList>
#include <QWidget>

#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridsnapshot.h"

class BoundQueryModel;
class Connection;
class GridDisplayModel;
class QTableView;
class QLabel;

// The list windows' grid: read-only rows of one bound SELECT, fetched lazily; a
// footer whose count and sums come from an aggregate over the same statement; a
// click on a column title re-queries ordered by that column (again for descending).
class FooterGrid : public QWidget {
    Q_OBJECT
  public:
    FooterGrid(Connection& connection, QList<GridColumn> columns, QWidget* parent = nullptr);

    // `select` has no ORDER BY; `defaultOrder` is a column of the SELECT (or empty).
    void setStatement(const QString& select, const QVariantList& values = {},
                      const QString& defaultOrder = {});
    // Runs the current statement again, keeping the sort.
    void reload();

    // Sorts by one of the grid's columns: ascending, or descending when it already
    // was sorted ascending by it.
    void sortByColumn(int gridColumn);
    // The statement as last run, ORDER BY included.
    QString runningStatement() const;

    QTableView* view() const { return view_; }
    BoundQueryModel* model() const { return model_; }
    int rowCount() const;
    // The current row's value of a SELECT column (such as "id"); invalid without one.
    QVariant currentValue(const QString& field) const;
    bool hasCurrentRow() const;

    QString footerText(int gridColumn) const;
    // All rows of the statement, read again, as the grid shows them.
    GridSnapshot snapshot() const;

  signals:
    void rowActivated();

  private:
    void applyColumns();
    void updateFooter();
    void layoutFooter();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Connection& connection_;
    QList<GridColumn> columns_;
    QString select_;
    QVariantList values_;
    QString defaultOrder_;
    QString sortField_;
    bool descending_ = false;
    BoundQueryModel* model_ = nullptr;
    GridDisplayModel* display_ = nullptr;
    QTableView* view_ = nullptr;
    QWidget* footer_ = nullptr;
    QList<QLabel*> footerLabels_;
};
