#pragma once

#include <QStringList>
#include <QVariantList>
#include <optional>
#include <variant>

#include "platform/db/sqlstatement.h"
#include "platform/export/excelsheetimport.h"
#include "shell/catalogues/catalogrefusal.h"
#include "shell/catalogues/itementry.h"
#include "shell/common/outcome.h"

struct Context;
class Tx;

// The price catalogue's work: services (服务项目) and their items (服装类型) with
// prices, quick codes, discount flags and initials. Checks read only; every change
// runs in one transaction; success texts come after the commit.
class ItemCatalogue {
  public:
    explicit ItemCatalogue(Context& context) : context_(context) {}

    // The list's rows (sorted by id by the caller), and the search over both names
    // and both initials.
    static SqlStatement listStatement();
    static SqlStatement searchStatement(const QString& text);

    QStringList serviceNames() const;
    QStringList itemNames() const;

    // The new-item editor: `entry` already trimmed. addNew checks as checkNew does; a
    // refusal, already shown, comes back with the entry's refusal for the editor's
    // clearing and focus.
    std::optional<CatalogRefusal> checkNew(const ItemEntry& entry) const;
    CatalogOutcome addNew(const ItemEntry& entry);

    // The modify editor: `entry` already trimmed; `old` is the row as loaded. modify
    // checks as checkModify does and ends as addNew does.
    std::optional<CatalogRefusal> checkModify(const ItemEntry& entry, const ItemKey& old) const;
    CatalogOutcome modify(const ItemEntry& entry, const ItemKey& old);

    // Administrator, question, then the delete: done, or cancelled when nothing was
    // deleted (no row, refused, not confirmed, or deleted since the list was read).
    Outcome deleteOne(std::optional<qint64> id);
    Outcome deleteAll();
    Outcome setDiscount(std::optional<qint64> id, bool discount);

    // Imports the catalogue sheet; returns the rows imported. Throws SheetImportError.
    int importSheet(const QString& path, const QString& sheetName);

    static const QString kDeleteRefusal;

  private:
    friend class CommandRunner;

    // The plans of the catalogue's saves, one type each.
    struct NewItem {
        ItemEntry entry;
        double price = 0;
    };
    struct SheetItem {  // one imported row: no success text of its own
        ItemEntry entry;
        double price = 0;
    };
    struct Change {
        ItemEntry entry;
        ItemKey old;
        double price = 0;
    };
    struct OneItem {
        qint64 id = 0;
    };
    struct AllItems {};
    struct Discount {
        qint64 id = 0;
        bool discount = true;
    };

    std::variant<NewItem, CatalogOutcome> prepare(const ItemEntry& entry) const;
    std::variant<SheetItem, Outcome> prepare(const ExcelSheetImport::Row& row) const;
    std::variant<Change, CatalogOutcome> prepare(const ItemEntry& entry, const ItemKey& old) const;
    std::variant<OneItem, Outcome> prepare(std::optional<qint64> id) const;
    std::variant<AllItems, Outcome> prepare(AllItems all) const;
    std::variant<Discount, Outcome> prepare(std::optional<qint64> id, bool discount) const;
    void apply(Tx& tx, const NewItem& plan) const;
    void apply(Tx& tx, const SheetItem& plan) const;
    void apply(Tx& tx, const Change& plan) const;
    std::optional<Outcome> apply(Tx& tx, const OneItem& plan) const;
    void apply(Tx& tx, const AllItems& plan) const;
    void apply(Tx& tx, const Discount& plan) const;
    void finish(const NewItem& plan) const;
    void finish(const Change& plan) const;
    void finish(const AllItems& plan) const;

    std::optional<CatalogRefusal> checkPrice(const QString& price, const QString& emptyText) const;
    bool pairExists(const ItemEntry& entry, qint64 exceptId) const;
    bool quickCodeExists(const QString& code, qint64 exceptId) const;

    Context& context_;
};
