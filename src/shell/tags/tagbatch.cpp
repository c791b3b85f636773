/*
 * Checks a typed batch of tag numbers and writes it. run trims the start and count and hands the
 * request to CommandRunner::conclude. From there, the static prepare turns the text into a Plan or
 * a refusal, the static apply inserts each numbered tag through the transaction, and finish shows
 * the completion notice. The number of digits typed for the start sets the zero padding of every
 * tag.
 */
#include "shell/tags/tagbatch.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>

#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"

namespace {

// Held as qint64 so that first + count - 1 can be compared without overflowing int.
constexpr qint64 kLargestNumber = std::numeric_limits<qint32>::max();

Refusal outOfRange() {
    return {kNoticeCaption,
            QStringLiteral("起始牌号加上新增牌号数量超过了最大牌号2147483647！没有新增任何牌号。"),
            Prompt::Icon::Error};
}

// The plain error box of a number that does not convert.
Refusal notAnInteger(const QString& text) {
    return {applicationTitle(), QStringLiteral("“%1”不是有效的整数！").arg(text),
            Prompt::Icon::Error};
}

// Tells a start that is too large for int apart from one that is not a number at all.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return !text.isEmpty();
}

void execOrThrow(QSqlQuery& query) {
    if (!query.exec()) throw DbError(query.lastError().databaseText());
}

}  // namespace

// rightJustified pads but never cuts, so 100 at width 2 stays "100". Prefix "A", k 98, width 3 and
// an empty suffix give "A098".
QString TagBatch::tagNumber(const QString& prefix, qint64 k, int width, const QString& suffix) {
    return prefix + QString::number(k).rightJustified(width, QLatin1Char('0')) + suffix;
}

QString TagBatch::startField() { return QStringLiteral("startEdit"); }

QString TagBatch::countField() { return QStringLiteral("countEdit"); }

TagBatch::Result TagBatch::run(const TagBatchRequest& typed) {
    TagBatchRequest request = typed;
    request.start = request.start.trimmed();
    request.count = request.count.trimmed();
    return {CommandRunner::conclude(context_, *this, request), request.start, request.count};
}

std::variant<TagBatch::Plan, Outcome> TagBatch::prepare(const TagBatchRequest& request) {
    if (request.start.isEmpty()) return refusal(QStringLiteral("请输入起始牌号！"), startField());
    if (request.count.isEmpty())
        return refusal(QStringLiteral("请输入新增牌号数量！"), countField());

    bool ok = false;
    const int count = request.count.toInt(&ok, 10);
    if (!ok) return notAnInteger(request.count);
    Plan plan;
    plan.prefix = request.prefix.trimmed();
    plan.suffix = request.suffix.trimmed();
    // This is the typed length, leading zeros included: "098" gives width 3, so 98, 99 and 100
    // become 098, 099 and 100.
    plan.width = static_cast<int>(request.start.size());
    plan.count = count;
    // The start is not parsed on this path, so a count of 0 or less is done whatever the start
    // holds.
    if (plan.count <= 0) return plan;  // nothing to write, still reported done

    const int first = request.start.toInt(&ok, 10);
    // "2147483648" fails toInt but is all digits, so it is reported as too large rather than as
    // not an integer.
    if (!ok) return allDigits(request.start) ? outOfRange() : notAnInteger(request.start);
    plan.first = first;
    // With first 2147483647, a count of 1 passes and a count of 2 is refused.
    if (plan.first + plan.count - 1 > kLargestNumber) return outOfRange();
    return plan;
}

void TagBatch::finish(const Plan&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("批量新增牌号完成！"),
                            Prompt::Icon::Information);
}

std::optional<Refusal> TagBatch::apply(Tx& tx, const Plan& plan) {
    // A duplicate ends the loop at once, returning a refusal; the tags inserted before it belong
    // to the same transaction.
    if (plan.count <= 0) return std::nullopt;
    // Two statements prepared once: a batch of thousands stays well under a second.
    QSqlQuery exists =
        tx.prepare(QStringLiteral("SELECT 1 FROM \"鞋牌\" WHERE \"鞋牌\" = ? LIMIT 1"));
    const QString insert =
        QStringLiteral("INSERT INTO \"鞋牌\" (\"鞋牌\", \"状态1\", \"状态2\") VALUES (?, 0, 0)");
    // k runs from first to first + count - 1, which prepare kept within kLargestNumber.
    for (qint64 k = plan.first; k < plan.first + plan.count; ++k) {
        const QString name = tagNumber(plan.prefix, k, plan.width, plan.suffix);
        exists.bindValue(0, name);
        execOrThrow(exists);
        if (exists.next())
            return Refusal{kNoticeCaption,
                           QStringLiteral("牌号“%1”已经存在！没有新增任何牌号。").arg(name),
                           Prompt::Icon::Error};
        // Releases the lookup's result so the same prepared query can be bound and run again for
        // the next number.
        exists.finish();
        tx.write(insert, {name});
    }
    return std::nullopt;
}
