#pragma once

#include <QDialog>
#include <memory>

#include "goods/records/recordwindowparts.h"
#include "goods/records/salesrecords.h"

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QComboBox;
class QLineEdit;
class QMenu;
class RadioGroup;
struct Context;

// The sales record query: the goods sale lines by date, goods, customer and payment
// way with their sums and profit. The administrator exports the list and takes a line
// back (the goods return).
class Tpeijianxiaoshouchaxun : public QDialog {
    Q_OBJECT
  public:
    explicit Tpeijianxiaoshouchaxun(Context& context, QWidget* parent = nullptr);
    ~Tpeijianxiaoshouchaxun() override;

    FooterGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void query();
    void returnLine();
    void showProfit();

    Context& context_;
    FooterGrid* grid_;
    DateRangeFields* dates_;
    QComboBox* goods_;
    QComboBox* customer_;
    RadioGroup* payment_;
    QLineEdit* profit_;
    QMenu* popup_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
    // The filter of the rows listed, as the last query read them.
    SalesRecords::Filter listed_;
};
