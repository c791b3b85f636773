#pragma once

#include <QList>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/db/boundquerymodel.h"
#include "platform/ui/gridcolumn.h"
#include "platform/ui/gridsnapshot.h"

class Connection;
class GridDisplayModel;
class Prompt;
class QColor;
class QSqlRecord;
class QTableView;
class QLabel;
class RowSearch;

// The list windows' grid over one set of rows (BoundQueryModel): the rows a bound
// SELECT matched when it was queried, in an order fixed when the set was read, each
// page of rows read as it is shown; a footer whose count and sums are those of the set,
// summed again over the rows it holds when rows leave it; a click on a column title lists the
// set ordered by that column (again for descending), Ctrl+click adds a further sort
// column. Ctrl+F opens the find dialog, which looks through the set in the grid's
// order for a cell that shows the text, beside the window (RowSearch). Sorting, the
// footer, finding and the snapshot for an export all go through the same set, until the
// list is queried again (setStatement, reload). A cell too narrow for its text shows the
// text as a tool tip; elsewhere the grid's hint.
//
// The grid knows the set's length once its ids are read; until then rows join at the
// end as they come, and every way of reaching the end waits for the rest (Ctrl+End,
// the scroll bar at its bottom, PageDown and Down past the rows known, setCurrentRow
// and locate), so the rows shown always agree with the footer. A new statement or
// sort makes the first row current and selected when there is one, so the window's
// commands act on it without a click; a reload keeps the row the operator had, found
// again by its key, so that a list re-read behind the operator's back never moves a
// command onto another row.
class FooterGrid : public QWidget {
    Q_OBJECT
  public:
    // `prompt` shows the error of a failing re-query started by a column title.
    FooterGrid(Connection& connection, Prompt& prompt, QList<GridColumn> columns,
               QWidget* parent = nullptr);
    ~FooterGrid() override;

    // `select` has no ORDER BY; `defaultOrder` is a column of the SELECT (or empty).
    void setStatement(const QString& select, const QVariantList& values = {},
                      const QString& defaultOrder = {});
    // The same with a default order of several columns, in turn. A click on a title
    // then sorts by that one column.
    void setStatement(const QString& select, const QVariantList& values,
                      const QStringList& defaultOrder);
    // Queries the current statement again (a new set), keeping the sort, the rows in
    // view and the current row, found again by its key wherever it now stands. When that row is no
    // longer listed (or none was current) no row is current afterwards.
    void reload();
    // The same after the operator deleted the current row: when it is gone, the row
    // that took its place (or, for a deleted last row, the new last row) becomes
    // current, so that a next delete acts on a row the operator sees marked.
    void reloadAfterDelete();
    // The footer of the next statements summed a span of ids at a time while the
    // window stays free (`sliceSelect`: the statement's rows within a span, two
    // placeholders after its values; `table`: the table whose ids it spans); an empty
    // `sliceSelect` reads the footer at once. The count and sum cells stay empty until
    // the last span is summed.
    void setSteppedFooter(const QString& sliceSelect, const QString& table);
    // For a summary of few rows that is costly to read (a grouping over years of
    // rows): once every row is listed, the footer adds up the listed rows (in whole
    // millionths, as the aggregate would) instead of reading the statement again.
    void setFooterFromListedRows(bool fromListed);
    // Sums the spans still to come now, as when the footer is needed at once.
    void finishFooter();
    bool footerPending() const;
    // The columns whose values tell the rows apart ("id" unless the window names others).
    void setKeyFields(const QStringList& fields) { keyFields_ = fields; }
    bool hasStatement() const { return !select_.isEmpty(); }

    // Sorts by one of the grid's columns: ascending, or descending when it already
    // was sorted ascending by it. With `addToSort` (Ctrl+click) the column is added
    // after the columns sorted by so far, or turned round when it is one of them.
    // The set stays as it is (rows that stopped matching leave it, and its footer is
    // summed again); a failing read, or a close request during it, keeps the previous
    // order.
    void sortByColumn(int gridColumn, bool addToSort = false);
    // Whether a click on a column title sorts (the default).
    void setSortable(bool sortable);
    // From now on the column widths follow what the columns hold (ColumnWidths::fit,
    // the columns marked as free text giving way), the footer's texts and sums
    // included, set at each statement, whenever the view changes its width and when a
    // sum arrives wider than its column.
    void fitColumnsToContent();
    // The footer row on the yellow of the report windows.
    void setFooterYellow(bool yellow);
    // The grid's hint, shown as a tool tip where no cell is cut off.
    void setHint(const QString& hint) { hint_ = hint; }
    QString hint() const { return hint_; }

    // The text colour of a whole row, asked for each row the grid draws; an invalid
    // colour leaves the row as the grid draws it. An empty function removes the rule.
    using RowForeground = std::function<QColor(const FooterGrid& grid, int row)>;
    void setRowForeground(RowForeground rule);
    // A SELECT column's value in a row of the statement (fetched or not), by field;
    // invalid when there is no such row or field.
    QVariant value(int row, const QString& field) const;

    // Shows or hides the grid's column of `field`; its footer cell follows, and a
    // hidden column is not exported. Kept through later statements.
    void setColumnVisible(const QString& field, bool visible);
    bool isColumnVisible(const QString& field) const;
    // The width of the grid's column of `field`, kept through later statements and sorts.
    void setColumnWidth(const QString& field, int width);

    // Looks for the next row after the current one, in the grid's order and without
    // coming round to the first, whose cell, as the grid shows it, contains `text`
    // (case-insensitive), in the grid's column `gridColumn` or, with -1, in any shown
    // column; rows not yet shown are read by their place in the set. The search runs
    // beside the window, the wait cursor over the grid; findEnded tells its end, the
    // row found then current. A search still running is stopped first, as it is by a
    // title click, a new query and the grid's end, so that no stale row is made current.
    void findNext(const QString& text, int gridColumn = -1);
    // Stops a running search, the current row left where it was.
    void stopFind();
    bool findRunning() const { return finding_; }
    // Opens the find dialog (Ctrl+F).
    void openFindDialog();
    QWidget* findDialog() const { return findDialog_; }

    // The statement as last run, ORDER BY included.
    QString runningStatement() const;
    QString orderClause() const;

    // The grid's view; it carries the grid's object name too.
    QTableView* view() const { return view_; }
    BoundQueryModel* model() const { return model_; }
    // All rows of the statement (fetches the rest).
    int rowCount() const;
    // The current row's value of a SELECT column (such as "id"); invalid without one.
    QVariant currentValue(const QString& field) const;
    // Whether a row is current: the selected row, picked by the operator or the window.
    bool hasCurrentRow() const;
    // The current row, or -1.
    int currentRow() const;
    // Makes `row` current and selected, fetching up to it; false when there is no
    // such row.
    bool setCurrentRow(int row);
    // Makes the first row whose `field` equals `value` current, fetching as far as
    // needed; false when no row has it. A search through rows not yet shown waits with
    // the window live and stops on Esc or a close request (ListWait), false then.
    bool locate(const QString& field, const QVariant& value);

    QString footerText(int gridColumn) const;
    QLabel* footerLabel(int gridColumn) const { return footerLabels_.value(gridColumn); }
    // Every row of the set in the grid's order, cells as the grid shows them: the rows
    // listed as listed, the rest read by their place in the set.
    GridSnapshot snapshot() const;

  signals:
    void rowActivated();
    // The footer's count and sums are shown.
    void footerReady();
    // A search of findNext ended (a stopped one says nothing): `found` a row, now current.
    void findEnded(bool found);

  private:
    // Where the operator was: the current row's key (none without a current row or a
    // key column) and row, and the row at the top of the view.
    struct Place {
        std::optional<QVariantList> key;
        int row = -1;
        int topRow = 0;
        int left = 0;  // the horizontal scroll
    };
    void requery();
    void showFirstRow();
    Place place() const;
    void restorePlace(const Place& place);
    QList<int> keyColumns() const;
    std::optional<QVariantList> keyAt(int row, const QList<int>& columns) const;
    int rowOfKey(const QVariantList& key);
    // The first row whose values in `columns` equal `values`, -1 when none does.
    int rowWithValues(const QList<int>& columns, const QVariantList& values);
    void findEndedAt(int row);
    QStringList visibleTitles() const;
    QVariantList cells(const QSqlRecord& record, const QVariantList& values) const;
    void applyColumns();
    void updateFooter();
    void showTotals(const QList<GridColumn>& columns, const BoundQueryModel::Totals& totals);
    void updateFooterVisibility();
    void layoutFooter();
    void fitColumns();
    // The width a column needs for its footer's text, 0 without one.
    int footerNeeds(int gridColumn) const;
    bool footerCutOff() const;
    void selectFirstRowIfNone();
    int firstShownColumn() const;
    int rowsPerPage() const;
    bool fetchUpTo(int row);
    void fetchAll();
    void showLastRows();
    void scrolled(int value);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void updateSortMarkers();
    bool showCellTip(QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Prompt& prompt_;
    QList<GridColumn> columns_;
    QString select_;
    QVariantList values_;
    QStringList defaultOrder_;
    QStringList keyFields_{QStringLiteral("id")};
    struct SortKey {
        QString field;
        bool descending = false;
    };
    QList<SortKey> sort_;
    QString hint_;
    QWidget* findDialog_ = nullptr;
    RowSearch* search_ = nullptr;
    bool finding_ = false;
    bool sortable_ = true;
    bool fitColumns_ = false;
    int fittedWidth_ = -1;
    bool resetting_ = false;
    bool keepingPlace_ = false;
    bool bottomPending_ = false;
    BoundQueryModel* model_ = nullptr;
    GridDisplayModel* display_ = nullptr;
    QTableView* view_ = nullptr;
    QWidget* footer_ = nullptr;
    QList<QLabel*> footerLabels_;
};
