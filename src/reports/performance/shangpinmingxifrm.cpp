/*
 * Opens the shared detail window on the goods sales lines, with a hint that a double-click
 * exports.
 */
#include "reports/performance/shangpinmingxifrm.h"

Tshangpinmingxi::Tshangpinmingxi(Context& context, const SalesPerformance::Statement& rows,
                                 QWidget* parent)
    : PerformanceDetailWindow(
          context, SalesPerformance::Kind::Goods,
          {QStringLiteral("shangpinmingxi"), QStringLiteral("商品销售明细（双击表格导出到EXCEL）"),
           QStringLiteral("商品销售业绩明细"), QStringLiteral("双击表格可导出到EXCEL")},
          rows, parent) {}
