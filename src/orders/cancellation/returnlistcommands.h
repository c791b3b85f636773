#pragma once

#include <optional>

#include "orders/cancellation/ordercancellation.h"
#include "orders/cancellation/tagchange.h"

class FormCatalog;
struct Context;

// The return desk's commands on its list of items, ready for its buttons and pop-up
// menu: each runs under the slot guard (a database error shows its own text and
// leaves nothing half-done) and tells the desk what to do with its list.
namespace ReturnListCommands {

// 撤消单子: done when the items were cancelled; the desk then empties its list. A
// database error counts as refused, its text shown.
Outcome cancelOrders(Context& context, const OrderCancellation::Request& request);

// 选择或修改牌号 through the tag picker xuanxiepai: once done, the new tag for the row's
// 牌号 cell. A database error counts as refused, its text shown.
TagChange::Result chooseTag(Context& context, FormCatalog& catalog,
                            const std::optional<TagChange::Row>& selected);

// 直接增加到已经存放物品的牌号上: once done, the typed tag for the row's 牌号 cell.
TagChange::Result typeTag(Context& context, const std::optional<TagChange::Row>& selected);

}  // namespace ReturnListCommands
