/*
 * Keeps the salespeople table: the statements for the list window and the drop-downs, plus an add
 * and a delete. Both commands are handed to CommandRunner::conclude, which has friend access to
 * the private prepare, apply and finish overloads. Each prepare returns either the plan or an
 * Outcome (a Refusal or a cancel); the Outcome stops the command before anything is written.
 */
#include "shell/catalogues/salespeople.h"

#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

QString Salespeople::listStatement() {
    return QStringLiteral("SELECT \"id\", \"业务员\" FROM \"业务员\"");
}

QStringList Salespeople::names(Connection& db) {
    return db.texts(QStringLiteral("SELECT \"业务员\" FROM \"业务员\" ORDER BY \"业务员\""));
}

Salespeople::AddResult Salespeople::add(const QString& typed) {
    // The name is trimmed once, here, so the empty check, the duplicate check, the insert and the
    // returned name all use the same text; "  Li " is checked, stored and shown as "Li".
    const Addition entry{typed.trimmed()};
    return {CommandRunner::conclude(context_, *this, entry), entry.name};
}

Outcome Salespeople::remove(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

std::variant<Salespeople::Addition, Outcome> Salespeople::prepare(const Addition& entry) const {
    const QString& name = entry.name;
    if (name.isEmpty()) return Refusal{kNoticeCaption, QStringLiteral("业务员不能为空！")};
    // Any row with exactly this name makes the scalar valid and refuses the add; with no such row
    // the QVariant is invalid and the entry goes on as the plan.
    if (context_.db
            .scalar(QStringLiteral("SELECT 1 FROM \"业务员\" WHERE \"业务员\" = ? LIMIT 1"), {name})
            .isValid())
        return Refusal{kNoticeCaption, QStringLiteral("此业务员已经存在！")};
    return entry;
}

std::variant<Salespeople::Removal, Outcome> Salespeople::prepare(std::optional<qint64> id) const {
    // No key means no current row, so the delete is cancelled without asking.
    if (!id) return Outcome::cancelled();
    if (!context_.prompt.okCancel(QStringLiteral("删除询问"),
                                  QStringLiteral("确实删除该业务员？该操作不可恢复！"),
                                  Prompt::Icon::Question))
        return Outcome::cancelled();
    return Removal{*id};
}

void Salespeople::apply(Tx& tx, const Addition& plan) const {
    // The catalogue mark is written in the same Tx as the insert.
    ShopEvents::markCatalogue(tx, QStringLiteral("业务员"));
    tx.exec(QStringLiteral("INSERT INTO \"业务员\" (\"业务员\") VALUES (?)"), {plan.name});
}

// The removal writes no catalogue mark, only the delete by key.
void Salespeople::apply(Tx& tx, const Removal& plan) const {
    tx.exec(QStringLiteral("DELETE FROM \"业务员\" WHERE \"id\" = ?"), {plan.id});
}

void Salespeople::finish(const Addition&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("新增业务员成功！"),
                            Prompt::Icon::Information);
}

void Salespeople::finish(const Removal&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("删除成功！"),
                            Prompt::Icon::Information);
}
