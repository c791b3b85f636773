/*
 * Opens the shared detail window on the new-card first deposits, giving its object name, caption
 * and export name, and no hint.
 */
#include "reports/performance/chongzhimingxifrm.h"

Tchongzhimingxi::Tchongzhimingxi(Context& context, const SalesPerformance::Statement& rows,
                                 QWidget* parent)
    : PerformanceDetailWindow(context, SalesPerformance::Kind::NewCard,
                              {QStringLiteral("chongzhimingxi"),
                               QStringLiteral("办理新卡充值情况明细（双击表格导出到EXCEL）"),
                               QStringLiteral("办理新卡充值情况业绩明细"), QString()},
                              rows, parent) {}
