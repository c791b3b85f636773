#include "shell/maintenance/historydeletion.h"

#include <utility>

#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/context.h"

bool HistoryDeletion::run(const QDate& before) {
    // The main window checks before it opens this window; the check here keeps the
    // deletion administrator-only whoever reaches the window.
    if (!context_.session.requireAdministrator(
            context_.prompt, QStringLiteral("提示"),
            QStringLiteral(
                "只有系统管理员有历史数据删除权限！请用系统管理员身份登陆后进行历史数据删除操作！")))
        return false;
    if (!context_.prompt.okCancel(QStringLiteral("删除历史记录"),
                                  QStringLiteral("确实删除历史记录？该操作不可恢复！"),
                                  Prompt::Icon::Question))
        return false;
    {
        Tx tx(context_.db);
        deleteBefore(tx, before);
        tx.commit();
    }
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("删除成功！"),
                            Prompt::Icon::Information);
    return true;
}

void HistoryDeletion::deleteBefore(Tx& tx, const QDate& before) {
    static const std::pair<const char*, const char*> kDated[] = {
        {"充值记录", "日期"},     {"挂失记录", "日期"},     {"会员刷卡记录", "收衣日期"},
        {"商品入库记录", "日期"}, {"商品销售记录", "日期"}, {"收款记录", "日期"},
        {"收衣明细", "收衣日期"},
    };
    const QVariant day = SqlValues::date(before);
    for (const auto& [table, column] : kDated)
        tx.exec(QStringLiteral("DELETE FROM %1 WHERE %2 < ?")
                    .arg(quoteIdentifier(QString::fromUtf8(table)),
                         quoteIdentifier(QString::fromUtf8(column))),
                {day});
}
