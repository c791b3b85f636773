/*
 * Moves the factory desk's ticked items either to the factory or back, as a command that
 * CommandRunner drives through prepare, apply, printInTransaction and finish. prepare asks for
 * confirmation and turns an empty tick list into a refusal, before anything is written. apply
 * works on the transaction. A sending stamps each item with a newly drawn batch number, its
 * position and a note line built from kParts and the printing flags. A take-back marks the items
 * and clears their note lines. Plan carries the request, the flags and the drawn batch from stage
 * to stage, and the print stage reads that batch back through the same transaction.
 */
#include "orders/factory/factorytransfer.h"

#include <QSqlError>
#include <QSqlQuery>

#include "orders/factory/factorynote.h"
#include "platform/db/dberror.h"
#include "platform/db/tx.h"
#include "platform/ini/programsettings.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/settings/ticketsettings.h"

namespace {

// The parts of a note line in their order: label, list column and the flag that
// leaves it out (none for the parts always present).
struct LinePart {
    // Printed in front of the part's cell text.
    const char* label;
    FactoryList::Column column;
    // A pointer to one LineFlags member, tested through flags.*flag in line. A null pointer marks
    // a part that no setting can leave out.
    bool FactoryTransfer::LineFlags::*flag;
};

// The array order is the order in which parts appear in a note line, independent of the list's
// column order.
constexpr LinePart kParts[] = {
    {"物品：", FactoryList::Item, nullptr},
    {"服务：", FactoryList::Service, nullptr},
    {"会员卡号：", FactoryList::Card, &FactoryTransfer::LineFlags::card},
    {"顾客姓名：", FactoryList::Customer, &FactoryTransfer::LineFlags::customer},
    {"颜色：", FactoryList::Colour, &FactoryTransfer::LineFlags::colour},
    {"品牌：", FactoryList::Brand, &FactoryTransfer::LineFlags::brand},
    {"瑕疵：", FactoryList::Defects, &FactoryTransfer::LineFlags::defects},
    {"附件：", FactoryList::Accessories, &FactoryTransfer::LineFlags::accessories},
    {"折前：", FactoryList::ListPrice, &FactoryTransfer::LineFlags::listPrice},
    {"折扣：", FactoryList::Discount, &FactoryTransfer::LineFlags::discount},
    {"数量：", FactoryList::Quantity, nullptr},
    {"总价：", FactoryList::Total, nullptr},
};

// A failed statement becomes a DbError carrying the driver's text, so a failure stops the loop it
// is in and propagates out of apply or newBatch instead of being skipped.
void execOrThrow(QSqlQuery& query) {
    if (!query.exec()) throw DbError(query.lastError().databaseText());
}

}  // namespace

FactoryTransfer::LineFlags FactoryTransfer::LineFlags::load(const ProgramSettings& settings) {
    LineFlags f;
    f.card = settings.flag(TicketSettings::kTransferCard);
    f.customer = settings.flag(TicketSettings::kTransferCustomer);
    f.colour = settings.flag(TicketSettings::kTransferColour);
    f.brand = settings.flag(TicketSettings::kTransferBrand);
    f.defects = settings.flag(TicketSettings::kTransferDefects);
    f.accessories = settings.flag(TicketSettings::kTransferAccessories);
    f.listPrice = settings.flag(TicketSettings::kTransferListPrice);
    f.discount = settings.flag(TicketSettings::kTransferDiscount);
    return f;
}

QString FactoryTransfer::confirmText() {
    return QStringLiteral("请再次核对！核对无误了吗？该操作不可恢复！请仔细核对！");
}

QString FactoryTransfer::nothingTickedText() {
    return QStringLiteral(
        "对不起！您没有选择任何要送工厂或返回的物品，因此无法保存，请把要送工厂或返回的物品前的勾选选中，然后进行送工厂或返回操作！");
}

QString FactoryTransfer::printQuestion() {
    return QStringLiteral("物品送工厂操作成功！！打印小票吗?\"确定\"打印；\"取消\"不打印！");
}

QString FactoryTransfer::takenBackText() {
    return QStringLiteral("物品返回成功！返回后的物品可以付件给顾客。");
}

// Example: number 3, item 衬衫, service 干洗, a customer name with the customer flag off, an empty
// colour, quantity 1 and total 20 gives "3：物品：衬衫；服务：干洗；数量：1；总价：20；". The name and the colour are
// dropped.
QString FactoryTransfer::line(int number, const QStringList& cells, const LineFlags& flags) {
    QString text = QString::number(number) + QStringLiteral("：");
    for (const LinePart& part : kParts) {
        // value gives an empty text for a column the row lacks, so a short row loses those parts
        // instead of failing.
        const QString cell = cells.value(part.column).trimmed();
        // A part is dropped when its cell is blank or its flag is off. The parts without a flag
        // can only fall to the first test.
        if (cell.isEmpty() || (part.flag && !(flags.*part.flag))) continue;
        text += QString::fromUtf8(part.label) + cell + QStringLiteral("；");
    }
    return text.trimmed();
}

QString FactoryTransfer::batchText(const QDateTime& at) {
    // Only the milliseconds are padded, so the text's length varies with the time. For example,
    // month 1, day 12, 3:04:05.006 gives the two year digits followed by "112345006".
    return at.toString(QStringLiteral("yyMdhmszzz"));
}

QString FactoryTransfer::newBatch(Tx& tx, const QDateTime& now) {
    QSqlQuery taken =
        tx.prepare(QStringLiteral("SELECT 1 FROM \"收衣明细\" WHERE \"备注3\" = ? LIMIT 1"));
    // Texts are tried from now onward, one millisecond later each round, until one is found that
    // no 收衣明细 row carries in 备注3.
    QDateTime at = now;
    for (;;) {
        const QString batch = batchText(at);
        taken.bindValue(0, batch);
        execOrThrow(taken);
        if (!taken.next()) return batch;
        // Releases the previous result before the same prepared query is bound and run again.
        taken.finish();
        at = at.addMSecs(1);
    }
}

Outcome FactoryTransfer::run(const Request& request) {
    return CommandRunner::conclude(context_, *this, request);
}

std::variant<FactoryTransfer::Plan, Outcome> FactoryTransfer::prepare(
    const Request& request) const {
    Plan plan;
    plan.request = request;
    plan.flags = LineFlags::load(context_.settings);
    // Confirmation comes before the empty check. With nothing ticked, the operator first confirms
    // and then sees the refusal.
    if (!context_.prompt.okCancel(kNoticeCaption, confirmText(), Prompt::Icon::Question))
        return Outcome::cancelled();
    if (request.ticked.isEmpty()) return Refusal{kNoticeCaption, nothingTickedText()};
    return plan;
}

void FactoryTransfer::apply(Tx& tx, Plan& plan) const {
    const QList<FactoryList::Row>& rows = plan.request.ticked;
    // A take-back draws no batch. Only 备注2 and the note line change, while 备注3 and 转出打印序号 keep
    // their stored values.
    if (plan.request.direction == FactoryList::Direction::TakeBack) {
        QSqlQuery back =
            tx.prepare(QStringLiteral("UPDATE \"收衣明细\" SET \"备注2\" = ?, \"转出打印\" = NULL "
                                      "WHERE \"id\" = ?"));
        for (const FactoryList::Row& row : rows) {
            back.bindValue(0, QStringLiteral("已经转回"));
            back.bindValue(1, row.id);
            execOrThrow(back);
        }
        return;
    }

    // Drawn inside the transaction, so no other sending can take the same number.
    plan.batch = newBatch(tx, context_.clock.now());
    QSqlQuery send = tx.prepare(
        QStringLiteral("UPDATE \"收衣明细\" SET \"备注2\" = ?, \"备注3\" = ?, \"转出打印\" = ?, "
                       "\"转出打印序号\" = ? WHERE \"id\" = ?"));
    // Numbers start at 1 and follow the ticked rows' list order. The same number goes into the
    // note line and into 转出打印序号, which orders the note's rows in FactoryNote::load.
    int number = 0;
    for (const FactoryList::Row& row : rows) {
        ++number;
        send.bindValue(0, QStringLiteral("已经转出"));
        send.bindValue(1, plan.batch);
        send.bindValue(2, line(number, row.cells, plan.flags));
        send.bindValue(3, number);
        send.bindValue(4, row.id);
        execOrThrow(send);
    }
}

void FactoryTransfer::printInTransaction(Tx& tx, const Plan& plan) const {
    // Only a sending prints its note; a print failure sends nothing.
    if (plan.request.direction == FactoryList::Direction::TakeBack) return;
    // Declining leaves the sending in place with nothing printed. Accepting loads the batch
    // through the transaction's own connection, so the rows just written are already visible.
    if (context_.prompt.okCancel(QStringLiteral("询问"), printQuestion(), Prompt::Icon::Question)) {
        FactoryNote note(context_);
        note.print(FactoryNote::load(tx.connection(), plan.batch));
    }
}

void FactoryTransfer::finish(const Plan& plan) const {
    // A sending shows nothing here, because its print question already announced the success.
    if (plan.request.direction == FactoryList::Direction::TakeBack)
        context_.prompt.message(kNoticeCaption, takenBackText(), Prompt::Icon::Information);
}
