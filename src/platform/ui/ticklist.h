#pragma once

#include <QList>
#include <QObject>

class QAbstractItemView;
class QModelIndex;

// The tick in front of each row of a list (the check state of its first column), taken
// the same way in every list with ticks: a click anywhere on a row ticks or unticks it
// once, and Space does the same to the current row. Only these ticks of the operator
// are announced; the program's own (a list filled ticked, a select-all) are silent, so
// that nothing is written or recounted for them one row at a time.
//
// The rows' items must not be user-checkable: the list itself then never toggles a
// tick, and a click on the box and a click on the text do the same.
class TickList : public QObject {
    Q_OBJECT
  public:
    // Owned by `view`; the view's model may be replaced later.
    explicit TickList(QAbstractItemView* view);

    bool isTicked(int row) const;
    // The program's tick: not announced.
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);
    int rowCount() const;
    QList<int> tickedRows() const;

  signals:
    // The operator ticked (or unticked) `row`.
    void toggled(int row, bool ticked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QModelIndex tickIndex(int row) const;
    void toggle(int row);

    QAbstractItemView* view_;
};
