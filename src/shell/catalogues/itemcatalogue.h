#pragma once

#include <QStringList>
#include <QVariantList>
#include <optional>

#include "shell/catalogues/catalogrefusal.h"
#include "shell/catalogues/itementry.h"

struct Context;

// The price catalogue's work: services (服务项目) and their items (服装类型) with
// prices, quick codes, discount flags and initials. Checks read only; every change
// runs in one transaction; success texts come after the commit.
class ItemCatalogue {
  public:
    explicit ItemCatalogue(Context& context) : context_(context) {}

    struct Statement {
        QString select;
        QVariantList values;
    };
    // The list's rows (sorted by id by the caller), and the search over both names
    // and both initials.
    static Statement listStatement();
    static Statement searchStatement(const QString& text);

    QStringList serviceNames() const;
    QStringList itemNames() const;

    // The new-item editor: `entry` already trimmed.
    std::optional<CatalogRefusal> checkNew(const ItemEntry& entry) const;
    void addNew(const ItemEntry& entry);

    // The modify editor: `entry` already trimmed; `old` is the row as loaded.
    std::optional<CatalogRefusal> checkModify(const ItemEntry& entry, const ItemKey& old) const;
    void modify(const ItemEntry& entry, const ItemKey& old);

    // Administrator, question, then the delete. False when nothing was deleted.
    bool deleteOne(std::optional<qint64> id);
    bool deleteAll();
    void setDiscount(std::optional<qint64> id, bool discount);

    // Imports the catalogue sheet; returns the rows imported. Throws SheetImportError.
    int importSheet(const QString& path, const QString& sheetName);

    static const QString kDeleteRefusal;

  private:
    std::optional<CatalogRefusal> checkPrice(const QString& price, const QString& emptyText) const;
    bool pairExists(const ItemEntry& entry, qint64 exceptId) const;
    bool quickCodeExists(const QString& code, qint64 exceptId) const;

    Context& context_;
};
