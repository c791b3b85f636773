#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "reports/iteminfoedit.h"

// What the business overview needs for its item edit: the dialog, as an editor of a
// value, and the save of one item row. The overview hands over the row's values and
// writes nothing itself.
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

    // Shows the dialog over `item` (modal); the six texts as the operator left them
    // when "保存" closed it, nothing when the dialog was left otherwise.
    virtual std::optional<ItemInfo> edit(const Item& item) = 0;
    // Writes the six texts, trimmed, to the one 收衣明细 row `id` in one transaction;
    // throws the database's error.
    virtual void save(qint64 id, const ItemInfo& info) = 0;
};
