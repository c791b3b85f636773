#include "shell/maintenance/historydeletion.h"

#include <QList>
#include <memory>
#include <utility>

#include "platform/db/sqlidentifier.h"
#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/tags/tagtransitions.h"

Outcome HistoryDeletion::run(const QDate& before) {
    struct Closing {
        std::unique_ptr<Prompt::Progress>& progress;
        ~Closing() { progress.reset(); }
    } closing{progress_};
    return CommandRunner::conclude(context_, *this, before);
}

std::variant<HistoryDeletion::Plan, Outcome> HistoryDeletion::prepare(const QDate& before) const {
    const QString caption = QStringLiteral("提示");
    // The main window checks before it opens this window; the check here keeps the
    // deletion administrator-only whoever reaches the window.
    if (!context_.session.requireAdministrator(
            context_.prompt, caption,
            QStringLiteral(
                "只有系统管理员有历史数据删除权限！请用系统管理员身份登陆后进行历史数据删除操作！")))
        return Outcome::cancelled();
    if (!context_.prompt.okCancel(QStringLiteral("删除历史记录"),
                                  QStringLiteral("确实删除历史记录？该操作不可恢复！"),
                                  Prompt::Icon::Question))
        return Outcome::cancelled();
    return Plan{before};
}

void HistoryDeletion::apply(Tx& tx, const Plan& plan) {
    progress_ = context_.prompt.progress(QStringLiteral("正在删除历史数据，请稍候……"));
    Prompt::Progress& progress = *progress_;
    deleteBefore(tx, plan.before,
                 [&progress](qint64 done, qint64 total) { progress.step(done, total); });
}

void HistoryDeletion::finish(const Plan&) {
    progress_.reset();
    context_.prompt.message(QStringLiteral("提示"), QStringLiteral("删除成功！"),
                            Prompt::Icon::Information);
}

void HistoryDeletion::deleteBefore(Tx& tx, const QDate& before, const Step& step) {
    static const std::pair<const char*, const char*> kDated[] = {
        {"充值记录", "日期"},     {"挂失记录", "日期"},     {"会员刷卡记录", "收衣日期"},
        {"商品入库记录", "日期"}, {"商品销售记录", "日期"}, {"收款记录", "日期"},
        {"收衣明细", "收衣日期"},
    };
    // Rows per statement: the step comes several times a second, and each statement
    // finds its rows through the date's index, so the pieces cost no more than one
    // statement would.
    constexpr int kRowsPerPiece = 20000;
    const QVariant day = SqlValues::date(before);
    struct Dated {
        QString table;
        QString column;
    };
    QList<Dated> dated;
    for (const auto& [table, column] : kDated)
        dated.append({quoteIdentifier(QString::fromUtf8(table)),
                      quoteIdentifier(QString::fromUtf8(column))});
    qint64 total = 0;
    if (step) {
        for (const Dated& d : dated)
            total +=
                tx.scalar(
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < ?").arg(d.table, d.column),
                      {day})
                    .toLongLong();
        step(0, total);
    }
    // The tags of the open items about to go: once they are gone, a tag no other open
    // item hangs on is free again.
    const QStringList tags = tx.connection().texts(
        QStringLiteral("SELECT DISTINCT \"衣架\" FROM \"收衣明细\" WHERE \"收衣日期\" < ? AND "
                       "\"取走\" = 0 AND \"撤单标志\" = '否' AND trim(\"衣架\") <> ''"),
        {day});
    qint64 done = 0;
    for (const Dated& d : dated) {
        const QString piece =
            QStringLiteral(
                "DELETE FROM %1 WHERE rowid IN (SELECT rowid FROM %1 WHERE %2 < ? LIMIT %3)")
                .arg(d.table, d.column)
                .arg(kRowsPerPiece);
        for (;;) {
            const int deleted = tx.exec(piece, {day}).numRowsAffected();
            if (deleted <= 0) break;
            done += deleted;
            if (step) step(done, total);
        }
    }
    for (const QString& tag : tags) TagTransitions::release(tx, tag, TagTransitions::Leaving::Gone);
}
