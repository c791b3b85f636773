#pragma once

#include <QDialog>
#include <memory>

#include "reports/performance/salesperformance.h"

class FooterGrid;
class GridExporter;
struct Context;

// What the four detail windows of the salesperson performance share: one read-only
// grid with its yellow footer over the rows the report's last run selected, read
// when the window is made, and the administrator's export on a double-click.
class PerformanceDetailWindow : public QDialog {
    Q_OBJECT
  public:
    struct Texts {
        QString objectName;
        QString caption;
        QString exportName;
        QString hint;  // empty for none
    };

    ~PerformanceDetailWindow() override;

    FooterGrid* grid() const { return grid_; }
    void exportGrid();

  protected:
    PerformanceDetailWindow(Context& context, SalesPerformance::Kind kind, const Texts& texts,
                            const SalesPerformance::Statement& rows, QWidget* parent);

  private:
    Context& context_;
    FooterGrid* grid_ = nullptr;
    std::unique_ptr<GridExporter> exporter_;
};
