#pragma once

#include "reports/performance/performancedetailwindow.h"

// The first deposits on new cards behind the salespeople's new-card totals.
class Tchongzhimingxi : public PerformanceDetailWindow {
    Q_OBJECT
  public:
    Tchongzhimingxi(Context& context, const SalesPerformance::Statement& rows,
                    QWidget* parent = nullptr);
};
