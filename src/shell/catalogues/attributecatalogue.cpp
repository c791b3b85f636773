/*
 * Adds and deletes the entries of one word list. The table named by the list is also its name
 * column, and every message comes from the list. Each public command hands a plan to
 * CommandRunner::perform or conclude. The private overloads are the steps for each plan: prepare
 * checks or asks and returns the plan or a stopping outcome, apply writes it through a Tx, and
 * finish shows the success text.
 */
#include "shell/catalogues/attributecatalogue.h"

#include "platform/db/sqlidentifier.h"
#include "platform/db/tx.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

namespace {
const QString kDeleteCaption = QStringLiteral("删除询问");
}  // namespace

// The table and its name column come from the fixed list, never from typed text.
QString AttributeCatalogue::table() const { return quoteIdentifier(list_.table); }

QString AttributeCatalogue::listStatement() const {
    // The name column shares the table's name, so %1 appears twice; the rows come back as id, name
    // and 拼音.
    return QStringLiteral("SELECT id, %1, \"拼音\" FROM %1").arg(table());
}

std::optional<CatalogRefusal> AttributeCatalogue::checkNew(const QString& name) const {
    if (name.isEmpty()) return CatalogRefusal{list_.emptyName};
    // Equality is tested on the exact trimmed name. A duplicate focuses the name with clearFocused
    // set, while an empty name refuses without clearing.
    if (context_.db.scalar(QStringLiteral("SELECT id FROM %1 WHERE %1 = ?").arg(table()), {name})
            .isValid())
        return CatalogRefusal{list_.duplicate, CatalogRefusal::Field::Name, true};
    return std::nullopt;
}

CatalogOutcome AttributeCatalogue::add(const QString& name, const QString& initials) {
    const auto carried = CommandRunner::perform(context_, *this, NewEntry{name, initials});
    // A CatalogOutcome in the variant means prepare stopped the add. Anything else returns a
    // default outcome with no entry.
    if (const auto* stop = std::get_if<CatalogOutcome>(&carried)) return *stop;
    return {};
}

Outcome AttributeCatalogue::deleteOne(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

Outcome AttributeCatalogue::deleteAll() {
    return CommandRunner::conclude(context_, *this, AllEntries{});
}

std::variant<AttributeCatalogue::NewEntry, CatalogOutcome> AttributeCatalogue::prepare(
    const NewEntry& entry) const {
    if (const std::optional<CatalogRefusal> refused = checkNew(entry.name))
        return CatalogOutcome::refused(*refused);
    return entry;
}

std::variant<AttributeCatalogue::OneEntry, Outcome> AttributeCatalogue::prepare(
    std::optional<qint64> id) const {
    // With no row selected, the delete cancels without asking.
    if (!id) return Outcome::cancelled();
    if (!context_.prompt.okCancel(kDeleteCaption, list_.deleteOneQuestion, Prompt::Icon::Question))
        return Outcome::cancelled();
    return OneEntry{*id};
}

std::variant<AttributeCatalogue::AllEntries, Outcome> AttributeCatalogue::prepare(
    AllEntries all) const {
    // The administrator check comes before the question, so others are refused without being
    // asked.
    if (!context_.session.requireAdministrator(
            context_.prompt, kNoticeCaption,
            QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！")))
        return Outcome::cancelled();
    if (!context_.prompt.okCancel(kDeleteCaption, list_.deleteAllQuestion, Prompt::Icon::Question))
        return Outcome::cancelled();
    return all;
}

void AttributeCatalogue::apply(Tx& tx, const NewEntry& plan) const {
    // The list's table is marked in the same transaction as the insert.
    ShopEvents::markCatalogue(tx, list_.table);
    tx.exec(QStringLiteral("INSERT INTO %1 (%1, \"拼音\") VALUES (?, ?)").arg(table()),
            {plan.name, plan.initials});
}

void AttributeCatalogue::apply(Tx& tx, const OneEntry& plan) const {
    // An id that is already gone deletes nothing.
    tx.exec(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table()), {plan.id});
}

void AttributeCatalogue::apply(Tx& tx, const AllEntries&) const {
    tx.exec(QStringLiteral("DELETE FROM %1").arg(table()));
}

// The NewEntry and AllEntries plans have a finish; a single delete shows no success text.
void AttributeCatalogue::finish(const NewEntry&) const {
    context_.prompt.message(kNoticeCaption, list_.saved, Prompt::Icon::Information);
}

void AttributeCatalogue::finish(const AllEntries&) const {
    context_.prompt.message(kNoticeCaption, list_.deleteAllDone, Prompt::Icon::Information);
}
