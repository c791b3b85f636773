#pragma once

#include <QList>
#include <QStringList>
#include <QTreeWidget>

#include "orders/returns/returnhandback.h"

class QCheckBox;
class TickList;

// The return desk's item list (未付物品列表): one row of 27 text cells per open item,
// a check box in front of each, rows 20 pixels high in the unpaid colours; a header
// click sorts ascending by the column's text. A click on a row's box or Space ticks
// it; a click on the text only makes the row current, for the commands on it. Every
// change of the ticks is announced once: each of the operator's, a whole fill, the
// select-all box, a program tick.
class ReturnItemList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ReturnItemList(QWidget* parent = nullptr);

    // Appends the rows, every one ticked or none.
    void appendRows(const QList<QStringList>& rows, bool ticked);
    void clearRows();
    // The select-all box: the operator's click ticks or unticks every row, and
    // selectAllClicked() follows.
    void setSelectAllBox(QCheckBox* box);

    int rowCount() const { return topLevelItemCount(); }
    QString cell(int row, int column) const;
    QStringList rowCells(int row) const;
    void setCell(int row, int column, const QString& text);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    // The current row, or -1.
    int currentRowIndex() const;
    void setCurrentRowIndex(int row);
    // The row whose 编号 is `id`, or -1.
    int rowOfId(const QString& id) const;

    int tickedCount() const;
    // The unpaid total of the ticked rows as decimal text ("0" for none).
    QString unpaidTotal() const;
    // The ticked rows as the hand-back takes them, in list order.
    QList<ReturnHandBack::Item> tickedItems() const;

    // What a header click does: rows ascending by the column's text, every time.
    void sortAscending(int column);

  signals:
    void ticksChanged();
    // The operator set or cleared the select-all box (after ticksChanged()).
    void selectAllClicked(bool ticked);

  private:
    QTreeWidgetItem* row(int index) const { return topLevelItem(index); }
    TickList* ticks_;
};
