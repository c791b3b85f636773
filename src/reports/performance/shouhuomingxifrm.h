#pragma once

#include "reports/performance/performancedetailwindow.h"

// The received items behind the salespeople's receiving totals.
class Tshouhuomingxi : public PerformanceDetailWindow {
    Q_OBJECT
  public:
    Tshouhuomingxi(Context& context, const SalesPerformance::Statement& rows,
                   QWidget* parent = nullptr);
};
