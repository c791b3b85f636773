#pragma once

#include <QDialog>
#include <memory>

#include "goods/stock/goodscatalogue.h"
#include "goods/stock/goodsdialogs.h"

class FooterGrid;
class GridExporter;
class QLineEdit;
class QMenu;
struct Context;

// The stock list: every goods row with its prices and stock, searched as the operator
// types, with what the listed stock is worth. It opens the new-goods, add-stock and
// edit dialogs; the administrator alone edits, deletes and exports.
class Tpeijiankucun : public QDialog {
    Q_OBJECT
  public:
    Tpeijiankucun(Context& context, GoodsDialogs dialogs, QWidget* parent = nullptr);
    ~Tpeijiankucun() override;

    FooterGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void search();
    void refresh();
    // The list read again: the totals follow it and the last row is current.
    void listed();
    void recalcStockTotals();
    void newGoods();
    void addStock();
    void editGoods();
    void deleteGoods();
    void exportGrid();
    void enterSale();

    Context& context_;
    GoodsDialogs dialogs_;
    GoodsCatalogue::Search search_;
    FooterGrid* grid_;
    QLineEdit* searchEdit_;
    QLineEdit* costTotal_;
    QLineEdit* saleTotal_;
    QMenu* popup_;
    std::unique_ptr<GridExporter> exporter_;
};
