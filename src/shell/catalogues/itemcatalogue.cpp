/*
 * Keeps the item catalogue (服装类型) and its table of services (服务项目) in step. Every inserted item
 * adds its service's row if missing. A modify or delete first drops the service's row when the
 * item is the service's last. Public commands pass plans to CommandRunner, and the prepare
 * overloads check each plan: checkNew and checkModify refuse bad entries, and sheet rows are
 * tested on price only. The apply overloads write inside a Tx, and finish shows the success text.
 * A sheet import runs each row as its own command.
 */
#include "shell/catalogues/itemcatalogue.h"

#include "platform/db/sqlvalues.h"
#include "platform/db/tx.h"
#include "platform/export/sheetimporterror.h"
#include "platform/sys/decimaltext.h"
#include "platform/sys/moneylimit.h"
#include "shell/common/commandrunner.h"
#include "shell/common/context.h"
#include "shell/common/shopevents.h"

const QString ItemCatalogue::kDeleteRefusal =
    QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！");

namespace {

// The list and search statements share this column order.
const QString kColumns = QStringLiteral(
    "SELECT id, \"服务项目\", \"服装类型\", \"价格\", \"编号\", \"享受折扣\", \"类型拼音\", "
    "\"项目拼音\" FROM \"服装类型\"");

// The service is matched by exact equality. An existing service row keeps its initials.
void addServiceIfMissing(Tx& tx, const QString& service, const QString& initials) {
    const QVariant found =
        tx.scalar(QStringLiteral("SELECT id FROM \"服务项目\" WHERE \"服务项目\" = ?"), {service});
    if (found.isValid()) return;
    tx.exec(QStringLiteral("INSERT INTO \"服务项目\" (\"服务项目\", \"项目拼音\") VALUES (?, ?)"),
            {service, initials});
}

// A new row of the catalogue, with its service's row when the service is new.
void insertItem(Tx& tx, const ItemEntry& e, double price) {
    addServiceIfMissing(tx, e.service, e.serviceInitials);
    tx.exec(QStringLiteral(
                "INSERT INTO \"服装类型\" (\"类型拼音\", \"项目拼音\", \"编号\", \"服务项目\", "
                "\"服装类型\", \"价格\", \"享受折扣\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {e.itemInitials, e.serviceInitials, e.quickCode, e.service, e.item, price,
             SqlValues::yesNo(e.discount)});
}

// The orphan rule: the service's row goes when no other item uses the service.
void dropServiceIfLastItem(Tx& tx, const QString& service) {
    // The count still includes the item being changed or deleted, since callers run this before
    // their UPDATE or DELETE. So a count of 1 means it is the last. For example, two items on one
    // service give 2, and the service row stays.
    const int items =
        tx.scalar(QStringLiteral("SELECT COUNT(*) FROM \"服装类型\" WHERE \"服务项目\" = ?"),
                  {service})
            .toInt();
    if (items <= 1)
        tx.exec(QStringLiteral("DELETE FROM \"服务项目\" WHERE \"服务项目\" = ?"), {service});
}

QString priceRefusalText() { return QStringLiteral("价格必须是一个数字，例如：1、23、34.8！"); }

}  // namespace

SqlStatement ItemCatalogue::listStatement() { return {kColumns, {}}; }

SqlStatement ItemCatalogue::searchStatement(const QString& text) {
    // One pattern binds all four LIKEs, each escaped by backslash; a row matches when any of the
    // four columns does.
    const QString pattern = SqlValues::containsPattern(text);
    return {
        kColumns + QStringLiteral(
                       " WHERE \"服务项目\" LIKE ? ESCAPE '\\' OR \"服装类型\" LIKE ? ESCAPE '\\'"
                       " OR \"类型拼音\" LIKE ? ESCAPE '\\' OR \"项目拼音\" LIKE ? ESCAPE '\\'"),
        {pattern, pattern, pattern, pattern}};
}

QStringList ItemCatalogue::serviceNames() const {
    // The names come from the catalogue's own rows, not from the 服务项目 table.
    return context_.db.texts(QStringLiteral("SELECT DISTINCT \"服务项目\" FROM \"服装类型\""));
}

QStringList ItemCatalogue::itemNames() const {
    return context_.db.texts(QStringLiteral("SELECT DISTINCT \"服装类型\" FROM \"服装类型\""));
}

// checkNew passes 0, while checkModify passes the edited row's id so the row does not count
// against itself.
bool ItemCatalogue::pairExists(const ItemEntry& entry, qint64 exceptId) const {
    return context_.db
        .scalar(QStringLiteral(
                    "SELECT id FROM \"服装类型\" WHERE \"服务项目\" = ? AND \"服装类型\" = ? "
                    "AND id <> ?"),
                {entry.service, entry.item, exceptId})
        .isValid();
}

bool ItemCatalogue::quickCodeExists(const QString& code, qint64 exceptId) const {
    return context_.db
        .scalar(QStringLiteral("SELECT id FROM \"服装类型\" WHERE \"编号\" = ? AND id <> ?"),
                {code, exceptId})
        .isValid();
}

// The checks run in this order: empty gives the caller's text, unparsable gives the example text,
// and over the limit gives MoneyLimit's reason. Each focuses the price and clears nothing.
std::optional<CatalogRefusal> ItemCatalogue::checkPrice(const QString& price,
                                                        const QString& emptyText) const {
    using F = CatalogRefusal::Field;
    if (price.isEmpty()) return CatalogRefusal{emptyText, F::Price};
    const std::optional<double> value = DecimalText::parse(price);
    if (!value) return CatalogRefusal{priceRefusalText(), F::Price};
    if (const auto why = MoneyLimit::exceeded(*value)) return CatalogRefusal{*why, F::Price};
    return std::nullopt;
}

// The first failing check wins. For example, a duplicate pair with an empty quick code reports the
// pair, clearing the item box.
std::optional<CatalogRefusal> ItemCatalogue::checkNew(const ItemEntry& e) const {
    using F = CatalogRefusal::Field;
    if (e.service.isEmpty())
        return CatalogRefusal{QStringLiteral("服务项目不能为空！"), F::Service};
    // An item without a name could never be picked on the receiving desk.
    if (e.item.isEmpty()) return CatalogRefusal{QStringLiteral("物品名称不能为空！"), F::Item};
    if (pairExists(e, 0))
        return CatalogRefusal{QStringLiteral("该服务项目/物品名称已经存在！"), F::Item, true};
    if (e.quickCode.isEmpty())
        return CatalogRefusal{QStringLiteral("必须输入一个快捷编号！"), F::QuickCode};
    if (quickCodeExists(e.quickCode, 0))
        return CatalogRefusal{QStringLiteral("该快捷编号已经存在！"), F::QuickCode, true};
    return checkPrice(e.price, QStringLiteral("必须输入一个价格！"));
}

std::optional<CatalogRefusal> ItemCatalogue::checkModify(const ItemEntry& e,
                                                         const ItemKey& old) const {
    using F = CatalogRefusal::Field;
    if (e.item.isEmpty()) return CatalogRefusal{QStringLiteral("物品名称不能为空！"), F::Item};
    if (e.service.isEmpty())
        return CatalogRefusal{QStringLiteral("服务项目不能为空！"), F::Service};
    if (e.price.isEmpty()) return CatalogRefusal{QStringLiteral("价格不能为空！"), F::Price};
    // A quick code of "0" is refused here, and the box is cleared.
    if (e.quickCode.isEmpty() || e.quickCode == QLatin1String("0"))
        return CatalogRefusal{QStringLiteral("快捷编号不能空白！"), F::QuickCode, true};
    // A row is never its own duplicate; an unchanged pair or code is not re-tested,
    // so rows that an import left doubled can still be edited.
    const bool pairChanged = e.item.compare(old.item, Qt::CaseInsensitive) != 0 ||
                             e.service.compare(old.service, Qt::CaseInsensitive) != 0;
    // A changed pair that duplicates another row refuses with clearServiceAndItem set rather than
    // clearFocused.
    if (pairChanged && pairExists(e, old.id))
        return CatalogRefusal{QStringLiteral("该服务项目/物品名称已经存在！"), F::Item, false,
                              true};
    if (e.quickCode.compare(old.quickCode, Qt::CaseInsensitive) != 0 &&
        quickCodeExists(e.quickCode, old.id))
        return CatalogRefusal{QStringLiteral("该快捷编号已经存在！"), F::QuickCode, true};
    return checkPrice(e.price, QStringLiteral("价格不能为空！"));
}

CatalogOutcome ItemCatalogue::addNew(const ItemEntry& entry) {
    const auto carried = CommandRunner::perform(context_, *this, entry);
    // A CatalogOutcome means prepare refused. Anything else returns a default outcome.
    if (const auto* stop = std::get_if<CatalogOutcome>(&carried)) return *stop;
    return {};
}

CatalogOutcome ItemCatalogue::modify(const ItemEntry& entry, const ItemKey& old) {
    const auto carried = CommandRunner::perform(context_, *this, entry, old);
    if (const auto* stop = std::get_if<CatalogOutcome>(&carried)) return *stop;
    return {};
}

Outcome ItemCatalogue::deleteOne(std::optional<qint64> id) {
    return CommandRunner::conclude(context_, *this, id);
}

Outcome ItemCatalogue::deleteAll() { return CommandRunner::conclude(context_, *this, AllItems{}); }

Outcome ItemCatalogue::setDiscount(std::optional<qint64> id, bool discount) {
    return CommandRunner::conclude(context_, *this, id, discount);
}

int ItemCatalogue::importSheet(const QString& path, const QString& sheetName) {
    const QStringList columns{QStringLiteral("服务项目"), QStringLiteral("服务项目拼音"),
                              QStringLiteral("物品名称"), QStringLiteral("物品名称拼音"),
                              QStringLiteral("快捷编号"), QStringLiteral("价格")};
    const ExcelSheetImport::Request request{path, sheetName, columns.at(0), columns,
                                            &context_.prompt};
    // Each row on its own: a failing row leaves the rows before it imported.
    return ExcelSheetImport::run(request, [this](const ExcelSheetImport::Row& row) {
        CommandRunner::conclude(context_, *this, row);
    });
}

std::variant<ItemCatalogue::NewItem, CatalogOutcome> ItemCatalogue::prepare(
    const ItemEntry& entry) const {
    if (const std::optional<CatalogRefusal> refused = checkNew(entry))
        return CatalogOutcome::refused(*refused);
    // checkNew has already parsed the price, so the 0.0 fallback is never reached by checked
    // input.
    return NewItem{entry, DecimalText::parse(entry.price).value_or(0.0)};
}

// A bad price stops the import with its SheetImportError.
std::variant<ItemCatalogue::SheetItem, Outcome> ItemCatalogue::prepare(
    const ExcelSheetImport::Row& row) const {
    // An empty cell imports as 0.0. For example, "12.5" gives 12.5, while "abc" or a price over
    // the limit throws with the cell's text.
    const QString priceText = row.value(QStringLiteral("价格")).trimmed();
    const std::optional<double> price =
        priceText.isEmpty() ? std::optional<double>(0.0) : DecimalText::parse(priceText);
    if (!price) throw SheetImportError(QStringLiteral("价格“%1”不是一个数字").arg(priceText));
    if (const auto why = MoneyLimit::exceeded(*price))
        throw SheetImportError(QStringLiteral("价格“%1”：").arg(priceText) + *why);
    // Sheet rows are not passed through checkNew: every cell is trimmed and the discount is always
    // on.
    const ItemEntry entry{row.value(QStringLiteral("服务项目")).trimmed(),
                          row.value(QStringLiteral("服务项目拼音")).trimmed(),
                          row.value(QStringLiteral("物品名称")).trimmed(),
                          row.value(QStringLiteral("物品名称拼音")).trimmed(),
                          row.value(QStringLiteral("快捷编号")).trimmed(),
                          priceText,
                          true};
    return SheetItem{entry, *price};
}

std::variant<ItemCatalogue::Change, CatalogOutcome> ItemCatalogue::prepare(
    const ItemEntry& entry, const ItemKey& old) const {
    if (const std::optional<CatalogRefusal> refused = checkModify(entry, old))
        return CatalogOutcome::refused(*refused);
    return Change{entry, old, DecimalText::parse(entry.price).value_or(0.0)};
}

std::variant<ItemCatalogue::OneItem, Outcome> ItemCatalogue::prepare(
    std::optional<qint64> id) const {
    if (!id) return Outcome::cancelled();
    // The administrator check comes first, then the question; a missing id cancels before either.
    if (!context_.session.requireAdministrator(context_.prompt, kNoticeCaption, kDeleteRefusal))
        return Outcome::cancelled();
    if (!context_.prompt.okCancel(
            kNoticeCaption,
            QStringLiteral("确实删除该服务项目-物品名称-价格？该操作不可恢复！请谨慎操作！"),
            Prompt::Icon::Question))
        return Outcome::cancelled();
    return OneItem{*id};
}

std::variant<ItemCatalogue::AllItems, Outcome> ItemCatalogue::prepare(AllItems all) const {
    if (!context_.session.requireAdministrator(context_.prompt, kNoticeCaption, kDeleteRefusal))
        return Outcome::cancelled();
    if (!context_.prompt.okCancel(
            kNoticeCaption,
            QStringLiteral("确实删除全部服务项目-物品名称-价格？该操作不可恢复！请谨慎操作！"),
            Prompt::Icon::Question))
        return Outcome::cancelled();
    return all;
}

std::variant<ItemCatalogue::Discount, Outcome> ItemCatalogue::prepare(std::optional<qint64> id,
                                                                      bool discount) const {
    // Setting the discount asks nothing and needs no administrator.
    if (!id) return Outcome::cancelled();
    return Discount{*id, discount};
}

void ItemCatalogue::apply(Tx& tx, const NewItem& plan) const {
    ShopEvents::markCatalogue(tx, QStringLiteral("服装类型"));
    insertItem(tx, plan.entry, plan.price);
}

// A sheet row only inserts; it does not mark the catalogue.
void ItemCatalogue::apply(Tx& tx, const SheetItem& plan) const {
    insertItem(tx, plan.entry, plan.price);
}

void ItemCatalogue::apply(Tx& tx, const Change& plan) const {
    ShopEvents::markCatalogue(tx, QStringLiteral("服装类型"));
    const ItemEntry& e = plan.entry;
    // Here the service is compared exactly, so a case-only change also drops and adds service
    // rows. The drop runs before the UPDATE so that the count still includes this row. For
    // example, if this row was the old service's only item, the count is 1 and the row goes.
    if (e.service != plan.old.service) {
        dropServiceIfLastItem(tx, plan.old.service.trimmed());
        addServiceIfMissing(tx, e.service, e.serviceInitials);
    }
    // The row is found by the old id, so every column, the pair included, may change.
    tx.exec(QStringLiteral(
                "UPDATE \"服装类型\" SET \"项目拼音\" = ?, \"类型拼音\" = ?, \"享受折扣\" = ?, "
                "\"服装类型\" = ?, \"服务项目\" = ?, \"价格\" = ?, \"编号\" = ? WHERE id = ?"),
            {e.serviceInitials, e.itemInitials, SqlValues::yesNo(e.discount), e.item, e.service,
             plan.price, e.quickCode, plan.old.id});
}

// Deleted since the list was read: nothing to do, and nothing said.
std::optional<Outcome> ItemCatalogue::apply(Tx& tx, const OneItem& plan) const {
    const QVariant service =
        tx.scalar(QStringLiteral("SELECT \"服务项目\" FROM \"服装类型\" WHERE id = ?"), {plan.id});
    if (!service.isValid()) return Outcome::cancelled();
    // The drop comes before the DELETE so that the count still includes this row.
    dropServiceIfLastItem(tx, service.toString().trimmed());
    tx.exec(QStringLiteral("DELETE FROM \"服装类型\" WHERE id = ?"), {plan.id});
    return std::nullopt;
}

void ItemCatalogue::apply(Tx& tx, const AllItems&) const {
    // Both tables are emptied in the one transaction.
    tx.exec(QStringLiteral("DELETE FROM \"服务项目\""));
    tx.exec(QStringLiteral("DELETE FROM \"服装类型\""));
}

void ItemCatalogue::apply(Tx& tx, const Discount& plan) const {
    // An id that no longer exists changes nothing.
    tx.update(QStringLiteral("服装类型"),
              {{QStringLiteral("享受折扣"), SqlValues::yesNo(plan.discount)}},
              QStringLiteral("id = ?"), {plan.id});
}

// Success text is shown for an add, a modify and a delete of all; a single delete, a discount
// change or a sheet row shows none.
void ItemCatalogue::finish(const NewItem&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("增加服务项目-物品名称-价格成功！"),
                            Prompt::Icon::Information);
}

void ItemCatalogue::finish(const Change&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("修改服务项目/物品名称/价格成功！"),
                            Prompt::Icon::Information);
}

void ItemCatalogue::finish(const AllItems&) const {
    context_.prompt.message(kNoticeCaption, QStringLiteral("删除全部服务项目-物品名称-价格成功！"),
                            Prompt::Icon::Information);
}
