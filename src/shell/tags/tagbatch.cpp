#include "shell/tags/tagbatch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <optional>

#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "shell/common/context.h"

namespace {

const QString kCaption = QStringLiteral("提示");
constexpr qint64 kLargestNumber = std::numeric_limits<qint32>::max();

QString outOfRangeText() {
    return QStringLiteral("起始牌号加上新增牌号数量超过了最大牌号2147483647！没有新增任何牌号。");
}

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return !text.isEmpty();
}

void execOrThrow(QSqlQuery& query) {
    if (!query.exec()) throw DbError(query.lastError().databaseText());
}

}  // namespace

QString TagBatch::tagNumber(const QString& prefix, qint64 k, int width, const QString& suffix) {
    return prefix + QString::number(k).rightJustified(width, QLatin1Char('0')) + suffix;
}

TagBatch::Result TagBatch::run(TagBatchRequest& request) {
    Plan plan;
    const Result checked = prepare(request, plan);
    if (checked != Result::Created) return checked;

    std::optional<DuplicateTag> duplicate;
    {
        Tx tx(context_.db);
        try {
            apply(tx, plan);
            tx.commit();
        } catch (const DuplicateTag& found) {
            duplicate = found;  // the guard rolls the whole batch back
        }
    }
    if (duplicate) {
        context_.prompt.message(
            kCaption, QStringLiteral("牌号“%1”已经存在！没有新增任何牌号。").arg(duplicate->name),
            Prompt::Icon::Error);
        return Result::Failed;
    }
    context_.prompt.message(kCaption, QStringLiteral("批量新增牌号完成！"),
                            Prompt::Icon::Information);
    return Result::Created;
}

TagBatch::Result TagBatch::prepare(TagBatchRequest& request, Plan& plan) {
    request.start = request.start.trimmed();
    request.count = request.count.trimmed();
    if (request.start.isEmpty()) {
        context_.prompt.message(kCaption, QStringLiteral("请输入起始牌号！"), Prompt::Icon::Error);
        return Result::FocusStart;
    }
    if (request.count.isEmpty()) {
        context_.prompt.message(kCaption, QStringLiteral("请输入新增牌号数量！"),
                                Prompt::Icon::Error);
        return Result::FocusCount;
    }

    bool ok = false;
    const int count = request.count.toInt(&ok, 10);
    if (!ok) {
        context_.prompt.error(QStringLiteral("“%1”不是有效的整数！").arg(request.count));
        return Result::Failed;
    }
    plan.prefix = request.prefix.trimmed();
    plan.suffix = request.suffix.trimmed();
    plan.width = static_cast<int>(request.start.size());
    plan.count = count;
    if (plan.count <= 0) return Result::Created;  // nothing to write, still reported done

    const int first = request.start.toInt(&ok, 10);
    if (!ok) {
        if (allDigits(request.start)) {
            context_.prompt.message(kCaption, outOfRangeText(), Prompt::Icon::Error);
        } else {
            context_.prompt.error(QStringLiteral("“%1”不是有效的整数！").arg(request.start));
        }
        return Result::Failed;
    }
    plan.first = first;
    if (plan.first + plan.count - 1 > kLargestNumber) {
        context_.prompt.message(kCaption, outOfRangeText(), Prompt::Icon::Error);
        return Result::Failed;
    }
    return Result::Created;
}

void TagBatch::apply(Tx& tx, const Plan& plan) {
    if (plan.count <= 0) return;
    // Two statements prepared once: a batch of thousands stays well under a second.
    QSqlQuery exists =
        tx.prepare(QStringLiteral("SELECT 1 FROM \"鞋牌\" WHERE \"鞋牌\" = ? LIMIT 1"));
    QSqlQuery insert = tx.prepare(
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, 0, 0)"));
    for (qint64 k = plan.first; k < plan.first + plan.count; ++k) {
        const QString name = tagNumber(plan.prefix, k, plan.width, plan.suffix);
        exists.bindValue(0, name);
        execOrThrow(exists);
        if (exists.next()) throw DuplicateTag{name};
        exists.finish();
        insert.bindValue(0, name);
        execOrThrow(insert);
    }
}
