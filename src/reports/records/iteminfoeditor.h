#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "reports/records/iteminfoedit.h"

// What the business overview needs for its item edit: the row as stored, the dialog,
// as an editor of a value, and the save of one item row. The overview hands over the
// row's id and writes nothing itself.
class ItemInfoEditor {
  public:
    // The row the dialog shows: the item name and service read only, the six texts
    // to edit.
    struct Item {
        QString itemName;  // 服装类型
        QString service;   // 服务项目
        ItemInfo info;
    };

    virtual ~ItemInfoEditor() = default;

    // The row `id` as stored now, its texts trimmed; nothing, after the refusal's box,
    // when the item is no longer in the shop (handed back, cancelled or deleted).
    virtual std::optional<Item> load(qint64 id) = 0;
    // Shows the dialog over `item` (modal); the six texts as the operator left them
    // when "保存" closed it, nothing when the dialog was left otherwise.
    virtual std::optional<ItemInfo> edit(const Item& item) = 0;
    // Writes the six texts, trimmed, to the one 收衣明细 row `id` in one transaction
    // while the item is still in the shop; false, after the refusal's box, otherwise.
    // Throws the database's error.
    virtual bool save(qint64 id, const ItemInfo& info) = 0;
};
