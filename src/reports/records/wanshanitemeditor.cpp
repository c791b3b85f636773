/*
 * Connects the item editor's load, edit and save steps to ItemInfoEdit and the Twanshan dialog.
 * load reads one row by id. edit fetches the catalog's "wanshan" form, which is the object name
 * the dialog gives itself, and shows the item with freshly read lists. save writes through
 * ItemInfoEdit and reports whether it was done.
 */
#include "reports/records/wanshanitemeditor.h"

#include "reports/records/wanshanfrm.h"
#include "shell/common/context.h"
#include "shell/common/formcatalog.h"

WanshanItemEditor::WanshanItemEditor(Context& context, FormCatalog& catalog, QObject* parent)
    : QObject(parent), context_(context), catalog_(catalog) {}

std::optional<ItemInfoEditor::Item> WanshanItemEditor::load(qint64 id) {
    const std::optional<ItemInfoRow> row = ItemInfoEdit(context_).load(id);
    // An id with no row gives nothing.
    if (!row) return std::nullopt;
    return Item{row->item, row->service, row->info};
}

std::optional<ItemInfo> WanshanItemEditor::edit(const Item& item) {
    auto* dialog = qobject_cast<Twanshan*>(catalog_.instance(QStringLiteral("wanshan")));
    // If the catalog returns no form, or one that is not a Twanshan, the edit ends as if it had
    // been cancelled.
    if (!dialog) return std::nullopt;
    ItemInfoRow row;
    row.item = item.itemName;
    row.service = item.service;
    row.info = item.info;
    // The lists are read at every showing, so a brand typed yesterday is offered today.
    return dialog->edit(row, ItemInfoEdit::lists(context_.db));
}

bool WanshanItemEditor::save(qint64 id, const ItemInfo& info) {
    return ItemInfoEdit(context_).save(id, info).done();
}
