#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "shell/common/outcome.h"
#include "shell/common/refusal.h"

class Connection;
struct Context;
class Tx;

// The six texts of a received item that the operator may complete or correct.
struct ItemInfo {
    QString colour;        // 服装颜色
    QString brand;         // 品牌
    QString accessories;   // 附件
    QString remarks;       // 备注
    QString customerName;  // 顾客姓名
    QString phone;         // 联系电话

    // Each text without leading and trailing blanks.
    ItemInfo trimmed() const;
    bool operator==(const ItemInfo&) const = default;
};

// One item row as the edit dialog shows it: the item name and service beside the six
// texts.
struct ItemInfoRow {
    qint64 id = 0;
    QString item;     // 服装类型
    QString service;  // 服务项目
    ItemInfo info;
};

// The values in use in any item row, ascending, NULL and empty text as one empty entry.
struct ItemInfoLists {
    QStringList colours;
    QStringList brands;
    QStringList accessories;
};

// The item information edit: reading one item row and the pick lists, and writing the
// six texts of that one row back while the item is still in the shop (neither handed
// back nor cancelled; an item at the factory is still the shop's).
class ItemInfoEdit {
  public:
    explicit ItemInfoEdit(Context& context) : context_(context) {}

    static ItemInfoLists lists(Connection& db);
    // The row as stored, its texts trimmed; nothing when there is no such row.
    static std::optional<ItemInfoRow> row(Connection& db, qint64 id);

    // The refusal of an item handed back, cancelled or deleted since it was listed.
    static QString goneText();

    // The row to edit as stored now; nothing, after the refusal's box, when the item is
    // no longer in the shop.
    std::optional<ItemInfoRow> load(qint64 id);
    // Writes the six texts, trimmed, to the item row `id` alone, in one transaction,
    // when the item is still in the shop; otherwise shows the refusal and writes
    // nothing. Done when written.
    Outcome save(qint64 id, const ItemInfo& info);

  private:
    friend class CommandRunner;

    struct Plan {
        qint64 id = 0;
        ItemInfo info;
    };

    static std::variant<Plan, Outcome> prepare(qint64 id, const ItemInfo& info);
    static std::optional<Refusal> apply(Tx& tx, const Plan& plan);

    Context& context_;
};
