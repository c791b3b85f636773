#pragma once

#include <QDialog>
#include <memory>

#include "goods/records/recordwindowparts.h"

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QComboBox;
class QMenu;
struct Context;

// The intake record query: the stock intakes by date and goods with their sums. The
// administrator exports the list and deletes an intake, backing its quantity out of
// the stock.
class Tpeijianrukuchaxun : public QDialog {
    Q_OBJECT
  public:
    explicit Tpeijianrukuchaxun(Context& context, QWidget* parent = nullptr);
    ~Tpeijianrukuchaxun() override;

    FooterGrid* grid() const { return grid_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void query();
    void deleteIntake();

    Context& context_;
    FooterGrid* grid_;
    DateRangeFields* dates_;
    QComboBox* goods_;
    QMenu* popup_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
};
