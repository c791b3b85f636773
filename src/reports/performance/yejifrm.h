#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "reports/performance/salesperformance.h"

class DateRangeFields;
class FooterGrid;
class GridExporter;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
struct Context;

// "业务员业绩汇总报表", the salesperson performance: the receiving, new-card,
// old-card and goods totals per salesperson side by side, and the rows behind each
// total in a detail window. Made for one use, modal, with no owner.
class Tyiji : public QDialog {
    Q_OBJECT
  public:
    explicit Tyiji(Context& context, QWidget* parent = nullptr);
    ~Tyiji() override;

    // "汇总查询": trims the typed name and shows the four totals for the boxes' filters.
    void run();
    // A detail command: runs the report again, then shows that kind's rows.
    void showDetail(SalesPerformance::Kind kind);
    FooterGrid* summaryGrid(SalesPerformance::Kind kind) const;
    // The rows the last run selected for a detail window.
    SalesPerformance::Statement detailRows(SalesPerformance::Kind kind) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    static std::size_t slot(SalesPerformance::Kind kind) { return static_cast<std::size_t>(kind); }

    Context& context_;
    DateRangeFields* dates_ = nullptr;
    QComboBox* salesperson_ = nullptr;
    QCheckBox* allSalespeople_ = nullptr;
    QMenu* detailMenu_ = nullptr;
    std::array<FooterGrid*, 4> grids_{};
    std::array<std::unique_ptr<GridExporter>, 4> exporters_;
    std::array<SalesPerformance::Statement, 4> details_;
};
