#pragma once

#include "reports/performance/performancedetailwindow.h"

// The other card credits (refunds and cash top-ups among them) behind the old-card totals.
class Tjiuchongzhimingxi : public PerformanceDetailWindow {
    Q_OBJECT
  public:
    Tjiuchongzhimingxi(Context& context, const SalesPerformance::Statement& rows,
                       QWidget* parent = nullptr);
};
