#pragma once

#include "reports/performance/performancedetailwindow.h"

// The goods lines behind the salespeople's goods totals.
class Tshangpinmingxi : public PerformanceDetailWindow {
    Q_OBJECT
  public:
    Tshangpinmingxi(Context& context, const SalesPerformance::Statement& rows,
                    QWidget* parent = nullptr);
};
