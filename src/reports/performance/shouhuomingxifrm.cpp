/*
 * Opens the shared detail window on the received items, with a hint about sorting by header.
 */
#include "reports/performance/shouhuomingxifrm.h"

Tshouhuomingxi::Tshouhuomingxi(Context& context, const SalesPerformance::Statement& rows,
                               QWidget* parent)
    : PerformanceDetailWindow(
          context, SalesPerformance::Kind::Receiving,
          {QStringLiteral("shouhuomingxi"), QStringLiteral("收件情况明细（双击表格导出到EXCEL）"),
           QStringLiteral("收件业绩明细"), QStringLiteral("单击列头可实现排序！")},
          rows, parent) {}
