/*
 * Opens the shared detail window on the other card credits, giving its object name, caption and
 * export name, and no hint.
 */
#include "reports/performance/jiuchongzhimingxifrm.h"

Tjiuchongzhimingxi::Tjiuchongzhimingxi(Context& context, const SalesPerformance::Statement& rows,
                                       QWidget* parent)
    : PerformanceDetailWindow(context, SalesPerformance::Kind::OldCard,
                              {QStringLiteral("jiuchongzhimingxi"),
                               QStringLiteral("旧卡充值情况明细（双击表格导出到EXCEL）"),
                               QStringLiteral("旧卡充值情况业绩明细"), QString()},
                              rows, parent) {}
