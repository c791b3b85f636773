#pragma once

#include <QDialog>

#include "goods/sale/salecounter.h"

class FooterGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class RecordDate;
class SaleGrid;
struct Context;

// The goods sale counter: one customer at a time, a member paying by card at the
// member's discount or a walk-in customer paying cash, with up to 200 lines of goods
// scanned or picked from stock. "保存" records the sale (GoodsSale) and clears the
// counter for the next customer; the window stays open for any number of sales.
class Tpeijianxiaoshou : public QDialog {
    Q_OBJECT
  public:
    explicit Tpeijianxiaoshou(Context& context, QWidget* parent = nullptr);
    ~Tpeijianxiaoshou() override;

    SaleGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum CustomerType { Member = 0, WalkIn = 1 };

    QWidget* buildCustomer();
    QWidget* buildTotals();
    void buildPanels();

    void openCounter();
    void setCustomerType(int type);
    void switchCustomerType(int type);
    void emptyCustomerBoxes();
    void cardEntered();
    void memberSearchChanged();
    void pickMember();
    void walkInSearchChanged();
    void pickWalkIn();
    void gridEnter();
    void codeEntered(int row);
    void gridClicked(int row, int column);
    void goodsFilterChanged();
    void pickGoods();
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void recalcDiscounted();
    void discountedChanged();
    void save();

    // The boxes' texts into the counter before its rules or the save run, and the
    // counter's back into the boxes after. The lines need neither: the grid shows
    // and edits the counter's own.
    void takeBoxes();
    void showBoxes();
    void showTotals();
    // The totals as the boxes show them, for the rules a discount keystroke or a
    // new discounted total runs; showing their result runs them again, so they keep
    // to a value of their own.
    SaleTotals shownTotals() const;

    Context& context_;
    SaleCounter counter_;
    int customerType_ = Member;
    bool restoringCell_ = false;

    RadioGroup* customerKind_;
    QGroupBox* memberGroup_;
    QLineEdit* card_;
    QLineEdit* balance_;
    QLineEdit* memberType_;
    QLineEdit* address_;
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* total_;
    QComboBox* discount_;
    QLineEdit* discounted_;
    QLineEdit* points_;
    QDateEdit* saleDate_;
    RecordDate* saleDay_;  // the day a sale made now takes
    QLabel* busy_;
    SaleGrid* grid_;
    QPushButton* saveButton_;

    QGroupBox* picker_;
    FooterGrid* goodsGrid_;
    QLineEdit* goodsFilter_;
    QGroupBox* memberSearch_;
    QLineEdit* memberText_;
    QGroupBox* memberResults_;
    FooterGrid* memberGrid_;
    QGroupBox* walkInSearch_;
    QLineEdit* walkInText_;
    QGroupBox* walkInResults_;
    FooterGrid* walkInGrid_;
};
