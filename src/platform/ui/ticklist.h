#pragma once

#include <QList>
#include <QObject>

class QAbstractItemView;
class QCheckBox;
class QModelIndex;

// The tick in front of each row of a list (the check state of its first column), taken
// the same way in every list with ticks: a click ticks or unticks a row once, Space
// does the same to the current row, and the list's select-all box, where it has one,
// ticks or unticks every row. Only these ticks of the operator are announced; the
// program's own (a list filled ticked, the saved select-all choice applied) are
// silent, so that nothing is written or recounted for them one row at a time.
class TickList : public QObject {
    Q_OBJECT
  public:
    // Where a click ticks.
    enum class Click {
        // Anywhere on the row. The rows' items must not be user-checkable, so that the
        // list itself never toggles a tick and the box and the text do the same.
        Row,
        // Only on the row's box; a click on the text just makes the row current, for
        // the commands that act on the current row. The rows' items must be
        // user-checkable: the list finds the box under the pointer itself.
        Box,
    };

    // Owned by `view`; the view's model may be replaced later.
    explicit TickList(QAbstractItemView* view, Click click = Click::Row);

    // The box that ticks or unticks every row when the operator clicks it; the
    // program's setAllTicked() sets it too.
    void setSelectAllBox(QCheckBox* box);

    bool isTicked(int row) const;
    // The program's ticks: not announced.
    void setTicked(int row, bool ticked);
    void setAllTicked(bool ticked);
    int rowCount() const;
    int tickedCount() const;
    QList<int> tickedRows() const;

  signals:
    // The operator ticked (or unticked) `row`.
    void toggled(int row, bool ticked);
    // The operator set (or cleared) the select-all box: every row is ticked (or not).
    void allToggled(bool ticked);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QModelIndex tickIndex(int row) const;
    void setEveryRow(bool ticked);
    void toggle(int row);
    void clicked(const QModelIndex& index);

    QAbstractItemView* view_;
    Click click_;
    QCheckBox* selectAll_ = nullptr;
    // The row under the last press and its tick then: in Click::Box a click announces
    // a tick only when the list changed it.
    int pressedRow_ = -1;
    bool pressedTicked_ = false;
};
